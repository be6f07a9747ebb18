// The cassette printout: one cassette per sheet, each sheet in the page
// frame of the cassettes' print kind, the cassette with its member trusses,
// braces and the dimension lines of its trusses fitted into the frame's
// drawing area. Printed on the printer (the print dialog) or as the PDF file
// of its printing type.
#pragma once

#include "model/draw_view.h"
#include "model/view_transform.h"
#include "platform/collections.h"
#include "platform/printer_job.h"
#include "printing/records/print_records.h"

class CVogDoc;
class CVogView;

// The print settings kind of the cassette printout.
inline constexpr int kPrintKindCassettes = 3;

class CRCassettePrinterJob : public CGPrinterJob {
 public:
  // The cassettes are not owned. Without a plan view the sheets are drawn
  // with the project's layers and no display settings.
  CRCassettePrinterJob(CVogDoc& doc, const CObArray& cassettes, CVogView* pView);

  // Pages 1 to the number of cassettes; false, printing nothing, without
  // any cassette.
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override;
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;
  // Titled by the printing type; with bViaPdf printed only when the PDF
  // output of the kind starts, and ended after it. True when the run printed
  // its pages (and, via PDF, the file was written).
  bool bRun(bool bViaPdf);

 private:
  CRDrawView DrawView();

  CVogDoc& m_doc;
  CObArray m_cassettes;
  CVogView* m_pView;
  // The drawing state of a run without a plan view.
  CGViewTransform m_transform;
};

// What one cassette printout does: on the printer, as PDF, or both.
struct CRCassettePrintRequest {
  // Store the paper size and orientation (printer codes; 0 keeps the
  // printer's) in the kind's settings; without it the run prints on the
  // printer only, without PDF.
  bool bApplyPage = false;
  bool bPdf = false;
  bool bPrint = true;
  int nCopies = 1;
  short nPaperSize = 0;
  short nOrientation = 0;
};

// Prints the cassettes (every cassette of the project when none are given)
// with the cassette printout's print settings applied to the application's
// printer, whose orientation and paper are put back afterwards. True when
// every run asked for printed.
bool bPrintCassettes(CVogDoc& doc, CVogView* pView, const CObArray* pCassettes, const CRCassettePrintRequest& request);
