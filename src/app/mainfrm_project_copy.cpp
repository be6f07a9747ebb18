// Command 33304: the open project saved as a new project. The new name and
// folder come from the new-project dialog; the project's other files follow
// it, those named after the old project renamed, and on request the design
// program's files and the "tmp" folder. The old project stays as it was and
// may be packed into its archive on the way.
#include <QApplication>
#include <QCursor>

#include "app/doc_frames.h"
#include "app/doc_questions.h"
#include "app/mainfrm.h"
#include "dialogs/new_dlg.h"
#include "document/doc_new.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "services/project/project_archive.h"
#include "services/project/project_copy.h"
#include "services/project/signing.h"
#include "services/project/users.h"
#include "truss/truss.h"
#include "util/fileutil.h"
#include "util/format.h"
#include "util/pathutil.h"

namespace {

// Numbered settings the command reads and keeps.
constexpr short kSettingCopyDesignFiles = 35;
// The project texts and the truss text that carry the project's name.
constexpr int kProjectNameTexts[] = {4, 11};
constexpr int kTrussProjectNameText = 19;

constexpr unsigned kIdsAskClearSignatures = 65203;

void vReportFailedCopy(const CString& sFile) {
  nMessageBoxText(sLoadString(IDS_FILE_COPY_FAILED) + "'" + sFile + "'.", MB_OK | MB_ICONWARNING);
}

// Whether a design file belongs to a design of the project: its name is the
// design name (or the mark) of one of the trusses. Others are leftovers.
bool bIsProjectDesignFile(CVogDoc& doc, const CString& sFile) {
  const int nDot = sFile.ReverseFind('.');
  const CString sStem = nDot < 0 ? sFile : sFile.Left(nDot);
  CRTrussAr* pTrusses = doc.pGetAllTrusses();
  for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i) {
    const CRTruss* t = pTrusses->pGetTruss(i);
    if (t && (t->sGetDesignName().CompareNoCase(sStem) == 0 || t->m_sMark.CompareNoCase(sStem) == 0)) return true;
  }
  return false;
}

class CRWaitCursor {
 public:
  CRWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~CRWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// In the project texts that carry the project's name and in that text of
// every truss, the old name (exactly) becomes the new one.
void vRenameProjectTexts(CVogDoc& doc, const CString& sOld, const CString& sNew) {
  for (int n : kProjectNameTexts)
    if (doc.sGetProjectText(n) == sOld) doc.vSetProjectText(n, sNew);
  CRTrussAr* pTrusses = doc.pGetAllTrusses();
  for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i) {
    CRTruss* t = pTrusses->pGetTruss(i);
    if (t && t->m_asTexts.GetSize() > kTrussProjectNameText && t->m_asTexts[kTrussProjectNameText] == sOld)
      t->m_asTexts[kTrussProjectNameText] = sNew;
  }
}

bool CMainFrame::bSaveAsNewProject() {
  CVogDoc* pDoc = pGetActiveDocument();
  if (!pDoc) return false;
  CVogDoc& doc = *pDoc;
  const CString sOldPath = doc.GetPathName();
  const CString sOldTempSave = sGetTempName(sOldPath);
  CString sOldFolder = doc.sGetProjectDir();
  sOldFolder.TrimRight("\\/");
  const CString sOldName = doc.sGetProjectName();
  const CString sOldArchive = doc.m_sArchiveName;

  const bool bDesignFiles = !sOldFolder.IsEmpty() && bHasDesignFiles(sOldFolder);
  CRNewDlg dialog(this);
  dialog.m_bSaveAsMode = 1;
  dialog.m_bWithDesignFiles = bDesignFiles && nGetSetting(kSettingTypeMainFrame, kSettingCopyDesignFiles) == 1;
  dialog.m_bDesignLocked = bDesignFiles ? 0 : 1;
  dialog.m_sProjectFolder = sGetFolderSetting(FOLDER_PROJECTS);
  if (dialog.DoModal() != IDOK) return false;
  if (dialog.m_bMakeDefaultFolder) vSetSettingString(SETTING_FOLDERS, FOLDER_PROJECTS, dialog.m_sBaseFolder);

  // The old project goes back into its archive when it came from one and the
  // settings or the user say so; it is saved first, so the archive holds it whole.
  const bool bArchiveOld = doc.bArchiveOnClose(1, sOldFolder, sOldName, sOldArchive);
  if (bArchiveOld) bDocReportSave(doc, doc.vSaveProject());
  const bool bCopyDesign = bDesignFiles && dialog.m_bWithDesignFiles != 0;
  if (bDesignFiles) vSetSetting(kSettingTypeMainFrame, kSettingCopyDesignFiles, bCopyDesign ? 1 : 0);

  CString sNewFolder = dialog.m_sProjectFolder;
  sNewFolder.TrimRight("\\/");
  CString sNewName = dialog.m_sProjectName;
  sNewName.Trim();
  CString sFile = sNewName + sGetProjectExtension();
  sFile.MakeLower();
  const CString sNewPath = sNativePath(sNewFolder + "\\" + sFile);

  doc.SetPathName(sNewPath);
  vRenameProjectTexts(doc, sOldName, sNewName);
  CDocLifeCycle::vSkipNextQuotationExport();
  if (!doc.vSaveProject()) {
    // The project stays what it was: the old path and its texts.
    vRenameProjectTexts(doc, sNewName, sOldName);
    doc.SetPathName(sOldPath);
    bDocReportSave(doc, false);
    return false;
  }
  doc.m_bArchiveOnClose[0] = doc.m_bArchiveOnClose[1] = 0;
  doc.m_sArchiveName.Empty();
  doc.SetPathName(sNewPath);

  if (!sOldFolder.IsEmpty()) {
    CStringArray failed;
    vCopyProjectFiles(sOldFolder, sNewFolder, sOldName, sNewName, failed);
    for (const CString& s : failed) vReportFailedCopy(s);
  }
  if (bCopyDesign) {
    CRDesignCopy copy;
    copy.fnAccepts = [&doc](const CString& s) { return bIsProjectDesignFile(doc, s); };
    copy.fnCopyRejected = [] { return nMessageBox(kIdsCopyRejectedDesign, MB_YESNO | MB_ICONQUESTION) == IDYES; };
    {
      const CRWaitCursor wait;
      vCopyDesignFiles(sOldFolder, sNewFolder, copy);
    }
    if (copy.bTmpNotCreated) nMessageBox(kIdsTmpNotCreated, MB_OK | MB_ICONWARNING);
    for (const CString& s : copy.failed) vReportFailedCopy(s);
  }

  {
    CRTrussAr* pTrusses = doc.pGetAllTrusses();
    for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i) pTrusses->pGetTruss(i)->iReadDesignStatus(&doc);
  }
  vUpdateAllViews(doc);
  vDeleteTempFile(sOldTempSave);
  if (bCopyDesign) vSettleGeneralKbi(sOldFolder, sNewFolder);

  if (GetUsersSettings().m_nActive != 0 && nMessageBox(kIdsAskClearSignatures, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    vClearProjectSignatures(doc);
    doc.SetModifiedFlag(true);
  }
  if (doc.bHoldsLock()) doc.vReleaseLock(sOldPath);
  doc.vTakeLock(sNewPath);
  // The old folder may go after packing as the settings say, unless the new
  // project lives in it too.
  if (bArchiveOld)
    ::bArchiveProject(sOldFolder, sOldName, sOldArchive, true, true, bSameFolder(sOldFolder, sNewFolder) != FALSE,
                      sGetProgramIni(), sGetFolderSetting(FOLDER_PROJECTS), sGetFolderSetting(FOLDER_ARCHIVES));
  doc.vStampGeneralKbi();
  return true;
}
