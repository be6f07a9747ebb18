/*
 * Moves infill defaults between the controls and two stores: the project's common settings and the
 * infill group of the document's formats. OnInitDialog loads both and sets m_nRows, which bounds
 * the later grid loops; grid row r stands for format entry r - 1 throughout. Width and choices
 * travel to and from other pages through callbacks that may be unset, while the project itself is
 * written in OnOK. m_bInitialised keeps a page that was never opened from handing over or writing
 * empty controls.
 */
#include "dialogs/prefs/pref_infill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <cmath>
#include <cstdlib>

#include "dialogs/prefs/page_helpers.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/truss_searches.h"
#include "model/common_settings.h"
#include "model/truss_main_types.h"
#include "widgets/control_utils.h"
#include "widgets/spread.h"

using namespace prefpage;

namespace {

// Indexes into the common settings. Doubles, shorts and booleans are fetched by separate calls, so
// a number has meaning only together with its type. kRealDim1 starts a run of three: the loops add
// 0 to 2.
enum : int {
  kRealDim1 = 36,  // .. 38
  kRealValue73 = 73,
  kShortInfillCutLength = 145,
  kBoolSplice2 = 8,
  kBoolSpliceOther = 9,
};
// The grid's columns.
enum : int { kColName = 1, kColWidth = 2, kColChoice = 3 };
// The rows whose choice is fixed.
constexpr int kFixedChoiceRows[2] = {5, 6};

// Two decimals without trailing zeros: 45.5 becomes "45.50", then "45.5".
CString sWidthText(double d) {
  std::string t = CString::Formatted("%.2f", d).str();
  while (!t.empty() && t.back() == '0') t.pop_back();
  // The loop above stops at the point, so 100 goes from "100.00" to "100." and then to "100",
  // keeping its own zeros.
  if (!t.empty() && t.back() == '.') t.pop_back();
  return CString(t.c_str());
}

}  // namespace

CRPrefInfill::CRPrefInfill(CVogDoc& doc) : CRPrefNoApply(kTemplate), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_INFILL_CAPTION));
  // Three dimensions, value 66, value 73, splice, cut length, the two splice switches.
  const CStringArray t = Labels(IDS_PREF_INFILL_LABELS, 9);
  auto* pLayout = new QFormLayout(this);
  const int anDimIds[3] = {kIdDim1, kIdDim2, kIdDim3};
  for (int i = 0; i < 3; ++i) {
    m_apDim[i] = pNewField(this, anDimIds[i], PS_REAL);
    pLayout->addRow(QText(t[i]), m_apDim[i]);
  }
  m_pValue66 = pNewField(this, kIdValue66, PS_UREAL);
  m_pValue73 = pNewField(this, kIdValue73, PS_UREAL);
  pLayout->addRow(QText(t[3]), m_pValue66);
  pLayout->addRow(QText(t[4]), m_pValue73);
  m_pSplice = pNewControl<QComboBox>(this, kIdSplice);
  m_pCutLength = pNewControl<QComboBox>(this, kIdCutLength);
  pLayout->addRow(QText(t[5]), m_pSplice);
  pLayout->addRow(QText(t[6]), m_pCutLength);
  m_pSplice2 = pNewControl<QCheckBox>(this, kIdSplice2, t[7]);
  m_pSpliceOther = pNewControl<QCheckBox>(this, kIdSpliceOther, t[8]);
  pLayout->addRow(m_pSplice2);
  pLayout->addRow(m_pSpliceOther);
  m_pGrid = pNewControl<CGSpread>(this, kIdGrid);
  pLayout->addRow(m_pGrid);
}

// Hidden and disabled fields are still filled by OnInitDialog and still written by OnOK, so they
// must hold valid values in floor mode too.
void CRPrefInfill::vHideFloorControls() {
  if (!m_doc.bIsFloorMode()) return;
  for (QWidget* p : std::initializer_list<QWidget*>{m_pSplice, m_pCutLength, m_pValue66, m_pValue73})
    p->setVisible(false);
  for (CParsedEdit* p : m_apDim) p->setEnabled(false);
}

BOOL CRPrefInfill::OnInitDialog() {
  vHideFloorControls();
  CRPrefNoApply::OnInitDialog();
  m_pSplice->clear();
  vFillComboFromStrings(IDS_INFILL_SPLICES, m_pSplice, true, false, false);
  // The stored splice counts from 1 and the list from 0: a stored 1 selects entry 0. A value
  // outside the list selects nothing, and OnOK then leaves it stored.
  const int nSplice = m_doc.nGetCommonShort(kCommonShortSplice) - 1;
  m_pSplice->setCurrentIndex(nSplice >= 0 && nSplice < m_pSplice->count() ? nSplice : -1);
  m_pCutLength->clear();
  vFillComboFromStrings(IDS_INFILL_CUT_LENGTHS, m_pCutLength, true, false, false);
  // Each entry carries its code, since list order and code differ: a stored 3 selects the first
  // entry. An unknown code finds no entry and leaves the list unselected.
  for (int i = 0; i < m_pCutLength->count() && i < 4; ++i) m_pCutLength->setItemData(i, kCutLengthCodes[i]);
  m_pCutLength->setCurrentIndex(m_pCutLength->findData(static_cast<int>(m_doc.nGetCommonShort(kShortInfillCutLength))));
  for (int i = 0; i < 3; ++i) m_apDim[i]->vSetValue(m_doc.dGetCommonDouble(kRealDim1 + i), 3);
  m_pValue66->vSetValue(m_doc.dGetCommonDouble(kCommonRealLongestFiller), 3);
  m_pValue73->vSetValue(m_doc.dGetCommonDouble(kRealValue73), 3);

  static const CGSpreadCol cols[3] = {{0.35f, 1, 40}, {0.2f, kSpreadNumEditLeft, 20}, {0.45f, kSpreadCombo, 4}};
  CRFormats* pFormats = m_doc.pGetFormats();
  // Without formats there are 0 rows, which also keeps the fill loop below from using the null
  // pointer.
  m_nRows = pFormats ? pFormats->nGetGroupSize(kInfillGroup) : 0;
  m_pGrid->vSetMaxRows(m_nRows);
  m_pGrid->vSetupColumns(cols, 3, sLoadString(IDS_INFILL_HEADERS), TRUE);
  m_pGrid->vSetComboColumn(kColChoice, IDS_INFILL_CHOICES);
  const bool bFloor = m_doc.bIsFloorMode();
  for (int r = 1; r <= m_nRows; ++r) {
    const short nEntry = static_cast<short>(r - 1);
    m_pGrid->Model().vSetText(kColName, r, pFormats->sGetName(kInfillGroup, nEntry));
    m_pGrid->Model().vSetLock(kColName, r, true);
    m_pGrid->Model().vSetText(kColWidth, r, sWidthText(pFormats->dGetReal(nEntry)));
    m_pGrid->vSetComboSel(kColChoice, r, pFormats->nGetState(nEntry));
    // Other kinds are hidden, not left out, so that row r still matches entry r - 1 when OnOK
    // writes the rows.
    if (bFloor && !bIsFloorType(kMainTypeInfill, nEntry)) m_pGrid->setRowHidden(r - 1, true);
  }
  for (int r : kFixedChoiceRows)
    if (r <= m_nRows) m_pGrid->Model().vSetLock(kColChoice, r, true);
  m_pSplice2->setChecked(m_doc.bGetCommonBool(kBoolSplice2) != 0);
  m_pSpliceOther->setChecked(m_doc.bGetCommonBool(kBoolSpliceOther) != 0);
  // Must be set before the next call, which does nothing on an uninitialised page.
  m_bInitialised = true;
  vTakeMarkPageWidth();
  return TRUE;
}

// Changes the grid only. When the mark page has no common width, the rows keep their own.
void CRPrefInfill::vTakeMarkPageWidth() {
  bool bUniform = false;
  double dWidth = 0;
  if (!m_bInitialised || !m_getMarkPageWidth || !m_getMarkPageWidth(bUniform, dWidth) || !bUniform) return;
  for (int r = 1; r <= m_nRows; ++r) m_pGrid->Model().vSetText(kColWidth, r, sWidthText(dWidth));
}

bool CRPrefInfill::bUniformWidth(double& dWidth) const {
  // Without rows the width is 0, one for all.
  dWidth = m_nRows > 0 ? m_pGrid->dGetCellDouble(kColWidth, 1) : 0;
  // Each row is compared with row 1, not with its neighbour: 45, 45.08 and 44.95 give 45, but 45,
  // 45.08 and 45.16 fail at the third row, and the width is returned as 0.
  for (int r = 2; r <= m_nRows; ++r)
    if (std::fabs(m_pGrid->dGetCellDouble(kColWidth, r) - dWidth) > kWidthTolerance) {
      dWidth = 0;
      return false;
    }
  return true;
}

std::vector<unsigned> CRPrefInfill::GetChoices() const {
  std::vector<unsigned> choices;
  // One value per row, in row order. A row without a choice counts as 0 here, whereas OnOK skips
  // it.
  for (int r = 1; r <= m_nRows; ++r)
    choices.push_back(static_cast<unsigned>(std::max(0, m_pGrid->nGetComboSel(kColChoice, r))));
  return choices;
}

BOOL CRPrefInfill::OnKillActive() {
  if (m_bInitialised) {
    double dWidth = 0;
    const bool bUniform = bUniformWidth(dWidth);
    if (m_setInfillWidth) m_setInfillWidth(bUniform, dWidth);
    if (m_setChoices) m_setChoices(GetChoices());
  }
  return CRPrefNoApply::OnKillActive();
}

void CRPrefInfill::OnOK() {
  if (!m_bInitialised) return;
  for (int i = 0; i < 3; ++i) m_doc.vSetCommonDouble(kRealDim1 + i, std::atof(m_apDim[i]->sGetText().c_str()));
  m_doc.vSetCommonDouble(kCommonRealLongestFiller, std::atof(m_pValue66->sGetText().c_str()));
  m_doc.vSetCommonDouble(kRealValue73, std::atof(m_pValue73->sGetText().c_str()));
  if (m_pSplice->currentIndex() >= 0)
    m_doc.vSetCommonShort(kCommonShortSplice, static_cast<short>(m_pSplice->currentIndex() + 1));
  // A stored cut length of no entry is kept while no entry is chosen.
  if (m_pCutLength->currentIndex() >= 0) {
    const short nCode = static_cast<short>(m_pCutLength->currentData().toInt());
    // Compared before storing, so the recalculation runs only when the code really changes.
    if (nCode != m_doc.nGetCommonShort(kShortInfillCutLength)) {
      m_doc.vSetCommonShort(kShortInfillCutLength, nCode);
      m_bViewsChanged = true;
      m_doc.vRecalc(kRecalcLoads);
    }
  }
  if (CRFormats* pFormats = m_doc.pGetFormats())
    for (int r = 1; r <= m_nRows; ++r) {
      pFormats->vSetReal(static_cast<short>(r - 1), std::atof(m_pGrid->sGetCellText(kColWidth, r).c_str()));
      const int nChoice = m_pGrid->nGetComboSel(kColChoice, r);
      // A negative selection means no choice; the entry's stored state then stays.
      if (nChoice >= 0) pFormats->vSetState(static_cast<short>(r - 1), static_cast<short>(nChoice));
    }
  m_doc.vSetCommonBool(kBoolSplice2, m_pSplice2->isChecked() ? 1 : 0);
  m_doc.vSetCommonBool(kBoolSpliceOther, m_pSpliceOther->isChecked() ? 1 : 0);
  CRPrefNoApply::OnOK();
}
