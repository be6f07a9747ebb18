// Two pages of the program preference sheet over project defaults kept in
// the project's common settings, so that they travel with the project file:
//
// CRPrefRoof: what new roof surfaces and the roof commands start from (plane
//   angle, base-line height and three further surface values, a three-way
//   surface choice), two input switches and two choices of the wall macros.
//   A new default plane angle also becomes every angle of the project's
//   roof-plane macros.
// CRPrefMisc: dimension-line defaults, the automatic wall dimensioning, the
//   size of symbols, the document's dimension unit (millimetres or metres)
//   and the project's length unit.
//
// Both read the document when they open and write it only in their OK.
#pragma once

#include "widgets/prop_sheet.h"

class CParsedEdit;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QRadioButton;

enum : UINT {
  IDS_PREF_ROOF_CAPTION = 60503,
  IDS_PREF_ROOF_LABELS = 60504,  // the controls' texts, "|"-separated
  IDS_PREF_MISC_CAPTION = 60505,
  IDS_PREF_MISC_LABELS = 60506,  // the controls' texts, "|"-separated
  IDS_DIM_UNIT_METRES = 63034,
  IDS_DIM_UNIT_MILLIMETRES = 63037,
};

class CRPrefRoof : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 271;
  static constexpr int kIdAngle = 1116;
  static constexpr int kIdBaseHeight = 1091;
  static constexpr int kIdValue17 = 1187;
  static constexpr int kIdValue48 = 1143;
  static constexpr int kIdValue20 = 1202;
  static constexpr int kIdChoice0 = 1026;  // .. 1028
  static constexpr int kIdFixedHeight = 1439;
  static constexpr int kIdPointSwitch = 1912;
  static constexpr int kIdWallChoiceA0 = 1029;
  static constexpr int kIdWallChoiceA1 = 1030;
  static constexpr int kIdWallChoiceB0 = 1031;
  static constexpr int kIdWallChoiceB1 = 1032;
  // A new plane angle closer than this to the old one leaves the plane macros alone.
  static constexpr double kAngleTolerance = 0.1;
  static constexpr int kMaxTextLength = 38;

  explicit CRPrefRoof(CVogDoc& doc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vUpdateEnabling();

  CParsedEdit* m_pAngle;
  CParsedEdit* m_pBaseHeight;
  CParsedEdit* m_pValue17;
  CParsedEdit* m_pValue48;
  CParsedEdit* m_pValue20;
  QRadioButton* m_apChoice[3];
  QCheckBox* m_pFixedHeight;
  QCheckBox* m_pPointSwitch;
  QRadioButton* m_apWallA[2];
  QRadioButton* m_apWallB[2];

 private:
  CVogDoc& m_doc;
  CGRadioMap m_mapWallA;
  CGRadioMap m_mapWallB;
};

class CRPrefMisc : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 274;
  static constexpr int kIdTextHeight = 1185;
  static constexpr int kIdLegLength = 1186;
  static constexpr int kIdAutoDistance = 1430;
  static constexpr int kIdParallelDistance = 1431;
  static constexpr int kIdSymbolSize = 2021;
  static constexpr int kIdAutoDimension = 1438;
  static constexpr int kIdOwnOutline = 1132;
  static constexpr int kIdWallLine1 = 1067;  // .. 1070
  static constexpr int kIdWorkstationSwitch = 1604;
  static constexpr int kIdDimUnit = 1228;
  static constexpr int kIdLengthUnit = 1316;

  explicit CRPrefMisc(CVogDoc& doc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vUpdateEnabling();

  CParsedEdit* m_pTextHeight;
  CParsedEdit* m_pLegLength;
  CParsedEdit* m_pAutoDistance;
  CParsedEdit* m_pParallelDistance;
  CParsedEdit* m_pSymbolSize;
  QCheckBox* m_pAutoDimension;
  QCheckBox* m_pOwnOutline;
  QRadioButton* m_apWallLine[4];
  QCheckBox* m_pWorkstationSwitch;
  QComboBox* m_pDimUnit;
  QComboBox* m_pLengthUnit;

 private:
  CVogDoc& m_doc;
};
