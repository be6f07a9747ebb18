/*
 * Connects the project archive service to the running program. bOpenProjectArchive fills a
 * CRArchiveShell with callbacks for the questions, the check for open projects and the opening
 * itself, then hands it to bOpenArchive with the folder settings. The dialog command ends in the
 * same function, but without interaction.
 */
#include "app/archive_open.h"

#include "app/vogapp.h"
#include "dialogs/open_archive_dlg.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/paths.h"
#include "services/project/project_archive.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "widgets/file_dialog.h"
#include "widgets/msg_box.h"

namespace {

// Numbered folder settings: the projects folder and the archive folder.
constexpr short kProjectsFolder = 2;
constexpr short kArchiveFolder = 15;

// The length test keeps the root "/" from becoming an empty path.
CString sWithoutTrailingSlash(CString s) {
  while (s.GetLength() > 1 && s.Right(1) == "/") s = s.Left(s.GetLength() - 1);
  return s;
}

}  // namespace

bool bIsProjectArchive(const CString& sPath) {
  const CString sExt = sGetExtension(sPath);
  return sExt.CompareNoCase("vgz") == 0 || sExt.CompareNoCase("zip") == 0;
}

bool bOpenProjectArchive(const CString& sArchive, bool bInteractive, QWidget* pParent) {
  CRArchiveShell shell;
  // On cancel the name stays as it was and false is returned; the folder question below works the
  // same way.
  shell.fnConfirmName = [pParent](CString& sName) {
    CRInputDlg dlg(sLoadString(kIdsArchiveWarningCaption), sLoadString(kIdsConfirmProjectName), sName, pParent);
    if (dlg.DoModal() != IDOK) return false;
    sName = dlg.m_sValue;
    return true;
  };
  shell.fnConfirmFolder = [pParent](CString& sFolder) {
    CGDirectoryBrowserDlg browser(sFolder, 0, CString(), pParent);
    if (browser.DoModal() != IDOK) return false;
    sFolder = browser.sGetFolder();
    return true;
  };
  // Both paths are brought to one form and compared without case, so "/work/House/" and
  // "/work/house" count as the same folder.
  shell.fnFolderInUse = [](const CString& sFolder) {
    CVogApp* pApp = pGetVogApp();
    if (!pApp) return false;
    const CString sWanted = sWithoutTrailingSlash(sNativePath(sFolder));
    for (CVogDoc* pDoc : pApp->GetDocuments())
      if (sWithoutTrailingSlash(sNativePath(pDoc->sGetProjectDir())).CompareNoCase(sWanted) == 0) return true;
    return false;
  };
  // The archive is tied to the document only after the project has opened; with no application or
  // no document the callback returns false.
  shell.fnOpenProject = [](const CString& sProject, const CString& sOrigin) {
    CVogApp* pApp = pGetVogApp();
    CVogDoc* pDoc = pApp ? pApp->pOpenProjectFile(sProject) : nullptr;
    if (!pDoc) return false;
    // Closing packs the project back into the archive it came from.
    pDoc->vSetArchiveOnClose(sOrigin);
    return true;
  };
  return bOpenArchive(sArchive, bInteractive, sGetProgramIni(), sGetFolderSetting(kProjectsFolder),
                      sGetFolderSetting(kArchiveFolder), shell);
}

void vRunOpenArchiveDialog(QWidget* pParent) {
  CROpenArchiveDlg dlg(false, sGetProgramIni(), sGetFolderSetting(kProjectsFolder), sGetFolderSetting(kArchiveFolder),
                       pParent);
  // OK alone is not enough: the dialog must also have found an archive.
  if (dlg.DoModal() == IDOK && dlg.m_bArchiveFound) bOpenProjectArchive(dlg.m_sArchivePath, false, pParent);
}
