// CRHoistLoadDlg: the properties of one or several hoist load lines. A value
// shows only when every edited line agrees on it; OK writes the values left
// determined: name, label places and end points to the selected lines, all
// else to every line of their chains (the project's lines of equal names).
// The kind rules which fields are open: line loads take intensities, point
// loads take share, spacing, the two point values and the full-share boxes.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/attr_controls.h"
#include "dialogs/print_color_dlg.h"
#include "loads/hoist_edit.h"

class CParsedEdit;
class CRHoistLoadLine;
class CRLineThick;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CRHoistLoadDlg : public CRPrintColorDlg {
  Q_OBJECT

 public:
  // The selected lines and all the project's hoist lines (for the chains).
  CRHoistLoadDlg(const CObArray& lines, const CObArray& projectLines, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 918;
  static constexpr int kIdName = 1126;
  static constexpr int kIdTextAlong = 1167;
  static constexpr int kIdTextAcross = 1169;
  static constexpr int kIdSide = 1456;
  static constexpr int kIdKind = 1924;
  static constexpr int kIdLineType = 1111;
  static constexpr int kIdThickness = 1123;
  static constexpr int kIdShare = 1000;
  static constexpr int kIdSpacing = 1001;
  static constexpr int kIdStartX = 1128;
  static constexpr int kIdStartY = 1129;
  static constexpr int kIdEndX = 1006;
  static constexpr int kIdEndY = 1009;
  static constexpr int kIdIntensityStart = 1854;
  static constexpr int kIdIntensityEnd = 1855;
  static constexpr int kIdFullShareStart = 1036;
  static constexpr int kIdFullShareEnd = 1039;
  static constexpr int kIdPointLoad1 = 1852;
  static constexpr int kIdPointLoad2 = 1853;
  static constexpr int kIdSameIntensity = 1823;
  static constexpr int kIdEditLineTypes = 1579;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The enabling rules, as the dialog runs them on a change.
  void OnKindChange();
  void OnSameIntensity();
  void OnShareChange();

 private:
  void vBuild();
  CParsedEdit* pNumber(int nId);
  CRHoistLineEdit TakeControls();

  CObArray m_lines;
  CObArray m_projectLines;
  std::vector<CRHoistLoadLine*> m_selected;
  CRLineTypePicker m_lineType;
  CRLineThick* m_pThickness;
  QLineEdit* m_pName;
  QComboBox* m_pTextAlong;
  QComboBox* m_pTextAcross;
  QComboBox* m_pSide;
  QComboBox* m_pKind;
  QCheckBox* m_pFullShareStart;
  QCheckBox* m_pFullShareEnd;
  QCheckBox* m_pSameIntensity;
  std::vector<std::pair<int, CParsedEdit*>> m_numbers;
};

// The hoist-load dialog and the load-area sheet served to the loads, modal on the active window over
// the lines of the edited lines' own project.
#include "loads/load_dialog_services.h"

class CRHoistLoadDialogs final : public CRLoadDialogServices {
 public:
  int nRunHoistLoadDialog(CObArray& lines) override;
  // The load-area sheet (dialogs/load_area_dlg.h).
  int nRunLoadAreaSheet(CObArray& areas) override;
  // The support question of same-mark trusses (dialogs/support_dlg.h).
  int nRunSupportDialog(CRSupportQuestion& question) override;
};
