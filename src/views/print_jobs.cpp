/*
 * Puts the plan and the 3-D view on paper, in a PDF or in a preview. In each job bPreparePrinting
 * settles the number of pages, and vPrintPage gets the target's painter and page rectangle from
 * bJobPage and hands them to the view, which does the drawing. The 3-D job may move the live view
 * to a bookmark for each page, so it saves the view in vBeginPrinting and puts it back in
 * vEndPrinting.
 */
#include "views/print_jobs.h"

#include <QPainter>
#include <QPointer>

#include "document/vogdoc.h"
#include "platform/qt/print_target.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "views/print_preview_view.h"
#include "views/records/bookmark.h"
#include "views/view3d.h"
#include "views/view3d_menu.h"
#include "views/vogview.h"

namespace {

// The page of the run's printer in device pixels, with its painter; false
// when the printer paints through no painter.
bool bJobPage(CPrintInfo* pInfo, QPainter*& pPainter, QRect& page) {
  // Only the size of the target's rectangle counts: one from 20 to 2500 across gives a page from 0
  // with a width of 2480.
  if (!pInfo || !pInfo->m_pTarget) return false;
  pPainter = pPrintTargetPainter(pInfo->m_pTarget.get());
  const CRect rc = pInfo->m_pTarget->rcPageDevice();
  page = QRect(0, 0, rc.right - rc.left, rc.bottom - rc.top);
  return pPainter != nullptr;
}

bool bPrepareOneSheet(CPrintInfo* pInfo, bool bNoDialog, bool bDirect) {
  if (bNoDialog) return true;
  if (bDirect) pInfo->m_bDirect = true;
  pInfo->SetMaxPage(1);
  return bDoPreparePrinting(*pInfo);
}

}  // namespace

bool CRPlanPrintJob::bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) {
  return bPrepareOneSheet(pInfo, bNoDialog, m_bDirect);
}

void CRPlanPrintJob::vPrintPage(CDC* /*pDC*/, CPrintInfo* pInfo) {
  QPainter* pPainter = nullptr;
  QRect page;
  if (!bJobPage(pInfo, pPainter, page)) return;
  // The preview's pages show 3-D details as outlines unless the project asks otherwise.
  const bool bKept = m_view.m_bPrintPreview;
  // The flag belongs to the view, not to the job, so it is set for this page only and put back
  // once the page is drawn.
  m_view.m_bPrintPreview = pInfo->m_pTarget->sGetDevice() == CString(kPreviewDeviceName);
  m_view.bPrintPage(*pPainter, page);
  m_view.m_bPrintPreview = bKept;
}

void CRPlanAreaPrintJob::vPrintPage(CDC* /*pDC*/, CPrintInfo* pInfo) {
  QPainter* pPainter = nullptr;
  QRect page;
  if (bJobPage(pInfo, pPainter, page)) m_view.bPrintAreaPage(*pPainter, page, m_area, m_nScale);
}

CR3DPrintJob::CR3DPrintJob(CR3DView& view, bool bDirect) : m_view(view), m_bDirect(bDirect) {}

CR3DPrintJob::~CR3DPrintJob() = default;

bool CR3DPrintJob::bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) {
  // Read anew for each run. An empty list still means one page, while a list of 3 and 7 means two.
  m_aPages.clear();
  if (CVogDoc* pDoc = m_view.GetDocument())
    if (const CRPrintSettings* pSettings = pGetPrintSettings(*pDoc, kPrintKind3D)) m_aPages = pSettings->m_aPages;
  const UINT nPages = m_aPages.empty() ? 1u : static_cast<UINT>(m_aPages.size());
  if (bNoDialog) {
    pInfo->SetMaxPage(nPages);
    return true;
  }
  if (m_bDirect) pInfo->m_bDirect = true;
  pInfo->SetMaxPage(nPages);
  return bDoPreparePrinting(*pInfo);
}

void CR3DPrintJob::vBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {
  m_pKept.reset();
  // Without bookmark pages the view is not moved; the empty m_pKept tells vEndPrinting that there
  // is nothing to restore.
  if (m_aPages.empty()) return;
  const CRBookmarkAr* pList = pGetDocBookmarks(m_view.GetDocument());
  const CRBookmarkAr none;
  m_pKept.reset(m_view.pNewBookmark(pList ? *pList : none));
}

void CR3DPrintJob::vPrintPage(CDC* /*pDC*/, CPrintInfo* pInfo) {
  QPainter* pPainter = nullptr;
  QRect page;
  if (!bJobPage(pInfo, pPainter, page)) return;
  const UINT nPage = pInfo->m_nCurPage;
  // Page numbers and bookmark numbers count from 1, the view's index from 0: with the list 3 and
  // 7, page 2 reads 7 and goes to index 6.
  if (!m_aPages.empty() && nPage >= 1 && nPage <= m_aPages.size())
    m_view.vGoToBookmarkIndex(static_cast<int>(m_aPages[nPage - 1]) - 1, false, false);
  m_view.bPrintPage(*pPainter, page);
}

void CR3DPrintJob::vEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {
  if (!m_pKept) return;
  m_view.vGoToBookmark(*m_pKept, false, false);
  m_pKept.reset();
}

bool bPrintPdfCopy(CGPrinterJob& job, CVogDoc& doc, int nPrintingType, int nKind) {
  CRPrintSettings* pSettings = pGetPrintSettings(doc, nKind);
  if (!pSettings || !bPdfRun(doc, *pSettings, true, nPrintingType - 1)) return false;
  job.vDoPrint();
  const bool bPrinted = job.bLastRunPrinted();
  // The closing call stands before the && so that it runs even when the job printed nothing.
  return bPdfRun(doc, *pSettings, false, nPrintingType - 1) && bPrinted;
}

void vOpen3DPrintPreview(CR3DView& view) {
  // The 3-D picture's print settings are the printer's for the preview.
  if (view.GetDocument())
    if (CRPrintSettings* pSettings = pGetPrintSettings(*view.GetDocument(), kPrintKind3D)) pSettings->vApplyToPrinter();
  // The preview asks for a new job at each rendering; once the view is destroyed the QPointer is
  // null and the factory gives none.
  QPointer<CR3DView> pView(&view);
  auto* pPreview = new CRPreviewView(
      [pView]() -> std::unique_ptr<CGPrinterJob> {
        if (!pView) return nullptr;
        auto pJob = std::make_unique<CR3DPrintJob>(*pView);
        if (pView->GetDocument()) pJob->vSetTitle(sGetPrintTitle(*pView->GetDocument(), kPrintingType3D));
        return pJob;
      },
      nullptr);
  // With pPreview as context, Qt drops this connection if the preview is destroyed first.
  QObject::connect(&view, &QObject::destroyed, pPreview, [pPreview]() { pPreview->bOnCommand(ID_PREVIEW_CLOSE); });
  vShowPreview(pPreview, &view);
}
