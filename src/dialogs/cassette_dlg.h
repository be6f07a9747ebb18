// The cassettes' property dialog: name, line type (with the line-type
// editor), thickness, the four edge offsets and the print colour of one
// cassette or of every selected one. A value shows only when all agree; OK
// writes only what is left determined or filled in.
#pragma once

#include <vector>

#include "dialogs/attr_controls.h"
#include "dialogs/print_color_dlg.h"

class CParsedEdit;
class CRCassette;
class CRLineThick;
class QLineEdit;

class CRCassetteDlg : public CRPrintColorDlg {
  Q_OBJECT

 public:
  explicit CRCassetteDlg(const std::vector<CRCassette*>& cassettes, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 3017;
  static constexpr int kIdLineType = 1111;
  static constexpr int kIdEditLineTypes = 1579;
  static constexpr int kIdThickness = 1123;
  static constexpr int kIdOffset0 = 1000;  // 1000..1003: offsets 0..3
  static constexpr int kIdName = 1180;

  // The offset fields are editable only when every cassette has four corners.
  void vInitOffsets();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<CRCassette*> m_cassettes;
  CRLineTypePicker m_lineType;
  CRLineThick* m_pThickness;
  CParsedEdit* m_pOffsets[4];
  QLineEdit* m_pName;
};
