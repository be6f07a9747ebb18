/*
 * Edits the hip and web-series settings of a project on two preference pages, CRPrefHip and
 * CRPrefHip2. Both load their controls from the document in OnInitDialog and write them back in
 * OnOK, which does nothing on a page that was not loaded. In between, handlers change which
 * controls are visible or enabled, and CRPrefHip2 passes the chosen series to its CRSerieWnd
 * preview. The smart choice travels before OK: CRPrefHip hands it to m_setHipSmart when it is
 * deactivated, and CRPrefHip2 asks m_getHipSmart when it is activated.
 */
#include "dialogs/prefs/pref_hip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdlib>

#include "dialogs/prefs/page_helpers.h"
#include "document/vogdoc.h"
#include "marks/design_data_files.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "truss/truss_kind.h"
#include "util/kbwenv.h"
#include "widgets/control_utils.h"

using namespace prefpage;

namespace {

// Numbers of project settings, used with the same document getters and setters as the kCommon
// constants. Loading and OnOK share them, so a changed number would make both use another setting.
enum : int {
  kShortUseTcl = 89,
  kShortReverse = 150,
  kShortTcMatch = 86,
  kRealFixed = 23,
  kRealBay = 33,
  kRealLimit1 = 43,  // .. 45
  kRealCutSet = 67,
  kShortCutSetA = 166,
  kShortCutSetB = 167,
  kShortSmartWeb = 177,
  kShortSmartSplice = 228,
};
// The hip type that has a dimension of its own, and those with a cut length.
constexpr int kTypeWithDimension = 3;
// The web definitions of the design program, second file first.
constexpr const char* kWebFiles[] = {"webdef02.dat", "webdef01.dat"};

// The value the field holds, unrounded while its shown text was not changed.
double dFieldValue(CParsedEdit* p) { return p->dGetValue(); }

}  // namespace

// ---------------------------------------------------------------- preview

CRSerieWnd::CRSerieWnd(QWidget* pParent) : QFrame(pParent) { setMinimumSize(160, 60); }

// Qt draws an outline one pixel wider and higher than the rectangle given, so it is reduced by
// one; otherwise the right and bottom edges would fall outside the widget.
void CRSerieWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------- hip page

CRPrefHip::CRPrefHip(CVogDoc& doc) : CRPrefNoApply(kTemplate), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_HIP_CAPTION));
  // Reference, perpendicular, type, type dimension, dimension, cut length,
  // short 2-ply, 60, smart, use TCL, reverse webs, TC match, UK switch.
  const CStringArray t = Labels(IDS_PREF_HIP_LABELS, 13);
  auto* pLayout = new QFormLayout(this);
  m_pReference = pNewControl<QComboBox>(this, kIdReference);
  pLayout->addRow(QText(t[0]), m_pReference);
  m_pPerpendicular = pNewControl<QCheckBox>(this, kIdPerpendicular, t[1]);
  pLayout->addRow(m_pPerpendicular);
  m_pType = pNewControl<QComboBox>(this, kIdType);
  pLayout->addRow(QText(t[2]), m_pType);
  m_pTypeDim = pNewField(this, kIdTypeDim, PS_REAL);
  pLayout->addRow(QText(t[3]), m_pTypeDim);
  m_pDim = pNewField(this, kIdDim, PS_REAL);
  pLayout->addRow(QText(t[4]), m_pDim);
  m_pCutLength = pNewControl<QComboBox>(this, kIdCutLength);
  pLayout->addRow(QText(t[5]), m_pCutLength);
  m_pShort2Ply = pNewCheckRow(this, pLayout, kIdShort2Ply, t[6]);
  m_pCheck60 = pNewCheckRow(this, pLayout, kIdCheck60, t[7]);
  m_pSmart = pNewCheckRow(this, pLayout, kIdSmart, t[8]);
  m_pUseTcl = pNewCheckRow(this, pLayout, kIdUseTcl, t[9]);
  m_pReverse = pNewCheckRow(this, pLayout, kIdReverse, t[10]);
  m_pTcMatch = pNewCheckRow(this, pLayout, kIdTcMatch, t[11]);
  m_pUkCheck = pNewCheckRow(this, pLayout, kIdUkCheck, t[12]);
  // The signals also arrive while OnInitDialog fills the lists. The rules only set visibility and
  // enabling, and they are applied again once everything is loaded.
  for (QComboBox* p : {m_pReference, m_pType, m_pCutLength})
    connect(p, &QComboBox::currentIndexChanged, this, [this](int) { vApplyRules(); });
}

BOOL CRPrefHip::OnInitDialog() {
  CRPrefNoApply::OnInitDialog();
  m_pReference->clear();
  vFillComboFromStrings(IDS_HIP_REFERENCES, m_pReference, true, false, false);
  for (UINT n : {IDS_HIP_REFERENCE_4, IDS_HIP_REFERENCE_5}) m_pReference->addItem(QText(sLoadString(n)));
  const int nReference = m_doc.nGetCommonShort(kCommonShortHipReference);
  // A stored number outside the list selects nothing, and OnOK then skips the setting, so the
  // number survives. The hip type below works the same way.
  m_pReference->setCurrentIndex(nReference >= 0 && nReference < m_pReference->count() ? nReference : -1);
  m_pCutLength->clear();
  vFillComboFromStrings(IDS_HIP_CUT_LENGTHS, m_pCutLength, true, false, false);
  // The cut length is stored as a code, not as a list position, so the code is attached to the
  // item. A stored code that no item carries selects nothing.
  for (int i = 0; i < m_pCutLength->count() && i < 5; ++i) m_pCutLength->setItemData(i, kCutLengthCodes[i]);
  m_pCutLength->setCurrentIndex(
      m_pCutLength->findData(static_cast<int>(m_doc.nGetCommonShort(kCommonShortHipCutLength))));
  m_pType->clear();
  vFillComboFromStrings(IDS_HIP_TYPES, m_pType, true, false, false);
  const int nType = m_doc.nGetCommonShort(kCommonShortHipType);
  m_pType->setCurrentIndex(nType >= 0 && nType < m_pType->count() ? nType : -1);
  m_pTypeDim->vSetValue(m_doc.dGetCommonDouble(kCommonRealHipTypeDim), 2);
  m_pDim->vSetValue(m_doc.dGetCommonDouble(kCommonRealHipRiseAllowance), 2);
  m_pPerpendicular->setChecked(m_doc.nGetCommonShort(kCommonShortHipPerpendicular) != 0);
  m_pShort2Ply->setChecked(m_doc.nGetCommonShort(kCommonShortShort2Ply) != 0);
  m_pCheck60->setChecked(m_doc.nGetCommonShort(kCommonShortHip60) != 0);
  m_pSmart->setChecked(m_doc.nGetCommonShort(kCommonShortMastersSmart) != 0);
  m_pUseTcl->setChecked(m_doc.nGetCommonShort(kShortUseTcl) != 0);
  m_pReverse->setChecked(m_doc.nGetCommonShort(kShortReverse) != 0);
  m_pTcMatch->setChecked(m_doc.nGetCommonShort(kShortTcMatch) != 0);
  m_pUkCheck->setChecked(m_doc.nGetCommonShort(kCommonShortUkHip) != 0);
  // Shows or hides the UK switch for the project's present code, which OnOK later relies on.
  vOnCodeChanged(m_doc.m_nDesignCode);
  vApplyRules();
  m_bInitialised = true;
  return TRUE;
}

// Goes by list positions. Types 0 and 2 use the cut length and type 3 the type dimension, so
// changing from 2 to 3 greys the one and shows the other. Controls hidden or greyed here keep
// their values, and OnOK still stores them.
void CRPrefHip::vApplyRules() {
  const int nType = m_pType->currentIndex();
  m_pCutLength->setEnabled(nType == 0 || nType == 2);
  m_pTypeDim->setVisible(nType == kTypeWithDimension);
  // Positions 0 and 1 offer the short 2-ply choice and later ones hide it; with nothing selected
  // the box stays as it was.
  if (m_pCutLength->currentIndex() >= 0) m_pShort2Ply->setVisible(m_pCutLength->currentIndex() < 2);
  m_pPerpendicular->setEnabled(m_pReference->currentIndex() != kReferenceWithoutPerpendicular);
}

void CRPrefHip::vOnCodeChanged(int nCode) { m_pUkCheck->setVisible(bIsUkCode(nCode)); }

// Passes on the box as it stands now, before OK has stored it. The setter may be empty.
BOOL CRPrefHip::OnKillActive() {
  if (m_bInitialised && m_setHipSmart) m_setHipSmart(m_pSmart->isChecked());
  return CRPrefNoApply::OnKillActive();
}

void CRPrefHip::OnOK() {
  if (!m_bInitialised) return;
  if (m_pReference->currentIndex() >= 0) m_doc.vSetCommonShort(kCommonShortHipReference, m_pReference->currentIndex());
  if (m_pType->currentIndex() >= 0) m_doc.vSetCommonShort(kCommonShortHipType, m_pType->currentIndex());
  m_doc.vSetCommonDouble(kCommonRealHipTypeDim, dFieldValue(m_pTypeDim));
  // Writes the code attached to the item, the counterpart of findData in OnInitDialog.
  if (m_pCutLength->currentIndex() >= 0)
    m_doc.vSetCommonShort(kCommonShortHipCutLength, m_pCutLength->currentData().toInt());
  m_doc.vSetCommonDouble(kCommonRealHipRiseAllowance, dFieldValue(m_pDim));
  // isHidden asks about the box itself; isVisible would also be false while the whole page is not
  // showing, and the choice would not be stored. With the box hidden, the stored value stays
  // untouched.
  if (!m_pUkCheck->isHidden()) m_doc.vSetCommonShort(kCommonShortUkHip, m_pUkCheck->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShortTcMatch, m_pTcMatch->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortHipPerpendicular, m_pPerpendicular->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortShort2Ply, m_pShort2Ply->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortHip60, m_pCheck60->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortMastersSmart, m_pSmart->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShortUseTcl, m_pUseTcl->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShortReverse, m_pReverse->isChecked() ? 1 : 0);
  CRPrefNoApply::OnOK();
}

// ---------------------------------------------------------------- web-series page

CRPrefHip2::CRPrefHip2(CVogDoc& doc) : CRPrefNoApply(kTemplate), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_HIP2_CAPTION));
  // Series, automatic proposal, fixed dimension, bay length, open limits,
  // three limits, cut set, its two pairs of choices, smart web, smart splice.
  const CStringArray t = Labels(IDS_PREF_HIP2_LABELS, 16);
  auto* pLayout = new QFormLayout(this);
  m_pSeries = pNewControl<QComboBox>(this, kIdSeries);
  pLayout->addRow(QText(t[0]), m_pSeries);
  m_pRange = pNewControl<QLabel>(this, kIdRange);
  pLayout->addRow(m_pRange);
  m_pPreview = new CRSerieWnd(this);
  m_pScroll = pNewControl<QScrollBar>(this, kIdScroll);
  m_pScroll->setOrientation(Qt::Horizontal);
  pLayout->addRow(m_pPreview);
  pLayout->addRow(m_pScroll);
  m_pAuto = pNewControl<QCheckBox>(this, kIdAuto, t[1]);
  pLayout->addRow(m_pAuto);
  m_pFixed = pNewField(this, kIdFixed, PS_REAL);
  m_pBay = pNewField(this, kIdBay, PS_REAL);
  pLayout->addRow(QText(t[2]), m_pFixed);
  pLayout->addRow(QText(t[3]), m_pBay);
  m_pOpenLimits = pNewControl<QCheckBox>(this, kIdOpenLimits, t[4]);
  pLayout->addRow(m_pOpenLimits);
  const int anLimitIds[3] = {kIdLimit1, kIdLimit2, kIdLimit3};
  for (int i = 0; i < 3; ++i) {
    m_apLimit[i] = pNewField(this, anLimitIds[i], PS_REAL);
    pLayout->addRow(QText(t[5 + i]), m_apLimit[i]);
  }
  m_pCutSet = pNewField(this, kIdCutSet, PS_REAL);
  pLayout->addRow(QText(t[8]), m_pCutSet);
  // Each pair gets a parent widget of its own, because Qt makes radio buttons with the same parent
  // exclude one another; in one parent, the four buttons would allow a single choice instead of
  // two.
  auto pPair = [this, pLayout, &t](QRadioButton** pp, int nId0, int nId1, int nLabel) {
    auto* pBox = new QWidget(this);
    auto* pRow = new QHBoxLayout(pBox);
    pRow->setContentsMargins(0, 0, 0, 0);
    pp[0] = pNewControl<QRadioButton>(pBox, nId0, t[nLabel]);
    pp[1] = pNewControl<QRadioButton>(pBox, nId1, t[nLabel + 1]);
    pRow->addWidget(pp[0]);
    pRow->addWidget(pp[1]);
    pLayout->addRow(pBox);
  };
  pPair(m_apCutSetA, kIdCutSetA0, kIdCutSetA1, 9);
  pPair(m_apCutSetB, kIdCutSetB0, kIdCutSetB1, 11);
  m_pSmartWeb = pNewControl<QCheckBox>(this, kIdSmartWeb, t[13]);
  m_pSmartSplice = pNewControl<QCheckBox>(this, kIdSmartSplice, t[14]);
  pLayout->addRow(m_pSmartWeb);
  pLayout->addRow(m_pSmartSplice);
  m_pFixed->installEventFilter(this);
  connect(m_pSeries, &QComboBox::currentIndexChanged, this, [this](int) { OnSeriesChanged(); });
  connect(m_pScroll, &QScrollBar::valueChanged, this, [this](int n) { OnScroll(n); });
  // setChecked does not emit clicked, so loading the boxes does not run these two handlers and
  // OnInitDialog calls them itself.
  connect(m_pAuto, &QCheckBox::clicked, this, [this](bool) { OnAutoClicked(); });
  connect(m_pOpenLimits, &QCheckBox::clicked, this, [this](bool) { OnOpenLimitsClicked(); });
}

bool CRPrefHip2::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pFixed && pEvent->type() == QEvent::FocusOut) OnFixedLeft();
  return CRPrefNoApply::eventFilter(pWatched, pEvent);
}

// The order matters: OnSeriesChanged fills m_asWebs, and OnAutoClicked needs both that and the
// loaded state of m_pAuto to decide on the scroll bar. m_bInitialising holds back repaints of the
// preview meanwhile.
BOOL CRPrefHip2::OnInitDialog() {
  CRPrefNoApply::OnInitDialog();
  CStringArray names;
  vGetHipDefinitionNames(names);
  m_bInitialising = true;
  {
    // The first item added to an empty combo box becomes the selection and would run
    // OnSeriesChanged too early. It is called once after the block, with the stored series
    // selected.
    const QSignalBlocker block(m_pSeries);
    m_pSeries->clear();
    if (names.GetSize() > 0) {
      m_pSeries->addItem(QText(sLoadString(IDS_HIP_NO_SERIES)));
      for (int i = 0; i < names.GetSize(); ++i) m_pSeries->addItem(QText(names[i]));
      const QString sStored = QText(m_doc.sGetCommonString(kCommonTextHipDefinition));
      // Entry 0 means no series, so the search starts at 1, and a stored name that is not in the
      // list falls back to 0. Case is ignored.
      int nSel = 0;
      for (int i = 1; i < m_pSeries->count(); ++i)
        if (m_pSeries->itemText(i).compare(sStored, Qt::CaseInsensitive) == 0) nSel = i;
      m_pSeries->setCurrentIndex(nSel);
    }
  }
  OnSeriesChanged();
  m_pFixed->vSetValue(m_doc.dGetCommonDouble(kRealFixed), 2);
  OnFixedLeft();
  m_pAuto->setChecked(m_doc.nGetCommonShort(kCommonShortHipOpenByGeometry) != 0);
  m_pBay->vSetValue(m_doc.dGetCommonDouble(kRealBay), 2);
  OnAutoClicked();
  m_pOpenLimits->setChecked(m_doc.nGetCommonShort(kCommonShortHipOpenOn) != 0);
  for (int i = 0; i < 3; ++i) m_apLimit[i]->vSetValue(m_doc.dGetCommonDouble(kRealLimit1 + i), 2);
  m_pCutSet->vSetValue(m_doc.dGetCommonDouble(kRealCutSet), 2);
  m_apCutSetA[m_doc.nGetCommonShort(kShortCutSetA) != 0 ? 1 : 0]->setChecked(true);
  m_apCutSetB[m_doc.nGetCommonShort(kShortCutSetB) != 0 ? 1 : 0]->setChecked(true);
  m_pSmartWeb->setChecked(m_doc.nGetCommonShort(kShortSmartWeb) != 0);
  m_pSmartSplice->setChecked(m_doc.nGetCommonShort(kShortSmartSplice) != 0);
  // OnAutoClicked has already run this, but before m_pOpenLimits was loaded, so the limits are set
  // again.
  OnOpenLimitsClicked();
  m_bInitialising = false;
  m_bInitialised = true;
  return TRUE;
}

// Asked on each activation, as the smart choice may have changed meanwhile. When on, it greys both
// boxes but leaves their checks; without a getter it counts as off.
BOOL CRPrefHip2::OnSetActive() {
  const bool bSmart = m_getHipSmart && m_getHipSmart();
  m_pSmartWeb->setEnabled(!bSmart);
  m_pSmartSplice->setEnabled(!bSmart);
  return CRPrefNoApply::OnSetActive();
}

// 0 means that the fixed dimension may be entered, 1 that it may not. A file counts only if its
// section for the first web has a fixed entry other than 0; then one web whose allows entry is 1
// is enough. Otherwise the next file is tried. Without webs the answer is 1.
int CRPrefHip2::nFixedDimensionTest() const {
  if (m_asWebs.GetSize() == 0) return 1;
  const CString sFixedKey = sLoadString(IDS_WEBDEF_FIXED_KEY);
  const CString sAllowsKey = sLoadString(IDS_WEBDEF_ALLOWS_KEY);
  for (const char* pszFile : kWebFiles) {
    const CString sFile = sFindInKbwEnv("ENV", "KBW2", pszFile);
    if (sFile.IsEmpty()) continue;
    if (nGetIniInt(m_asWebs[0].c_str(), sFixedKey.c_str(), 0, sFile.c_str()) == 0) continue;
    for (int i = 0; i < m_asWebs.GetSize(); ++i)
      if (nGetIniInt(m_asWebs[i].c_str(), sAllowsKey.c_str(), 0, sFile.c_str()) == 1) return 0;
  }
  return 1;
}

// An index of -1 changes nothing. Entry 0 reads no definition and leaves the webs and the range
// text empty.
void CRPrefHip2::OnSeriesChanged() {
  const int nSel = m_pSeries->currentIndex();
  if (nSel < 0) return;
  m_asWebs.RemoveAll();
  float fFirst = 0, fSecond = 0;
  if (nSel > 0) vReadHipDefinition(CText(m_pSeries->currentText()), fFirst, fSecond, m_asWebs);
  // The preview has its own copy of the webs and starts again at the first one. A range of 8 to 12
  // gives it a mean of 10.
  m_pPreview->m_asWebs.RemoveAll();
  m_pPreview->m_asWebs.Append(m_asWebs);
  m_pPreview->m_nFirst = 0;
  m_pPreview->m_fMean = (fFirst + fSecond) / 2;
  CString sRange;
  if (nSel > 0) sRange.Format(IDS_HIP_RANGE_FORMAT, static_cast<double>(fFirst), static_cast<double>(fSecond));
  m_pRange->setText(QText(sRange));
  if (nSel > 0) {
    m_nFirst = 0;
    // A new range can shift the old position, which would run OnScroll halfway through the change.
    // The largest position is the one with the last kShownWebs webs in view, held at 0 when there
    // are fewer.
    const QSignalBlocker block(m_pScroll);
    m_pScroll->setRange(0, std::max(0, static_cast<int>(m_asWebs.GetSize()) - kShownWebs));
    m_pScroll->setValue(0);
  }
  // OnAutoClicked applies the same condition, since either the series or the automatic choice can
  // change last; the two must agree.
  m_pScroll->setVisible(m_asWebs.GetSize() > kShownWebs && !m_pAuto->isChecked());
  m_pFixed->setEnabled(nFixedDimensionTest() == 0);
  if (!m_bInitialising) m_pPreview->update();
}

void CRPrefHip2::OnFixedLeft() {
  m_pPreview->m_fFixed = static_cast<float>(dFieldValue(m_pFixed));
  if (!m_bInitialising) m_pPreview->update();
}

// Refuses the position already shown and those that would run past the last web. With fewer webs
// than kShownWebs the signed difference is negative, so no position passes.
void CRPrefHip2::OnScroll(int nPosition) {
  if (nPosition == m_nFirst || nPosition < 0 || nPosition > static_cast<int>(m_asWebs.GetSize()) - kShownWebs) return;
  m_nFirst = nPosition;
  m_pPreview->m_nFirst = nPosition;
  m_pPreview->update();
}

// The automatic choice puts the bay length in place of the series controls and preview. The last
// call is needed because the three limits depend on this box too.
void CRPrefHip2::OnAutoClicked() {
  const bool bAuto = m_pAuto->isChecked();
  for (QWidget* p : std::initializer_list<QWidget*>{m_pSeries, m_pFixed, m_pRange, m_pPreview}) p->setVisible(!bAuto);
  m_pScroll->setVisible(!bAuto && m_asWebs.GetSize() > kShownWebs);
  m_pBay->setVisible(bAuto);
  m_pOpenLimits->setEnabled(bAuto);
  OnOpenLimitsClicked();
}

// With the automatic choice off, the limits are greyed even if their own box is checked; that
// check counts again once the choice is back on.
void CRPrefHip2::OnOpenLimitsClicked() {
  const bool bOn = m_pOpenLimits->isChecked() && m_pAuto->isChecked();
  for (CParsedEdit* p : m_apLimit) p->setEnabled(bOn);
}

void CRPrefHip2::OnOK() {
  if (!m_bInitialised) return;
  // The text of entry 0 is a label and no series name, so an empty name is stored for it.
  m_doc.vSetCommonString(kCommonTextHipDefinition,
                         m_pSeries->currentIndex() > 0 ? CText(m_pSeries->currentText()) : CString());
  m_doc.vSetCommonShort(kCommonShortHipOpenByGeometry, m_pAuto->isChecked() ? 1 : 0);
  m_doc.vSetCommonDouble(kRealFixed, dFieldValue(m_pFixed));
  m_doc.vSetCommonDouble(kRealBay, dFieldValue(m_pBay));
  m_doc.vSetCommonShort(kCommonShortHipOpenOn, m_pOpenLimits->isChecked() ? 1 : 0);
  for (int i = 0; i < 3; ++i) m_doc.vSetCommonDouble(kRealLimit1 + i, dFieldValue(m_apLimit[i]));
  m_doc.vSetCommonDouble(kRealCutSet, dFieldValue(m_pCutSet));
  m_doc.vSetCommonShort(kShortCutSetA, m_apCutSetA[1]->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShortCutSetB, m_apCutSetB[1]->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShortSmartWeb, m_pSmartWeb->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShortSmartSplice, m_pSmartSplice->isChecked() ? 1 : 0);
  CRPrefNoApply::OnOK();
}
