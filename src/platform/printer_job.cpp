/*
 * Runs print jobs page by page on a CGPrintTarget, which comes from the caller or from the
 * application's CGPrinterServices. CGPrinterJob prepares a CPrintInfo, then vRun opens the
 * document, loops over the chosen pages and ends or aborts it. CGPrintPage is the short way for a
 * single page: bStart opens document and page, the caller draws, and the destructor closes both.
 * The printer settings and the user's abort flag are shared by the whole process.
 */
#include "platform/printer_job.h"

#include <algorithm>

#include "platform/ini.h"
#include "platform/resources.h"

namespace {

bool g_bPrintUserAbort = false;

// Page description of a run ("Page %u").
constexpr UINT kIdsPageDescription = 61508;

CString sCatalogueOr(UINT nId, const char* pszDefault) {
  const char* psz = pszGetCatalogueText(nId);
  return CString(psz ? psz : pszDefault);
}

// Without a DC the rectangle stays in device units.
CRect rcPageLogical(CGPrintTarget& target) {
  CRect rc = target.rcPageDevice();
  if (CDC* pDC = target.pGetDC()) pDC->DPtoLP(&rc);
  return rc;
}

}  // namespace

CGAppPrinter& AppPrinter() {
  static CGAppPrinter s_printer;
  return s_printer;
}

void vSetPrintUserAbort(bool bAbort) { g_bPrintUserAbort = bAbort; }

// Answers 0 to abort and 1 to go on. The flag is read again after the messages are pumped, because
// handling one of them may have set it.
int nPrintAbortProc(CGPrintTarget* /*pTarget*/, int /*nCode*/) {
  if (!g_bPrintUserAbort)
    if (CGPrinterServices* pPrinters = TRService<CGPrinterServices>::Get())
      if (!pPrinters->bPumpMessages()) return 0;
  return g_bPrintUserAbort ? 0 : 1;
}

bool bDoPreparePrinting(CPrintInfo& info) {
  // An upside-down range is raised to at least one page, so the clamping in vRun always has a
  // valid interval.
  if (info.m_nMinPage > info.m_nMaxPage) info.m_nMaxPage = info.m_nMinPage;
  info.m_nFromPage = info.m_nMinPage;
  info.m_nToPage = info.m_nMaxPage;
  CGPrinterServices* pPrinters = TRService<CGPrinterServices>::Get();
  if ((info.m_bPreview || info.m_bDirect) && info.m_pTarget) {
    // The printer is given.
  } else if (!pPrinters) {
    return false;
  } else if (info.m_bPreview || info.m_bDirect) {
    // No dialog is wanted; without an application's printer the dialog is shown after all.
    if (!pPrinters->bDefaultPrinter(info) && !pPrinters->bPrintDialog(info)) return false;
  } else if (!pPrinters->bPrintDialog(info)) {
    return false;
  }
  // A printer or dialog may report success without supplying a target; vRun dereferences it, so
  // that case ends here.
  if (!info.m_pTarget) return false;
  info.m_strPageDesc = sCatalogueOr(kIdsPageDescription, "Page %u");
  return true;
}

void CGPrinterJob::vLoadTitle(int nStringId) { m_sTitle = sCatalogueOr(static_cast<UINT>(nStringId), ""); }

void CGPrinterJob::vPrepareDC(CDC* /*pDC*/, CPrintInfo* pInfo) {
  // With an open page count the job stops after page 1 unless an override decides otherwise; with
  // a known count the loop in vRun sets the end.
  if (pInfo) pInfo->m_bContinuePrinting = pInfo->m_nMaxPage != kPrintPagesOpen || pInfo->m_nCurPage == 1;
}

bool CGPrinterJob::bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) {
  if (bNoDialog) return true;
  // A printout has one page unless an override sets another maximum.
  pInfo->SetMaxPage(1);
  return bDoPreparePrinting(*pInfo);
}

void CGPrinterJob::vDoPrint() {
  m_bPrinted = false;
  m_nPagesPrinted = 0;
  CPrintInfo info;
  // A PDF file name set on the application's printer marks the run as a preview, which makes
  // bDoPreparePrinting try the default printer before the dialog.
  info.m_bPreview = !AppPrinter().m_sPdfFile.IsEmpty();
  if (!bPreparePrinting(&info, false) || !info.m_pTarget) return;
  vRun(info);
}

std::unique_ptr<CGPrintTarget> CGPrinterJob::pDoPrintOn(std::unique_ptr<CGPrintTarget> pTarget) {
  m_bPrinted = false;
  m_nPagesPrinted = 0;
  CPrintInfo info;
  info.m_bPreview = true;
  info.m_pTarget = std::move(pTarget);
  if (bPreparePrinting(&info, false) && info.m_pTarget) vRun(info);
  // The target goes back to the caller even when preparation failed or the run was aborted;
  // m_bPrinted tells the outcome.
  return std::move(info.m_pTarget);
}

void CGPrinterJob::vRun(CPrintInfo& info) {
  // A printout reads its settings and design files page after page: each
  // file is taken from the disk once per run (the run's own writes show).
  const CIniReadScope readScope;
  CGPrintTarget& target = *info.m_pTarget;
  CGPrinterServices* pPrinters = TRService<CGPrinterServices>::Get();
  info.m_rectDraw = rcPageLogical(target);
  // Called before the document starts, so the failure path below must call vEndPrinting too.
  vBeginPrinting(target.pGetDC(), &info);
  if (pPrinters) pPrinters->vEnableMainWindow(false);
  if (!target.bStartDoc(m_sTitle)) {
    if (pPrinters) {
      pPrinters->vEnableMainWindow(true);
      pPrinters->vDocStartFailed();
    }
    vEndPrinting(target.pGetDC(), &info);
    return;
  }
  // The range the dialog chose, clamped into the pages the printout has.
  UINT nTo = info.m_nToPage, nFrom = info.m_nFromPage;
  nTo = std::min(std::max(nTo, info.m_nMinPage), info.m_nMaxPage);
  nFrom = std::min(std::max(nFrom, info.m_nMinPage), info.m_nMaxPage);
  const int nStep = nTo >= nFrom ? 1 : -1;
  // `nEnd` lies one step past the last page. From 5 to 2 the step is -1 and the end 1, so pages 5,
  // 4, 3 and 2 are printed. An open range relies on vPrepareDC to clear m_bContinuePrinting.
  const long nEnd = nTo == kPrintPagesOpen ? static_cast<long>(kPrintPagesOpen) : static_cast<long>(nTo) + nStep;
  bool bAborted = false;
  for (long nPage = nFrom; nPage != nEnd; nPage += nStep) {
    info.m_nCurPage = static_cast<UINT>(nPage);
    // This first call decides whether the page exists at all, before a sheet is started for it.
    vPrepareDC(target.pGetDC(), &info);
    if (!info.m_bContinuePrinting) break;
    if (target.nStartPage() < 0) {
      bAborted = true;
      break;
    }
    CDC* pDC = target.pGetDC();
    info.m_rectDraw = rcPageLogical(target);
    // Prepared a second time, now on the DC and page rectangle as they are after nStartPage.
    vPrepareDC(pDC, &info);
    const int nSaved = pDC ? pDC->SaveDC() : 0;
    vPrintPage(pDC, &info);
    // Undoes what vPrintPage changed in the DC, so one page's settings do not reach the next.
    if (pDC) pDC->RestoreDC(nSaved);
    if (target.nEndPage() < 0 || nPrintAbortProc(&target, 0) == 0) {
      bAborted = true;
      break;
    }
    ++m_nPagesPrinted;
  }
  if (bAborted) {
    target.vAbortDoc();
  } else {
    // Stopping through m_bContinuePrinting also arrives here and counts as printed.
    target.vEndDoc();
    m_bPrinted = true;
  }
  if (pPrinters) pPrinters->vEnableMainWindow(true);
  // The document is closed by now, so vEndPrinting gets a null DC and overrides must accept it.
  vEndPrinting(nullptr, &info);
}

CGPrintPage::CGPrintPage() {
  m_info.m_bDirect = true;
  m_info.m_nMinPage = m_info.m_nMaxPage = 1;
}

CGPrintPage::~CGPrintPage() {
  // After a failed bStart there is no open page or document to close.
  if (!m_bStarted || !m_info.m_pTarget) return;
  if (m_info.m_pTarget->nEndPage() < 0)
    m_info.m_pTarget->vAbortDoc();
  else
    m_info.m_pTarget->vEndDoc();
}

void CGPrintPage::vLoadTitle(int nStringId) { m_sTitle = sCatalogueOr(static_cast<UINT>(nStringId), ""); }

CGAppPrinter* CGPrintPage::pSetOrientation(short nOrientation) {
  // Changes the shared application printer, so the orientation outlasts this page.
  AppPrinter().m_nOrientation = nOrientation;
  return &AppPrinter();
}

bool CGPrintPage::bStart() {
  CGPrinterServices* pPrinters = TRService<CGPrinterServices>::Get();
  if (!pPrinters || !pPrinters->bDefaultPrinter(m_info) || !m_info.m_pTarget) return false;
  if (!m_info.m_pTarget->bStartDoc(m_sTitle)) return false;
  if (m_info.m_pTarget->nStartPage() < 0) {
    // The destructor skips a page that never started, so the opened document has to be aborted
    // here.
    m_info.m_pTarget->vAbortDoc();
    return false;
  }
  // Must be set before vUpdatePageRect, which does nothing on a page that has not started.
  m_bStarted = true;
  vUpdatePageRect();
  return true;
}

void CGPrintPage::vUpdatePageRect() {
  if (m_bStarted && m_info.m_pTarget) m_rcPage = rcPageLogical(*m_info.m_pTarget);
}
