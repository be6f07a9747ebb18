// Two small calculators of a roof surface's base height: the relative height
// (base plus the rise over a distance plus the upright share of a thickness
// measured at right angles to the roof) and the absolute height (base plus
// that share of the thickness minus the rise). The result shows while the
// user types and is handed back as text.
#pragma once

#include "platform/qt/dialog.h"
#include "platform/tstring.h"
#include "widgets/dlg_help.h"

class CVogDoc;
class QLabel;
class QLineEdit;

// Catalogue ids of the calculators' own texts.
enum : UINT {
  IDS_ROOF_HEIGHT_CAPTION = 59980,
  IDS_ROOF_HEIGHT_ABS_CAPTION = 59981,
  IDS_ROOF_HEIGHT_PITCH = 59982,
  IDS_ROOF_HEIGHT_DISTANCE = 59983,
  IDS_ROOF_HEIGHT_THICKNESS = 59984,
  IDS_ROOF_HEIGHT_BASE = 59985,
  IDS_ROOF_HEIGHT_RESULT = 59986,
  IDS_ROOF_HEIGHT_THICKNESS_ONLY = 64225,  // the caption with only pitch and thickness
};

// The roof-height calculator for a surface-height input: the setting number,
// its distance and base height in; the computed height text out; false on Cancel.
bool bAskSurfaceHeight(const CVogDoc* pDoc, int nSetting, double dValue1, double dValue2, CString& sResult);

class CRRoofHeightBaseDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr int kIdPitch = 1090;
  static constexpr int kIdResult = 1091;
  static constexpr int kIdThickness = 1329;
  static constexpr int kIdDistance = 1330;
  static constexpr int kIdBase = 1336;

  double m_dPitch = 0;
  double m_dDistance = 0;
  double m_dThickness = 0;
  double m_dBase = 0;
  CString m_sResult;

  // Reads the four fields and shows the height.
  void vCompute();

 protected:
  CRRoofHeightBaseDlg(UINT nTemplate, QWidget* pParent);
  BOOL OnInitDialog() override;
  void OnOK() override;
  virtual double dHeight() const = 0;
  // Reads the fields into the values (an empty or unreadable field gives 0).
  void vReadFields();

  QLineEdit* m_pPitch;
  QLineEdit* m_pDistance;
  QLineEdit* m_pThickness;
  QLineEdit* m_pBase;
  QLineEdit* m_pResult;
  QLabel* m_pDistanceLabel;
  QLabel* m_pBaseLabel;
};

class CRRoofHeightDlg : public CRRoofHeightBaseDlg {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 370;
  // The dimension kind whose value in the project is the thickness in mode 0;
  // mode 1 asks only for pitch and thickness.
  CRRoofHeightDlg(const CVogDoc* pDoc, int nDimKind, int nMode, QWidget* pParent = nullptr);
  BOOL OnInitDialog() override;

 protected:
  double dHeight() const override;

 private:
  const CVogDoc* m_pDoc;
  int m_nMode;
  int m_nDimKind;
};

class CRRoofHeightAbsDlg : public CRRoofHeightBaseDlg {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 384;
  // Distance and base height from the project's last use.
  explicit CRRoofHeightAbsDlg(CVogDoc* pDoc, QWidget* pParent = nullptr);
  BOOL OnInitDialog() override;
  // Keeps the distance and base height in the project.
  void OnOK() override;

 protected:
  double dHeight() const override;

 private:
  CVogDoc* m_pDoc;
};
