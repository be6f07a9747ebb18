/*
 * Draws resource pictures in two widgets, a flat button and a captioned child window that paints
 * its own frame. The button keeps only ids and loads its picture again at each paint, then passes
 * it with palette colours to Render, which works on plain images. The child window loads its
 * picture once in bCreate, which also stores the frame and caption sizes as the widget properties
 * its paintEvent reads.
 */
#include "widgets/picture_btn.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/qt/pictures.h"

CGPicture::CGPicture(QWidget* pParent) : QPushButton(pParent) {
  setFlat(true);
  setAttribute(Qt::WA_NoSystemBackground);
}

void CGPicture::vSetBitmap(UINT nBitmapId, UINT nPressedBitmapId) {
  if (nBitmapId == 0) return;
  m_nBitmapId = nBitmapId;
  m_nPressedBitmapId = nPressedBitmapId;
  QImage picture;
  // When loading fails, the new ids stay but the control keeps its former size.
  if (bLoadResourcePicture(nBitmapId, picture)) setFixedSize(picture.size());
  update();
}

QImage CGPicture::Render(const QImage& picture, QRgb background, QSize client, bool bMirror, bool bDisabled,
                         QRgb buttonFace, QRgb highlight, QRgb shadow) {
  QImage image = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((pLine[x] | 0xFF000000) == kTransparent) pLine[x] = background | 0xFF000000;
  }
  QImage out(client, QImage::Format_RGB32);
  out.fill(background);
  QPainter painter(&out);
  // Disabled is tested first, so an embossed picture is not mirrored.
  if (bDisabled) {
    // Everything that is not background is drawn in the shadow colour, with
    // the highlight colour one pixel down and right below it.
    out.fill(buttonFace);
    QImage mask(image.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QImage light = mask;
    QImage dark = mask;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) | 0xFF000000) != (background | 0xFF000000)) {
          light.setPixel(x, y, highlight | 0xFF000000);
          dark.setPixel(x, y, shadow | 0xFF000000);
        }
    // The highlight goes first so that the shadow covers it where the two overlap.
    painter.drawImage(1, 1, light);
    painter.drawImage(0, 0, dark);
  } else if (bMirror) {
    // Only this branch stretches the picture to the client size; the others draw it unscaled from
    // the top left. This shows when a pressed picture differs in size from the normal one, which
    // set the control's size.
    painter.drawImage(QRect(QPoint(0, 0), client), image.mirrored(true, false));
  } else {
    painter.drawImage(0, 0, image);
  }
  return out;
}

void CGPicture::paintEvent(QPaintEvent*) {
  if (!m_nBitmapId) return;  // nothing drawn, nothing erased
  const UINT nId = (m_nPressedBitmapId && isDown()) ? m_nPressedBitmapId : m_nBitmapId;
  QImage picture;
  if (!bLoadResourcePicture(nId, picture)) return;
  const QPalette& pal = palette();
  const QImage out =
      Render(picture, pal.color(backgroundRole()).rgb(), size(), m_bMirror, !isEnabled(),
             pal.color(QPalette::Button).rgb(), pal.color(QPalette::Light).rgb(), pal.color(QPalette::Dark).rgb());
  QPainter painter(this);
  painter.drawImage(0, 0, out);
}

// ---------------------------------------------------------------- floating picture

CRFloat::CRFloat() : QWidget(nullptr) {}

// The picture plus a frame on both sides and the caption, flush right. For a parent 800 wide, a
// 100 x 60 picture, frame 3 and caption 20, the result is left 694, top 0, right 800, bottom 86.
CRect CRFloat::rcPlace(int nParentWidth, QSize picture, int nFrame, int nCaption) {
  return CRect(nParentWidth - 2 * nFrame - picture.width(), 0, nParentWidth, 2 * nFrame + nCaption + picture.height());
}

BOOL CRFloat::bCreate(QWidget* pParent, UINT nBitmapId) {
  m_nBitmapId = nBitmapId;
  QImage picture;
  if (!bLoadResourcePicture(nBitmapId, picture) || !pParent) return FALSE;
  m_picture = picture;
  // The parent now owns the window. Reparenting also hides a widget, so show() has to follow.
  setParent(pParent);
  const int nFrame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
  const int nCaption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const CRect rc = rcPlace(pParent->width(), picture.size(), nFrame, nCaption);
  setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
  setProperty("frame", nFrame);
  setProperty("caption", nCaption);
  show();
  raise();
  return TRUE;
}

void CRFloat::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int nFrame = property("frame").toInt();
  const int nCaption = property("caption").toInt();
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect();
  frame.lineWidth = nFrame;
  painter.fillRect(rect(), palette().window());
  painter.fillRect(QRect(nFrame, nFrame, width() - 2 * nFrame, nCaption), palette().highlight());
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  // This offset matches the sums in rcPlace, so the unscaled picture exactly fills the space
  // inside the frame.
  painter.drawImage(nFrame, nFrame + nCaption, m_picture);
}
