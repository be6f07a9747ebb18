#include "platform/qt/qpainter_dc.h"

#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QTransform>
#include <QtPrintSupport/QPrinter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/qt/paint_thread.h"

namespace {

CDeviceInfo DeviceInfoOf(QPainter& painter) {
  CDeviceInfo info;
  QPaintDevice* device = painter.device();
  if (device == nullptr) return info;
  info.m_nWidth = device->width();
  info.m_nHeight = device->height();
  info.m_nDpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
  info.m_nDpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  // Printers and PDF writers are the paged devices.
  auto* pPaged = dynamic_cast<QPagedPaintDevice*>(device);
  info.m_bPrinting = pPaged != nullptr;
  if (pPaged == nullptr) return info;
  // A printer that draws on the whole sheet has its corner where the sheet's is.
  const auto* pPrinter = dynamic_cast<const QPrinter*>(device);
  if (pPrinter != nullptr && pPrinter->fullPage()) return info;
  const QPageLayout layout = pPaged->pageLayout();
  const QRect sheet = layout.fullRectPixels(info.m_nDpiX);
  const QRect printable = layout.paintRectPixels(info.m_nDpiX);
  if (sheet.isEmpty()) return info;
  info.m_nSheetWidth = sheet.width();
  info.m_nSheetHeight =
      static_cast<int>(std::lround(sheet.height() * static_cast<double>(info.m_nDpiY) / info.m_nDpiX));
  info.m_nPrintableLeft = printable.left() - sheet.left();
  info.m_nPrintableTop =
      static_cast<int>(std::lround((printable.top() - sheet.top()) * static_cast<double>(info.m_nDpiY) / info.m_nDpiX));
  return info;
}

bool bRasterOpsOf(QPainter& painter, bool bPrinting) {
  QPaintEngine* engine = painter.paintEngine();
  return engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes) && !bPrinting;
}

// The painter's rectangle of a device rectangle whose right and bottom are
// exclusive, as on the original device.
QRect InclusiveRect(const CRect& rc) { return QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)); }

double AngleOnOutput(double cx, double cy, CPoint p) {
  // Device y points down; angles are counter-clockwise as seen on the output.
  double a = std::atan2(-(p.y - cy), p.x - cx) * 180.0 / M_PI;
  if (a < 0) a += 360.0;
  return a;
}

// A chunk is handed over when it holds this many calls, lines or points: small
// enough that the paint thread starts early and the chunk stays in the cache,
// large enough that handing over is a small part of it.
constexpr size_t kChunkOps = 512;
constexpr size_t kChunkLines = 4096;
constexpr size_t kChunkPoints = 8192;
// Chunks handed over and not yet painted before the context waits for the
// paint thread: the memory held stays bounded when drawing outruns painting.
constexpr unsigned long long kChunksAhead = 16;

std::atomic<bool> g_bFrameChecks{true};

// The hash of a frame's stream of calls, grown value by value: each value is
// mixed into what came before it, so the same values in another order differ.
class CPaintStreamHash {
 public:
  explicit CPaintStreamHash(std::uint64_t nSeed) : m_nHash(nSeed) {}
  void vAdd(std::uint64_t n) {
    m_nHash = (m_nHash ^ n) * 0x9E3779B97F4A7C15ull;
    m_nHash ^= m_nHash >> 31;
  }
  void vAdd2(std::int32_t a, std::int32_t b) {
    vAdd(static_cast<std::uint32_t>(a) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) << 32);
  }
  void vAdd(double d) {
    std::uint64_t n = 0;
    std::memcpy(&n, &d, sizeof n);
    vAdd(n);
  }
  // Bytes with their count; two lanes, so that the multiplications of long
  // runs (a frame's points and lines) overlap.
  void vAddBytes(const void* pData, std::size_t nCount) {
    vAdd(static_cast<std::uint64_t>(nCount));
    const auto* p = static_cast<const unsigned char*>(pData);
    // The second lane starts from a constant: mixed into the first at the
    // end, a lane made from the state itself could cancel it.
    std::uint64_t h1 = m_nHash, h2 = 0x2545F4914F6CDD1Dull;
    std::size_t i = 0;
    for (; i + 16 <= nCount; i += 16) {
      std::uint64_t a = 0, b = 0;
      std::memcpy(&a, p + i, 8);
      std::memcpy(&b, p + i + 8, 8);
      h1 = (h1 ^ a) * 0x9E3779B97F4A7C15ull;
      h2 = (h2 ^ b) * 0xC2B2AE3D27D4EB4Full;
      h1 ^= h1 >> 31;
      h2 ^= h2 >> 29;
    }
    m_nHash = h1;
    if (i > 0) vAdd(h2);
    for (; i < nCount; i += 8) {
      std::uint64_t n = 0;
      std::memcpy(&n, p + i, std::min<std::size_t>(8, nCount - i));
      vAdd(n);
    }
  }
  void vAdd(const CPen& pen) {
    vAdd2(pen.m_nStyle, pen.m_nWidth);
    vAdd(static_cast<std::uint64_t>(pen.m_color));
  }
  void vAdd(const CPaintPen& pen) {
    vAdd2(pen.bDrawn, pen.nRop);
    vAdd(static_cast<std::uint64_t>(pen.nWidth));
    vAdd(pen.pen);
  }
  void vAdd(const CPaintBrush& brush) {
    vAdd2(brush.bDrawn, brush.nRop);
    vAdd2(brush.brush.m_nStyle, brush.brush.m_nHatch);
    vAdd(static_cast<std::uint64_t>(brush.brush.m_color));
  }
  void vAdd(const CPaintFont& key) {
    const CFont& f = key.font;
    vAdd2(key.nPixels, f.m_nHeight);
    vAdd2(f.m_nWidth, f.m_nEscapement);
    vAdd2(f.m_nOrientation, f.m_nWeight);
    vAdd2(f.m_bItalic | f.m_bUnderline << 1 | f.m_bStrikeOut << 2, 0);
    vAddBytes(f.m_sFaceName.c_str(), f.m_sFaceName.str().size());
  }
  void vAdd(const QTransform& t) {
    for (const double d : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()}) vAdd(d);
  }
  std::uint64_t nGet() const { return m_nHash; }

 private:
  std::uint64_t m_nHash;
};

// Every value of a chunk the painter's side paints from. A value added to a
// call must be added to its hash too, or a frame differing only in it would
// keep the last picture: the sizes below stop the build until it is.
static_assert(sizeof(CPaintChunk) == 144 && sizeof(CPaintOp) == 108 && sizeof(CPaintText) == 168 &&
                  sizeof(CPaintFont) == 64,
              "every field of a painter's call is hashed by nHashOfPaintChunk");
std::uint64_t nHashOfPaintChunk(std::uint64_t nSeed, const CPaintChunk& chunk) {
  CPaintStreamHash hash(nSeed);
  hash.vAdd(static_cast<std::uint64_t>(chunk.ops.size()));
  for (const CPaintOp& op : chunk.ops) {
    hash.vAdd2(static_cast<int>(op.eKind), op.nRop);
    hash.vAdd(op.pen);
    hash.vAdd(op.brush);
    hash.vAdd2(op.clip.left, op.clip.top);
    hash.vAdd2(op.clip.right, op.clip.bottom);
    hash.vAdd2(op.nFirst, op.nCount);
    hash.vAdd2(op.rect.x(), op.rect.y());
    hash.vAdd2(op.rect.width(), op.rect.height());
    hash.vAdd2(op.nAngle, op.nSpan);
    hash.vAdd2(static_cast<std::int32_t>(op.colour), op.bMirror);
  }
  static_assert(sizeof(QPoint) == 2 * sizeof(int) && sizeof(QLine) == 4 * sizeof(int), "points without padding");
  hash.vAddBytes(chunk.points.data(), chunk.points.size() * sizeof(QPoint));
  hash.vAddBytes(chunk.lines.data(), chunk.lines.size() * sizeof(QLine));
  hash.vAdd(static_cast<std::uint64_t>(chunk.texts.size()));
  for (const CPaintText& text : chunk.texts) {
    hash.vAddBytes(text.text.data(), text.text.size());
    hash.vAdd2(text.nFont, text.x);
    hash.vAdd(text.frame);
    hash.vAdd2(text.yTop, text.nWidth);
    hash.vAdd2(text.nHeight, text.bOpaque | text.bSmudge << 1);
    hash.vAdd2(static_cast<std::int32_t>(text.background), static_cast<std::int32_t>(text.colour));
    hash.vAdd2(text.smudge.x1(), text.smudge.y1());
    hash.vAdd2(text.smudge.x2(), text.smudge.y2());
  }
  hash.vAdd(static_cast<std::uint64_t>(chunk.fonts.size()));
  for (const CPaintFont& font : chunk.fonts) hash.vAdd(font);
  hash.vAdd(static_cast<std::uint64_t>(chunk.images.size()));
  for (const QImage& image : chunk.images) {
    hash.vAdd2(image.width(), image.height());
    hash.vAdd2(static_cast<int>(image.format()), static_cast<int>(image.bytesPerLine()));
    hash.vAddBytes(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
  }
  return hash.nGet();
}

// The seed of a frame's hash: the picture's size, format and resolution.
std::uint64_t nHashOfPicture(const QPaintDevice* pDevice) {
  CPaintStreamHash hash(0xCBF29CE484222325ull);
  if (pDevice == nullptr) return hash.nGet();
  hash.vAdd2(pDevice->width(), pDevice->height());
  hash.vAdd2(pDevice->logicalDpiX(), pDevice->logicalDpiY());
  hash.vAdd(pDevice->devicePixelRatio());
  if (pDevice->devType() == QInternal::Image)
    hash.vAdd(static_cast<std::uint64_t>(static_cast<const QImage*>(pDevice)->format()));
  return hash.nGet();
}

}  // namespace

bool CPaintFrameCheck::bEnabled() { return g_bFrameChecks.load(std::memory_order_relaxed); }
void CPaintFrameCheck::vSetEnabled(bool bEnabled) { g_bFrameChecks.store(bEnabled, std::memory_order_relaxed); }

CQPainterDC::CQPainterDC(QPainter& painter, CPaintFrameCheck* pCheck)
    : CDC(DeviceInfoOf(painter)),
      m_painter(painter),
      m_pDevice(painter.device()),
      m_side(painter, bRasterOpsOf(painter, IsPrinting()),
             CRect(0, 0, GetDeviceInfo().m_nWidth, GetDeviceInfo().m_nHeight)),
      m_pChunk(std::make_unique<CPaintChunk>()) {
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  m_painter.setRenderHint(QPainter::TextAntialiasing, true);
  m_painter.resetTransform();
  m_bHold = bRasterOpsOf(painter, IsPrinting()) && m_pDevice != nullptr && m_pDevice->devType() == QInternal::Image;
  if (m_bHold) m_pThread = CPaintThread::pGet();
  // Frames are compared on pictures only, where nothing but this context draws.
  if (pCheck && m_bHold && CPaintFrameCheck::bEnabled()) {
    m_pCheck = pCheck;
    m_nFrameHash = nHashOfPicture(m_pDevice);
  } else if (pCheck) {
    pCheck->vForget();
  }
}

CQPainterDC::~CQPainterDC() {
  StopComparing();
  Drain();
  m_painter.restore();
}

bool CQPainterDC::bEndFrame() {
  Hand();
  bool bSame = false;
  if (m_pCheck) {
    bSame = m_bSelfContained && m_bRepeating && m_frame.size() == m_pCheck->m_last.size();
    if (bSame) {
      for (auto& pChunk : m_held) pChunk->vClear();
      m_held.clear();
      m_bDropPending.store(true);
    }
    if (m_bSelfContained)
      m_pCheck->m_last = std::move(m_frame);
    else
      m_pCheck->vForget();
    m_pCheck = nullptr;
  }
  PaintHeld();
  Drain();
  m_bDropPending.store(false);
  return bSame;
}

void CQPainterDC::StopComparing() {
  if (!m_pCheck) return;
  m_pCheck->vForget();
  m_pCheck = nullptr;
  PaintHeld();
}

QPainter& CQPainterDC::GetPainter() {
  // Whoever takes the painter draws what no call shows: the frame is not kept.
  StopComparing();
  Drain();
  m_bHold = false;
  m_pThread = nullptr;
  return m_painter;
}

CRect CQPainterDC::DeviceRect(const CRect& logical) const {
  CRect rc = logical;
  LPtoDP(&rc);
  rc.NormalizeRect();
  return rc;
}

QRect CQPainterDC::QtRect(const CRect& logical) const {
  const CRect rc = DeviceRect(logical);
  return QRect(rc.left, rc.top, rc.Width(), rc.Height());
}

// ------------------------------------------------------------ handing calls to the painter

void CQPainterDC::Submit() {
  const CPaintChunk& c = *m_pChunk;
  if (!m_bHold || c.ops.size() >= kChunkOps || c.lines.size() >= kChunkLines || c.points.size() >= kChunkPoints) Hand();
}

void CQPainterDC::Hand() {
  if (m_pChunk->bEmpty()) return;
  m_nChunkFont = -1;
  if (m_pCheck && bChunkRepeats(*m_pChunk) && !m_pCheck->bSpeculating()) {
    // Held until a later chunk differs, or dropped when none does.
    m_held.push_back(std::move(m_pChunk));
    m_pChunk = FreeChunk();
    return;
  }
  PaintHeld();
  PaintChunk(m_pChunk);
}

bool CQPainterDC::bChunkRepeats(const CPaintChunk& chunk) {
  if (m_frame.empty()) {
    // The pixels follow from the calls alone when the first fills the whole
    // picture with an opaque colour, over whatever it held.
    const CPaintOp& first = chunk.ops.front();
    const CRect device(0, 0, GetDeviceInfo().m_nWidth, GetDeviceInfo().m_nHeight);
    m_bSelfContained = first.eKind == EPaintOp::kFillRect && first.clip == device &&
                       first.rect.contains(QRect(0, 0, device.Width(), device.Height()));
  }
  m_nFrameHash = nHashOfPaintChunk(m_nFrameHash, chunk);
  const std::vector<std::uint64_t>& last = m_pCheck->m_last;
  m_bRepeating =
      m_bRepeating && m_bSelfContained && m_frame.size() < last.size() && last[m_frame.size()] == m_nFrameHash;
  m_frame.push_back(m_nFrameHash);
  return m_bRepeating;
}

void CQPainterDC::PaintHeld() {
  for (auto& pChunk : m_held) {
    PaintChunk(pChunk);
    if (pChunk) {
      std::lock_guard lock(m_freeMutex);
      m_free.push_back(std::move(pChunk));
    }
  }
  m_held.clear();
}

std::unique_ptr<CPaintChunk> CQPainterDC::FreeChunk() {
  std::lock_guard lock(m_freeMutex);
  if (m_free.empty()) return std::make_unique<CPaintChunk>();
  std::unique_ptr<CPaintChunk> pChunk = std::move(m_free.back());
  m_free.pop_back();
  return pChunk;
}

void CQPainterDC::PaintChunk(std::unique_ptr<CPaintChunk>& pSlot) {
  if (!m_pThread) {
    m_side.vPaint(*pSlot);
    pSlot->vClear();
    return;
  }
  // The painter is the paint thread's from the first chunk handed over until
  // the context drains: every later chunk goes there too, in order.
  CPaintChunk* pChunk = pSlot.release();
  m_nTicket = m_pThread->nPost([this, pChunk] {
    m_side.vPaint(*pChunk, &m_bDropPending);
    pChunk->vClear();
    std::lock_guard lock(m_freeMutex);
    m_free.emplace_back(pChunk);
  });
  // While a speculated frame repeats the last one the drawing does not wait
  // for the painting: most likely none of it will be needed (the chunks
  // held are those of one frame, as when holding).
  if (m_nTicket > kChunksAhead && !(m_pCheck && m_bRepeating)) m_pThread->vWaitFor(m_nTicket - kChunksAhead);
  pSlot = FreeChunk();
}

void CQPainterDC::Drain() {
  Hand();
  if (m_pThread && m_nTicket) m_pThread->vWaitFor(m_nTicket);
}

CPaintPen CQPainterDC::PenKey() const {
  const int rop = GetROP2();
  const CPen& pen = GetCurrentPen();
  if (rop == R2_NOP || pen.m_nStyle == PS_NULL) return CPaintPen{};
  return CPaintPen{true, pen, rop, nPenWidthPixels(pen)};
}

CPaintBrush CQPainterDC::BrushKey() const {
  const int rop = GetROP2();
  const CBrush& brush = GetCurrentBrush();
  if (rop == R2_NOP || brush.m_nStyle == BS_NULL) return CPaintBrush{};
  return CPaintBrush{true, brush, rop};
}

CPaintOp& CQPainterDC::AddOp(EPaintOp eKind, const CPaintPen& pen, const CPaintBrush& brush, int nFirst, int nCount) {
  CPaintOp& op = m_pChunk->ops.emplace_back();
  op.eKind = eKind;
  op.nRop = GetROP2();
  op.pen = pen;
  op.brush = brush;
  op.clip = GetDeviceClip();
  op.nFirst = nFirst;
  op.nCount = nCount;
  return op;
}

int CQPainterDC::AddPoints(const CPoint* pPoints, int nCount) {
  std::vector<QPoint>& points = m_pChunk->points;
  const int nFirst = static_cast<int>(points.size());
  for (int i = 0; i < nCount; ++i) {
    const CPoint p = LPtoDP(pPoints[i]);
    points.emplace_back(p.x, p.y);
  }
  return nFirst;
}

void CQPainterDC::GatherLine(const CPaintPen& pen, const CRect& clip, const QLine& line) {
  CPaintChunk& c = *m_pChunk;
  if (c.ops.empty() || c.ops.back().eKind != EPaintOp::kLines || !(c.ops.back().pen == pen) ||
      c.ops.back().clip != clip) {
    CPaintOp& op = c.ops.emplace_back();
    op.eKind = EPaintOp::kLines;
    op.nRop = pen.nRop;
    op.pen = pen;
    op.clip = clip;
    op.nFirst = static_cast<int>(c.lines.size());
  }
  c.lines.push_back(line);
  ++c.ops.back().nCount;
  Submit();
}

bool CQPainterDC::bMissesClip(const QRect& bounds, int nMargin) const {
  if (!m_bHold) return false;
  const CRect clip = GetDeviceClip();
  return bounds.right() + nMargin < clip.left || bounds.left() - nMargin >= clip.right ||
         bounds.bottom() + nMargin < clip.top || bounds.top() - nMargin >= clip.bottom;
}

QRect CQPainterDC::BoundsOf(const QPoint* pPoints, int nCount) {
  if (nCount <= 0) return QRect();
  int l = pPoints[0].x(), r = l, t = pPoints[0].y(), b = t;
  for (int i = 1; i < nCount; ++i) {
    l = std::min(l, pPoints[i].x());
    r = std::max(r, pPoints[i].x());
    t = std::min(t, pPoints[i].y());
    b = std::max(b, pPoints[i].y());
  }
  return QRect(QPoint(l, t), QPoint(r, b));
}

namespace {

// A pen's pixels lie within its width of the points it joins; one more for
// the rounding of a wide pen's ends.
int nPenMargin(const CPaintPen& pen) { return std::max(1, pen.nWidth) + 1; }

}  // namespace

// ------------------------------------------------------------ drawing calls

void CQPainterDC::DoLine(CPoint from, CPoint to) {
  const CPaintPen pen = PenKey();
  // Without a pen, or with the raster operation that keeps the destination,
  // a line leaves no pixel (the invisible lines that only record a shape for
  // picking come here by the thousand).
  if (!pen.bDrawn) return;
  // Plain copies on a picture are gathered; other raster operations combine
  // with what lies below and are drawn each on its own, and paper keeps its
  // strokes one by one.
  if (m_bHold) {
    const CPoint a = LPtoDP(from);
    const CPoint b = LPtoDP(to);
    const QPoint ends[2] = {QPoint(a.x, a.y), QPoint(b.x, b.y)};
    if (bMissesClip(BoundsOf(ends, 2), nPenMargin(pen))) return;
    if (pen.nRop == R2_COPYPEN) {
      GatherLine(pen, GetDeviceClip(), QLine(a.x, a.y, b.x, b.y));
      return;
    }
  }
  const CPoint ends[2] = {from, to};
  AddOp(EPaintOp::kLine, pen, CPaintBrush{}, AddPoints(ends, 2), 2);
  Submit();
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
  const CPaintPen pen = PenKey();
  const int nFirst = AddPoints(pPoints, nCount);
  if (bMissesClip(BoundsOf(m_pChunk->points.data() + nFirst, nCount), nPenMargin(pen))) {
    m_pChunk->points.resize(static_cast<size_t>(nFirst));
    return;
  }
  AddOp(EPaintOp::kPolyline, pen, CPaintBrush{}, nFirst, nCount);
  Submit();
}

void CQPainterDC::DoPolygon(const CPoint* pPoints, int nCount) {
  const CPaintPen penKey = PenKey();
  const int nFirst = AddPoints(pPoints, nCount);
  if (bMissesClip(BoundsOf(m_pChunk->points.data() + nFirst, nCount), nPenMargin(penKey))) {
    m_pChunk->points.resize(static_cast<size_t>(nFirst));
    return;
  }
  // A member far out of zoom lands on one line of pixels: its fill covers no
  // pixel and the painter draws just its closed edges, exactly the pixels of
  // those edges as lines of a plain one-pixel pen. They join the gathered
  // lines then, as a zoomed-out plan has thousands of such polygons.
  const CPen& pen = GetCurrentPen();
  CPaintChunk& c = *m_pChunk;
  if (m_bHold && GetROP2() == R2_COPYPEN && pen.m_nStyle == PS_SOLID && nPenWidthPixels(pen) <= 1 &&
      bHasNoArea(c.points.data() + nFirst, nCount)) {
    const CPaintPen key{true, pen, R2_COPYPEN, nPenWidthPixels(pen)};
    const CRect clip = GetDeviceClip();
    // The edges are taken off the points before they are gathered: gathering
    // may hand the chunk, points and all, to the painter.
    // An edge of no length (two corners on one pixel, half the edges of a
    // zoomed-out plan) is left out: its pixel is the end of an edge of some
    // length before or after it, which the painter draws anyway, as the
    // polygon's points are not all on one pixel.
    std::vector<QLine>& edges = m_edges;
    edges.clear();
    for (int i = 0; i < nCount; ++i) {
      const QPoint& a = c.points[static_cast<size_t>(nFirst + i)];
      const QPoint& b = c.points[static_cast<size_t>(nFirst + (i + 1) % nCount)];
      if (a == b) continue;
      // An edge going back over one drawn before it: the painter's one-pixel
      // lines cover the same pixels in either direction (clipped or not), so
      // a member squeezed to a line draws that line once.
      if (std::find(edges.begin(), edges.end(), QLine(b, a)) != edges.end()) continue;
      edges.emplace_back(a, b);
    }
    c.points.resize(static_cast<size_t>(nFirst));
    for (const QLine& edge : edges) GatherLine(key, clip, edge);
    return;
  }
  AddOp(EPaintOp::kPolygon, penKey, BrushKey(), nFirst, nCount);
  Submit();
}

void CQPainterDC::DoRectangle(const CRect& rect) {
  const CPaintPen pen = PenKey();
  const QRect rc = InclusiveRect(DeviceRect(rect));
  if (bMissesClip(rc, nPenMargin(pen))) return;
  AddOp(EPaintOp::kRectangle, pen, BrushKey()).rect = rc;
  Submit();
}

void CQPainterDC::DoEllipse(const CRect& rect) {
  const CPaintPen pen = PenKey();
  const QRect rc = InclusiveRect(DeviceRect(rect));
  if (bMissesClip(rc, nPenMargin(pen))) return;
  AddOp(EPaintOp::kEllipse, pen, BrushKey()).rect = rc;
  Submit();
}

void CQPainterDC::DoArc(const CRect& rect, CPoint ptStart, CPoint ptEnd) {
  const CRect rc = DeviceRect(rect);
  const CPaintPen pen = PenKey();
  const QRect bounds = InclusiveRect(rc);
  if (bMissesClip(bounds, nPenMargin(pen))) return;
  const double cx = (rc.left + rc.right) / 2.0;
  const double cy = (rc.top + rc.bottom) / 2.0;
  const double a1 = AngleOnOutput(cx, cy, LPtoDP(ptStart));
  const double a2 = AngleOnOutput(cx, cy, LPtoDP(ptEnd));
  double span = a2 - a1;
  if (span <= 0) span += 360.0;
  CPaintOp& op = AddOp(EPaintOp::kArc, pen, CPaintBrush{});
  op.rect = bounds;
  op.nAngle = static_cast<int>(std::lround(a1 * 16));
  op.nSpan = static_cast<int>(std::lround(span * 16));
  Submit();
}

// ------------------------------------------------------------ texts

CPaintFont CQPainterDC::FontKey(const CFont& font, int nPixels) const {
  // The angle and the width ask nothing of the Qt font: labels at every angle share one.
  CPaintFont key{font, nPixels};
  key.font.m_nEscapement = key.font.m_nOrientation = key.font.m_nWidth = key.font.m_nHeight = 0;
  return key;
}

const CQPainterDC::CFontSizes& CQPainterDC::QtSizes(const CFont& font) const {
  const int nPixels = nFontHeightPixels(font);
  if (m_fontKey && nPixels == m_nLastFontPixels && font == m_lastFont) return m_sizes;
  m_lastFont = font;
  m_nLastFontPixels = nPixels;
  CPaintFont key = FontKey(font, nPixels);
  if (!m_fontKey || !(*m_fontKey == key)) {
    // The last font measured on this thread on a device of the same
    // resolution: a printout's context lives one page, and every page
    // measures the same font.
    struct CMeasured {
      CPaintFont key;
      int nDpi = 0;
      CFontSizes sizes;
    };
    thread_local std::optional<CMeasured> lastMeasured;
    const int nDpi = m_pDevice ? m_pDevice->logicalDpiY() : 0;
    m_metrics.reset();
    if (m_pDevice && lastMeasured && lastMeasured->nDpi == nDpi && lastMeasured->key == key) {
      m_sizes = lastMeasured->sizes;
    } else {
      m_metrics.emplace(QtFontOf(key), m_pDevice);
      m_sizes = CFontSizes{m_metrics->ascent(), m_metrics->descent(), m_metrics->height()};
      if (m_pDevice) lastMeasured = CMeasured{key, nDpi, m_sizes};
    }
    m_fontKey = std::move(key);
    m_widths.clear();
  }
  return m_sizes;
}

int CQPainterDC::TextWidth(const CString& text) const {
  auto it = m_widths.find(text.str());
  if (it == m_widths.end()) {
    // The metrics are made when a width is first asked for in the font.
    if (!m_metrics) m_metrics.emplace(QtFontOf(*m_fontKey), m_pDevice);
    it = m_widths.emplace(text.str(), m_metrics->horizontalAdvance(QString::fromUtf8(text.c_str()))).first;
  }
  return it->second;
}

void CQPainterDC::DoTextOut(CPoint pt, const CString& text) {
  const CFont& font = GetCurrentFont();
  // The font first: the width is measured in it.
  const CFontSizes& sizes = QtSizes(font);
  const CPoint p = LPtoDP(pt);
  // Every pixel of the text lies within its length of its point, turned or
  // not: each character is narrower than four times the font's height.
  const int nReach = (text.GetLength() * 4 + 2) * std::max(1, sizes.nHeight);
  if (bMissesClip(QRect(p.x, p.y, 1, 1), nReach)) return;
  const UINT align = GetTextAlign();
  const UINT horizontal = align & kTextAlignHorizontalMask;
  const bool bOpaque = GetBkMode() == OPAQUE;
  const bool bSmudge = !IsPrinting() && nFontHeightPixels(font) < kReadableTextPixels;
  // The width places a centred or right-aligned text and sizes its filled
  // box or its smudge; a plain text standing on its left end needs none,
  // and measuring is a second shaping of the text.
  const int width = horizontal == TA_CENTER || horizontal == TA_RIGHT || bOpaque || bSmudge ? TextWidth(text) : 0;

  int x = 0;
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

  // The label's frame on the device: its place, turned by the font's angle.
  // The turn is asked of Qt once for each angle met (a plan's labels share a
  // few), and the frame made of it is the one translating and then rotating
  // makes: the same four numbers and offsets.
  if (!m_turn || m_turn->first != font.m_nEscapement) {
    QTransform turn;
    if (font.m_nEscapement != 0) turn.rotate(-font.m_nEscapement / 10.0);
    m_turn.emplace(font.m_nEscapement, turn);
  }
  const QTransform& turn = m_turn->second;
  const QTransform frame(turn.m11(), turn.m12(), turn.m21(), turn.m22(), p.x, p.y);
  // A smudge's line, across the middle of the text's height, in its frame.
  const int yMiddle = y - sizes.nAscent + sizes.nHeight / 2;
  const QLineF smudge(x, yMiddle, x + std::max(0, width - 1), yMiddle);
  if (bSmudge && m_bHold && GetROP2() == R2_COPYPEN && !bOpaque) {
    // Glyphs a pixel or two high are a smudge nobody can read, and shaping
    // thousands of them is most of a zoomed-out plan's paint: the screen
    // shows a one-pixel line of the text's colour where the text stands.
    // It joins the lines gathered around it (a plan's black labels among
    // black lines), so a label changes neither the painter's pen nor its
    // frame. Paper keeps every text. (The painter's own transform is the
    // device's: the context reset it and every text takes its frame back.)
    const CPen pen(PS_SOLID, 1, GetTextColor());
    GatherLine(CPaintPen{true, pen, R2_COPYPEN, nPenWidthPixels(pen)}, GetDeviceClip(), frame.map(smudge).toLine());
    return;
  }
  CPaintChunk& c = *m_pChunk;
  if (m_nChunkFont < 0 || !(c.fonts[static_cast<size_t>(m_nChunkFont)] == *m_fontKey)) {
    m_nChunkFont = static_cast<int>(c.fonts.size());
    c.fonts.push_back(*m_fontKey);
  }
  CPaintText& label = c.texts.emplace_back();
  label.text = text.str();
  label.nFont = m_nChunkFont;
  label.frame = frame;
  label.x = x;
  label.yTop = y - sizes.nAscent;
  label.nWidth = width;
  label.nHeight = sizes.nHeight;
  label.bOpaque = bOpaque;
  label.background = GetBkColor();
  label.colour = GetTextColor();
  label.bSmudge = bSmudge;
  label.smudge = smudge.toLine();
  CPaintOp& op = c.ops.emplace_back();
  op.eKind = EPaintOp::kText;
  op.nRop = GetROP2();
  op.clip = GetDeviceClip();
  op.nFirst = static_cast<int>(c.texts.size()) - 1;
  Submit();
}

CSize CQPainterDC::DoGetTextExtentPixels(const CString& text) const {
  // The font first: the width is measured in it.
  const int nHeight = QtSizes(GetCurrentFont()).nHeight;
  return CSize(TextWidth(text), nHeight);
}

// ------------------------------------------------------------ pixels

void CQPainterDC::DoInvertRect(const CRect& rect) {
  if (!m_side.bRasterOps()) return;  // paper keeps no pixels to invert
  AddOp(EPaintOp::kInvertRect, CPaintPen{}, CPaintBrush{}).rect = QtRect(rect);
  Submit();
}

void CQPainterDC::DoInvertPixel(CPoint pt) {
  if (!m_side.bRasterOps()) return;
  const CPoint ptDevice = LPtoDP(pt);
  AddOp(EPaintOp::kInvertPixel, CPaintPen{}, CPaintBrush{}).rect = QRect(ptDevice.x, ptDevice.y, 1, 1);
  Submit();
}

void CQPainterDC::DoFillSolidRect(const CRect& rect, COLORREF color) {
  CPaintOp& op = AddOp(EPaintOp::kFillRect, CPaintPen{}, CPaintBrush{});
  op.rect = QtRect(rect);
  op.colour = color;
  Submit();
}

void CQPainterDC::DoStretchBlt(const CRect& dest, const CBitmapImage& image) {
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
  CPaintOp& op = AddOp(EPaintOp::kImage, CPaintPen{}, CPaintBrush{});
  op.bMirror = b.x < a.x;
  op.rect = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
  op.nFirst = static_cast<int>(m_pChunk->images.size());
  m_pChunk->images.push_back(std::move(qimage));
  Submit();
}
