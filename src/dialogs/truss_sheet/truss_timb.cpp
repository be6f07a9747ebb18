/*
 * Two grids and two check boxes are filled from one CRTimberValues and read back into another.
 * OnInitDialog takes the values from the project's lists in defaults mode and from the trusses
 * otherwise, and keeps them in m_shown. The order of m_shown fixes the rows: bracing entry i
 * stands in grid row i + 1, dimension entry i in row i + 2, below the switches. EditedValues
 * relies on that when it reads the grids for OnOK and vApplyToAllTrusses, so rows must not be
 * sorted or moved. Values the trusses disagree on travel as empty optionals and appear as blank or
 * half-checked cells.
 */
#include "dialogs/truss_sheet/truss_timb.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "model/common_settings.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "truss/truss.h"
#include "util/format.h"
#include "widgets/small_dlgs.h"
#include "widgets/spread.h"

namespace {

constexpr int kTimbReal1Type = 1;      // the bracing type whose real stands in the first real column
constexpr int kTimbValueWithReal = 2;  // the stored bracing value that uses the real

// The text under nId is itself the count; an empty or non-numeric text counts as 0 and gives an
// empty list.
int nTimbCount(UINT nId) { return std::atoi(sLoadString(nId).c_str()); }

// The combo items of a list text (count, then the texts).
std::shared_ptr<std::vector<CString>> TimbItems(UINT nId) {
  // The texts start one id after the count: a count of 3 reads nId + 1 to nId + 3.
  auto p = std::make_shared<std::vector<CString>>();
  for (int i = 1; i <= nTimbCount(nId); ++i) p->push_back(sLoadString(nId + static_cast<UINT>(i)));
  return p;
}

// Rows given the same pItems share one list, so a change to it would show in each of those cells.
void vTimbCombo(CGSpread* pGrid, int nCol, int nRow, std::shared_ptr<std::vector<CString>> pItems) {
  CGSpreadCellType type = CGSpreadCellType::Combo();
  type.pItems = std::move(pItems);
  pGrid->Model().vSetCellType(nCol, nRow, type);
}

// A typed cell: empty, a number, or refused.
CRFieldNumber TimbCell(const CGSpread* pGrid, int nCol, int nRow) {
  return ReadFieldNumber(pGrid->sGetCellText(nCol, nRow));
}

// An empty cell and a refused one both come back without a value. Code that must tell them apart,
// as bCanClose does, has to look at the field state itself.
std::optional<int> TimbInt(const CGSpread* pGrid, int nCol, int nRow) {
  const CRFieldNumber n = ReadFieldInteger(pGrid->sGetCellText(nCol, nRow));
  return n.eState == CRFieldNumber::kNumber ? std::optional<int>(static_cast<int>(n.dValue)) : std::nullopt;
}

// The name of a kind: the catalogue's text of the standard kind, else the
// text of the design program's own kind, else the kind's number.
CString sTimbKindName(UINT nStdBase, UINT nOwnBase, bool bStd, int nKind, int nOwn, const char* pszFallback) {
  // The sign of a kind is dropped for the lookup, so -5 finds the text of 5, while the fallback
  // text shows the number with its sign.
  const CString s = bStd ? sLoadString(nStdBase + static_cast<UINT>(std::abs(nKind)))
                         : sLoadString(nOwnBase + static_cast<UINT>(std::abs(nOwn)));
  return s.IsEmpty() ? CString::Formatted(pszFallback, nKind) : s;
}

// The truss-mark format entry that fixes a dimension kind's value: kinds 5 to
// 9 give 0 to 4, 12 to 19 give 5 to 12, 38 gives 18; -1 for the others.
int nTimbFormatIndexOfKind(int nKind) {
  // Kinds 10 and 11 have no entry, hence the two offsets: kind 9 gives 4 and kind 12 gives 12 - 7
  // = 5, without a gap.
  if (nKind >= 5 && nKind <= 9) return nKind - 5;
  if (nKind >= 12 && nKind <= 19) return nKind - 7;
  return nKind == 38 ? 18 : -1;
}

// Defaults mode: a floor project keeps only the floor's kinds; kinds 39 and 40
// need their counts of the project.
bool bTimbDefaultRowShown(const CVogDoc& doc, int nKind) {
  // Kind 38 is decided first because it is missing from the floor list below, which would
  // otherwise hide it in the very projects that use it.
  const bool bFloor = doc.bIsFloorMode();
  if (nKind == 38) return bFloor;
  if (bFloor && nKind != 26 && nKind != 41 && nKind != 42 && nKind != 30 && nKind != 14) return false;
  if (nKind == 39 && doc.nGetCommonShort(kCommonShortWallPanelTopChords) < 2) return false;
  if (nKind == 40 && doc.nGetCommonShort(kCommonShortWallPanelBottomChords) < 2) return false;
  return true;
}

}  // namespace

// Only widgets and connections are made here; the values arrive in OnInitDialog. The handlers loop
// over m_shown, which is empty until then.
CRTrussTimb::CRTrussTimb() : CRTrussPage(kTemplate), m_pBracing(new CGSpread(this)), m_pDims(new CGSpread(this)) {
  vSetCaption("Timber");
  vSetDlgCtrlId(m_pBracing, kIdBracingGrid);
  vSetDlgCtrlId(m_pDims, kIdDimensionGrid);
  m_pBracingActive = dlgutil::pCheckBox(this, kIdBracingActive, 0, "Bracing");
  m_pWedgeGrade = dlgutil::pCheckBox(this, kIdWedgeGrade, 0, "Wedge grade");
  m_pSmallSpan = new QLabel(this);
  vSetDlgCtrlId(m_pSmallSpan, kIdSmallSpan);
  auto* pLayout = new QVBoxLayout(this);
  auto* pBoxes = new QHBoxLayout;
  pBoxes->addWidget(m_pBracingActive);
  pBoxes->addWidget(m_pWedgeGrade);
  pBoxes->addWidget(m_pSmallSpan);
  // The label gets its link in defaults mode only and is hidden otherwise, so this dialog edits
  // project values.
  connect(m_pSmallSpan, &QLabel::linkActivated, this, [this](const QString&) {
    if (!pData()) return;
    CRSmallSpanDlg dlg(Doc().pGetCommon(), this);
    dlg.DoModal();
  });
  pLayout->addLayout(pBoxes);
  pLayout->addWidget(m_pBracing);
  pLayout->addWidget(m_pDims);

  connect(m_pBracingActive, &QCheckBox::stateChanged, this, [this](int) {
    // A cleared box leaves the bracing as it is designed: the grid is read-only.
    const bool bEdit = m_pBracingActive->checkState() != Qt::Unchecked;
    // A half-checked box counts as editable, so trusses that disagree about the switch can still
    // be edited.
    for (int r = 1; r <= static_cast<int>(m_shown.bracing.size()); ++r)
      for (int c : {kBracValue, kBracReal1, kBracReal2}) m_pBracing->Model().vSetLock(c, r, !bEdit);
    if (bEdit)
      for (int r = 1; r <= static_cast<int>(m_shown.bracing.size()); ++r) vLockBracingReal(r);
  });
  // Setting the maximum changes the model and would signal this handler again; m_bFilling stops
  // that, and also keeps it quiet while OnInitDialog fills the grid. Model indexes count from 0
  // and grid cells from 1, hence the + 1.
  connect(&m_pDims->Model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
    if (m_bFilling) return;
    m_bFilling = true;
    const int nRow = a.row() + 1;
    const int nCol = a.column() + 1;
    if (nRow == kDimSwitchRow) {
      vLockSwitchedColumns();
    } else if (nCol == kDimValue) {
      // The maximum never stays below the value.
      const std::optional<int> nValue = TimbInt(m_pDims, kDimValue, nRow);
      // A value of 120 typed beside a maximum of 100 raises the maximum to 120. If either cell is
      // empty or no number, nothing is adjusted.
      const std::optional<int> nMax = TimbInt(m_pDims, kDimMax, nRow);
      if (nValue && nMax && *nMax < *nValue)
        m_pDims->Model().vSetText(kDimMax, nRow, m_pDims->sGetCellText(kDimValue, nRow));
    }
    m_bFilling = false;
  });
  // The switches step by click, in the page's own order; the cells themselves are not checkable.
  connect(m_pDims, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.row() + 1 == kDimSwitchRow && index.column() + 1 >= kDimValue) vStepDimSwitch(index.column() + 1);
  });
  connect(&m_pBracing->Model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& a, const QModelIndex&) {
            // Only the value column decides whether the real is needed, so edits in the other
            // columns are ignored.
            if (m_bFilling || a.column() + 1 != kBracValue) return;
            m_bFilling = true;
            vLockBracingReal(a.row() + 1);
            m_bFilling = false;
          });
}

// What the page displays is read from the distinct marks, whereas OK writes to the wider list of
// LoadTrusses.
CRTrussList CRTrussTimb::ShownTrusses() const {
  if (!pData()) return {};
  CVogDoc* pDoc = &Doc();
  return FilterDesigned(pData()->m_arDistinctMarks, [pDoc](const CRTruss& t) { return t.bHasKbiFile(pDoc); });
}

// The targets of OK are the edited trusses followed by those sharing their mark, both filtered by
// the exchange file, so that trusses of one mark receive the same values.
CRTrussList CRTrussTimb::LoadTrusses() const {
  if (!pData()) return Trusses();
  CVogDoc* pDoc = &Doc();
  const auto bHasFile = [pDoc](const CRTruss& t) { return t.bHasKbiFile(pDoc); };
  CRTrussList load = FilterDesigned(Trusses(), bHasFile);
  const CRTrussList same = FilterDesigned(SameMark(), bHasFile);
  load.insert(load.end(), same.begin(), same.end());
  return load;
}

// The list depends on the bracing type, so an entry's position is not the stored value;
// nBracEntryOfValue and nBracValueOfEntry translate with the type. Text index 0 is read from 62848
// + 1, as the base id holds the count.
void CRTrussTimb::vSetValueCell(int nRow, int nType) {
  auto pItems = std::make_shared<std::vector<CString>>();
  for (int i : BracValueTexts(nType, nTimbCount(kBracingValueTexts)))
    pItems->push_back(sLoadString(kBracingValueTexts + 1 + static_cast<UINT>(i)));
  vTimbCombo(m_pBracing, kBracValue, nRow, pItems);
}

BOOL CRTrussTimb::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  // The handlers stay quiet until the grids are complete; they would otherwise react to
  // half-filled rows.
  m_bFilling = true;
  // Defaults mode edits a single set of lists, so nothing can disagree there and no third state is
  // offered.
  const bool bSeveral = !bDefaults() && Trusses().size() > 1;
  if (bDefaults()) {
    CVogDoc& doc = Doc();
    // -1 means that no attic setting has been heard yet. One that vNotify stored before the page
    // was opened is kept.
    if (m_nAttic == -1) m_nAttic = doc.nGetCommonShort(kCommonShortAtticTrusses);
    std::vector<CRBracing*> bracings;
    std::vector<CRDimensions*> dims;
    if (CRBracing* p = doc.pGetBracing()) bracings.push_back(p);
    if (CRDimensions* p = doc.pGetDimensions()) dims.push_back(p);
    m_shown = TimberValuesOfLists(bracings, dims, true);
    m_shown.bMixedDims = false;  // the project's own list: rows by the defaults' rule
    m_shown.bWedgeGrade = doc.nGetCommonShort(kCommonShortWedgeGrade) != 0;
    m_pSmallSpan->setText("<a href=\"#\">" + dlgutil::Text(0, "Small spans").toHtmlEscaped() + "</a>");
  } else {
    if (m_nAttic == -1 && pData()) m_nAttic = pData()->nGetSharedAttic();
    m_shown = TimberValuesOf(ShownTrusses(), Trusses());
    m_pSmallSpan->hide();
  }

  dlgutil::vShowShared(m_pWedgeGrade, m_shown.bWedgeGrade);
  dlgutil::vShowShared(m_pBracingActive, m_shown.bBracingActive);
  // The third state is offered only while the trusses really disagree; once they agree, the user
  // cannot click the box back to undecided.
  m_pBracingActive->setTristate(bSeveral && !m_shown.bBracingActive);

  // Bracing grid.
  m_pBracing->vSetMaxCols(kBracCols);
  m_pBracing->vSetMaxRows(static_cast<int>(m_shown.bracing.size()));
  m_pBracing->vSetColumnHeaders(sLoadString(kBracingHeader, "Kind|Name|Value|Real|Real|Option|Type"));
  // One list serves the option cells of the whole grid.
  const auto pOptions = TimbItems(kBracingOptionTexts);
  for (size_t i = 0; i < m_shown.bracing.size(); ++i) {
    const CRBracRow& row = m_shown.bracing[i];
    const int r = static_cast<int>(i) + 1;
    m_pBracing->vSetCellInt(kBracKind, r, row.nKind);
    m_pBracing->Model().vSetText(
        kBracName, r,
        sTimbKindName(kBracingKindNames, kOwnKindNames, m_shown.bStdKinds, row.nKind, row.nKind, "Bracing %d"));
    // The type is stored in the grid because vLockBracingReal reads it from there, so it must be
    // written before that call at the end of the row.
    m_pBracing->vSetCellInt(kBracType, r, row.nType);
    vSetValueCell(r, row.nType);
    // The entry can be selected only after vSetValueCell has given the cell its list. A value the
    // trusses disagree on leaves the cell blank.
    if (row.nValue) m_pBracing->vSetComboSel(kBracValue, r, nBracEntryOfValue(row.nType, *row.nValue));
    // Each row uses one of the two real columns: type 1 the first, the other types the second. The
    // unused one is locked.
    const int nRealCol = row.nType == kTimbReal1Type ? kBracReal1 : kBracReal2;
    if (row.dReal) m_pBracing->Model().vSetText(nRealCol, r, CString::Formatted("%.0f", *row.dReal));
    m_pBracing->Model().vSetLock(row.nType == kTimbReal1Type ? kBracReal2 : kBracReal1, r, true);
    if (row.bOffersOption) {
      vTimbCombo(m_pBracing, kBracOption, r, pOptions);
      if (row.nOption) m_pBracing->vSetComboSel(kBracOption, r, *row.nOption);
    } else {
      m_pBracing->Model().vSetLock(kBracOption, r, true);
    }
    vLockBracingReal(r);
  }
  // The type column is hidden but stays readable for the locking rule. The kind number is shown
  // only when the kinds are not the standard ones.
  m_pBracing->vShowCol(kBracType, false);
  m_pBracing->vShowCol(kBracKind, !m_shown.bStdKinds);

  // Dimension grid: the switches, then one row per kind.
  m_pDims->vSetMaxCols(kDimCols);
  m_pDims->vSetMaxRows(m_shown.dims.empty() ? 1 : static_cast<int>(m_shown.dims.size()) + 1);
  m_pDims->vSetColumnHeaders(sLoadString(kDimensionHeader, "Kind|Name|Value|Text|Choice|Maximum"));
  CString sSwitches = sLoadString(kDimensionSwitchText, "Use columns");
  // The ampersand is a mnemonic mark for control captions and has no use in a cell.
  sSwitches.Replace("&", "");
  m_pDims->Model().vSetText(kDimName, kDimSwitchRow, sSwitches);
  // Remembered for vStepDimSwitch, which includes the undecided state in its cycle only when
  // several trusses are edited.
  m_bThreeState = bSeveral;
  for (int n = 0; n < kDimSwitches; ++n) {
    const int c = kDimValue + n;
    m_pDims->vSetCheckCell(c, kDimSwitchRow, bSeveral);
    const auto& b = m_shown.dimSwitches[static_cast<size_t>(n)];
    // 2 stands for a switch on which the trusses disagree; EditedValues leaves such a switch
    // unset.
    m_pDims->vSetCheck(c, kDimSwitchRow, b ? (*b ? 1 : 0) : 2);
    // The lock keeps the user from typing into the switch; the clicked handler steps it instead.
    m_pDims->Model().vSetLock(c, kDimSwitchRow, true);
  }
  const auto pChoices = TimbItems(kDimensionChoiceTexts);
  for (size_t i = 0; i < m_shown.dims.size(); ++i) {
    const CRDimRow& row = m_shown.dims[i];
    // Row 1 holds the switches, so the first dimension stands in row 2.
    const int r = static_cast<int>(i) + 2;
    m_pDims->vSetCellInt(kDimKind, r, row.nKind);
    m_pDims->Model().vSetText(
        kDimName, r,
        sTimbKindName(kDimensionKindNames, kOwnKindNames, m_shown.bStdKinds, row.nKind, row.nKind, "Dimension %d"));
    // Zero and negative values are shown as a blank cell, and so is a value the trusses do not
    // share.
    if (row.nValue && *row.nValue > 0) m_pDims->vSetCellInt(kDimValue, r, *row.nValue);
    if (row.sText) m_pDims->Model().vSetText(kDimText, r, *row.sText);
    vTimbCombo(m_pDims, kDimChoice, r, pChoices);
    // Stored choices start at -1, combo entries at 0: choice -1 selects entry 0 and choice 0 entry
    // 1. EditedValues takes the 1 off again.
    if (row.nChoice) m_pDims->vSetComboSel(kDimChoice, r, *row.nChoice + 1);
    if (row.nMax && *row.nMax > 0) m_pDims->vSetCellInt(kDimMax, r, *row.nMax);
  }
  m_pDims->vShowCol(kDimKind, !m_shown.bStdKinds);
  vLockSwitchedColumns();
  m_bFilling = false;
  if (!m_shown.bMixedDims) vShowDimensionRows(pData() ? pData()->m_nTypeIndex : -1, pData() ? pData()->m_nGirder : -1);
  // Runs after vLockSwitchedColumns, which sets the lock of each value cell and would overwrite
  // the locks made here.
  vLockDimValues();
  // setRowHidden counts from 0, so i + 1 here is the same row as i + 2 in the cell calls.
  if (bDefaults())
    for (size_t i = 0; i < m_shown.dims.size(); ++i)
      if (!bTimbDefaultRowShown(Doc(), m_shown.dims[i].nKind)) m_pDims->setRowHidden(static_cast<int>(i) + 1, true);
  return TRUE;
}

// A cell with neither 1 nor 2 counts as 0. With three states the cycle is 0, 1, 2, 0; with two it
// is 0, 1, 0.
void CRTrussTimb::vStepDimSwitch(int nCol) {
  if (nCol < kDimValue || nCol > kDimMax) return;
  const CString s = m_pDims->sGetCellText(nCol, kDimSwitchRow);
  const int nNow = s == "1" ? 1 : s == "2" ? 2 : 0;
  const int nNext = nNow == 0 ? 1 : (nNow == 1 && m_bThreeState) ? 2 : 0;
  m_pDims->vSetCheck(nCol, kDimSwitchRow, nNext);
  vLockSwitchedColumns();
}

void CRTrussTimb::vLockDimValues() {
  if (!bWasOpened() || !pData()) return;
  // Outside defaults mode the format locks apply only to a list whose first row is kind 0.
  if (!bDefaults() && (m_shown.dims.empty() || m_shown.dims.front().nKind != 0)) return;
  const CRFormats* pFormats = Doc().pGetFormats();
  // In defaults mode the format states come from the preference sheet's context, not from the
  // document. A missing list, or one too short for the index, leaves the value unfixed.
  const std::vector<unsigned>* pStates = PrefContext().pFormatStates;
  for (size_t i = 0; i < m_shown.dims.size(); ++i) {
    const int nIndex = nTimbFormatIndexOfKind(m_shown.dims[i].nKind);
    // Kinds without a format entry keep the lock they have.
    if (nIndex < 0) continue;
    bool bFixed = false;
    if (bDefaults())
      bFixed = pStates && nIndex < static_cast<int>(pStates->size()) && (*pStates)[static_cast<size_t>(nIndex)] != 0;
    else
      bFixed = pFormats && pFormats->nGetState(static_cast<short>(nIndex)) != 0;
    m_pDims->Model().vSetLock(kDimValue, static_cast<int>(i) + 2, bFixed);
  }
}

BOOL CRTrussTimb::OnSetActive() {
  const BOOL bResult = CRTrussPage::OnSetActive();
  // Decided anew on each activation rather than once when the page opens.
  if (bDefaults()) vEnableApplyToAll(!bAllTrussesDesignedAndSelected());
  return bResult;
}

void CRTrussTimb::vApplyToAllTrusses() {
  // A page that was not opened has empty grids, so there is nothing to give to the trusses.
  if (!pData() || !bWasOpened()) return;
  if (nMessageBoxText(dlgutil::FromQ(dlgutil::Text(IDS_TRUSS_PREF_APPLY_TO_ALL, "Give these values to all trusses?")),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CVogDoc& doc = Doc();
  CRTrussList targets;
  if (CRTrussAr* pAll = doc.pGetAllTrusses())
    for (CObject* o : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && !t->bHasKbiFile(&doc)) targets.push_back(t);
  // Taken from the grids as they stand, so edits not yet confirmed with OK are applied too; the
  // project's own lists are not written here.
  CRTimberValues values = EditedValues();
  values.bWedgeGrade.reset();  // the wedge grade stays each truss's own
  // Comes before the loop below, which reads kind 25 back from each truss's dimension record and
  // needs the new value in place.
  vApplyTimberValues(values, targets);
  // With the second web dimension in use, common trusses of sub-type 2 take kind 25's value for kind 0.
  if (doc.nGetCommonShort(kCommonShortSecondWeb) != 0)
    for (CRTruss* t : targets)
      if (t->m_nMainType == kMainTypeCommon && t->m_nSubType == 2)
        if (CRDimensions* p = pDimensionsOf(*t)) t->vSetDimension(0, p->nGetValue(25));
}

// The real opens only for stored value 2: column 4 for type 1, column 5 for the others. Without a
// selected entry (-1) it stays locked.
void CRTrussTimb::vLockBracingReal(int nRow) {
  const int nType = m_pBracing->nGetCellInt(kBracType, nRow);
  const int nEntry = m_pBracing->nGetComboSel(kBracValue, nRow);
  const bool bUsesReal = nEntry >= 0 && nBracValueOfEntry(nType, nEntry) == kTimbValueWithReal;
  m_pBracing->Model().vSetLock(nType == kTimbReal1Type ? kBracReal1 : kBracReal2, nRow, !bUsesReal);
}

// Only the text 0 locks a column; an undecided switch (2) leaves it editable. The lock is set in
// both directions, so switching a column on opens it again.
void CRTrussTimb::vLockSwitchedColumns() {
  const int nRows = static_cast<int>(m_shown.dims.size()) + 1;
  for (int c = kDimValue; c <= kDimMax; ++c) {
    const bool bOff = m_pDims->sGetCellText(c, kDimSwitchRow) == "0";
    for (int r = 2; r <= nRows; ++r) m_pDims->Model().vSetLock(c, r, bOff);
  }
}

void CRTrussTimb::vShowDimensionRows(int nTypeIndex, int nGirder) {
  if (!bWasOpened() || !pData()) return;
  // Defaults mode has no edited truss, so type and girder are ignored and the project's settings
  // decide.
  if (bDefaults()) {
    for (size_t i = 0; i < m_shown.dims.size(); ++i) {
      const int nKind = m_shown.dims[i].nKind;
      m_pDims->setRowHidden(static_cast<int>(i) + 1,
                            !bKindShown(nKind, &Doc(), m_nAttic == 1) || !bTimbDefaultRowShown(Doc(), nKind));
    }
    return;
  }
  // With mixed lists no common rule fits the rows, so their visibility is left as it is.
  if (m_shown.bMixedDims) return;
  std::vector<int> kinds;
  for (const CRDimRow& row : m_shown.dims) kinds.push_back(row.nKind);
  const std::vector<bool> shown = DimRowsShown(&Doc(), kinds, Trusses(), nTypeIndex, nGirder, m_nAttic);
  for (size_t i = 0; i < shown.size(); ++i) m_pDims->setRowHidden(static_cast<int>(i) + 1, !shown[i]);
}

bool CRTrussTimb::bDimRowShown(int nRow) const { return !m_pDims->isRowHidden(nRow - 1); }

// The setting is stored even before the page is opened, so that OnInitDialog finds it and does not
// replace it with the shared one.
void CRTrussTimb::vNotify(int nEvent, int nValue) {
  if (nEvent != kPageEventAttic) return;
  m_nAttic = nValue;
  if (bWasOpened())
    vShowDimensionRows(pData() && !bDefaults() ? pData()->m_nTypeIndex : -1,
                       pData() && !bDefaults() ? pData()->m_nGirder : -1);
}

LRESULT CRTrussTimb::OnQuerySiblings(UINT nCode, LPARAM lParam) {
  if (nCode == kTrussQueryTypeAndGirder) {
    // The low 16 bits carry the type and the next 16 the girder: 0x00020005 means type 5 and
    // girder 2.
    const int nType = static_cast<int>(lParam & 0xFFFF);
    const int nGirder = static_cast<int>((lParam >> 16) & 0xFFFF);
    vShowDimensionRows(nType, nGirder);
  }
  return 0;
}

// Whatever is blank, half-checked or unreadable stays an empty optional; no default is put in its
// place. The method changes nothing, so it can be called at any time after the grids are filled.
CRTimberValues CRTrussTimb::EditedValues() const {
  CRTimberValues v;
  v.bWedgeGrade = dlgutil::Determined(m_pWedgeGrade);
  v.bBracingActive = dlgutil::Determined(m_pBracingActive);
  for (int n = 0; n < kDimSwitches; ++n) {
    const CString s = m_pDims->sGetCellText(kDimValue + n, kDimSwitchRow);
    if (s == "0" || s == "1") v.dimSwitches[static_cast<size_t>(n)] = s == "1";
  }
  for (size_t i = 0; i < m_shown.bracing.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    CRBracRow row;
    // Kind and type come from m_shown, not from cells, so each row keeps its identity whatever the
    // grid shows.
    row.nKind = m_shown.bracing[i].nKind;
    row.nType = m_shown.bracing[i].nType;
    const int nEntry = m_pBracing->nGetComboSel(kBracValue, r);
    if (nEntry >= 0) row.nValue = nBracValueOfEntry(row.nType, nEntry);
    // Only the real column of the row's type is read; text in the other column has no effect.
    const CRFieldNumber real = TimbCell(m_pBracing, row.nType == kTimbReal1Type ? kBracReal1 : kBracReal2, r);
    if (real.eState == CRFieldNumber::kNumber) row.dReal = real.dValue;
    if (m_shown.bracing[i].bOffersOption) {
      const int nOption = m_pBracing->nGetComboSel(kBracOption, r);
      if (nOption >= 0) row.nOption = nOption;
    }
    v.bracing.push_back(row);
  }
  for (size_t i = 0; i < m_shown.dims.size(); ++i) {
    const int r = static_cast<int>(i) + 2;
    CRDimRow row;
    row.nKind = m_shown.dims[i].nKind;
    row.nValue = TimbInt(m_pDims, kDimValue, r);
    const CString sText = m_pDims->sGetCellText(kDimText, r);
    // An emptied text cannot be told from one the trusses disagree on, so both stay unset.
    if (!sText.IsEmpty()) row.sText = sText;
    const int nChoice = m_pDims->nGetComboSel(kDimChoice, r);
    if (nChoice >= 0) row.nChoice = nChoice - 1;
    row.nMax = TimbInt(m_pDims, kDimMax, r);
    v.dims.push_back(row);
  }
  return v;
}

// Checks what EditedValues would silently drop: a refused number and an undecided one look the
// same there, so the user has to be told before OnOK runs.
BOOL CRTrussTimb::bCanClose() {
  if (!bWasOpened()) return TRUE;
  vClearRefusal();
  for (size_t i = 0; i < m_shown.bracing.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    // A blank cell passes as undecided; text without a matching entry is refused.
    for (int c : {kBracValue, kBracOption})
      if (!m_pBracing->sGetCellText(c, r).IsEmpty() && m_pBracing->nGetComboSel(c, r) < 0)
        return bRefuse(kIdBracingGrid, CString::Formatted("Bracing row %d: the choice is not in the list.", r));
    for (int c : {kBracReal1, kBracReal2})
      if (TimbCell(m_pBracing, c, r).bRefused())
        return bRefuse(kIdBracingGrid, CString::Formatted("Bracing row %d: this is no number.", r));
  }
  for (size_t i = 0; i < m_shown.dims.size(); ++i) {
    const int r = static_cast<int>(i) + 2;
    // The message counts grid rows including the switch row, so the first dimension is reported as
    // row 2.
    if (!m_pDims->sGetCellText(kDimChoice, r).IsEmpty() && m_pDims->nGetComboSel(kDimChoice, r) < 0)
      return bRefuse(kIdDimensionGrid, CString::Formatted("Dimension row %d: the choice is not in the list.", r));
    for (int c : {kDimValue, kDimMax})
      if (ReadFieldInteger(m_pDims->sGetCellText(c, r)).bRefused())
        return bRefuse(kIdDimensionGrid, CString::Formatted("Dimension row %d: this is no whole number.", r));
  }
  return TRUE;
}

void CRTrussTimb::OnOK() {
  // If the page was not opened or m_bMarkUnchanged is false, nothing is written, but the base
  // class still gets its OnOK.
  if (bWasOpened() && m_bMarkUnchanged) {
    if (bDefaults()) {
      CVogDoc& doc = Doc();
      const CRTimberValues values = EditedValues();
      if (values.bWedgeGrade) doc.vSetCommonShort(kCommonShortWedgeGrade, *values.bWedgeGrade ? 1 : 0);
      vApplyTimberValuesToLists(values, doc.pGetBracing(), doc.pGetDimensions());
    } else {
      // Writes to the trusses sharing the mark as well, not just to those whose values were shown.
      vApplyTimberValues(EditedValues(), LoadTrusses());
    }
  }
  CRTrussPage::OnOK();
}
