/*
 * Carries a project through its saves: asks the user, lets the document write, then reports the
 * outcome. Closing leads to bDocSaveModified, which on Yes goes to bDocFileSave, which in turn
 * hands over to bDocFileSaveAs when the document needs a new path. The result travels back
 * unchanged along that chain, so a cancelled save-as dialog also keeps a project from closing. The
 * dialog class translates between the document's save key and the position of a file filter.
 */
#include "app/doc_questions.h"

#include <QFileDialog>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/load_result.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "platform/messages.h"

// ---------------------------------------------------------------- save-as dialog

CRProjectSaveAsDlg::CRProjectSaveAsDlg(const CVogDoc& doc, QWidget* pParent)
    : CFileDialogEx(kPlacesProject, FALSE, "vgp", doc.sGetSaveAsName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    CVogDoc::sGetSaveAsFilter(), pParent) {
  vSetProject(&doc);
  m_sInitialDir = doc.sGetSaveAsFolder();
  m_nFilterIndex = nGetVersionIndex(doc.m_pData->m_nSaveVersionKey);
}

CRProjectSaveAsDlg::~CRProjectSaveAsDlg() = default;

int CRProjectSaveAsDlg::nGetChosenKey() const { return nGetVersionKeyAt(m_nFilterIndex); }

// The filters are read after the base class has prepared the dialog. m_nFilterIndex counts from 1
// and the list from 0, so index 3 selects filters[2]; an index outside the list leaves the
// dialog's own selection.
void CRProjectSaveAsDlg::vPrepare(QFileDialog& dialog) {
  CFileDialogEx::vPrepare(dialog);
  const QStringList filters = dialog.nameFilters();
  if (m_nFilterIndex >= 1 && m_nFilterIndex <= filters.size()) dialog.selectNameFilter(filters[m_nFilterIndex - 1]);
}

// The way back: the first filter gives 1. A filter text that is not found, or a missing dialog,
// keeps the index set before the run, and with it the document's previous format.
void CRProjectSaveAsDlg::OnAccepted() {
  CFileDialogEx::OnAccepted();
  if (QFileDialog* pDialog = pGetDialog()) {
    const int i = pDialog->nameFilters().indexOf(pDialog->selectedNameFilter());
    if (i >= 0) m_nFilterIndex = i + 1;
  }
}

// ---------------------------------------------------------------- the questions

bool bDocReportSave(const CVogDoc& doc, bool bSaved) {
  // The two reports are independent: one save can show the backup warning and then the error.
  if (!doc.sGetBackupError().IsEmpty()) {
    CString text;
    text.Format(kIdsBackupFailed, doc.sGetBackupError());
    nMessageBoxText(text, MB_OK | MB_ICONWARNING);
  }
  // The reason (disk full, folder read-only, no permission ...) tells the user what to do.
  if (!bSaved) nMessageBoxDetail(kIdsSaveFailed, doc.sGetLastSaveError(), MB_OK | MB_ICONERROR);
  return bSaved;
}

namespace {

// Does nothing while no frame link is installed.
void vUpdateViews(CVogDoc& doc) {
  if (auto* pFrames = pDocService<CRDocFrameLink>()) pFrames->vUpdateAllViews(doc);
}

}  // namespace

bool bDocSaveModified(CVogDoc& doc, QWidget* pParent) {
  if (!doc.IsModified()) return true;
  CString question;
  question.Format(kIdsAskToSave, doc.sGetSaveQuestionName());
  switch (nMessageBoxText(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return bDocFileSave(doc, pParent);
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool bDocFileSave(CVogDoc& doc, QWidget* pParent) {
  if (doc.bSaveNeedsNewPath()) return bDocFileSaveAs(doc, pParent);
  // The save runs as an argument, so it has finished before bDocReportSave reads the document's
  // error texts; they belong to this save. The stamp follows a successful save only.
  const bool bSaved = bDocReportSave(doc, doc.vSaveProject());
  if (bSaved) doc.vStampGeneralKbi();
  return bSaved;
}

bool bDocFileSaveAs(CVogDoc& doc, QWidget* pParent) {
  CRProjectSaveAsDlg dialog(doc, pParent);
  if (dialog.DoModal() != IDOK) return false;
  const CString path = dialog.GetPathName();
  if (path.IsEmpty()) return false;
  const bool bSaved = bDocReportSave(doc, doc.bSaveAs(path, dialog.nGetChosenKey()));
  // The views are refreshed after a failed save too, unlike the stamp below.
  vUpdateViews(doc);
  if (bSaved) doc.vStampGeneralKbi();
  return bSaved;
}

// ---------------------------------------------------------------- after opening

void vDocReportAfterOpen(const CVogDoc& doc) {
  if (!doc.bCodeReplacedOnOpen()) return;
  // Without the design code service the message shows the codes' numbers in place of their names.
  auto* pCodes = pDocService<CRDocDesignCodeServices>();
  const CString sOld = pCodes ? pCodes->sGetCodeName(kDesignCodeRetired) : CString::Formatted("%d", kDesignCodeRetired);
  const CString sNew =
      pCodes ? pCodes->sGetCodeName(kDesignCodeSuccessor) : CString::Formatted("%d", kDesignCodeSuccessor);
  CString text;
  text.Format(kIdsDesignCodeReplaced, sOld, sNew);
  nMessageBoxText(text, MB_OK | MB_ICONINFORMATION);
}
