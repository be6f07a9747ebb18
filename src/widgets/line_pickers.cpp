#include "widgets/line_pickers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <functional>

#include "platform/dc.h"
#include "platform/qt/qpainter_dc.h"
#include "util/format.h"
#include "util/host.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// The item rectangle shrunk by 2 and filled white; with a frame 2 pixels wide
// round it for whole items and selection changes.
CRect rcPrepareItem(CDC& dc, const CRect& rcItem, const CRItemDrawState& state, COLORREF frameColor) {
  const CRect rc(rcItem.left + 2, rcItem.top + 2, rcItem.right - 2, rcItem.bottom - 2);
  dc.FillSolidRect(rc, kWhite);
  if (state.bDrawEntire) {
    const COLORREF color = state.bSelected ? frameColor : kWhite;
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.top + 2), color);
    dc.FillSolidRect(CRect(rc.left, rc.bottom - 2, rc.right, rc.bottom), color);
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.left + 2, rc.bottom), color);
    dc.FillSolidRect(CRect(rc.right - 2, rc.top, rc.right, rc.bottom), color);
  }
  return rc;
}

// The application's font as the drawing context takes it.
CFont DefaultGuiFont() {
  const QFont qfont = QApplication::font();
  CFont font;
  font.m_nHeight = -QFontInfo(qfont).pixelSize();
  font.m_sFaceName = CString(qfont.family().toUtf8().toStdString());
  return font;
}

// Draws the selected item of an owner-drawn combo box in its closed field.
void vPaintClosedCombo(QComboBox& combo, const std::function<void(CDC&, const CRect&)>& draw) {
  QStylePainter painter(&combo);
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = false;
  option.frame = true;
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (combo.currentIndex() < 0) return;
  const QRect r = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
  CQPainterDC dc(painter);
  draw(dc, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
}

// Paints items through the pickers' own drawing.
class CRPickerDelegate : public QStyledItemDelegate {
 public:
  using Draw = std::function<void(CDC&, const CRect&, int, const CRItemDrawState&)>;
  CRPickerDelegate(QObject* pParent, Draw draw) : QStyledItemDelegate(pParent), m_draw(std::move(draw)) {}
  void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    pPainter->save();
    CQPainterDC dc(*pPainter);
    const QRect r = option.rect;
    CRItemDrawState state;
    state.bSelected = option.state & QStyle::State_Selected;
    state.bGrayed = !(option.state & QStyle::State_Enabled);
    m_draw(dc, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), index.row(), state);
    pPainter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), 20));
    return size;
  }

 private:
  Draw m_draw;
};

}  // namespace

std::vector<int> LineTypeElements(const CRLineTypeValues& type) {
  const int dash = static_cast<int>(type.nDash);
  const int gap = static_cast<int>(type.nGap);
  const int dot = static_cast<int>(type.nDot);
  switch (type.nType) {
    case 1:
      return {dash, gap};
    case 2:
      return {dash, gap, dot, gap};
    case 3:
      return {dash, gap, dot, gap, dot, gap};
    default:
      return {};
  }
}

int nPatternLength(const CRLineTypeValues& type) {
  return static_cast<int>(type.nDash) + static_cast<int>(type.nGap) + static_cast<int>(type.nDot);
}

void vDrawLineTypeSample(CDC& dc, const CRLineTypeValues& type, int nLongestPattern, int left, int top, int right,
                         int bottom, COLORREF color, int nPenWidth) {
  const int y = (top + bottom) / 2;
  const CPen solid(PS_SOLID, nPenWidth, color);
  if (type.nType == 0) {
    const CPen old = dc.SelectObject(solid);
    dc.MoveTo(left, y);
    dc.LineTo(right, y);
    dc.SelectObject(old);
    return;
  }
  std::vector<int> elements = LineTypeElements(type);
  long long nSum = 0;
  for (int n : elements) nSum += n;
  if (nSum <= 0 || nLongestPattern <= 0) return;
  for (int& n : elements) {
    const int nScaled = static_cast<int>(static_cast<long long>(n) * 25 / nLongestPattern);
    n = (nScaled == 0 && n != 0) ? 2 : nScaled;
  }
  const CPen gap(PS_NULL, nPenWidth, color);
  const CPen old = dc.SelectObject(solid);
  int p = 0;
  const int e = elements[0] + right - left;
  bool bProgress = false;
  while (p < e) {
    const int nStart = p;
    for (size_t i = 0; i < elements.size(); ++i) {
      dc.SelectObject(i % 2 == 0 ? solid : gap);
      dc.MoveTo(left + p, y);
      p += elements[i];
      dc.LineTo(left + p, y);
    }
    bProgress = p > nStart;
    if (!bProgress) break;  // a cycle of zero length would never end
  }
  dc.SelectObject(old);
}

// ---------------------------------------------------------------- thickness

CRLineThick::CRLineThick(QWidget* pParent) : QComboBox(pParent) {
  setItemDelegate(new CRPickerDelegate(this, [this](CDC& dc, const CRect& rc, int nRow, const CRItemDrawState& s) {
    DrawItem(dc, rc, itemData(nRow).toInt(), s);
  }));
}

void CRLineThick::vFill() {
  static const int kCodes[5] = {3, 1, 4, 2, 5};
  for (int i = 0; i < 5; ++i) addItem(QString::number(i + 1), kCodes[i]);
}

void CRLineThick::paintEvent(QPaintEvent*) {
  vPaintClosedCombo(*this, [this](CDC& dc, const CRect& rc) {
    DrawItem(dc, rc, currentData().toInt(), CRItemDrawState{false, false, !isEnabled()});
  });
}

int CRLineThick::nGetThickness() const { return currentIndex() < 0 ? -1 : currentData().toInt(); }

void CRLineThick::vSetThickness(int nCode) { setCurrentIndex(findData(nCode)); }

int CRLineThick::nStrokeWidth(int nCode) {
  switch (nCode) {
    case 1:
      return 1;
    case 4:
      return 2;
    case 2:
      return 3;
    case 5:
      return 4;
    default:
      return 0;
  }
}

void CRLineThick::DrawItem(CDC& dc, const CRect& rcItem, int nCode, const CRItemDrawState& state) {
  const CRect rc = rcPrepareItem(dc, rcItem, state, kBlack);
  if (nCode == 3) {
    const CString text = sLoadString(kIdsThicknessCode3);
    const CFont oldFont = dc.SelectObject(DefaultGuiFont());
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(kBlack);
    const UINT nOldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut((rc.left + rc.right) / 2 - dc.GetTextExtent(text).cx / 2, rc.top, text);
    dc.SetTextAlign(nOldAlign);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(oldFont);
    return;
  }
  const int nWidth = nStrokeWidth(nCode);
  if (nWidth == 0) return;
  const int y = (rc.top + rc.bottom) / 2;
  const CPen old = dc.SelectObject(CPen(PS_SOLID, nWidth, kBlack));
  dc.MoveTo(rc.left + 3, y);
  dc.LineTo(rc.right - 3, y);
  dc.SelectObject(old);
}

// ---------------------------------------------------------------- line types

std::vector<CRLineTypeValues> CRLineTypeItems::DocumentLineTypes(CDocument* pDoc) {
  std::vector<CRLineTypeValues> types;
  if (!pDoc) return types;
  CRLineTypeValues values;
  for (int i = 0; bGetDocLineType(pDoc, i, values); ++i) types.push_back(values);
  return types;
}

int CRLineTypeItems::nTake(std::vector<CRLineTypeValues> types) {
  m_types = std::move(types);
  m_nLongest = 0;
  for (const CRLineTypeValues& t : m_types) m_nLongest = std::max(m_nLongest, nPatternLength(t));
  return m_nLongest;
}

void CRLineTypeItems::DrawItem(CDC& dc, const CRect& rcItem, int nItem, const CRItemDrawState& state) const {
  if (nItem < 0) return;
  const COLORREF color = state.bGrayed ? kGrey : kBlack;
  const CRect rc = rcPrepareItem(dc, rcItem, state, color);
  const CString number = CString::Formatted("%d", nItem + 1);
  const CFont oldFont = dc.SelectObject(DefaultGuiFont());
  const int nOldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(color);
  dc.TextOut(rc.left + 3, rc.top, number);
  const int w = static_cast<int>(number.GetLength() * dc.GetTextExtent("X").cx * 1.5);
  if (nItem < static_cast<int>(m_types.size()))
    vDrawLineTypeSample(dc, m_types[nItem], m_nLongest, rc.left + 3 + w, rc.top, rc.right - 3, rc.bottom, color, 1);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(nOldMode);
  dc.SelectObject(oldFont);
}

CRLineType::CRLineType(QWidget* pParent) : QComboBox(pParent) {
  setItemDelegate(new CRPickerDelegate(
      this, [this](CDC& dc, const CRect& rc, int nRow, const CRItemDrawState& s) { DrawItem(dc, rc, nRow, s); }));
}

void CRLineType::paintEvent(QPaintEvent*) {
  vPaintClosedCombo(*this, [this](CDC& dc, const CRect& rc) {
    DrawItem(dc, rc, currentIndex(), CRItemDrawState{false, false, !isEnabled()});
  });
}

int CRLineType::nRefill() { return nRefill(DocumentLineTypes(pGetDocument())); }

int CRLineType::nRefill(std::vector<CRLineTypeValues> types) {
  const int nSelected = currentIndex();
  clear();
  const int nLongest = nTake(std::move(types));
  for (size_t i = 0; i < Types().size(); ++i) addItem(QString::number(i + 1));
  setCurrentIndex(nSelected < count() ? nSelected : -1);
  return nLongest;
}

CRLineTypeList::CRLineTypeList(QWidget* pParent) : QListWidget(pParent) {
  setItemDelegate(new CRPickerDelegate(
      this, [this](CDC& dc, const CRect& rc, int nRow, const CRItemDrawState& s) { DrawItem(dc, rc, nRow, s); }));
}

int CRLineTypeList::nRefill() { return nRefill(DocumentLineTypes(pGetDocument())); }

int CRLineTypeList::nRefill(std::vector<CRLineTypeValues> types) {
  const int nSelected = currentRow();
  clear();
  const int nLongest = nTake(std::move(types));
  for (size_t i = 0; i < Types().size(); ++i) addItem(QString::number(i + 1));
  setCurrentRow(nSelected < count() ? nSelected : -1);
  return nLongest;
}
