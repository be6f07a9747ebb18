/*
 * Reads and updates the INI file through which macro runs are requested, and decides what becomes
 * of a macro file afterwards. The file's path comes from a numbered folder setting, and the input
 * tool's INI is looked for beside it. The queue is only read, whereas the step settings are
 * removed as they are taken, so a second call finds them gone. Nothing is cached between calls:
 * each function opens the values afresh by path. Whether the hand-over file may be used is a
 * separate check that the other functions do not make themselves.
 */
#include "services/macro/macro_handover.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "services/macro/macro_syntax.h"
#include "util/log.h"
#include "util/stringlist.h"

namespace {

// The buffers the hand-over was always read through.
constexpr int kMacroFileChars = 4096;
// Four digits and the terminating zero, which is why kMaxBatchFiles is 9999.
constexpr int kBatchCountChars = 5;
// A batch list names no more files than this.
constexpr int kMaxBatchFiles = 9999;

// The later of the two separators counts, so paths that mix both forms work. Without a separator
// the bare name is returned.
CString sSibling(const CString& sFile, const char* pszName) {
  const int nSlash = std::max(sFile.ReverseFind('\\'), sFile.ReverseFind('/'));
  return nSlash < 0 ? CString(pszName) : sFile.Left(nSlash + 1) + pszName;
}

}  // namespace

CString sGetHandOverFile() {
  // The folder of numbered setting (0, 7); its built-in default has no
  // separator at its end, so one is put there when missing.
  CString sFolder;
  vGetSettingString(SETTING_FOLDERS, 7, sFolder);
  const std::string& s = sFolder.str();
  // The separator follows the folder's own style: "/data/jobs" gets a slash, while "C:\jobs" or a
  // plain "jobs" gets a backslash. An empty folder gets none, which leaves the bare file name.
  if (!s.empty() && !s.ends_with("\\") && !s.ends_with("/"))
    sFolder += s.find('/') != std::string::npos && s.find('\\') == std::string::npos ? "/" : "\\";
  return sFolder + "vog_conv.ini";
}

CString sGetKbredIniFile() { return sSibling(sGetHandOverFile(), "Kbred2.ini"); }

CStringArray ReadMacroQueue(const CString& sHandOverFile) {
  CStringArray queue;
  char szFile[kMacroFileChars] = {};
  nGetIniString("General", "MacroFile", "", szFile, kMacroFileChars, sHandOverFile);
  if (szFile[0]) {
    queue.Add(CString(szFile));
    return queue;
  }
  char szCount[kBatchCountChars] = {};
  nGetIniString("Batch", "Files", "0", szCount, kBatchCountChars, sHandOverFile);
  // Text that is no number counts as 0, and a negative count runs no loop, so both give an empty
  // queue.
  const int nCount = std::min(std::atoi(szCount), kMaxBatchFiles);
  for (int i = 0; i < nCount; ++i)
    queue.Add(sGetIniString("Batch", CString::Formatted("File%d", i), "", sHandOverFile));
  return queue;
}

CStringArray SplitMacroFileList(const CString& sList) {
  CStringArray pieces;
  vSplitString(sList, "|", pieces);
  if (pieces.GetSize() >= 2) {
    std::vector<CString> sorted;
    for (int i = 0; i < pieces.GetSize(); ++i) sorted.push_back(pieces[i]);
    // Compares character codes, not numbers or language rules: "B" comes before "a", and "m10"
    // before "m2".
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
    pieces.RemoveAll();
    for (const CString& s : sorted) pieces.Add(s);
  }
  return pieces;
}

bool bParseReferencePoint(const CString& sText, CGPoint& pnt) {
  if (sText.IsEmpty()) return false;
  CStringArray pieces;
  vTokenize(sText, ',', pieces, TRUE);
  double x = 0.0;
  double y = 0.0;
  // The point is written only after both numbers were read, so the caller's value survives a
  // failure.
  if (pieces.GetSize() != 2 || !bReadReal(pieces[0], x) || !bReadReal(pieces[1], y)) {
    vWriteLog(kLogLevelHigh, "Macro hand-over: the reference point \"" + sText + "\" is no x,y and is not used");
    return false;
  }
  pnt = CGPoint(x, y, 0.0);
  return true;
}

CRMacroStepSettings TakeMacroStepSettings(const CString& sHandOverFile) {
  CRMacroStepSettings settings;
  settings.bAutoPaste = nGetIniInt("General", "AutoPaste", 0, sHandOverFile) != 0;
  bWriteIniString("General", "AutoPaste", nullptr, sHandOverFile);
  const CString sReference = sGetIniString("General", "ReferencePoint", "", sHandOverFile);
  // Deleted before the text is checked, so an unreadable point is reported once and not again at
  // the next step.
  bWriteIniString("General", "ReferencePoint", nullptr, sHandOverFile);
  settings.bReference = bParseReferencePoint(sReference, settings.reference);
  return settings;
}

bool bDeleteMacroAfterRun(const CString& sHandOverFile, const CString& sKbredIni) {
  // The defaults differ: without "DeleteFile" the macro file stays, but without the tool's
  // "Delete" the deletion is allowed.
  if (nGetIniInt("General", "DeleteFile", 0, sHandOverFile) == 0) return false;
  return nGetIniInt("Options", "Delete", 1, sKbredIni) != 0;
}

void vResetDeleteFlag(const CString& sHandOverFile) { bWriteIniString("General", "DeleteFile", "0", sHandOverFile); }

int nGetAutomation(const CString& sKbredIni) { return nGetIniInt("Settings", "Automation", 0, sKbredIni); }

bool bDeleteMacroFile(const CString& sFile) {
  namespace fs = std::filesystem;
  const fs::path path(sNativePath(sFile).str());
  std::error_code ec;
  // The status is that of the path itself, not of a link's target. A missing file also ends here,
  // as it is no regular file.
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) {
    vWriteLog(kLogLevelHigh, "Macro hand-over: " + sFile + " is no plain file and is not deleted");
    return false;
  }
  return fs::remove(path, ec);
}

bool bHandOverFileIsSafe(const CString& sHandOverFile) {
  const std::string path = sResolveIniPath(sHandOverFile).str();
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return true;  // none: nothing to steer with
  // Mode 0644 passes and 0664 does not. A link fails the first test whatever it points to, because
  // lstat does not follow it.
  const bool bSafe = S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
  if (!bSafe)
    vWriteLog(kLogLevelHigh, "Macro hand-over: " + CString(path.c_str()) +
                                 " is not this user's own file (or others may write it); it is not used");
  return bSafe;
}
