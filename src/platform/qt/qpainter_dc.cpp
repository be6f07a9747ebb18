#include "platform/qt/qpainter_dc.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtGui/QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

CDeviceInfo DeviceInfoOf(QPainter& painter) {
  CDeviceInfo info;
  QPaintDevice* device = painter.device();
  if (device == nullptr) return info;
  info.m_nWidth = device->width();
  info.m_nHeight = device->height();
  info.m_nDpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
  info.m_nDpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  // Printers and PDF writers are the paged devices.
  info.m_bPrinting = dynamic_cast<QPagedPaintDevice*>(device) != nullptr;
  return info;
}

Qt::PenStyle QtPenStyle(int nStyle) {
  switch (nStyle) {
    case PS_DASH:
      return Qt::DashLine;
    case PS_DOT:
      return Qt::DotLine;
    case PS_DASHDOT:
      return Qt::DashDotLine;
    case PS_DASHDOTDOT:
      return Qt::DashDotDotLine;
    case PS_NULL:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

Qt::BrushStyle QtHatch(int nHatch) {
  switch (nHatch) {
    case HS_VERTICAL:
      return Qt::VerPattern;
    case HS_FDIAGONAL:
      return Qt::FDiagPattern;
    case HS_BDIAGONAL:
      return Qt::BDiagPattern;
    case HS_CROSS:
      return Qt::CrossPattern;
    case HS_DIAGCROSS:
      return Qt::DiagCrossPattern;
    default:
      return Qt::HorPattern;
  }
}

// The composition mode of a raster operation, and the colour the pen or brush
// must have for it (R2_BLACK and R2_WHITE ignore the object's colour).
QPainter::CompositionMode QtComposition(int nRop2) {
  switch (nRop2) {
    case R2_XORPEN:
      return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
      return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT:
      return QPainter::RasterOp_NotDestination;
    case R2_MASKPEN:
      return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN:
      return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN:
      return QPainter::RasterOp_NotSource;
    case R2_NOTMASKPEN:
      return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_NOTMERGEPEN:
      return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKPENNOT:
      return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MASKNOTPEN:
      return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MERGENOTPEN:
      return QPainter::RasterOp_NotSourceOrDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

COLORREF RopColor(int nRop2, COLORREF color) {
  if (nRop2 == R2_BLACK) return RGB(0, 0, 0);
  if (nRop2 == R2_WHITE) return RGB(255, 255, 255);
  return color;
}

double AngleOnOutput(double cx, double cy, CPoint p) {
  // Device y points down; angles are counter-clockwise as seen on the output.
  double a = std::atan2(-(p.y - cy), p.x - cx) * 180.0 / M_PI;
  if (a < 0) a += 360.0;
  return a;
}

}  // namespace

CQPainterDC::CQPainterDC(QPainter& painter) : CDC(DeviceInfoOf(painter)), m_painter(painter) {
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  m_painter.setRenderHint(QPainter::TextAntialiasing, true);
  m_painter.resetTransform();
  QPaintEngine* engine = m_painter.paintEngine();
  m_bRasterOps = engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes) && !IsPrinting();
  m_bGatherLines = m_bRasterOps && painter.device() != nullptr && painter.device()->devType() == QInternal::Image;
}

CQPainterDC::~CQPainterDC() {
  FlushLines();
  m_painter.restore();
}

CRect CQPainterDC::DeviceRect(const CRect& logical) const {
  CRect rc = logical;
  LPtoDP(&rc);
  rc.NormalizeRect();
  return rc;
}

void CQPainterDC::ApplyState(bool bPen, bool bBrush) const {
  const int rop = GetROP2();
  const CPen& pen = GetCurrentPen();
  CPenKey penKey;
  if (rop != R2_NOP && bPen && pen.m_nStyle != PS_NULL) penKey = CPenKey{true, pen, rop, nPenWidthPixels(pen)};
  const CBrush& brush = GetCurrentBrush();
  CBrushKey brushKey;
  if (rop != R2_NOP && bBrush && brush.m_nStyle != BS_NULL) brushKey = CBrushKey{true, brush, rop};
  ApplyKeys(rop, penKey, brushKey, GetDeviceClip());
}

void CQPainterDC::ApplyKeys(int rop, const CPenKey& penKey, const CBrushKey& brushKey, const CRect& clip) const {
  // A PDF page records every change of pen, brush, clip or composition, so the
  // painter is told only what differs from what it holds. Comparing with the
  // painter itself (not with what this class last set) stays right when the
  // painter was ended and begun again, or changed by someone else.
  const auto composition = m_bRasterOps ? QtComposition(rop) : QPainter::CompositionMode_SourceOver;
  if (m_painter.compositionMode() != composition) m_painter.setCompositionMode(composition);
  if (!(penKey == m_penKey)) {
    m_penKey = penKey;
    m_qpen = QPen(Qt::NoPen);
    if (penKey.bDrawn) {
      m_qpen = QPen(ToQColor(RopColor(rop, penKey.pen.m_color)));
      m_qpen.setStyle(QtPenStyle(penKey.pen.m_nStyle));
      // One pixel is a cosmetic pen: exactly the same pixels every time.
      m_qpen.setWidth(penKey.nWidth <= 1 ? 0 : penKey.nWidth);
      m_qpen.setCapStyle(Qt::RoundCap);
      m_qpen.setJoinStyle(Qt::RoundJoin);
    }
  }
  if (!(brushKey == m_brushKey)) {
    m_brushKey = brushKey;
    m_qbrush = QBrush(Qt::NoBrush);
    if (brushKey.bDrawn) {
      const QColor color = ToQColor(RopColor(rop, brushKey.brush.m_color));
      m_qbrush =
          brushKey.brush.m_nStyle == BS_HATCHED ? QBrush(color, QtHatch(brushKey.brush.m_nHatch)) : QBrush(color);
    }
  }
  if (m_painter.pen() != m_qpen) m_painter.setPen(m_qpen);
  if (m_painter.brush() != m_qbrush) m_painter.setBrush(m_qbrush);
  if (clip == CRect(0, 0, GetDeviceInfo().m_nWidth, GetDeviceInfo().m_nHeight)) {
    // A clip of the whole device is the device's own edge: the painter draws
    // the same pixels without one, and a clip rectangle costs its rasterizer
    // a sixth more time on every stroke.
    if (m_painter.hasClipping()) m_painter.setClipping(false);
    m_bClipSet = false;
  } else if (!m_painter.hasClipping() || !m_bClipSet || m_appliedClip != clip) {
    m_painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    m_appliedClip = clip;
    m_bClipSet = true;
  }
}

void CQPainterDC::FlushLines() const {
  if (m_lines.empty()) return;
  ApplyKeys(m_linesPen.nRop, m_linesPen, CBrushKey{}, m_linesClip);
  // The painter strokes each line of the array as it strokes a line alone.
  m_painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
  m_lines.clear();
}

void CQPainterDC::DoLine(CPoint from, CPoint to) {
  const int rop = GetROP2();
  const CPen& pen = GetCurrentPen();
  // Without a pen, or with the raster operation that keeps the destination,
  // a line leaves no pixel (the invisible lines that only record a shape for
  // picking come here by the thousand).
  if (rop == R2_NOP || pen.m_nStyle == PS_NULL) return;
  const CPoint a = LPtoDP(from);
  const CPoint b = LPtoDP(to);
  // Plain copies on a picture are gathered; other raster operations combine
  // with what lies below and are drawn at once, and paper keeps its strokes
  // one by one.
  if (!m_bGatherLines || rop != R2_COPYPEN) {
    FlushLines();
    ApplyState(true, false);
    m_painter.drawLine(a.x, a.y, b.x, b.y);
    return;
  }
  GatherLine(CPenKey{true, pen, rop, nPenWidthPixels(pen)}, GetDeviceClip(), QLine(a.x, a.y, b.x, b.y));
}

void CQPainterDC::GatherLine(const CPenKey& key, const CRect& clip, const QLine& line) {
  if (!m_lines.empty() && !(key == m_linesPen && clip == m_linesClip)) FlushLines();
  if (m_lines.empty()) {
    m_linesPen = key;
    m_linesClip = clip;
  }
  m_lines.push_back(line);
  constexpr size_t kMaxGatheredLines = 4096;
  if (m_lines.size() >= kMaxGatheredLines) FlushLines();
}

bool CQPainterDC::bHasNoArea(const QPoint* pPoints, int nCount) {
  if (nCount < 2) return false;
  int k = 1;
  while (k < nCount && pPoints[k] == pPoints[0]) ++k;
  // A polygon of one point: the painter leaves a dot the lines would not.
  if (k == nCount) return false;
  const long long dx = pPoints[k].x() - pPoints[0].x();
  const long long dy = pPoints[k].y() - pPoints[0].y();
  for (int i = k + 1; i < nCount; ++i) {
    const long long ex = pPoints[i].x() - pPoints[0].x();
    const long long ey = pPoints[i].y() - pPoints[0].y();
    if (dx * ey != dy * ex) return false;
  }
  return true;
}

void CQPainterDC::DoPolyline(const CPoint* pPoints, int nCount) {
  FlushLines();
  ApplyState(true, false);
  m_points.resize(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    const CPoint p = LPtoDP(pPoints[i]);
    m_points[static_cast<size_t>(i)] = QPoint(p.x, p.y);
  }
  m_painter.drawPolyline(m_points.data(), nCount);
}

void CQPainterDC::DoPolygon(const CPoint* pPoints, int nCount) {
  m_points.resize(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    const CPoint p = LPtoDP(pPoints[i]);
    m_points[static_cast<size_t>(i)] = QPoint(p.x, p.y);
  }
  // A member far out of zoom lands on one line of pixels: its fill covers no
  // pixel and the painter draws just its closed edges, exactly the pixels of
  // those edges as lines of a plain one-pixel pen. They join the gathered
  // lines then, as a zoomed-out plan has thousands of such polygons.
  const CPen& pen = GetCurrentPen();
  if (m_bGatherLines && GetROP2() == R2_COPYPEN && pen.m_nStyle == PS_SOLID && nPenWidthPixels(pen) <= 1 &&
      bHasNoArea(m_points.data(), nCount)) {
    const CPenKey key{true, pen, R2_COPYPEN, nPenWidthPixels(pen)};
    const CRect clip = GetDeviceClip();
    for (int i = 0; i < nCount; ++i)
      GatherLine(key, clip, QLine(m_points[static_cast<size_t>(i)], m_points[static_cast<size_t>((i + 1) % nCount)]));
    return;
  }
  FlushLines();
  ApplyState(true, true);
  m_painter.drawPolygon(m_points.data(), nCount);
}

void CQPainterDC::DoRectangle(const CRect& rect) {
  FlushLines();
  ApplyState(true, true);
  const CRect rc = DeviceRect(rect);
  // Right and bottom are exclusive, as on the original device.
  m_painter.drawRect(QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)));
}

void CQPainterDC::DoEllipse(const CRect& rect) {
  FlushLines();
  ApplyState(true, true);
  const CRect rc = DeviceRect(rect);
  m_painter.drawEllipse(QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)));
}

void CQPainterDC::DoArc(const CRect& rect, CPoint ptStart, CPoint ptEnd) {
  FlushLines();
  ApplyState(true, false);
  const CRect rc = DeviceRect(rect);
  const double cx = (rc.left + rc.right) / 2.0;
  const double cy = (rc.top + rc.bottom) / 2.0;
  const double a1 = AngleOnOutput(cx, cy, LPtoDP(ptStart));
  const double a2 = AngleOnOutput(cx, cy, LPtoDP(ptEnd));
  double span = a2 - a1;
  if (span <= 0) span += 360.0;
  m_painter.drawArc(QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)),
                    static_cast<int>(std::lround(a1 * 16)), static_cast<int>(std::lround(span * 16)));
}

namespace {

QFont QtFontOf(const CFont& font, int nPixelHeight) {
  QFont qfont;
  if (!font.m_sFaceName.IsEmpty()) qfont.setFamily(QString::fromUtf8(font.m_sFaceName.c_str()));
  qfont.setPixelSize(std::max(1, nPixelHeight));
  if (font.m_nWeight > 0) qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.m_nWeight, 100, 900)));
  qfont.setItalic(font.m_bItalic);
  qfont.setUnderline(font.m_bUnderline);
  qfont.setStrikeOut(font.m_bStrikeOut);
  return qfont;
}

}  // namespace

const QFont& CQPainterDC::QtFont(const CFont& font) const {
  // The angle and the width ask nothing of the Qt font: labels at every angle share one.
  CFontKey key{font, nFontHeightPixels(font)};
  key.font.m_nEscapement = key.font.m_nOrientation = key.font.m_nWidth = key.font.m_nHeight = 0;
  if (!m_fontKey || !(*m_fontKey == key)) {
    m_qfont = QtFontOf(font, key.nPixels);
    m_metrics.emplace(m_qfont, m_painter.device());
    m_sizes = CFontSizes{m_metrics->ascent(), m_metrics->descent(), m_metrics->height()};
    m_fontKey = std::move(key);
    m_widths.clear();
    m_laidOut.clear();
  }
  return m_qfont;
}

const CQPainterDC::CFontSizes& CQPainterDC::QtSizes(const CFont& font) const {
  QtFont(font);
  return m_sizes;
}

int CQPainterDC::TextWidth(const CString& text) const {
  auto it = m_widths.find(text.str());
  if (it == m_widths.end())
    it = m_widths.emplace(text.str(), m_metrics->horizontalAdvance(QString::fromUtf8(text.c_str()))).first;
  return it->second;
}

const QStaticText& CQPainterDC::LaidOutText(const CString& text) const {
  auto it = m_laidOut.find(text.str());
  if (it == m_laidOut.end()) {
    QStaticText laidOut(QString::fromUtf8(text.c_str()));
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), m_qfont);
    it = m_laidOut.emplace(text.str(), std::move(laidOut)).first;
  }
  return it->second;
}

void CQPainterDC::DoTextOut(CPoint pt, const CString& text) {
  const CFont& font = GetCurrentFont();
  // The font first: the width is measured in it.
  const QFont& qfont = QtFont(font);
  const CFontSizes& sizes = m_sizes;
  const int width = TextWidth(text);

  const UINT align = GetTextAlign();
  int x = 0;
  const UINT horizontal = align & kTextAlignHorizontalMask;
  if (horizontal == TA_CENTER) {
    x = -width / 2;
  } else if (horizontal == TA_RIGHT) {
    x = -width;
  }
  int y = 0;  // the base line
  const UINT vertical = align & kTextAlignVerticalMask;
  if (vertical == TA_TOP) {
    y = sizes.nAscent;
  } else if (vertical == TA_BOTTOM) {
    y = -sizes.nDescent;
  }

  const CPoint p = LPtoDP(pt);
  // The label's frame on the device: its place, turned by the font's angle.
  QTransform frame;
  frame.translate(p.x, p.y);
  if (font.m_nEscapement != 0) frame.rotate(-font.m_nEscapement / 10.0);
  const bool bSmudge = !IsPrinting() && nFontHeightPixels(font) < kReadableTextPixels;
  // A smudge's line, across the middle of the text's height, in its frame.
  const int yMiddle = y - sizes.nAscent + sizes.nHeight / 2;
  const QLineF smudge(x, yMiddle, x + std::max(0, width - 1), yMiddle);
  if (bSmudge && m_bGatherLines && GetROP2() == R2_COPYPEN && GetBkMode() != OPAQUE) {
    // Glyphs a pixel or two high are a smudge nobody can read, and shaping
    // thousands of them is most of a zoomed-out plan's paint: the screen
    // shows a one-pixel line of the text's colour where the text stands.
    // It joins the lines gathered around it (a plan's black labels among
    // black lines), so a label changes neither the painter's pen nor its
    // frame. Paper keeps every text.
    const CPen pen(PS_SOLID, 1, GetTextColor());
    GatherLine(CPenKey{true, pen, R2_COPYPEN, nPenWidthPixels(pen)}, GetDeviceClip(),
               (frame * m_painter.transform()).map(smudge).toLine());
    return;
  }
  FlushLines();
  // The composition and clip of the current state; the pen and brush stay
  // as they are (the text sets the pen it needs below).
  ApplyKeys(GetROP2(), m_penKey, m_brushKey, GetDeviceClip());
  // The label's frame is set and taken back by itself: saving and restoring
  // the whole painter for each of a plan's thousands of labels cost more than
  // drawing them. The pen and font it leaves are set again by the next
  // drawing that needs others (it compares them with the painter's).
  const QTransform before = m_painter.transform();
  m_painter.setTransform(frame * before);
  if (m_painter.font() != qfont) m_painter.setFont(qfont);
  if (GetBkMode() == OPAQUE) {
    m_painter.fillRect(QRect(x, y - sizes.nAscent, width, sizes.nHeight), ToQColor(GetBkColor()));
  }
  // Glyphs take only the pen's colour: a solid pen of that colour already
  // set (the lines' pen, in a plan of black labels among black lines) is
  // kept, which spares the painter a change of pen before and after each label.
  const QColor textColour = ToQColor(GetTextColor());
  const QPen& current = m_painter.pen();
  if (bSmudge) {
    // The smudge's line, where lines are not gathered (or on a filled box).
    const QPen line(textColour, 0);
    if (current != line) m_painter.setPen(line);
    m_painter.drawLine(smudge.toLine());
  } else {
    if (current.style() != Qt::SolidLine || current.brush().style() != Qt::SolidPattern ||
        current.color() != textColour || current.widthF() > 1)
      m_painter.setPen(textColour);
    // Laid out once per text: drawn from its top, the base line lies one ascent lower.
    m_painter.drawStaticText(QPointF(x, y - sizes.nAscent), LaidOutText(text));
  }
  m_painter.setTransform(before);
}

CSize CQPainterDC::DoGetTextExtentPixels(const CString& text) const {
  // The font first: the width is measured in it.
  const int nHeight = QtSizes(GetCurrentFont()).nHeight;
  return CSize(TextWidth(text), nHeight);
}

void CQPainterDC::DoInvertRect(const CRect& rect) {
  FlushLines();
  if (!m_bRasterOps) return;  // paper keeps no pixels to invert
  const CRect rc = DeviceRect(rect);
  const CRect clip = GetDeviceClip();
  m_painter.save();
  m_painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
  m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  m_painter.fillRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), QColor(255, 255, 255));
  m_painter.restore();
}

void CQPainterDC::DoInvertPixel(CPoint pt) {
  FlushLines();
  if (!m_bRasterOps) return;
  const CPoint ptDevice = LPtoDP(pt);
  m_painter.save();
  m_painter.setClipping(false);
  m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  m_painter.fillRect(QRect(ptDevice.x, ptDevice.y, 1, 1), QColor(255, 255, 255));
  m_painter.restore();
}

void CQPainterDC::DoFillSolidRect(const CRect& rect, COLORREF color) {
  FlushLines();
  const CRect rc = DeviceRect(rect);
  const CRect clip = GetDeviceClip();
  m_painter.save();
  m_painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
  m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  m_painter.fillRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), ToQColor(color));
  m_painter.restore();
}

void CQPainterDC::DoStretchBlt(const CRect& dest, const CBitmapImage& image) {
  FlushLines();
  if (image.m_pixels.size() < static_cast<size_t>(image.m_nWidth) * static_cast<size_t>(image.m_nHeight)) return;
  QImage qimage(image.m_nWidth, image.m_nHeight, QImage::Format_RGB32);
  for (int y = 0; y < image.m_nHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(qimage.scanLine(y));
    for (int x = 0; x < image.m_nWidth; ++x) {
      line[x] = 0xFF000000u | image.m_pixels[static_cast<size_t>(y) * image.m_nWidth + x];
    }
  }
  const CPoint a = LPtoDP(dest.TopLeft());
  const CPoint b = LPtoDP(dest.BottomRight());
  const bool bMirror = (b.x < a.x);
  const QRect target(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
  const CRect clip = GetDeviceClip();
  m_painter.save();
  m_painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
  m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  m_painter.drawImage(target, bMirror ? qimage.mirrored(true, false) : qimage);
  m_painter.restore();
}
