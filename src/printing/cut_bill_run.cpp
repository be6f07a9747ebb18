/*
 * Runs the cut-bill command from the dialog to its output. eRunCutBill shows the dialog and hands
 * its results to eFinishCutBill, which can also be called alone with a dialog already closed. That
 * function records the configuration in general.kbi before the job starts, prints this program's
 * own list if asked, and then starts the job for one or several projects.
 */
#include "printing/cut_bill_run.h"

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "printing/cut_bill_dlg.h"
#include "printing/cut_bill_print.h"
#include "printing/print_wizard_run.h"
#include "printing/records/print_records.h"
#include "util/pathutil.h"

namespace {

// Message: the cut list cannot be made, with the reason.
constexpr UINT kIdsCutListRefused = 69372;

CString sCutRunGeneralKbi(CVogDoc& doc) {
  CRDocExchangeServices* pExchange = TRService<CRDocExchangeServices>::Get();
  return pExchange ? pExchange->sGetGeneralKbiPath(doc) : sCombinePath(doc.sGetProjectDir(), CString("general.kbi"));
}

}  // namespace

ERCutBill eFinishCutBill(CVogDoc& doc, const CRCutDlg& dlg, CRCutbillJob* pJob) {
  // The floor chosen with the floor scope holds whether or not the bill prints now.
  if (pJob && dlg.m_nFloor > 0) pJob->Frame().vSetCurrentFloor(dlg.m_nFloor);
  // Without printing, neither the configuration nor a request is written; the floor set above is
  // all that remains.
  if (!dlg.m_bPrint) return ERCutBill::kDone;
  const CString sKbi = sCutRunGeneralKbi(doc);
  if (!sKbi.IsEmpty())
    bWriteIniString(kCutConfigSection, kCutConfigKey, CString::Formatted("%i", nCutbillConfigValue(dlg)).c_str(),
                    sKbi.c_str());
  bool bPrinted = true;
  if (dlg.bStepPaper() || dlg.bStepPdf()) {
    std::vector<CRCutLine> lines;
    CString sReason;
    const std::vector<CRTruss*> trusses = CutBillTrusses(doc, dlg.m_bSelected, dlg.m_bVisible, dlg.m_nFloor);
    if (!bBuildCutList(doc, trusses, dlg.m_nFloor, lines, sReason)) {
      nMessageBoxDetail(kIdsCutListRefused, sReason, MB_OK);
      // A refused list only marks the result as failed; the job below still starts.
      bPrinted = false;
    } else {
      bPrinted = bPrintCutBill(doc, lines, dlg.bStepPaper(), dlg.nStepCopies(), dlg.bStepPdf());
    }
  }
  if (pJob) {
    // An empty project list means a run over this project alone; only that run is given
    // m_nAfterBar, as vStartMulti takes no such argument.
    if (dlg.m_asProjects.GetSize() == 0)
      pJob->vStart(doc, dlg.m_bSelected, dlg.m_nFloor, dlg.m_bVisible, dlg.m_bPieces, dlg.m_nFlags, true,
                   dlg.m_nAfterBar);
    else
      pJob->vStartMulti(doc, dlg.m_asProjects, dlg.m_bSelected, dlg.m_nFloor, dlg.m_bVisible, dlg.m_bPieces,
                        dlg.m_nFlags);
  }
  return bPrinted ? ERCutBill::kDone : ERCutBill::kFailed;
}

ERCutBill eRunCutBill(CVogDoc& doc, QWidget* pParent, const CRPrintingType* pRow, bool bShowPdf, CRCutbillJob* pJob) {
  CRCutDlg dlg(doc, pParent);
  if (pRow) {
    dlg.vSetup(pRow->m_bPdf, pRow->m_bPaper, pRow->m_nCopies, bShowPdf, -9999, -9999);
    dlg.vSetWizardInputs(pRow->m_bPdf, false, 0, pRow->m_nPaper, false);
  }
  if (dlg.DoModal() != IDOK) return ERCutBill::kCancelled;
  return eFinishCutBill(doc, dlg, pJob);
}
