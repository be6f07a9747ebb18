// The truss page of the calculation sheet: one row per group, per mark and
// per metal-work item with their cost figures and subtotals. Figures of marks
// without design results are typed here and stored as the project's truss
// figures on OK; the six boxes choose the rows and columns shown.
#pragma once

#include "dialogs/quote/calc_sheet.h"

class QCheckBox;
class QLabel;

inline constexpr UINT kIdsCalcTrussCaption = 63068;
inline constexpr UINT kIdsCalcTrussHeaders = 63048;
inline constexpr UINT kIdsCalcTrussBoxes = 63089;

class CRCalcTruss : public CRCalcPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 281;
  static constexpr int kIdShowTrusses = 1505;
  static constexpr int kIdShowGroups = 1506;
  static constexpr int kIdShowTreatment = 1507;
  static constexpr int kIdShowPress = 2067;
  static constexpr int kIdShowCut = 2068;
  static constexpr int kIdShowAreas = 2095;

  explicit CRCalcTruss(CRCalcSheet& sheet);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void vSetupColumns() override;
  // The boxes applied: columns and rows shown, the sheet's flags, the summary.
  void vApplyShowFlags();
  // Totals of the table into the sheet and the cells.
  void vRecalc();
  // A figure cell typed (columns 3 to 12).
  void OnCellChanged(int nCol, int nRow);
  const CRCalcTrussTable& Rows() const { return m_table; }
  bool bShowTrusses() const;
  bool bShowGroups() const;

 private:
  void vFillRows();
  CRCalcTrussTable m_table;
  QCheckBox* m_pBoxes[6];
  // What the quote says about figures that are not the design program's.
  QLabel* m_pNotes;
  bool m_bFilling = false;
};
