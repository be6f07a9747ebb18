// The printers of print jobs through Qt: a QPrinter (a system printer or a
// PDF file), and pages drawn into pictures for a preview. The program's
// printer services choose among them: Qt's print dialog, or without one the
// application's printer, which is the PDF file while a PDF run is active.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "platform/printer_job.h"

class QPrinter;
class QWidget;
class CQPainterDC;

// A page layout of the application's printer settings: paper (A4 when the
// code is none of ours) and orientation.
class QPageLayout;
QPageLayout AppPageLayout();

class CGQtPrintTarget : public CGPrintTarget {
 public:
  explicit CGQtPrintTarget(std::unique_ptr<QPrinter> pPrinter);
  ~CGQtPrintTarget() override;

  bool bStartDoc(const CString& sTitle) override;
  int nStartPage() override;
  int nEndPage() override;
  void vEndDoc() override;
  void vAbortDoc() override;
  CDC* pGetDC() override;
  CRect rcPageDevice() const override;
  CString sGetPort() const override;
  CString sGetDevice() const override;

  // The painter of the current page, for printouts that paint pictures
  // themselves (then no CDC is made on it).
  QPainter* pGetPainter() { return m_bPage ? &m_painter : nullptr; }
  QPrinter& GetPrinter() { return *m_pPrinter; }

 private:
  // Marks the document open or ended; an open one holds the heap's margin for its pages.
  void vSetDocOpen(bool bOpen);

  std::unique_ptr<QPrinter> m_pPrinter;
  QPainter m_painter;
  std::unique_ptr<CQPainterDC> m_pDC;
  bool m_bDoc = false;
  bool m_bPage = false;
  int m_nPages = 0;
};

// The device name of a preview's pages.
inline constexpr const char* kPreviewDeviceName = "preview";

// Pages drawn into pictures at a resolution of their own: what a preview
// shows. The pictures stay with the target after the document ends.
class CGQtPagesTarget : public CGPrintTarget {
 public:
  // The page size in millimetres and the resolution of the pictures.
  CGQtPagesTarget(double dWidthMm, double dHeightMm, int nDpi);
  ~CGQtPagesTarget() override;

  bool bStartDoc(const CString& sTitle) override;
  int nStartPage() override;
  int nEndPage() override;
  void vEndDoc() override;
  void vAbortDoc() override;
  CDC* pGetDC() override;
  CRect rcPageDevice() const override;
  CString sGetDevice() const override { return CString(kPreviewDeviceName); }

  QPainter* pGetPainter() { return m_bPage ? &m_painter : nullptr; }
  const std::vector<QImage>& Pages() const { return m_aPages; }
  std::vector<QImage> TakePages() { return std::move(m_aPages); }

 private:
  QImage m_page;
  QPainter m_painter;
  std::unique_ptr<CQPainterDC> m_pDC;
  std::vector<QImage> m_aPages;
  bool m_bPage = false;
};

// The painter of a Qt target's current page; null for other printers.
QPainter* pPrintTargetPainter(CGPrintTarget* pTarget);

// Qt's printers as the program's printer services.
class CGQtPrinterServices : public CGPrinterServices {
 public:
  bool bPrintDialog(CPrintInfo& info) override;
  bool bDefaultPrinter(CPrintInfo& info) override;
  void vEnableMainWindow(bool bEnable) override;
  // Lets the program repaint between pages, at most once in kPumpIntervalMs:
  // a page of a PDF file takes a fraction of a millisecond, and handing the
  // event loop every one of them cost as much as drawing its texts.
  bool bPumpMessages() override;
  void vDocStartFailed() override;
  static constexpr int kPumpIntervalMs = 20;

  // The dialog's parent window (the main window); none: no parent.
  void vSetParent(QWidget* pParent) { m_pParent = pParent; }

 private:
  QWidget* m_pParent = nullptr;
  QElapsedTimer m_lastPump;  // invalid until the first pump
};
