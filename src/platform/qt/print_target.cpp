#include "platform/qt/print_target.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/messages.h"
#include "platform/paper.h"
#include "platform/qt/qpainter_dc.h"
#include "platform/resources.h"

namespace {

// "The print job could not be started."
constexpr UINT kIdsPrintStartFailed = 61702;

QPageSize::PageSizeId PageSizeOfCode(int nPaper) {
  switch (nPaper) {
    case DMPAPER_A2:
    case kPaperA2Variant1:
    case kPaperA2Variant2:
      return QPageSize::A2;
    case DMPAPER_A3:
    case kPaperA3Variant1:
    case kPaperA3Variant2:
      return QPageSize::A3;
    case DMPAPER_A5:
      return QPageSize::A5;
    default:
      return QPageSize::A4;
  }
}

QString qs(const CString& s) { return QString::fromUtf8(s.c_str()); }

// The application's settings put into a printer: layout, copies.
void vApplyAppPrinter(QPrinter& printer) {
  const CGAppPrinter& app = AppPrinter();
  if (app.m_nPaper != 0) printer.setPageSize(QPageSize(PageSizeOfCode(app.m_nPaper)));
  if (app.m_nOrientation != 0)
    printer.setPageOrientation(app.m_nOrientation == kPrintPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  if (app.m_nCopies > 0) printer.setCopyCount(app.m_nCopies);
}

// Qt's PDF writer compresses each finished page through two buffers of 16
// MB (of which it touches only what the page holds) and the compressor's
// state (some 270 KB), taken and freed again per page. Left to itself the C
// library maps the buffers afresh for every page and hands the top of its
// heap back to the system after the page, to take it again, zeroed fault by
// fault, for the next: a fifth of a plain page's time. While a document is
// open the heap serves blocks of up to kHeapBlockBytes itself and keeps what
// is freed up to kHeapKeptBytes: address space, of which only the touched
// pages take memory, a fixed amount however many pages are written. When the
// last open document ends, that goes back to the system and the library's
// documented defaults come back (its thresholds then stay where they are
// instead of adjusting themselves).
// Settings the user made for the C library in the environment are left as
// they are.
class CPrintHeapMargin {
 public:
  // The largest block the library lets its heap serve (64-bit).
  static constexpr int kHeapBlockBytes = 32 << 20;
  static constexpr int kHeapKeptBytes = 64 << 20;
  static void vHold() { vChange(+1); }
  static void vRelease() { vChange(-1); }

 private:
  static bool bUserSettings() {
    for (const char* psz : {"MALLOC_TOP_PAD_", "MALLOC_TRIM_THRESHOLD_", "MALLOC_MMAP_THRESHOLD_"})
      if (std::getenv(psz)) return true;
    const char* pszTunables = std::getenv("GLIBC_TUNABLES");
    return pszTunables && std::strstr(pszTunables, "glibc.malloc.") != nullptr;
  }
  static void vChange(int nStep) {
#if defined(__GLIBC__)
    // mallopt's documented defaults of both thresholds.
    constexpr int kLibraryThreshold = 128 * 1024;
    static std::mutex mutex;
    static int nOpen = 0;
    static const bool bUser = bUserSettings();
    if (bUser) return;
    const std::lock_guard lock(mutex);
    const int nBefore = nOpen;
    nOpen += nStep;
    if (nBefore == 0 && nOpen == 1) {
      mallopt(M_MMAP_THRESHOLD, kHeapBlockBytes);
      mallopt(M_TRIM_THRESHOLD, kHeapKeptBytes);
    } else if (nBefore == 1 && nOpen == 0) {
      mallopt(M_TRIM_THRESHOLD, kLibraryThreshold);
      mallopt(M_MMAP_THRESHOLD, kLibraryThreshold);
      // What the pages left at the top of the heap goes back now, not at
      // some later free.
      malloc_trim(kLibraryThreshold);
    }
#else
    (void)nStep;
#endif
  }
};

}  // namespace

QPageLayout AppPageLayout() {
  const CGAppPrinter& app = AppPrinter();
  return QPageLayout(QPageSize(PageSizeOfCode(app.m_nPaper)),
                     app.m_nOrientation == kPrintPortrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                     QMarginsF(0, 0, 0, 0));
}

CGQtPrintTarget::CGQtPrintTarget(std::unique_ptr<QPrinter> pPrinter) : m_pPrinter(std::move(pPrinter)) {}

CGQtPrintTarget::~CGQtPrintTarget() {
  if (m_bDoc) vAbortDoc();
}

void CGQtPrintTarget::vSetDocOpen(bool bOpen) {
  if (bOpen == m_bDoc) return;
  m_bDoc = bOpen;
  if (bOpen)
    CPrintHeapMargin::vHold();
  else
    CPrintHeapMargin::vRelease();
}

bool CGQtPrintTarget::bStartDoc(const CString& sTitle) {
  if (!sTitle.IsEmpty()) m_pPrinter->setDocName(qs(sTitle));
  vSetDocOpen(false);
  vSetDocOpen(m_painter.begin(m_pPrinter.get()));
  m_nPages = 0;
  return m_bDoc;
}

int CGQtPrintTarget::nStartPage() {
  if (!m_bDoc) return -1;
  // The first page is there when the painter begins; every further one is a new sheet.
  if (m_nPages > 0 && !m_pPrinter->newPage()) return -1;
  ++m_nPages;
  m_bPage = true;
  return 1;
}

int CGQtPrintTarget::nEndPage() {
  if (!m_bPage) return -1;
  m_pDC.reset();
  m_bPage = false;
  return 1;
}

void CGQtPrintTarget::vEndDoc() {
  m_pDC.reset();
  m_bPage = false;
  if (m_bDoc) m_painter.end();
  vSetDocOpen(false);
}

void CGQtPrintTarget::vAbortDoc() {
  m_pDC.reset();
  m_bPage = false;
  if (m_bDoc) {
    m_pPrinter->abort();
    if (m_painter.isActive()) m_painter.end();
  }
  vSetDocOpen(false);
  // A file of a document that did not end is no document: nothing is left of it.
  if (!m_pPrinter->outputFileName().isEmpty()) QFile::remove(m_pPrinter->outputFileName());
}

CDC* CGQtPrintTarget::pGetDC() {
  if (!m_bPage) return nullptr;
  if (!m_pDC) m_pDC = std::make_unique<CQPainterDC>(m_painter);
  return m_pDC.get();
}

CRect CGQtPrintTarget::rcPageDevice() const { return CRect(0, 0, m_pPrinter->width(), m_pPrinter->height()); }

CString CGQtPrintTarget::sGetPort() const {
  if (!m_pPrinter->outputFileName().isEmpty()) return CString();
  return CString(QPrinterInfo(*m_pPrinter).location().toStdString());
}

CString CGQtPrintTarget::sGetDevice() const { return CString(m_pPrinter->printerName().toStdString()); }

CGQtPagesTarget::CGQtPagesTarget(double dWidthMm, double dHeightMm, int nDpi)
    : m_page(std::max(1, static_cast<int>(std::lround(dWidthMm / 25.4 * nDpi))),
             std::max(1, static_cast<int>(std::lround(dHeightMm / 25.4 * nDpi))), QImage::Format_RGB32) {
  const int nDotsPerMetre = static_cast<int>(std::lround(nDpi / 0.0254));
  m_page.setDotsPerMeterX(nDotsPerMetre);
  m_page.setDotsPerMeterY(nDotsPerMetre);
}

CGQtPagesTarget::~CGQtPagesTarget() {
  m_pDC.reset();
  if (m_painter.isActive()) m_painter.end();
}

bool CGQtPagesTarget::bStartDoc(const CString& /*sTitle*/) {
  m_aPages.clear();
  return true;
}

int CGQtPagesTarget::nStartPage() {
  m_page.fill(Qt::white);
  if (!m_painter.begin(&m_page)) return -1;
  m_bPage = true;
  return 1;
}

int CGQtPagesTarget::nEndPage() {
  if (!m_bPage) return -1;
  m_pDC.reset();
  m_painter.end();
  m_bPage = false;
  m_aPages.push_back(m_page.copy());
  return 1;
}

void CGQtPagesTarget::vEndDoc() {}

void CGQtPagesTarget::vAbortDoc() {
  m_pDC.reset();
  if (m_painter.isActive()) m_painter.end();
  m_bPage = false;
  m_aPages.clear();
}

CDC* CGQtPagesTarget::pGetDC() {
  if (!m_bPage) return nullptr;
  if (!m_pDC) m_pDC = std::make_unique<CQPainterDC>(m_painter);
  return m_pDC.get();
}

CRect CGQtPagesTarget::rcPageDevice() const { return CRect(0, 0, m_page.width(), m_page.height()); }

QPainter* pPrintTargetPainter(CGPrintTarget* pTarget) {
  if (auto* pQt = dynamic_cast<CGQtPrintTarget*>(pTarget)) return pQt->pGetPainter();
  if (auto* pPages = dynamic_cast<CGQtPagesTarget*>(pTarget)) return pPages->pGetPainter();
  return nullptr;
}

bool CGQtPrinterServices::bPrintDialog(CPrintInfo& info) {
  auto pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  vApplyAppPrinter(*pPrinter);
  QPrintDialog dlg(pPrinter.get(), m_pParent ? m_pParent : QApplication::activeWindow());
  dlg.setMinMax(static_cast<int>(info.m_nMinPage), static_cast<int>(std::min(info.m_nMaxPage, 9999u)));
  dlg.setFromTo(static_cast<int>(info.m_nFromPage), static_cast<int>(std::min(info.m_nToPage, 9999u)));
  if (info.m_nMaxPage > info.m_nMinPage) dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dlg.exec() != QDialog::Accepted) return false;
  if (pPrinter->printRange() == QPrinter::PageRange) {
    info.m_nFromPage = static_cast<UINT>(pPrinter->fromPage());
    info.m_nToPage = static_cast<UINT>(pPrinter->toPage());
  }
  // What the user chose is the application's printer from now on.
  CGAppPrinter& app = AppPrinter();
  app.m_nOrientation = pPrinter->pageLayout().orientation() == QPageLayout::Portrait ? kPrintPortrait : kPrintLandscape;
  info.m_pTarget = std::make_unique<CGQtPrintTarget>(std::move(pPrinter));
  return true;
}

bool CGQtPrinterServices::bDefaultPrinter(CPrintInfo& info) {
  const CGAppPrinter& app = AppPrinter();
  std::unique_ptr<QPrinter> pPrinter;
  if (!app.m_sPdfFile.IsEmpty()) {
    pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pPrinter->setOutputFormat(QPrinter::PdfFormat);
    pPrinter->setOutputFileName(qs(app.m_sPdfFile));
  } else {
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (def.isNull()) return false;
    pPrinter = std::make_unique<QPrinter>(def, QPrinter::HighResolution);
  }
  vApplyAppPrinter(*pPrinter);
  // A PDF file has no border a printer cannot reach: its printable area is the
  // whole sheet, so a frame lands where its template puts it.
  if (!app.m_sPdfFile.IsEmpty()) pPrinter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  info.m_pTarget = std::make_unique<CGQtPrintTarget>(std::move(pPrinter));
  return true;
}

void CGQtPrinterServices::vEnableMainWindow(bool bEnable) {
  if (m_pParent) m_pParent->setEnabled(bEnable);
}

bool CGQtPrinterServices::bPumpMessages() {
  if (!m_lastPump.isValid() || m_lastPump.hasExpired(kPumpIntervalMs)) {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lastPump.start();
  }
  return !QCoreApplication::closingDown();
}

void CGQtPrinterServices::vDocStartFailed() {
  const char* psz = pszGetCatalogueText(kIdsPrintStartFailed);
  nMessageBoxText(CString(psz ? psz : "The printout could not be started."), MB_OK | MB_ICONWARNING);
}
