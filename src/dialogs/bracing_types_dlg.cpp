/*
 * Turns the bracing settings into editable rows and writes them back only when the user confirms.
 * vFill puts each type's prefix, line and colour into cell text and packs the type number and its
 * two switches into the item data. Clicks and the row dialog change only that text and data, which
 * the delegate paints from, and vStore parses them back into the settings. The cell text is
 * therefore the working copy, and its formats must stay readable by both the delegate and vStore.
 * Columns have to be set up before the rows are filled.
 */
#include "dialogs/bracing_types_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "dialogs/bracing_strings.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/qt/qpainter_dc.h"
#include "platform/string_ids.h"
#include "truss/truss_kind.h"
#include "widgets/colour_btn.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

constexpr int kSaCode = 15;

// COLORREF keeps red in its lowest byte, unlike Qt's packed RGB, so the channels are taken apart
// one by one: 0x000000FF comes out as pure red.
QColor BracingTypesDlgQtColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// "%i,%i" of the line column: line-type index and thickness code.
bool bParseLine(const QString& s, int& nLineType, int& nThickness) {
  // "3,2" gives line type 3 and thickness 2. With fewer than two parts the outputs keep the
  // caller's values; a part that is not a number sets its output to 0 and the result to false.
  const QStringList parts = s.split(',');
  if (parts.size() < 2) return false;
  bool b1 = false, b2 = false;
  nLineType = parts[0].trimmed().toInt(&b1);
  nThickness = parts[1].trimmed().toInt(&b2);
  return b1 && b2;
}

// The inverse of bParseLine; the two must change together, since the cell text is the only place a
// row keeps these numbers.
QString LineText(int nLineType, int nThickness) { return QStringLiteral("%1,%2").arg(nLineType).arg(nThickness); }

// Paints the line column (the line type's number and its sample) and the
// colour column (a framed swatch) over the default painting.
class CRBracingDelegate : public QStyledItemDelegate {
 public:
  // The list is also the QObject parent, so it deletes the delegate and m_pList cannot outlive its
  // target.
  explicit CRBracingDelegate(CRBracingList* pList) : QStyledItemDelegate(pList), m_pList(pList) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!m_pList->bOwnerPaint || (index.column() != CRBracingList::kLine && index.column() != CRBracingList::kColour)) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    const QRect r = option.rect.adjusted(1, 1, -3, -1);
    const QString sText = index.data().toString();
    // Each of the three ways out below must restore the painter, or the pen and brush would leak
    // into the cells painted next.
    p->save();
    if (index.column() == CRBracingList::kColour) {
      p->setPen(Qt::black);
      p->setBrush(Qt::NoBrush);
      p->drawRect(r.adjusted(0, 0, -1, -1));
      // The cell holds the colour as a decimal number. It is parsed as 64 bits because a COLORREF
      // is unsigned and may exceed the range of int.
      p->fillRect(r.adjusted(1, 1, -1, -1), BracingTypesDlgQtColour(static_cast<COLORREF>(sText.toLongLong())));
      p->restore();
      return;
    }
    int t = 0, k = 0;
    // A thickness outside the five codes leaves the row as the list drew it.
    if (!bParseLine(sText, t, k) || k < 1 || k > 5) {
      p->restore();
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    p->fillRect(r, Qt::white);
    // The stored index counts from 0 and the shown number from 1, so "0,1" is painted as 1.
    const QString sNumber = QString::number(t + 1);
    // Reserves one X width per digit, so samples start at the same x in all rows whose numbers
    // have equally many digits.
    const int w = option.fontMetrics.horizontalAdvance(QLatin1Char('X')) * static_cast<int>(sNumber.size());
    p->setPen(Qt::black);
    p->drawText(QPoint(r.left() + 3, r.top() + option.fontMetrics.ascent()), sNumber);
    // Thickness codes are not in order of width: 1, 4, 2 and 5 give pens of 1, 2, 3 and 4. Code 3
    // is written as a word below and does not use the pen.
    const int nPen = k == 2 ? 3 : k == 4 ? 2 : k == 5 ? 4 : 1;
    if (k == 3) {
      const QString sThin = Text(kIdsThicknessCode3, "thin");
      // Centres the word in the span a sample would fill. With w = 8, left 0, right 80 and a word
      // 20 wide, x is 8 + 31 - 10 + 6 = 35, so the word is centred on 45 between 14 and 77.
      const int x =
          w + r.left() + (r.right() - w - r.left() - 9) / 2 - option.fontMetrics.horizontalAdvance(sThin) / 2 + 6;
      p->drawText(QPoint(x, r.top() + option.fontMetrics.ascent()), sThin);
    } else {
      // Read afresh at each painting, so a changed line-type table shows at the next repaint. An
      // index past its end leaves just the number in the cell.
      const std::vector<CRLineTypeValues> types = CRLineTypeItems::DocumentLineTypes(m_pList->pGetLineTypeDoc());
      if (t >= 0 && t < static_cast<int>(types.size())) {
        // The longest pattern of the whole table, not of this type, goes to the sample, so all
        // rows are drawn against the same reference length.
        int nLongest = 0;
        for (const CRLineTypeValues& v : types) nLongest = std::max(nLongest, nPatternLength(v));
        CQPainterDC dc(*p);
        vDrawLineTypeSample(dc, types[static_cast<size_t>(t)], nLongest, w + r.left() + 6, r.top(), r.right() - 3,
                            r.bottom(), RGB(0, 0, 0), nPen);
      }
    }
    p->restore();
  }

 private:
  CRBracingList* m_pList;
};

}  // namespace

// Without a document the code counts as 0. UK codes allow all types but 9 and 10; elsewhere only 5
// and 11 pass, joined by 2 and 4 under kSaCode. Types 9 and 10 thus pass under no code.
bool bCanAutoGenerate(const CVogDoc* pDoc, int nType) {
  const int nCode = pDoc ? pDoc->m_nDesignCode : 0;
  if (bIsUkCode(nCode)) return nType != 9 && nType != 10;
  if (nType == 5 || nType == 11) return true;
  return nCode == kSaCode && (nType == 2 || nType == 4);
}

// ---------------------------------------------------------------- property dialog

CRBracingProp::CRBracingProp(QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pPrefix(new QLineEdit(this)),
      m_pColour(new CColorBtn(this)),
      m_pThickness(new CRLineThick(this)),
      m_pShown(dlgutil::pCheckBox(this, kIdShown, bracestr::kTypeShown, "&Shown")),
      m_pEnabled(dlgutil::pCheckBox(this, kIdEnabled, bracestr::kTypeEnabled, "&Automatic bracing")) {
  vSetDlgCtrlId(m_pPrefix, kIdPrefix);
  vSetDlgCtrlId(m_pColour, kIdColour);
  vSetDlgCtrlId(m_pThickness, kIdThickness);
  // No member keeps this combo: OnInitDialog hands its id and the editor button's id to
  // m_lineType, so both ids must be set here.
  auto* pLineType = new CRLineType(this);
  pLineType->setMinimumWidth(160);
  vSetDlgCtrlId(pLineType, kIdLineType);
  auto* pEdit = dlgutil::pEditorButton(this, kIdEditLineTypes);
  auto* pGrid = new QGridLayout;
  dlgutil::CRFormRows row(pGrid, this);
  row(bracestr::kTypePrefix, "Prefix:", m_pPrefix);
  row(bracestr::kLineType, "Line type:", pLineType, pEdit);
  row(bracestr::kThickness, "Thickness:", m_pThickness);
  row(bracestr::kTypeColour, "Colour:", m_pColour);
  pGrid->addWidget(m_pShown, row.nRow++, 1);
  pGrid->addWidget(m_pEnabled, row.nRow++, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());
}

// Shows the public members, which the caller must fill before running the dialog; later changes to
// them do not reach the controls.
BOOL CRBracingProp::OnInitDialog() {
  CRDialog::OnInitDialog();
  setWindowTitle(ToQ(m_sTitle));
  m_pPrefix->setText(ToQ(m_sPrefix));
  m_pColour->m_color = m_nColour;
  m_pColour->vShowColor(TRUE);
  m_pShown->setChecked(m_bShown);
  m_pEnabled->setChecked(m_bEnabled);
  // The picker is attached to its controls and project before an index is selected, and the
  // thickness list is likewise filled before its value is set.
  m_lineType.vAttach(this, m_pDoc, kIdLineType, kIdEditLineTypes);
  m_lineType.vSetCurSel(m_nLineType);
  m_pThickness->vFill();
  m_pThickness->vSetThickness(m_nThickness);
  // Disabling leaves the check mark as it is, so OnOK returns the flag of a disallowed type
  // unchanged.
  m_pEnabled->setEnabled(m_bEnabledAllowed);
  return TRUE;
}

// Copies the controls into the members before the base class ends the dialog. After a cancel the
// members still hold what the caller put in.
void CRBracingProp::OnOK() {
  m_sPrefix = FromQ(m_pPrefix->text());
  m_bShown = m_pShown->isChecked();
  m_bEnabled = m_pEnabled->isChecked();
  m_nColour = m_pColour->m_color;
  m_nLineType = m_lineType.nGetCurSel();
  m_nThickness = m_pThickness->nGetThickness();
  CRDialog::OnOK();
}

// ---------------------------------------------------------------- list

CRBracingList::CRBracingList(QWidget* pParent) : QTreeWidget(pParent) {
  setRootIsDecorated(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAllColumnsShowFocus(true);
  setItemDelegate(new CRBracingDelegate(this));
  // A replacement runner may change the dialog's members directly; it must return IDCANCEL to have
  // them discarded, as vEditItem accepts any other result.
  m_runDialog = [](CRBracingProp& dlg) { return static_cast<int>(dlg.DoModal()); };
}

// The table must follow the order of EColumn, because the position in it serves as the column
// number. The alignments apply to the header only; cells get theirs when they are filled.
void CRBracingList::vSetupColumns() {
  struct CColumn {
    UINT nId;
    const char* pszFallback;
    Qt::Alignment align;
    int nWidth;
  } const columns[kColumns] = {
      {bracestr::kColumnName, "Type", Qt::AlignLeft, 115},
      {bracestr::kColumnPrefix, "Prefix", Qt::AlignHCenter, 70},
      {bracestr::kColumnLine, "Line", Qt::AlignLeft, 85},
      {bracestr::kColumnColour, "Colour", Qt::AlignLeft, 40},
      {bracestr::kColumnShown, "Shown", Qt::AlignHCenter, 45},
      {bracestr::kColumnEnabled, "Auto", Qt::AlignHCenter, 45},
  };
  setColumnCount(kColumns);
  QStringList headers;
  for (const CColumn& c : columns) headers << Text(c.nId, c.pszFallback);
  setHeaderLabels(headers);
  for (int i = 0; i < kColumns; ++i) {
    setColumnWidth(i, columns[i].nWidth);
    headerItem()->setTextAlignment(i, columns[i].align);
  }
}

// Type 5, shown and enabled, packs to 0x00050101; with only the enabled flag it is 0x00050100.
unsigned CRBracingList::nPackFlags(int nType, bool bShown, bool bEnabled) {
  return (static_cast<unsigned>(nType) << 16) | (bEnabled ? 1u << 8 : 0u) | (bShown ? 1u : 0u);
}

void CRBracingList::vUnpackFlags(unsigned nData, int& nType, bool& bShown, bool& bEnabled) {
  nType = static_cast<int>(nData >> 16);
  bEnabled = ((nData >> 8) & 0xFF) == 1;
  bShown = (nData & 0xFF) == 1;
}

// A row that does not exist reads as type 0 with both flags off, which looks like real data, so
// callers make sure of the row first.
void CRBracingList::vGetItemFlags(int nRow, int& nType, bool& bShown, bool& bEnabled) const {
  const QTreeWidgetItem* p = topLevelItem(nRow);
  vUnpackFlags(p ? p->data(0, Qt::UserRole).toUInt() : 0, nType, bShown, bEnabled);
}

// Changes only the hidden data in column 0; vShowFlags must follow for the visible texts to agree
// with it.
void CRBracingList::vSetItemFlags(int nRow, int nType, bool bShown, bool bEnabled) {
  if (QTreeWidgetItem* p = topLevelItem(nRow)) p->setData(0, Qt::UserRole, nPackFlags(nType, bShown, bEnabled));
}

void CRBracingList::vShowFlags(int nRow) {
  QTreeWidgetItem* p = topLevelItem(nRow);
  if (!p) return;
  int nType = 0;
  bool bShown = false, bEnabled = false;
  vGetItemFlags(nRow, nType, bShown, bEnabled);
  const auto flag = [](bool b) { return b ? Text(bracestr::kFlagSet, "Yes") : Text(bracestr::kFlagClear, "No"); };
  p->setText(kShown, flag(bShown));
  p->setText(kEnabled, flag(bEnabled));
  p->setTextAlignment(kShown, Qt::AlignHCenter);
  p->setTextAlignment(kEnabled, Qt::AlignHCenter);
}

void CRBracingList::vFill(const CRBraceSettings& s) {
  // Dropping the old rows first lets the list be filled again without duplicates.
  clear();
  for (int i = 0; i < kBraceTypes; ++i) {
    // Rows follow the dialogs' order, so a row number is not a type number. The type travels in
    // the item data, and vStore relies on that.
    const int nType = nBraceTypeAt(i);
    auto* p = new QTreeWidgetItem(this);
    p->setText(kName, Text(IDS_LIST_BRACE_TYPE_FIRST + static_cast<UINT>(nType), ""));
    p->setText(kPrefix, ToQ(s.sGetPrefix(nType)));
    p->setTextAlignment(kPrefix, Qt::AlignHCenter);
    p->setText(kLine, LineText(s.nGetLineType(nType), s.nGetLineThickness(nType)));
    p->setText(kColour, QString::number(static_cast<qlonglong>(s.nGetColour(nType))));
    const int nRow = indexOfTopLevelItem(p);
    vSetItemFlags(nRow, nType, s.bGetShown(nType), s.bIsAvailable(nType));
    vShowFlags(nRow);
  }
}

void CRBracingList::vStore(CRBraceSettings& s) const {
  for (int r = 0; r < topLevelItemCount(); ++r) {
    const QTreeWidgetItem* p = topLevelItem(r);
    int nType = 0;
    bool bShown = false, bEnabled = false;
    vGetItemFlags(r, nType, bShown, bEnabled);
    // The type indexes the settings, so a row whose data holds none of the known types is skipped.
    if (nType < 0 || nType >= kBraceTypes) continue;
    s.vSetPrefix(nType, FromQ(p->text(kPrefix)));
    int t = 0, k = 0;
    // Unreadable line text leaves the stored line type and thickness as they were, while the row's
    // other values are still written.
    if (bParseLine(p->text(kLine), t, k)) {
      s.vSetLineType(nType, t);
      s.vSetLineThickness(nType, k);
    }
    s.vSetColour(nType, static_cast<COLORREF>(p->text(kColour).toLongLong()));
    s.vSetShown(nType, bShown);
    s.vSetEnabled(nType, bEnabled);
  }
}

// A type the design code rules out keeps its enabled flag whichever way it stands: a click can
// neither set nor clear it.
void CRBracingList::vClickCell(int nRow, int nColumn) {
  if (!topLevelItem(nRow) || (nColumn != kShown && nColumn != kEnabled)) return;
  int nType = 0;
  bool bShown = false, bEnabled = false;
  vGetItemFlags(nRow, nType, bShown, bEnabled);
  if (nColumn == kShown)
    bShown = !bShown;
  else if (bCanAutoGenerate(m_pDoc, nType))
    bEnabled = !bEnabled;
  vSetItemFlags(nRow, nType, bShown, bEnabled);
  vShowFlags(nRow);
}

void CRBracingList::vEditItem() {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* p = selected.front();
  const int nRow = indexOfTopLevelItem(p);
  CRBracingProp dlg(this);
  dlg.m_sTitle = FromQ(p->text(kName));
  dlg.m_sPrefix = FromQ(p->text(kPrefix));
  // The result is not checked: text without a comma leaves the dialog's own defaults, line type 0
  // and thickness 1.
  bParseLine(p->text(kLine), dlg.m_nLineType, dlg.m_nThickness);
  dlg.m_nColour = static_cast<COLORREF>(p->text(kColour).toLongLong());
  int nType = 0;
  vGetItemFlags(nRow, nType, dlg.m_bShown, dlg.m_bEnabled);
  dlg.m_bEnabledAllowed = bCanAutoGenerate(m_pDoc, nType);
  dlg.m_pDoc = pGetLineTypeDoc();
  // While the modal dialog is open, repaints of the list take the default path and show plain
  // text; the update at the end brings samples and swatches back.
  bOwnerPaint = false;
  const int nResult = m_runDialog(dlg);
  bOwnerPaint = true;
  if (nResult != IDCANCEL) {
    p->setText(kPrefix, ToQ(dlg.m_sPrefix));
    p->setText(kLine, LineText(dlg.m_nLineType, dlg.m_nThickness));
    p->setText(kColour, QString::number(static_cast<qlonglong>(dlg.m_nColour)));
    vSetItemFlags(nRow, nType, dlg.m_bShown, dlg.m_bEnabled);
  }
  vShowFlags(nRow);
  viewport()->update();
}

void CRBracingList::mouseReleaseEvent(QMouseEvent* pEvent) {
  // The base class handles selection first, then the cell is toggled. Rows have no children, so
  // the index's row is also the top-level row number.
  QTreeWidget::mouseReleaseEvent(pEvent);
  const QModelIndex index = indexAt(pEvent->position().toPoint());
  if (index.isValid()) vClickCell(index.row(), index.column());
}

void CRBracingList::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  QTreeWidget::mouseDoubleClickEvent(pEvent);
  // Any column of the row counts.
  QTreeWidgetItem* p = itemAt(QPoint(2, pEvent->position().toPoint().y()));
  // A double click below the last row hits no item and opens nothing.
  if (!p) return;
  // vEditItem takes its row from the selection, so the row that was hit must be selected before
  // the call.
  setCurrentItem(p);
  p->setSelected(true);
  vEditItem();
}

// ---------------------------------------------------------------- the list's dialog

CRBracingTypesDlg::CRBracingTypesDlg(const CVogDoc* pDoc, CRBraceSettings& settings, QWidget* pParent)
    : CRDialog(0, pParent), m_settings(settings), m_pList(new CRBracingList(this)) {
  // The list needs the document for line samples and for deciding which types may be enabled. The
  // settings are held by reference and must outlive the dialog.
  m_pList->vSetDoc(pDoc);
  setWindowTitle(Text(bracestr::kTypesCaption, "Brace types"));
  vSetDlgCtrlId(m_pList, kIdList);
  m_pList->vSetupColumns();
  m_pList->setMinimumSize(470, 380);
  auto* pEdit = pAddButton(kIdEdit, FromQ(Text(bracestr::kTypesEdit, "&Edit...")), this);
  connect(pEdit, &QPushButton::clicked, m_pList, [this] { m_pList->vEditItem(); });
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pList);
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(pEdit);
  pRow->addStretch();
  pMain->addLayout(pRow);
  pMain->addLayout(pOkCancelRow());
}

BOOL CRBracingTypesDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_pList->vFill(m_settings);
  return TRUE;
}

// The only place where the rows reach the settings; cancelling drops all edits made in the list.
void CRBracingTypesDlg::OnOK() {
  m_pList->vStore(m_settings);
  CRDialog::OnOK();
}
