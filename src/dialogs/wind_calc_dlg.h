// CWindCalcDlg: the wind load of a project by the standard method of
// BS 6399-2 for the design codes UK and ECGB. It edits the project's wind
// settings, looks the terrain and building factor Sb up in the standard's
// Table 4 unless Sb is typed, and keeps the site altitude and the altitude
// factor in step unless they are unlinked. A calculation that gives no number
// shows so in the result field and OK stays disabled; a negative result (the
// method does not apply) must be confirmed.
// Its caller is the design-code page's CRPrefCode::vRunWindCalc (for codes 3 and 102):
// it presets the result with the wind-load field's number and on OK writes
// the result back into the field. That page waits for the preference sheets
// and the design codes' files, so the dialog is reached from no menu yet.
#pragma once

#include <memory>

#include "platform/qt/dialog.h"
#include "platform/string_ids.h"

class CParsedEdit;
class CRWindSettings;
class CRUnit;
class QCheckBox;
class QComboBox;
class QAbstractButton;

// Whether a wind calculator's OK takes its result: the result is valid (the
// OK button is enabled) and, when it is negative, the user confirms it.
bool bWindResultAccepted(bool bValid, float fResult);

class CWindCalcDlg : public CDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 378;
  static constexpr UINT kIdsBuildingTypes = 64226;
  static constexpr UINT kIdsNoResult = IDS_NO_RESULT;
  static constexpr int kIdBuildingType = 1340;
  static constexpr int kIdVb = 1341;
  static constexpr int kIdAltitude = 1342;
  static constexpr int kIdSa = 1343;
  static constexpr int kIdSd = 1344;
  static constexpr int kIdSs = 1349;
  static constexpr int kIdSp = 1339;
  static constexpr int kIdSb = 1348;
  static constexpr int kIdHeight = 1360;
  static constexpr int kIdTownDist = 1345;
  static constexpr int kIdSeaDist = 1346;
  static constexpr int kIdResult = 1347;
  static constexpr int kIdSbDirect = 1362;
  static constexpr int kIdSiteChosen = 1532;
  static constexpr int kIdSite = 1531;
  static constexpr int kIdSaFree = 1533;

  // The project's wind settings, its load unit (none: the values as they are)
  // and its height in millimetres (for a height not set).
  CWindCalcDlg(CRWindSettings& settings, const CRUnit* pUnit, double dProjectHeight, QWidget* pParent = nullptr);
  ~CWindCalcDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Reads the controls into a record and computes the result.
  void vCompute();
  void vLookUpSb();
  void vAltitudeToSa();
  void vSaToAltitude();
  void vOnSbDirect();
  void vOnSiteChosen();
  void vOnSaFree();

  // The result: set before the dialog runs, read after it.
  float m_fResult = 0;

  QComboBox* m_pBuildingType;
  CParsedEdit* m_pVb;
  CParsedEdit* m_pAltitude;
  CParsedEdit* m_pSa;
  CParsedEdit* m_pSd;
  CParsedEdit* m_pSs;
  CParsedEdit* m_pSp;
  CParsedEdit* m_pSb;
  CParsedEdit* m_pHeight;
  CParsedEdit* m_pTownDist;
  CParsedEdit* m_pSeaDist;
  CParsedEdit* m_pResult;
  QCheckBox* m_pSbDirect;
  QCheckBox* m_pSiteChosen;
  QComboBox* m_pSite;
  QCheckBox* m_pSaFree;
  QAbstractButton* m_pOk;

 private:
  CRWindSettings ReadRecord();
  void vOnChange() { vCompute(); }

  CRWindSettings& m_settings;
  const CRUnit* m_pUnit;
  double m_dProjectHeight;
  std::unique_ptr<CRWindSettings> m_pRecord;  // the values last computed
};
