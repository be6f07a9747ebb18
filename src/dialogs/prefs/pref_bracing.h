// Three pages of the program preference sheet over the project's defaults
// of metal work, bracing and battens; every value lives in the project (its
// common settings, its bracing settings and its four batten records).
//
// CRPrefMetalwork: the size metal loads and supports are drawn with, three
//   switches of the metal loads, and the walls' two distances with their switch.
// CRPrefBracing: the bracing settings (text height, board or floor sizes,
//   stock length and extra length) and the brace-type list. Floor projects
//   edit the floor sizes and keep the others as they were; the UK controls
//   show only for a UK design code outside floor projects.
// CRPrefBattens: the four batten records in a grid (none in floor projects).
//
// Each page reads the project when it opens and writes it only in its OK.
#pragma once

#include "platform/string_ids.h"
#include "widgets/prop_sheet.h"

class CGSpread;
class CParsedEdit;
class CRBracingList;
class CVogDoc;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

enum : UINT {
  IDS_PREF_METALWORK_CAPTION = 60525,
  IDS_PREF_METALWORK_LABELS = 60526,
  IDS_PREF_BRACING_CAPTION = 60527,
  IDS_PREF_BRACING_LABELS = 60528,
  IDS_PREF_BATTENS_CAPTION = 60529,
  IDS_PREF_VALUE_NOT_NUMBER = 60530,                // "%s" the text, "%s" where it was typed
  IDS_PREF_UK_STEP_RANGE = 60531,                   // "%s" typed, "%d".."%d" the range
  IDS_BRACE_POSITIONS = IDS_LIST_BRACE_TYPE_COUNT,  // the number of positions of the type list
  IDS_BRACE_SA_TYPE2 = 65480,
  IDS_BRACE_SA_TYPE5 = 65481,
  IDS_BRACE_FLOOR_LABEL1 = 65432,
  IDS_BRACE_FLOOR_LABEL2 = 65431,
  IDS_BATTENS_HEADERS = 60532,  // the grid's column headers
  IDS_BATTEN_ROW1 = 60533,      // .. 60536, the rows' headers
};

class CRPrefMetalwork : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 455;
  static constexpr int kIdSize = 1187;
  static constexpr int kIdSwitch1 = 1440;  // .. 1442
  static constexpr int kIdWallSwitch = 1151;
  static constexpr int kIdWallDistance1 = 1000;
  static constexpr int kIdWallDistance2 = 1001;

  explicit CRPrefMetalwork(CVogDoc& doc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vUpdateEnabling();

  CParsedEdit* m_pSize;
  QCheckBox* m_apSwitch[3];
  QCheckBox* m_pWallSwitch;
  CParsedEdit* m_pWallDistance1;
  CParsedEdit* m_pWallDistance2;

 private:
  CVogDoc& m_doc;
  bool m_bInitialised = false;
};

class CRPrefBracing : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 470;
  static constexpr int kIdList = 1478;
  static constexpr int kIdEditType = 1379;
  static constexpr int kIdTextHeight = 1475;
  static constexpr int kIdSize1 = 1476;
  static constexpr int kIdSize2 = 1123;
  static constexpr int kIdSecond1 = 1000;
  static constexpr int kIdSecond2 = 1001;
  static constexpr int kIdStrongback1 = 1002;
  static constexpr int kIdStrongback2 = 1003;
  static constexpr int kIdGrade = 1321;
  static constexpr int kIdStockLength = 1473;
  static constexpr int kIdExtraPct = 1477;
  static constexpr int kIdUkFlag = 1615;
  static constexpr int kIdUkDesign = 1625;
  static constexpr int kIdIntStab = 1968;
  static constexpr int kIdUkStep1 = 1535;
  static constexpr int kIdUkStep2 = 1536;
  static constexpr int kIdLabel1 = 1272;
  static constexpr int kIdLabel2 = 1277;
  // The two UK values run from 0 to 3.
  static constexpr int kUkStepMax = 3;

  explicit CRPrefBracing(CVogDoc& doc);

  BOOL OnInitDialog() override;
  // The UK values outside their range are named and refused, on leaving
  // the page and before the sheet applies anything.
  BOOL OnKillActive() override;
  BOOL bCanClose() override;
  void OnOK() override;
  void vUpdateEditButton();

  CRBracingList* m_pList;
  QPushButton* m_pEditType;
  CParsedEdit* m_pTextHeight;
  CParsedEdit* m_pSize1;
  CParsedEdit* m_pSize2;
  CParsedEdit* m_pSecond1;
  CParsedEdit* m_pSecond2;
  CParsedEdit* m_pStrongback1;
  CParsedEdit* m_pStrongback2;
  CParsedEdit* m_pGrade;
  CParsedEdit* m_pStockLength;
  CParsedEdit* m_pExtraPct;
  QCheckBox* m_pUkFlag;
  QCheckBox* m_pUkDesign;
  QCheckBox* m_pIntStab;
  QLineEdit* m_pUkStep1;
  QLineEdit* m_pUkStep2;
  QLabel* m_pLabel1;
  QLabel* m_pLabel2;

  bool m_bFloor = false;
  bool m_bUkLayout = false;

 private:
  bool bValuesValid();

  CVogDoc& m_doc;
  bool m_bInitialised = false;
};

class CRPrefBattens : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3084;
  static constexpr int kIdGrid = 1033;
  static constexpr int kIdPicture = 1048;
  static constexpr int kRecords = 4;
  static constexpr int kValues = 7;

  explicit CRPrefBattens(CVogDoc& doc);

  BOOL OnInitDialog() override;
  // A cell that holds no number is named and refused, on leaving the page
  // and before the sheet applies anything.
  BOOL OnKillActive() override;
  BOOL bCanClose() override;
  void OnOK() override;

  CGSpread* m_pGrid;
  QLabel* m_pPicture;

 private:
  bool bValuesValid();

  CVogDoc& m_doc;
  bool m_bInitialised = false;
};
