/*
 * Runs the dialog in which a few wind inputs become one pressure in the project's load unit.
 * OnInitDialog fills the controls from the settings, and from then on an edit or a choice leads to
 * vCompute, which reads the controls into m_pRecord, calculates, and sets both m_fResult and the
 * state of the OK button. The settings themselves are written in OnOK alone, after one more
 * calculation. In the German branch m_pC0 carries the zone's reference pressure instead of a
 * factor, so vOnZone has to fill it before vCompute reads it.
 */
#include "dialogs/wind_calc_dlg2.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "dialogs/dlg_util.h"
#include "dialogs/wind_calc_dlg.h"
#include "loads/wind_settings.h"
#include "model/units.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"

namespace {

constexpr int kCodeDN = 4;
constexpr int kCodeD4 = 13;
constexpr int kCodeD6 = 14;
constexpr int kCodeECPL = 106;

// The range includes both ends, so kCodeECPL (106) counts as a Eurocode and gets category 0 as
// well as its zone list.
bool bEurocode(int nCode) { return nCode >= 101 && nCode <= 108; }

// Empty text or text that is no number gives 0. The pass through float cuts the value to single
// precision.
double dWindCalcDlg2ValueOf(const CParsedEdit* p) { return static_cast<float>(std::atof(p->sGetText().c_str())); }
void vWindCalcDlg2Show(CParsedEdit* p, double d) { p->vSetValue(d, 3); }

}  // namespace

// The controls are children of the dialog, so Qt deletes them with it. The settings and the unit
// are only referred to and must outlive the dialog. The combos stay empty until OnInitDialog.
CWindCalcDlg2::CWindCalcDlg2(CRWindSettings& settings, int nCode, const CRUnit* pUnit, double dProjectHeight,
                             bool bSecond, QWidget* pParent)
    : CDialog(kTemplate, pParent),
      m_pCategory(new QComboBox(this)),
      m_pZone(new QComboBox(this)),
      m_pVb(new CParsedEdit(this)),
      m_pHeight(new CParsedEdit(this)),
      m_pC0(new CParsedEdit(this)),
      m_pResult(new CParsedEdit(this)),
      m_pResultLabel(new QLabel(this)),
      m_pCategoryLabel(new QLabel(QString("Terrain category:"), this)),
      m_pZoneLabel(new QLabel(QString("Zone:"), this)),
      m_pC0Label(new QLabel(QString("Orography factor c0:"), this)),
      m_pOk(nullptr),
      m_settings(settings),
      m_nCode(nCode),
      m_pUnit(pUnit),
      m_dProjectHeight(dProjectHeight),
      m_bSecond(bSecond),
      m_pRecord(std::make_unique<CRWindSettings>()) {
  SetWindowText("Wind load");
  vSetDlgCtrlId(m_pCategory, kIdCategory);
  vSetDlgCtrlId(m_pZone, kIdZone);
  vSetDlgCtrlId(m_pResultLabel, kIdResultLabel);
  vSetDlgCtrlId(m_pCategoryLabel, kIdCategoryLabel);
  vSetDlgCtrlId(m_pZoneLabel, kIdZoneLabel);
  vSetDlgCtrlId(m_pC0Label, kIdC0Label);
  auto* pLayout = new QVBoxLayout(this);
  auto* pForm = new QFormLayout;
  pLayout->addLayout(pForm);
  pForm->addRow(m_pCategoryLabel, m_pCategory);
  pForm->addRow(m_pZoneLabel, m_pZone);
  // The order of this table is the order of the rows in the form, and each entry gets its id, the
  // number style and its label from it.
  const struct {
    CParsedEdit* p;
    int nId;
    QWidget* pLabel;
  } edits[] = {
      {m_pVb, kIdVb, new QLabel(QString("Basic wind velocity vb (m/s):"), this)},
      {m_pHeight, kIdHeight, new QLabel(QString("Reference height (m):"), this)},
      {m_pC0, kIdC0, m_pC0Label},
      {m_pResult, kIdResult, m_pResultLabel},
  };
  for (const auto& e : edits) {
    vSetDlgCtrlId(e.p, e.nId);
    e.p->vSetStyle(PS_REAL);
    pForm->addRow(e.pLabel, e.p);
  }
  auto* pButtons = new QDialogButtonBox(this);
  m_pOk = pAddButton(IDOK, sButtonText(kIdsButtonOk), pButtons);
  pButtons->addButton(m_pOk, QDialogButtonBox::AcceptRole);
  pButtons->addButton(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), pButtons), QDialogButtonBox::RejectRole);
  pLayout->addWidget(pButtons);

  // Leaving a field or choosing a category recomputes; a zone shows its pressure.
  for (CParsedEdit* p : {m_pVb, m_pHeight, m_pC0})
    connect(p, &QLineEdit::editingFinished, this, [this] { vCompute(); });
  // Qt emits activated on a user's choice and not on setCurrentIndex, so filling the combos in
  // OnInitDialog starts no calculation on half-filled controls.
  connect(m_pCategory, &QComboBox::activated, this, [this](int) { vCompute(); });
  connect(m_pZone, &QComboBox::activated, this, [this](int) { vOnZone(); });
}

// Defined here because the header only declares CRWindSettings, and unique_ptr needs the complete
// type to delete m_pRecord.
CWindCalcDlg2::~CWindCalcDlg2() = default;

bool CWindCalcDlg2::bGerman() const { return m_nCode == kCodeD4 || m_nCode == kCodeDN; }

int CWindCalcDlg2::nGetCategory() const { return m_pCategory->currentIndex() - (bEurocode(m_nCode) ? 1 : 0); }

BOOL CWindCalcDlg2::OnInitDialog() {
  CDialog::OnInitDialog();
  const CRWindSettings& s = m_settings;
  const CString sUnit = m_pUnit ? m_pUnit->sGetUnitName(0) : CString();
  m_pResultLabel->setText(dlgutil::Text(kIdsWindResultLabel, "Wind load (%s):").replace("%s", sUnit.c_str()));
  m_pCategory->clear();
  m_pZone->clear();
  if (bGerman()) {
    for (const char* psz : {"1. Binnenland (II + III)", "2. Küste + Ostseeinseln (I+II)", "3. Nordseeinseln (I)"})
      m_pCategory->addItem(QString::fromUtf8(psz));
    m_pCategory->setCurrentIndex(s.nMixCategory);
    for (const char* psz : {"1. WZ 1", "2. WZ 2", "3. WZ 3", "4. WZ 4"}) m_pZone->addItem(QString::fromUtf8(psz));
    m_pZone->setCurrentIndex(s.nZone);
    // The factor's field is reused as a read-only display. The 1 is a placeholder until vOnZone
    // below puts in the reference pressure.
    m_pC0->setEnabled(false);
    m_pC0->setText(QString("1"));
    m_pVb->hide();
    m_pCategoryLabel->setText(QString::fromUtf8("Mischkategorie:"));
    m_pZoneLabel->setText(QString::fromUtf8("Winzone:"));
    m_pC0Label->setText(QString::fromUtf8("Qref:"));
  } else {
    if (m_nCode == kCodeECPL) {
      for (const char* psz : {"1", "2", "3"}) m_pZone->addItem(QString(psz));
      // This list has three zones, so a stored zone outside 0 to 2, such as 3 from the German list
      // of four, falls back to the first.
      m_pZone->setCurrentIndex(s.nZone >= 0 && s.nZone < 3 ? s.nZone : 0);
      m_pZoneLabel->setText(dlgutil::Text(kIdsWindZoneLabel, "Zone:"));
    } else {
      m_pZone->hide();
      m_pZoneLabel->hide();
    }
    vWindCalcDlg2Show(m_pVb, s.dVb);
    vWindCalcDlg2Show(m_pC0, s.dC0);
    vFillComboFromStrings(kIdsWindTerrainCategories, m_pCategory, true, false, false);
    if (bEurocode(m_nCode)) {
      // The extra row moves the others down by one: a stored category of -1 selects row 0 and a
      // stored 0 selects row 1. nGetCategory takes the 1 off again.
      m_pCategory->insertItem(0, dlgutil::Text(kIdsWindCategoryZero, "0"));
      m_pCategory->setCurrentIndex(s.nCategory + 1);
    } else {
      // Without the extra row there is no place for -1, so a negative category selects the first
      // row.
      m_pCategory->setCurrentIndex(s.nCategory < 0 ? 0 : s.nCategory);
    }
    // The 1 replaces the stored factor shown above. As ReadRecord takes the factor from the field,
    // OK then stores 1 for these codes.
    if (m_nCode != kCodeD6) {
      m_pC0->setEnabled(false);
      m_pC0->setText(QString("1"));
    }
  }
  const double dHeight = m_bSecond ? s.dHeight2 : s.dHeight;
  // A negative height means not set. The project's height is in millimetres and the field in
  // metres, so 7500 shows as 7.5.
  vWindCalcDlg2Show(m_pHeight, dHeight < 0 ? m_dProjectHeight / 1000 : dHeight);
  if (bGerman()) vOnZone();
  m_pResult->setEnabled(false);
  vCompute();
  return TRUE;
}

// Starts from a copy of the settings, so values without a control here keep what the project
// holds. The height goes into dHeight even when the dialog serves the second value; OnOK picks the
// member it is stored in.
CRWindSettings CWindCalcDlg2::ReadRecord() const {
  CRWindSettings r = m_settings;
  r.dVb = dWindCalcDlg2ValueOf(m_pVb);
  r.dHeight = dWindCalcDlg2ValueOf(m_pHeight);
  r.dC0 = dWindCalcDlg2ValueOf(m_pC0);
  r.nCategory = static_cast<short>(nGetCategory());
  return r;
}

void CWindCalcDlg2::vCompute() {
  *m_pRecord = ReadRecord();
  double dResult = 0;
  // The German mixed profiles stand on the zone's reference pressure shown
  // in the orography field; every other code on the peak velocity pressure.
  const bool bOk = bGerman() ? bCalcMixedProfilePressure(m_pCategory->currentIndex(), dWindCalcDlg2ValueOf(m_pC0),
                                                         m_pRecord->dHeight, dResult)
                             : bCalcPeakPressure(*m_pRecord, m_nCode, dResult);
  // A calculation that reports success but yields infinity or NaN is treated as a failure.
  if (bOk && std::isfinite(dResult)) {
    // Converted before it is kept, so m_fResult is in the unit named in the result label.
    if (m_pUnit) dResult = m_pUnit->dConvert(0, dResult, TRUE);
    m_fResult = static_cast<float>(dResult);
    vWindCalcDlg2Show(m_pResult, dResult);
    m_pOk->setEnabled(true);
  } else {
    // m_fResult keeps its previous value here, so the disabled button is the only sign that there
    // is no result.
    m_pResult->setText(dlgutil::Text(kIdsNoResult, ""));  // a text, not a number
    m_pOk->setEnabled(false);
  }
}

// The pressure must be in the field first, because vCompute reads it back from there as text.
void CWindCalcDlg2::vOnZone() {
  if (bGerman()) vWindCalcDlg2Show(m_pC0, dZoneReferencePressure(m_pZone->currentIndex()));
  vCompute();
}

void CWindCalcDlg2::OnOK() {
  // Computes again so that the record and the button's state match the controls at this moment.
  vCompute();
  // Relies on the button state vCompute has just set. On refusal the dialog stays open and the
  // settings are unchanged.
  if (!bWindResultAccepted(m_pOk->isEnabled(), m_fResult)) return;
  CRWindSettings& s = m_settings;
  (m_bSecond ? s.dHeight2 : s.dHeight) = m_pRecord->dHeight;
  // The German branch leaves dVb, dC0 and nCategory alone: its velocity field is hidden and
  // unfilled, and its m_pC0 holds a pressure that must not end up as the orography factor.
  if (bGerman()) {
    s.nMixCategory = static_cast<short>(m_pCategory->currentIndex());
    s.nZone = static_cast<short>(m_pZone->currentIndex());
  } else {
    s.dVb = m_pRecord->dVb;
    s.dC0 = m_pRecord->dC0;
    s.nCategory = m_pRecord->nCategory;
  }
  CDialog::OnOK();
}
