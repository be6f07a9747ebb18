// CRTrussPlan: the first page of the truss property sheet. It shows and edits
// what places the edited trusses in the plan and names them: the type, the
// mark and its sub-group text, the end points and their links, plies and ply
// thickness, the quantity and its lock, the girder, chamfer and stub
// settings, the label height, the angle, the alignment and the group.
// A value shows only when every edited truss agrees; an empty field, an
// indeterminate box or a combo without selection changes nothing on OK.
//
// The sheet reads the new mark (bGetNewMark, which tells the mark-change
// observers) and the group (nGetGroupChoice) before any page applies.
#pragma once

#include <optional>
#include <vector>

#include "dialogs/truss_sheet/truss_page.h"

class CColorBtn;
class CGSpread;
class CParsedEdit;
class CRPrintColor;
class QCheckBox;
class QComboBox;
class QLineEdit;

enum : UINT {
  IDS_TRUSS_PLAN_MIXED_MARK = 64815,  // "%s": the mark would join plan trusses and list entries
  IDS_TRUSS_PLAN_BAD_NUMBER = 65310,
  IDS_TRUSS_PLAN_BAD_PLIES = 65311,
  IDS_TRUSS_PLAN_BAD_THICKNESS = 65312,
  IDS_TRUSS_PLAN_BAD_QUANTITY = 65313,
};

// Rows 2 up to the last take their share of the total; row 1 takes the rest.
// A row without a value (nullopt) leaves row 1 empty. Rows are indexed from 0
// here (index 0 is row 1).
void vBalanceGroupQuantities(int nTotal, std::vector<std::optional<int>>& rows);

// The UK codes keep a girder at 2 plies or more; they and code 15 allow 4 at most.
int nLimitPlies(int nDesignCode, bool bGirder, int nPlies);

class CRTrussPlan : public CRTrussPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 267;
  enum : int {
    kIdType = 1022,
    kIdMark = 1126,
    kIdSubGroup = 1237,
    kIdRefLine = 1132,
    kIdAlign1 = 1167,
    kIdAlign2 = 1169,
    kIdQuantity = 1609,
    kIdQuantityLock = 1614,
    kIdPieces = 1611,
    kIdPlies = 1127,
    kIdThickness = 1123,
    kIdEnd0X = 1128,
    kIdEnd0Y = 1129,
    kIdEnd1X = 1006,
    kIdEnd1Y = 1009,
    kIdExtend0 = 1124,
    kIdExtend1 = 1125,
    kIdLink0 = 1131,
    kIdLink1 = 1038,
    kIdStub0 = 1402,
    kIdStub1 = 1403,
    kIdTextHeight = 1091,
    kIdAngle = 1093,
    kIdGirder = 1319,
    kIdGirderLabel = 1320,
    kIdChamfer = 1410,
    kIdGroup = 1913,
    kIdGroupLabel = 1284,
    kIdChamferValue = 1982,
    kIdRoofLineFlag = 1808,
    kIdHeight = 1608,
    kIdHeightLabel = 1180,
    kIdOwnColour = 1796,
    kIdColour = 1480,
    kIdGroupGrid = 1610,
  };
  static constexpr UINT kGroupGridHeader = 65443;

  CRTrussPlan();
  ~CRTrussPlan() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL bCanClose() override;

  // For the sheet's OK.
  bool bMarkMixesKinds() const;
  // The typed mark (false when the page was never opened or the field is
  // empty); tells the observers when it differs, ignoring case, from the
  // mark the page opened with.
  bool bGetNewMark(CString& sMark, const CGPageObserverList* pObservers);
  int nGetGroupChoice() const;

  // Handlers.
  void OnPliesOrGirderChanged();
  void OnMarkKillFocus();
  void OnTypeChanged();
  void vUpdateEnabling();
  // List entries with quantities per group: one grid row per group; row 1
  // takes what the others leave of the quantity.
  void vSetupGroupGrid();
  void vBalanceGroupGrid();
  // A quantity typed in the grid: the field takes the sum.
  void OnGridChanged();

  QComboBox* m_pType;
  QLineEdit* m_pMark;
  QLineEdit* m_pSubGroup;
  QComboBox* m_pRefLine;
  QComboBox* m_pAlign1;
  QComboBox* m_pAlign2;
  CParsedEdit* m_pQuantity;
  QCheckBox* m_pQuantityLock;
  QLineEdit* m_pPieces;
  CParsedEdit* m_pPlies;
  CParsedEdit* m_pThickness;
  CParsedEdit* m_pEnd[2][2];  // [end][x, y]
  CParsedEdit* m_pExtend[2];
  QComboBox* m_pLink[2];
  QCheckBox* m_pStub[2];
  CParsedEdit* m_pTextHeight;
  CParsedEdit* m_pAngle;
  QComboBox* m_pGirder;
  QCheckBox* m_pChamfer;
  QComboBox* m_pGroup;
  QCheckBox* m_pChamferValue;  // -1 unset (indeterminate), 0, 1
  QCheckBox* m_pRoofLineFlag;  // main type 3 only
  CParsedEdit* m_pHeight;      // the type-4 or type-10 height
  QCheckBox* m_pOwnColour;     // the trusses' print colours: use when printing
  CColorBtn* m_pColour;
  std::vector<CRPrintColor*> m_aPrintColors;
  bool m_bColourChosen = false;
  CGSpread* m_pGroupGrid;

  CString m_sInitialMark;
  CString m_sInitialText;
  int m_nPiecesPerPly = -1;

 private:
  bool bAllBasic() const;
  bool bAnyBasic() const;
  bool bGroupGridInUse() const;
  bool m_bBalancing = false;
  void vFillTypes();
};
