#include "printing/print_wizard_run.h"

#include <QWidget>
#include <functional>

#include "bracing/cassette.h"
#include "dialogs/dlg_util.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paper.h"
#include "platform/printer_job.h"
#include "platform/string_ids.h"
#include "printing/grid_sheet.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "printing/truss_printout.h"
#include "truss/plm_layout.h"
#include "truss/truss.h"
#include "views/cassette_print_job.h"
#include "views/grid_print_job.h"
#include "views/print_jobs.h"
#include "views/view3d.h"
#include "views/vogview.h"
#include "widgets/menus.h"

using dlgutil::FromQ;
using dlgutil::Text;

namespace {

// "These printouts were not printed: %s"
constexpr UINT kIdsRunNotPrinted = 69208;

// The paper size the printer takes for a row's paper code: the sizes with a
// variant print on their plain size.
short nRunPrinterPaper(short nCode) {
  switch (nCode) {
    case kPaperA4Variant1:
    case kPaperA4Variant2:
      return DMPAPER_A4;
    case kPaperA3Variant1:
    case kPaperA3Variant2:
      return DMPAPER_A3;
    case kPaperA2Variant1:
    case kPaperA2Variant2:
      return DMPAPER_A2;
    default:
      return nCode;
  }
}

// A row's printout on its print settings: the row's paper, orientation and
// copies for the run, the printer's own put back afterwards.
bool bRunWithSettings(CGPrinterJob& job, CVogDoc& doc, const CRPrintingType& row, int nKind) {
  CRPrintSettings* pSettings = pGetPrintSettings(doc, nKind);
  if (!pSettings) return false;
  // The application's printer as it was: the row's paper, orientation and
  // copies are for this run only.
  const CGAppPrinter saved = AppPrinter();
  const auto restore = [&saved]() {
    AppPrinter().m_nOrientation = saved.m_nOrientation;
    AppPrinter().m_nPaper = saved.m_nPaper;
    AppPrinter().m_nCopies = saved.m_nCopies;
  };
  pSettings->m_nPaperSize = nRunPrinterPaper(row.m_nPaper);
  pSettings->m_nOrientation = row.m_nOrientation;
  if (row.m_bPaper) pSettings->vSetCopies(row.m_nCopies);
  pSettings->vApplyToPrinter();
  bool bOk = true;
  if (row.m_bPaper) {
    job.vDoPrint();
    bOk = job.bLastRunPrinted();
    pSettings->vSetCopies(-1);
    AppPrinter().m_nCopies = saved.m_nCopies;
    pSettings->vReadPrinter();
  }
  if (row.m_bPdf) bOk = bPrintPdfCopy(job, doc, row.m_nType, nKind) && bOk;
  restore();
  return bOk;
}

// Valley trusses: main type 0, sub-type 4.
bool bHasValleyTrusses(CVogDoc& doc) {
  if (const CObArray* pTrusses = doc.pGetTrussAr())
    for (CObject* o : *pTrusses)
      if (const auto* t = dynamic_cast<const CRTruss*>(o); t && t->GetKind().bIs0Sub4()) return true;
  return false;
}

}  // namespace

CRWizardPrintouts::CRWizardPrintouts(CVogDoc& doc, QWidget* pParent) : m_doc(doc), m_pParent(pParent) {}

bool CRWizardPrintouts::bRunPrintingType(const CRPrintingType& row, bool bShowPdf) {
  switch (row.m_nType) {
    case kPrintingTypeLayout:
      return bRunPlan(row);
    case kPrintingType3D:
      return bRun3D(row);
    case kPrintingTypeGrid:
      return bRunGrid(row);
    case kPrintingTypeCassettes:
      return bRunCassettes(row);
    case kPrintingTypeTrusses:
    case kPrintingTypeTrussesViewer:
      // A step cancelled printed nothing: it is named with the failures.
      return eRunTrussPrintout(m_doc, m_pParent, &row, bShowPdf) == ERTrussPrintout::kDone;
    case kPrintingTypeCutBill:
      return m_cutBill && m_cutBill(row, bShowPdf);
    case kPrintingTypeProduction:
      return m_production && m_production(row, bShowPdf, false);
    case kPrintingTypeProductionValleys:
      // A project without valley trusses has no such list: the row is skipped.
      if (!bHasValleyTrusses(m_doc)) return true;
      return m_production && m_production(row, bShowPdf, true);
    default:
      // The types without a printout print nothing.
      return true;
  }
}

bool CRWizardPrintouts::bRunPlan(const CRPrintingType& row) {
  CVogView* pView = m_planView ? m_planView() : nullptr;
  if (!pView) return false;
  CRPrint* pPrint = m_doc.m_pData->m_Print.pAs<CRPrint>();
  // A row's scale is the plan's fixed scale for this print only.
  const double dScale = pPrint ? pPrint->m_dFixedScale : 0;
  const int bAuto = pPrint ? pPrint->m_bAutoScale : 0;
  if (pPrint && row.m_dScale > 0) {
    pPrint->m_dFixedScale = row.m_dScale;
    pPrint->m_bAutoScale = 0;
  }
  CRPlanPrintJob job(*pView);
  job.vSetTitle(sGetPrintTitle(m_doc, kPrintingTypeLayout));
  const bool bOk = bRunWithSettings(job, m_doc, row, kPrintKindLayout);
  if (pPrint) {
    pPrint->m_dFixedScale = dScale;
    pPrint->m_bAutoScale = bAuto;
  }
  return bOk;
}

bool CRWizardPrintouts::bRun3D(const CRPrintingType& row) {
  CR3DView* pView = m_view3d ? m_view3d() : nullptr;
  if (!pView) return false;
  // The 3-D picture shows the selection; the run leaves it as it was.
  CObArray selection;
  if (m_doc.m_pSelection) selection.Copy(*m_doc.m_pSelection);
  CR3DPrintJob job(*pView);
  job.vSetTitle(sGetPrintTitle(m_doc, kPrintingType3D));
  const bool bOk = bRunWithSettings(job, m_doc, row, kPrintKind3D);
  if (m_doc.m_pSelection) m_doc.m_pSelection->Copy(selection);
  return bOk;
}

bool CRWizardPrintouts::bRunGrid(const CRPrintingType& row) {
  CRGridSheetResult result;
  // A step cancelled printed nothing: it is named with the failures.
  if (!bRunGridSheet(m_doc, sGetMenuText(ID_PRINT_GRID, 0), m_pParent, true, result)) return false;
  if (result.bFloor && m_setCurrentFloor) m_setCurrentFloor(static_cast<short>(result.scope.nFloor));
  if (!result.bPrint) return true;
  CRPlmLayout* pLayout = pGetPlmLayout(m_doc);
  if (!pLayout) return false;
  CVogView* pView = m_planView ? m_planView() : nullptr;
  CRPlmPrinterJob job(m_doc, *pLayout, result.scope, pView);
  job.vSetTitle(sGetPrintTitle(m_doc, kPrintingTypeGrid));
  return bRunWithSettings(job, m_doc, row, kPrintKindGrid);
}

bool CRWizardPrintouts::bRunCassettes(const CRPrintingType& row) {
  // A project without cassettes has nothing to print: the run goes on.
  const CRCassetteAr* pCassettes = m_doc.pGetCassetteAr();
  if (!pCassettes || pCassettes->GetSize() == 0) return true;
  CRCassettePrintRequest request;
  request.bApplyPage = true;
  request.bPrint = row.m_bPaper != 0;
  request.bPdf = row.m_bPdf != 0;
  request.nCopies = row.m_nCopies;
  request.nPaperSize = nRunPrinterPaper(row.m_nPaper);
  request.nOrientation = row.m_nOrientation;
  return bPrintCassettes(m_doc, m_planView ? m_planView() : nullptr, nullptr, request);
}

bool CRWizardPrintouts::bPrinterIsPdf() { return !AppPrinter().m_sPdfFile.IsEmpty(); }

void CRWizardPrintouts::vResetPrinter() { AppPrinter().m_sPdfFile.Empty(); }

void CRWizardPrintouts::vShowPdf() {
  if (m_openFolder) m_openFolder(m_doc.sGetPdfPath(-1, -1, 0, false));
}

void vSplitCommandLine(const CString& sLine, CString& sProgram, CString& sParameters) {
  int nEnd;
  if (sLine.Left(1) == "\"") {
    nEnd = sLine.Find('"', 1);
    nEnd = nEnd < 0 ? sLine.GetLength() : nEnd + 1;
  } else {
    nEnd = sLine.Find(' ');
    if (nEnd < 0) nEnd = sLine.GetLength();
  }
  sProgram = sLine.Left(nEnd);
  sParameters = sLine.Mid(nEnd);
  sParameters.TrimLeft();
}

void CRWizardPrintouts::vRunPostProcessing() {
  const CString sIni = sGetProgramIni();
  if (nGetIniInt("PostProc", "PrintWizardActive", 0, sIni.c_str()) == 0) return;
  CString sLine = sGetIniString("PostProc", "PrintWizardCmd", "", sIni.c_str());
  for (const char* psz : {"%p", "%P"}) sLine.Replace(psz, m_doc.sGetProjectDir().c_str());
  for (const char* psz : {"%f", "%F"}) sLine.Replace(psz, m_doc.sGetProjectName().c_str());
  CString sProgram, sParameters;
  vSplitCommandLine(sLine, sProgram, sParameters);
  if (!sProgram.IsEmpty() && m_runProgram) m_runProgram(sProgram, sParameters);
}

CString sReportNotPrinted(const std::vector<int>& types) {
  CString sNames;
  for (int nType : types) {
    if (!sNames.IsEmpty()) sNames += ", ";
    sNames += FromQ(Text(IDS_PRINTING_TYPE_NAME0 + static_cast<UINT>(nType), ""));
  }
  return sReportNotPrintedFiles(sNames);
}

CString sReportNotPrintedFiles(const CString& sNames) {
  const CString sReport = CString::Formatted(
      FromQ(Text(kIdsRunNotPrinted, "These printouts were not printed: %s")).c_str(), sNames.c_str());
  nMessageBoxText(sReport, MB_OK | MB_ICONWARNING);
  return sReport;
}

void CRWizardPrintouts::vReportFailed(const std::vector<int>& types) { m_sReport = sReportNotPrinted(types); }

namespace {

// The sheet run on the project, set up by the caller; bPrinted tells whether
// it was closed to print (OK with its print flag), not only to store.
ERTrussPrintout eRunTrussSheet(CVogDoc& doc, QWidget* pParent, const std::function<void(CRPrintTrussOrdering&)>& setup,
                               bool& bPrinted) {
  bPrinted = false;
  CRPrintTrussData* pData = doc.pGetTrussPrintConfig();
  if (!pData) return ERTrussPrintout::kFailed;
  CRPrintTrussSheet sheet(doc, *pData, FromQ(Text(kIdsTrussSheetCaption, "Print trusses")), pParent);
  if (setup) setup(sheet.Ordering());
  if (sheet.DoModal() != IDOK) return ERTrussPrintout::kCancelled;
  if (!sheet.bPrintFlag()) return ERTrussPrintout::kDone;
  bPrinted = true;
  CRPrintTrussOrdering& page = sheet.Ordering();
  const std::vector<CRTrussPrintPage> pages = TrussPrintPages(page.m_sLastList);
  page.m_bLastPrintOk =
      bPrintTrussPages(doc, pages, page.bStepPaper(), page.nStepCopies(), page.bStepPdf(), page.bViewer());
  return page.m_bLastPrintOk ? ERTrussPrintout::kDone : ERTrussPrintout::kFailed;
}

}  // namespace

ERTrussPrintout eRunTrussPrintout(CVogDoc& doc, QWidget* pParent, const CRPrintingType* pRow, bool bShowPdf) {
  bool bPrinted = false;
  return eRunTrussSheet(
      doc, pParent,
      [pRow, bShowPdf](CRPrintTrussOrdering& page) {
        if (pRow)
          page.vSetupStep(pRow->m_bPdf, pRow->m_bPaper, pRow->m_nCopies, bShowPdf,
                          static_cast<BYTE>(pRow->m_nType == kPrintingTypeTrussesViewer ? 1 : 0));
      },
      bPrinted);
}

ERTrussPrintout eRunTrussPrintoutPreset(CVogDoc& doc, QWidget* pParent, bool& bPrinted) {
  return eRunTrussSheet(
      doc, pParent,
      [](CRPrintTrussOrdering& page) {
        page.vPresetStep(/*bPdf=*/true, /*bPaper=*/false, /*nCopies=*/1, /*bShowPdf=*/false, /*nViewer=*/1);
      },
      bPrinted);
}
