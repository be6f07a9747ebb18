#include "widgets/import_pickers.h"

#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "util/format.h"
#include "util/host.h"
#include "util/kbwenv.h"
#include "util/pathutil.h"
#include "widgets/file_dialog.h"
#include "widgets/menus.h"

namespace {

struct CRImportPicker {
  int nKind;
  const char* pszDefExt;
  UINT nFilter;
  UINT nTitle;
  const char* pszKey;
};

constexpr CRImportPicker kImportPicker = {1, "*.vgi", kIdsImportPickerFilter, kIdsImportPickerTitle, "Import"};
constexpr CRImportPicker kKbpPicker = {5, "*.kbp", kIdsKbpPickerFilter, kIdsKbpPickerTitle, "ImportKBP"};

// Runs the picker in the folder it remembers; the chosen paths on OK.
bool bRunPicker(const CRImportPicker& picker, const CString& defaultFolder, const CDocument* pProject,
                CStringArray& paths) {
  const CString ini = GetAppIniNames().m_sIniPath;
  CFileDialogEx dialog(picker.nKind, TRUE, picker.pszDefExt, CString(), 0x206, sLoadString(picker.nFilter));
  dialog.vSetProject(pProject);
  CString title = sLoadString(picker.nTitle);
  dialog.m_sTitle = sStripMenuText(title);
  dialog.m_sInitialDir = sGetIniString("Directories", picker.pszKey, defaultFolder.c_str(), ini.c_str());
  if (dialog.DoModal() != IDOK) return false;
  paths = dialog.GetPathNames();
  // One file: its folder; several: the folder the dialog showed.
  const CString folder = paths.GetSize() == 1 ? sGetPathDirSlash(paths[0]) : dialog.GetFolderPath();
  bWriteIniString("Directories", picker.pszKey, folder.c_str(), ini.c_str());
  return true;
}

}  // namespace

std::unique_ptr<CString> pPickImportFiles(const CDocument* pProject) {
  CString defaultFolder;
  vGetSettingString(SETTING_FOLDERS, 4, defaultFolder);
  CStringArray paths;
  if (!bRunPicker(kImportPicker, defaultFolder, pProject, paths)) return nullptr;
  auto pResult = std::make_unique<CString>();
  for (int i = 0; i < paths.GetSize(); ++i) {
    if (!pResult->IsEmpty()) *pResult += "|";
    *pResult += paths[i];
  }
  return pResult;
}

bool bPickKbpFiles(const CDocument* pProject, CStringArray& paths) {
  paths.RemoveAll();
  const CString defaultFolder = sGetIniString("ENV", "KBW3", "", sGetKbwIniFile(TRUE).c_str());
  CStringArray chosen;
  if (!bRunPicker(kKbpPicker, defaultFolder, pProject, chosen)) return false;
  paths.Append(chosen);
  return true;
}

void vExpandFolderMacros(CDocument* pDoc, CString& folder) {
  CRDocServices& services = DocServices();
  folder.Replace("%f", services.sGetProjectName(pDoc).c_str());
  folder.Replace("%p", services.sGetProjectDir(pDoc).c_str());
  if (folder.Right(1) != "\\") folder += "\\";
}

CString sGetTrailingDigits(const CString& text) {
  int nStart = text.GetLength();
  while (nStart > 0 && bIsDigit(text.GetAt(nStart - 1))) --nStart;
  return text.Mid(nStart);
}

bool bIsXbVariant() { return sGetFirmCode() == "XB"; }
