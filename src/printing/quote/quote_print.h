// The printed quote: the quote's lines (truss rows, roof lines, the total with
// the currency and the notes) on as many pages as they take, on the printer
// or into the PDF file of a PDF run.
#pragma once

#include "platform/collections.h"
#include "platform/printer_job.h"

class CVogDoc;

class CRQuotePrintJob : public CGPrinterJob {
 public:
  // The lines are taken when the job is made: the quote as the project has it now.
  explicit CRQuotePrintJob(CVogDoc& doc);
  // The lines as given (a sheet's tables as they stand).
  explicit CRQuotePrintJob(const CStringArray& lines);
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override;
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;
  int nGetPageCount() const;
  // Lines on one page: 0.1 mm units, the first 20 mm from the top, 5 mm apart.
  static constexpr int kLinesPerPage = 50;

 private:
  CStringArray m_lines;
};
