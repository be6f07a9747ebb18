// The main frame's project-service commands: the project search, opening a
// project archive, archiving and restoring project folders, the login of a
// user, signing the project and mailing it.
#include "app/archive_open.h"
#include "app/mainfrm.h"
#include "app/project_commands.h"
#include "app/vogapp.h"
#include "dialogs/archive_dlg.h"
#include "dialogs/login_dlg.h"
#include "dialogs/search_dlg.h"
#include "dialogs/signatures_dlg.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/mail.h"
#include "platform/paths.h"
#include "services/project/signing.h"
#include "services/project/users.h"
#include "services/records/sign_block.h"
#include "util/pathutil.h"

namespace {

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

// A user of the users file is signed in (a read-only login is nobody).
bool bUserSignedIn() {
  const CRUser& user = GetCurrentUser();
  return GetUsersSettings().m_nActive != 0 && !user.m_sUser.IsEmpty() && user.m_nStatus >= 0;
}

// The signed-in user may review.
bool bReviewerSignedIn() { return bUserSignedIn() && GetCurrentUser().m_nStatus == 1; }

}  // namespace

void CMainFrame::vAddServiceCommands() {
  // The users settings are read at start, without a login: signing waits
  // for the Login command.
  GetUsersSettings().vLoad(sGetUsersIni());
  m_commands.vAdd(ID_OPEN_ARCHIVE, [this](const CRInputEvent&) { vRunOpenArchiveDialog(this); });
  // Who signed, and who designed and approved each mark; a chosen mark's
  // first truss goes to the design program.
  m_commands.vAdd(
      ID_SIGNATURES,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return;
        CRSignaturesDlg dlg(*pDoc, this);
        if (dlg.DoModal() == IDOK && dlg.pGetChosen()) vPostCommand(ID_SEND_SELECTED_TRUSS);
      },
      [this](UINT) { return pGetActiveDocument() != nullptr && GetUsersSettings().m_nActive != 0; });
  // Signing: every update first withdraws a signature the project has outgrown.
  const auto signBlock = [this]() -> CRSignBlock* {
    CVogDoc* pDoc = pGetActiveDocument();
    if (!pDoc) return nullptr;
    vCheckSignatures(*pDoc);
    return pGetSignBlock(*pDoc);
  };
  const auto sign = [this](int nSigner) {
    CVogDoc* pDoc = pGetActiveDocument();
    if (!pDoc) return;
    vCheckSignatures(*pDoc);
    bSignProject(*pDoc, nSigner);
    pDoc->vSetChanged();
  };
  m_commands.vAdd(
      ID_SIGN_DESIGNER, [sign](const CRInputEvent&) { sign(0); },
      [signBlock](UINT) { return signBlock() != nullptr && bUserSignedIn(); });
  m_commands.vAdd(
      ID_SIGN_REVIEWER, [sign](const CRInputEvent&) { sign(1); },
      [signBlock](UINT) { return signBlock() != nullptr && bReviewerSignedIn(); },
      [signBlock](UINT) {
        const CRSignBlock* pBlock = signBlock();
        if (!pBlock) return false;
        const CRUser& user = GetCurrentUser();
        const CRSignBlock::CRSigner& reviewer = pBlock->m_Signers[1];
        return bReviewerSignedIn() && reviewer.sName.CompareNoCase(user.m_sName) == 0 &&
               reviewer.sInitials.CompareNoCase(user.m_sInitials) == 0;
      });
  m_commands.vAdd(
      ID_REMOVE_REVIEW,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return;
        vCheckSignatures(*pDoc);
        if (CRSignBlock* pBlock = pGetSignBlock(*pDoc)) pBlock->vClearSignature(1);
        pDoc->vSetChanged();
      },
      [signBlock](UINT) { return signBlock() != nullptr && bReviewerSignedIn(); },
      [signBlock](UINT) {
        const CRSignBlock* pBlock = signBlock();
        return pBlock && pBlock->m_Signers[1].sName.IsEmpty() && pBlock->m_Signers[1].sInitials.IsEmpty();
      });
  m_commands.vAdd(ID_SEARCH_PROJECT, [this](const CRInputEvent&) {
    CString sDefault = sGetDirectorySetting("Project");
    if (sDefault.IsEmpty()) sDefault = sGetFolderSetting(2);
    CRSearchProjectDlg dlg(sGetProgramIni(), sDefault, this);
    if (dlg.DoModal() != IDOK || dlg.sGetChosenPath().IsEmpty()) return;
    // The search finds project files; a viewer package opens as from File > Open.
    if (CVogApp* pApp = pGetVogApp())
      if (!pApp->pOpenProjectFile(dlg.sGetChosenPath())) pApp->OpenDocumentFile(dlg.sGetChosenPath());
  });
  const auto vArchive = [this](bool bArchiveMode) {
    CRArchiveProjectsDlg dlg(bArchiveMode, sGetFolderSetting(2), sGetFolderSetting(15), bIsOpenProjectFolder, this);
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
