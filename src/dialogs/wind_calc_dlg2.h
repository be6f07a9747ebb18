// CWindCalcDlg2: the wind load for every design code but UK and ECGB, as the
// peak velocity pressure of EN 1991-1-4 from the basic wind velocity, the
// reference height, the orography factor (open for D6 only, else 1) and the
// terrain category (the Eurocodes add category 0 at the top). The German
// codes D4 and DN take a mixed terrain category and a wind zone instead and
// show the zone's reference pressure; the pressure then follows the mixed
// profiles. The dialog works on the second reference height when asked.
// A calculation that gives no number shows so with OK disabled; a negative
// result must be confirmed.
// Its caller is the design-code page's CRPrefCode::vRunWindCalc (for every other code):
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
class QAbstractButton;
class QComboBox;
class QLabel;

enum : UINT {
  kIdsWindTerrainCategories = 64762,  // block: "4", then "I" .. "IV"
  kIdsWindCategoryZero = 64767,       // "0"
  kIdsWindZoneLabel = 64768,          // "Zone:"
  kIdsWindResultLabel = 64769,        // "Wind load (%s):"
};

class CWindCalcDlg2 : public CDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 704;
  static constexpr UINT kIdsNoResult = IDS_NO_RESULT;
  static constexpr int kIdCategory = 1753;
  static constexpr int kIdZone = 2031;
  static constexpr int kIdVb = 1754;
  static constexpr int kIdHeight = 1755;
  static constexpr int kIdC0 = 1756;
  static constexpr int kIdResult = 1347;
  static constexpr int kIdResultLabel = 1757;
  static constexpr int kIdCategoryLabel = 1272;
  static constexpr int kIdZoneLabel = 1273;
  static constexpr int kIdC0Label = 1275;

  // The project's wind settings and design code, its load unit (none: the
  // values as they are), its height in millimetres (for a height not set),
  // and whether the dialog serves the second wind value.
  CWindCalcDlg2(CRWindSettings& settings, int nCode, const CRUnit* pUnit, double dProjectHeight, bool bSecond,
                QWidget* pParent = nullptr);
  ~CWindCalcDlg2() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Reads the controls into a record and computes the result.
  void vCompute();
  void vOnZone();
  // The terrain category of the combo: its index, less 1 for the Eurocodes.
  int nGetCategory() const;
  bool bGerman() const;

  // The result: set before the dialog runs, read after it.
  float m_fResult = 0;

  QComboBox* m_pCategory;
  QComboBox* m_pZone;
  CParsedEdit* m_pVb;
  CParsedEdit* m_pHeight;
  CParsedEdit* m_pC0;
  CParsedEdit* m_pResult;
  QLabel* m_pResultLabel;
  QLabel* m_pCategoryLabel;
  QLabel* m_pZoneLabel;
  QLabel* m_pC0Label;
  QAbstractButton* m_pOk;

 private:
  CRWindSettings ReadRecord() const;

  CRWindSettings& m_settings;
  int m_nCode;
  const CRUnit* m_pUnit;
  double m_dProjectHeight;
  bool m_bSecond;
  std::unique_ptr<CRWindSettings> m_pRecord;  // the values last computed
};
