/*
 * Works out a wind load from the fields and stores the inputs in m_settings when the user
 * confirms. The handlers for altitude, Sa, site and direct Sb end in vCompute, which gathers the
 * fields into m_pRecord, looks up Sb unless it is typed in, and shows the load. The enabled state
 * of the OK button doubles as the mark of a valid result, which OnOK checks. Of the functions here
 * only OnOK writes to m_settings.
 */
#include "dialogs/wind_calc_dlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "loads/wind_settings.h"
#include "model/units.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"

namespace {

// Item values of the building types, ten times the Kb factor so that a half fits in an integer: 5
// is Kb 0.5 and 80 is Kb 8.
constexpr long kBuildingTypeData[] = {5, 10, 20, 40, 80};

// atof reads up to the first character that does not fit and gives 0 for an empty field or a text
// that does not start with a number.
double dValueOf(CParsedEdit* p) { return std::atof(p->sGetText().c_str()); }
void vShow(CParsedEdit* p, double d) { p->vSetValue(d, 3); }

// A missing catalogue text gives an empty string, so no CString is built from a null pointer.
CString sNoResult() {
  const char* psz = pszGetCatalogueText(CWindCalcDlg::kIdsNoResult);
  return psz ? CString(psz) : CString();
}

}  // namespace

CWindCalcDlg::CWindCalcDlg(CRWindSettings& settings, const CRUnit* pUnit, double dProjectHeight, QWidget* pParent)
    : CDialog(kTemplate, pParent),
      m_pBuildingType(new QComboBox(this)),
      m_pVb(new CParsedEdit(this)),
      m_pAltitude(new CParsedEdit(this)),
      m_pSa(new CParsedEdit(this)),
      m_pSd(new CParsedEdit(this)),
      m_pSs(new CParsedEdit(this)),
      m_pSp(new CParsedEdit(this)),
      m_pSb(new CParsedEdit(this)),
      m_pHeight(new CParsedEdit(this)),
      m_pTownDist(new CParsedEdit(this)),
      m_pSeaDist(new CParsedEdit(this)),
      m_pResult(new CParsedEdit(this)),
      m_pSbDirect(new QCheckBox(QString("Sb entered directly"), this)),
      m_pSiteChosen(new QCheckBox(QString("Site chosen"), this)),
      m_pSite(new QComboBox(this)),
      m_pSaFree(new QCheckBox(QString("Sa independent of the altitude"), this)),
      m_pOk(nullptr),
      m_settings(settings),
      m_pUnit(pUnit),
      m_dProjectHeight(dProjectHeight),
      m_pRecord(std::make_unique<CRWindSettings>()) {
  SetWindowText("Wind load (BS 6399-2)");
  // Each row supplies the id, label and tooltip of one edit, and the order here is the order on
  // the form. A null tip means no tooltip.
  const struct {
    CParsedEdit* p;
    int nId;
    const char* pszLabel;
    const char* pszTip;
  } edits[] = {
      {m_pVb, kIdVb, "Basic wind speed Vb (m/s)", "Obtained from Figure 6 BS 6399 Pt.2"},
      {m_pAltitude, kIdAltitude, "Site altitude (m)", "In meters above mean sea level"},
      {m_pSa, kIdSa, "Altitude factor Sa", "BS 6399 Pt.2 (2.2.2.2)"},
      {m_pSd, kIdSd, "Direction factor Sd", "BS 6399 Pt.2 (2.2.2.3)"},
      {m_pSs, kIdSs, "Seasonal factor Ss", "BS 6399 Pt.2 (2.2.2.4)"},
      {m_pSp, kIdSp, "Probability factor Sp", "BS 6399 Pt.2 (2.2.2.5)"},
      {m_pSb, kIdSb, "Terrain and building factor Sb",
       "Terrain and building factor obtained from BS 6399 Pt.2 (2.2.3.3)"},
      {m_pHeight, kIdHeight, "Building height (m)", "Height of the building above its base"},
      {m_pTownDist, kIdTownDist, "Distance inside town (km)", nullptr},
      {m_pSeaDist, kIdSeaDist, "Distance to the sea (km)", nullptr},
      {m_pResult, kIdResult, "Wind load", nullptr},
  };
  auto* pLayout = new QVBoxLayout(this);
  auto* pForm = new QFormLayout;
  pLayout->addLayout(pForm);
  vSetDlgCtrlId(m_pBuildingType, kIdBuildingType);
  m_pBuildingType->setToolTip(QString("Type of building Table 1 BS 6399 Pt.2"));
  pForm->addRow(QString("Building type"), m_pBuildingType);
  for (const auto& e : edits) {
    vSetDlgCtrlId(e.p, e.nId);
    e.p->vSetStyle(PS_REAL);
    if (e.pszTip) e.p->setToolTip(QString(e.pszTip));
    pForm->addRow(QString(e.pszLabel), e.p);
  }
  vSetDlgCtrlId(m_pSbDirect, kIdSbDirect);
  vSetDlgCtrlId(m_pSiteChosen, kIdSiteChosen);
  vSetDlgCtrlId(m_pSite, kIdSite);
  vSetDlgCtrlId(m_pSaFree, kIdSaFree);
  pForm->addRow(m_pSbDirect);
  pForm->addRow(m_pSiteChosen, m_pSite);
  pForm->addRow(m_pSaFree);
  auto* pButtons = new QDialogButtonBox(this);
  // m_pOk is null up to this point and vCompute uses it unchecked, so the button must exist before
  // a handler can run.
  m_pOk = pAddButton(IDOK, sButtonText(kIdsButtonOk), pButtons);
  pButtons->addButton(m_pOk, QDialogButtonBox::AcceptRole);
  pButtons->addButton(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), pButtons), QDialogButtonBox::RejectRole);
  pLayout->addWidget(pButtons);

  // Leaving a field recomputes; the altitude and Sa keep each other in step.
  for (CParsedEdit* p : {m_pVb, m_pSd, m_pTownDist, m_pSeaDist, m_pResult, m_pSb, m_pSs, m_pSp, m_pHeight})
    connect(p, &QLineEdit::editingFinished, this, [this] { vOnChange(); });
  // editingFinished comes from Enter or loss of focus, not from text set by code, so these two
  // handlers do not set each other off in a loop.
  connect(m_pAltitude, &QLineEdit::editingFinished, this, [this] { vAltitudeToSa(); });
  connect(m_pSa, &QLineEdit::editingFinished, this, [this] { vSaToAltitude(); });
  // activated and clicked report user actions only, so the setCurrentIndex and setChecked calls in
  // OnInitDialog run none of these handlers.
  connect(m_pBuildingType, &QComboBox::activated, this, [this](int) { vOnChange(); });
  connect(m_pSite, &QComboBox::activated, this, [this](int) { vOnChange(); });
  connect(m_pSbDirect, &QCheckBox::clicked, this, [this] { vOnSbDirect(); });
  connect(m_pSiteChosen, &QCheckBox::clicked, this, [this] { vOnSiteChosen(); });
  connect(m_pSaFree, &QCheckBox::clicked, this, [this] { vOnSaFree(); });
}

// Defined where CRWindSettings is a complete type, which deleting m_pRecord needs.
CWindCalcDlg::~CWindCalcDlg() = default;

BOOL CWindCalcDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CRWindSettings& s = m_settings;
  vShow(m_pVb, s.fVb);
  vShow(m_pAltitude, s.fAltitude);
  // A negative stored height stands for none given: the project height is offered instead, divided
  // by 1000 for a field in metres, so 7500 shows as 7.5.
  vShow(m_pHeight, s.fHeight < 0 ? m_dProjectHeight / 1000 : s.fHeight);
  vShow(m_pTownDist, s.fTownDist);
  vShow(m_pSeaDist, s.fSeaDist);
  vShow(m_pSb, s.fSb);
  vShow(m_pSs, s.fSs);
  vShow(m_pSp, s.fSp);
  vShow(m_pSa, s.fSa);
  vShow(m_pSd, s.fSd);
  m_pSbDirect->setChecked(s.bSbDirect != 0);
  m_pSiteChosen->setChecked(s.bSiteChosen != 0);
  m_pSaFree->setChecked(s.bSaFree != 0);
  vFillComboFromStrings(kIdsBuildingTypes, m_pBuildingType, true, false, false);
  vSetComboItemData(m_pBuildingType, kBuildingTypeData, 5);
  // Truncation is exact for the factors on offer, as 0.5, 1, 2, 4 and 8 have no rounding error in
  // binary. A factor that matches no item leaves the selection as it is.
  const int nKb = static_cast<int>(s.fKb * 10);
  for (int i = 0; i < m_pBuildingType->count(); ++i)
    if (m_pBuildingType->itemData(i).toLongLong() == nKb) m_pBuildingType->setCurrentIndex(i);
  m_pSite->clear();
  m_pSite->addItem(QString("Country"));
  m_pSite->addItem(QString("Town"));
  // Sites are stored from 1 while list rows count from 0: 1 is Country, 2 is Town. A stored 0
  // selects nothing and reads back as 0.
  m_pSite->setCurrentIndex(s.nSite - 1);
  vShow(m_pResult, m_fResult);
  // These two come last because they compute from the fields and lists filled above, besides
  // setting which controls are enabled.
  vOnSbDirect();
  vOnSiteChosen();
  return TRUE;
}

// Starts from a copy of m_settings so that members without a field here keep their values. fSb
// also stays as stored; vCompute replaces it with the number in the field.
CRWindSettings CWindCalcDlg::ReadRecord() {
  CRWindSettings r = m_settings;
  r.fVb = static_cast<float>(dValueOf(m_pVb));
  r.fAltitude = static_cast<float>(dValueOf(m_pAltitude));
  r.fSa = static_cast<float>(dValueOf(m_pSa));
  r.fSd = static_cast<float>(dValueOf(m_pSd));
  r.fSs = static_cast<float>(dValueOf(m_pSs));
  r.fSp = static_cast<float>(dValueOf(m_pSp));
  const int nType = m_pBuildingType->currentIndex();
  // Undoes the factor of ten: item value 20 gives Kb 2. With nothing selected Kb stays as stored.
  if (nType >= 0) r.fKb = static_cast<float>(m_pBuildingType->itemData(nType).toLongLong()) / 10.0f;
  r.fTownDist = static_cast<float>(dValueOf(m_pTownDist));
  r.fSeaDist = static_cast<float>(dValueOf(m_pSeaDist));
  r.fHeight = static_cast<float>(dValueOf(m_pHeight));
  r.bSbDirect = m_pSbDirect->isChecked() ? 1 : 0;
  r.bSiteChosen = m_pSiteChosen->isChecked() ? 1 : 0;
  r.nSite = static_cast<short>(m_pSite->currentIndex() + 1);
  r.bSaFree = m_pSaFree->isChecked() ? 1 : 0;
  return r;
}

void CWindCalcDlg::vCompute() {
  *m_pRecord = ReadRecord();
  if (!m_pSbDirect->isChecked()) {
    vLookUpSb();
    *m_pRecord = ReadRecord();
  }
  // The looked-up Sb comes back through its field, so typed and looked-up values take the same
  // path into the calculation.
  m_pRecord->fSb = static_cast<float>(dValueOf(m_pSb));
  double dResult = 0;
  // The isfinite test also turns away a calculation that reports success but yields infinity or
  // NaN.
  if (bCalcWindBS6399(*m_pRecord, dResult) && std::isfinite(dResult)) {
    // Without a unit the result is shown as calculated. m_fResult takes the converted value, so
    // OnOK judges the load on display.
    if (m_pUnit) dResult = m_pUnit->dConvert(0, dResult, TRUE);
    m_fResult = static_cast<float>(dResult);
    vShow(m_pResult, dResult);
    m_pOk->setEnabled(true);
  } else {
    m_pResult->setText(QString::fromUtf8(sNoResult().c_str()));  // a text, not a number
    // m_fResult keeps its earlier value here, so the greyed button alone tells OnOK that there is
    // no result.
    m_pOk->setEnabled(false);
  }
}

// Leaves its answer in the Sb field instead of returning it, so a caller that needs the number has
// to read the field afterwards.
void CWindCalcDlg::vLookUpSb() {
  CRWindSettings r = ReadRecord();
  double dSb = 0;
  if (bLookUpSb(r, dSb)) {
    vShow(m_pSb, dSb);
  } else {
    m_pSb->setText(QString::fromUtf8(sNoResult().c_str()));
    m_pOk->setEnabled(false);
  }
}

void CWindCalcDlg::vAltitudeToSa() {
  // Sa grows by 0.001 per metre: an altitude of 150 gives 1.15. With Sa independent the field is
  // left alone and only the load is computed again.
  if (!m_pSaFree->isChecked()) vShow(m_pSa, 1 + 0.001 * dValueOf(m_pAltitude));
  vCompute();
}

void CWindCalcDlg::vSaToAltitude() {
  // The inverse of vAltitudeToSa: an Sa of 1.15 gives back 150.
  if (!m_pSaFree->isChecked()) vShow(m_pAltitude, (dValueOf(m_pSa) - 1) * 1000);
  vCompute();
}

void CWindCalcDlg::vOnSbDirect() {
  const bool bDirect = m_pSbDirect->isChecked();
  // Either Sb or the two distances are open for typing, never both.
  m_pSb->setEnabled(bDirect);
  m_pTownDist->setEnabled(!bDirect);
  m_pSeaDist->setEnabled(!bDirect);
  if (!bDirect) vLookUpSb();
  vCompute();
}

void CWindCalcDlg::vOnSiteChosen() {
  m_pSite->setEnabled(m_pSiteChosen->isChecked());
  vCompute();
}

void CWindCalcDlg::vOnSaFree() {
  // Ticking only separates the two fields, so no number changes. On unticking the altitude wins:
  // an Sa typed meanwhile is overwritten from it.
  if (m_pSaFree->isChecked()) return;
  vAltitudeToSa();
  vLookUpSb();
  vCompute();
}

// Turns down an invalid result without asking. Zero and above pass at once; a negative load brings
// up the question, and only Yes accepts it.
bool bWindResultAccepted(bool bValid, float fResult) {
  if (!bValid) return false;
  return fResult >= 0 ||
         nMessageBoxText("Windload result is negative. Do you wish to contine?", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CWindCalcDlg::OnOK() {
  // Computes once more so that m_pRecord, m_fResult and the button match the fields as they stand
  // now.
  vCompute();
  // Returns before m_settings is touched and leaves the dialog open for correction.
  if (!bWindResultAccepted(m_pOk->isEnabled(), m_fResult)) return;
  CRWindSettings& s = m_settings;
  // The numbers come from the record the load was computed from, so the stored inputs belong to
  // the accepted result.
  s.fVb = m_pRecord->fVb;
  s.fAltitude = m_pRecord->fAltitude;
  s.fSa = m_pRecord->fSa;
  s.fSd = m_pRecord->fSd;
  s.fSs = m_pRecord->fSs;
  s.fSp = m_pRecord->fSp;
  s.fKb = m_pRecord->fKb;
  s.fTownDist = m_pRecord->fTownDist;
  s.fSeaDist = m_pRecord->fSeaDist;
  s.fHeight = m_pRecord->fHeight;
  s.fSb = m_pRecord->fSb;
  s.bSbDirect = m_pSbDirect->isChecked() ? 1 : 0;
  s.bSiteChosen = m_pSiteChosen->isChecked() ? 1 : 0;
  s.nSite = static_cast<short>(m_pSite->currentIndex() + 1);
  s.bSaFree = m_pSaFree->isChecked() ? 1 : 0;
  CDialog::OnOK();
}
