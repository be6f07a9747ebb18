/*
 * Paints colour swatches on a button and in a list, and asks for a new button colour. A click goes
 * through bAskColour to the installed chooser, or else to the Qt dialog; an accepted colour is
 * kept in m_color and a repaint is requested. In the list the colour is stored in column 0 under
 * Qt::UserRole, and the delegate fetches it from there while painting column 1. The geometry
 * helpers are static and work on rectangles alone.
 */
#include "widgets/colour_btn.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "platform/dc.h"
#include "platform/qt/qpainter_dc.h"
#include "platform/qt/qt_messages.h"

namespace {

// One chooser serves the whole program. As a function-local static it is constructed on first use,
// so it does not depend on the initialisation order of other globals.
ColourChooser& Chooser() {
  static ColourChooser chooser;
  return chooser;
}

// An installed chooser is asked first, even where bCanAskSomebody() would refuse the dialog.
// Cancelling the dialog leaves chosen untouched.
bool bAskColour(COLORREF initial, COLORREF& chosen) {
  if (Chooser()) return Chooser()(initial, chosen);
  if (!bCanAskSomebody()) return false;
  const QColor color = QColorDialog::getColor(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)));
  if (!color.isValid()) return false;
  chosen = RGB(color.red(), color.green(), color.blue());
  return true;
}

QColor QtColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

class CRSwatchDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(pPainter, option, index);
    if (index.column() != 1) return;
    const QRect r = option.rect;
    // QRect::right() is the last pixel inside, while CRect's right edge lies one past it: a cell
    // at left 0 with width 30 has right() 29 and becomes 0 to 30.
    const CRect cell(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    const CRect outline = CRRGBListCtrl::rcSwatchOutline(cell);
    const CRect fill = CRRGBListCtrl::rcSwatchFill(cell);
    const COLORREF color = static_cast<COLORREF>(index.sibling(index.row(), 0).data(Qt::UserRole).toUInt());
    pPainter->save();
    pPainter->setPen(Qt::black);
    pPainter->setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the width given, hence the -1. For
    // a cell 30 wide, the outline runs from x 1 to 26 and the fill from 2 to 25, so the frame
    // stays visible on both sides.
    pPainter->drawRect(outline.left, outline.top, outline.Width() - 1, outline.Height() - 1);
    pPainter->fillRect(fill.left, fill.top, fill.Width() - 1, fill.Height() - 1, QtColour(color));
    pPainter->restore();
  }
};

}  // namespace

// Returns the previous chooser so that a caller can put it back. Installing an empty function
// brings the Qt dialog back.
ColourChooser SetColourChooser(ColourChooser chooser) {
  ColourChooser old = std::move(Chooser());
  Chooser() = std::move(chooser);
  return old;
}

CColorBtn::CColorBtn(QWidget* pParent) : QPushButton(pParent) {
  connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

void CColorBtn::vShowColor(BOOL bShow) {
  m_bColorShown = bShow;
  update();
}

void CColorBtn::OnClicked() {
  // The answer goes into a copy, so a refused choice leaves m_color alone even if the chooser
  // wrote to its output.
  COLORREF chosen = m_color;
  if (!bAskColour(m_color, chosen)) return;
  m_color = chosen;
  m_bColorShown = TRUE;
  update();
}

CRect CColorBtn::rcInner(const CRect& rcItem) {
  // The right and bottom values are themselves drawn pixels, hence 4 and not 3: an 80 by 24 button
  // gives 3,3 to 76,20, which leaves three pixels free on each side.
  return CRect(rcItem.left + 3, rcItem.top + 3, rcItem.right - 4, rcItem.bottom - 4);
}

CRect CColorBtn::rcFocus(const CRect& rcItem) {
  // A 40 by 10 button gives 10 / 4 = 2; a height of 24 would give 6 and is capped at 3.
  const int nInset = std::min(3, std::min(rcItem.Width(), rcItem.Height()) / 4);
  return CRect(rcItem.left + nInset, rcItem.top + nInset, rcItem.right - nInset, rcItem.bottom - nInset);
}

void CColorBtn::vDrawSwatch(CDC& dc, const CRect& rcItem, COLORREF color, bool bColorShown, bool bDisabled) {
  const CRect rc = rcInner(rcItem);
  const CPen old = dc.SelectObject(CPen(PS_SOLID, 1, bDisabled ? RGB(128, 128, 128) : RGB(0, 0, 0)));
  const CPoint outline[5] = {
      {rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
  dc.Polyline(outline, 5);
  if (bColorShown) {
    // Starts one pixel inside the outline and ends before its right and bottom lines, so the fill
    // does not paint over the frame.
    const CRect fill(rc.left + 1, rc.top + 1, rc.right, rc.bottom);
    if (!bDisabled) {
      dc.FillSolidRect(fill, color);
    } else {
      // The grey checker of a disabled swatch: rows alternate 0xAA and 0x55.
      for (int y = fill.top; y < fill.bottom; ++y)
        for (int x = fill.left; x < fill.right; ++x) {
          // The leftmost pixel maps to bit 7. In row 0 (0xAA) x 0 is light and x 1 dark; row 1
          // (0x55) swaps them, and the pattern repeats every 8 pixels.
          const int nBit = 7 - ((x - fill.left) & 7);
          const int nRow = ((y - fill.top) & 1) ? 0x55 : 0xAA;
          dc.FillSolidRect(CRect(x, y, x + 1, y + 1), (nRow >> nBit) & 1 ? RGB(192, 192, 192) : RGB(128, 128, 128));
        }
    }
  } else {
    dc.MoveTo(rc.left, rc.bottom);
    dc.LineTo(rc.right, rc.top);
  }
  dc.SelectObject(old);
}

void CColorBtn::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  // Only the bevel is drawn by the style; the swatch then goes over it through the same painter.
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  CQPainterDC dc(painter);
  const CRect rc(0, 0, width(), height());
  vDrawSwatch(dc, rc, m_color, m_bColorShown, !isEnabled());
  if (isEnabled() && hasFocus()) {
    const CRect focus = rcFocus(rc);
    QStyleOptionFocusRect focusOption;
    focusOption.initFrom(this);
    focusOption.rect = QRect(focus.left, focus.top, focus.Width(), focus.Height());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focusOption);
  }
}

// ---------------------------------------------------------------- colour list

CRRGBListCtrl::CRRGBListCtrl(QWidget* pParent) : QTreeWidget(pParent) {
  setRootIsDecorated(false);
  setColumnCount(2);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAllColumnsShowFocus(true);
  // A view does not take ownership of its delegate; the parent passed here is what deletes it.
  setItemDelegate(new CRSwatchDelegate(this));
}

QTreeWidgetItem* CRRGBListCtrl::pAddRow(const QString& text, COLORREF color) {
  // Constructing the item with the list as parent appends it and gives the list ownership. Column
  // 1 stays without text, leaving the cell to the swatch.
  auto* pItem = new QTreeWidgetItem(this, QStringList{text, QString()});
  vSetRowColor(pItem, color);
  return pItem;
}

// A null item answers 0, which is also the value of a black row.
COLORREF CRRGBListCtrl::nGetRowColor(const QTreeWidgetItem* pItem) {
  return pItem ? static_cast<COLORREF>(pItem->data(0, Qt::UserRole).toUInt()) : 0;
}

void CRRGBListCtrl::vSetRowColor(QTreeWidgetItem* pItem, COLORREF color) {
  if (pItem) pItem->setData(0, Qt::UserRole, static_cast<uint>(color));
}

CRect CRRGBListCtrl::rcSwatchOutline(const CRect& rcCell) {
  return CRect(rcCell.left + 1, rcCell.top + 1, rcCell.right - 3, rcCell.bottom - 1);
}

CRect CRRGBListCtrl::rcSwatchFill(const CRect& rcCell) {
  return CRect(rcCell.left + 2, rcCell.top + 2, rcCell.right - 3, rcCell.bottom - 1);
}
