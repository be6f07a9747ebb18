// The printed quote: the truss table in two columns per page, the roof lines
// below it and, on the first page, the totals with the currency and the notes
// on figures that are not the design program's, laid out by the quotation's
// page frame "quote.sqe" (its INSTR values), on the printer or into the PDF
// file of a PDF run.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/printer_job.h"
#include "printing/quote/quote_tables.h"

class CVogDoc;

// Layout keys of the printout: table tops and bottoms, the row height, the
// second column's offset and the totals' line.
enum ERQuoteLayout {
  kLayoutTrussTop = 0,
  kLayoutRoofTop = 1,
  kLayoutTotalsLine = 2,
  kLayoutTotalsInColumn = 25,
  kLayoutSecondColumn = 21,
  kLayoutTrussBottom = 22,
  kLayoutRoofBottom = 23,
  kLayoutRowHeight = 24,
};

// A layout value in 0.1 mm (y negative downwards): the page frame's
// instruction when it set one, else the default (truss table from -220 to
// -1600, roof table from 20 below that to -2250, rows 30 apart; others 0).
int nGetQuoteLayout(int nKey);
// The x of a printed column: false when the page frame placed none.
bool bGetQuoteColumn(int nKey, int& x);
// Truss rows in one column of a page, and roof rows on a page.
int nGetTrussRowsPerColumn();
int nGetRoofRowsPerPage();

// What the printout shows.
struct CRQuotePrintData {
  std::vector<CRCalcTrussRow> trussRows;  // the rows shown
  struct CRRoofRow {
    CString sDescription, sUnit;
    double dQuantity = 0, dUnitPrice = 0, dUnitTime = 0, dHourRate = 0, dProfitPct = 0, dPrice = 0;
  };
  std::vector<CRRoofRow> roofRows;
  CRQuoteTotals totals;
  bool bShowTreatment = true, bShowPress = false, bShowCut = false, bShowAreas = false;
  bool bPlateThousandths = false;
  // Floor trusses are quoted without their timber, plate and treatment.
  bool bFloorMode = false;
  CString sCurrency;
  CStringArray notes;
};

// The tables as shown (trusses and groups by the two show flags) into the data.
void vMakeQuotePrintData(CVogDoc& doc, const CRCalcTrussTable& trusses, const CRCalcRoofTable& roof, bool bShowTrusses,
                         bool bShowGroups, CRQuotePrintData& data);

class CRQuotePrintJob : public CGPrinterJob {
 public:
  // The quote as the project stores it, every row shown.
  explicit CRQuotePrintJob(CVogDoc& doc);
  CRQuotePrintJob(CVogDoc& doc, CRQuotePrintData data);
  // The quotation's paper (print settings of kind 4; portrait where they keep
  // the printer's, as the page frame lays the tables out on a portrait
  // sheet) for the run; the printer's own settings come back after it, and
  // what the run used is kept for the next.
  void vDoPrint() override;
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override;
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;
  // Pages: the larger of the truss table's (at least 1) and the roof table's.
  int nGetPageCount() const;

 private:
  void vRunFrame(CDC* pDC, CPrintInfo* pInfo, bool bDraw);
  void vPrintTrussRows(CDC* pDC, int nPage);
  void vPrintRoofRows(CDC* pDC, int nPage);
  void vPrintTotals(CDC* pDC);

  CVogDoc& m_doc;
  CRQuotePrintData m_data;
  // The page being printed, in the tables' units from the sheet's corner:
  // the lowest y the printer reaches, and the frame's table area (the first
  // picture area the page frame reserves; the sheet when it reserves none).
  int m_nSheetBottom = -2970;
  CRect m_rcTableArea{0, 0, 2100, -2970};
};
