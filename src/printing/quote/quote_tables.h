// The two tables of the calculation sheet and its totals, without windows:
// the truss table (one row per group, per mark and per metal-work item, with
// subtotals) and the roof table (the roof lines with their measured and
// corrected quantities and prices). The sheet's pages show them; the totals,
// the quote file and the printout are worked out from the same rows, so the
// summary is the same whichever of them computed it last.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "printing/quote/quote_prices.h"
#include "printing/records/quotation.h"

class CRTruss;
class CVogDoc;

// The project's general design-settings file, whose price sections the quote reads.
CString sQuoteGeneralKbi(CVogDoc& doc);

// Catalogue texts of the truss table: the subtotal of the groups, and the
// notes the quote carries for figures that are not the design program's.
inline constexpr unsigned kIdsQuoGroupsSubtotal = 63079;
inline constexpr unsigned kIdsQuoTypedFigures = 63083;
inline constexpr unsigned kIdsQuoNoDesignResults = 63084;
inline constexpr unsigned kIdsQuoDamagedPrices = 63085;
// Captions of the valley subtotal, the special trusses and the metal work.
inline constexpr unsigned kIdsQuoValleySubtotal = 61913;
inline constexpr unsigned kIdsQuoSpecialSubtotal = IDS_LIST_TYPE5_GROUP;
inline constexpr unsigned kIdsQuoMetalWorkSubtotal = 64648;

// The sheet's totals.
struct CRQuoteTotals {
  double dTimber = 0;
  double dPlate = 0;
  double dTreat = 0;
  double dCutSetup = 0;
  double dCutTime = 0;
  double dPressSetup = 0;
  double dPressTime = 0;
  double dTrusses = 0;    // the truss subtotals
  double dMetalWork = 0;  // the metal-work subtotal
  double dArea = 0;
  double dOpeningArea = 0;
  double dRoof = 0;  // the roof lines
  double dGrand() const { return dTrusses + dMetalWork + dRoof; }
};

// Row values of the truss table.
inline constexpr int kRowItem = 0;
inline constexpr int kRowTrussSubtotal = 1;
inline constexpr int kRowMetalSubtotal = 2;
// Row markers (the hidden last column).
inline constexpr int kMarkerTruss = 0;
inline constexpr int kMarkerMetalWork = 1;
inline constexpr int kMarkerWallPanel = 2;

struct CRCalcTrussRow {
  CString sName;         // mark, group name, metal-work description or subtotal caption
  int nNumber = 0;       // running number of the mark rows; 0 for the others
  int nQuantity = 0;     // pieces, multiplier included
  CRQuoFigures fig{};    // per piece; in subtotal rows the sums
  double dRowTotal = 0;  // quantity x total (rounded to cents); subtotals in subtotal rows
  int nRowValue = kRowItem;
  int nMarker = kMarkerTruss;
  bool bTyped = false;  // figures typed by the user: the mark has no design file
  bool bGroup = false;  // a group row
};

class CRCalcTrussTable {
 public:
  // The rows of the project (the page's initialisation).
  void vBuild(CVogDoc& doc);
  // Subtotals, row totals and the page's share of the totals (the other
  // fields of the totals are left as they are).
  void vRecalc(CRQuoteTotals& totals);
  // A figure typed into a row: every typed row of the same name (without
  // regard to case) takes it. False for a row that takes no typing.
  bool bSetFigure(int nRow, int nFigure, double dValue);
  // The typed figures become the document's records (one per name); the old
  // records are deleted.
  void vStoreRecords(CVogDoc& doc) const;

  std::vector<CRCalcTrussRow> m_rows;
  // What the quote must say about figures that are not the design program's.
  CStringArray m_notes;
  bool m_bWallPanels = false;  // the project has wall-panel trusses

 private:
  void vAddMarkRows(CVogDoc& doc, const CObArray& trusses, const CStringArray& marks, int nMain, int nSub,
                    bool bLadders, const CString& sCaption, int Q, int& nNumber);
  void vFillFigures(CVogDoc& doc, const CString& sName, CRTruss* pFirst, bool bLadder, CRCalcTrussRow& row);
  // The valley runs, each closed by its own subtotal.
  void vAddValleyRows(CVogDoc& doc, const CObArray& trusses, int Q, int& nNumber);
  void vAddMetalWork(CVogDoc& doc, int Q);
};

// The unit price of a metal-work item: its list price with its own mark-up,
// then the project's metal-work profit (a share: 0.1 is 10 %) added on the
// price (rule 1) or taken as a share of the selling price (rule 2).
double dMetalWorkUnitPrice(double dPrice, double dMarkupPct, double dProfit, int nProfitRule);

// A mark (or group name) has design results to read: the first truss with
// that mark, else with that group name, has an exchange file.
bool bMarkHasKbiFile(CVogDoc& doc, const CString& sName);

// The roof table: working copies of the roof lines and the measured
// quantities they are worked out from.
class CRCalcRoofTable {
 public:
  CRCalcRoofTable() = default;
  ~CRCalcRoofTable();
  CRCalcRoofTable(const CRCalcRoofTable&) = delete;
  CRCalcRoofTable& operator=(const CRCalcRoofTable&) = delete;

  // Copies of the document's lines; the quantities measured on the project.
  void vLoad(CVogDoc& doc);
  void vLoad(const CObArray& records, const CRQuoQuantities& measured);
  int nGetCount() const { return static_cast<int>(m_rows.size()); }
  CRQuoRoof& Row(int n) { return *m_rows[n]; }
  const CRQuoRoof& Row(int n) const { return *m_rows[n]; }

  // A kind chosen in row n (n may be the count: a new line, which takes the
  // mark-up of the line above). Index 0 empties the line.
  void vSetKind(int n, int nIndex);
  // The cells as the page shows them.
  CString sMeasured(int n) const;
  CString sCorrection(int n) const;                   // per project: times the multiplier
  void vSetCorrection(int n, const CString& sShown);  // stored per set
  CString sCorrected(int n) const;
  double dPrice(int n) const { return m_rows[n]->dGetPrice(m_measured); }
  // The sum of the line prices.
  double dGetTotal() const;
  // New records made from the lines with a kind; the array's old records are deleted.
  void vStoreRecords(CObArray& records) const;
  const CRQuoQuantities& Measured() const { return m_measured; }

 private:
  void vClear();
  std::vector<CRQuoRoof*> m_rows;  // owned
  CRQuoQuantities m_measured;
};

// The sheet's totals of a project: the truss table's and the roof lines'.
void vComputeQuoteTotals(CVogDoc& doc, CRQuoteTotals& totals);
