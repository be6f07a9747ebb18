// CRBraceDlg: the properties of one or several braces. A field shows only
// when all braces agree on it and OK writes back only the fields the user
// filled in or set, so one dialog edits a whole selection. The ordered length
// follows the typed ends; the rotation calculator (CRRotateCalculatorDlg)
// turns a roof pitch and an angle to the fall line into the section's roll.
#pragma once

#include <vector>

#include "dialogs/attr_controls.h"
#include "widgets/dlg_help.h"

class CParsedEdit;
class CRBrace;
class CRLineThick;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CRBraceDlg : public CRDialog {
  Q_OBJECT

 public:
  explicit CRBraceDlg(const std::vector<CRBrace*>& braces, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 468;
  static constexpr int kIdName = 1000;
  static constexpr int kIdLineType = 1111;
  static constexpr int kIdLineThickness = 1113;
  static constexpr int kIdWidth = 1123;
  static constexpr int kIdThickness = 1091;
  static constexpr int kIdChordPlane = 1920;
  static constexpr int kIdStartX = 1107;
  static constexpr int kIdStartY = 1108;
  static constexpr int kIdStartZ = 1109;
  static constexpr int kIdEndX = 1005;
  static constexpr int kIdEndY = 1008;
  static constexpr int kIdEndZ = 1012;
  static constexpr int kIdStartBound = 1131;
  static constexpr int kIdEndBound = 1038;
  static constexpr int kIdAutoRotation = 1153;
  static constexpr int kIdRotation = 1090;
  static constexpr int kIdCalculator = 2056;
  static constexpr int kIdOrderedLength = 1488;
  static constexpr int kIdRoofSlope = 1193;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;
  void OnStartBound();
  void OnEndBound();
  void OnAutoRotation();
  // The ordered length of the typed ends.
  void OnCoordChange();
  // Opens the rotation calculator; its result goes into the rotation field.
  void OnCalculator();
  CParsedEdit* pNumber(int nId) const;

 private:
  void vBuild();

  std::vector<CRBrace*> m_braces;
  bool m_bNamesAgreed = true;
  CRLineTypePicker m_lineType;
  CRLineThick* m_pLineThickness;
  QLineEdit* m_pName;
  QComboBox* m_pChordPlane;
  QCheckBox* m_pStartBound;
  QCheckBox* m_pEndBound;
  QCheckBox* m_pAutoRotation;
  QLineEdit* m_pOrderedLength;
  QLabel* m_pRoofSlope;
  std::vector<std::pair<int, CParsedEdit*>> m_numbers;
};

class CRRotateCalculatorDlg : public CRDialog {
  Q_OBJECT

 public:
  explicit CRRotateCalculatorDlg(QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 3075;
  static constexpr int kIdPitch = 1116;
  static constexpr int kIdAngle = 1090;
  static constexpr int kIdResult = 1193;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Reads both fields and shows the result.
  void OnChange();
  double dGetResult() const;

  double m_dA = 27;
  double m_dB = 0;

 private:
  void vReadFields();

  QLineEdit* m_pA;
  QLineEdit* m_pB;
  QLabel* m_pResult;
};

// The brace and cassette dialogs served to the bracing, modal on the active window.
#include "bracing/bracing_dialog_services.h"

class CRBracingDialogs final : public CRBracingDialogServices {
 public:
  int nRunBraceDialog(const std::vector<CRBrace*>& braces) override;
  int nRunCassetteDialog(const std::vector<CRCassette*>& cassettes) override;
  int nRunBracingTypes(const CVogDoc& doc, CRBraceSettings& settings) override;
};
