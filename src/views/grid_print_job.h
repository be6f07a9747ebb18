// The grid printout: the cells of the layout's cell list on pages of rows
// and columns, each page in the page frame of the grid's print kind; a truss
// cell shows the truss's picture with its captions, the text block the
// layout's cell text, the layout block the plan.
#pragma once

#include "platform/collections.h"
#include "platform/printer_job.h"
#include "platform/tstring.h"
#include "printing/records/print_records.h"

class CRPlmLayout;
class CVogDoc;
class CVogView;

// The print settings kind of the grid printout.
inline constexpr int kPrintKindGrid = 1;

// The trusses the sheet's cell list was made of: every truss, those the
// active window shows, the selected ones, or those of one floor (scope
// values of ETrussScope; the floor counts only with kScopeGroup).
struct CRGridScope {
  short nScope = 0;
  int nFloor = 0;
};

class CRPlmPrinterJob : public CGPrinterJob {
 public:
  // The layout is not owned. Without a plan view the layout block stays empty.
  CRPlmPrinterJob(CVogDoc& doc, const CRPlmLayout& layout, const CRGridScope& scope, CVogView* pView);

  int nGetPageCount() const;
  // Pages 1 to the page count; false, printing nothing, without a cell.
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override;
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;
  // Titled by the printing type; with bPdf printed only when the PDF output
  // of the kind starts, and ended after it. True when the run printed its
  // pages (and, via PDF, the file was written).
  bool bRun(bool bPdf);

  // The mark line of a cell of marks ("A1?A2"): each mark's count (its
  // truss's quantity times the project's multiplier) in the format's "%1"
  // and the mark in its "%2", with the beams the design gives; lines
  // broken to fit the width, the first line first.
  void vGetMarkLines(const CString& sEntry, const CString& sFormat, CDC& dc, int nWidth, CStringArray& lines) const;
  // The pieces of the mark a cell stands for, before the multiplier: the
  // quantity of its truss when every truss of the mark is in the scope,
  // else the pieces of the mark among the trusses in the scope.
  int nGetMarkCount(const CString& sMark) const;

 private:
  void vDrawTrussCell(CDC& dc, const CRect& rc, const CString& sEntry);
  void vDrawLayout(CDC& dc, const CRect& rc);

  CVogDoc& m_doc;
  const CRPlmLayout& m_layout;
  int nCountInScope(const CString& sMark) const;
  bool bMarkWhollyInScope(const CString& sMark) const;
  int nFloorOfScope() const;

  CRGridScope m_scope;
  CVogView* m_pView;
};
