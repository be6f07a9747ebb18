// CRWindBraceDlg: the values of the wind-bracing command: braced bays per
// run, which members a bay gets, the ridge gap, wall margin and strut
// offset, and the single-bay braces. The ridge gap and strut offset belong
// to split face struts only; the single-bay braces to one bay of split struts.
#pragma once

#include "bracing/wind_brace.h"
#include "widgets/dlg_help.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CRWindBraceDlg : public CRDialog {
  Q_OBJECT

 public:
  explicit CRWindBraceDlg(const CRWindBraceValues& values, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 890;
  static constexpr int kIdCount = 1759;
  static constexpr int kIdKind = 1760;
  static constexpr int kIdRidgeGap = 1761;
  static constexpr int kIdWallMargin = 1694;
  static constexpr int kIdStrutOffset = 1093;
  static constexpr int kIdSingleBay = 1813;
  static constexpr int kIdPreferences = 2083;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCountChange();
  void OnKindChange();

  // The values shown, and on OK the values taken.
  CRWindBraceValues m_values;

 private:
  void vApplyRules();

  QLineEdit* m_pCount;
  QComboBox* m_pKind;
  QLineEdit* m_pRidgeGap;
  QLineEdit* m_pWallMargin;
  QLineEdit* m_pStrutOffset;
  QCheckBox* m_pSingleBay;
};
