/*
 * Edits the document's separate pieces in a grid with one piece per row. OnInitDialog fills the
 * grid from the array, vOnCellChanged completes a row while it is typed, and OnOK checks the rows
 * before it rebuilds the array from them. Rows and columns count from 1, while Qt's indexes and
 * the combo entries count from 0. m_bInRule is set while code writes cells, so that those changes
 * do not start the completion rules. A hidden column carries a piece's kind when the list does not
 * offer it, so the kind survives an edit.
 */
#include "dialogs/sep_piece_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "dialogs/dlg_util.h"
#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "widgets/menus.h"
#include "widgets/spread.h"

namespace {

constexpr UINT kIdsPieceColumns = 63140;     // the grid's column headers, "|"-separated
constexpr UINT kIdsPieceTimesRoof = 60736;   // the check box
constexpr UINT kIdsPieceDeleteRow = 60737;   // the button
constexpr UINT kIdsPieceRefusal = 60731;     // "Row %d, %s: %s"
constexpr UINT kIdsPieceNotNumber = 60732;   // why: not a number
constexpr UINT kIdsPieceCountRange = 60733;  // why: a count out of range

// Rows shown beyond the pieces, and the rows added when the last is used.
constexpr int kPieceDlgSpareRows = 20;
constexpr int kPieceDlgGrowRows = 10;

// A text starts with a number (after blanks), as the grid's numbers are read.
bool bPieceTextIsNumber(const CString& s) {
  // The pattern is tied to the start only, so text may follow the number: "12.5 m", "12." and ".5"
  // pass, while "-", "m 12" and an empty text do not. It is static so that it is built only once.
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)"));
  return number.match(dlgutil::ToQ(s)).hasMatch();
}

// OnOK reads these texts back, so the two decimals shown are what a piece keeps: 1.239 is shown,
// and after OK stored, as 1.24.
CString sPieceMeasure(double d) { return CString::Formatted("%.2f", d); }

}  // namespace

CRSepPieceDlg::CRSepPieceDlg(CVogDoc& doc, CRPieceAr& pieces, QWidget* pParent)
    : CRDialog(0, pParent), m_doc(doc), m_pieces(pieces), m_pGrid(new CGSpread(this)) {
  vSetName("SeparatePieces");
  vSetResizable(true);
  vSetDlgCtrlId(m_pGrid, kIdGrid);
  m_pTimesRoof = dlgutil::pCheckBox(this, kIdTimesRoof, kIdsPieceTimesRoof, "Counts times the roof quantity");
  QAbstractButton* pDelete =
      pAddButton(kIdDeleteRow, dlgutil::FromQ(dlgutil::Text(kIdsPieceDeleteRow, "&Delete row")), this);
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pGrid, 1);
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(m_pTimesRoof);
  pRow->addStretch(1);
  pRow->addWidget(pDelete);
  pMain->addLayout(pRow);
  pMain->addLayout(pOkCancelRow());
  resize(760, 420);
  // The filter sees the grid's own resize and show events, from which the column widths are set.
  m_pGrid->installEventFilter(this);
  connect(&m_pGrid->Model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to) {
            // Only a change of a single cell runs the rules; a change reported for a range is
            // passed over. The indexes are raised by 1 to the grid's counting.
            if (from == to && from.isValid()) vOnCellChanged(from.column() + 1, from.row() + 1);
          });
}

// Gives the combo entry for a kind: the first offered kind is entry 1, the second is 2. Entry 0
// stands for "not printed" and also answers for a kind that is not offered, so callers who need
// the difference must check the kind itself.
int CRSepPieceDlg::nKindEntry(short nKind) {
  for (size_t i = 0; i < std::size(kOfferedKinds); ++i)
    if (kOfferedKinds[i] == nKind) return static_cast<int>(i) + 1;
  return 0;
}

// The inverse of nKindEntry. Entry 0, no selection and entries past the list all give -1.
short CRSepPieceDlg::nKindOfEntry(int nEntry) {
  if (nEntry < 1 || nEntry > static_cast<int>(std::size(kOfferedKinds))) return -1;
  return kOfferedKinds[nEntry - 1];
}

BOOL CRSepPieceDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetWindowText(sGetMenuText(ID_SEPARATE_PIECES, 0));
  // Held until the grid is filled; otherwise each text set below would run the completion rules on
  // half-filled rows.
  m_bInRule = true;
  const bool bPerGroup = m_doc.nGetCommonShort(kCommonShortGroupsInUse) != 0;
  // A reference to the member array, because eventFilter needs the shares again at each resize.
  CGSpreadCol(&cols)[kCols] = m_cols;
  // The first number of each column is its share of the grid's width, and the nine shares add up
  // to 1.
  const CGSpreadCol shares[kCols] = {
      {0.16f, kSpreadEditLeft, 60},     {0.07f, kSpreadCombo, 0},         {0.15f, kSpreadCombo, 0},
      {0.07f, kSpreadNumEditRight, 8},  {0.09f, kSpreadNumEditRight, 16}, {0.09f, kSpreadNumEditRight, 16},
      {0.09f, kSpreadNumEditRight, 16}, {0.09f, kSpreadNumEditRight, 16}, {0.19f, kSpreadEditLeft, 120},
  };
  std::copy(std::begin(shares), std::end(shares), std::begin(cols));
  // Without groups the kind column takes over the group column's share, 0.07 and 0.15 making 0.22,
  // so the visible columns still fill the width.
  if (!bPerGroup) {
    cols[kColKind - 1].fWidth += cols[kColGroup - 1].fWidth;
    cols[kColGroup - 1].fWidth = 0;
  }
  m_pGrid->vSetMaxRows(static_cast<int>(m_pieces.GetSize()) + kPieceDlgSpareRows);
  m_pGrid->vSetupColumns(cols, kCols, sLoadString(kIdsPieceColumns), TRUE);
  // The stored kind lies beyond the kCols columns set up above, so the grid is extended for it and
  // the column hidden at once.
  m_pGrid->vSetMaxCols(kColStoredKind);
  m_pGrid->vShowCol(kColStoredKind, false);
  CGSpreadCellType groups = CGSpreadCellType::Combo();
  // At least one group is offered even when the document counts none. Entry 0 is group 1.
  const int nGroups = std::max<int>(1, m_doc.nGetCommonShort(kCommonShortGroupCount));
  for (int i = 1; i <= nGroups; ++i) groups.pItems->push_back(CString::Formatted("%i", i));
  m_pGrid->Model().vSetCellType(kColGroup, kSpreadAll, groups);
  CGSpreadCellType kinds = CGSpreadCellType::Combo();
  // This entry must come first and the kinds must follow in the order of kOfferedKinds, since
  // nKindEntry and nKindOfEntry translate by position.
  kinds.pItems->push_back(sLoadString(IDS_NOT_PRINTED));
  for (short k : kOfferedKinds) kinds.pItems->push_back(sLoadString(IDS_PIECE_KIND_FIRST + static_cast<UINT>(k)));
  m_pGrid->Model().vSetCellType(kColKind, kSpreadAll, kinds);
  // A hidden group column is still filled below and read in OnOK, so the pieces' groups are not
  // lost.
  m_pGrid->vShowCol(kColGroup, bPerGroup);

  for (int i = 0; i < m_pieces.GetSize(); ++i) {
    const CRSepPiece* p = m_pieces.pGetAt(i);
    // A null entry leaves its row blank, and OnOK passes over blank rows.
    if (!p) continue;
    const int r = i + 1;
    CGSpreadModel& m = m_pGrid->Model();
    m.vSetText(kColName, r, p->m_sName);
    m_pGrid->vSetComboSel(kColGroup, r, p->m_nGroup - 1);
    m_pGrid->vSetComboSel(kColKind, r, nKindEntry(p->m_nKind));
    m.vSetText(kColCount, r, CString::Formatted("%d", p->m_nCount));
    m.vSetText(kColValue1, r, sPieceMeasure(p->m_dValue1));
    m.vSetText(kColValue2, r, sPieceMeasure(p->m_dValue2));
    m.vSetText(kColValue3, r, sPieceMeasure(p->m_dValue3));
    m.vSetText(kColValue4, r, sPieceMeasure(p->m_dValue4));
    m.vSetText(kColNote, r, p->m_sNote);
    // Such a kind is shown as "not printed", so its number is put into the hidden column. A
    // negative kind needs no note, as entry 0 already gives -1.
    if (p->m_nKind >= 0 && nKindEntry(p->m_nKind) == 0)
      m.vSetText(kColStoredKind, r, CString::Formatted("%d", p->m_nKind));
  }
  m_pTimesRoof->setChecked(m_doc.nGetCommonShort(kCommonShortPiecesMultiplied) != 0);
  m_bInRule = false;
  return TRUE;
}

// Turns the shares into widths whenever the grid is resized or shown. The event is then passed on,
// so the grid still handles it.
bool CRSepPieceDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pGrid && (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::Show)) {
    const double dWidth = m_pGrid->dPixelsToWidth(m_pGrid->viewport()->width());
    for (int i = 1; i <= kCols; ++i)
      if (!m_pGrid->bIsColHidden(i)) m_pGrid->vSetColWidth(i, m_cols[i - 1].fWidth * dWidth);
  }
  return CRDialog::eventFilter(pWatched, pEvent);
}

// Completes a row after a cell is edited. The rules write cells themselves, which reports further
// changes, and the guard keeps those from running the rules again. The hidden column is beyond
// kCols and is ignored.
void CRSepPieceDlg::vOnCellChanged(int nCol, int nRow) {
  if (m_bInRule || nRow < 1 || nCol < 1 || nCol > kCols) return;
  m_bInRule = true;
  CGSpreadModel& m = m_pGrid->Model();
  // A kind chosen anew replaces the stored one the list cannot show.
  if (nCol == kColKind) m.vSetText(kColStoredKind, nRow, CString());
  // A row begun in another column is "not printed" until a kind is chosen.
  if (nCol != kColKind && m_pGrid->nGetComboSel(kColKind, nRow) < 0) m_pGrid->vSetComboSel(kColKind, nRow, 0);
  // Only an empty cell is filled: typing 2.50 in the third value puts 2.50 in the fourth, but a
  // later change of the third leaves the fourth alone.
  if (nCol == kColValue3 && m.sGetText(kColValue4, nRow).IsEmpty())
    m.vSetText(kColValue4, nRow, m.sGetText(kColValue3, nRow));
  // The note is carried down from the row above, which may itself be empty. Row 1 has none above
  // it.
  if (nCol != kColNote && nRow > 1 && m.sGetText(kColNote, nRow).IsEmpty())
    m.vSetText(kColNote, nRow, m.sGetText(kColNote, nRow - 1));
  if (nCol != kColGroup && nRow > 1 && m.sGetText(kColGroup, nRow).IsEmpty()) m_pGrid->vSetComboSel(kColGroup, nRow, 0);
  vGrowIfLastRowUsed(nRow);
  m_bInRule = false;
}

// Keeps a free row below the last one used: with 25 rows, an edit in row 25 makes 35, while one in
// row 24 adds nothing.
void CRSepPieceDlg::vGrowIfLastRowUsed(int nRow) {
  const int nRows = m_pGrid->Model().nGetMaxRows();
  if (nRow < nRows) return;
  m_pGrid->vSetMaxRows(nRows + kPieceDlgGrowRows);
  // New rows take the columns' types; nothing else to carry over.
}

// Looks at columns 1 to kCols only, so a stored kind alone does not make a row a piece.
bool CRSepPieceDlg::bRowHasData(int nRow) const {
  for (int c = 1; c <= kCols; ++c)
    if (!m_pGrid->Model().sGetText(c, nRow).IsEmpty()) return true;
  return false;
}

// Searches from the bottom, so blank rows between pieces do not end the list early. An empty grid
// gives 0, and the loops over the rows then do nothing.
int CRSepPieceDlg::nLastDataRow() const {
  for (int r = m_pGrid->Model().nGetMaxRows(); r >= 1; --r)
    if (bRowHasData(r)) return r;
  return 0;
}

// Moves the texts below up by one row and clears the last, so the number of rows stays the same.
// The hidden column moves too, or a stored kind would end up with another piece. The guard keeps
// the moved cells from being completed as if typed.
void CRSepPieceDlg::vDeleteActiveRow() {
  const QModelIndex current = m_pGrid->currentIndex();
  if (!current.isValid()) return;
  const int nRow = current.row() + 1;
  CGSpreadModel& m = m_pGrid->Model();
  const int nRows = m.nGetMaxRows();
  m_bInRule = true;
  for (int r = nRow; r <= nRows; ++r)
    for (int c = 1; c <= kColStoredKind; ++c) m.vSetText(c, r, r < nRows ? m.sGetText(c, r + 1) : CString());
  m_bInRule = false;
}

BOOL CRSepPieceDlg::OnCommand(int nId) {
  if (nId == kIdDeleteRow) {
    vDeleteActiveRow();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

// Returns the message for the first bad cell, going row by row, or an empty text when OnOK may
// proceed. It changes nothing.
CString CRSepPieceDlg::sFindRefusal() const {
  const CString sHeaders = sLoadString(kIdsPieceColumns);
  CStringArray headers;
  CString rest = sHeaders;
  // Splits the headers at the bars: "A|B|C" adds A and B here, and C, which has no bar after it,
  // below.
  for (int nBar = rest.Find('|'); nBar >= 0; nBar = rest.Find('|')) {
    headers.Add(rest.Left(nBar));
    rest = rest.Mid(nBar + 1);
  }
  if (!rest.IsEmpty()) headers.Add(rest);
  const auto refuse = [&headers](int nRow, int nCol, UINT nWhy) {
    CString s = sLoadString(kIdsPieceRefusal);
    const CString sColumn = nCol - 1 < headers.GetSize() ? headers[nCol - 1] : CString::Formatted("%d", nCol);
    // The row number goes in before the column name, so a "%d" within a name would not be
    // replaced.
    s.Replace("%d", CString::Formatted("%d", nRow));
    // The column's name, then why, in the order the text gives them.
    const int nFirst = s.Find("%s");
    if (nFirst >= 0) s = s.Left(nFirst) + sColumn + s.Mid(nFirst + 2);
    const int nSecond = s.Find("%s");
    if (nSecond >= 0) s = s.Left(nSecond) + sLoadString(nWhy) + s.Mid(nSecond + 2);
    return s;
  };
  const CGSpreadModel& m = m_pGrid->Model();
  for (int r = 1; r <= nLastDataRow(); ++r) {
    if (!bRowHasData(r)) continue;
    // Relies on the count and the four values being neighbouring columns. Empty cells are
    // accepted.
    for (int c = kColCount; c <= kColValue4; ++c) {
      const CString s = m.sGetText(c, r);
      if (!s.IsEmpty() && !bPieceTextIsNumber(s)) return refuse(r, c, kIdsPieceNotNumber);
    }
    // Cut to a whole number before the check, just as OnOK stores it: 32767.9 passes as 32767 and
    // -0.5 as 0, while 32768 is refused because the count is kept in a short.
    const double dCount = std::trunc(dTextToDouble(m.sGetText(kColCount, r).c_str()));
    if (dCount < 0 || dCount > 32767) return refuse(r, kColCount, kIdsPieceCountRange);
  }
  return CString();
}

// The whole grid is checked before the document is touched. A refusal returns without EndDialog,
// so the dialog stays open with the user's entries.
void CRSepPieceDlg::OnOK() {
  m_sRefusal = sFindRefusal();
  if (!m_sRefusal.IsEmpty()) {
    nMessageBoxText(m_sRefusal, MB_OK | MB_ICONWARNING);
    return;
  }
  // Must come before the array is emptied, while the document still has its old pieces and
  // setting.
  m_doc.vAddUndo(ID_SEPARATE_PIECES);
  m_pieces.vDeleteAll();
  const CGSpreadModel& m = m_pGrid->Model();
  const int nLast = nLastDataRow();
  for (int r = 1; r <= nLast; ++r) {
    // A row left empty between pieces is no piece.
    if (!bRowHasData(r)) continue;
    auto p = std::make_unique<CRSepPiece>();
    p->m_sName = m.sGetText(kColName, r);
    // A row without a choice keeps a new piece's group and kind.
    const int nGroup = m_pGrid->nGetComboSel(kColGroup, r);
    // Entry 0 is group 1.
    p->m_nGroup = static_cast<short>(nGroup >= 0 ? nGroup + 1 : 1);
    const int nKind = m_pGrid->nGetComboSel(kColKind, r);
    p->m_nKind = nKind >= 0 ? nKindOfEntry(nKind) : static_cast<short>(-1);
    // Entry 0 with a stored kind means the user left the kind alone, so the old number is put
    // back. Choosing "not printed" anew clears the hidden cell in vOnCellChanged, and the piece
    // then gets -1.
    if (nKind == 0 && !m.sGetText(kColStoredKind, r).IsEmpty())
      p->m_nKind = static_cast<short>(lTextToLong(m.sGetText(kColStoredKind, r).c_str()));
    // Fits a short because sFindRefusal has applied the same truncation and the range 0 to 32767.
    p->m_nCount = static_cast<short>(std::trunc(dTextToDouble(m.sGetText(kColCount, r).c_str())));
    p->m_dValue1 = dTextToDouble(m.sGetText(kColValue1, r).c_str());
    p->m_dValue2 = dTextToDouble(m.sGetText(kColValue2, r).c_str());
    p->m_dValue3 = dTextToDouble(m.sGetText(kColValue3, r).c_str());
    p->m_dValue4 = dTextToDouble(m.sGetText(kColValue4, r).c_str());
    p->m_sNote = m.sGetText(kColNote, r);
    // The array takes over the piece; until here the unique_ptr owns it.
    m_pieces.Add(p.release());
  }
  m_doc.vSetCommonShort(kCommonShortPiecesMultiplied, m_pTimesRoof->isChecked() ? 1 : 0);
  m_doc.vSetChanged();
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- command

namespace {

// Does nothing without a document or its piece array. The result of DoModal is not needed, since
// OnOK has already stored the changes in the document.
void vRunSepPieceDlg(const CRInputEvent&) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  CRPieceAr* pPieces = pDoc->pGetPieceAr();
  if (!pPieces) return;
  CRSepPieceDlg dlg(*pDoc, *pPieces, QApplication::activeWindow());
  dlg.DoModal();
}

}  // namespace

// Registers the command together with bHasCommandDoc; vRunSepPieceDlg still tests the document
// itself.
void vAddSepPieceCommands(CRCommandTable& table) { table.vAdd(ID_SEPARATE_PIECES, &vRunSepPieceDlg, &bHasCommandDoc); }
