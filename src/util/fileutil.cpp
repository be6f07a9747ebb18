#include "util/fileutil.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/findfile.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/host.h"
#include "util/pathutil.h"

namespace {

struct AutosaveList {
  CString sIni = GetAppIniNames().m_sIniPath;
  CString sSection = sLoadString(IDS_INI_AUTOSAVE_SECTION);

  CString sKey(int n) const { return sLoadFormat(IDS_INI_AUTOSAVE_KEY, n); }

  // From number 1 up to the first number without a value.
  CStringArray Read() const {
    CStringArray entries;
    CString previousKey;
    for (int n = 1;; ++n) {
      const CString key = sKey(n);
      if (key.IsEmpty() || key == previousKey) break;  // a key text without its number
      const CString value = sGetIniString(sSection, key, "", sIni);
      if (value.IsEmpty()) break;
      entries.Add(value);
      previousKey = key;
    }
    return entries;
  }

  int nFind(const CStringArray& entries, const CString& path) const {
    for (int i = 0; i < entries.GetSize(); ++i) {
      if (entries[i].CompareNoCase(path) == 0) return i;
    }
    return -1;
  }
};

}  // namespace

CString sGetTempName(const CString& projectPath) {
  const CString extension = sLoadString(IDS_FILTER_PROJECTS).Right(4);
  if (bEndsWithNoCase(projectPath, extension)) {
    return projectPath.Left(projectPath.GetLength() - extension.GetLength()) + ".$$$";
  }
  return projectPath + ".$$$";
}

void vAddAutosaveEntry(const CString& copyPath) {
  const AutosaveList list;
  const CStringArray entries = list.Read();
  if (list.nFind(entries, copyPath) >= 0) return;
  bWriteIniString(list.sSection, list.sKey(entries.GetSize() + 1), copyPath, list.sIni);
}

void vRemoveAutosaveEntry(const CString& copyPath) {
  const AutosaveList list;
  CStringArray entries = list.Read();
  const int nIndex = list.nFind(entries, copyPath);
  if (nIndex < 0) return;
  entries.RemoveAt(nIndex);
  bWriteIniString(list.sSection, nullptr, nullptr, list.sIni);
  for (int i = 0; i < entries.GetSize(); ++i) bWriteIniString(list.sSection, list.sKey(i + 1), entries[i], list.sIni);
}

void vDeleteTempFile(const CString& copyPath) {
  if (copyPath.IsEmpty()) return;
  vRemoveAutosaveEntry(copyPath);
  DocServices().vSetSettingString(5, 55, CString());
  // A copy that is already gone, or cannot be deleted, is left alone.
  std::remove(sNativePath(copyPath).c_str());
}

void vDeleteDocTempFile(const CDocument* pDoc) {
  // A project never saved has no copy named after it.
  if (!pDoc || pDoc->GetPathName().IsEmpty()) return;
  vDeleteTempFile(sGetTempName(pDoc->GetPathName()));
}

BOOL bCopyFileAsk(const CString& sourcePath, const CString& targetPath, BOOL bAsk) {
  const std::filesystem::path target(sNativePath(targetPath).str());
  std::error_code ec;
  if (bAsk && std::filesystem::exists(target, ec)) {
    const CString question = sLoadFormat(IDS_ASK_REPLACE_FILE, targetPath);
    if (nMessageBoxText(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return FALSE;
  }
  const std::filesystem::path source(sNativePath(sourcePath).str());
  return std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec) ? TRUE
                                                                                                           : FALSE;
}

BOOL bIsShortcut(const CString& path) {
  CString lower = path;
  lower.MakeLower();
  return lower.Find(".lnk") >= 0 ? TRUE : FALSE;
}

BOOL bResolveShortcut(CString& path) {
  const std::filesystem::path link(sNativePath(path).str());
  std::error_code ec;
  if (!std::filesystem::is_symlink(link, ec)) return FALSE;
  std::filesystem::path target = std::filesystem::read_symlink(link, ec);
  if (ec) return FALSE;
  if (target.is_relative()) target = link.parent_path() / target;
  path = sStoredPath(CString(target.lexically_normal().string()));
  return TRUE;
}

void vListPatternParts(const CString& pattern, CStringArray& parts) {
  if (pattern.Find('*') < 0) return;
  const CString namePattern = sGetFileName(pattern);
  const int nBefore = namePattern.Find('*');
  if (nBefore < 0) return;  // the "*" stood in a folder name
  const int nAfter = namePattern.GetLength() - nBefore - 1;
  CString folderSetting;
  DocServices().vGetSettingString(0, 1, folderSetting);
  CGFindFile find(folderSetting + pattern);
  CString name;
  while (find.bFindNext(name)) parts.Add(name.Mid(nBefore, name.GetLength() - nBefore - nAfter));
}

void vAbbreviatePath(CString& path, int nMost) {
  const int n = path.GetLength();
  if (n <= nMost) return;
  const int k = (n - nMost) / 2;
  const CString tail = path.Mid(n / 2 + k);
  const int t = tail.Find('\\');
  CString head = path.Left(t + n / 2 - k);
  head = head.Left(head.ReverseFind('\\') + 1);
  path = head + "..." + (t >= 0 ? tail.Mid(t) : tail);
}
