// The print job's page loop: the range chosen, open-ended runs, failing pages
// and documents, and a real run through Qt's PDF writer read back.
#include "platform/printer_job.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPrinter>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dc_record.h"
#include "platform/qt/print_target.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

// A printer that writes down what the run asked of it.
class CJobLogTarget : public CGPrintTarget {
 public:
  explicit CJobLogTarget(std::vector<std::string>& log, int nFailEndOfPage = 0, bool bFailStart = false)
      : m_log(log), m_nFailEndOfPage(nFailEndOfPage), m_bFailStart(bFailStart) {}
  bool bStartDoc(const CString& sTitle) override {
    m_log.push_back("doc " + std::string(sTitle.c_str()));
    return !m_bFailStart;
  }
  int nStartPage() override {
    ++m_nPage;
    m_bPage = true;
    return 1;
  }
  int nEndPage() override {
    m_bPage = false;
    return m_nPage == m_nFailEndOfPage ? -1 : 1;
  }
  void vEndDoc() override { m_log.push_back("end"); }
  void vAbortDoc() override { m_log.push_back("abort"); }
  CDC* pGetDC() override { return m_bPage ? &m_dc : nullptr; }
  CRect rcPageDevice() const override { return CRect(0, 0, 2970, 2100); }

 private:
  std::vector<std::string>& m_log;
  int m_nFailEndOfPage;
  bool m_bFailStart;
  int m_nPage = 0;
  bool m_bPage = false;
  CRecordingDC m_dc;
};

// The dialog answers with a range of its own and a logging printer.
class CJobLogPrinters : public CGPrinterServices {
 public:
  bool bPrintDialog(CPrintInfo& info) override {
    ++m_nDialogs;
    if (m_bCancel) return false;
    if (m_nFrom) info.m_nFromPage = m_nFrom;
    if (m_nTo) info.m_nToPage = m_nTo;
    info.m_pTarget = std::make_unique<CJobLogTarget>(m_log, m_nFailEndOfPage, m_bFailStart);
    return true;
  }
  bool bDefaultPrinter(CPrintInfo& info) override {
    if (!m_bHasDefault) return false;
    info.m_pTarget = std::make_unique<CJobLogTarget>(m_log, m_nFailEndOfPage, m_bFailStart);
    m_log.push_back("default");
    return true;
  }
  void vEnableMainWindow(bool bEnable) override { m_bEnabled = bEnable; }
  void vDocStartFailed() override { m_log.push_back("message"); }

  std::vector<std::string> m_log;
  UINT m_nFrom = 0, m_nTo = 0;
  int m_nFailEndOfPage = 0;
  bool m_bFailStart = false;
  bool m_bCancel = false;
  bool m_bHasDefault = true;
  bool m_bEnabled = true;
  int m_nDialogs = 0;
};

// A printout of n pages that logs each page it paints, and its begin and end.
class CPagesJob : public CGPrinterJob {
 public:
  CPagesJob(std::vector<std::string>& log, UINT nPages, bool bOpen = false)
      : m_log(log), m_nPages(nPages), m_bOpen(bOpen) {}
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override {
    if (bNoDialog) return true;
    pInfo->SetMaxPage(m_bOpen ? kPrintPagesOpen : m_nPages);
    return bDoPreparePrinting(*pInfo);
  }
  void vPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    if (m_bOpen && m_bOwnEnd)
      pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= m_nPages;
    else
      CGPrinterJob::vPrepareDC(pDC, pInfo);
  }
  void vBeginPrinting(CDC*, CPrintInfo*) override { m_log.push_back("begin"); }
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override {
    ASSERT_NE(pDC, nullptr);
    m_log.push_back("page " + std::to_string(pInfo->m_nCurPage));
  }
  void vEndPrinting(CDC*, CPrintInfo*) override { m_log.push_back("end printing"); }
  bool m_bOwnEnd = false;

 private:
  std::vector<std::string>& m_log;
  UINT m_nPages;
  bool m_bOpen;
};

using JobLog = std::vector<std::string>;

struct CRangeCase {
  const char* pszName;
  UINT nPages;
  UINT nFrom, nTo;  // the dialog's answer; 0 keeps the offered one
  JobLog expected;
};

TEST(PrinterJob, PrintsTheRangeTheDialogChose) {
  const std::vector<CRangeCase> cases = {
      {"every page offered", 3, 0, 0, {"begin", "doc T", "page 1", "page 2", "page 3", "end", "end printing"}},
      {"a middle range", 5, 2, 3, {"begin", "doc T", "page 2", "page 3", "end", "end printing"}},
      {"from above to prints backwards",
       5,
       4,
       2,
       {"begin", "doc T", "page 4", "page 3", "page 2", "end", "end printing"}},
      {"a range beyond the last page is clamped",
       2,
       1,
       9,
       {"begin", "doc T", "page 1", "page 2", "end", "end printing"}},
  };
  for (const CRangeCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    CJobLogPrinters printers;
    printers.m_nFrom = c.nFrom;
    printers.m_nTo = c.nTo;
    const TRServiceScope<CGPrinterServices> scope(&printers);
    CPagesJob job(printers.m_log, c.nPages);
    job.vSetTitle("T");
    job.vDoPrint();
    EXPECT_EQ(printers.m_log, c.expected);
    EXPECT_TRUE(job.bLastRunPrinted());
    EXPECT_TRUE(printers.m_bEnabled);
  }
}

TEST(PrinterJob, AnOpenRunEndsWhereThePrintoutSays) {
  {
    // By default only the first page of an open run prints.
    CJobLogPrinters printers;
    const TRServiceScope<CGPrinterServices> scope(&printers);
    CPagesJob job(printers.m_log, 4, true);
    job.vDoPrint();
    EXPECT_EQ(printers.m_log, (JobLog{"begin", "doc ", "page 1", "end", "end printing"}));
  }
  {
    CJobLogPrinters printers;
    const TRServiceScope<CGPrinterServices> scope(&printers);
    CPagesJob job(printers.m_log, 4, true);
    job.m_bOwnEnd = true;
    job.vDoPrint();
    EXPECT_EQ(printers.m_log, (JobLog{"begin", "doc ", "page 1", "page 2", "page 3", "page 4", "end", "end printing"}));
    EXPECT_EQ(job.nLastRunPages(), 4);
  }
}

TEST(PrinterJob, AFailingPageAbortsTheDocumentAndStillEndsTheRun) {
  CJobLogPrinters printers;
  printers.m_nFailEndOfPage = 2;
  const TRServiceScope<CGPrinterServices> scope(&printers);
  CPagesJob job(printers.m_log, 5);
  job.vDoPrint();
  EXPECT_EQ(printers.m_log, (JobLog{"begin", "doc ", "page 1", "page 2", "abort", "end printing"}));
  EXPECT_FALSE(job.bLastRunPrinted());
  EXPECT_TRUE(printers.m_bEnabled);
}

TEST(PrinterJob, ADocumentThatCannotStartSaysSoAndEndsTheRun) {
  CJobLogPrinters printers;
  printers.m_bFailStart = true;
  const TRServiceScope<CGPrinterServices> scope(&printers);
  CPagesJob job(printers.m_log, 2);
  job.vDoPrint();
  EXPECT_EQ(printers.m_log, (JobLog{"begin", "doc ", "message", "end printing"}));
  EXPECT_TRUE(printers.m_bEnabled);
}

TEST(PrinterJob, ACancelledDialogPrintsNothingAndCallsNoPrintout) {
  CJobLogPrinters printers;
  printers.m_bCancel = true;
  const TRServiceScope<CGPrinterServices> scope(&printers);
  CPagesJob job(printers.m_log, 2);
  job.vDoPrint();
  EXPECT_TRUE(printers.m_log.empty());
  EXPECT_FALSE(job.bLastRunPrinted());
  // Without printers nothing prints either.
  const TRServiceScope<CGPrinterServices> none(nullptr);
  job.vDoPrint();
  EXPECT_TRUE(printers.m_log.empty());
}

TEST(PrinterJob, APdfRunTakesTheApplicationsPrinterWithoutADialog) {
  CJobLogPrinters printers;
  const TRServiceScope<CGPrinterServices> scope(&printers);
  AppPrinter().m_sPdfFile = "/tmp/x.pdf";
  CPagesJob job(printers.m_log, 1);
  job.vDoPrint();
  AppPrinter().m_sPdfFile.Empty();
  EXPECT_EQ(printers.m_nDialogs, 0);
  EXPECT_EQ(printers.m_log.front(), "default");
  // Without an application's printer the dialog shows after all.
  printers.m_log.clear();
  printers.m_bHasDefault = false;
  AppPrinter().m_sPdfFile = "/tmp/x.pdf";
  job.vDoPrint();
  AppPrinter().m_sPdfFile.Empty();
  EXPECT_EQ(printers.m_nDialogs, 1);
  EXPECT_TRUE(job.bLastRunPrinted());
}

TEST(PrinterJob, AMinimumAboveTheMaximumOffersOnePage) {
  CJobLogPrinters printers;
  const TRServiceScope<CGPrinterServices> scope(&printers);
  CPrintInfo info;
  info.m_nMinPage = 3;
  info.m_nMaxPage = 2;
  ASSERT_TRUE(bDoPreparePrinting(info));
  EXPECT_EQ(info.m_nMaxPage, 3u);
  EXPECT_EQ(info.m_nFromPage, 3u);
  EXPECT_EQ(info.m_nToPage, 3u);
}

TEST(PrintPage, OnePageOnTheApplicationsPrinterWithoutADialog) {
  CJobLogPrinters printers;
  const TRServiceScope<CGPrinterServices> scope(&printers);
  {
    CGPrintPage page;
    page.vSetTitle("Area");
    EXPECT_EQ(page.pSetOrientation(kPrintLandscape)->m_nOrientation, kPrintLandscape);
    ASSERT_TRUE(page.bStart());
    EXPECT_NE(page.pGetDC(), nullptr);
  }
  EXPECT_EQ(printers.m_log, (JobLog{"default", "doc Area", "end"}));
  EXPECT_EQ(printers.m_nDialogs, 0);
  printers.m_log.clear();
  printers.m_bHasDefault = false;
  CGPrintPage none;
  EXPECT_FALSE(none.bStart());
  EXPECT_EQ(none.pGetDC(), nullptr);
}

// Each page says which it is, through the context of the page.
class CTextPagesJob : public CGPrinterJob {
 public:
  bool bPreparePrinting(CPrintInfo* pInfo, bool) override {
    pInfo->SetMaxPage(3);
    return bDoPreparePrinting(*pInfo);
  }
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override {
    pDC->SetMapMode(MM_LOMETRIC);
    CFont font;
    font.m_nHeight = -50;
    font.m_sFaceName = "DejaVu Sans";
    pDC->SelectObject(font);
    pDC->TextOut(200, -200, CString::Formatted("Sheet number %u", pInfo->m_nCurPage));
  }
};

TEST(PrinterJob, WritesEveryPageIntoThePdfFileOfAPdfRun) {
  TestQtApp();
  CTempFolder folder;
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> scope(&printers);
  const std::string path = folder / "pages.pdf";
  AppPrinter().m_sPdfFile = path.c_str();
  CTextPagesJob job;
  job.vSetTitle("Pages");
  job.vDoPrint();
  AppPrinter().m_sPdfFile.Empty();
  ASSERT_TRUE(job.bLastRunPrinted());
  ASSERT_EQ(pdftest::PageCount(path), 3);
  for (int i = 1; i <= 3; ++i)
    EXPECT_NE(pdftest::PageText(path, i).find("Sheet number " + std::to_string(i)), std::string::npos) << i;
}

TEST(PrinterJob, AnAbortedPdfRunLeavesNoFile) {
  TestQtApp();
  CTempFolder folder;
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> scope(&printers);
  const std::string path = folder / "aborted.pdf";
  AppPrinter().m_sPdfFile = path.c_str();
  vSetPrintUserAbort(true);
  CTextPagesJob job;
  job.vDoPrint();
  vSetPrintUserAbort(false);
  AppPrinter().m_sPdfFile.Empty();
  EXPECT_FALSE(job.bLastRunPrinted());
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Counts the events the event loop hands it.
class CEventCounter : public QObject {
 public:
  int m_nEvents = 0;
  bool event(QEvent* pEvent) override {
    if (pEvent->type() != QEvent::User) return QObject::event(pEvent);
    ++m_nEvents;
    return true;
  }
};

// Between pages the program repaints: the first page hands the event loop
// what waits, later pages only once the pump interval has passed, and the
// run goes on as long as the program is not closing.
TEST(PrinterJob, PagesHandTheEventLoopItsEventsAtMostOnceAnInterval) {
  TestQtApp();
  CGQtPrinterServices printers;
  CEventCounter counter;
  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  EXPECT_TRUE(printers.bPumpMessages());
  EXPECT_EQ(counter.m_nEvents, 1);
  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  EXPECT_TRUE(printers.bPumpMessages());
  EXPECT_EQ(counter.m_nEvents, 1) << "the next page, at once: the event waits";
  std::this_thread::sleep_for(std::chrono::milliseconds(CGQtPrinterServices::kPumpIntervalMs + 5));
  EXPECT_TRUE(printers.bPumpMessages());
  EXPECT_EQ(counter.m_nEvents, 2);
  QCoreApplication::removePostedEvents(&counter);
}

}  // namespace

// The heap's margin is the C library's (glibc); the sanitizers bring
// allocators of their own.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PRINT_TARGET_TEST_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PRINT_TARGET_TEST_OWN_ALLOCATOR 1
#endif
#if defined(__GLIBC__) && !defined(PRINT_TARGET_TEST_OWN_ALLOCATOR)
// The PDF writer compresses every finished page through buffers it takes and
// frees again. While the document is open they come back from the heap as it
// left them: later pages fault in almost no fresh memory. Once it ended, the
// library maps large blocks apart again.
TEST(PrintTarget, LaterPagesOfAnOpenDocumentTakeNoFreshMemory) {
  TestQtApp();
  CTempFolder folder;
  auto pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pPrinter->setOutputFormat(QPrinter::PdfFormat);
  pPrinter->setOutputFileName(QString::fromStdString(folder / "faults.pdf"));
  CGQtPrintTarget target(std::move(pPrinter));
  ASSERT_TRUE(target.bStartDoc("Faults"));
  const auto nFaults = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
  };
  constexpr int kWarmPages = 10, kCountedPages = 30;
  long nBefore = 0;
  for (int nPage = 1; nPage <= kWarmPages + kCountedPages; ++nPage) {
    if (nPage == kWarmPages + 1) nBefore = nFaults();
    ASSERT_EQ(target.nStartPage(), 1);
    CDC* pDC = target.pGetDC();
    ASSERT_NE(pDC, nullptr);
    for (int i = 0; i < 40; ++i) {
      pDC->MoveTo(100 + 37 * i, 200);
      pDC->LineTo(300 + 53 * i, 2000 + 11 * nPage);
    }
    pDC->TextOut(200, 100, CString::Formatted("Sheet %d", nPage));
    ASSERT_EQ(target.nEndPage(), 1);
  }
  const long nCounted = nFaults() - nBefore;
  // A block of the size of those buffers comes from the heap while the
  // document is open, and is mapped apart again once it ended.
  const auto bMappedApart = [] {
    const size_t nBeforeBlock = mallinfo2().hblkhd;
    auto* p = static_cast<volatile char*>(std::malloc(20 << 20));
    p[0] = 1;
    const bool bApart = mallinfo2().hblkhd >= nBeforeBlock + (20 << 20);
    std::free(const_cast<char*>(p));
    return bApart;
  };
  EXPECT_FALSE(bMappedApart());
  target.vEndDoc();
  EXPECT_TRUE(bMappedApart());
  // Taken afresh, each page's buffers fault in some twenty-five pages of
  // memory; kept, the page's own drawing leaves two or three.
  EXPECT_LT(nCounted, 5 * kCountedPages) << nCounted << " faults over " << kCountedPages << " pages";
  EXPECT_EQ(pdftest::PageCount(folder / "faults.pdf"), kWarmPages + kCountedPages);
}
#endif
