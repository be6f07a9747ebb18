// CRTrussLoad: the load page of the truss property sheet. It shows and edits
// the dead and live loads of the edited trusses' definitions (one list per
// distinct mark), the centre spacing, the time-case, hoist-load and
// load-transfer switches, the small-building, plaster-board and tank values
// of the codes that have them, and the building type, whose choice can set
// the live loads of numbers 4 and 3 from a fixed table.
//
// Loads are kept in N/m2 and shown through the project's load unit. The page
// listens for the mark change: when the user typed another mark the page
// writes nothing, since its values belong to the old mark's definition. A
// design-code change reaches it through the sheet's sibling query.
//
// In defaults mode (the truss preference sheet) the page edits the project's
// defaults for new trusses instead: the project's dead-load and live-load
// lists and its common settings; the apply-to-all button then writes the
// loads, the spacing, the tank load and the time-case switch into the
// project's trusses.
#pragma once

#include <optional>
#include <vector>

#include "dialogs/truss_sheet/truss_page.h"
#include "model/common_settings.h"
#include "platform/string_ids.h"

class CGSpread;
class CParsedEdit;
class QAbstractButton;
class QCheckBox;
class CRDeadLoad;
class CRLiveLoad;
class QComboBox;
class QLabel;

enum : UINT {
  IDS_LOAD_DEAD_HEADER = 62745,
  IDS_LOAD_LIVE_HEADER = 62746,
  IDS_LOAD_TANK_LABEL = IDS_OUTPUT,
  IDS_LOAD_PLASTER_LABEL = 64720,
  IDS_LOAD_BAD_NUMBER = 64821,
  IDS_LOAD_UPLIFT_HEADER = 64649,
  IDS_LOAD_TRANSFER_OFF = 64522,
  IDS_LOAD_RECEIVER_OFF = 64523,
  IDS_LOAD_SOURCE_OFF = 62027,
};

// One row of the building-type table: live load of number 4 (with its
// factor and Psi2) and of number 3.
struct CRBuildingTypeRow {
  bool bFirst;
  double dFirst;
  double dFactor;
  double dPsi2;
  bool bSecond;
  double dSecond;
};
// Row t of the table for the variant (on/off value 7 picks the second half);
// nullptr outside the table.
const CRBuildingTypeRow* pBuildingTypeRow(int nType, bool bSecondHalf);

class CRTrussLoad : public CRTrussPage, public CRMarkChangeObserver, public CRTrussDefaultsPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 268;
  enum : int {
    kIdDeadGrid = 1155,
    kIdLiveGrid = 1035,
    kIdCCBox = 1154,
    kIdCC = 1152,
    kIdSmallBuilding = 1471,
    kIdPlasterBox = 1617,
    kIdPlaster = 1618,
    kIdPlasterLabel = 1619,
    kIdTank = 1923,
    kIdTankLabel = 1922,
    kIdHoist = 1963,
    kIdGableWind = 1969,
    kIdTimeCases = 1972,
    kIdBuildingType = 1751,
    kIdBuildingDesc = 1752,
    kIdPsi2 = 1758,
    kIdReceiver = 2058,
    kIdSource = 2057,
    kIdSelfWeight = 1157,
    kIdConstruction = 1567,
    kIdUpliftBox = 1556,
    kIdUpliftGrid = 1557,
    kIdLoadTransfer = 1398,
    kIdIntJoist = 1711,
    kIdIntJoistLabel = 1709,
    kIdIntJoistUnit = 1710,
    kIdDrawPrefs = 2003,
  };
  // Live-load grid columns.
  enum : int { kLiveName = 1, kLiveValue = 2, kLiveFactor = 3, kLiveFlag = 4, kLiveNumber = 5 };
  // Dead-load grid columns.
  enum : int { kDeadKind = 1, kDeadName = 2, kDeadValue = 3, kDeadFactor = 4 };

  CRTrussLoad();
  ~CRTrussLoad() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;
  BOOL bCanClose() override;
  // Defaults mode: command 1248 of the truss preference sheet.
  void vApplyToAllTrusses() override;
  bool bViewsChanged() const override { return m_bViewsChanged; }
  // Column 2 of a live-load row is editable only while its flag (column 4)
  // is on, column 3 only then and when the row's factor is not fixed.
  void vLockLiveRows();
  // A click on a live row's flag (or, with the header row, on the column's title).
  void vClickLiveFlag(int nRow);
  // A cleared box leaves its grid read-only.
  void vApplyGridSwitch(QCheckBox* pBox, CGSpread* pGrid, int nValueCol);
  LRESULT OnQuerySiblings(UINT nCode, LPARAM lParam) override;

  // The layout for the document's design code; with the flags the building
  // types are filled again and the chosen type applied.
  void vShowForCode(bool bRefillBuildingType, bool bApplyBuildingType);
  void vApplyBuildingType(bool bLabelOnly);

  // The trusses whose load lists the grids show and OK writes.
  std::vector<CRTruss*> LoadTrusses(bool bForWriting) const;

  CGSpread* m_pDead;
  CGSpread* m_pLive;
  QCheckBox* m_pCCBox;
  CParsedEdit* m_pCC;
  QCheckBox* m_pSmallBuilding;
  QCheckBox* m_pPlasterBox;
  CParsedEdit* m_pPlaster;
  QLabel* m_pPlasterLabel;
  CParsedEdit* m_pTank;
  QLabel* m_pTankLabel;
  QCheckBox* m_pHoist;
  QCheckBox* m_pGableWind;
  QCheckBox* m_pTimeCases;
  QComboBox* m_pBuildingType;
  QLabel* m_pBuildingTypeLabel = nullptr;
  QLabel* m_pBuildingDesc;
  QLabel* m_pPsi2;
  QCheckBox* m_pReceiver;
  QCheckBox* m_pSource;
  QCheckBox* m_pSelfWeight;
  QCheckBox* m_pConstruction;
  QCheckBox* m_pUpliftBox;
  CGSpread* m_pUplift;
  QCheckBox* m_pLoadTransfer;
  CParsedEdit* m_pIntJoist;
  QLabel* m_pIntJoistLabel;
  QAbstractButton* m_pDrawPrefs;

  short m_nInitBuildingType = -1;
  short m_nInitCode = -1;
  short m_nShownCode = -1;

 private:
  double dShown(double dStored) const;
  double dStored(double dShown) const;
  int nDecimals() const;
  void vFillGrids();
  void vInitDefaults();
  void vInitTrusses();
  void vFillUplift(std::optional<bool> bOn, std::optional<double> d1, std::optional<double> d2);
  void vOnDefaultsOK();
  void vOnDrawPrefs();
  std::vector<CRDeadLoad*> ShownDeadLists() const;
  std::vector<CRLiveLoad*> ShownLiveLists() const;
  void vFillBuildingTypes();
  std::optional<double> CellNumber(CGSpread* pGrid, int nCol, int nRow, bool* pBad = nullptr) const;

  std::vector<CRTruss*> m_ltSources;
  std::vector<bool> m_liveFixed;  // per live-load row: its factor is fixed by the code file
  std::vector<CRTruss*> m_notMain4;
  bool m_bViewsChanged = false;
  bool m_bFilled = false;
};
