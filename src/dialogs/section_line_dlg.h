// The roof sections' dialog: name, height limits, end marks and the two end
// points of one section or every section of a selection. A value shows only
// when all sections share it (reals within 0.1); OK writes only what is left
// determined or filled in.
#pragma once

#include "model/obarray.h"
#include "widgets/dlg_help.h"

class CParsedEdit;
class QCheckBox;
class QLineEdit;

class CRSectionLineDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 924;
  static constexpr int kIdName = 1126;
  static constexpr int kIdUpper = 1819;
  static constexpr int kIdUpperValue = 1821;
  static constexpr int kIdLower = 1820;
  static constexpr int kIdLowerValue = 1822;
  static constexpr int kIdMarkStart = 1036;
  static constexpr int kIdMarkEnd = 1039;
  static constexpr int kIdStartX = 1128;
  static constexpr int kIdStartY = 1129;
  static constexpr int kIdEndX = 1006;
  static constexpr int kIdEndY = 1009;
  // A section's name is at most this long when typed.
  static constexpr int kMaxName = 6;

  // The sections edited (CRRoofSection objects, not owned).
  explicit CRSectionLineDlg(const CObArray& sections, QWidget* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vEnableLimitFields();

  CObArray m_sections;
  QLineEdit* m_pName;
  QCheckBox* m_pUpper;
  CParsedEdit* m_pUpperValue;
  QCheckBox* m_pLower;
  CParsedEdit* m_pLowerValue;
  QCheckBox* m_pMarkStart;
  QCheckBox* m_pMarkEnd;
  CParsedEdit* m_pCoords[4];
};
