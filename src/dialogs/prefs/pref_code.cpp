/*
 * Runs a property page for the design code and its loads, in two modes chosen by m_bPreference:
 * over the project's common settings, or over the load records of a given list of trusses. Opening
 * fills the code list, lets vApplyCodeLayout show, hide and fill the controls from the code's ini
 * file, and then lays the stored values over them. OK gathers the controls into one CRValues,
 * where an empty member means "leave the stored value alone", and hands it to vWriteCommon or to
 * bWriteRecord. Loads are stored in N/m2 and converted on the way to and from the fields. In
 * preference mode a picked code reaches the project at once, so OnCancel puts the old one back.
 */
#include "dialogs/prefs/pref_code.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <cstdlib>

#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "dialogs/dlg_util.h"
#include "dialogs/wind_calc_dlg.h"
#include "dialogs/wind_calc_dlg2.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "loads/wind_settings.h"
#include "model/common_settings.h"
#include "model/units.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/service.h"
#include "truss/code_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "util/inilist.h"
#include "util/stringlist.h"
#include "views/info_dialog.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

using dlgutil::FromQ;
using dlgutil::ToQ;

namespace {

// Common settings the page edits (16-bit, real and on/off numbers).
enum : int {
  // These numbers go straight to nGetCommonShort and vSetCommonShort as the setting's index.
  // Changing one makes the page read and write a different setting of the project.
  kShortChoiceA = 15,
  kShortChoiceB = 16,
  kShortCodeLoads = 17,
  kShortLastSystem = 178,
  kShortAltitude = 179,
  kShortRegion = 198,
  kShortExposure = 199,
  // Snow line A has index 229 here and value 0 in a truss record; snow line B has 276 and value 1.
  // The two numberings are separate, so keep each pair together when editing.
  kShortSnowLineA = 229,
  // Holds the zero-based position in the zone list, while dGetZoneSnowLoad counts zones from 1.
  kShortSnowZone = 267,
  kShortSnowLineB = 276,
  kShortHeightOutside = 283,
  kShortLoadPartDuo = 293,
  // The on/off switch of the inside wind. The load itself is the real setting
  // kCommonRealInsideWind.
  kShortInsideWind = 295,
  kShortWindOvh = 314,
  kShortManLoad = 315,
  kShortPlateModel = 316,
  kShortSnowDuration = 320,
  kShortWindDuration = 321,
};

// The loads are converted by the project's load converter.
constexpr int kLoadConverter = 0;
// A plate tolerance left empty.
constexpr double kNoPlateTolerance = -1;

bool bPrefCodeIn(short nCode, std::initializer_list<short> codes) {
  for (short n : codes)
    if (n == nCode) return true;
  return false;
}

// Both ends of the range belong to it.
bool bPrefCodeEurocode(short nCode) { return nCode >= 101 && nCode <= 108; }

// Accepts null, in which case nothing happens.
void vPrefCodeShow(QWidget* p, bool bShow) {
  if (p) p->setVisible(bShow);
}

// Checked or undetermined.
bool bPrefCodeOn(const QCheckBox* p) { return p->checkState() != Qt::Unchecked; }

// A 16-bit switch: -1 (or any negative value) is "not set" and shows undetermined.
void vPrefCodeShowSwitch(QCheckBox* p, std::optional<int> value) {
  // With three states the user can also click back to undetermined, which PrefCodeSwitch reads as
  // "no value" and the writers then skip.
  p->setTristate(true);
  if (!value || *value < 0)
    p->setCheckState(Qt::PartiallyChecked);
  else
    p->setCheckState(*value != 0 ? Qt::Checked : Qt::Unchecked);
}

// Turns the box back into a setting: none for undetermined, otherwise 1 or 0. None makes
// vWriteCommon and bWriteRecord keep what is stored, so trusses with different values keep them
// unless the user decides.
std::optional<int> PrefCodeSwitch(const QCheckBox* p) {
  if (p->checkState() == Qt::PartiallyChecked) return std::nullopt;
  return p->checkState() == Qt::Checked ? 1 : 0;
}

// For lists whose stored value is the number attached to the item. Lists stored by position use
// PrefCodeComboIndex instead; mixing the two up would store a position as a code.
std::optional<int> PrefCodeComboData(const QComboBox* p) {
  if (p->currentIndex() < 0) return std::nullopt;
  return static_cast<int>(nGetComboSelData(p));
}

std::optional<int> PrefCodeComboIndex(const QComboBox* p) {
  if (p->currentIndex() < 0) return std::nullopt;
  return p->currentIndex();
}

// None for text that gives no number and also for infinity and NaN, so neither can reach the
// project or a record.
std::optional<double> PrefCodeFieldValue(CParsedEdit* p) {
  double d = 0;
  if (!p->bGetValue(d) || !std::isfinite(d)) return std::nullopt;
  return d;
}

// A value the list does not hold leaves the list without a selection, so the page does not show a
// wrong choice and OK keeps the stored value.
void vPrefCodeSelectData(QComboBox* p, long long nData) {
  if (nSelectComboData(p, nData) < 0) p->setCurrentIndex(-1);
}

// The value every record gives (the agreement rule of the records), else none.
template <class T>
std::optional<T> PrefCodeAgreed(const std::vector<CRCodeData*>& records, T CRCodeData::*field) {
  // The empty test comes first because front() needs at least one record.
  if (records.empty() || !bCodeDataAgree(field, records)) return std::nullopt;
  return records.front()->*field;
}

// The same agreement rule for the record's numbered values. This page uses 0 and 1 for the snow
// lines, 2 for the altitude and 5 for the snow zone.
std::optional<int> PrefCodeAgreedValue(const std::vector<CRCodeData*>& records, int n) {
  if (records.empty() || !bCodeDataValueAgree(n, records)) return std::nullopt;
  return records.front()->nGetValue(n);
}

// The three makers below give the control its dialog id and the page as Qt parent. The parent
// deletes it, so the page's raw pointers own nothing.
QLabel* pPrefCodeLabel(QWidget* pPage, int nId, const char* pszText) {
  auto* p = new QLabel(QString::fromUtf8(pszText), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

QComboBox* pPrefCodeCombo(QWidget* pPage, int nId) {
  auto* p = new QComboBox(pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

QCheckBox* pPrefCodeCheck(QWidget* pPage, int nId, const char* pszText) {
  auto* p = new QCheckBox(QString::fromUtf8(pszText), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

}  // namespace

// Creates every control once, whatever the code. Which of them are visible, and what the
// code-dependent lists hold, is settled later by vApplyCodeLayout, so a new control needs a place
// here, in the layout, in one or both fill methods, in ReadValues and in the writers.
CRPrefCode::CRPrefCode(CVogDoc& doc) : CRPropPage(kTemplate), m_doc(doc) {
  vSetCaption("Design code");
  m_pCode = pPrefCodeCombo(this, kIdCode);
  m_pUkOption = pPrefCodeCheck(this, kIdUkOption, "Ireland");
  m_pD6Option = pPrefCodeCheck(this, kIdD6Option, "Edition 2006");
  m_pNsOption = pPrefCodeCheck(this, kIdNsOption, "Edition 2008");
  m_pCodeLoads = pPrefCodeCheck(this, kIdCodeLoads, "Loads by the design code");
  m_pChoiceA = pPrefCodeCombo(this, kIdChoiceA);
  m_pChoiceALabel = pPrefCodeLabel(this, kIdChoiceALabel, "");
  m_pChoiceB = pPrefCodeCombo(this, kIdChoiceB);
  m_pChoiceBLabel = pPrefCodeLabel(this, kIdChoiceBLabel, "Use:");
  m_pRegion = pPrefCodeCombo(this, kIdRegion);
  m_pRegionLabel = pPrefCodeLabel(this, kIdRegionLabel, "Region:");
  m_pExposure = pPrefCodeCombo(this, kIdExposure);
  m_pExposureLabel = pPrefCodeLabel(this, kIdExposureLabel, "Exposure:");
  m_pValueList = pPrefCodeCombo(this, kIdValueList);
  m_pValueListLabel = pPrefCodeLabel(this, kIdValueListLabel, "Moisture content (%):");
  m_pMoist = dlgutil::pNumberField(this, kIdMoist, PS_REAL);
  m_pMoistLabel = pPrefCodeLabel(this, kIdMoistLabel, "Moisture difference:");
  m_pSnow = dlgutil::pNumberField(this, kIdSnow, PS_REAL);
  m_pSnowLabel = pPrefCodeLabel(this, kIdSnowLabel, "");
  m_pWind = dlgutil::pNumberField(this, kIdWind, PS_REAL);
  m_pWindLabel = pPrefCodeLabel(this, kIdWindLabel, "");
  // The labels' "&" marks the field's mnemonic.
  m_pSnowLabel->setBuddy(m_pSnow);
  // Qt moves the focus to the buddy when the label's mnemonic is pressed, so the texts set in
  // vSetLoadLabels have to keep their "&".
  m_pWindLabel->setBuddy(m_pWind);
  m_pInsideWind = dlgutil::pNumberField(this, kIdInsideWind, PS_REAL);
  m_pInsideWindCalc = new QPushButton(QString("..."), this);
  vSetDlgCtrlId(m_pInsideWindCalc, kIdInsideWindCalc);
  m_pPlateTolerance = dlgutil::pNumberField(this, kIdPlateTolerance, PS_REAL);
  m_pPlateToleranceLabel = pPrefCodeLabel(this, kIdPlateToleranceLabel, "Plate tolerance (mm):");
  m_pLastSystem = pPrefCodeCheck(this, kIdLastSystem, "Last system");
  m_pSnowLineA = pPrefCodeCheck(this, kIdSnowLineA, "Snow line (roof)");
  m_pSnowLineB = pPrefCodeCheck(this, kIdSnowLineB, "Snow line (walls)");
  m_pSnowLineLabel = pPrefCodeLabel(this, kIdSnowLineLabel, "Snow lines:");
  m_pAltitudeLabel = pPrefCodeLabel(this, kIdAltitudeLabel, "Altitude:");
  m_pAltitude = dlgutil::pNumberField(this, kIdAltitude, PS_UINT);
  m_pAltitudeUnit = pPrefCodeLabel(this, kIdAltitudeUnit, "m");
  m_pBuildingLabel = pPrefCodeLabel(this, kIdBuildingLabel, "Building (m):");
  m_pBuildingPicture = new CGPicture(this);
  vSetDlgCtrlId(m_pBuildingPicture, kIdBuildingPicture);
  m_pBuildingHeight = dlgutil::pNumberField(this, kIdBuildingHeight, PS_UREAL);
  m_pBuildingWidth = dlgutil::pNumberField(this, kIdBuildingWidth, PS_UREAL);
  m_pBuildingLength = dlgutil::pNumberField(this, kIdBuildingLength, PS_UREAL);
  m_pHeightOutside = pPrefCodeCheck(this, kIdHeightOutside, "Height outside the supports");
  m_pLoadPartDuo = pPrefCodeCheck(this, kIdLoadPartDuo, "Load parts in pairs");
  m_pInsideWindSwitch = pPrefCodeCheck(this, kIdInsideWindSwitch, "Inside wind");
  m_pWindOvh = pPrefCodeCheck(this, kIdWindOvh, "Wind on the overhang");
  m_pManLoad = pPrefCodeCombo(this, kIdManLoad);
  m_pManLoadLabel = pPrefCodeLabel(this, kIdManLoadLabel, "Man load:");
  m_pPlateModel = pPrefCodeCombo(this, kIdPlateModel);
  m_pPlateModelLabel = pPrefCodeLabel(this, kIdPlateModelLabel, "Plate model:");
  m_pAutoTCLive = pPrefCodeCheck(this, kIdAutoTCLive, "Automatic T/C live load");
  m_pSnowZoneLabel = pPrefCodeLabel(this, kIdSnowZoneLabel, "Snow zone:");
  m_pSnowZone = pPrefCodeCombo(this, kIdSnowZone);
  m_pDurationGroup = pPrefCodeLabel(this, kIdDurationGroup, "Load duration");
  m_pSnowDurationLabel = pPrefCodeLabel(this, kIdSnowDurationLabel, "Snow:");
  m_pSnowDuration = pPrefCodeCombo(this, kIdSnowDuration);
  m_pWindDurationLabel = pPrefCodeLabel(this, kIdWindDurationLabel, "Wind:");
  m_pWindDuration = pPrefCodeCombo(this, kIdWindDuration);
  m_pWindCalc = new QPushButton(QString("Wind calculator..."), this);
  vSetDlgCtrlId(m_pWindCalc, kIdWindCalc);

  // r is the row being filled. Adding or moving a line means keeping its increments in step, as
  // the lambda below also advances it.
  auto* pGrid = new QGridLayout(this);
  int r = 0;
  pGrid->addWidget(pPrefCodeLabel(this, 0, "Design code:"), r, 0);
  pGrid->addWidget(m_pCode, r, 1, 1, 2);
  // Three boxes share this cell. vApplyCodeLayout shows each for its own code, so they do not
  // cover one another.
  pGrid->addWidget(m_pUkOption, r, 3);
  pGrid->addWidget(m_pD6Option, r, 3);
  pGrid->addWidget(m_pNsOption, r++, 3);
  pGrid->addWidget(m_pCodeLoads, r++, 0, 1, 4);
  // Puts a label, its field and an optional third widget on one row and moves r on. It captures r
  // by reference, so it mixes freely with the direct addWidget calls.
  const auto row = [&](QWidget* pLabel, QWidget* pField, QWidget* pExtra = nullptr) {
    pGrid->addWidget(pLabel, r, 0);
    pGrid->addWidget(pField, r, 1);
    if (pExtra) pGrid->addWidget(pExtra, r, 2);
    ++r;
  };
  row(m_pSnowZoneLabel, m_pSnowZone);
  row(m_pSnowLabel, m_pSnow, m_pAutoTCLive);
  row(m_pWindLabel, m_pWind, m_pWindCalc);
  m_pInsideWindLabel = pPrefCodeLabel(this, 0, "Inside wind:");
  row(m_pInsideWindLabel, m_pInsideWind, m_pInsideWindCalc);
  row(m_pChoiceALabel, m_pChoiceA);
  row(m_pChoiceBLabel, m_pChoiceB);
  row(m_pRegionLabel, m_pRegion);
  row(m_pExposureLabel, m_pExposure);
  row(m_pValueListLabel, m_pValueList);
  row(m_pMoistLabel, m_pMoist);
  row(m_pAltitudeLabel, m_pAltitude, m_pAltitudeUnit);
  pGrid->addWidget(m_pLastSystem, r, 1);
  pGrid->addWidget(m_pSnowLineLabel, r, 2);
  ++r;
  pGrid->addWidget(m_pSnowLineA, r, 1);
  pGrid->addWidget(m_pSnowLineB, r++, 2);
  row(m_pBuildingLabel, m_pBuildingHeight, m_pBuildingPicture);
  // An empty label keeps the width field in the same column as the height above it; the length
  // below does the same.
  row(pPrefCodeLabel(this, 0, ""), m_pBuildingWidth, m_pHeightOutside);
  row(pPrefCodeLabel(this, 0, ""), m_pBuildingLength);
  pGrid->addWidget(m_pLoadPartDuo, r, 0);
  pGrid->addWidget(m_pInsideWindSwitch, r, 1);
  pGrid->addWidget(m_pWindOvh, r++, 2);
  row(m_pManLoadLabel, m_pManLoad);
  row(m_pPlateModelLabel, m_pPlateModel);
  pGrid->addWidget(m_pDurationGroup, r++, 0);
  row(m_pSnowDurationLabel, m_pSnowDuration);
  row(m_pWindDurationLabel, m_pWindDuration);
  row(m_pPlateToleranceLabel, m_pPlateTolerance);
  // The empty row after the last one takes the spare height, so the controls stay together at the
  // top.
  pGrid->setRowStretch(r, 1);

  // activated and clicked come from the user's actions and not from setCurrentIndex or setChecked.
  // The fill methods can therefore set the controls without running these handlers.
  connect(m_pCode, &QComboBox::activated, this, [this](int) { vApplyCodeLayout(true); });
  connect(m_pD6Option, &QCheckBox::clicked, this, [this](bool) { vApplyCodeLayout(true); });
  // These edits change no other control, so they just mark the page as changed, which OnKillActive
  // asks about.
  for (QComboBox* p : {m_pChoiceA, m_pChoiceB, m_pValueList, m_pRegion, m_pExposure})
    connect(p, &QComboBox::activated, this, [this](int) { m_bChanged = true; });
  for (CParsedEdit* p : {m_pSnow, m_pWind})
    connect(p, &QLineEdit::editingFinished, this, [this]() { m_bChanged = true; });
  for (QCheckBox* p : {m_pCodeLoads, m_pAutoTCLive})
    connect(p, &QCheckBox::clicked, this, [this](bool) { vUpdateEnabling(); });
  // The altitude takes part in the zone formulas of some codes, so a new altitude has to recompute
  // the snow load just as a new zone does.
  connect(m_pAltitude, &QLineEdit::editingFinished, this, [this]() { vUpdateSnowLoad(); });
  connect(m_pSnowZone, &QComboBox::activated, this, [this](int) { vUpdateSnowLoad(); });
  // The width can be edited unless the box is fully checked; undetermined leaves it open.
  // OnInitDialog applies the same test once after filling.
  connect(m_pHeightOutside, &QCheckBox::clicked, this,
          [this](bool) { m_pBuildingWidth->setEnabled(m_pHeightOutside->checkState() != Qt::Checked); });
  connect(m_pInsideWindSwitch, &QCheckBox::clicked, this, [this](bool) { vApplyInsideWindRule(); });
  connect(m_pWindCalc, &QPushButton::clicked, this, [this]() { vRunWindCalc(false); });
  connect(m_pInsideWindCalc, &QPushButton::clicked, this, [this]() { vRunWindCalc(true); });
}

CRPrefCode::~CRPrefCode() = default;

// Keeps copies of the lists but not of the trusses, which must outlive the page. Outside
// preference mode this has to be called before the page opens, since OnInitDialog stops early when
// no record is found.
void CRPrefCode::vSetTrussLists(const std::vector<CRTruss*>& edited, const std::vector<CRTruss*>& sameMark) {
  m_aEdited = edited;
  m_aSameMark = sameMark;
}

// Without a selection this falls back to the project's code, or 0 without a project, so callers
// need not test for an empty list.
short CRPrefCode::nSelectedCode() const {
  if (m_pCode->currentIndex() < 0) return pDoc() ? pDoc()->m_nDesignCode : 0;
  return static_cast<short>(nGetComboSelData(m_pCode));
}

// The stem remembered while the list was filled wins. A code that is not in the list gets its file
// by its name.
CString CRPrefCode::sCodeFileOf(short nCode) const {
  const auto it = m_codeStems.find(nCode);
  return sCodeFileOfName(it != m_codeStems.end() ? it->second : sGetCodeName(nCode));
}

// Rebuilds two parallel lists: m_aRecords[i] is the load record of m_aTrusses[i], and OnOK relies
// on that pairing. Null trusses are skipped in both, so the indexes stay equal.
void CRPrefCode::vCollectCodeData() {
  m_aRecords.clear();
  m_aTrusses.clear();
  for (const std::vector<CRTruss*>* pList : {&m_aEdited, &m_aSameMark})
    for (CRTruss* t : *pList)
      if (t) {
        m_aTrusses.push_back(t);
        m_aRecords.push_back(t->pGetLoadSettings());
      }
}

// Offers the codes that ListCodeFileEntries finds and remembers each one's file stem for
// sCodeFileOf. A project code without an entry leaves the list unselected, and vApplyCodeLayout
// then does nothing.
void CRPrefCode::vFillCodeCombo() {
  m_pCode->clear();
  m_codeStems.clear();
  for (const CRCodeFileEntry& e : ListCodeFileEntries()) {
    m_pCode->addItem(ToQ(e.sName), QVariant(static_cast<qlonglong>(e.nCode)));
    m_codeStems[e.nCode] = e.sStem;
  }
  CVogDoc* p = pDoc();
  vPrefCodeSelectData(m_pCode, p ? p->m_nDesignCode : 0);
  bool bAnyExchangeFile = false;
  if (CRTrussAr* pAll = p ? p->pGetAllTrusses() : nullptr)
    for (CObject* o : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && t->bHasKbiFile(p)) bAnyExchangeFile = true;
  // A code change would not reach trusses the design program already holds.
  if (bAnyExchangeFile) m_pCode->setEnabled(false);
}

// Shows a stored load in the project's unit, rounded to m_nDecimals; without a unit the stored
// number is shown as it is. StoredLoad is the way back.
void CRPrefCode::vShowLoad(CParsedEdit* pEdit, double dStored) {
  const CRUnit* pUnit = pDoc() ? pDoc()->pGetUnit() : nullptr;
  pEdit->vSetValue(pUnit ? pUnit->dConvert(kLoadConverter, dStored, TRUE) : dStored, m_nDecimals);
}

// The reverse of vShowLoad, with the converter's direction flag turned round. An empty or
// unreadable field gives none, not 0, so the stored load is kept.
std::optional<double> CRPrefCode::StoredLoad(CParsedEdit* pEdit) {
  const std::optional<double> shown = PrefCodeFieldValue(pEdit);
  if (!shown) return std::nullopt;
  const CRUnit* pUnit = pDoc() ? pDoc()->pGetUnit() : nullptr;
  return pUnit ? pUnit->dConvert(kLoadConverter, *shown, FALSE) : *shown;
}

// The order matters: the code list first, then the layout that fills the code's other lists, then
// the stored values that select in them. Selecting before the lists are filled would find nothing.
BOOL CRPrefCode::OnInitDialog() {
  CRPropPage::OnInitDialog();
  // Holds back vUpdateSnowLoad while the page fills. Otherwise the layout's default zone would
  // already compute a load from an altitude not yet set.
  m_bSuppress = true;
  CVogDoc* p = pDoc();
  if (!p) return TRUE;
  // Without a single truss record there is nothing to show, and the page ends here with
  // m_bInitialised still unset.
  if (!m_bPreference) {
    vCollectCodeData();
    if (m_aRecords.empty()) return TRUE;
  }
  const CRUnit* pUnit = p->pGetUnit();
  // Loads in the unit numbered 1 are shown as whole numbers, in the others with three decimals.
  // vSelectZoneOfSnowLoad rounds by the same count when it compares.
  m_nDecimals = pUnit && pUnit->nGetUnit(kLoadConverter) == 1 ? 0 : 3;
  vFillCodeCombo();
  m_pUkOption->setChecked(p->nGetCommonShort(kCommonShortUkOption) != 0);
  m_pD6Option->setChecked(p->bGetCommonBool(kCommonBoolSecondBuildingTypes) != 0);
  m_pNsOption->setChecked(p->bGetCommonBool(kCommonBoolNsOption) != 0);
  if (m_bPreference) {
    m_pAutoTCLive->setChecked(p->nGetCommonShort(kCommonShortAutoTCLive) != 0);
  } else {
    dlgutil::vShowShared(m_pAutoTCLive, PrefCodeAgreed(m_aRecords, &CRCodeData::bAutoTCLive));
  }
  // The state to go back to on Cancel and to compare with on OK. It is taken before the first
  // layout, because in preference mode the layout writes these three settings.
  m_nInitialCode = p->m_nDesignCode;
  m_bInitial7 = p->bGetCommonBool(kCommonBoolSecondBuildingTypes);
  m_bInitial23 = p->bGetCommonBool(kCommonBoolNsOption);
  vFillComboFromStrings(IDS_CODE_MAN_LOADS, m_pManLoad, true, false, false);
  vFillComboFromStrings(IDS_CODE_PLATE_MODELS, m_pPlateModel, true, false, false);
  // The attached numbers 3, 4 and 5 are what the settings and the code file's "Durations" section
  // hold. Short is 4 in both lists, while the positions differ, so these lists are read by data
  // and not by index.
  m_pSnowDuration->clear();
  m_pSnowDuration->addItem(ToQ(sLoadString(IDS_CODE_DURATION_MEDIUM)), QVariant(3));
  m_pSnowDuration->addItem(ToQ(sLoadString(IDS_CODE_DURATION_SHORT)), QVariant(4));
  m_pWindDuration->clear();
  m_pWindDuration->addItem(ToQ(sLoadString(IDS_CODE_DURATION_SHORT)), QVariant(4));
  m_pWindDuration->addItem(ToQ(sLoadString(IDS_CODE_DURATION_INSTANT)), QVariant(5));
  // The layout also puts the code file's own defaults and loads into the controls. The stored
  // values set right after it replace them, so the calls must not be swapped.
  vApplyCodeLayout(false);
  if (m_bPreference)
    vSetFromCommon();
  else
    vSetFromRecords();
  // The code's plate model is fixed under the British Eurocode.
  if (p->m_nDesignCode == kCodeECGB) {
    m_pPlateModel->setCurrentIndex(1);
    m_pPlateModel->setEnabled(false);
  }
  // Needs the snow load and the altitude in their fields, so it runs after both are filled.
  vSelectZoneOfSnowLoad();
  m_pBuildingWidth->setEnabled(m_pHeightOutside->checkState() != Qt::Checked);
  vUpdateEnabling();
  m_bSuppress = false;
  // vUpdateEnabling and the layout raise m_bChanged, so it is cleared at the end; otherwise
  // leaving an untouched page would bring up the notice of OnKillActive.
  m_bChanged = false;
  m_bInitialised = true;
  return TRUE;
}

// Fills the page from the project's defaults. The lists already hold the items of the current
// code, so a stored value the code does not offer ends up as no selection.
void CRPrefCode::vSetFromCommon() {
  CVogDoc& d = *pDoc();
  const auto sh = [&d](int n) { return static_cast<int>(d.nGetCommonShort(n)); };
  // A stored zone beyond the end of this code's list, for example 5 in a list of four, selects
  // nothing.
  if (m_bSnowZones) m_pSnowZone->setCurrentIndex(sh(kShortSnowZone) < m_pSnowZone->count() ? sh(kShortSnowZone) : -1);
  m_pCodeLoads->setChecked(sh(kShortCodeLoads) != 0);
  vPrefCodeSelectData(m_pChoiceA, sh(kShortChoiceA));
  vPrefCodeSelectData(m_pChoiceB, sh(kShortChoiceB));
  vPrefCodeSelectData(m_pRegion, sh(kShortRegion));
  vPrefCodeSelectData(m_pExposure, sh(kShortExposure));
  // The stored value is the number in the item's text and not its data. It is matched within 0.01,
  // so "12" is found for 12.005; without a match the layout's default stays selected.
  const double dList = d.dGetCommonDouble(kCommonRealCodeListValue);
  for (int i = 0; i < m_pValueList->count(); ++i)
    if (std::fabs(std::atof(FromQ(m_pValueList->itemText(i)).c_str()) - dList) <= 0.01)
      m_pValueList->setCurrentIndex(i);
  m_pMoist->vSetValue(d.dGetCommonDouble(kCommonRealMoisture), 3);
  vShowLoad(m_pSnow, d.dGetCommonDouble(kCommonRealSnow));
  vShowLoad(m_pWind, d.dGetCommonDouble(kCommonRealWind));
  vShowLoad(m_pInsideWind, d.dGetCommonDouble(kCommonRealInsideWind));
  const double dTolerance = d.dGetCommonDouble(kCommonRealPlateTolerance);
  // An exact comparison works here because -1 is a marker stored as such and not a computed
  // number.
  if (dTolerance == kNoPlateTolerance)
    m_pPlateTolerance->vSetText(CString(), m_nDecimals);
  else
    m_pPlateTolerance->vSetValue(dTolerance, m_nDecimals);
  vPrefCodeShowSwitch(m_pLastSystem, sh(kShortLastSystem));
  vPrefCodeShowSwitch(m_pSnowLineA, sh(kShortSnowLineA));
  vPrefCodeShowSwitch(m_pSnowLineB, sh(kShortSnowLineB));
  m_pAltitude->vSetValue(sh(kShortAltitude), 0);
  m_pBuildingHeight->vSetValue(d.dGetCommonDouble(kCommonRealBuildingHeight), 2);
  m_pBuildingWidth->vSetValue(d.dGetCommonDouble(kCommonRealBuildingWidth), 2);
  m_pBuildingLength->vSetValue(d.dGetCommonDouble(kCommonRealBuildingLength), 2);
  m_pHeightOutside->setChecked(sh(kShortHeightOutside) != 0);
  vPrefCodeShowSwitch(m_pLoadPartDuo, sh(kShortLoadPartDuo));
  vPrefCodeShowSwitch(m_pInsideWindSwitch, sh(kShortInsideWind));
  vPrefCodeShowSwitch(m_pWindOvh, sh(kShortWindOvh));
  m_pManLoad->setCurrentIndex(sh(kShortManLoad) < m_pManLoad->count() ? sh(kShortManLoad) : -1);
  m_pPlateModel->setCurrentIndex(sh(kShortPlateModel) < m_pPlateModel->count() ? sh(kShortPlateModel) : -1);
  vPrefCodeSelectData(m_pSnowDuration, sh(kShortSnowDuration));
  vPrefCodeSelectData(m_pWindDuration, sh(kShortWindDuration));
}

// Fills the page from the trusses' records. A value is shown where all records agree; otherwise
// its control stays empty, unselected or undetermined, which ReadValues turns into "keep each
// truss's own".
void CRPrefCode::vSetFromRecords() {
  const auto& r = m_aRecords;
  if (m_bSnowZones) {
    const std::optional<int> zone = PrefCodeAgreedValue(r, 5);
    m_pSnowZone->setCurrentIndex(zone && *zone < m_pSnowZone->count() ? *zone : -1);
  }
  dlgutil::vShowShared(m_pCodeLoads, PrefCodeAgreed(r, &CRCodeData::bUseCodeLoads));
  const auto combo = [](QComboBox* p, std::optional<int> v) {
    if (v)
      vPrefCodeSelectData(p, *v);
    else
      p->setCurrentIndex(-1);
  };
  combo(m_pChoiceA, PrefCodeAgreed(r, &CRCodeData::nChoiceA));
  combo(m_pChoiceB, PrefCodeAgreed(r, &CRCodeData::nChoiceB));
  combo(m_pRegion, PrefCodeAgreed(r, &CRCodeData::nRegion));
  combo(m_pExposure, PrefCodeAgreed(r, &CRCodeData::nExposure));
  // Unlike the other lists, disagreement does not clear this one: the default chosen by the layout
  // stays.
  if (const auto v = PrefCodeAgreed(r, &CRCodeData::dListValue))
    for (int i = 0; i < m_pValueList->count(); ++i)
      if (std::fabs(std::atof(FromQ(m_pValueList->itemText(i)).c_str()) - *v) <= 0.01) m_pValueList->setCurrentIndex(i);
  const auto load = [this](CParsedEdit* p, std::optional<double> v) {
    if (v)
      vShowLoad(p, *v);
    else
      p->vSetText(CString(), m_nDecimals);
  };
  if (const auto v = PrefCodeAgreed(r, &CRCodeData::dMoistDiff))
    m_pMoist->vSetValue(*v, 3);
  else
    m_pMoist->vSetText(CString(), 3);
  load(m_pSnow, PrefCodeAgreed(r, &CRCodeData::dSnowLoad));
  load(m_pWind, PrefCodeAgreed(r, &CRCodeData::dWindLoad));
  // The inside-wind value is the first value of each truss's wind list.
  std::optional<double> inside;
  // Trusses without a wind list are passed over and the others are compared with the first one
  // found. So 300 and 300.005 agree and show 300, while 300 and 310 leave the field empty.
  bool bAgree = true;
  for (CRTruss* t : m_aTrusses) {
    if (t->m_adInsideWind.GetSize() < 1) continue;
    const double d = t->m_adInsideWind[0];
    if (inside && std::fabs(*inside - d) > 0.01) bAgree = false;
    if (!inside) inside = d;
  }
  load(m_pInsideWind, bAgree ? inside : std::nullopt);
  vPrefCodeShowSwitch(m_pLastSystem, PrefCodeAgreed(r, &CRCodeData::nLastSystem));
  vPrefCodeShowSwitch(m_pSnowLineA, PrefCodeAgreedValue(r, 0));
  vPrefCodeShowSwitch(m_pSnowLineB, PrefCodeAgreedValue(r, 1));
  if (const auto v = PrefCodeAgreedValue(r, 2))
    m_pAltitude->vSetValue(*v, 0);
  else
    m_pAltitude->vSetText(CString(), 0);
  // Dimensions are shown if every record has them. Otherwise the size fields are not filled, as
  // the numbers in such a record do not count as given.
  const std::optional<bool> dims = PrefCodeAgreed(r, &CRCodeData::bHasDimensions);
  if (dims && *dims) {
    const auto dim = [](CParsedEdit* p, std::optional<double> v) {
      if (v)
        p->vSetValue(*v, 2);
      else
        p->vSetText(CString(), 2);
    };
    dim(m_pBuildingHeight, PrefCodeAgreed(r, &CRCodeData::dBuildingHeight));
    dim(m_pBuildingWidth, PrefCodeAgreed(r, &CRCodeData::dBuildingWidth));
    dim(m_pBuildingLength, PrefCodeAgreed(r, &CRCodeData::dBuildingLength));
    dlgutil::vShowShared(m_pHeightOutside, PrefCodeAgreed(r, &CRCodeData::bHeightOutsideSup));
  } else {
    dlgutil::vShowShared(m_pHeightOutside, std::nullopt);
  }
  const auto sw = [](std::optional<short> v) { return v ? std::optional<int>(*v) : std::nullopt; };
  vPrefCodeShowSwitch(m_pLoadPartDuo, sw(PrefCodeAgreed(r, &CRCodeData::nLoadPartDuo)));
  vPrefCodeShowSwitch(m_pInsideWindSwitch, sw(PrefCodeAgreed(r, &CRCodeData::nInsideWind)));
  vPrefCodeShowSwitch(m_pWindOvh, sw(PrefCodeAgreed(r, &CRCodeData::nWindOvh)));
  // A record's value outside the list, negative ones included, shows as no selection.
  const auto index = [](QComboBox* p, std::optional<short> v) {
    p->setCurrentIndex(v && *v >= 0 && *v < p->count() ? *v : -1);
  };
  index(m_pManLoad, PrefCodeAgreed(r, &CRCodeData::nManLoad));
  index(m_pPlateModel, PrefCodeAgreed(r, &CRCodeData::nPlateModel));
  combo(m_pSnowDuration, PrefCodeAgreed(r, &CRCodeData::nSnowDuration));
  combo(m_pWindDuration, PrefCodeAgreed(r, &CRCodeData::nWindDuration));
  // The code and its variants belong to the project, not to a truss, so they can be seen here but
  // not changed.
  for (QWidget* w : {static_cast<QWidget*>(m_pCode), static_cast<QWidget*>(m_pUkOption),
                     static_cast<QWidget*>(m_pD6Option), static_cast<QWidget*>(m_pNsOption)})
    w->setEnabled(false);
}

// Finds the zone that explains the snow load shown, replacing the zone just filled in. The first
// zone whose load matches wins. Without a match the item with value -1, the one for a typed load,
// is chosen; if the list has none, the selection stays as it was.
void CRPrefCode::vSelectZoneOfSnowLoad() {
  if (!m_bSnowZones) return;
  const CString sShown = m_pSnow->sGetText();
  if (sShown.IsEmpty()) {
    m_pSnowZone->setCurrentIndex(-1);
    return;
  }
  const double dShown = std::atof(sShown.c_str());
  const CRUnit* pUnit = pDoc() ? pDoc()->pGetUnit() : nullptr;
  for (int n = 1; n <= m_pSnowZone->count(); ++n) {
    const double dLoad = dGetZoneSnowLoad(n);
    if (dLoad == -1) continue;
    CString sLoad;
    // The zone's load goes through the same unit and number of decimals as the field before it is
    // compared. An unrounded 1190.4 would never equal a field that shows 1190.
    vFormatDecimals(CString::Formatted("%f", pUnit ? pUnit->dConvert(kLoadConverter, dLoad, TRUE) : dLoad), sLoad,
                    static_cast<short>(m_nDecimals), 0);
    if (std::atof(sLoad.c_str()) == dShown) {
      m_pSnowZone->setCurrentIndex(n - 1);
      return;
    }
  }
  for (int i = 0; i < m_pSnowZone->count(); ++i)
    if (m_pSnowZone->itemData(i).toLongLong() == -1) {
      m_pSnowZone->setCurrentIndex(i);
      return;
    }
}

// Rebuilds the page for the selected code from its ini file: visibility, list items, defaults,
// loads and labels. It runs once while opening and again whenever the user picks a code or clicks
// the D6 box; bNotify is false while opening, so codeChanged is not sent then.
void CRPrefCode::vApplyCodeLayout(bool bNotify) {
  if (m_pCode->currentIndex() < 0) return;
  CVogDoc* p = pDoc();
  if (!p) return;
  const short nCode = nSelectedCode();
  // Read before the line below may overwrite it; afterwards a switch to D4 could no longer be told
  // from a page that already had it.
  const short nPrevious = p->m_nDesignCode;
  // Stored at once and not on OK. OnCancel depends on m_nInitialCode to undo it.
  if (m_bPreference) p->vSetDesignCode(nCode);
  const CString sFile = sCodeFileOf(nCode);
  if (nCode == kCodeD4 && nPrevious != kCodeD4) m_pLastSystem->setCheckState(Qt::Unchecked);
  vPrefCodeShow(m_pD6Option, nCode == kCodeD6);
  vPrefCodeShow(m_pNsOption, nCode == kCodeNS);
  if (m_bPreference) {
    p->vSetCommonBool(kCommonBoolSecondBuildingTypes, m_pD6Option->isChecked() ? 1 : 0);
    p->vSetCommonBool(kCommonBoolNsOption, m_pNsOption->isChecked() ? 1 : 0);
  }
  vPrefCodeShow(m_pUkOption, nCode == kCodeUK);

  // The choice lists: a section with its show key, its list and its default.
  struct CRPrefCodeList {
    CString sSection;
    CString sShowKey;
    CString sDefaultKey;
    QComboBox* pCombo;
    QLabel* pLabel;
  };
  const CString sShow = sCodeFileName(IDS_CODE_SHOW_KEY);
  const CString sDefault = sCodeFileName(IDS_CODE_DEFAULT_KEY);
  const CRPrefCodeList lists[] = {
      {sCodeFileName(IDS_CODE_CHOICE_A_SECTION), sShow, sDefault, m_pChoiceA, m_pChoiceALabel},
      {sCodeFileName(IDS_CODE_CHOICE_B_SECTION), sShow, sDefault, m_pChoiceB, m_pChoiceBLabel},
      {"REGION", "SHOW", "DEFAULT", m_pRegion, m_pRegionLabel},
      {"EXPOSURE", "SHOW", "DEFAULT", m_pExposure, m_pExposureLabel},
  };
  // A list appears if its section's show key is not 0. A list that is hidden keeps its old items,
  // which is why ReadValues asks for visibility before it reads one of these four.
  for (const CRPrefCodeList& l : lists) {
    const bool bShow = nGetIniInt(l.sSection, l.sShowKey, 0, sFile) != 0;
    if (bShow) {
      l.pCombo->clear();
      for (const CRIniChoice& c : ReadIniChoiceList(sFile, l.sSection))
        l.pCombo->addItem(ToQ(c.sText), QVariant(static_cast<qlonglong>(c.nData)));
      vPrefCodeSelectData(l.pCombo, nGetIniInt(l.sSection, l.sDefaultKey, 0, sFile));
    }
    vPrefCodeShow(l.pCombo, bShow);
    vPrefCodeShow(l.pLabel, bShow);
  }
  const CString sChoiceA = sCodeFileName(IDS_CODE_CHOICE_A_SECTION);
  if (nGetIniInt(sChoiceA, sShow, 0, sFile) != 0)
    m_pChoiceALabel->setText(ToQ(sGetIniString(sChoiceA, sCodeFileName(IDS_CODE_LABEL_KEY), "", sFile).Left(78)));

  const CString sValues = sCodeFileName(IDS_CODE_VALUE_LIST_SECTION);
  const bool bValues = nGetIniInt(sValues, sShow, 0, sFile) != 0;
  if (bValues) {
    m_pValueList->clear();
    for (const CRIniChoice& c : ReadIniChoiceList(sFile, sValues))
      m_pValueList->addItem(ToQ(c.sText), QVariant(static_cast<qlonglong>(c.nData)));
    // The file counts from 1: a default of 3 selects index 2. A missing key gives 0, hence -1 and
    // no selection.
    const int nDefault = nGetIniInt(sValues, sDefault, 0, sFile) - 1;
    m_pValueList->setCurrentIndex(nDefault >= 0 && nDefault < m_pValueList->count() ? nDefault : -1);
  }
  vPrefCodeShow(m_pValueList, bValues);
  vPrefCodeShow(m_pValueListLabel, bValues);
  vPrefCodeShow(m_pMoist, nCode == kCodeDN);
  vPrefCodeShow(m_pMoistLabel, nCode == kCodeDN);

  // The code's own loads, in kN/m2 in the file. A code that gives none leaves
  // the fields as they are.
  const CString sLoads = sCodeFileName(IDS_CODE_LOADS_SECTION);
  const CString sSnow = sGetIniString(sLoads, sCodeFileName(IDS_CODE_SNOW_KEY), "", sFile).Left(78);
  const CString sWind = sGetIniString(sLoads, sCodeFileName(IDS_CODE_WIND_KEY), "", sFile).Left(78);
  // The code's own loads are shown with three decimals whatever the unit, so the page's count is
  // set aside for two calls and then restored. A wind of 0.75 in the file becomes 750 before
  // vShowLoad converts it.
  const int nDecimals = m_nDecimals;
  m_nDecimals = 3;
  if (!sSnow.IsEmpty()) vShowLoad(m_pSnow, std::atof(sSnow.c_str()) * 1000);
  if (!sWind.IsEmpty()) vShowLoad(m_pWind, std::atof(sWind.c_str()) * 1000);
  m_nDecimals = nDecimals;

  vPrefCodeShow(m_pWindCalc, bPrefCodeIn(nCode, {2, 3, 4, 7, 13, 14}) || bPrefCodeEurocode(nCode));
  const bool bSnowLines = bPrefCodeIn(nCode, {2, 4, 13, 101, 104, 106, 107, 108});
  for (QWidget* w : {static_cast<QWidget*>(m_pSnowLineA), static_cast<QWidget*>(m_pSnowLineB),
                     static_cast<QWidget*>(m_pSnowLineLabel)})
    vPrefCodeShow(w, bSnowLines);
  const bool bAltitude = bPrefCodeIn(nCode, {2, 4, 13, 101, 102, 104, 106, 107, 108});
  for (QWidget* w : {static_cast<QWidget*>(m_pAltitudeUnit), static_cast<QWidget*>(m_pAltitudeLabel),
                     static_cast<QWidget*>(m_pAltitude)})
    vPrefCodeShow(w, bAltitude);
  // Follows the altitude's codes except DN, with ECDK added.
  vPrefCodeShow(m_pLastSystem, (bAltitude && nCode != kCodeDN) || nCode == kCodeECDK);

  // Snow zones: "name,value" items, the value in kN/m2 or -1 for none.
  const int nZones = nGetIniInt("SnowZone", "TextNr", 0, sFile);
  if (nZones >= 1) {
    m_pSnowZoneLabel->setText(ToQ(sGetIniString("SnowZone", "Desc", "", sFile)));
    m_pSnowZone->clear();
    for (int i = 1; i <= nZones; ++i) {
      CStringArray pieces;
      vSplitString(sGetIniString("SnowZone", CString::Formatted("Text_%i", i), "", sFile), ",", pieces);
      // An item needs exactly one comma. Anything else is left out of the list.
      if (pieces.GetSize() != 2) continue;
      const double dValue = std::atof(pieces[1].c_str());
      // The data is in N/m2, so 1.5 is kept as 1500; -1 stays -1 and marks the item that gives no
      // load and lets the user type one.
      const long long nData = dValue == -1 ? -1 : static_cast<long long>(dValue * 1000);
      m_pSnowZone->addItem(ToQ(pieces[0]), QVariant(nData));
    }
    const int nDefault = nGetIniInt("SnowZone", "Default", 0, sFile) - 1;
    // Unlike the value list above, a missing or impossible default selects the first zone.
    m_pSnowZone->setCurrentIndex(nDefault >= 0 && nDefault < m_pSnowZone->count() ? nDefault : 0);
    m_bSnowZones = m_pSnowZone->count() > 0;
    vUpdateSnowLoad();
  } else {
    m_bSnowZones = false;
  }
  vPrefCodeShow(m_pSnowZoneLabel, m_bSnowZones);
  vPrefCodeShow(m_pSnowZone, m_bSnowZones);

  // Set before the two calls below, which both decide by it.
  m_nLayoutCode = nCode;
  vUpdateEnabling();
  vSetLoadLabels();
  vPrefCodeShow(m_pAutoTCLive, nCode == kCodeSA);

  const bool bBuilding = bShowBuildingDimensionsIn(sFile);
  const bool bWidth = bHasBuildingWidthIn(sFile);
  for (QWidget* w : {static_cast<QWidget*>(m_pBuildingLabel), static_cast<QWidget*>(m_pBuildingPicture),
                     static_cast<QWidget*>(m_pBuildingHeight), static_cast<QWidget*>(m_pBuildingLength)})
    vPrefCodeShow(w, bBuilding);
  vPrefCodeShow(m_pBuildingWidth, bWidth);
  vPrefCodeShow(m_pHeightOutside, bWidth);
  // The file's picture type is an offset from the first building bitmap; without the key the first
  // one is shown.
  if (bBuilding)
    m_pBuildingPicture->vSetBitmap(kBuildingBitmaps +
                                   static_cast<UINT>(nGetIniInt("BuildingDimensions", "Type", 0, sFile)));

  vPrefCodeShow(m_pInsideWindSwitch, bPrefCodeIn(nCode, {4, 7, 13, 14}) || bPrefCodeEurocode(nCode));
  const bool bInside = nCode == kCodeD6 || nCode == kCodeECDK;
  vPrefCodeShow(m_pInsideWind, bInside);
  vPrefCodeShow(m_pInsideWindLabel, bInside);
  vPrefCodeShow(m_pInsideWindCalc, bInside);
  vApplyInsideWindRule();

  const bool bOvh = bCodeFileSwitch(sFile, "Code", "WindOnOverhangActive");
  const bool bMan = bCodeFileSwitch(sFile, "Code", "ManLoadActive");
  const bool bPlate = bCodeFileSwitch(sFile, "Code", "PlateStaticModel");
  vPrefCodeShow(m_pWindOvh, bOvh);
  vPrefCodeShow(m_pManLoad, bMan);
  vPrefCodeShow(m_pManLoadLabel, bMan);
  vPrefCodeShow(m_pPlateModel, bPlate);
  vPrefCodeShow(m_pPlateModelLabel, bPlate);
  const bool bDurations = bCodeFileSwitch(sFile, "Durations", "Active");
  if (bDurations) {
    // A missing key gives -1, which no item carries, so the list ends up unselected.
    vPrefCodeSelectData(m_pSnowDuration, nGetIniInt("Durations", "Snow", -1, sFile));
    vPrefCodeSelectData(m_pWindDuration, nGetIniInt("Durations", "Wind", -1, sFile));
  }
  for (QWidget* w : {static_cast<QWidget*>(m_pDurationGroup), static_cast<QWidget*>(m_pSnowDurationLabel),
                     static_cast<QWidget*>(m_pSnowDuration), static_cast<QWidget*>(m_pWindDurationLabel),
                     static_cast<QWidget*>(m_pWindDuration)})
    vPrefCodeShow(w, bDurations);
  if (bNotify) emit codeChanged(nCode);
}

// The texts are format strings with one "%s" for the unit's name. SA has its own text for the snow
// field, and code 12 labels the wind field as a pressure.
void CRPrefCode::vSetLoadLabels() {
  const CRUnit* pUnit = pDoc() ? pDoc()->pGetUnit() : nullptr;
  const CString sUnit = pUnit ? pUnit->sGetUnitName(kLoadConverter) : CString();
  const CString sSnow = m_nLayoutCode == kCodeSA ? CString("&T/C live (%s):") : sLoadString(IDS_CODE_SNOW_LABEL);
  const CString sWind = sLoadString(m_nLayoutCode == 12 ? IDS_CODE_WIND_PRESSURE_LABEL : IDS_CODE_WIND_LABEL);
  m_pSnowLabel->setText(ToQ(CString::Formatted(sSnow.c_str(), sUnit.c_str())));
  m_pWindLabel->setText(ToQ(CString::Formatted(sWind.c_str(), sUnit.c_str())));
}

// The field and its calculator need both switches. Undetermined counts as on, so trusses with
// mixed settings can still be given a common load.
void CRPrefCode::vApplyInsideWindRule() {
  const bool bOn = bPrefCodeOn(m_pCodeLoads) && bPrefCodeOn(m_pInsideWindSwitch);
  m_pInsideWind->setEnabled(bOn);
  m_pInsideWindCalc->setEnabled(bOn);
}

// Sets what can be edited, without changing any value. It also raises m_bChanged, so a caller that
// fills the page has to clear the flag afterwards.
void CRPrefCode::vUpdateEnabling() {
  m_bChanged = true;
  const bool a = bPrefCodeOn(m_pCodeLoads);
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_pSnowZone, m_pChoiceB, m_pChoiceA, m_pRegion, m_pExposure, m_pValueList,
                                       m_pMoist, m_pLoadPartDuo, m_pInsideWindSwitch, m_pWindOvh, m_pManLoad, m_pWind})
    w->setEnabled(a);
  // The snow load can be typed if the code loads are on, SA does not compute it by itself, and,
  // where there are zones, the item with value -1 is selected. With any other zone the load
  // follows from the zone. An undetermined automatic box leaves the field open.
  bool bSnow = a && !(m_nLayoutCode == kCodeSA && m_pAutoTCLive->checkState() == Qt::Checked);
  if (bSnow && m_bSnowZones) bSnow = m_pSnowZone->currentIndex() >= 0 && m_pSnowZone->currentData().toLongLong() == -1;
  m_pSnow->setEnabled(bSnow);
  vApplyInsideWindRule();
}

// Returns the snow load in N/m2 of a zone counted from 1, or -1 if the zone is outside the list,
// gives no load or has no rule. Callers must test for -1 before using the result.
double CRPrefCode::dGetZoneSnowLoad(int nZone) {
  if (nZone < 1 || nZone > m_pSnowZone->count()) return -1;
  const long long nData = m_pSnowZone->itemData(nZone - 1).toLongLong();
  if (nData == -1) return -1;
  // An empty altitude field reads as 0.
  const double A = std::atoi(m_pAltitude->sGetText().c_str());
  const double s = static_cast<double>(nData) / 1000;
  const short nCode = m_nLayoutCode >= 0 ? m_nLayoutCode : nSelectedCode();
  if (nCode == kCodeDN || nCode == kCodeD4) {
    struct CRZoneRule {
      double c, e0, f;
    };
    // One line per zone in the order of the list, so the order of the items in the code file
    // matters. c is the least load, e0 the fixed part and f a factor on the result.
    static constexpr CRZoneRule kRules[] = {
        {0.65, 0.19, 1.0}, {0.65, 0.19, 1.25}, {0.85, 0.25, 1.0}, {0.85, 0.25, 1.25}, {1.1, 0.31, 1.0}};
    if (nZone > 5) return -1;
    const CRZoneRule& k = kRules[nZone - 1];
    // With s = 1 and A = 620, r is 760 / 760 = 1. Zone 1 then gives max(0.65, 0.19 + 1) = 1.19,
    // returned as 1190, and zone 2 gives 1.25 times that, 1487.5. At A = 0 the sum is about 0.22,
    // so zone 1 falls back to its least load and returns 650.
    const double r = (A + 140) / 760;
    return k.f * std::max(k.c, k.e0 + s * r * r) * 1000;
  }
  // A is a double, so A / 501 keeps its fraction. With s = 0.5 and A = 300 the second term is 0.07
  // - 0.1 + 0.599, about 0.569, and exceeds s; at A = 200 it is about 0.369 and s is used.
  if (nCode == kCodeECGB) return std::max(s, 0.14 * s - 0.1 + A / 501) * 1000;
  // Other codes give the zone's characteristic value itself.
  return s * 1000;
}

// Runs after a new zone or altitude. The enabling comes before the early return, since the field's
// state has to follow the zone even if no load results. For the item with value -1 the field keeps
// its number and becomes editable.
void CRPrefCode::vUpdateSnowLoad() {
  if (m_bSuppress || !m_bSnowZones) return;
  vUpdateEnabling();
  const int n = m_pSnowZone->currentIndex();
  if (n < 0) return;
  const double dLoad = dGetZoneSnowLoad(n + 1);
  if (dLoad != -1) vShowLoad(m_pSnow, dLoad);
}

// Opens the calculator that fits the code and puts its result into the wind or the inside-wind
// field. The field's present number is handed over as the starting result. Without wind settings
// in the project, or if the dialog is not confirmed, the field stays as it is.
void CRPrefCode::vRunWindCalc(bool bInsideWind) {
  CVogDoc* p = pDoc();
  CRWindSettings* pSettings = p ? p->m_WindCalc.pAs<CRWindSettings>() : nullptr;
  if (!pSettings) return;
  const short nCode = nSelectedCode();
  CParsedEdit* pTarget = bInsideWind ? m_pInsideWind : m_pWind;
  const double dHeight = dGetBuildingHeight(*p);
  float fResult = 0;
  bool bOk = false;
  if (bIsUkCode(nCode)) {
    CWindCalcDlg dlg(*pSettings, p->pGetUnit(), dHeight, this);
    dlg.m_fResult = static_cast<float>(std::atof(pTarget->sGetText().c_str()));
    bOk = dlg.DoModal() == IDOK;
    fResult = dlg.m_fResult;
  } else {
    CWindCalcDlg2 dlg(*pSettings, nCode, p->pGetUnit(), dHeight, bInsideWind, this);
    dlg.m_fResult = static_cast<float>(std::atof(pTarget->sGetText().c_str()));
    bOk = dlg.DoModal() == IDOK;
    fResult = dlg.m_fResult;
  }
  if (!bOk) return;
  pTarget->vSetText(CString::Formatted("%3f", static_cast<double>(fResult)), m_nDecimals);
  m_bChanged = true;
}

// A snapshot of the page that both writers share. Members without a value were empty,
// undetermined, unselected or not applicable, and must not overwrite anything.
struct CRPrefCode::CRValues {
  std::optional<int> autoTCLive, codeLoads, choiceA, choiceB, region, exposure;
  std::optional<double> listValue, moist, snow;
  std::optional<int> snowZone;
  std::optional<double> wind, insideWind, plateTolerance;
  std::optional<int> lastSystem, snowLineB, snowLineA, altitude;
  std::optional<double> buildingHeight, buildingWidth, buildingLength;
  std::optional<int> heightOutside, loadPartDuo, insideWindSwitch, windOvh, manLoad, plateModel;
  std::optional<int> snowDuration, windDuration;
  bool bPlateToleranceEmpty = false;
};

// Reads the controls without changing the project or a truss, so OnOK and vApplyToAllTrusses can
// both use it.
CRPrefCode::CRValues CRPrefCode::ReadValues() {
  CRValues v;
  v.autoTCLive = PrefCodeSwitch(m_pAutoTCLive);
  v.codeLoads = PrefCodeSwitch(m_pCodeLoads);
  // isVisibleTo asks whether the control would show if the page did. isVisible would be false
  // while another page of the sheet is in front, and OK from there would lose these four values.
  if (m_pChoiceA->isVisibleTo(this)) v.choiceA = PrefCodeComboData(m_pChoiceA);
  if (m_pChoiceB->isVisibleTo(this)) v.choiceB = PrefCodeComboData(m_pChoiceB);
  if (m_pRegion->isVisibleTo(this)) v.region = PrefCodeComboData(m_pRegion);
  if (m_pExposure->isVisibleTo(this)) v.exposure = PrefCodeComboData(m_pExposure);
  // Taken from the text, as this is the number that the fill methods look for.
  if (m_pValueList->currentIndex() >= 0) v.listValue = std::atof(FromQ(m_pValueList->currentText()).c_str());
  v.moist = PrefCodeFieldValue(m_pMoist);
  v.snow = StoredLoad(m_pSnow);
  if (m_bSnowZones) v.snowZone = PrefCodeComboIndex(m_pSnowZone);
  v.wind = StoredLoad(m_pWind);
  // Tied to the codes whose layout shows the field, so a number left in a hidden field is not
  // stored.
  if (m_nLayoutCode == kCodeD6 || m_nLayoutCode == kCodeECDK) v.insideWind = StoredLoad(m_pInsideWind);
  v.plateTolerance = PrefCodeFieldValue(m_pPlateTolerance);
  // Kept apart from the value because an empty tolerance has a meaning of its own, "none", while
  // an empty field elsewhere means "no change".
  v.bPlateToleranceEmpty = m_pPlateTolerance->sGetText().IsEmpty();
  v.lastSystem = PrefCodeSwitch(m_pLastSystem);
  v.snowLineB = PrefCodeSwitch(m_pSnowLineB);
  v.snowLineA = PrefCodeSwitch(m_pSnowLineA);
  if (!m_pAltitude->sGetText().IsEmpty()) v.altitude = std::atoi(m_pAltitude->sGetText().c_str());
  v.buildingHeight = PrefCodeFieldValue(m_pBuildingHeight);
  v.buildingWidth = PrefCodeFieldValue(m_pBuildingWidth);
  v.buildingLength = PrefCodeFieldValue(m_pBuildingLength);
  v.heightOutside = PrefCodeSwitch(m_pHeightOutside);
  v.loadPartDuo = PrefCodeSwitch(m_pLoadPartDuo);
  v.insideWindSwitch = PrefCodeSwitch(m_pInsideWindSwitch);
  v.windOvh = PrefCodeSwitch(m_pWindOvh);
  v.manLoad = PrefCodeComboIndex(m_pManLoad);
  v.plateModel = PrefCodeComboIndex(m_pPlateModel);
  // Asks the same switch as the layout. Under a code without durations the hidden lists may still
  // hold a selection, which is not stored.
  if (bCodeFileSwitch(sCodeFileOf(m_nLayoutCode), "Durations", "Active")) {
    v.snowDuration = PrefCodeComboData(m_pSnowDuration);
    v.windDuration = PrefCodeComboData(m_pWindDuration);
  }
  return v;
}

// Writes the snapshot into the project's settings. bProjectChanged is raised but not cleared here,
// so what the caller has already found stays. The caller then resets every design, so a setting
// that affects existing designs has to go through flagged and not through sh.
void CRPrefCode::vWriteCommon(const CRValues& v, bool& bProjectChanged) {
  CVogDoc& d = *pDoc();
  const auto sh = [&d](int n, const std::optional<int>& value) {
    if (value) d.vSetCommonShort(n, *value);
  };
  const auto real = [&d](int n, const std::optional<double>& value) {
    if (value) d.vSetCommonDouble(n, *value);
  };
  // The NS switches change every design of the project.
  const auto flagged = [&](int n, const std::optional<int>& value) {
    // Compared before sh writes, since afterwards the two would be equal.
    if (value && *value != d.nGetCommonShort(n)) bProjectChanged = true;
    sh(n, value);
  };
  sh(kCommonShortAutoTCLive, v.autoTCLive);
  sh(kShortCodeLoads, v.codeLoads);
  sh(kShortChoiceA, v.choiceA);
  sh(kShortChoiceB, v.choiceB);
  sh(kShortRegion, v.region);
  sh(kShortExposure, v.exposure);
  real(kCommonRealCodeListValue, v.listValue);
  real(kCommonRealMoisture, v.moist);
  real(kCommonRealSnow, v.snow);
  sh(kShortSnowZone, v.snowZone);
  real(kCommonRealWind, v.wind);
  real(kCommonRealInsideWind, v.insideWind);
  flagged(kShortLastSystem, v.lastSystem);
  flagged(kShortSnowLineB, v.snowLineB);
  flagged(kShortSnowLineA, v.snowLineA);
  sh(kShortAltitude, v.altitude);
  real(kCommonRealBuildingHeight, v.buildingHeight);
  real(kCommonRealBuildingWidth, v.buildingWidth);
  real(kCommonRealBuildingLength, v.buildingLength);
  sh(kShortHeightOutside, v.heightOutside);
  sh(kShortLoadPartDuo, v.loadPartDuo);
  sh(kShortInsideWind, v.insideWindSwitch);
  sh(kShortWindOvh, v.windOvh);
  sh(kShortManLoad, v.manLoad);
  sh(kShortPlateModel, v.plateModel);
  sh(kShortSnowDuration, v.snowDuration);
  sh(kShortWindDuration, v.windDuration);
  // The plate tolerance: empty is "none" (-1); a value below the code's least
  // tolerance is raised to it.
  double dTolerance = v.bPlateToleranceEmpty || !v.plateTolerance ? kNoPlateTolerance : *v.plateTolerance;
  // With a least tolerance of 2, a typed 1 becomes 2. The marker -1 is below any such limit too
  // and has to be exempt, or "none" could not be stored.
  if (dTolerance != kNoPlateTolerance && dTolerance < dGetMinPlateTolerance(pDoc()))
    dTolerance = dGetMinPlateTolerance(pDoc());
  const double dOld = d.dGetCommonDouble(kCommonRealPlateTolerance);
  // Differences up to 0.01 are not written. Going to or from "none" is stored without resetting
  // designs; a change between two real tolerances resets them.
  if (std::fabs(dTolerance - dOld) > 0.01) {
    d.vSetCommonDouble(kCommonRealPlateTolerance, dTolerance);
    if (dTolerance != kNoPlateTolerance && dOld != kNoPlateTolerance) bProjectChanged = true;
  }
}

// Writes the snapshot into one truss's record and returns true if a value that counts has changed,
// which tells the caller to reset the design. bSnowSwitches decides whether the last-system and
// the two snow-line switches take part; OnOK includes them, vApplyToAllTrusses does not.
bool CRPrefCode::bWriteRecord(const CRValues& v, CRCodeData& r, CRTruss& t, double dLoadTolerance, bool bSnowSwitches) {
  bool bChanged = false;
  const auto integer = [&bChanged](auto& field, const std::optional<int>& value) {
    if (!value) return;
    // Compared as int before the cast to the field's own type, so numbers and on/off fields share
    // one rule.
    if (static_cast<int>(field) != *value) bChanged = true;
    field = static_cast<std::remove_reference_t<decltype(field)>>(*value);
  };
  const auto real = [&bChanged](double& field, const std::optional<double>& value, double dTolerance) {
    if (!value) return;
    // The value is stored in any case; the tolerance just decides whether it counts as a change. A
    // load going from 750 to 750.005 with a tolerance of 0.01 is written but keeps the design, so
    // rounding in the field does not cost a recalculation.
    if (std::fabs(field - *value) > dTolerance) bChanged = true;
    field = *value;
  };
  // Written without raising the flag.
  if (v.autoTCLive) r.bAutoTCLive = *v.autoTCLive != 0;
  if (v.codeLoads) r.bUseCodeLoads = *v.codeLoads != 0;
  if (v.snowZone) r.vSetValue(5, *v.snowZone);
  if (v.loadPartDuo) r.nLoadPartDuo = static_cast<short>(*v.loadPartDuo);
  integer(r.nChoiceA, v.choiceA);
  integer(r.nChoiceB, v.choiceB);
  integer(r.nRegion, v.region);
  integer(r.nExposure, v.exposure);
  real(r.dListValue, v.listValue, 0.1);
  real(r.dMoistDiff, v.moist, 0.1);
  real(r.dSnowLoad, v.snow, dLoadTolerance);
  real(r.dWindLoad, v.wind, dLoadTolerance);
  // A truss without a wind list gets none here. Otherwise the first entry is replaced and the rest
  // of the list stays.
  if (v.insideWind && t.m_adInsideWind.GetSize() >= 1) {
    double dInside = t.m_adInsideWind[0];
    real(dInside, v.insideWind, dLoadTolerance);
    t.m_adInsideWind[0] = dInside;
  }
  if (bSnowSwitches) {
    integer(r.nLastSystem, v.lastSystem);
    // The numbered values are reached through a getter and a setter, so each is read into a local,
    // compared and written back. Without a new value the old one goes back.
    int nLine = r.nGetValue(1);
    integer(nLine, v.snowLineB);
    r.vSetValue(1, nLine);
    nLine = r.nGetValue(0);
    integer(nLine, v.snowLineA);
    r.vSetValue(0, nLine);
  }
  int nAltitude = r.nGetValue(2);
  integer(nAltitude, v.altitude);
  r.vSetValue(2, nAltitude);
  // Any one of the four marks the record as having dimensions, which vSetFromRecords requires
  // before it shows them. An unchecked box counts as given too; just an undetermined one does not.
  const bool bDims = v.buildingHeight || v.buildingWidth || v.buildingLength || v.heightOutside;
  real(r.dBuildingHeight, v.buildingHeight, 0.01);
  real(r.dBuildingWidth, v.buildingWidth, 0.01);
  real(r.dBuildingLength, v.buildingLength, 0.01);
  integer(r.bHeightOutsideSup, v.heightOutside);
  if (bDims) r.bHasDimensions = true;
  integer(r.nInsideWind, v.insideWindSwitch);
  integer(r.nWindOvh, v.windOvh);
  integer(r.nManLoad, v.manLoad);
  integer(r.nPlateModel, v.plateModel);
  integer(r.nSnowDuration, v.snowDuration);
  integer(r.nWindDuration, v.windDuration);
  return bChanged;
}

// Does nothing without a project or a registered frame link.
void CRPrefCode::vRefreshAllViews() {
  if (CVogDoc* p = pDoc())
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*p);
}

// Writes the page and then resets the designs that the change makes out of date. A change of
// project settings resets every truss of the project, a change of records the trusses of this
// page. The base class is called last and is not reached on the early returns.
void CRPrefCode::OnOK() {
  CVogDoc* p = pDoc();
  if (!p || !bIsInitialized()) return;
  bool bProject = false;
  bool bTrusses = false;
  if (!m_bPreference) {
    // Outside preference mode nothing is written unless this flag is set.
    if (!m_bMarkUnchanged) return;
    vCollectCodeData();
    if (m_aRecords.empty()) return;
  }
  for (CParsedEdit* e : {m_pSnow, m_pWind, m_pInsideWind, m_pPlateTolerance}) e->vUnformatText(1);
  const CRValues v = ReadValues();
  if (m_bPreference) {
    if (m_pCode->currentIndex() >= 0) {
      p->vSetDesignCode(nSelectedCode());
      // Compared with the code at opening, as the layout has already stored the new one in the
      // project and the two would be equal there.
      if (nSelectedCode() != m_nInitialCode) bProject = true;
    }
    const int nUk = m_pUkOption->isChecked() ? 1 : 0;
    if (nUk != p->nGetCommonShort(kCommonShortUkOption)) bProject = true;
    p->vSetCommonShort(kCommonShortUkOption, nUk);
    // The layout stored the two editions already; what counts is the change
    // since the page opened.
    const BYTE b7 = m_pD6Option->isChecked() ? 1 : 0;
    const BYTE b23 = m_pNsOption->isChecked() ? 1 : 0;
    if (b7 != m_bInitial7 || b23 != m_bInitial23) bProject = true;
    p->vSetCommonBool(kCommonBoolSecondBuildingTypes, b7);
    p->vSetCommonBool(kCommonBoolNsOption, b23);
    vWriteCommon(v, bProject);
  } else {
    // The loop goes on after the first change, since every record has to be written.
    for (size_t i = 0; i < m_aRecords.size(); ++i)
      if (bWriteRecord(v, *m_aRecords[i], *m_aTrusses[i], 0.01, true)) bTrusses = true;
  }
  // One changed record is enough to reset all the trusses of the page, also those whose own record
  // stayed the same.
  if (bTrusses)
    for (CRTruss* t : m_aTrusses) t->vResetDesignStatus();
  if (bProject) {
    if (CRTrussAr* pAll = p->pGetAllTrusses())
      for (CObject* o : *pAll)
        if (auto* t = dynamic_cast<CRTruss*>(o)) t->vResetDesignStatus();
  }
  if (bProject || bTrusses) vRefreshAllViews();
  CRPropPage::OnOK();
}

// Takes back what vApplyCodeLayout stored while the page was open: the code and the two edition
// switches. The other settings are written in OnOK and need no undoing. m_bInitialised guards
// against restoring values that were never read.
void CRPrefCode::OnCancel() {
  CVogDoc* p = pDoc();
  if (p && m_bInitialised && m_bPreference) {
    p->vSetDesignCode(m_nInitialCode);
    p->vSetCommonBool(kCommonBoolSecondBuildingTypes, m_bInitial7);
    p->vSetCommonBool(kCommonBoolNsOption, m_bInitial23);
  }
  CRPropPage::OnCancel();
}

// In preference mode the sheet's apply-to-all button is enabled when the page comes to the front.
// The sheet is searched for up the chain of parents, as it need not be the direct one.
BOOL CRPrefCode::OnSetActive() {
  const BOOL bResult = CRPropPage::OnSetActive();
  if (m_bPreference)
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
      if (auto* pSheet = qobject_cast<CPropertySheet*>(w)) {
        if (QWidget* pButton = pSheet->GetDlgItem(kIdApplyToAll)) pButton->setEnabled(true);
        break;
      }
  return bResult;
}

// On leaving a changed page of a project that has trusses, tells the user about existing trusses.
// The flag is cleared afterwards, so the notice comes back only after a further edit.
BOOL CRPrefCode::OnKillActive() {
  CVogDoc* p = pDoc();
  CRTrussAr* pAll = p ? p->pGetAllTrusses() : nullptr;
  if (m_bPreference && pAll && pAll->GetSize() > 0 && m_bChanged && m_bInitialised) {
    // New settings reach only new trusses unless they are applied to all.
    CRInfoDialog info(IDS_CODE_INFO_SECTION, IDS_CODE_INFO_KEY, this);
    info.vLoadText(IDS_CODE_INFO_TEXT);
    info.vLoadTexts(IDS_CODE_INFO_CHECK, 0);
    info.DoModal();
    m_bChanged = false;
  }
  return CRPropPage::OnKillActive();
}

// After a confirmation, writes the page's values into the record of every truss of the project at
// once, without waiting for OK. The project's own settings are not touched here; they are still
// written by OnOK.
void CRPrefCode::vApplyToAllTrusses() {
  CVogDoc* p = pDoc();
  if (!p || !bIsInitialized()) return;
  if (nMessageBox(IDS_CODE_APPLY_ALL_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (CParsedEdit* e : {m_pSnow, m_pWind, m_pInsideWind}) e->vUnformatText(1);
  const CRValues v = ReadValues();
  if (CRTrussAr* pAll = p->pGetAllTrusses())
    for (CObject* o : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(o))
        if (bWriteRecord(v, *t->pGetLoadSettings(), *t, 0.1, false)) t->vResetDesignStatus();
  // The trusses now have the settings, so leaving the page need not bring up the notice.
  m_bChanged = false;
}
