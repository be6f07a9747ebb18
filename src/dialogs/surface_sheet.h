// CRSurfaceSheet: the roof-plane property sheet over one or more roof
// surfaces, with the pages CRRoofPlaneDialog (heights, pitch, hidden lines,
// cutting options) and CRRoofPlaneDialog2 (sheeting, texts and symbols, top
// offset, separate cutting, the look in the 3-D view). A value the surfaces
// share shows; one they differ on shows empty or indeterminate, and only
// what the user leaves given or changes is written back. Common values go
// through the record (CRSurfaceSheetValues); the other options are read from
// the surfaces and written to them by the pages. A page never shown writes
// nothing.
#pragma once

#include <vector>

#include "widgets/prop_sheet.h"

class CVogDoc;
class CColorBtn;
class CObArray;
class CGPicture;
class CParsedEdit;
class CRImageCombo;
class CRRoofSurface;
class CRSurfaceSheetValues;
class CSliderCtrlEx;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CRSurfaceSheet;

class CRRoofPlaneDialog : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 225;
  static constexpr int kIdHeight1 = 1121;
  static constexpr int kIdHeight2 = 1122;
  static constexpr int kIdPitch = 1116;
  static constexpr int kIdSameHeights = 1253;
  static constexpr int kIdHeightOffset = 1214;
  static constexpr int kIdHeightCalc = 1331;
  static constexpr int kIdAbsHeightCalc = 1359;
  static constexpr int kIdHidden0 = 1026;  // to 1028
  static constexpr int kIdJoinAtTop = 1218;
  static constexpr int kIdFollowOutline = 1220;
  static constexpr int kIdKeepCrossingPath = 1689;
  static constexpr int kIdSurfaceType = 1777;

  explicit CRRoofPlaneDialog(CRSurfaceSheet& sheet);
  // Takes the record's values before the page is shown.
  void vReadValues(const CRSurfaceSheetValues& values);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vHeight1Changed();
  void vSameHeightsClicked();
  void vRunHeightDialog();
  void vRunAbsHeightDialog();
  // The pitch as edit 1116 shows it.
  double dTypedPitch() const;

  CRSurfaceSheet& m_sheet;
  CParsedEdit* m_pHeight1;
  CParsedEdit* m_pHeight2;
  CParsedEdit* m_pPitch;
  QCheckBox* m_pSameHeights;
  QLineEdit* m_pHeightOffset;
  QPushButton* m_pHeightCalc;
  QPushButton* m_pAbsHeightCalc;
  QRadioButton* m_pHidden[3];
  QCheckBox* m_pJoinAtTop;
  QCheckBox* m_pFollowOutline;
  QCheckBox* m_pKeepCrossingPath;
  QCheckBox* m_pSurfaceType;

  // As the record gave them (2 for a value not given).
  short m_nPlaneType = 2;
  short m_nGetHeightP1 = 2;
  short m_nGetHeightP2 = 2;
  short m_nClipBaseLine = 2;
  short m_nGetHeightTr = 2;
  double m_dHeight1 = 0, m_dHeight2 = 0, m_dPitch = 0;
  bool m_bNoHeight1 = true, m_bNoHeight2 = true, m_bNoPitch = true;
  bool m_bHeight2Typed = false;
  bool m_bCopying = false;
};

class CRRoofPlaneDialog2 : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 477;
  static constexpr int kIdPicture = 1205;
  static constexpr int kIdSheeting = 1202;
  static constexpr int kIdTextHeight = 1091;
  static constexpr int kIdSymbolSize = 1143;
  static constexpr int kIdTopOffset = 1175;
  static constexpr int kIdCutSeparately = 1508;
  static constexpr int kIdLook = 1384;
  static constexpr int kIdColour = 1480;
  static constexpr int kIdOwnTransparency = 2001;
  static constexpr int kIdTransparency = 1977;
  static constexpr int kIdTransparencyLow = 1272;
  static constexpr int kIdTransparencyHigh = 1273;
  // The look combo's first three items.
  enum { kLookUntreated = 0, kLookPlain = 1, kLookOwnColour = 2 };

  explicit CRRoofPlaneDialog2(CRSurfaceSheet& sheet);
  void vReadValues(const CRSurfaceSheetValues& values);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vEnableLook();

  CRSurfaceSheet& m_sheet;
  CGPicture* m_pPicture;
  CParsedEdit* m_pSheeting;
  CParsedEdit* m_pTextHeight;
  CParsedEdit* m_pSymbolSize;
  CParsedEdit* m_pTopOffset;
  QCheckBox* m_pCutSeparately;
  CRImageCombo* m_pLook;
  CColorBtn* m_pColour;
  QCheckBox* m_pOwnTransparency;
  CSliderCtrlEx* m_pTransparency;
  QLabel* m_pTransparencyLow;
  QLabel* m_pTransparencyHigh;

  double m_dTextHeight = 0, m_dSymbolSize = 0, m_dTopOffset = 0;
  bool m_bNoTextHeight = true, m_bNoSymbolSize = true, m_bNoTopOffset = true;
  bool m_bColourChosen = false;
};

class CRSurfaceSheet : public CRPropertySheet {
  Q_OBJECT

 public:
  static constexpr UINT kCaption = 65113;

  explicit CRSurfaceSheet(QWidget* pParent = nullptr);

  void vSetValues(CRSurfaceSheetValues* pValues) { m_pValues = pValues; }
  CRSurfaceSheetValues& Values() const { return *m_pValues; }
  // Adds both pages, each reading the record, then runs the sheet.
  int DoModal() override;

  std::vector<CRRoofSurface*> m_surfaces;
  // The surfaces' project: the height calculators read and keep its values.
  CVogDoc* m_pDoc = nullptr;
  // A new surface's end height follows its start height while it is typed.
  bool m_bFollowHeight = false;

 protected:
  // The record starts empty; each shown page writes what it gives.
  void vOnSheetOK() override;

 private:
  CRSurfaceSheetValues* m_pValues = nullptr;
  CRRoofPlaneDialog m_page1;
  CRRoofPlaneDialog2 m_page2;
};

// The surfaces' property operation: true on OK.
bool bRunSurfaceSheet(CVogDoc* pDoc, CRSurfaceSheetValues& values, CObArray& surfaces, bool bFollowHeight);
