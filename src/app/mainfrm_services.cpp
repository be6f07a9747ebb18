// The main frame's project-service commands: the project search, archiving
// and restoring project folders, the login of a user and mailing the project.
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "dialogs/archive_dlg.h"
#include "dialogs/login_dlg.h"
#include "dialogs/search_dlg.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/mail.h"
#include "platform/paths.h"
#include "services/project/users.h"
#include "util/pathutil.h"

namespace {

CString sFolderSetting(short nNumber) {
  CString s;
  vGetSettingString(SETTING_FOLDERS, nNumber, s);
  return s;
}

// Whether a folder is that of an open project (compared without regard to case).
bool bIsOpenProjectFolder(const CString& sFolder) {
  const CString sWanted = sNativePath(sFolder);
  if (CVogApp* pApp = pGetVogApp())
    for (CVogDoc* pDoc : pApp->GetDocuments()) {
      CString sDir = sNativePath(pDoc->sGetProjectDir());
      sDir.TrimRight('/');
      if (sDir.CompareNoCase(sWanted) == 0) return true;
    }
  return false;
}

}  // namespace

void CMainFrame::vAddServiceCommands() {
  m_commands.vAdd(ID_SEARCH_PROJECT, [this](const CRInputEvent&) {
    CString sDefault = sGetDirectorySetting("Project");
    if (sDefault.IsEmpty()) sDefault = sFolderSetting(2);
    CRSearchProjectDlg dlg(sGetProgramIni(), sDefault, this);
    if (dlg.DoModal() == IDOK && !dlg.sGetChosenPath().IsEmpty())
      if (CVogApp* pApp = pGetVogApp()) pApp->OpenDocumentFile(dlg.sGetChosenPath());
  });
  const auto vArchive = [this](bool bArchiveMode) {
    CRArchiveProjectsDlg dlg(bArchiveMode, sFolderSetting(2), sFolderSetting(15), bIsOpenProjectFolder, this);
    if (dlg.DoModal() != IDOK) return;
    vSetSettingString(SETTING_FOLDERS, 15, bArchiveMode ? dlg.m_sToFolder : dlg.m_sFromFolder);
    nRunArchiveProjects(bArchiveMode, dlg.m_sFromFolder, dlg.m_sToFolder, dlg.pGetChosen(), dlg.m_bDeleteOriginals,
                        dlg.m_bWithTmp, this);
  };
  m_commands.vAdd(ID_ARCHIVE_PROJECTS, [vArchive](const CRInputEvent&) { vArchive(true); });
  m_commands.vAdd(ID_RESTORE_PROJECTS, [vArchive](const CRInputEvent&) { vArchive(false); });
  m_commands.vAdd(ID_USER_LOGIN, [this](const CRInputEvent&) {
    const CString sUsers = sGetUsersIni();
    GetUsersSettings().vLoad(sUsers);
    CRSignLoginDlg dlg(CString(), CString(), sUsers, sGetProgramIni(), this);
    dlg.DoModal();
  });
  m_commands.vAdd(
      ID_MAIL_PROJECT,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc || pDoc->GetPathName().IsEmpty()) return;
        const CString sPath = sNativePath(pDoc->GetPathName());
        bMailFile(sPath.Mid(sPath.ReverseFind('/') + 1), sPath);
      },
      // Enabled without a mail program too: the command then says that none
      // was found, where a greyed item would not say why.
      [this](UINT) {
        const CVogDoc* pDoc = pGetActiveDocument();
        return pDoc != nullptr && !pDoc->GetPathName().IsEmpty();
      });
}
