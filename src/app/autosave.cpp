/*
 * Writes safety copies of a changed project at intervals and shifts numbered backups up to make
 * room for a new one. eTick counts its calls and, when the interval is over and there are new
 * changes, has bWriteProjectCopy write the document beside its target and swap it in. A failure is
 * shown once per copy, remembered in m_toldFailures until a copy succeeds or the project is found
 * unmodified. vRotateBackups works on file names alone and uses none of this state.
 */
#include "app/autosave.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/rewrite_list.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "util/fileutil.h"
#include "util/format.h"
#include "util/log.h"
#include "util/pathutil.h"

namespace fs = std::filesystem;

// The setting numbers are the ones vExchangeSaveSettings writes; a change here has to be made
// there too.
CRAutosave::CRAutosave()
    : m_bAutosave(nGetSetting(SETTING_SAVE, 51)),
      m_bBackups(nGetSetting(SETTING_SAVE, 50)),
      m_nMinutes(static_cast<short>(nGetSetting(SETTING_SAVE, 52))),
      m_nBackupsKept(nGetSetting(SETTING_SAVE, 56)) {}

// The interval is counted in calls: with m_nMinutes at 10, nine calls after a reset return waiting
// and the tenth checks. At 0 minutes no call waits, but the next test skips the copy.
CRAutosave::EResult CRAutosave::eTick(CVogDoc* pDoc, const std::function<void(bool)>& fnStatus,
                                      const std::function<void()>& fnSaveOpenDocuments) {
  ++m_nCounter;
  if (m_nCounter < m_nMinutes) return EResult::waiting;
  // The interval restarts at every check, not at the last save.
  m_nCounter = 0;
  if (!m_bAutosave || m_nMinutes == 0 || !pDoc) return EResult::skipped;
  const CString sTemp = pDoc->GetPathName().IsEmpty() ? CString() : sGetTempName(pDoc->GetPathName());
  // Saved by the user since: the disk took the project, a later failure is news.
  if (!pDoc->IsModified()) m_toldFailures.erase(sTemp.str());
  // Two flags are needed: IsModified tells of changes since the project was saved, m_bChanged of
  // changes since the last safety copy. A project without a path has no place for a copy and is
  // skipped as well.
  if (!pDoc->m_bChanged || !pDoc->IsModified() || sTemp.IsEmpty()) return EResult::skipped;
  // Saving a safety copy is no reason to write the waiting exchange files.
  if (CRPendingNames* pPending = pDoc->pGetPendingList()) CRRewriteList(*pPending).vSkipNext();
  if (fnSaveOpenDocuments) fnSaveOpenDocuments();
  if (fnStatus) fnStatus(true);
  CString sReason;
  const bool bSaved = bWriteProjectCopy(*pDoc, sTemp, &sReason);
  if (bSaved) vAddAutosaveEntry(sTemp);
  // The status is switched off before the result is looked at, so it also ends after a failure and
  // before the message box opens.
  if (fnStatus) fnStatus(false);
  if (!bSaved) {
    // The change is not safe anywhere yet: the next interval tries again.
    vReportFailure(sTemp, sReason);
    return EResult::failed;
  }
  m_toldFailures.erase(sTemp.str());
  pDoc->vSetChanged();
  // The flag is cleared last, after vSetChanged, so that the next check finds it at 0 unless a new
  // change has set it. After a failure it is left set, which is what makes the next interval try
  // again.
  pDoc->m_bChanged = 0;
  return EResult::saved;
}

void CRAutosave::vReportFailure(const CString& sCopy, const CString& sReason) {
  // Marked before the box shows: the timer goes on under it, and a failure
  // meanwhile must not open a second one.
  if (!m_toldFailures.insert(sCopy.str()).second) return;
  nMessageBoxDetail(kIdsSafetyCopyFailed, sReason, MB_OK | MB_ICONWARNING);
}

// With bStore false the current values go into s, with true they are taken from s and written to
// the settings. Without a document the undo fields of s are left as they came when reading, but
// are still written to the settings when storing.
void CRAutosave::vExchangeSaveSettings(bool bStore, CRSaveSettings& s, CVogDoc* pDoc) {
  if (!bStore) {
    if (pDoc) {
      s.bUndo = pDoc->pGetUndo()->bIsEnabled();
      s.nUndoSteps = pDoc->pGetUndo()->nGetMaximum();
    }
    s.bBackups = m_bBackups;
    s.bAutosave = m_bAutosave;
    s.nAutosaveMinutes = m_nMinutes;
    s.nBackupsKept = m_nBackupsKept;
    return;
  }
  if (pDoc) {
    pDoc->pGetUndo()->vSetEnabled(s.bUndo);
    pDoc->pGetUndo()->vSetMaximum(static_cast<short>(s.nUndoSteps));
  }
  m_bBackups = s.bBackups;
  m_bAutosave = s.bAutosave;
  m_nMinutes = static_cast<short>(s.nAutosaveMinutes);
  m_nBackupsKept = s.nBackupsKept;
  vSetSetting(SETTING_SAVE, 54, s.bUndo);
  vSetSetting(SETTING_SAVE, 53, s.nUndoSteps);
  vSetSetting(SETTING_SAVE, 51, s.bAutosave);
  vSetSetting(SETTING_SAVE, 52, s.nAutosaveMinutes);
  vSetSetting(SETTING_SAVE, 50, s.bBackups);
  vSetSetting(SETTING_SAVE, 56, s.nBackupsKept);
}

bool bWriteProjectCopy(CVogDoc& doc, const CString& sPath, CString* pReason) {
  const fs::path target(sNativePath(sPath).str());
  const fs::path temp = target.string() + ".part";
  const CString sTemp(temp.string().c_str());
  std::error_code ec;
  bool bWritten = false;
  CString description;
  try {
    CFile file(sTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    // Serialize can fail without throwing, so its result is asked for. Both objects are then
    // aborted, and the half-written file never reaches the target name.
    if (doc.bLastSerializeFailed()) {
      ar.Abort();
      file.Abort();
      description = doc.sGetLastSaveError();
    } else {
      // The order matters: closing the archive hands its buffered rest to the file, and the file
      // must be complete and closed before it replaces the target.
      ar.Close();
      file.Flush();
      file.Close();
      // The last safety copy stays until this one is whole.
      CFile::Replace(sTemp, CString(target.string().c_str()));
      bWritten = true;
    }
  } catch (const CException& e) {
    e.GetErrorMessage(description);
  }
  if (!bWritten) {
    // The autosave tries again next time; the log says why it could not now.
    // The file written apart is an inner step: the reason names the copy.
    description.Replace(sTemp.c_str(), target.string().c_str());
    vWriteLog(kLogLevelMiddle, "\tSafety copy not saved: " + description);
    // The error code form does not throw, even when the file could not be created in the first
    // place.
    fs::remove(temp, ec);
  }
  if (pReason) *pReason = bWritten ? CString() : description;
  return bWritten;
}

namespace {

void vRename(const fs::path& from, const fs::path& to) {
  CFile::Rename(CString(from.string().c_str()), CString(to.string().c_str()));
}

}  // namespace

void vRotateBackups(const CString& sPath, int nKept) { vRotateBackups(sPath, nKept, sPath); }

// Moves every backup up by one, then the newest to number 1, then sPrevious to the newest name.
// The files are renamed, not copied: where sPrevious is the project itself, its path is free
// afterwards and the caller has to write it anew. With an empty sPrevious the backups just move
// up.
void vRotateBackups(const CString& sPath, int nKept, const CString& sPrevious) {
  const CString sNative = sNativePath(sPath);
  const fs::path project(sNative.str());
  const CString sBase = sStripExtension(sNative);
  const CString sExt = sLoadString(IDS_BACKUP_EXTENSION);
  const auto numbered = [&](int n) {
    return fs::path(CString::Formatted("%s.%d.%s", sBase.c_str(), n, sExt.c_str()).str());
  };

  // Numbers of the existing numbered backups base.<n>.X, n above 0.
  std::vector<int> numbers;
  // A bare file name has no parent path, so the current folder is searched.
  const fs::path folder = project.parent_path().empty() ? fs::path(".") : project.parent_path();
  const std::string sPrefix = fs::path(sBase.str()).filename().string() + ".";
  const std::string sSuffix = "." + sExt.str();
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The length test comes first because prefix and suffix may share a dot. With the extension
    // "bak", "house.bak" begins with "house." and ends in ".bak", but its 9 characters are fewer
    // than the 10 of both together, so it is not taken for a numbered backup.
    if (name.size() <= sPrefix.size() + sSuffix.size() || name.compare(0, sPrefix.size(), sPrefix) != 0 ||
        name.compare(name.size() - sSuffix.size(), sSuffix.size(), sSuffix) != 0)
      continue;
    const std::string middle = name.substr(sPrefix.size(), name.size() - sPrefix.size() - sSuffix.size());
    if (middle.find_first_not_of("0123456789") != std::string::npos) continue;
    const int n = std::atoi(middle.c_str());
    if (n > 0) numbers.push_back(n);
  }
  // A directory listing has no fixed order, and the loop below relies on ascending numbers.
  std::sort(numbers.begin(), numbers.end());
  const int nCount = std::min(static_cast<int>(numbers.size()), nKept);
  // The highest number moves first, so each target name is already free. What gets removed is
  // decided by the place in the list, not by the number: with 2, 5 and 7 and nKept at 3, 7 is
  // removed, 5 becomes 6 and 2 becomes 3.
  for (int i = nCount - 1; i >= 0; --i) {
    const int n = numbers[static_cast<size_t>(i)];
    if (i + 1 == nKept) {
      CFile::Remove(CString(numbered(n).string().c_str()));
    } else {
      vRename(numbered(n), numbered(n + 1));
    }
  }
  const fs::path newest(CString::Formatted("%s.%s", sBase.c_str(), sExt.c_str()).str());
  if (fs::exists(newest, ec)) vRename(newest, numbered(1));
  if (sPrevious.IsEmpty()) return;
  const fs::path previous(sNativePath(sPrevious).str());
  if (fs::exists(previous, ec)) vRename(previous, newest);
}
