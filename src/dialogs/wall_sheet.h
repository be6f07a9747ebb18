// CRWallSheet: the wall property sheet (caption 62288) over one or more walls,
// with the pages CRWallProp1 (type and placement, over the walls' chains),
// CRWallProp2 (geometry and behaviour), CRWallProp3 (ends) and, with project
// setting 239, CRWallProp4 (counts). A control shows a value only when every
// wall concerned agrees; OK writes what holds a value, page by page, for the
// pages that were opened. Nothing is written before OK, so the one undo point
// the properties command records before the sheet covers the whole change.
// The work is wall_sheet_edit's.
//
// CRWallProp1 also serves the program preference sheet: there it edits the
// project's defaults for new walls and its current wall type, chosen from the
// preference sheet's working list of wall types.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/wall_sheet_edit.h"
#include "model/common_settings.h"
#include "widgets/prop_sheet.h"

class CColorBtn;
class CObArray;
class CGPicture;
class CParsedEdit;
class CRPrintColor;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CRWallSheet;

class CRWallProp1 : public CRPropPage {
  Q_OBJECT

 public:
  explicit CRWallProp1(CRWallSheet& sheet);
  // Preference mode: the wall types offered come from the preference sheet.
  CRWallProp1(CVogDoc& doc, std::function<std::vector<CRWallType*>()> wallTypes);

  static constexpr UINT kTemplate = 238;
  static constexpr int kIdType = 1022;
  static constexpr int kIdBase = 1112;
  static constexpr int kIdTop = 1114;
  static constexpr int kIdCavity = 1326;
  static constexpr int kIdOffset = 1093;
  static constexpr int kIdDir1 = 1026;
  static constexpr int kIdDir2 = 1027;
  static constexpr int kIdRef0 = 1028;  // to 1032
  static constexpr int kIdSection = 1048;
  static constexpr int kIdDirPicture = 1051;

  // Selects the type (or remembers it until the page opens); the combo shows
  // it only when the chain walls outside the sheet already have it.
  void vSetWallType(int nIndex);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;
  void vApply();
  // Preference mode, when the page has a window: the wall-type list anew,
  // with the entry at the index chosen (-1: the choice kept, moved back into
  // the list; the first entry when there is one).
  void vRefillWallTypes(int nIndex);
  bool bPrefMode() const { return m_pSheet == nullptr; }
  // Preference mode: the entry of the offered list that stands for a wall
  // type of the project (-1: none), when the list holds copies.
  std::function<int(const CRWallType*)> m_indexOfType;

 private:
  std::vector<CRWallType*> OfferedTypes() const;
  void vApplyDefaults();
  void vDirectionChanged(int nDir);
  void vRefreshPictures();
  int nCheckedDir() const;

  CRWallProp1(CVogDoc* pDoc, std::function<std::vector<CRWallType*>()> wallTypes);
  CVogDoc& Doc() const;

  CRWallSheet* m_pSheet;  // null in preference mode
  CVogDoc* m_pPrefDoc;
  std::function<std::vector<CRWallType*>()> m_wallTypes;
  std::vector<CRWall*> m_chains;
  int m_nPendingType = -1;
  int m_nDirState = 0;  // 0 undecided, 1, 2
  QComboBox* m_pType;
  CParsedEdit* m_pBase;
  CParsedEdit* m_pTop;
  CParsedEdit* m_pCavity;
  CParsedEdit* m_pOffset;
  QRadioButton* m_pDir[2];
  QRadioButton* m_pRef[5];
  CGPicture* m_pSection;
  CGPicture* m_pDirPicture;
};

class CRWallProp2 : public CRPropPage {
  Q_OBJECT

 public:
  explicit CRWallProp2(CRWallSheet& sheet);

  static constexpr UINT kTemplate = 239;
  static constexpr int kIdStartX = 1107, kIdStartY = 1108, kIdEndX = 1005, kIdEndY = 1008;
  static constexpr int kIdStartBase = 1109, kIdStartTop = 1110, kIdEndBase = 1012, kIdEndTop = 1014;
  static constexpr int kIdSameHeights = 1253;
  static constexpr int kIdType = 1111;
  static constexpr int kIdRole = 2192;
  static constexpr int kIdOpen = 1191;
  static constexpr int kIdBearing = 1486;
  static constexpr int kIdCutTruss = 1418;
  static constexpr int kIdFromRoof = 1419;
  static constexpr int kIdTolerance = 1420;
  static constexpr int kIdOwnColour = 1796;
  static constexpr int kIdColour = 1480;

  void vSetWallType(int nIndex);
  BOOL OnInitDialog() override;
  CRGeometryChanges Apply();

 private:
  void vApplyRules();
  void vFireWallRule();

  CRWallSheet& m_sheet;
  int m_nPendingType = -1;
  CParsedEdit* m_pFields[8];  // start x, y, end x, y, start base, top, end base, top
  QCheckBox* m_pSameHeights;
  QComboBox* m_pType;
  QComboBox* m_pRole;
  QCheckBox* m_pOpen;
  QCheckBox* m_pBearing;
  QCheckBox* m_pCutTruss;
  QCheckBox* m_pFromRoof;
  CParsedEdit* m_pTolerance;
  QCheckBox* m_pOwnColour;
  CColorBtn* m_pColour;
  bool m_bColourChosen = false;
  std::vector<CRPrintColor*> m_aPrintColors;
};

class CRWallProp3 : public CRPropPage {
  Q_OBJECT

 public:
  explicit CRWallProp3(CRWallSheet& sheet);

  static constexpr UINT kTemplate = 240;
  // [start, end]
  static constexpr int kIdLinked[2] = {1036, 1040};
  static constexpr int kIdAngle[2] = {1000, 1002};
  static constexpr int kIdOffset[2] = {1001, 1003};
  static constexpr int kIdEndFlag[2] = {1039, 1041};
  static constexpr int kIdAbsAngle[2] = {1060, 1062};

  BOOL OnInitDialog() override;
  void vApply();

 private:
  void vLinkRule(int nEnd);

  CRWallSheet& m_sheet;
  QCheckBox* m_pLinked[2];
  CParsedEdit* m_pAngle[2];
  CParsedEdit* m_pOffset[2];
  QCheckBox* m_pEndFlag[2];
  QCheckBox* m_pAbsAngle[2];
};

class CRWallProp4 : public CRPropPage {
  Q_OBJECT

 public:
  explicit CRWallProp4(CRWallSheet& sheet);

  static constexpr UINT kTemplate = 958;
  static constexpr int kIdManual[3] = {1036, 1039, 1040};
  static constexpr int kIdCount[3] = {1000, 1001, 1002};

  BOOL OnInitDialog() override;
  void vApply();

 private:
  CRWallSheet& m_sheet;
  QCheckBox* m_pManual[3];
  CParsedEdit* m_pCount[3];
};

class CRWallSheet : public CRPropertySheet {
  Q_OBJECT

 public:
  // The sheet over walls of the project given.
  explicit CRWallSheet(CVogDoc* pDoc, QWidget* pParent = nullptr);

  static constexpr UINT kCaption = 62288;

  int DoModal() override;

  std::vector<CRWall*> m_walls;
  bool m_bBearingChanged = false;

  CVogDoc& Doc() const { return *m_pDoc; }
  CRWallProp1& Page1() { return m_page1; }
  CRWallProp2& Page2() { return m_page2; }

 protected:
  void vOnSheetOK() override;

 private:
  CVogDoc* m_pDoc;
  CRWallProp1 m_page1;
  CRWallProp2 m_page2;
  CRWallProp3 m_page3;
  CRWallProp4 m_page4;
};

// The walls' properties operation: 0 cancelled, 1 OK, 2 OK with a changed
// bearing-wall flag (the walls' hook).
int nRunWallSheet(CObArray& walls);
