/*
 * A spreadsheet-like grid on top of a Qt table view. The model keeps texts, cell types, colours
 * and locks, the delegate turns a cell's type into an editor and writes the result back, and the
 * grid class adds widths, hidden columns, headers and combo access. Columns and rows count from 1
 * here, with column 0 for the row headers, while Qt counts from 0, so the code shifts by one at
 * each crossing. Values are held as text, including check states and chosen combo items. The
 * grid's size must be set before its texts and types, because positions outside it are ignored.
 */
#include "widgets/spread.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <cmath>

#include "util/format.h"
#include "util/stringlist.h"
#include "widgets/control_utils.h"
#include "widgets/qt_text.h"

namespace {

QColor SpreadQtColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The data part of a combo item: behind its last "|", blanks trimmed; none without "|".
bool bItemData(const CString& item, CString& data) {
  CStringArray parts;
  vTokenize(item, '|', parts, TRUE);
  if (parts.GetSize() < 2) return false;
  // The last part counts: "A|B|7" carries "7".
  data = parts[parts.GetSize() - 1];
  return true;
}

}  // namespace

// The label ends at the first bar, while the data starts behind the last one: "A|B|7" shows "A".
// An item without a bar is its own label.
CString sComboItemLabel(const CString& item) {
  const int nBar = item.Find('|');
  return nBar < 0 ? item : item.Left(nBar);
}

// ---------------------------------------------------------------- cell types

CGSpreadCellType CGSpreadCellType::Edit(bool bRight, int nMaxLength, int nCharSet) {
  CGSpreadCellType t;
  t.eKind = kEdit;
  t.bRight = bRight;
  t.nMaxLength = nMaxLength;
  t.nCharSet = nCharSet;
  return t;
}

CGSpreadCellType CGSpreadCellType::Text(int nStyle) {
  CGSpreadCellType t;
  t.eKind = kText;
  t.nStyle = nStyle;
  return t;
}

CGSpreadCellType CGSpreadCellType::Combo() {
  CGSpreadCellType t;
  t.eKind = kCombo;
  // Copies of this type share one list through the pointer, so an item added through one copy
  // appears in all of them. Each call of Combo starts a new list.
  t.pItems = std::make_shared<std::vector<CString>>();
  return t;
}

CGSpreadCellType CGSpreadCellType::Check(bool bThreeState, bool bSwitch) {
  CGSpreadCellType t;
  t.eKind = kCheck;
  t.bThreeState = bThreeState;
  t.bSwitch = bSwitch;
  return t;
}

// Both numbers are cut to 16 bits before use. A code that is none of the five named ones becomes a
// text cell with the code as its style. A combo made here has an empty list, to be filled later.
CGSpreadCellType CGSpreadCellType::FromCode(int nType, int nParam) {
  const short nCode = static_cast<short>(nType);
  const short nLength = static_cast<short>(nParam);
  switch (nCode) {
    case kSpreadEditRight:
      return Edit(true, nLength, 0);
    case kSpreadEditLeft:
      return Edit(false, nLength, 0);
    case kSpreadNumEditRight:
      // Character set 3 makes the delegate limit typing to the characters of numbers.
      return Edit(true, nLength, 3);
    case kSpreadNumEditLeft:
      return Edit(false, nLength, 3);
    case kSpreadCombo:
      return Combo();
    default:
      return Text(nCode);
  }
}

// ---------------------------------------------------------------- model

CGSpreadModel::CGSpreadModel(QObject* pParent) : QAbstractTableModel(pParent) {}

// Shrinking drops the texts and column settings beyond the new edge. Cell types and locks sit in
// maps keyed by position and stay there, so they apply again if the grid grows back.
void CGSpreadModel::vSetMaxCols(int n) {
  n = std::max(0, n);
  beginResetModel();
  m_nCols = n;
  m_columns.resize(n);
  // Each row must be exactly m_nCols wide, since data() indexes the cells without a check of its
  // own.
  for (auto& row : m_cells) row.resize(n);
  endResetModel();
}

void CGSpreadModel::vSetMaxRows(int n) {
  n = std::max(0, n);
  beginResetModel();
  m_nRows = n;
  // Only added rows take the given width; the kept ones already have it from vSetMaxCols.
  m_cells.resize(n, std::vector<CString>(m_nCols));
  m_rowHeaders.resize(n);
  endResetModel();
}

// Positions outside the grid are ignored without a signal. The header row and the "all rows" value
// are handled before the row range check; the corner, column 0 of the header row, has no text to
// set.
void CGSpreadModel::vSetText(int nCol, int nRow, const CString& text) {
  if (nCol < 0 || nCol > m_nCols) return;
  if (nRow == kSpreadHeaderRow) {
    if (nCol >= 1) {
      m_columns[nCol - 1].sHeader = text;
      emit headerDataChanged(Qt::Horizontal, nCol - 1, nCol - 1);
    }
    return;
  }
  if (nRow == kSpreadAll) {
    // With column 0 this fills the row headers, as each call goes through the same cases.
    for (int r = 1; r <= m_nRows; ++r) vSetText(nCol, r, text);
    return;
  }
  if (nRow < 1 || nRow > m_nRows) return;
  if (nCol == 0) {
    m_rowHeaders[nRow - 1] = text;
    emit headerDataChanged(Qt::Vertical, nRow - 1, nRow - 1);
    return;
  }
  m_cells[nRow - 1][nCol - 1] = text;
  const QModelIndex i = index(nRow - 1, nCol - 1);
  emit dataChanged(i, i);
}

CString CGSpreadModel::sGetText(int nCol, int nRow) const {
  if (nCol < 0 || nCol > m_nCols) return CString();
  if (nRow == kSpreadHeaderRow) return nCol >= 1 ? m_columns[nCol - 1].sHeader : CString();
  if (nRow < 1 || nRow > m_nRows) return CString();
  if (nCol == 0) return m_rowHeaders[nRow - 1];
  return m_cells[nRow - 1][nCol - 1];
}

// A wider setting wipes the narrower ones under it: a type for the whole grid clears column and
// cell types, and one for a column clears that column's cell types. Set the wide types first and
// the exceptions after them.
void CGSpreadModel::vSetCellType(int nCol, int nRow, const CGSpreadCellType& type) {
  if (nCol == kSpreadAll && nRow == kSpreadAll) {
    m_allType = type;
    m_cellTypes.clear();
    for (CColumn& c : m_columns) c.bHasType = false;
  } else if (nCol >= 1 && nCol <= m_nCols && nRow == kSpreadAll) {
    m_columns[nCol - 1].bHasType = true;
    m_columns[nCol - 1].type = type;
    for (auto it = m_cellTypes.begin(); it != m_cellTypes.end();)
      it = it->first.first == nCol ? m_cellTypes.erase(it) : std::next(it);
  } else if (nCol >= 1 && nCol <= m_nCols && nRow >= 1 && nRow <= m_nRows) {
    m_cellTypes[{nCol, nRow}] = type;
  } else {
    return;
  }
  // An empty grid has no valid corner indexes to report.
  if (m_nRows > 0 && m_nCols > 0) emit dataChanged(index(0, 0), index(m_nRows - 1, m_nCols - 1));
}

// The narrowest setting wins: cell, then column, then grid. The reference points into the model's
// own storage, so don't hold it across a change of types or of the column count.
const CGSpreadCellType& CGSpreadModel::CellType(int nCol, int nRow) const {
  const auto it = m_cellTypes.find({nCol, nRow});
  if (it != m_cellTypes.end()) return it->second;
  if (nCol >= 1 && nCol <= m_nCols && m_columns[nCol - 1].bHasType) return m_columns[nCol - 1].type;
  return m_allType;
}

// For a whole column this gives only the column's own type, or null if it has none. For a single
// cell it gives the type in effect, which may belong to the column or the grid; a change through
// the pointer then reaches every cell that uses it.
CGSpreadCellType* CGSpreadModel::pTypeAt(int nCol, int nRow) {
  if (nRow == kSpreadAll) {
    if (nCol >= 1 && nCol <= m_nCols && m_columns[nCol - 1].bHasType) return &m_columns[nCol - 1].type;
    return nCol == kSpreadAll ? &m_allType : nullptr;
  }
  return const_cast<CGSpreadCellType*>(&CellType(nCol, nRow));
}

void CGSpreadModel::vSetColors(int nCol, COLORREF background, COLORREF text) {
  if (nCol < 1 || nCol > m_nCols) return;
  m_columns[nCol - 1].bColored = true;
  m_columns[nCol - 1].background = background;
  m_columns[nCol - 1].text = text;
  if (m_nRows > 0) emit dataChanged(index(0, nCol - 1), index(m_nRows - 1, nCol - 1));
}

void CGSpreadModel::vSetLock(int nCol, int nRow, bool bLock) { m_locks[{nCol, nRow}] = bLock; }

// A cell's own entry outranks the column's, even when it is false: with column 3 locked, an entry
// of false for row 2 leaves that one cell open.
bool CGSpreadModel::bIsLocked(int nCol, int nRow) const {
  const auto it = m_locks.find({nCol, nRow});
  if (it != m_locks.end()) return it->second;
  const auto col = m_locks.find({nCol, kSpreadAll});
  return col != m_locks.end() && col->second;
}

// The table is flat, so a valid parent has no children; Qt expects zero there.
int CGSpreadModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nRows; }

int CGSpreadModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nCols; }

QVariant CGSpreadModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const int nCol = index.column() + 1;
  const int nRow = index.row() + 1;
  const CString& text = m_cells[index.row()][index.column()];
  const CGSpreadCellType& type = CellType(nCol, nRow);
  const CColumn& column = m_columns[index.column()];
  switch (role) {
    case Qt::DisplayRole:
      // A check cell draws only its box; its state number must not appear as text beside it.
      if (type.eKind == CGSpreadCellType::kCheck) return QVariant();
      // The view shows the label, while the edit role below returns the whole item so that the
      // delegate can find it in the list.
      if (type.eKind == CGSpreadCellType::kCombo) return QText(sComboItemLabel(text));
      return QText(text);
    case Qt::EditRole:
      return QText(text);
    case Qt::CheckStateRole:
      if (type.eKind != CGSpreadCellType::kCheck) return QVariant();
      switch (lTextToLong(text.c_str())) {
        case 1:
          return Qt::Checked;
        case 2:
          return Qt::PartiallyChecked;
        // Numbers other than 1 and 2 show as unchecked.
        default:
          return Qt::Unchecked;
      }
    case Qt::TextAlignmentRole:
      if (type.eKind == CGSpreadCellType::kEdit && type.bRight)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      return column.bColored ? QVariant(SpreadQtColour(column.background)) : QVariant();
    case Qt::ForegroundRole:
      return column.bColored ? QVariant(SpreadQtColour(column.text)) : QVariant();
    default:
      return QVariant();
  }
}

bool CGSpreadModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const int nCol = index.column() + 1;
  const int nRow = index.row() + 1;
  if (role == Qt::CheckStateRole) {
    const CGSpreadCellType& type = CellType(nCol, nRow);
    // The numbers cross over: Qt's Checked is 2 but is stored as 1, and PartiallyChecked is 1 but
    // is stored as 2. data() maps them back, so both places must change together.
    int nState = value.toInt() == Qt::Checked ? 1 : value.toInt() == Qt::PartiallyChecked ? 2 : 0;
    // A two-state cell has no partial state, so it counts as checked.
    if (!type.bThreeState && nState == 2) nState = 1;
    vSetText(nCol, nRow, CString::Formatted("%i", nState));
    return true;
  }
  if (role != Qt::EditRole) return false;
  // vSetText sends the change signal, so none is sent here.
  vSetText(nCol, nRow, CText(value.toString()));
  return true;
}

// A locked cell can still be selected, but not edited or ticked by the user. The lock acts only
// through these flags: vSetText doesn't look at it, so the program can still fill locked cells.
Qt::ItemFlags CGSpreadModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const int nCol = index.column() + 1;
  const int nRow = index.row() + 1;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (bIsLocked(nCol, nRow)) return f;
  const CGSpreadCellType& type = CellType(nCol, nRow);
  switch (type.eKind) {
    case CGSpreadCellType::kCheck:
      f |= Qt::ItemIsUserCheckable;
      if (type.bThreeState) f |= Qt::ItemIsUserTristate;
      break;
    // Text cells are read-only for the user.
    case CGSpreadCellType::kText:
      break;
    default:
      f |= Qt::ItemIsEditable;
      break;
  }
  return f;
}

QVariant CGSpreadModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (orientation == Qt::Horizontal)
    return section >= 0 && section < m_nCols ? QText(m_columns[section].sHeader) : QVariant();
  if (section < 0 || section >= m_nRows) return QVariant();
  // A row without a header text shows its number, counted from 1.
  return m_rowHeaders[section].IsEmpty() ? QVariant(section + 1) : QVariant(QText(m_rowHeaders[section]));
}

// ---------------------------------------------------------------- delegate

CGSpreadDelegate::CGSpreadDelegate(CGSpreadModel* pModel, QObject* pParent)
    : QStyledItemDelegate(pParent), m_pModel(pModel) {}

QWidget* CGSpreadDelegate::createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  const CGSpreadCellType& type = m_pModel->CellType(index.column() + 1, index.row() + 1);
  // The box gets labels only, in list order, so its index is also the index into pItems.
  // setEditorData and setModelData rely on this.
  if (type.eKind == CGSpreadCellType::kCombo) {
    auto* pCombo = new QComboBox(pParent);
    pCombo->setEditable(type.bEditable);
    if (type.pItems)
      for (const CString& item : *type.pItems) pCombo->addItem(QText(sComboItemLabel(item)));
    return pCombo;
  }
  QWidget* pEditor = QStyledItemDelegate::createEditor(pParent, option, index);
  if (auto* pEdit = qobject_cast<QLineEdit*>(pEditor)) {
    // A length of zero or less keeps the line edit's own limit.
    if (type.nMaxLength > 0) pEdit->setMaxLength(type.nMaxLength);
    pEdit->setAlignment(type.bRight ? Qt::AlignRight : Qt::AlignLeft);
    // The pattern checks characters, not the form of the number: "1-2" passes. The validator
    // belongs to the edit and goes with it.
    if (type.nCharSet == 3)
      pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.,eE ]*")), pEdit));
  }
  return pEditor;
}

void CGSpreadDelegate::setEditorData(QWidget* pEditor, const QModelIndex& index) const {
  if (auto* pCombo = qobject_cast<QComboBox*>(pEditor)) {
    const CGSpreadCellType& type = m_pModel->CellType(index.column() + 1, index.row() + 1);
    const CString text = CText(index.data(Qt::EditRole).toString());
    int nSel = -1;
    if (type.pItems)
      for (size_t i = 0; i < type.pItems->size(); ++i)
        if ((*type.pItems)[i] == text) {
          nSel = static_cast<int>(i);
          break;
        }
    pCombo->setCurrentIndex(nSel);
    // A typed text shows as it was typed.
    if (nSel < 0 && type.bEditable) pCombo->setEditText(QText(text));
    return;
  }
  QStyledItemDelegate::setEditorData(pEditor, index);
}

void CGSpreadDelegate::setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const {
  if (auto* pCombo = qobject_cast<QComboBox*>(pEditor)) {
    const CGSpreadCellType& type = m_pModel->CellType(index.column() + 1, index.row() + 1);
    const int nSel = pCombo->currentIndex();
    // The index is checked because the box may have no selection or, when editable, may hold more
    // entries than the list.
    const bool bChosen = type.pItems && nSel >= 0 && nSel < static_cast<int>(type.pItems->size());
    // Typed over the item chosen: the text typed.
    if (type.bEditable && (!bChosen || pCombo->currentText() != pCombo->itemText(nSel)))
      pModel->setData(index, pCombo->currentText(), Qt::EditRole);
    else if (bChosen)
      pModel->setData(index, QText((*type.pItems)[nSel]), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(pEditor, pModel, index);
}

// ---------------------------------------------------------------- grid

CGSpread::CGSpread(QWidget* pParent) : QTableView(pParent), m_pModel(new CGSpreadModel(this)) {
  setModel(m_pModel);
  // The view doesn't take ownership of a delegate, so the parent passed here is what frees it.
  setItemDelegate(new CGSpreadDelegate(m_pModel, this));
  // Rows of one height keep long grids fast to fill and scroll.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Editing also starts when a cell merely becomes the current one.
  setEditTriggers(QAbstractItemView::AllEditTriggers);
}

CGSpread::~CGSpread() = default;

// Widths are counted in average characters of the grid's font: 140 pixels at 7 per character are
// 20.0. The lower bound of 1 prevents a division by zero.
double CGSpread::dPixelsToWidth(int nPixels) const {
  const int nUnit = std::max(1, fontMetrics().averageCharWidth());
  return static_cast<double>(static_cast<short>(nPixels)) / nUnit;
}

// Rounds to the nearest pixel: 20.5 characters at 7 pixels are 143.5, so 144.
int CGSpread::nWidthToPixels(double dWidth) const {
  return static_cast<int>(std::lround(dWidth * std::max(1, fontMetrics().averageCharWidth())));
}

void CGSpread::vSetColWidth(int nCol, double dWidth) {
  if (nCol < 0 || nCol > nGetMaxCols()) return;
  // Recorded for a hidden column too; vShowCol applies it when the column comes back.
  m_colWidths[nCol] = dWidth;
  if (nCol == 0)
    verticalHeader()->setFixedWidth(nWidthToPixels(dWidth));
  else if (!bIsColHidden(nCol))
    setColumnWidth(nCol - 1, nWidthToPixels(dWidth));
}

BOOL CGSpread::bGetColWidth(int nCol, double& dWidth) const {
  if (nCol < 0 || nCol > nGetMaxCols()) return FALSE;
  // A hidden column reports 0 and still succeeds; vFitColumns tells hidden columns by that. FALSE
  // means only that the column is outside the grid.
  if (bIsColHidden(nCol)) {
    dWidth = 0.0;
    return TRUE;
  }
  const auto it = m_colWidths.find(nCol);
  if (it != m_colWidths.end()) {
    // The width as it was set, free of the rounding to pixels.
    dWidth = it->second;
  } else {
    const int nPixels = nCol == 0 ? verticalHeader()->width() : columnWidth(nCol - 1);
    dWidth = dPixelsToWidth(nPixels);
  }
  return TRUE;
}

void CGSpread::vSetRowHeight(int nRow, double dHeight) {
  // Heights are in pixels, unlike widths, and at least 1.
  const int nPixels = std::max(1, static_cast<int>(std::lround(dHeight)));
  if (nRow == kSpreadHeaderRow)
    horizontalHeader()->setFixedHeight(nPixels);
  else if (nRow == kSpreadAll)
    verticalHeader()->setDefaultSectionSize(nPixels);
  else if (nRow >= 1)
    setRowHeight(nRow - 1, nPixels);
}

double CGSpread::dGetRowHeight(int nRow) const {
  if (nRow == kSpreadHeaderRow)
    return horizontalHeader()->height() > 0 ? horizontalHeader()->height() : horizontalHeader()->sizeHint().height();
  if (nRow >= 1) return rowHeight(nRow - 1);
  return verticalHeader()->defaultSectionSize();
}

void CGSpread::vShowCol(int nCol, bool bShow) {
  if (nCol < 1 || nCol > nGetMaxCols()) return;
  m_hidden[nCol] = !bShow;
  setColumnHidden(nCol - 1, !bShow);
  if (bShow) {
    const auto it = m_colWidths.find(nCol);
    if (it != m_colWidths.end()) setColumnWidth(nCol - 1, nWidthToPixels(it->second));
  }
}

bool CGSpread::bIsColHidden(int nCol) const {
  const auto it = m_hidden.find(nCol);
  return it != m_hidden.end() && it->second;
}

void CGSpread::vSetColUserData(int nCol, long nValue) { m_colUserData[nCol] = nValue; }

// A column without an entry gives 0. The result tells only whether the column is in the grid, not
// whether a value was stored.
BOOL CGSpread::bGetColUserData(int nCol, long& nValue) const {
  const auto it = m_colUserData.find(nCol);
  nValue = it == m_colUserData.end() ? 0 : it->second;
  return nCol >= 0 && nCol <= nGetMaxCols();
}

bool CGSpread::bCellReachable(int nCol, int nRow) const {
  return nCol >= 1 && nCol <= nGetMaxCols() && !bIsColHidden(nCol) && !m_pModel->bIsLocked(nCol, nRow);
}

void CGSpread::vApplyColumnType(int nCol, const CGSpreadCol& col) {
  m_pModel->vSetCellType(nCol, kSpreadAll, CGSpreadCellType::FromCode(col.nType, col.nParam));
}

// Each fWidth is a share of the visible width: with 700 pixels at 7 per character the whole is 100
// units, and a share of 0.25 gives 25. The grid gains columns if needed but never loses any here.
// pCols must hold nCount entries.
void CGSpread::vSetupColumns(const CGSpreadCol* pCols, int nCount, const CString& header, BOOL bSetFont) {
  if (nCount > nGetMaxCols()) vSetMaxCols(nCount);
  const double dWidth = dPixelsToWidth(viewport()->width());
  for (int i = 1; i <= nCount; ++i) {
    vSetColWidth(i, pCols[i - 1].fWidth * dWidth);
    vApplyColumnType(i, pCols[i - 1]);
  }
  vSetColumnHeaders(header);
  if (bSetFont) {
    QFont font;
    vCreateDialogFont(parentWidget() ? parentWidget() : this, 400, font);
    setFont(font);
  }
}

// Spreads the columns over the grid and divides the room of hidden ones equally among those shown.
// With shares 0.5, 0.3 and 0.2 and the third hidden, 0.2016 is split in two, so the shown columns
// get 0.6008 and 0.4008 of the width.
void CGSpread::vFitColumns(const CGSpreadCol* pCols, int nCount, const char* pszHeader, BOOL bWidthsOnly) {
  double dRowHeaders = 0.0;
  if (!verticalHeader()->isHidden()) bGetColWidth(0, dRowHeaders);
  // The viewport leaves out the row headers, so their pixels are added first and their set width
  // is then taken off.
  const double dWidth =
      dPixelsToWidth(viewport()->width() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width())) -
      dRowHeaders;
  double dHiddenShare = 0.0;
  int nShown = 0;
  for (int i = 1; i <= nCount; ++i) {
    double d = 0.0;
    if (!bGetColWidth(i, d)) continue;
    if (d == 0.0)
      dHiddenShare += pCols[i - 1].fWidth + 0.0016;
    else
      ++nShown;
  }
  // With every column hidden there is nothing to share among.
  const double dExtra = nShown > 0 ? dHiddenShare / nShown : 0.0;
  for (int i = 1; i <= nCount; ++i) {
    double d = 0.0;
    if (bGetColWidth(i, d) && d > 0.0) vSetColWidth(i, (pCols[i - 1].fWidth + dExtra) * dWidth);
  }
  if (bWidthsOnly) return;
  // Setting a column's type clears the types of its single cells, so those must be set again after
  // a full fit.
  for (int i = 1; i <= nCount; ++i) vApplyColumnType(i, pCols[i - 1]);
  if (pszHeader) vSetColumnHeaders(pszHeader);
  QFont font;
  vCreateDialogFont(parentWidget() ? parentWidget() : this, 400, font);
  setFont(font);
}

// "A|B|C" names columns 1 to 3. An empty part clears its header, columns beyond the last part keep
// theirs, and parts beyond the last column are ignored by vSetText.
void CGSpread::vSetColumnHeaders(const CString& text) {
  int k = 1;
  CString rest = text;
  for (int nBar = rest.Find('|'); nBar >= 0; nBar = rest.Find('|')) {
    m_pModel->vSetText(k++, kSpreadHeaderRow, rest.Left(nBar));
    rest = rest.Mid(nBar + 1);
  }
  m_pModel->vSetText(k, kSpreadHeaderRow, rest);
}

void CGSpread::vScaleRowHeight(int nRow, double dFactor) { vSetRowHeight(nRow, dGetRowHeight(nRow) * dFactor); }

void CGSpread::vShowColumn(int nCol, int nMode) {
  if (nMode == 1) {
    vShowCol(nCol, true);
    long nStored = 0;
    // The column's user data holds the width in tenths, so 123 restores 12.3. A positive value put
    // there by other code is taken as a width as well.
    if (bGetColUserData(nCol, nStored) && nStored > 0) vSetColWidth(nCol, nStored / 10.0);
  } else if (nMode == 0) {
    double dWidth = 0.0;
    // The width must be read before hiding, as a hidden column reports 0. It is kept only if
    // nothing is stored yet, so later hides don't replace the first width.
    if (bGetColWidth(nCol, dWidth)) {
      long nStored = 0;
      if (bGetColUserData(nCol, nStored) && nStored == 0) vSetColUserData(nCol, static_cast<long>(dWidth * 10));
    }
    vShowCol(nCol, false);
  }
}

BOOL CGSpread::bMarkColumns(BOOL bOn, const int* pCols, int nCount) {
  // A COLORREF has blue in its high byte, so 0xFF0000 is blue: black text when on, blue when off,
  // on white in both cases.
  for (int i = 0; i < nCount; ++i) m_pModel->vSetColors(pCols[i], 0xFFFFFF, bOn ? 0x000000 : 0xFF0000);
  vSetGridSwitch(bOn ? 0 : 1);
  return bOn;
}

CString CGSpread::sGetCellText(int nCol, int nRow) const { return m_pModel->sGetText(nCol, nRow); }

double CGSpread::dGetCellDouble(int nCol, int nRow) const { return dTextToDouble(sGetCellText(nCol, nRow).c_str()); }

int CGSpread::nGetCellInt(int nCol, int nRow) const {
  return static_cast<int>(lTextToLong(sGetCellText(nCol, nRow).c_str()));
}

void CGSpread::vSetCellInt(int nCol, int nRow, int nValue) {
  m_pModel->vSetText(nCol, nRow, CString::Formatted("%i", nValue));
}

void CGSpread::vSetCellDouble(int nCol, int nRow, double dValue, int nDecimals) {
  // Builds the format first: two decimals give "%.2f", which turns 3.14159 into "3.14".
  const CString format = CString::Formatted("%%.%if", nDecimals);
  m_pModel->vSetText(nCol, nRow, CString::Formatted(format.c_str(), dValue));
}

void CGSpread::vSetTextCell(int nCol, int nRow, const CString& text, int nStyle) {
  m_pModel->vSetCellType(nCol, nRow, CGSpreadCellType::Text(static_cast<short>(nStyle)));
  m_pModel->vSetText(nCol, nRow, text);
}

void CGSpread::vSetCheck(int nCol, int nRow, int nState) {
  // Out-of-range states are pulled in: 5 becomes 2 and -1 becomes 0. Only the text changes; the
  // cell needs a check type to show a box.
  m_pModel->vSetText(nCol, nRow, CString::Formatted("%i", std::clamp(nState, 0, 2)));
}

void CGSpread::vSetCheckColumn(int nCol, BOOL bThreeState) {
  m_pModel->vSetCellType(nCol, kSpreadAll, CGSpreadCellType::Check(bThreeState != FALSE));
}

void CGSpread::vSetCheckCell(int nCol, int nRow, BOOL bThreeState) {
  m_pModel->vSetCellType(nCol, nRow, CGSpreadCellType::Check(bThreeState != FALSE));
}

void CGSpread::vSetSwitchColumn(int nCol) {
  m_pModel->vSetCellType(nCol, kSpreadAll, CGSpreadCellType::Check(false, true));
}

// The string at nStringId holds the number of items and the strings right after it are the items:
// if string 500 reads "3", the items are 501 to 503. The cell's text stays as it was.
void CGSpread::vSetComboCell(int nCol, int nRow, UINT nStringId) {
  CGSpreadCellType type = CGSpreadCellType::Combo();
  const long n = lTextToLong(sLoadString(nStringId).c_str());
  for (long i = 1; i <= n; ++i) type.pItems->push_back(sLoadString(nStringId + static_cast<UINT>(i)));
  m_pModel->vSetCellType(nCol, nRow, type);
}

// Null when the position has no combo type. The list belongs to the type, so use the pointer
// before types change.
const std::vector<CString>* CGSpread::pComboItems(int nCol, int nRow) const {
  const CGSpreadCellType* pType = const_cast<CGSpreadModel*>(m_pModel)->pTypeAt(nCol, nRow);
  if (!pType || pType->eKind != CGSpreadCellType::kCombo || !pType->pItems) return nullptr;
  return pType->pItems.get();
}

// Compares the whole item, so a cell holding only a label or a typed text gives -1 when the list
// has no such item.
int CGSpread::nGetComboSel(int nCol, int nRow) const {
  const std::vector<CString>* pItems = pComboItems(nCol, nRow);
  if (!pItems) return -1;
  const CString text = sGetCellText(nCol, nRow);
  for (size_t i = 0; i < pItems->size(); ++i)
    if ((*pItems)[i] == text) return static_cast<int>(i);
  return -1;
}

void CGSpread::vSetComboSel(int nCol, int nRow, int nIndex) {
  const std::vector<CString>* pItems = pComboItems(nCol, nRow);
  if (!pItems) return;
  m_pModel->vSetText(nCol, nRow,
                     nIndex >= 0 && nIndex < static_cast<int>(pItems->size()) ? (*pItems)[nIndex] : CString());
}

BOOL CGSpread::bGetComboItemData(int nCol, int nRow, int nIndex, CString& data) const {
  const std::vector<CString>* pItems = pComboItems(nCol, nRow);
  if (!pItems || nIndex < 0 || nIndex >= static_cast<int>(pItems->size())) return FALSE;
  CString found;
  if (!bItemData((*pItems)[nIndex], found)) return FALSE;
  // The caller's string is written only on success and keeps its value otherwise.
  data = found;
  return TRUE;
}

// 0 stands both for missing data and for a stored 0; bGetComboItemData tells them apart.
int CGSpread::nGetComboItemData(int nCol, int nRow, int nIndex) const {
  CString data;
  return bGetComboItemData(nCol, nRow, nIndex, data) ? static_cast<int>(lTextToLong(data.c_str())) : 0;
}

int CGSpread::nGetComboSelData(int nCol, int nRow) const {
  // With nothing chosen the index is -1, which ends as 0.
  return nGetComboItemData(nCol, nRow, nGetComboSel(nCol, nRow));
}

// Chooses the first item whose data matches, ignoring case, and returns its index. Without a match
// the cell stays unchanged and the result is -1.
int CGSpread::nSelectComboData(int nCol, int nRow, const CString& data) {
  const std::vector<CString>* pItems = pComboItems(nCol, nRow);
  if (!pItems) return -1;
  for (size_t i = 0; i < pItems->size(); ++i) {
    CString itemData;
    if (bItemData((*pItems)[i], itemData) && itemData.CompareNoCase(data.c_str()) == 0) {
      vSetComboSel(nCol, nRow, static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  return -1;
}

int CGSpread::nSelectComboData(int nCol, int nRow, int nData) {
  // The number is compared as text, so 7 finds "A|7" but not "A|07".
  return nSelectComboData(nCol, nRow, CString::Formatted("%i", nData));
}

// TRUE when no column to the left can be entered, being hidden or locked in this row. The given
// column itself isn't tested, and column 1 gives TRUE in any case.
BOOL CGSpread::bIsFirstShownCell(int nCol, int nRow) const {
  for (int c = 1; c < nCol; ++c)
    if (bCellReachable(c, nRow)) return FALSE;
  return TRUE;
}

// The mirror of bIsFirstShownCell, walking from the last column down; here too the given column
// isn't tested.
BOOL CGSpread::bIsLastShownCell(int nCol, int nRow) const {
  for (int c = nGetMaxCols(); c > nCol; --c)
    if (bCellReachable(c, nRow)) return FALSE;
  return TRUE;
}
