// CRTrussTimb: the timber page of the truss property sheet: the bracing
// records (one row per bracing kind: a value from a list, a real, an option),
// the dimension records (row 1 the four column switches, then one row per
// dimension kind: value, text, choice, maximum), the bracing list's switch and
// the wedge-grade switch of the selected trusses' definitions.
//
// The dimension rows shown follow the truss type and girder chosen on the plan
// page (sibling query 32772) and the attic setting of the fit page (event 11).
// A cell holding text that is no number, or a choice that is not in its list,
// refuses OK, named in the grid; nothing is written then.
//
// In defaults mode (the truss preference sheet) the page edits the project's
// default bracing and dimension lists, its wedge-grade default and the small
// spans; the apply-to-all button writes the grids into the project's trusses
// that have no exchange file.
#pragma once

#include <vector>

#include "dialogs/records/truss_timb_values.h"
#include "dialogs/truss_sheet/truss_page.h"
#include "model/common_settings.h"
#include "platform/string_ids.h"

class CGSpread;
class QCheckBox;
class QLabel;

class CRTrussTimb : public CRTrussPage, public CRMarkChangeObserver, public CRTrussDefaultsPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 270;
  static constexpr UINT kBracingHeader = 62832;
  static constexpr UINT kDimensionHeader = 62833;
  static constexpr UINT kBracingValueTexts = 62848;  // the count; the texts follow
  static constexpr UINT kBracingOptionTexts = 65447;
  static constexpr UINT kDimensionChoiceTexts = 64306;
  static constexpr UINT kDimensionSwitchText = 64305;
  static constexpr UINT kBracingKindNames = IDS_LOAD_KIND_FIRST;  // + the standard kind
  static constexpr UINT kDimensionKindNames = 64387;              // + the standard kind
  static constexpr UINT kOwnKindNames = IDS_LOAD_OWN_KIND_FIRST;  // + the design program's own kind
  static constexpr int kIdBracingGrid = 1174;
  static constexpr int kIdDimensionGrid = 1175;
  static constexpr int kIdBracingActive = 1178;
  static constexpr int kIdWedgeGrade = 2024;
  static constexpr int kIdSmallSpan = 1938;

  // Columns of the bracing grid.
  enum { kBracKind = 1, kBracName, kBracValue, kBracReal1, kBracReal2, kBracOption, kBracType, kBracCols = kBracType };
  // Columns of the dimension grid; row 1 holds the switches of columns 3 to 6.
  enum { kDimKind = 1, kDimName, kDimValue, kDimText, kDimChoice, kDimMax, kDimCols = kDimMax };
  static constexpr int kDimSwitchRow = 1;

  CRTrussTimb();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL bCanClose() override;
  // Defaults mode: command 1248 of the truss preference sheet.
  void vApplyToAllTrusses() override;
  // A dimension value a truss-mark format fixes is locked.
  void vLockDimValues();
  // A click on a switch of the dimension grid's row 1: 0, 1, then 0 again, or
  // 0, 1, 2 and 0 while the edited trusses may differ.
  void vStepDimSwitch(int nCol);
  void OnOK() override;
  // Only the attic setting (event 11) is heard: a changed mark does not stop this page.
  void vNotify(int nEvent, int nValue) override;
  LRESULT OnQuerySiblings(UINT nCode, LPARAM lParam) override;

  // The values the grids and boxes leave determined, as OK writes them.
  CRTimberValues EditedValues() const;
  // Shows the dimension rows that apply to the type index and girder choice
  // (-1: taken from the edited trusses).
  void vShowDimensionRows(int nTypeIndex, int nGirder);
  // A dimension column whose switch is off is locked in every row but the switches'.
  void vLockSwitchedColumns();
  // The bracing value's real column is editable only for the value that uses it.
  void vLockBracingReal(int nRow);
  bool bDimRowShown(int nRow) const;
  int nGetAttic() const { return m_nAttic; }

  CGSpread* m_pBracing;
  CGSpread* m_pDims;
  QCheckBox* m_pBracingActive;
  QCheckBox* m_pWedgeGrade;
  QLabel* m_pSmallSpan;

 private:
  CRTrussList ShownTrusses() const;
  CRTrussList LoadTrusses() const;
  void vSetValueCell(int nRow, int nType);
  CRTimberValues m_shown;
  int m_nAttic = -1;
  bool m_bFilling = false;
  bool m_bThreeState = false;
};
