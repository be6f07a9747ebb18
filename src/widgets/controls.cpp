/*
 * Paints and drives four dialog widgets. The separator and the picture button first compute
 * positions in functions that draw nothing, Lines and Layout, and their paintEvent uses the
 * result. The slider carries one flag that hides the thumb until user input clears it. The
 * splitter only collects an offset while it holds the mouse grab; at the end of the drag vEndDrag
 * hands it to vMoveBy, which clamps it, refits the registered controls and emits movedBy. Controls
 * have to be registered before a drag for its limits and layout to count them.
 */
#include "widgets/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include <algorithm>

#include "platform/qt/pictures.h"

namespace {

// An etched line: shadow on the top or left, highlight on the bottom or right.
void vDrawEtched(QPainter& painter, const QPalette& palette, const CSeparator::CLine& line) {
  // Lines can answer a length of zero or less when the text nearly fills the control, for example
  // 50 - 45 - 10 = -5; such a line is left out here.
  if (line.nLength <= 0) return;
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor light = palette.color(QPalette::Light);
  if (line.bVertical) {
    painter.fillRect(line.x, line.y, 1, line.nLength, shadow);
    painter.fillRect(line.x + 1, line.y, 1, line.nLength, light);
  } else {
    painter.fillRect(line.x, line.y, line.nLength, 1, shadow);
    painter.fillRect(line.x, line.y + 1, line.nLength, 1, light);
  }
}

// A null pTransparent keeps all colours. The replacement comes before the scaling because smooth
// scaling blends neighbouring pixels, after which the exact comparison would miss the blended
// edges.
QPixmap Mapped(const QImage& image, int cx, int cy, const QRgb* pTransparent, QRgb to) {
  // RGB32 guarantees four bytes per pixel, which the QRgb access to the scan lines relies on.
  QImage copy = image.convertToFormat(QImage::Format_RGB32);
  if (pTransparent != nullptr) {
    for (int y = 0; y < copy.height(); ++y) {
      auto* pRow = reinterpret_cast<QRgb*>(copy.scanLine(y));
      for (int x = 0; x < copy.width(); ++x)
        if ((pRow[x] & 0xFFFFFF) == (*pTransparent & 0xFFFFFF)) pRow[x] = 0xFF000000u | to;
    }
  }
  return QPixmap::fromImage(copy.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

// ---------------------------------------------------------------- CSeparator

CSeparator::CSeparator(const QString& text, QWidget* pParent, int nStyle) : QLabel(text, pParent), m_nStyle(nStyle) {}

void CSeparator::vSetStyle(int nStyle) {
  m_nStyle = nStyle;
  update();
}

// Keeps 10 pixels between text and line. At width 200 with a text of 60, the left style gives one
// line from 70 with length 130; the centred style has h = 70 and gives lines at 0 and 140, each 60
// long.
std::vector<CSeparator::CLine> CSeparator::Lines(int nWidth, int nHeight, int nTextWidth, int nStyle) {
  if (nWidth < nHeight) return {{nWidth / 2, 0, nHeight, true}};
  const int y = nHeight / 2;
  // A style with both bits set counts as right. paintEvent chooses the text alignment in the same
  // order, which keeps the text out of the line.
  if (nStyle & SS_RIGHT) return {{0, y, nWidth - nTextWidth - 10, false}};
  if (nStyle & SS_CENTER) {
    const int h = (nWidth - nTextWidth) / 2;
    return {{0, y, h - 10, false}, {h + nTextWidth + 10, y, h - 10, false}};
  }
  return {{nTextWidth + 10, y, nWidth - nTextWidth - 10, false}};
}

// QLabel's own painting is not called, so the label's alignment and pixmap have no effect here.
void CSeparator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QString sText = text();
  const int nTextWidth = sText.isEmpty() ? 0 : fontMetrics().horizontalAdvance(sText);
  for (const CLine& line : Lines(width(), height(), nTextWidth, m_nStyle)) vDrawEtched(painter, palette(), line);
  if (width() < height() || sText.isEmpty()) return;
  int nFlags = Qt::AlignTop | Qt::TextSingleLine;
  nFlags |= (m_nStyle & SS_RIGHT) ? Qt::AlignRight : (m_nStyle & SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  // Without SS_NOPREFIX an ampersand marks the mnemonic, as on a label.
  if (!(m_nStyle & SS_NOPREFIX)) nFlags |= Qt::TextShowMnemonic;
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), nFlags, sText);
}

// ------------------------------------------------------------- CSliderCtrlEx

CSliderCtrlEx::CSliderCtrlEx(Qt::Orientation orientation, QWidget* pParent) : QSlider(orientation, pParent) {}

// Changes the drawing only: the slider's value stays as it is and no signal is emitted.
void CSliderCtrlEx::vSetUndetermined(bool bUndetermined) {
  m_bUndetermined = bUndetermined;
  update();
}

void CSliderCtrlEx::mousePressEvent(QMouseEvent* pEvent) {
  // Cleared before the base class handles the press, so the thumb is back for the drag that may
  // follow. Other mouse buttons leave the state alone.
  if (m_bUndetermined && pEvent->button() == Qt::LeftButton) vSetUndetermined(false);
  QSlider::mousePressEvent(pEvent);
}

void CSliderCtrlEx::keyPressEvent(QKeyEvent* pEvent) {
  switch (pEvent->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      // Keys not listed, such as Tab, keep the state. Either way the key goes on to the base class
      // below.
      if (m_bUndetermined) vSetUndetermined(false);
      break;
    default:
      break;
  }
  QSlider::keyPressEvent(pEvent);
}

void CSliderCtrlEx::paintEvent(QPaintEvent* pEvent) {
  if (!m_bUndetermined) {
    QSlider::paintEvent(pEvent);
    return;
  }
  // Groove and ticks, no thumb.
  QStylePainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  // A style draws the parts named in subControls, so leaving out SC_SliderHandle is what hides the
  // thumb.
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
  option.activeSubControls = QStyle::SC_None;
  painter.drawComplexControl(QStyle::CC_Slider, option);
}

// ----------------------------------------------------------------- CSXButton

CSXButton::CSXButton(const QString& text, QWidget* pParent) : QPushButton(text, pParent) {}

// Builds the normal and the disabled look together and stores the size Layout works with. The
// button face is read from the palette at this moment, so the picture must be set again to follow
// a palette change. A null image or a size below 1 changes nothing.
bool CSXButton::bSetImage(const QImage& image, int cx, int cy, const QRgb* pTransparent) {
  if (image.isNull() || cx <= 0 || cy <= 0) return false;
  m_bitmap = Mapped(image, cx, cy, pTransparent, palette().color(QPalette::Button).rgb() & 0xFFFFFF);
  m_bitmapDisabled = Mapped(image, cx, cy, pTransparent, 0xFFFFFF);
  m_nImageWidth = cx;
  m_nImageHeight = cy;
  update();
  return true;
}

bool CSXButton::bSetBitmap(UINT nId, int cx, int cy) {
  QImage image;
  // The && stops after a failed load, so the previous picture stays in place.
  return bLoadResourcePicture(nId, image) && bSetImage(image, cx, cy, nullptr);
}

bool CSXButton::bSetMappedBitmap(UINT nId, int cx, int cy, QRgb crTransparent) {
  QImage image;
  return bLoadResourcePicture(nId, image) && bSetImage(image, cx, cy, &crTransparent);
}

// Works on the whole client area, not on the area inside the default frame. A coordinate of -1
// means centred on that axis, in ptImage and ptText too, so -1 cannot serve as a real position
// there.
CSXButton::CLayout CSXButton::Layout(int nWidth, int nHeight, QSize text, bool bPressed) const {
  const int p = bPressed ? 1 : 0;
  const bool bPicture = bHasPicture();
  const int pw = bPicture ? m_nImageWidth : 0;
  const int ph = bPicture ? m_nImageHeight : 0;
  CLayout layout;
  QPoint image;
  if (!bAutoPosition) {
    image = ptImage;
  } else if (text.width() == 0) {
    image = QPoint(-1, -1);
  } else {
    image = QPoint(nImageMargin, -1);
  }
  if (image.x() == -1) image.setX((nWidth - pw) >> 1);
  if (image.y() == -1) image.setY((nHeight - ph) >> 1);
  layout.image = image + QPoint(p, p);

  QPoint textAt = bAutoPosition ? QPoint(-1, -1) : ptText;
  // Centres the text in the room right of the picture. With width 100, picture 16, text 40 and the
  // default margins 4 and 8, 32 pixels remain; half of them plus 28 puts the text at 44. When the
  // room is too small, max keeps the text at 28, clear of the picture.
  if (bAutoPosition && bPicture)
    textAt.setX((std::max(0, nWidth - text.width() - nTextMargin - pw - nImageMargin) >> 1) + nTextMargin + pw +
                nImageMargin);
  if (textAt.x() == -1) textAt.setX((nWidth - text.width()) >> 1);
  // Centred text sits one pixel above the middle: height 24 and text height 13 give (11 >> 1) - 1
  // = 4.
  if (textAt.y() == -1) textAt.setY(((nHeight - text.height()) >> 1) - 1);
  layout.nTextX = textAt.x() + p;
  layout.nTextY = textAt.y() + p;
  return layout;
}

// The inset shrinks with small buttons so the rectangle keeps some area: 100 x 20 gives 3, 100 x 8
// gives 2.
int CSXButton::nFocusInset(int nWidth, int nHeight) { return std::min(3, std::min(nWidth, nHeight) / 4); }

void CSXButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const bool bPressed = isDown();
  const bool bDisabled = !isEnabled();
  QRect rect = this->rect();
  if (bDefaultFrame) {
    painter.setPen(Qt::black);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    rect.adjust(1, 1, -1, -1);
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  option.rect = rect;
  // The style draws just the bevel. Text and picture follow at Layout's positions, and the focus
  // rectangle is drawn last, so the option must carry none of them.
  option.text.clear();
  option.icon = QIcon();
  option.state &= ~QStyle::State_HasFocus;
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  const int p = bPressed ? 1 : 0;
  if (bMarker) {
    painter.setPen(crMarker);
    for (int i = 0; i < 8; ++i) {
      const int y = rect.top() + p + 1 + i;
      painter.drawLine(rect.left() + p + 1, y, rect.left() + p + 1 + (7 - i) - 1, y);
    }
  }
  const QString sText = text();
  const QSize textSize = sText.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, sText);
  const CLayout layout = Layout(width(), height(), textSize, bPressed);
  if (bHasPicture()) painter.drawPixmap(layout.image, bDisabled ? m_bitmapDisabled : m_bitmap);
  if (!sText.isEmpty()) {
    painter.setPen(palette().color(bDisabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText));
    painter.drawText(QRect(QPoint(layout.nTextX, layout.nTextY), textSize), Qt::TextShowMnemonic, sText);
  }
  if (!bDisabled && hasFocus()) {
    const int n = nFocusInset(rect.width(), rect.height());
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect.adjusted(n, n, -n, -n);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

// ------------------------------------------------------------- CySplitterWnd

CySplitterWnd::CySplitterWnd(QWidget* pParent, int nId) : QWidget(pParent), m_nId(nId) {
  setCursor(Qt::SplitVCursor);
  setFocusPolicy(Qt::ClickFocus);
}

// setParent hides a widget, hence the show() at the end. The geometry is taken over unconverted,
// so pControl has to be a child of pParent. It is hidden, not deleted; with a null control the bar
// keeps its own geometry.
bool CySplitterWnd::bSubclass(QWidget* pParent, QWidget* pControl, int nId) {
  setParent(pParent);
  m_nId = nId;
  if (pControl != nullptr) {
    setGeometry(pControl->geometry());
    pControl->hide();
  }
  show();
  return true;
}

void CySplitterWnd::vSetMinHeights(int nMinAbove, int nMinBelow) {
  m_nMinAbove = nMinAbove;
  m_nMinBelow = nMinBelow;
}

// Stores a plain pointer and takes no ownership: the control must outlive its use by the bar and
// share the bar's parent, because their geometries are compared directly.
bool CySplitterWnd::bAddAbove(QWidget* pControl) {
  m_above.push_back(pControl);
  return true;
}

bool CySplitterWnd::bAddBelow(QWidget* pControl) {
  m_below.push_back(pControl);
  return true;
}

// With the bar at top 100 and height 5, a control above starting at 20 gets height 79 and leaves
// row 99 free. A control below starts at 106 and keeps its lower edge.
void CySplitterWnd::vLayout() {
  const QRect bar = geometry();
  for (QWidget* p : m_above) {
    const QRect r = p->geometry();
    p->setGeometry(r.left(), r.top(), r.width(), std::max(0, bar.top() - r.top() - 1));
  }
  for (QWidget* p : m_below) {
    const QRect r = p->geometry();
    // This is the edge just past the control; QRect::bottom() would be one less.
    const int nBottom = r.top() + r.height();
    const int nTop = bar.top() + bar.height() + 1;
    p->setGeometry(r.left(), nTop, r.width(), std::max(0, nBottom - nTop));
  }
  if (parentWidget() != nullptr) parentWidget()->update();
}

// The first value bounds the bar's top, the second its lower edge. The tightest control decides on
// each side: with m_nMinAbove 30 and controls starting at 10 and 40, t is 70.
std::pair<int, int> CySplitterWnd::DragLimits() const {
  const int nParentBottom = parentWidget() ? parentWidget()->height() : height();
  int t = m_nMinAbove;
  for (const QWidget* p : m_above) t = std::max(t, p->geometry().top() + m_nMinAbove);
  int b = nParentBottom - m_nMinBelow;
  for (const QWidget* p : m_below) b = std::min(b, p->geometry().top() + p->geometry().height() - m_nMinBelow);
  return {t, b};
}

void CySplitterWnd::vMoveBy(int nOffset) {
  const auto [t, b] = DragLimits();
  if (t >= b) return;
  // The bar's top may not rise above t, its bottom not sink below b.
  const QRect bar = geometry();
  // With top 100, height 5 and limits 50 and 180 the offset may run from -50 to 75. The inner max
  // keeps the upper bound from falling below the lower one when the bar is taller than the range,
  // as std::clamp requires.
  nOffset = std::clamp(nOffset, t - bar.top(), std::max(t - bar.top(), b - (bar.top() + bar.height())));
  if (nOffset == 0) return;
  move(bar.left(), bar.top() + nOffset);
  vLayout();
  emit movedBy(nOffset, m_nId);
}

void CySplitterWnd::mousePressEvent(QMouseEvent* pEvent) {
  // No drag starts while some widget already holds an explicit mouse grab.
  if (pEvent->button() != Qt::LeftButton || QWidget::mouseGrabber() != nullptr) return;
  const auto [t, b] = DragLimits();
  if (t >= b) return;
  m_bDragging = true;
  m_nPressY = static_cast<int>(pEvent->position().y());
  m_nOffset = 0;
  grabMouse();
  setFocus();
}

void CySplitterWnd::mouseMoveEvent(QMouseEvent* pEvent) {
  if (!m_bDragging) return;
  const auto [t, b] = DragLimits();
  const QRect bar = geometry();
  // The event position is relative to the bar, and the bar stays put until the drag ends, so the
  // difference to the press point is the whole offset and not a step.
  m_nOffset = std::clamp(static_cast<int>(pEvent->position().y()) - m_nPressY, t - bar.top(),
                         std::max(t - bar.top(), b - (bar.top() + bar.height())));
  update();
}

void CySplitterWnd::vEndDrag() {
  if (!m_bDragging) return;
  m_bDragging = false;
  releaseMouse();
  // The offset is saved before the reset because vMoveBy still needs it. A click without movement
  // passes 0, and vMoveBy then returns without a signal.
  const int nOffset = m_nOffset;
  m_nOffset = 0;
  update();
  vMoveBy(nOffset);
}

void CySplitterWnd::mouseReleaseEvent(QMouseEvent*) { vEndDrag(); }

void CySplitterWnd::keyPressEvent(QKeyEvent* pEvent) {
  // Escape ends the drag where the bar was shown last; other keys are dropped while dragging.
  if (m_bDragging && pEvent->key() == Qt::Key_Escape) vEndDrag();
  if (!m_bDragging) QWidget::keyPressEvent(pEvent);
}

void CySplitterWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  if (m_bDragging && m_nOffset != 0) {
    // Where the bar goes: a halftone band shifted by the offset, clipped to the bar.
    painter.fillRect(rect(), QBrush(palette().color(QPalette::Dark), Qt::Dense4Pattern));
  }
}
