// The main frame's project-service commands: the project search, opening a
// project archive, archiving and restoring project folders, the login of a
// user, signing the project and mailing it.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/archive_open.h"
#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "app/project_commands.h"
#include "app/vogapp.h"
#include "dialogs/archive_dlg.h"
#include "dialogs/login_dlg.h"
#include "dialogs/pref_notes.h"
#include "dialogs/search_dlg.h"
#include "dialogs/send_mail_dlg.h"
#include "dialogs/signatures_dlg.h"
#include "document/numbered_settings.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/mail.h"
#include "platform/paths.h"
#include "platform/service.h"
#include "services/project/mail_project.h"
#include "services/project/signing.h"
#include "services/project/users.h"
#include "services/records/sign_block.h"
#include "util/pathutil.h"
#include "views/draw_alt.h"
#include "views/vogview.h"
#include "widgets/import_pickers.h"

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

// The mail command: the mail dialog's choices, kept in the program INI, then
// the project, its packages or a viewer package handed to the mail program.
void vRunMailCommand(CMainFrame& frame, CVogDoc* pDoc) {
  if (!pDoc || pDoc->GetPathName().IsEmpty()) return;
  CVogDoc& doc = *pDoc;
  const CString sIni = sGetProgramIni();
  const auto expand = [&doc](CString sFolder) {
    vExpandFolderMacros(&doc, sFolder);
    return sFolder;
  };
  CRSendMailDlg dlg(sIni, QApplication::activeWindow());
  dlg.vReadMailKeys(sIni, "%p\\Viewer");
  if (doc.m_pData->m_nSaveVersionKey != 0) {
    dlg.m_nVersion = 1;
    dlg.m_sVersionName = sGetVersionName(doc.m_pData->m_nSaveVersionKey);
  }
  dlg.m_bLocalFilesBarred = doc.nGetCommonShort(kCommonShortNoLocalFiles) != 0;
  dlg.m_bProjectFlag = doc.m_pData->m_bLockPrinting;
  CRPrintEntryServices* pPrint = TRService<CRPrintEntryServices>::Get();
  dlg.m_bCanPrintFirst = pPrint && pPrint->bHasPrintout(ID_PRINT_TRUSSES_PRESET);
  dlg.m_fnCountPdfs = [&doc, expand](const CString& sFolder, int& nFound, int& nExpected) {
    doc.vCountTrussPdfs(expand(sFolder), nFound, nExpected);
  };
  CVogView* pView = pGetActiveVogView();
  if (pView && pView->GetDocument() == &doc)
    dlg.m_fnEditDisplaySettings = [pView] { bEditDisplaySettings(*pView, -1); };
  if (dlg.DoModal() != IDOK) return;
  dlg.vWriteMailKeys(sIni);
  doc.m_pData->m_bLockPrinting = static_cast<BYTE>(dlg.m_bProjectFlag != 0);
  if (dlg.m_bPrintFirst) {
    // The trusses' PDF files are printed first; the mail waits for them.
    frame.PendingMail().vSetPrintFirst();
    frame.vPostCommand(ID_PRINT_TRUSSES_PRESET);
    return;
  }
  doc.m_pData->m_nSaveVersionKey = dlg.m_nVersion == 1 ? nGetVersionKeyByName(dlg.m_sVersionName) : 0;
  doc.vSetChanged();
  CRMailChoice choice;
  choice.nAttachment = dlg.m_nAttachment;
  choice.bViewer = dlg.m_bViewer != 0;
  choice.bTroubleshooting = dlg.m_bTroubleshooting != 0;
  choice.bDesignFolders = dlg.m_bDesignFolders != 0;
  choice.bAttachPdf = dlg.m_bAttachPdf != 0;
  choice.bLocalFiles = dlg.m_bLocalFiles != 0;
  choice.bLocalFilesBarred = dlg.m_bLocalFilesBarred;
  choice.bLockTimber = dlg.m_bLockTimberAndPlates != 0;
  choice.bVgz = dlg.m_bVgz != 0;
  const int nFlags = nMailFlags(choice);
  if (nFlags < 0) return;
  CString sError;
  bool bSent = false;
  if (choice.bViewer) {
    bSent = bMailViewerPackage(doc, dlg.m_bBackground != 0, dlg.m_bLayers != 0, dlg.m_bViewerLink != 0,
                               dlg.m_bAttachPdf ? expand(dlg.m_sPdfFolder) : CString(), sError);
  } else {
    CRSystemReportInput report;
    report.sProjectFolder = doc.sGetProjectDir();
    if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
      report.nScreenWidth = pScreen->size().width();
      report.nScreenHeight = pScreen->size().height();
      report.nScreenDpi = static_cast<int>(pScreen->logicalDotsPerInchX());
    }
    bSent = bMailProject(doc, nFlags, report, sError);
  }
  if (!bSent && !sError.IsEmpty()) nMessageBoxDetail(kIdsMailPackageFailed, sError, MB_OK | MB_ICONWARNING);
}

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
      ID_MAIL_PROJECT, [this](const CRInputEvent&) { vRunMailCommand(*this, pGetActiveDocument()); },
      // Enabled without a mail program too: the command then says that none
      // was found, where a greyed item would not say why.
      [this](UINT) {
        const CVogDoc* pDoc = pGetActiveDocument();
        return pDoc != nullptr && !pDoc->GetPathName().IsEmpty();
      });
  // The project's notes, until the program preferences hold their page.
  m_commands.vAdd(
      ID_PROJECT_NOTES,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) nRunProjectNotesSheet(*pDoc, this);
      },
      [this](UINT) { return pGetActiveDocument() != nullptr; });
}
