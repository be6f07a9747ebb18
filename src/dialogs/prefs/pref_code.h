// CRPrefCode: the design-code page. The user picks the project's design code
// and sets the loads and switches that depend on it: snow and wind load, snow
// zone and altitude, region, exposure, the code's choice and value lists,
// building dimensions, duration classes and the code's switches. Which
// controls show depends on the code picked and on its code file.
//
// In preference mode (the truss preference sheet) the page edits the
// project's defaults and its design code: every pick sets the project's code
// at once, OK keeps it and Cancel sets the first code back. In truss mode
// (the truss property sheet) it edits the design-code records of the trusses
// the sheet edits; the code cannot be changed there, and a control shows a
// value only when all trusses agree.
//
// Loads are kept in N/m2 and shown through the project's load unit.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "dialogs/prefs/page_observer.h"
#include "dialogs/prefs/pref_sheet.h"
#include "platform/string_ids.h"

class CGPicture;
class CParsedEdit;
class CRCodeData;
class CRTruss;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

enum : UINT {
  IDS_CODE_SNOW_LABEL = 64181,
  IDS_CODE_WIND_LABEL = 64182,
  IDS_CODE_WIND_PRESSURE_LABEL = 61859,
  IDS_CODE_DURATION_MEDIUM = 61888,
  IDS_CODE_DURATION_SHORT = 61889,
  IDS_CODE_DURATION_INSTANT = 61890,
  IDS_CODE_MAN_LOADS = 61920,     // a block: the count, then the items
  IDS_CODE_PLATE_MODELS = 61909,  // a block: the count, then the items
  IDS_CODE_APPLY_ALL_QUESTION = 62942,
  IDS_CODE_INFO_SECTION = IDS_INFO_DLG_SECTION,
  IDS_CODE_INFO_KEY = 64703,
  IDS_CODE_INFO_CHECK = IDS_DONT_SHOW_AGAIN,
  IDS_CODE_INFO_TEXT = 64702,
};

// In the truss property sheet the page listens for the mark change: its
// values then belong to the old mark and are not written.
class CRPrefCode : public CRPropPage, public CRMarkChangeObserver {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 269;
  enum : int {
    kIdCode = 1159,
    kIdUkOption = 1409,
    kIdD6Option = 2019,
    kIdNsOption = 2094,
    kIdCodeLoads = 1172,
    kIdChoiceA = 1161,
    kIdChoiceALabel = 1190,
    kIdChoiceB = 1164,
    kIdChoiceBLabel = 1165,
    kIdRegion = 1722,
    kIdRegionLabel = 1723,
    kIdExposure = 1724,
    kIdExposureLabel = 1725,
    kIdValueList = 1168,
    kIdValueListLabel = 1166,
    kIdMoist = 1712,
    kIdMoistLabel = 1713,
    kIdSnow = 1162,
    kIdSnowLabel = 1317,
    kIdWind = 1163,
    kIdWindLabel = 1318,
    kIdInsideWind = 2046,
    kIdInsideWindCalc = 2047,
    kIdPlateTolerance = 2112,
    kIdPlateToleranceLabel = 2113,
    kIdLastSystem = 1663,
    kIdSnowLineA = 1983,
    kIdSnowLineB = 1984,
    kIdSnowLineLabel = 1985,
    kIdAltitudeLabel = 1661,
    kIdAltitude = 1662,
    kIdAltitudeUnit = 1664,
    kIdBuildingLabel = 1996,
    kIdBuildingPicture = 1205,
    kIdBuildingHeight = 1997,
    kIdBuildingWidth = 1998,
    kIdBuildingLength = 1999,
    kIdHeightOutside = 2000,
    kIdLoadPartDuo = 2038,
    kIdInsideWindSwitch = 2040,
    kIdWindOvh = 2105,
    kIdManLoad = 2106,
    kIdManLoadLabel = 2107,
    kIdPlateModel = 3110,
    kIdPlateModelLabel = 3109,
    kIdAutoTCLive = 1805,
    kIdSnowZoneLabel = 1970,
    kIdSnowZone = 1971,
    kIdDurationGroup = 2145,
    kIdSnowDurationLabel = 2146,
    kIdSnowDuration = 2147,
    kIdWindDurationLabel = 2148,
    kIdWindDuration = 2149,
    kIdWindCalc = 1331,
  };
  // The building sketches: this bitmap plus the code file's building type.
  static constexpr UINT kBuildingBitmaps = 3032;

  // The page works on the project (its code, its settings, its trusses).
  explicit CRPrefCode(CVogDoc& doc);
  ~CRPrefCode() override;

  // Preference mode; set by the truss preference sheet before the page opens.
  void vSetPreferenceMode(bool bOn) { m_bPreference = bOn; }
  bool bIsPreferenceMode() const { return m_bPreference; }
  // Truss mode: the sheet's edited trusses and the trusses sharing their marks.
  void vSetTrussLists(const std::vector<CRTruss*>& edited, const std::vector<CRTruss*>& sameMark);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // The picked code becomes the project's code and the controls follow its
  // code file; with notification the sibling pages are told.
  void vApplyCodeLayout(bool bNotify);
  void vUpdateEnabling();
  // The snow load of zone n (from 1) in N/m2 at the altitude typed; -1 for a
  // zone without a value.
  double dGetZoneSnowLoad(int nZone);
  void vUpdateSnowLoad();
  // The wind calculator of the code for the wind load, or for the inside-wind value.
  void vRunWindCalc(bool bInsideWind);
  // Writes the page's values into every truss of the project (after asking).
  void vApplyToAllTrusses();

  bool bIsChanged() const { return m_bChanged; }
  bool bHasSnowZones() const { return m_bSnowZones; }
  int nGetDecimals() const { return m_nDecimals; }

  // The controls, for the sheet and the tests.
  QComboBox* m_pCode;
  QCheckBox* m_pUkOption;
  QCheckBox* m_pD6Option;
  QCheckBox* m_pNsOption;
  QCheckBox* m_pCodeLoads;
  QComboBox* m_pChoiceA;
  QLabel* m_pChoiceALabel;
  QComboBox* m_pChoiceB;
  QLabel* m_pChoiceBLabel;
  QComboBox* m_pRegion;
  QLabel* m_pRegionLabel;
  QComboBox* m_pExposure;
  QLabel* m_pExposureLabel;
  QComboBox* m_pValueList;
  QLabel* m_pValueListLabel;
  CParsedEdit* m_pMoist;
  QLabel* m_pMoistLabel;
  CParsedEdit* m_pSnow;
  QLabel* m_pSnowLabel;
  CParsedEdit* m_pWind;
  QLabel* m_pWindLabel;
  CParsedEdit* m_pInsideWind;
  QLabel* m_pInsideWindLabel;
  QPushButton* m_pInsideWindCalc;
  CParsedEdit* m_pPlateTolerance;
  QLabel* m_pPlateToleranceLabel;
  QCheckBox* m_pLastSystem;
  QCheckBox* m_pSnowLineA;
  QCheckBox* m_pSnowLineB;
  QLabel* m_pSnowLineLabel;
  QLabel* m_pAltitudeLabel;
  CParsedEdit* m_pAltitude;
  QLabel* m_pAltitudeUnit;
  QLabel* m_pBuildingLabel;
  CGPicture* m_pBuildingPicture;
  CParsedEdit* m_pBuildingHeight;
  CParsedEdit* m_pBuildingWidth;
  CParsedEdit* m_pBuildingLength;
  QCheckBox* m_pHeightOutside;
  QCheckBox* m_pLoadPartDuo;
  QCheckBox* m_pInsideWindSwitch;
  QCheckBox* m_pWindOvh;
  QComboBox* m_pManLoad;
  QLabel* m_pManLoadLabel;
  QComboBox* m_pPlateModel;
  QLabel* m_pPlateModelLabel;
  QCheckBox* m_pAutoTCLive;
  QLabel* m_pSnowZoneLabel;
  QComboBox* m_pSnowZone;
  QLabel* m_pDurationGroup;
  QLabel* m_pSnowDurationLabel;
  QComboBox* m_pSnowDuration;
  QLabel* m_pWindDurationLabel;
  QComboBox* m_pWindDuration;
  QPushButton* m_pWindCalc;

 signals:
  // The user picked a code (the sibling pages follow it).
  void codeChanged(int nCode);

 private:
  CVogDoc* pDoc() const { return &m_doc; }
  short nSelectedCode() const;
  CString sCodeFileOf(short nCode) const;
  void vCollectCodeData();
  void vFillCodeCombo();
  void vSetFromCommon();
  void vSetFromRecords();
  void vSelectZoneOfSnowLoad();
  void vApplyInsideWindRule();
  void vSetLoadLabels();
  void vShowLoad(CParsedEdit* pEdit, double dStored);
  std::optional<double> StoredLoad(CParsedEdit* pEdit);
  // What the controls hold: a control without a value gives none.
  struct CRValues;
  CRValues ReadValues();
  void vWriteCommon(const CRValues& v, bool& bProjectChanged);
  // Writes into one record (and the truss's inside-wind value); true when a
  // value that matters for the design changed by more than its tolerance.
  bool bWriteRecord(const CRValues& v, CRCodeData& record, CRTruss& truss, double dLoadTolerance, bool bSnowSwitches);
  void vRefreshAllViews();

  CVogDoc& m_doc;
  bool m_bPreference = false;
  std::vector<CRTruss*> m_aEdited;
  std::vector<CRTruss*> m_aSameMark;
  std::vector<CRCodeData*> m_aRecords;
  std::vector<CRTruss*> m_aTrusses;
  short m_nInitialCode = 0;
  BYTE m_bInitial7 = 0;
  BYTE m_bInitial23 = 0;
  short m_nLayoutCode = -1;  // the code whose layout the page shows
  std::map<int, CString> m_codeStems;
  bool m_bSnowZones = false;
  bool m_bChanged = false;
  bool m_bInitialised = false;
  bool m_bSuppress = true;
  int m_nDecimals = 3;
};
