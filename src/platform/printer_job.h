// One print job for every printout: the printer is chosen (the print dialog,
// or the application's printer without one), the document is started, the
// chosen range of pages is printed one by one, and the document is ended, or
// aborted when a page fails. A printout derives from CGPrinterJob and paints
// its pages in vPrintPage; CGPrintPage prints exactly one page on the
// application's printer without a dialog.
//
// The printers themselves (Qt's printers, PDF files, the pages of a preview)
// are CGPrintTarget objects that the program's printer services hand out; this
// library draws only through CDC.
#pragma once

#include <memory>

#include "platform/dc.h"
#include "platform/service.h"
#include "platform/tstring.h"
#include "platform/types.h"

// The page number of a run whose end the printout decides while it prints.
inline constexpr UINT kPrintPagesOpen = 0xFFFF;

// Orientations of the application's printer.
inline constexpr short kPrintPortrait = 1;
inline constexpr short kPrintLandscape = 2;

// A printer of one run: a document of pages, each drawn through a CDC.
class CGPrintTarget {
 public:
  virtual ~CGPrintTarget() = default;
  // False when the document cannot start.
  virtual bool bStartDoc(const CString& sTitle) = 0;
  // Negative when the page cannot start or end.
  virtual int nStartPage() = 0;
  virtual int nEndPage() = 0;
  virtual void vEndDoc() = 0;
  // The document is dropped: nothing of it is kept.
  virtual void vAbortDoc() = 0;
  // The context of the current page, between nStartPage and nEndPage; the
  // same for every call on one page.
  virtual CDC* pGetDC() = 0;
  // The page in device units.
  virtual CRect rcPageDevice() const = 0;
  // The printer's port (empty when it writes a file) and its device name.
  virtual CString sGetPort() const { return CString(); }
  virtual CString sGetDevice() const { return CString(); }
};

// What one run knows: the page range of its print dialog, the continue flag,
// the current page, the drawing rectangle of the page, and its printer.
struct CPrintInfo {
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = kPrintPagesOpen;
  UINT m_nFromPage = 1;
  UINT m_nToPage = kPrintPagesOpen;
  // Set while a PDF run has made the application's printer the PDF file:
  // the run takes that printer without a dialog.
  bool m_bPreview = false;
  // No dialog at all (the one-page prints).
  bool m_bDirect = false;
  bool m_bContinuePrinting = true;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CString m_strPageDesc;
  // The page in logical units of the context as the page starts.
  CRect m_rectDraw;
  // The printer chosen; none until the run has one.
  std::unique_ptr<CGPrintTarget> m_pTarget;

  void SetMinPage(UINT n) { m_nMinPage = n; }
  void SetMaxPage(UINT n) { m_nMaxPage = n; }
};

// The application's printer settings, which print settings read and write:
// orientation and paper (0 keeps the printer's), copies (-1 keeps them), and
// the PDF file that the next runs print to while a PDF run is active.
struct CGAppPrinter {
  short m_nOrientation = kPrintLandscape;
  short m_nPaper = 0;
  int m_nCopies = -1;
  CString m_sPdfFile;
};
CGAppPrinter& AppPrinter();

// The printers that runs print on. Installed by the program; without them
// nothing prints (every run ends as a cancelled one).
class CGPrinterServices {
 public:
  static constexpr const char* kServiceName = "print jobs <- printers";
  virtual ~CGPrinterServices() = default;
  // The print dialog over the info's page range: on OK the chosen pages go to
  // the info's from and to pages and the chosen printer to its target.
  virtual bool bPrintDialog(CPrintInfo& info) = 0;
  // The application's printer (the PDF file of an active PDF run) into the
  // info's target, without a dialog; false when there is none.
  virtual bool bDefaultPrinter(CPrintInfo& info) = 0;
  // The main window takes no input while a run prints.
  virtual void vEnableMainWindow(bool /*bEnable*/) {}
  // Lets pending messages run during a run; false when the program is quitting.
  virtual bool bPumpMessages() { return true; }
  // Message 61702: the document could not start.
  virtual void vDocStartFailed() {}
};

// The dialog's page range clamped and a printer made ready (the dialog, or
// the application's printer while the info is in preview); false cancels.
bool bDoPreparePrinting(CPrintInfo& info);

// The abort procedure of every run: lets pending messages run; 0 stops the run.
int nPrintAbortProc(CGPrintTarget* pTarget, int nCode);
// Set by a status window that offers cancelling; nothing sets it today.
void vSetPrintUserAbort(bool bAbort);

class CGPrinterJob {
 public:
  CGPrinterJob() = default;
  CGPrinterJob(const CGPrinterJob&) = delete;
  CGPrinterJob& operator=(const CGPrinterJob&) = delete;
  virtual ~CGPrinterJob() = default;

  void vSetTitle(const CString& sTitle) { m_sTitle = sTitle; }
  void vLoadTitle(int nStringId);
  const CString& sGetTitle() const { return m_sTitle; }

  // Called before and after each page starts: decides whether the page
  // prints (the info's continue flag). The default prints every page of a
  // closed range and only page 1 of an open one.
  virtual void vPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  // The whole run.
  virtual void vDoPrint();
  // A run on the printer given, without a dialog (a preview's pages, a
  // file); the printer comes back when the run is over.
  std::unique_ptr<CGPrintTarget> pDoPrintOn(std::unique_ptr<CGPrintTarget> pTarget);
  // Paints the current page into the info's drawing rectangle.
  virtual void vPrintPage(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
  // After the run, also after a document that did not start.
  virtual void vEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
  // After the printer is ready, before the document starts.
  virtual void vBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
  // Chooses the printer and the page range; false cancels. The default
  // offers page 1 only.
  virtual bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog);

  // Whether the last run ended its document (neither cancelled nor aborted),
  // and how many pages it printed.
  bool bLastRunPrinted() const { return m_bPrinted; }
  int nLastRunPages() const { return m_nPagesPrinted; }

 private:
  void vRun(CPrintInfo& info);

  CString m_sTitle;
  bool m_bPrinted = false;
  int m_nPagesPrinted = 0;
};

// Exactly one page on the application's printer, no dialog: the document
// starts with bStart and ends when the object goes.
class CGPrintPage {
 public:
  CGPrintPage();
  CGPrintPage(const CGPrintPage&) = delete;
  CGPrintPage& operator=(const CGPrintPage&) = delete;
  ~CGPrintPage();

  void vLoadTitle(int nStringId);
  void vSetTitle(const CString& s) { m_sTitle = s; }
  // 1 portrait, 2 landscape, into the application's printer; answers its settings.
  CGAppPrinter* pSetOrientation(short nOrientation);
  bool bStart();
  // Call after setting the mapping mode.
  void vUpdatePageRect();
  CRect rcGetPageRect() const { return m_rcPage; }
  CDC* pGetDC() { return m_bStarted && m_info.m_pTarget ? m_info.m_pTarget->pGetDC() : nullptr; }
  CGPrintTarget* pGetTarget() { return m_bStarted ? m_info.m_pTarget.get() : nullptr; }

 private:
  CPrintInfo m_info;
  CString m_sTitle;
  CRect m_rcPage;
  bool m_bStarted = false;
};
