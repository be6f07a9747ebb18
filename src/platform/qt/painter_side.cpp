#include "platform/qt/painter_side.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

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

QRect QtRect(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }

// A fill or picture drawn apart from the pen, brush and clip the strokes
// share: within its own clip (none: the whole device) and composition, which
// the painter takes back afterwards.
template <typename Draw>
void vPaintApart(QPainter& painter, const std::optional<QRect>& clip, QPainter::CompositionMode mode, Draw draw) {
  painter.save();
  if (clip)
    painter.setClipRect(*clip);
  else
    painter.setClipping(false);
  painter.setCompositionMode(mode);
  draw();
  painter.restore();
}

}  // namespace

QFont QtFontOf(const CPaintFont& key) {
  const CFont& font = key.font;
  QFont qfont;
  if (!font.m_sFaceName.IsEmpty()) qfont.setFamily(QString::fromUtf8(font.m_sFaceName.c_str()));
  qfont.setPixelSize(std::max(1, key.nPixels));
  if (font.m_nWeight > 0) qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.m_nWeight, 100, 900)));
  qfont.setItalic(font.m_bItalic);
  qfont.setUnderline(font.m_bUnderline);
  qfont.setStrikeOut(font.m_bStrikeOut);
  return qfont;
}

void CPaintChunk::vClear() {
  ops.clear();
  points.clear();
  lines.clear();
  texts.clear();
  fonts.clear();
  images.clear();
}

// ------------------------------------------------------------ kept layouts

struct CTextLayoutCache::CEntry {
  QTextLayout layout;
  // The font's key and the text, to tell the text from another of the same hash.
  std::string key;
  std::list<size_t>::iterator order;
  bool bIs(const std::string& fontKey, const std::string& text) const {
    return key.size() == fontKey.size() + text.size() && key.compare(0, fontKey.size(), fontKey) == 0 &&
           key.compare(fontKey.size(), std::string::npos, text) == 0;
  }
};

namespace {

void vClearMainThreadLayouts() { CTextLayoutCache::ForThisThread().vClear(); }

}  // namespace

CTextLayoutCache& CTextLayoutCache::ForThisThread() {
  thread_local CTextLayoutCache cache;
  thread_local bool bWatched = false;
  QCoreApplication* pApp = QCoreApplication::instance();
  if (!bWatched && pApp) {
    bWatched = true;
    // The layouts hold Qt's fonts: the application's thread lets them go
    // while the application still stands, not after it.
    if (pApp->thread() == QThread::currentThread()) qAddPostRoutine(vClearMainThreadLayouts);
  }
  return cache;
}

CTextLayoutCache::~CTextLayoutCache() = default;

void CTextLayoutCache::vClear() {
  m_map.clear();
  m_order.clear();
  m_sAscentFontKey.clear();
  m_drawnOnce.clear();
  m_drawnOnceOrder.clear();
}

bool bDrawsWithoutLayout(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

size_t CTextLayoutCache::nKeyHash(const std::string& fontKey, const std::string& text) {
  return std::hash<std::string_view>()(fontKey) * 31 + std::hash<std::string_view>()(text);
}

const QTextLayout* CTextLayoutCache::pKept(size_t nHash, const std::string& fontKey, const std::string& text) {
  const auto it = m_map.find(nHash);
  if (it == m_map.end() || !it->second->bIs(fontKey, text)) return nullptr;
  m_order.splice(m_order.begin(), m_order, it->second->order);
  return &it->second->layout;
}

const QTextLayout* CTextLayoutCache::pRepeatedLayout(const QFont& font, const std::string& fontKey,
                                                     const std::string& text) {
  const size_t nHash = nKeyHash(fontKey, text);
  if (const QTextLayout* pLayout = pKept(nHash, fontKey, text)) return pLayout;
  if (m_drawnOnce.erase(nHash) == 0) {
    // The oldest remembered go first; the node of one of them takes the
    // new hash, so remembering a page's new texts allocates nothing.
    decltype(m_drawnOnce)::node_type spare;
    while (m_drawnOnceOrder.size() >= kCapacity) {
      auto node = m_drawnOnce.extract(m_drawnOnceOrder.front());
      if (!node.empty()) spare = std::move(node);
      m_drawnOnceOrder.pop_front();
    }
    if (spare.empty()) {
      m_drawnOnce.insert(nHash);
    } else {
      spare.value() = nHash;
      m_drawnOnce.insert(std::move(spare));
    }
    m_drawnOnceOrder.push_back(nHash);
    return nullptr;
  }
  // Its hash stays in the order until it comes out at the front; erasing a
  // hash that is no longer remembered then does nothing.
  return &Made(font, nHash, fontKey, text);
}

qreal CTextLayoutCache::dAscent(const QFont& font, const std::string& fontKey, const QPaintDevice* pDevice) {
  if (fontKey != m_sAscentFontKey) {
    m_dAscent = QFontMetricsF(font, pDevice).ascent();
    m_sAscentFontKey = fontKey;
  }
  return m_dAscent;
}

std::string CTextLayoutCache::sFontKey(const CPaintFont& font, int nDpi) {
  // Everything the Qt font is made of (QtFontOf), and the resolution of the
  // device that resolves it.
  const CFont& f = font.font;
  return f.m_sFaceName.str() + '\x1f' + std::to_string(font.nPixels) + ' ' + std::to_string(f.m_nWeight) + ' ' +
         (f.m_bItalic ? 'i' : '-') + (f.m_bUnderline ? 'u' : '-') + (f.m_bStrikeOut ? 's' : '-') + ' ' +
         std::to_string(nDpi) + '\x1f';
}

const QTextLayout& CTextLayoutCache::Layout(const QFont& font, const std::string& fontKey, const std::string& text) {
  const size_t nHash = nKeyHash(fontKey, text);
  if (const QTextLayout* pLayout = pKept(nHash, fontKey, text)) return *pLayout;
  return Made(font, nHash, fontKey, text);
}

const QTextLayout& CTextLayoutCache::Made(const QFont& font, size_t nHash, const std::string& fontKey,
                                          const std::string& text) {
  // Another text of the same hash gives way.
  if (const auto it = m_map.find(nHash); it != m_map.end()) {
    m_order.erase(it->second->order);
    m_map.erase(it);
  }
  auto entry = std::make_unique<CEntry>();
  // Laid out as the painter lays out a plain static text for paper: one
  // line of unlimited width per line of the text, from the top, leading
  // included.
  QTextLayout& layout = entry->layout;
  layout.setText(QString::fromUtf8(text.c_str()));
  layout.setFont(font);
  layout.setTextOption(QTextOption());
  layout.setCacheEnabled(true);
  qreal height = 0;
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLeadingIncluded(true);
    line.setLineWidth(static_cast<qreal>(INT_MAX / 256));
    line.setPosition(QPointF(0.0, height));
    height += line.height();
    if (line.leading() < 0) height += std::ceil(line.leading());
  }
  layout.endLayout();
  ++m_nMade;
  entry->key = fontKey + text;
  m_order.push_front(nHash);
  entry->order = m_order.begin();
  const QTextLayout& made = entry->layout;
  m_map.emplace(nHash, std::move(entry));
  while (m_map.size() > kCapacity) {
    m_map.erase(m_order.back());
    m_order.pop_back();
  }
  return made;
}

// ------------------------------------------------------------ the painter's side

CPainterSide::CPainterSide(QPainter& painter, bool bRasterOps, const CRect& deviceRect)
    : m_painter(painter),
      m_bRasterOps(bRasterOps),
      // Engines of their own (PDF, printers) draw a static text by laying it out again.
      m_bKeptLayouts(painter.paintEngine() != nullptr && !painter.paintEngine()->isExtended() && !bRasterOps),
      m_deviceRect(deviceRect) {}

void CPainterSide::vApply(int rop, const CPaintPen& penKey, const CPaintBrush& brushKey, const CRect& clip) {
  // A PDF page records every change of pen, brush, clip or composition, so the
  // painter is told only what differs from what it holds. Comparing with the
  // painter itself (not with what this side last set) stays right when the
  // painter was ended and begun again, or changed by someone else.
  vApplyStroke(rop, penKey, clip);
  if (!(brushKey == m_brushKey)) {
    m_brushKey = brushKey;
    m_qbrush = QBrush(Qt::NoBrush);
    if (brushKey.bDrawn) {
      const QColor color = ToQColor(RopColor(rop, brushKey.brush.m_color));
      m_qbrush =
          brushKey.brush.m_nStyle == BS_HATCHED ? QBrush(color, QtHatch(brushKey.brush.m_nHatch)) : QBrush(color);
    }
  }
  if (m_painter.brush() != m_qbrush) m_painter.setBrush(m_qbrush);
}

void CPainterSide::vApplyStroke(int rop, const CPaintPen& penKey, const CRect& clip) {
  vApplyCompositionAndClip(rop, clip);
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
  if (m_painter.pen() != m_qpen) m_painter.setPen(m_qpen);
}

void CPainterSide::vApplyCompositionAndClip(int rop, const CRect& clip) {
  const auto composition = m_bRasterOps ? QtComposition(rop) : QPainter::CompositionMode_SourceOver;
  if (m_painter.compositionMode() != composition) m_painter.setCompositionMode(composition);
  if (clip == m_deviceRect) {
    // A clip of the whole device is the device's own edge: the painter draws
    // the same pixels without one, and a clip rectangle costs its rasterizer
    // a sixth more time on every stroke.
    if (m_painter.hasClipping()) m_painter.setClipping(false);
    m_bClipSet = false;
  } else if (!m_painter.hasClipping() || !m_bClipSet || m_appliedClip != clip) {
    m_painter.setClipRect(QtRect(clip));
    m_appliedClip = clip;
    m_bClipSet = true;
  }
}

void CPainterSide::vPaint(const CPaintChunk& chunk, const std::atomic<bool>* pStop) {
  for (const CPaintOp& op : chunk.ops) {
    if (pStop && pStop->load(std::memory_order_relaxed)) return;
    vPaint(op, chunk);
  }
}

void CPainterSide::vPaint(const CPaintOp& op, const CPaintChunk& chunk) {
  const QPoint* pPoints = chunk.points.data() + op.nFirst;
  switch (op.eKind) {
    case EPaintOp::kLines:
      vApplyStroke(op.nRop, op.pen, op.clip);
      // The painter strokes each line of the array as it strokes a line alone.
      m_painter.drawLines(chunk.lines.data() + op.nFirst, op.nCount);
      return;
    case EPaintOp::kLine:
      vApplyStroke(op.nRop, op.pen, op.clip);
      m_painter.drawLine(pPoints[0], pPoints[1]);
      return;
    case EPaintOp::kPolyline:
      vApplyStroke(op.nRop, op.pen, op.clip);
      m_painter.drawPolyline(pPoints, op.nCount);
      return;
    case EPaintOp::kPolygon:
      vApply(op.nRop, op.pen, op.brush, op.clip);
      m_painter.drawPolygon(pPoints, op.nCount);
      return;
    case EPaintOp::kRectangle:
      vApply(op.nRop, op.pen, op.brush, op.clip);
      m_painter.drawRect(op.rect);
      return;
    case EPaintOp::kEllipse:
      vApply(op.nRop, op.pen, op.brush, op.clip);
      m_painter.drawEllipse(op.rect);
      return;
    case EPaintOp::kArc:
      vApplyStroke(op.nRop, op.pen, op.clip);
      m_painter.drawArc(op.rect, op.nAngle, op.nSpan);
      return;
    case EPaintOp::kText:
      vPaintText(op, chunk.texts[static_cast<size_t>(op.nFirst)], chunk);
      return;
    case EPaintOp::kInvertRect:
    case EPaintOp::kInvertPixel:
      // A pixel inverted by itself ignores the clip.
      vPaintApart(m_painter, op.eKind == EPaintOp::kInvertRect ? std::optional(QtRect(op.clip)) : std::nullopt,
                  QPainter::RasterOp_SourceXorDestination, [&] { m_painter.fillRect(op.rect, QColor(255, 255, 255)); });
      return;
    case EPaintOp::kFillRect:
      vPaintApart(m_painter, QtRect(op.clip), QPainter::CompositionMode_SourceOver,
                  [&] { m_painter.fillRect(op.rect, ToQColor(op.colour)); });
      return;
    case EPaintOp::kImage: {
      const QImage& image = chunk.images[static_cast<size_t>(op.nFirst)];
      vPaintApart(m_painter, QtRect(op.clip), QPainter::CompositionMode_SourceOver,
                  [&] { m_painter.drawImage(op.rect, op.bMirror ? image.mirrored(true, false) : image); });
      return;
    }
  }
}

const QFont& CPainterSide::QtFont(const CPaintFont& font) {
  if (!m_fontKey || !(*m_fontKey == font)) {
    m_qfont = QtFontOf(font);
    m_fontKey = font;
    m_laidOut.clear();
    m_sLayoutFontKey.clear();
  }
  return m_qfont;
}

const QStaticText& CPainterSide::LaidOutText(const std::string& text) {
  auto it = m_laidOut.find(text);
  if (it == m_laidOut.end()) {
    QStaticText laidOut(QString::fromUtf8(text.c_str()));
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), m_qfont);
    it = m_laidOut.emplace(text, std::move(laidOut)).first;
  }
  return it->second;
}

void CPainterSide::vPaintText(const CPaintOp& op, const CPaintText& text, const CPaintChunk& chunk) {
  const QFont& qfont = QtFont(chunk.fonts[static_cast<size_t>(text.nFont)]);
  // The composition and clip of the op; the pen and brush stay as the
  // painter holds them (the text sets the pen it needs below). Setting the
  // strokes' pen back here, between two labels, would make a PDF page record
  // the pen twice for every label.
  vApplyCompositionAndClip(op.nRop, op.clip);
  // The label's frame is set and taken back by itself: saving and restoring
  // the whole painter for each of a plan's thousands of labels cost more than
  // drawing them. The pen and font it leaves are set again by the next
  // drawing that needs others (it compares them with the painter's).
  const QTransform before = m_painter.transform();
  // On paper a label standing upright is drawn at its place, and only a
  // turned one takes its frame: paper records each change of the frame,
  // with the pen's whole state.
  const bool bMoveOnly = m_bKeptLayouts && text.frame.type() <= QTransform::TxTranslate;
  const QPointF offset = bMoveOnly ? QPointF(text.frame.dx(), text.frame.dy()) : QPointF();
  if (!bMoveOnly) m_painter.setTransform(text.frame * before);
  if (m_painter.font() != qfont) m_painter.setFont(qfont);
  if (text.bOpaque) {
    const QRect box(text.x, text.yTop, text.nWidth, text.nHeight);
    if (bMoveOnly)
      m_painter.fillRect(QRectF(box).translated(offset), ToQColor(text.background));
    else
      m_painter.fillRect(box, ToQColor(text.background));
  }
  // Glyphs take only the pen's colour: a solid pen of that colour already
  // set (the lines' pen, in a plan of black labels among black lines) is
  // kept, which spares the painter a change of pen before and after each label.
  const QColor textColour = ToQColor(text.colour);
  const QPen& current = m_painter.pen();
  if (text.bSmudge) {
    // The smudge's line, where lines are not gathered (or on a filled box).
    const QPen line(textColour, 0);
    if (current != line) m_painter.setPen(line);
    if (bMoveOnly)
      m_painter.drawLine(QLineF(text.smudge).translated(offset));
    else
      m_painter.drawLine(text.smudge);
  } else {
    if (current.style() != Qt::SolidLine || current.brush().style() != Qt::SolidPattern ||
        current.color() != textColour || current.widthF() > 1)
      m_painter.setPen(textColour);
    // Laid out once per text: drawn from its top.
    if (m_bKeptLayouts) {
      if (m_sLayoutFontKey.empty()) {
        const QPaintDevice* pDevice = m_painter.device();
        const int nDpi = pDevice ? pDevice->logicalDpiY() : 0;
        // Named once per font and resolution on this thread, not once per page.
        thread_local std::optional<std::tuple<CPaintFont, int, std::string>> lastNamed;
        if (!lastNamed || !(std::get<0>(*lastNamed) == *m_fontKey) || std::get<1>(*lastNamed) != nDpi)
          lastNamed.emplace(*m_fontKey, nDpi, CTextLayoutCache::sFontKey(*m_fontKey, nDpi));
        m_sLayoutFontKey = std::get<2>(*lastNamed);
      }
      CTextLayoutCache& cache = CTextLayoutCache::ForThisThread();
      // A painter that writes from the right would set the line's
      // direction, where a layout finds it in the text.
      if (!bDrawsWithoutLayout(text.text) || m_painter.layoutDirection() == Qt::RightToLeft) {
        cache.Layout(m_painter.font(), m_sLayoutFontKey, text.text)
            .draw(&m_painter, offset + QPointF(text.x, text.yTop));
      } else if (const QTextLayout* pLayout = cache.pRepeatedLayout(m_painter.font(), m_sLayoutFontKey, text.text)) {
        pLayout->draw(&m_painter, offset + QPointF(text.x, text.yTop));
      } else {
        // Drawn once: shaped and drawn on its baseline, where its layout
        // would draw it, without the layout's line breaking.
        const qreal dAscent = cache.dAscent(m_painter.font(), m_sLayoutFontKey, m_painter.device());
        m_painter.drawText(offset + QPointF(text.x, text.yTop + dAscent), QString::fromUtf8(text.text.c_str()));
      }
    } else {
      m_painter.drawStaticText(QPointF(text.x, text.yTop), LaidOutText(text.text));
    }
  }
  if (!bMoveOnly) m_painter.setTransform(before);
}
