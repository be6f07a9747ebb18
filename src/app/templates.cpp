// The project templates: choosing one to start a new project from, and saving
// the open project's settings as one.
#include "app/doc_commands.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "document/doc_new.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "widgets/file_dialog.h"

namespace {

// Folder settings: the templates' folder and the last template used.
constexpr short kTemplateFolderSetting = 4;
constexpr short kLastTemplateSetting = 5;

CString sTemplateExtension() { return sLoadString(kIdsTemplateExtension).Right(3); }

// The chosen template becomes the last one used, in its folder.
void vRememberTemplate(const CString& sPath) {
  vSetSettingString(SETTING_FOLDERS, kTemplateFolderSetting, sGetPathDirSlash(sPath));
  vSetSettingString(SETTING_FOLDERS, kLastTemplateSetting, sPath);
}

}  // namespace

CString CVogApp::sChooseTemplateFile() {
  CString sFolder;
  vGetSettingString(SETTING_FOLDERS, kTemplateFolderSetting, sFolder);
  CString sLast;
  vGetSettingString(SETTING_FOLDERS, kLastTemplateSetting, sLast);
  // The last template, named within the folder when it lies there.
  if (!sFolder.IsEmpty() && sLast.GetLength() > sFolder.GetLength() &&
      sLast.Left(sFolder.GetLength()).CompareNoCase(sFolder) == 0)
    sLast = sLast.Mid(sFolder.GetLength());
  CFileDialogEx dialog(kPlacesTemplate, TRUE, sTemplateExtension(), sLast,
                       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       sLoadString(kIdsTemplateFileFilter) + "|", m_pMainWnd);
  if (m_pMainWnd) dialog.vSetProject(m_pMainWnd->pGetActiveDocument());
  dialog.m_sInitialDir = sFolder;
  dialog.m_sTitle = sLoadString(kIdsChooseTemplateTitle);
  if (dialog.DoModal() != IDOK) return CString();
  // Names keep their case: on this system it tells files apart.
  const CString sPath = dialog.GetPathName();
  if (sPath.IsEmpty()) return sPath;
  vRememberTemplate(sPath);
  return sPath;
}

CVogDoc* CVogApp::OnOpenTemplate() {
  // A template is no viewer package, which is all the file opening takes:
  // the chosen template starts a new project instead, proposed by the
  // new-project dialog as the last template used.
  if (sChooseTemplateFile().IsEmpty()) return nullptr;
  return OnFileNew();
}

bool CVogApp::OnSaveAsTemplate(CVogDoc& doc) {
  CString sFolder;
  vGetSettingString(SETTING_FOLDERS, kTemplateFolderSetting, sFolder);
  if (!sFolder.IsEmpty()) sFolder = sFolder.Left(sFolder.GetLength() - 1);
  const CString sExtension = sTemplateExtension();
  CString sName = doc.GetPathName();
  const int nDot = sName.ReverseFind('.');
  sName = sGetFileName((nDot >= 0 ? sName.Left(nDot + 1) : sName + ".") + sExtension);
  CFileDialogEx dialog(kPlacesTemplate, FALSE, sExtension, sName,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       sLoadString(kIdsTemplateFileFilter) + "|", m_pMainWnd);
  dialog.vSetProject(&doc);
  dialog.m_sInitialDir = sFolder;
  dialog.m_sTitle = sLoadString(kIdsSaveTemplateTitle);
  if (dialog.DoModal() != IDOK) return false;
  return bSaveAsTemplate(doc, dialog.GetPathName());
}

bool CVogApp::bSaveAsTemplate(CVogDoc& doc, const CString& sChosen) {
  if (sChosen.IsEmpty()) return false;
  const CString& sPath = sChosen;
  vRememberTemplate(sPath);
  CString sReason;
  try {
    doc.vTemplateFile(sPath, true);
    sReason = doc.sGetLastSaveError();
  } catch (const CException& e) {
    e.GetErrorMessage(sReason);
    if (sReason.IsEmpty()) sReason = sPath;
  }
  if (sReason.IsEmpty()) return true;
  nMessageBoxDetail(kIdsTemplateNotWritten, sReason, MB_OK | MB_ICONERROR);
  return false;
}
