// The cut bill on paper and as a PDF file, through the one print job: a
// table of the pieces per design (thickness, depth, length, pieces in one
// truss, trusses, pieces) and the totals per section after it, a fixed
// number of rows per page, each page headed with the project and its number.
#pragma once

#include <vector>

#include "platform/printer_job.h"
#include "platform/tstring.h"
#include "printing/frame/cut_bill.h"
#include "printing/records/print_records.h"

class CVogDoc;

// Rows of the table on one page.
inline constexpr int kCutRowsPerPage = 32;

// One printed row: a piece line, the totals' heading or a total.
struct CRCutPrintRow {
  enum EKind { kLine, kTotalsHeading, kTotal } eKind = kLine;
  CRCutLine line;
  CRCutTotal total;
};
std::vector<CRCutPrintRow> CutPrintRows(const std::vector<CRCutLine>& lines);

class CRCutBillPrintJob : public CGPrinterJob {
 public:
  CRCutBillPrintJob(CVogDoc& doc, const std::vector<CRCutLine>& lines);
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override;
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;
  int nPageCount() const;

 private:
  CVogDoc& m_doc;
  std::vector<CRCutPrintRow> m_rows;
};

// The cut bill's PDF file: the project's PDF folder and the name of printing
// type 4 (its key word "BatchedCutting" unless the project names it).
CString sGetCutBillPdfPath(CVogDoc& doc);
// Prints the list on paper (the print dialog, copies as given) and/or into
// the PDF file; false when a wanted part did not print or the list is empty.
bool bPrintCutBill(CVogDoc& doc, const std::vector<CRCutLine>& lines, bool bPaper, int nCopies, bool bPdf);
