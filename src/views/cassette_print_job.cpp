#include "views/cassette_print_job.h"

#include <algorithm>
#include <vector>

#include "bracing/cassette.h"
#include "bracing/cassette_print.h"
#include "document/vogdoc.h"
#include "printing/frame/frame_form.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "views/vogview.h"

CRCassettePrinterJob::CRCassettePrinterJob(CVogDoc& doc, const CObArray& cassettes, CVogView* pView)
    : m_doc(doc), m_pView(pView) {
  m_cassettes.Copy(cassettes);
}

bool CRCassettePrinterJob::bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) {
  if (bNoDialog) return true;
  // No cassette, no sheet: a run over an empty range would still start a
  // document and print a blank page.
  if (m_cassettes.GetSize() == 0) return false;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(static_cast<UINT>(m_cassettes.GetSize()));
  return bDoPreparePrinting(*pInfo);
}

CRDrawView CRCassettePrinterJob::DrawView() {
  if (m_pView) {
    CRDrawView view = m_pView->GetDrawView();
    // Painting on paper, with nothing recorded for the screen's snapping.
    view.m_pbPainting = nullptr;
    view.m_pPntBuffer = nullptr;
    return view;
  }
  CRDrawView view;
  view.m_pDoc = &m_doc;
  view.m_pTransform = &m_transform;
  view.m_pLayers = m_doc.pGetLayers();
  return view;
}

void CRCassettePrinterJob::vPrintPage(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !pInfo->m_pTarget) return;
  const UINT nPage = pInfo->m_nCurPage;
  if (nPage == 0 || nPage > static_cast<UINT>(m_cassettes.GetSize())) return;
  auto* pCassette = dynamic_cast<CRCassette*>(m_cassettes[static_cast<int>(nPage) - 1]);
  if (!pCassette) return;
  pDC->SetMapMode(MM_LOMETRIC);
  // The sheet in logical units, from the page's top-left corner (y up).
  const CRect device = pInfo->m_pTarget->rcPageDevice();
  CPoint a(0, 0), b(device.right - device.left, device.bottom - device.top);
  pDC->DPtoLP(&a);
  pDC->DPtoLP(&b);
  const CRFramePage sheet{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
  CGViewTransform frameTransform;
  CRFrameForm form(pDC, &frameTransform, &m_doc);
  form.vSetPageNumbers(static_cast<int>(nPage), m_cassettes.GetSize());
  std::vector<CRFramePage> areas;
  const CRPrint* pPrint = m_doc.m_pData->m_Print.pAs<CRPrint>();
  const int nKindValue = pPrint ? pPrint->nGetKindValue(kFrameKindCassettes) : 0;
  form.vRun(sGetFramePath(m_doc, kFrameKindCassettes), sheet, nKindValue, areas, false);
  // A template that reserves no drawing area leaves the whole sheet to the cassette.
  const CRFramePage& area = areas.empty() ? sheet : areas.front();
  const CRect rc(area.left, area.top, area.right, area.bottom);
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(rc.left, rc.bottom, rc.right, rc.top);
  vPrintCassette(m_doc, *pCassette, *pDC, rc, DrawView());
  pDC->RestoreDC(nSaved);
  // The template's texts over the drawing.
  form.vDrawTextJobs();
}

bool CRCassettePrinterJob::bRun(bool bViaPdf) {
  return bRunPrinterJob(*this, m_doc, kPrintKindCassettes, kPrintingTypeCassettes, bViaPdf);
}

bool bPrintCassettes(CVogDoc& doc, CVogView* pView, const CObArray* pCassettes, const CRCassettePrintRequest& request) {
  CObArray cassettes;
  if (pCassettes) {
    cassettes.Copy(*pCassettes);
  } else if (CRCassetteAr* pAll = doc.pGetCassetteAr()) {
    for (int i = 0; i < pAll->GetSize(); ++i) cassettes.Add(pAll->GetAt(i));
  }
  // The application's printer as it was, to be put back.
  CRPrintSettings saved;
  saved.vReadPrinter();
  const int nSavedCopies = AppPrinter().m_nCopies;
  CRPrintSettings* pSettings = pGetPrintSettings(doc, kPrintKindCassettes);
  bool bPrint = request.bPrint;
  bool bPdf = request.bPdf;
  if (pSettings) {
    if (request.bApplyPage) {
      pSettings->m_nPaperSize = request.nPaperSize;
      pSettings->m_nOrientation = request.nOrientation;
    }
    pSettings->vSetCopies(request.nCopies);
    pSettings->vApplyToPrinter();
  }
  if (!request.bApplyPage) {
    bPrint = true;
    bPdf = false;
  }
  bool bDone = true;
  CRCassettePrinterJob job(doc, cassettes, pView);
  if (bPrint) {
    bDone = job.bRun(false) && bDone;
    if (pSettings) {
      // From now on the printer's own number of copies.
      pSettings->vSetCopies(-1);
      pSettings->vReadPrinter();
    }
  }
  if (bPdf) bDone = job.bRun(true) && bDone;
  AppPrinter().m_nOrientation = saved.m_nOrientation;
  AppPrinter().m_nPaper = saved.m_nPaperSize;
  AppPrinter().m_nCopies = nSavedCopies;
  return bDone;
}
