// The module lines' dialog: the line dialog's line type, thickness and print
// colour, and the label, the automatic-label switch, the bubbles at the two
// ends and the end points, for one module line or every module line of a
// selection. A value shows only when all lines share it (coordinates within
// 0.01); OK writes only what is left determined or filled in.
#pragma once

#include "dialogs/line_dlg.h"

class CParsedEdit;
class QLineEdit;

class CRModuleLineDlg : public CRLineDlg {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 892;
  static constexpr int kIdLabel = 1126;
  static constexpr int kIdAutoLabel = 1762;
  static constexpr int kIdLabelStart = 1769;
  static constexpr int kIdLabelEnd = 1770;
  static constexpr int kIdStartX = 1128;
  static constexpr int kIdStartY = 1129;
  static constexpr int kIdEndX = 1006;
  static constexpr int kIdEndY = 1009;
  static constexpr int kMaxLabel = 6;

  // The module lines edited (CRModuleLine objects, not owned); bProjectAutoLabel:
  // the project labels module lines itself.
  CRModuleLineDlg(const CObArray& lines, bool bProjectAutoLabel, QWidget* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  QString Caption() const override;

 private:
  void vEnableLabel();

  bool m_bProjectAutoLabel;
  QLineEdit* m_pLabel;
  QCheckBox* m_pAutoLabel;
  QCheckBox* m_pLabelStart;
  QCheckBox* m_pLabelEnd;
  CParsedEdit* m_pCoords[4];
};
