/*
 * Holds two preference pages that load numbered common settings of the project into controls and
 * write them back on OK. List rows and stored codes differ in places, so the pages translate
 * through an offset or through item data, and loading and saving must use the same translation.
 * Enabling rules run once after loading and again on user changes. The hip rafter page also holds
 * the cut codes of three cases in memory while its two lists show one case, and it writes one
 * setting at the click, which Cancel puts back. Neither page saves anything before its
 * OnInitDialog has completed.
 */
#include "dialogs/prefs/pref_valley.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <cstdlib>

#include "dialogs/prefs/page_helpers.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "truss/truss_kind.h"
#include "widgets/control_utils.h"

using namespace prefpage;

namespace {

// The prefix tells which accessor a number belongs to: kShort goes with the short settings, kReal
// with the doubles. The two are numbered separately, so a number used with the wrong accessor
// addresses a different setting.
enum : int {
  kShortChamfer = 64,
  kShortValleyWeb = 110,
  kRealValleySpacing = 53,
  kShortSpandrelWeb = 232,
  kRealSpandrelSpacing = 77,
  kShortIntSup1 = 104,
  kShortIntSup2 = 106,
  kRealIntSupValue = 50,
  kShortSquareCut = 251,
  kShort56 = 56,
  kShort87 = 87,
  kShort181 = 181,
};
// The reference list starts two items below reference 0.
constexpr int kReferenceOffset = 2;
// The cut-length settings of the chord cases: single, double.
constexpr int kSingleSettings[3] = {31, 39, 153};
// The case index selects from both tables: case 2 keeps its single code in setting 153 and its
// double code in setting 154.
constexpr int kDoubleSettings[3] = {32, 40, 154};

void vFill(QComboBox* pCombo, UINT nBlock) {
  pCombo->clear();
  vFillComboFromStrings(nBlock, pCombo, true, false, false);
}

// An index outside the list clears the selection instead of choosing another entry. Where OK tests
// for a selection, the stored value then survives unchanged.
void vSelect(QComboBox* pCombo, int nIndex) {
  pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

}  // namespace

// ---------------------------------------------------------------- valley

CRPrefOnTop::CRPrefOnTop(CVogDoc& doc) : CRPrefNoApply(kTemplate), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_ONTOP_CAPTION));
  // Reference, type, type dimension, chamfer, valley web, its spacing,
  // spandrel web, its spacing, the two support switches, the support value.
  const CStringArray t = Labels(IDS_PREF_ONTOP_LABELS, 11);
  auto* pLayout = new QFormLayout(this);
  m_pReference = pNewControl<QComboBox>(this, kIdReference);
  m_pType = pNewControl<QComboBox>(this, kIdType);
  m_pTypeDim = pNewField(this, kIdTypeDim, PS_REAL);
  m_pChamfer = pNewControl<QCheckBox>(this, kIdChamfer, t[3]);
  m_pValleyWeb = pNewControl<QComboBox>(this, kIdValleyWeb);
  m_pValleySpacing = pNewField(this, kIdValleySpacing, PS_REAL);
  m_pSpandrelWeb = pNewControl<QComboBox>(this, kIdSpandrelWeb);
  m_pSpandrelSpacing = pNewField(this, kIdSpandrelSpacing, PS_REAL);
  m_pIntSup1 = pNewControl<QCheckBox>(this, kIdIntSup1, t[8]);
  m_pIntSup2 = pNewControl<QCheckBox>(this, kIdIntSup2, t[9]);
  m_pIntSupValue = pNewField(this, kIdIntSupValue, PS_REAL);
  // Labels 3, 8 and 9 have no row label here because the check boxes carry them as their own text.
  pLayout->addRow(QText(t[0]), m_pReference);
  pLayout->addRow(QText(t[1]), m_pType);
  pLayout->addRow(QText(t[2]), m_pTypeDim);
  pLayout->addRow(m_pChamfer);
  pLayout->addRow(QText(t[4]), m_pValleyWeb);
  pLayout->addRow(QText(t[5]), m_pValleySpacing);
  pLayout->addRow(QText(t[6]), m_pSpandrelWeb);
  pLayout->addRow(QText(t[7]), m_pSpandrelSpacing);
  pLayout->addRow(m_pIntSup1);
  pLayout->addRow(m_pIntSup2);
  pLayout->addRow(QText(t[10]), m_pIntSupValue);
  m_pValleySpacing->installEventFilter(this);
  // Either list can bring about the pair that vKeepReferenceWithType rules out, so both run it,
  // and the enabling rules follow on the corrected selection.
  for (QComboBox* p : {m_pReference, m_pType})
    connect(p, &QComboBox::currentIndexChanged, this, [this](int) {
      vKeepReferenceWithType();
      vApplyRules();
    });
  for (QComboBox* p : {m_pValleyWeb, m_pSpandrelWeb})
    connect(p, &QComboBox::currentIndexChanged, this, [this](int) { vApplyRules(); });
  // The clicked signal comes from the user and not from setChecked, so loading the boxes runs no
  // rules; OnInitDialog applies them itself at the end.
  for (QCheckBox* p : {m_pIntSup1, m_pIntSup2}) connect(p, &QCheckBox::clicked, this, [this](bool) { vApplyRules(); });
}

// The filter only observes the loss of focus. The event still goes on to the base class and the
// field.
bool CRPrefOnTop::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pValleySpacing && pEvent->type() == QEvent::FocusOut) OnValleySpacingLeft();
  return CRPrefNoApply::eventFilter(pWatched, pEvent);
}

BOOL CRPrefOnTop::OnInitDialog() {
  CRPrefNoApply::OnInitDialog();
  vFill(m_pValleyWeb, IDS_VALLEY_WEBS);
  vSelect(m_pValleyWeb, m_doc.nGetCommonShort(kShortValleyWeb));
  // The spandrel webs: the same kinds less kinds 1 and 0, each with its kind as data.
  vFill(m_pSpandrelWeb, IDS_VALLEY_WEBS);
  // The kinds are attached before entries are removed, so they survive the shift of rows: with
  // five entries, rows 0, 1 and 2 end up carrying kinds 2, 3 and 4. Removing 1 before 0 matters
  // too, because removing 0 first would move kind 1 to row 0 and kind 2 to row 1.
  vSetIndexItemData(m_pSpandrelWeb);
  for (int nKind : {1, 0})
    if (nKind < m_pSpandrelWeb->count()) m_pSpandrelWeb->removeItem(nKind);
  // A stored kind without an entry, such as 0 or 1, is not found and leaves the list without a
  // selection.
  m_pSpandrelWeb->setCurrentIndex(m_pSpandrelWeb->findData(static_cast<int>(m_doc.nGetCommonShort(kShortSpandrelWeb))));
  m_pValleySpacing->vSetValue(m_doc.dGetCommonDouble(kRealValleySpacing), 2);
  m_pSpandrelSpacing->setText(QText(CString::Formatted("%.2f", m_doc.dGetCommonDouble(kRealSpandrelSpacing))));
  {
    // Filling an empty combo box selects its first entry. Unblocked, that passing selection of
    // type 0 could push a reference at row 0 to row 1 before the stored type is shown.
    const QSignalBlocker blockReference(m_pReference);
    const QSignalBlocker blockType(m_pType);
    vFill(m_pReference, IDS_VALLEY_REFERENCES);
    // Stored reference -2 is row 0 and stored 0 is row 2; OnOK subtracts the same offset.
    vSelect(m_pReference, m_doc.nGetCommonShort(kCommonShortValleyReference) + kReferenceOffset);
    vFill(m_pType, IDS_VALLEY_TYPES);
    vSelect(m_pType, m_doc.nGetCommonShort(kCommonShortValleyType));
  }
  m_pTypeDim->vSetValue(m_doc.dGetCommonDouble(kCommonRealValleyTypeDim), 2);
  m_pChamfer->setChecked(m_doc.nGetCommonShort(kShortChamfer) != 0);
  m_pIntSup1->setChecked(m_doc.nGetCommonShort(kShortIntSup1) != 0);
  m_pIntSup2->setChecked(m_doc.nGetCommonShort(kShortIntSup2) != 0);
  m_pIntSupValue->vSetValue(m_doc.dGetCommonDouble(kRealIntSupValue), 3);
  vKeepReferenceWithType();
  vApplyRules();
  m_bInitialised = true;
  return TRUE;
}

// Type 0 does not go with reference row 0, so the reference moves to row 1, which is stored as -1.
// The signal is blocked to keep the handler from running inside itself; callers apply the enabling
// rules afterwards.
void CRPrefOnTop::vKeepReferenceWithType() {
  if (m_pType->currentIndex() == 0 && m_pReference->currentIndex() == 0) {
    const QSignalBlocker block(m_pReference);
    m_pReference->setCurrentIndex(1);
  }
}

// The supports form a chain: the first switch enables the second, and the value needs both on.
// Disabling a control does not clear it, so OnOK still stores what it shows. The valley spacing
// counts from web row 2 upwards.
void CRPrefOnTop::vApplyRules() {
  const int nType = m_pType->currentIndex();
  m_pTypeDim->setEnabled(nType != 1 && nType != 2);
  m_pChamfer->setEnabled(nType == 0);
  m_pValleySpacing->setEnabled(m_pValleyWeb->currentIndex() > 1);
  m_pIntSup2->setEnabled(m_pIntSup1->isChecked());
  m_pIntSupValue->setEnabled(m_pIntSup1->isChecked() && m_pIntSup2->isChecked());
}

// Under a UK design code a spacing above kUkMaxSpacing is replaced by 1200. An empty field reads
// as 0 and is left alone.
void CRPrefOnTop::OnValleySpacingLeft() {
  if (bIsUkCode(m_doc.m_nDesignCode) && std::atof(m_pValleySpacing->sGetText().c_str()) > kUkMaxSpacing)
    m_pValleySpacing->setText("1200");
}

void CRPrefOnTop::OnOK() {
  if (!m_bInitialised) return;
  // OK can come while the spacing field still has the focus, so the limit is applied once more
  // before the value is read.
  OnValleySpacingLeft();
  if (m_pReference->currentIndex() >= 0)
    m_doc.vSetCommonShort(kCommonShortValleyReference,
                          static_cast<short>(m_pReference->currentIndex() - kReferenceOffset));
  if (m_pType->currentIndex() >= 0)
    m_doc.vSetCommonShort(kCommonShortValleyType, static_cast<short>(m_pType->currentIndex()));
  // Unlike reference and type, the two web lists are stored even without a selection, as -1, which
  // opens again with nothing selected.
  m_doc.vSetCommonShort(kShortValleyWeb, static_cast<short>(m_pValleyWeb->currentIndex()));
  m_doc.vSetCommonShort(
      kShortSpandrelWeb,
      static_cast<short>(m_pSpandrelWeb->currentIndex() >= 0 ? m_pSpandrelWeb->currentData().toInt() : -1));
  m_doc.vSetCommonDouble(kRealValleySpacing, m_pValleySpacing->dGetValue());
  m_doc.vSetCommonDouble(kRealSpandrelSpacing, std::atof(m_pSpandrelSpacing->sGetText().c_str()));
  m_doc.vSetCommonDouble(kCommonRealValleyTypeDim, m_pTypeDim->dGetValue());
  m_doc.vSetCommonShort(kShortChamfer, m_pChamfer->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShortIntSup1, m_pIntSup1->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShortIntSup2, m_pIntSup2->isChecked() ? 1 : 0);
  m_doc.vSetCommonDouble(kRealIntSupValue, std::atof(m_pIntSupValue->sGetText().c_str()));
  CRPrefNoApply::OnOK();
}

// ---------------------------------------------------------------- hip rafter

CRPrefHipRaft::CRPrefHipRaft(CVogDoc& doc) : CRPrefNoApply(kTemplate), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_HIPRAFT_CAPTION));
  // Limit, horn, case, single, double, flying, square cut, 56, 182,
  // diagonal, 230, 87, 119, 61, 181, 143, 170, 214.
  const CStringArray t = Labels(IDS_PREF_HIPRAFT_LABELS, 18);
  auto* pLayout = new QFormLayout(this);
  m_pLimit = pNewField(this, kIdLimit, PS_REAL);
  m_pHorn = pNewField(this, kIdHorn, PS_REAL);
  m_pCase = pNewControl<QComboBox>(this, kIdCase);
  m_pSingle = pNewControl<QComboBox>(this, kIdSingle);
  m_pDouble = pNewControl<QComboBox>(this, kIdDouble);
  pLayout->addRow(QText(t[0]), m_pLimit);
  pLayout->addRow(QText(t[1]), m_pHorn);
  pLayout->addRow(QText(t[2]), m_pCase);
  pLayout->addRow(QText(t[3]), m_pSingle);
  pLayout->addRow(QText(t[4]), m_pDouble);
  m_pFlying = pNewCheckRow(this, pLayout, kIdFlying, t[5]);
  m_pSquareCut = pNewCheckRow(this, pLayout, kIdSquareCut, t[6]);
  m_pCheck56 = pNewCheckRow(this, pLayout, kIdCheck56, t[7]);
  m_pCheck182 = pNewCheckRow(this, pLayout, kIdCheck182, t[8]);
  m_pDiagonal = pNewControl<QComboBox>(this, kIdDiagonal);
  m_pChoice230 = pNewControl<QComboBox>(this, kIdChoice230);
  pLayout->addRow(QText(t[9]), m_pDiagonal);
  pLayout->addRow(QText(t[10]), m_pChoice230);
  m_pCheck87 = pNewCheckRow(this, pLayout, kIdCheck87, t[11]);
  m_pCheck119 = pNewCheckRow(this, pLayout, kIdCheck119, t[12]);
  m_pCheck61 = pNewCheckRow(this, pLayout, kIdCheck61, t[13]);
  m_pCheck181 = pNewCheckRow(this, pLayout, kIdCheck181, t[14]);
  m_pCheck143 = pNewCheckRow(this, pLayout, kIdCheck143, t[15]);
  m_pCheck170 = pNewCheckRow(this, pLayout, kIdCheck170, t[16]);
  m_pCheck214 = pNewCheckRow(this, pLayout, kIdCheck214, t[17]);
  connect(m_pCase, &QComboBox::currentIndexChanged, this, [this](int) { OnCaseChanged(); });
  connect(m_pFlying, &QCheckBox::clicked, this, [this](bool) { vApplyRules(); });
  // Watching clicks instead of state changes matters here: setChecked in OnInitDialog must not
  // write the setting to the project.
  connect(m_pCheck182, &QCheckBox::clicked, this, [this](bool) { OnCheck182Clicked(); });
}

BOOL CRPrefHipRaft::OnInitDialog() {
  CRPrefNoApply::OnInitDialog();
  m_pLimit->vSetValue(m_doc.dGetCommonDouble(kCommonRealValleyLimit), 2);
  m_pHorn->vSetValue(m_doc.dGetCommonDouble(kCommonRealValleyHorn), 2);
  vFill(m_pSingle, IDS_CUT_LENGTHS);
  // Each entry carries the code that is stored for it, so the row number itself is never saved.
  // The count test covers a list shorter than the code table.
  for (int i = 0; i < m_pSingle->count() && i < 4; ++i) m_pSingle->setItemData(i, kSingleCodes[i]);
  vFill(m_pDouble, IDS_HIPRAFT_DOUBLE);
  for (int i = 0; i < m_pDouble->count() && i < 3; ++i) m_pDouble->setItemData(i, kDoubleCodes[i]);
  // All three cases are loaded at once; switching the case later works on these arrays and not on
  // the project.
  for (int c = 0; c < 3; ++c) {
    m_anSingle[c] = m_doc.nGetCommonShort(kSingleSettings[c]);
    m_anDouble[c] = m_doc.nGetCommonShort(kDoubleSettings[c]);
  }
  // No case is shown yet. Without this, the first OnCaseChanged would take the entries selected by
  // mere filling for the user's choice and overwrite a loaded code.
  m_nShownCase = -1;
  {
    // The signal is blocked so that the lists are loaded by the one explicit call below, after the
    // case is selected.
    const QSignalBlocker block(m_pCase);
    vFill(m_pCase, IDS_HIPRAFT_CASES);
    m_pCase->setCurrentIndex(m_pCase->count() > 0 ? 0 : -1);
  }
  OnCaseChanged();
  m_pFlying->setChecked(m_doc.nGetCommonShort(kCommonShortGirderSideDistance) != 0);
  m_pSquareCut->setChecked(m_doc.nGetCommonShort(kShortSquareCut) != 0);
  m_pCheck56->setChecked(m_doc.nGetCommonShort(kShort56) != 0);
  // The raw value is kept for Cancel, not the box's state: a stored 2 comes back as 2 and not as
  // 1.
  m_n182AtOpen = m_doc.nGetCommonShort(kCommonShortSecondWeb);
  m_pCheck182->setChecked(m_n182AtOpen != 0);
  vFill(m_pDiagonal, IDS_HIPRAFT_DIAGONAL);
  // Stored -1 is row 0 and stored 0 is row 1; OnOK takes the 1 off again.
  vSelect(m_pDiagonal, m_doc.nGetCommonShort(kCommonShortValleyDiagonal) + 1);
  vFill(m_pChoice230, IDS_HIPRAFT_CHOICE230);
  vSelect(m_pChoice230, m_doc.nGetCommonShort(kCommonShortValley230));
  m_pCheck87->setChecked(m_doc.nGetCommonShort(kShort87) != 0);
  m_pCheck119->setChecked(m_doc.nGetCommonShort(kCommonShortValley119) != 0);
  m_pCheck61->setChecked(m_doc.nGetCommonShort(kCommonShortValley61) != 0);
  m_pCheck181->setChecked(m_doc.nGetCommonShort(kShort181) != 0);
  m_pCheck143->setChecked(m_doc.nGetCommonShort(kCommonShortMastersStrict) != 0);
  m_pCheck170->setChecked(m_doc.nGetCommonShort(kCommonShortNoGirderCheck) != 0);
  m_pCheck214->setChecked(m_doc.nGetCommonShort(kCommonShortValley214) != 0);
  m_b170AtOpen = m_pCheck170->isChecked();
  // Without load transfer the box cannot be changed, but it still shows the stored value and OnOK
  // writes it back.
  m_pCheck170->setEnabled(m_doc.nGetCommonShort(kCommonShortLoadTransfer) != 0);
  vApplyRules();
  m_bInitialised = true;
  return TRUE;
}

void CRPrefHipRaft::vApplyRules() { m_pSquareCut->setEnabled(m_pFlying->isChecked()); }

// Copies the two lists into the slot of the case they show. A list without a selection leaves its
// slot alone, so a stored code that no entry carries passes through the page unchanged.
void CRPrefHipRaft::vKeepShownCase() {
  if (m_nShownCase < 0) return;
  if (m_pSingle->currentIndex() >= 0) m_anSingle[m_nShownCase] = m_pSingle->currentData().toInt();
  if (m_pDouble->currentIndex() >= 0) m_anDouble[m_nShownCase] = m_pDouble->currentData().toInt();
}

void CRPrefHipRaft::OnCaseChanged() {
  const int nCase = m_pCase->currentIndex();
  if (nCase < 0 || nCase > 2 || nCase == m_nShownCase) return;
  // The order matters: going from case 0 to case 2 first saves the lists into slot 0, then shows
  // slot 2, and only then records 2 as shown. Recording it earlier would save case 0's choices
  // into slot 2.
  vKeepShownCase();
  // A stored code no entry carries leaves the list without a selection.
  m_pSingle->setCurrentIndex(m_pSingle->findData(m_anSingle[nCase]));
  m_pDouble->setCurrentIndex(m_pDouble->findData(m_anDouble[nCase]));
  m_nShownCase = nCase;
}

// Stores the setting at once, before the callback, so whatever the callback reads from the project
// is already the new value.
void CRPrefHipRaft::OnCheck182Clicked() {
  m_doc.vSetCommonShort(kCommonShortSecondWeb, m_pCheck182->isChecked() ? 1 : 0);
  if (m_onCheck182) m_onCheck182();
}

// Undoes the clicks on check 182. Before the page was initialised there is no remembered value, so
// nothing is written.
void CRPrefHipRaft::OnCancel() {
  if (m_bInitialised) m_doc.vSetCommonShort(kCommonShortSecondWeb, m_n182AtOpen);
}

void CRPrefHipRaft::OnOK() {
  if (!m_bInitialised) return;
  // The choices of the case on show are still only in the lists; they must reach the arrays before
  // these are compared and stored.
  vKeepShownCase();
  bool bChanged = false;
  for (int c = 0; c < 3; ++c) {
    // Each case is compared before its settings are overwritten. Once a difference is found the
    // remaining comparisons are skipped, but the writes below still run for every case.
    bChanged = bChanged || m_anSingle[c] != m_doc.nGetCommonShort(kSingleSettings[c]) ||
               m_anDouble[c] != m_doc.nGetCommonShort(kDoubleSettings[c]);
    m_doc.vSetCommonShort(kSingleSettings[c], static_cast<short>(m_anSingle[c]));
    m_doc.vSetCommonShort(kDoubleSettings[c], static_cast<short>(m_anDouble[c]));
  }
  const short nFlying = m_pFlying->isChecked() ? 1 : 0;
  // This too has to precede the write, or the comparison would see the new value.
  if (nFlying != m_doc.nGetCommonShort(kCommonShortGirderSideDistance)) m_bViewsChanged = true;
  m_doc.vSetCommonShort(kCommonShortGirderSideDistance, nFlying);
  m_doc.vSetCommonShort(kShortSquareCut, m_pSquareCut->isChecked() ? 1 : 0);
  // Check 182 is not stored in this method, because OnCheck182Clicked already did so at the click.
  m_doc.vSetCommonShort(kShort56, m_pCheck56->isChecked() ? 1 : 0);
  if (m_pDiagonal->currentIndex() >= 0)
    m_doc.vSetCommonShort(kCommonShortValleyDiagonal, static_cast<short>(m_pDiagonal->currentIndex() - 1));
  if (m_pChoice230->currentIndex() >= 0)
    m_doc.vSetCommonShort(kCommonShortValley230, static_cast<short>(m_pChoice230->currentIndex()));
  m_doc.vSetCommonDouble(kCommonRealValleyHorn, std::atof(m_pHorn->sGetText().c_str()));
  m_doc.vSetCommonDouble(kCommonRealValleyLimit, std::atof(m_pLimit->sGetText().c_str()));
  m_doc.vSetCommonShort(kShort87, m_pCheck87->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortValley119, m_pCheck119->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortValley61, m_pCheck61->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kShort181, m_pCheck181->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortMastersStrict, m_pCheck143->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortValley214, m_pCheck214->isChecked() ? 1 : 0);
  const bool b170 = m_pCheck170->isChecked();
  m_doc.vSetCommonShort(kCommonShortNoGirderCheck, b170 ? 1 : 0);
  // The recalculation comes after all settings are written, so that it works with the new ones. It
  // runs when a cut code or check 170 changed; a change of the flying box alone sets the view flag
  // without recalculating.
  if (b170 != m_b170AtOpen || bChanged) {
    m_doc.vRecalc(kRecalcLoads);
    m_bViewsChanged = true;
  }
  CRPrefNoApply::OnOK();
}
