#include "model/draw_context.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "geometry/plane.h"
#include "model/display_items.h"
#include "model/document_link.h"
#include "model/draw_link.h"
#include "model/draw_utils.h"
#include "model/dxf_settings.h"
#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"

namespace {

// Segments longer than this after clipping are drawn solid.
constexpr double kLongSegment = 1000000.0;
// A pattern finer than this many pieces per segment is drawn solid.
constexpr double kMaxPatternPieces = 1000000.0;

constexpr COLORREF kBlack = RGB(0, 0, 0);

// The directions of a whole circle's chords from angle 0 (the angles reached
// by adding 3.6 degrees, each with its cosine and sine), worked out once: a
// circle starts at 0, so most circles find every chord end here instead of
// asking the library for a sine and a cosine per chord.
struct CChordDirections {
  std::vector<double> angle, cosine, sine;
  CChordDirections() {
    for (double a = 0.0;;) {
      angle.push_back(a);
      cosine.push_back(std::cos(dDegToRad(a)));
      sine.push_back(std::sin(dDegToRad(a)));
      if (!(360.0 - a > 0.0005)) break;
      a += std::min(3.6, 360.0 - a);
    }
  }
};
const CChordDirections& ChordDirections() {
  static const CChordDirections directions;
  return directions;
}

CPen NullPenOf(const CPen& pen) { return CPen(PS_NULL, pen.m_nWidth, pen.m_color); }

// Along the segment from a at distance s (plan distance, z interpolated).
CGPoint PointAt(const CGPoint& a, const CGPoint& b, double dLength, double s) {
  if (dLength <= 0.0) return a;
  const double t = s / dLength;
  return CGPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

}  // namespace

// ---------------------------------------------------------------------------
// CRDrawRecord

CRDrawRecord::CRDrawRecord(CRShowMode* pShowMode, CRLayers* pLayers, int nCurrentLayer)
    : m_pShowMode(pShowMode), m_pLayers(pLayers), m_nCurrentLayer(nCurrentLayer) {
  if (m_pShowMode) {
    m_nSavedItem54 = m_pShowMode->nGetValue(SHOW_BACKGROUND);
    m_pShowMode->vSetValue(SHOW_BACKGROUND, 0);
  }
}

CRDrawRecord::~CRDrawRecord() {
  if (m_pShowMode) m_pShowMode->vSetValue(SHOW_BACKGROUND, m_nSavedItem54);
}

bool bIsHighlightMode(int nDrawMode) { return static_cast<short>(nDrawMode) >= 100; }

// ---------------------------------------------------------------------------
// Construction

CRDrawContext::CRDrawContext(CDC& dc, const CRDrawView& view, int nOutputMode, CRDrawRecord* pRecord)
    : m_dc(dc), m_view(view) {
  static std::atomic<unsigned long long> s_nContexts{0};
  m_nSerial = ++s_nContexts;
  if (pRecord) {
    m_pShowMode = pRecord->m_pShowMode;
    m_pLayers = pRecord->m_pLayers;
  } else {
    m_pShowMode = view.m_pShowMode;
    m_pLayers = view.m_pLayers;
  }
  m_pTransform = view.m_pTransform ? view.m_pTransform : &m_defaultTransform;

  // The device's clip box, widened.
  CRect box;
  m_dc.GetClipBox(&box);
  m_dc.LPtoDP(&box);
  m_dc.DPtoLP(&box);
  m_rcClip = ClipRectOf(box, *m_pTransform);

  m_pObject = nullptr;
  m_nColor = 0;
  m_nRecord = 1;
  m_bLocked = 0;
  m_nLineType = LINETYPE_CONTINUOUS;
  m_nOutputMode = nOutputMode;

  m_ownBrush = CBrush(RGB(255, 255, 255));
  m_oldBrush = m_dc.SelectObject(m_ownBrush);
  m_ownPen = CPen(PS_SOLID, 1, kBlack);
  m_oldPen = vSelectDevicePen(m_ownPen);

  if (bIsShown(SHOW_ALL_LAYERS)) {
    m_nCurrentLayer = -1;
  } else {
    m_nCurrentLayer = pRecord ? pRecord->m_nCurrentLayer : view.m_nFrameLayer;
  }
  m_bClipping = true;
}

CRDrawContext::~CRDrawContext() {
  m_dc.SelectObject(m_oldBrush);
  m_dc.SelectObject(m_oldPen);
}

CGRect ClipRectOf(CRect box, const CGViewTransform& transform) {
  box.left -= 20;
  box.right += 20;
  if (box.top >= box.bottom) {
    box.top += 20;
    box.bottom -= 20;
  } else {
    box.top -= 20;
    box.bottom += 20;
  }
  CGRect rect = transform.vToWorldRect(box);
  rect.vNormalize();
  return rect;
}

void CRDrawContext::vSetClipRect(const CGRect& rect) { m_rcClip = rect; }

void CRDrawContext::vSetShownRect(const CGRect& rect) {
  m_rcShown = rect;
  m_rcShown.vNormalize();
  m_bShownRect = true;
}

bool CRDrawContext::bOutsideShown(const CGPoint* pPoints, int nCount) const {
  if (!m_bShownRect || nCount <= 0 || bDxfMode()) return false;
  double l = pPoints[0].x, r = l, b = pPoints[0].y, t = b;
  for (int i = 1; i < nCount; ++i) {
    l = std::min(l, pPoints[i].x);
    r = std::max(r, pPoints[i].x);
    b = std::min(b, pPoints[i].y);
    t = std::max(t, pPoints[i].y);
  }
  // The pen's width is in logical units; one more for its rounding.
  const double dScale = std::fabs(m_pTransform->dScale);
  if (!(dScale > 0.0)) return false;
  const double m = (std::abs(m_dc.GetCurrentPen().m_nWidth) + 1) / dScale;
  const CGRect& s = m_rcShown;
  return r + m < s.left || l - m > s.right || t + m < s.bottom || b - m > s.top;
}

void CRDrawContext::vShiftMode(bool bUp) {
  m_nOutputMode += bUp ? DRAWOUT_BACKGROUND_SHIFT : -DRAWOUT_BACKGROUND_SHIFT;
}

// ---------------------------------------------------------------------------
// Queries

bool CRDrawContext::bLayerVisible(int nLayer) const {
  if (m_pLayers == nullptr) return true;
  if (m_nCurrentLayer == -1 && !m_pLayers->bIsBackground(nLayer)) return true;
  return m_pLayers->bIsVisible(nLayer, m_nCurrentLayer);
}

bool CRDrawContext::bUseColours() const { return !(m_nOutputMode == DRAWOUT_PRINT && !bGetOptionFlag(3)); }

WORD CRDrawContext::nColorFor(WORD nColor, int nDrawMode) const {
  return bIsHighlightMode(nDrawMode) ? kHighlightColor : nColor;
}

// ---------------------------------------------------------------------------
// State for the point buffer

CRObject* CRDrawContext::pSetObject(CRObject* pObject, int nDrawMode) {
  CRObject* pOld = m_pObject;
  if (!m_bLocked) m_pObject = bIsHighlightMode(nDrawMode) ? nullptr : pObject;
  return pOld;
}

bool CRDrawContext::bSetLock(bool bLock) {
  const bool bOld = m_bLocked != 0;
  m_bLocked = bLock ? 1 : 0;
  return bOld;
}

bool CRDrawContext::bRecording() const {
  return m_nRecord != 0 && m_nOutputMode != DRAWOUT_DXF && m_view.m_pPntBuffer != nullptr;
}

// ---------------------------------------------------------------------------
// Pens, brushes and line types

CPen CRDrawContext::vSelectDevicePen(const CPen& pen) {
  return m_dc.SelectObject(pen.m_nWidth == kInvisiblePenWidth ? NullPenOf(pen) : pen);
}

bool CRDrawContext::bPenDrawable() const { return m_dc.GetCurrentPen().m_nWidth != kInvisiblePenWidth; }

void CRDrawContext::vSelectPen(const CPen& pen) {
  m_ownPen = pen;
  vSelectDevicePen(m_ownPen);
}

void CRDrawContext::vSelectBrush(const CBrush& brush) {
  m_ownBrush = brush;
  m_dc.SelectObject(m_ownBrush);
}

void CRDrawContext::vSetLineType(int nType, double dDash, double dGap, double dDot, int /*nFlag*/) {
  m_nLineType = nType;
  m_dDash = dDash;
  m_dGap = dGap;
  m_dDot = dDot;
  if (bDxfMode() && bPenDrawable()) {
    vDxfAnnounceLayer();
    vDxfAnnounceLineType();
  }
}

void CRDrawContext::vUseLineType(int nIndex) {
  CRLineTypeValues values;
  if (!bGetDocLineType(m_view.m_pDoc, nIndex, values)) return;
  vSetLineType(values.nType, values.nDash, values.nGap, values.nDot, 0);
}

int CRDrawContext::nGetDxfColour(const CString& sLayerName) const {
  if (m_pDxfWriter || m_pDxfSettings) return DxfSettings().nGetColour(sLayerName);
  return CRDxfSettings::Read()->nGetColour(sLayerName);
}

// ---------------------------------------------------------------------------
// Segments

bool CRDrawContext::bDrawLine(const CGPoint& a, const CGPoint& b) {
  vRecordSegment(a, b);
  vDrawSegmentNoRecord(a, b);
  return true;
}

void CRDrawContext::vRecordSegment(const CGPoint& a, const CGPoint& b) {
  if (bRecording()) m_view.m_pPntBuffer->vAddSeg(static_cast<short>(m_nColor), m_pObject, a, b);
}

void CRDrawContext::vDrawSegmentNoRecord(const CGPoint& a, const CGPoint& b) {
  if (bDxfMode() && bPenDrawable()) {
    vDxfSegment(a, b);
    return;
  }
  // A line of the null pen leaves nothing on any device: the invisible
  // lines that only record a shape for picking (thousands in a plan) stop
  // here. Black output draws with the context's own pen, which an
  // invisible width turns into the null pen as it is selected.
  const bool bBlack = !bUseColours();
  const CPen& drawn = bBlack ? m_ownPen : m_dc.GetCurrentPen();
  if (drawn.m_nStyle == PS_NULL || (bBlack && drawn.m_nWidth == kInvisiblePenWidth)) return;
  const CGPoint ends[2] = {a, b};
  if (bOutsideShown(ends, 2)) return;
  CPen previous;
  if (bBlack) previous = vSelectDevicePen(CPen(m_ownPen.m_nStyle, m_ownPen.m_nWidth, kBlack));
  CGPoint p = a;
  CGPoint q = b;
  if (bClipSeg(p, q)) {
    // A continuous line is one device line however long; only a pattern
    // asks for the length.
    if (m_nLineType == LINETYPE_CONTINUOUS || dDistXY(p.x, p.y, q.x, q.y) > kLongSegment) {
      vDeviceLine(p, q);
    } else {
      vDrawStyledSeg(p, q);
    }
  }
  if (bBlack) m_dc.SelectObject(previous);
}

void CRDrawContext::vDeviceLine(const CGPoint& a, const CGPoint& b) {
  if (!bPainting()) return;
  m_dc.MoveTo(m_pTransform->vToDevice(a));
  m_dc.LineTo(m_pTransform->vToDevice(b));
}

void CRDrawContext::vDrawStyledSeg(const CGPoint& a, const CGPoint& b) {
  if (m_nLineType == LINETYPE_CONTINUOUS) {
    vDeviceLine(a, b);
    return;
  }
  const double L = dDistXY(a.x, a.y, b.x, b.y);
  double dash = m_dDash;
  const double gap = m_dGap;
  double dot = m_dDot;
  const auto piece = [&](double s, double e) { vDeviceLine(PointAt(a, b, L, s), PointAt(a, b, L, e)); };

  switch (m_nLineType) {
    case LINETYPE_CONTINUOUS:
      vDeviceLine(a, b);
      return;
    case LINETYPE_DASHED:
    case LINETYPE_DOT:
    case LINETYPE_SMALLDOT: {
      const double period = dash + gap;
      const double n = period > 0.0 ? std::trunc((L - dash) / period) : 0.0;
      const double g = n != 0 ? gap + (L - n * period - dash) / n : gap;
      // A pattern that does not advance, or is too fine to draw stroke by stroke, is drawn solid.
      if (!(dash + g > 0.0) || L / (dash + g) > kMaxPatternPieces) {
        vDeviceLine(a, b);
        return;
      }
      for (double s = 0.0; s < L; s += dash + g) piece(s, std::min(s + dash, L));
      return;
    }
    case LINETYPE_DASHDOT: {
      const double period = dash + 2 * gap + dot;
      if (!(period > 0.0) || L / period > kMaxPatternPieces) {
        vDeviceLine(a, b);
        return;
      }
      const double n = std::trunc((L - dash) / period);
      if (n == 0) {
        vDeviceLine(a, b);
        return;
      }
      const double g = gap + (L - n * period - dash) / (2 * n);
      const double m = std::trunc((L - dash) / (dash + 2 * g + dot));
      if (m == 0) {
        vDeviceLine(a, b);
        return;
      }
      const double g2 = ((L - dash) - m * (dash + dot)) / (2 * m);
      double s = 0.0;
      for (int k = 0; k < static_cast<int>(m); ++k) {
        piece(s, s + dash);
        s += dash + g2;
        piece(s, s + dot);
        s += dot + g2;
      }
      piece(s, L);
      return;
    }
    case LINETYPE_DASHDOTDOT: {
      const double period = dash + 3 * gap + 2 * dot;
      if (!(period > 0.0) || L / period > kMaxPatternPieces) {
        vDeviceLine(a, b);
        return;
      }
      const double n = std::trunc((L - dash) / period);
      const double g = n != 0 ? gap + (L - n * period - dash) / (3 * n) : gap;
      double s = 0.0;
      while (s < L) {
        // A dash or dot cut at the end keeps its cut length for the rest of the segment.
        if (s + dash > L) dash = L - s;
        piece(s, s + dash);
        const double t1 = s + dash + g;
        if (L < t1) break;
        if (t1 + dot > L) dot = L - t1;
        piece(t1, t1 + dot);
        const double t2 = t1 + dot + g;
        if (L < t2) break;
        if (t2 + dot > L) dot = L - t2;
        piece(t2, t2 + dot);
        const double sNext = t2 + dot + g;
        if (!(sNext > s)) break;
        s = sNext;
      }
      return;
    }
    default:
      return;  // types above 5 draw nothing
  }
}

bool CRDrawContext::bClipSeg(CGPoint& a, CGPoint& b) const {
  const CGRect& r = m_rcClip;
  if (r.bContains(a) && r.bContains(b)) return true;

  CGPoint* pRight = a.x >= b.x ? &a : &b;
  CGPoint* pLeft = pRight == &a ? &b : &a;
  CGPoint* pUpper = a.y >= b.y ? &a : &b;
  CGPoint* pLower = pUpper == &a ? &b : &a;

  if (pLeft->x > r.right || r.left > pRight->x || r.bottom > pUpper->y || r.top < pLower->y) return false;

  if (std::fabs(a.x - b.x) < 0.01) {
    pUpper->y = std::min(pUpper->y, r.top);
    pLower->y = std::max(pLower->y, r.bottom);
    return true;
  }

  const double edges[4][4] = {{r.left, r.top, r.right, r.top},
                              {r.right, r.top, r.right, r.bottom},
                              {r.right, r.bottom, r.left, r.bottom},
                              {r.left, r.bottom, r.left, r.top}};
  bool bHit = false;
  for (const auto& e : edges) {
    double x = 0, y = 0;
    if (bSegIntersectXY(a.x, a.y, b.x, b.y, e[0], e[1], e[2], e[3], x, y)) {
      bHit = true;
      break;
    }
  }
  if (!bHit) return false;

  // The other coordinate on the line through the two current points.
  const auto yAtX = [&](double x) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (std::fabs(dx) < 0.001 || std::fabs(dy) < 0.001) return a.y;
    const double k = dy / dx;
    return a.y - k * a.x + k * x;
  };
  const auto xAtY = [&](double y) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (std::fabs(dx) < 0.001 || std::fabs(dy) < 0.001) return a.x;
    const double k = dy / dx;
    return (y - (a.y - k * a.x)) / k;
  };
  if (pRight->x > r.right) {
    pRight->y = yAtX(r.right);
    pRight->x = r.right;
  }
  if (pLeft->x < r.left) {
    pLeft->y = yAtX(r.left);
    pLeft->x = r.left;
  }
  if (pLower->y < r.bottom) {
    pLower->x = xAtY(r.bottom);
    pLower->y = r.bottom;
  }
  if (pUpper->y > r.top) {
    pUpper->x = xAtY(r.top);
    pUpper->y = r.top;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Rectangles and polygons

void CRDrawContext::vDrawRect(const CGPoint& p, const CGPoint& q, bool bFilled) {
  const CGPoint corners[4] = {p, CGPoint(q.x, p.y, 0.0), q, CGPoint(p.x, q.y, 0.0)};
  if (bFilled && bPainting()) {
    const CPoint pd = m_pTransform->vToDevice(p);
    const CPoint qd = m_pTransform->vToDevice(q);
    const CPen previous = m_dc.SelectObject(NullPenOf(m_dc.GetCurrentPen()));
    m_dc.Rectangle(pd.x + 2, pd.y - 2, qd.x + 3, qd.y - 3);
    m_dc.SelectObject(previous);
  }
  for (int i = 0; i < 4; ++i) bDrawLine(corners[i], corners[(i + 1) % 4]);
}

void CRDrawContext::vDrawPointArray(const CGPointArray& points) {
  const std::vector<CGPoint> copy(points.begin(), points.end());
  vDrawPolygon(copy.data(), static_cast<int>(copy.size()));
}

int CRDrawContext::nDrawOutline(const CGPoint* pPoints, int nCount) {
  for (int i = 0; i < nCount; ++i) vDrawSegmentNoRecord(pPoints[i], pPoints[(i + 1) % nCount]);
  return nCount;
}

void CRDrawContext::vDrawPolygon(const CGPoint* pPoints, int nCount) {
  if (pPoints == nullptr || nCount <= 0) return;
  if (bRecording()) m_view.m_pPntBuffer->vAddPolygon(static_cast<short>(m_nColor), m_pObject, pPoints, nCount);
  if (bDxfMode() && bPenDrawable()) {
    vDxfPolygon(pPoints, nCount);
    return;
  }
  if (bOutsideShown(pPoints, nCount)) return;
  // A plan of many small polygons would otherwise allocate twice for each:
  // the buffers are kept per thread (drawing a polygon never draws another),
  // reached from the thread's own block (initial-exec) rather than looked up
  // through a call at every polygon.
  struct CBuffers {
    CGPointArray clipped;
    std::vector<CPoint> device;
  };
  [[gnu::tls_model("initial-exec")]] static thread_local CBuffers buffers;
  std::vector<CPoint>& device = buffers.device;
  device.clear();
  // A polygon inside the clip, as nearly every one of a plan is, is mapped
  // as it came: clipping hands back the same points.
  bool bInside = true;
  for (int i = 0; i < nCount && bInside; ++i) bInside = m_rcClip.bContains(pPoints[i]);
  if (bInside) {
    if (!bPainting()) return;
    for (int i = 0; i < nCount; ++i) device.push_back(m_pTransform->vToDevice(pPoints[i]));
  } else {
    CGPointArray& clipped = buffers.clipped;
    clipped.RemoveAll();
    for (int i = 0; i < nCount; ++i) clipped.Add(pPoints[i]);
    if (!bClipPolygon(clipped) || !bPainting()) return;
    for (const CGPoint& p : clipped) device.push_back(m_pTransform->vToDevice(p));
  }
  if (m_nLineType == LINETYPE_CONTINUOUS) {
    if (bUseColours()) {
      m_dc.Polygon(device.data(), static_cast<int>(device.size()));
    } else {
      const CPen& current = m_dc.GetCurrentPen();
      const CPen previous = vSelectDevicePen(CPen(current.m_nStyle, current.m_nWidth, kBlack));
      m_dc.Polygon(device.data(), static_cast<int>(device.size()));
      m_dc.SelectObject(previous);
    }
    return;
  }
  const CPen previous = m_dc.SelectObject(NullPenOf(m_dc.GetCurrentPen()));
  m_dc.Polygon(device.data(), static_cast<int>(device.size()));
  m_dc.SelectObject(previous);
  nDrawOutline(pPoints, nCount);
}

bool CRDrawContext::bClipPolygon(CGPointArray& points) const {
  const CGRect& r = m_rcClip;
  bool bAllInside = true;
  for (const CGPoint& p : points) bAllInside = bAllInside && r.bContains(p);
  if (bAllInside) return !points.IsEmpty();

  constexpr double kReach = 1000000.0;
  struct Side {
    CGPoint a, b;
    double dInward;
  };
  const Side sides[4] = {
      {CGPoint(r.right + kReach, r.top), CGPoint(r.left - kReach, r.top), 270.0},
      {CGPoint(r.left - kReach, r.bottom), CGPoint(r.right + kReach, r.bottom), 90.0},
      {CGPoint(r.right, r.bottom - kReach), CGPoint(r.right, r.top + kReach), 180.0},
      {CGPoint(r.left, r.top + kReach), CGPoint(r.left, r.bottom - kReach), 0.0},
  };
  for (const Side& side : sides) {
    const int n = points.GetSize();
    if (n == 0) return false;
    std::vector<std::pair<CGPoint, int>> crossings;
    for (int i = 0; i < n; ++i) {
      CGPoint x = points[i];
      if (bSegIntersect(points[i], points[(i + 1) % n], side.a, side.b, x)) crossings.emplace_back(x, i);
    }
    if (crossings.empty()) {
      // Wholly on one side: outside when the first point lies outside or on the line.
      const CGPoint& p = points[0];
      bool bOutside = false;
      if (side.dInward == 270.0) bOutside = p.y >= r.top;
      if (side.dInward == 90.0) bOutside = p.y <= r.bottom;
      if (side.dInward == 180.0) bOutside = p.x >= r.right;
      if (side.dInward == 0.0) bOutside = p.x <= r.left;
      if (bOutside) {
        points.RemoveAll();
        return false;
      }
      continue;
    }
    if (crossings.size() != 2) continue;
    const CGPoint x1 = crossings[0].first;
    const int i = crossings[0].second;
    const CGPoint x2 = crossings[1].first;
    const int j = crossings[1].second;
    CGPointArray chainA, chainB;
    for (int k = 0; k <= i; ++k) chainA.Add(points[k]);
    chainA.Add(x1);
    chainA.Add(x2);
    for (int k = j + 1; k < n; ++k) chainA.Add(points[k]);
    chainB.Add(x1);
    for (int k = i + 1; k <= j; ++k) chainB.Add(points[k]);
    chainB.Add(x2);
    CGPoint foot = chainA[0];
    bPerpFoot(side.a, side.b, chainA[0], foot);
    const double dir = dGetDirection(foot, chainA[0]);
    points = bSameAngle(dir, side.dInward, 0.1) ? chainA : chainB;
  }
  return !points.IsEmpty();
}

bool CRDrawContext::bOnClipBorder(const CGPoint& a, const CGPoint& b) const {
  const CGRect& r = m_rcClip;
  const CGPoint corners[4] = {CGPoint(r.left, r.top), CGPoint(r.right, r.top), CGPoint(r.right, r.bottom),
                              CGPoint(r.left, r.bottom)};
  for (int i = 0; i < 4; ++i) {
    const CGPoint& s = corners[i];
    const CGPoint& e = corners[(i + 1) % 4];
    if (dDistToSeg(a, s, e) <= 0.1 && dDistToSeg(b, s, e) <= 0.1) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Circles and arcs

void CRDrawContext::vDrawCircle(const CGPoint& centre, double dRadius, bool bFilled) {
  if (bRecording()) m_view.m_pPntBuffer->vAddCircle(static_cast<short>(m_nColor), m_pObject, centre, dRadius);
  if (bDxfMode() && bPenDrawable()) {
    vDxfCircle(centre, dRadius);
    return;
  }
  const CGPoint start(centre.x + dRadius, centre.y, 0.0);
  vDrawArcPath(centre, dRadius, start, start, bFilled);
}

void CRDrawContext::vDrawArc(const CGPoint& centre, double dRadius, const CGPoint& start, const CGPoint& end) {
  if (bRecording()) m_view.m_pPntBuffer->vAddArc(static_cast<short>(m_nColor), m_pObject, start, end, centre, dRadius);
  if (bDxfMode() && bPenDrawable()) {
    vDxfArc(centre, dRadius, start, end);
    return;
  }
  vDrawArcPath(centre, dRadius, start, end, false);
}

bool CRDrawContext::bDrawNativeArc(const CGPoint& centre, double r, double a1, double a2) {
  const auto pointAt = [&](double angle) {
    return CGPoint(centre.x + r * std::cos(dDegToRad(angle)), centre.y + r * std::sin(dDegToRad(angle)), 0.0);
  };
  const CPoint tl = m_pTransform->vToDevice(CGPoint(centre.x - r, centre.y + r, 0.0));
  const CPoint br = m_pTransform->vToDevice(CGPoint(centre.x + r, centre.y - r, 0.0));
  CPoint from = m_pTransform->vToDevice(pointAt(a1));
  CPoint to = m_pTransform->vToDevice(pointAt(a2));
  const CPoint mid = m_pTransform->vToDevice(pointAt((a1 + a2) / 2));
  // The device draws counter-clockwise as seen on the output; a transformation
  // that mirrors turns the arc round, so its ends swap.
  CPoint seen[3] = {from, mid, to};
  m_dc.LPtoDP(seen, 3);
  const double cross = double(seen[1].x - seen[0].x) * double(seen[2].y - seen[0].y) -
                       double(seen[1].y - seen[0].y) * double(seen[2].x - seen[0].x);
  const bool bFull = a2 - a1 >= 360.0 - 0.0005;
  if (!bFull && cross == 0.0) return false;  // too small to tell its turn: chords
  // Device y points down, so counter-clockwise on the output has a negative cross product.
  if (!bFull && cross > 0.0) std::swap(from, to);
  if (bFull) to = from;
  m_dc.Arc(CRect(tl.x, tl.y, br.x, br.y), from, to);
  return true;
}

void CRDrawContext::vDrawArcPath(const CGPoint& centre, double dRadius, const CGPoint& start, const CGPoint& end,
                                 bool bFilled) {
  if (std::fabs(dRadius) <= 0.0005) return;
  const double r = std::fabs(dRadius);
  if (m_nLineType < LINETYPE_CONTINUOUS || m_nLineType > LINETYPE_SMALLDOT) return;

  const double a1 = dGetDirection(centre, start);
  double a2 = dGetDirection(centre, end);
  while (a2 - a1 <= 0.0005) a2 += 360.0;

  const auto sweep = [&](double len) { return len / r / dPI * 180.0; };
  // The pattern elements as sweeps; odd positions are gaps. (A fixed array:
  // drawing many arcs allocates nothing per arc.)
  std::array<double, 6> cycle{};
  size_t nCycle = 0;
  const auto setCycle = [&](std::initializer_list<double> elements) {
    nCycle = 0;
    for (const double e : elements) cycle[nCycle++] = e;
  };
  switch (m_nLineType) {
    case LINETYPE_CONTINUOUS:
      setCycle({sweep(4 * dPI * r)});
      break;
    case LINETYPE_DASHDOT:
      setCycle({sweep(m_dDash), sweep(m_dGap), sweep(m_dDot), sweep(m_dGap)});
      break;
    case LINETYPE_DASHDOTDOT:
      setCycle({sweep(m_dDash), sweep(m_dGap), sweep(m_dDot), sweep(m_dGap), sweep(m_dDot), sweep(m_dGap)});
      break;
    default:
      setCycle({sweep(m_dDash), sweep(m_dGap)});
      break;
  }
  double total = 0.0;
  for (size_t i = 0; i < nCycle; ++i) {
    if (!(cycle[i] > 0.0)) cycle[i] = 0.0;
    total += cycle[i];
  }
  // A pattern without length, or one that would need more than a million
  // steps per turn, is drawn solid.
  if (total <= 0.0005 || 360.0 / total * static_cast<double>(nCycle) > kMaxPatternPieces) {
    setCycle({720.0});
  }

  const auto pointAt = [&](double angle) {
    return CGPoint(centre.x + r * std::cos(dDegToRad(angle)), centre.y + r * std::sin(dDegToRad(angle)), 0.0);
  };
  // The k-th chord end at that angle: from the table while the angles are
  // those of a circle from 0 (exactly the same numbers), else worked out.
  const CChordDirections& table = ChordDirections();
  const auto chordEnd = [&](size_t k, double angle) {
    if (k < table.angle.size() && table.angle[k] == angle)
      return CGPoint(centre.x + r * table.cosine[k], centre.y + r * table.sine[k], 0.0);
    return pointAt(angle);
  };

  // Paper keeps a solid outline as the device's own arc: a PDF page then holds
  // a few curves instead of a hundred chords per circle, and prints rounder.
  // Screens keep the chords, whose pixels the overlay's second drawing erases.
  if (!bFilled && m_nLineType == LINETYPE_CONTINUOUS && m_dc.IsPrinting() && bPainting()) {
    if (bDrawNativeArc(centre, r, a1, a2)) return;
  }
  // A solid outline is one stroke: its chord ends go to the device as they
  // are made, with no pattern to walk and no second pass over the points.
  if (!bFilled && m_nLineType == LINETYPE_CONTINUOUS) {
    if (!bPainting()) return;
    std::vector<CPoint>& device = m_arcDevice;
    device.clear();
    device.push_back(m_pTransform->vToDevice(chordEnd(0, a1)));
    // The whole steps of an arc not from 0 turn the start direction by the
    // table's steps (cos and sin of a sum), instead of a cosine and a sine
    // of their own for every chord end; only the last, short step is worked
    // out. An arc from 0 takes the table's own numbers, as before.
    const double c1 = std::cos(dDegToRad(a1));
    const double s1 = std::sin(dDegToRad(a1));
    double angle = a1;
    for (size_t k = 1; a2 - angle > 0.0005; ++k) {
      const double step = std::min(3.6, a2 - angle);
      angle += step;
      if (step == 3.6 && k < table.angle.size() && table.angle[k] != angle) {
        const double c = table.cosine[k];
        const double s = table.sine[k];
        device.push_back(
            m_pTransform->vToDevice(CGPoint(centre.x + r * (c1 * c - s1 * s), centre.y + r * (s1 * c + c1 * s), 0.0)));
      } else {
        device.push_back(m_pTransform->vToDevice(chordEnd(k, angle)));
      }
    }
    m_dc.Polyline(device.data(), static_cast<int>(device.size()));
    return;
  }
  // Each stroke (the whole arc when solid, else each dash) goes to the device
  // as one polyline: one call and one pen per stroke instead of one per chord.
  // The buffers live with the context so drawing many arcs does not allocate.
  std::vector<CGPoint>& polygon = m_arcPolygon;
  std::vector<CGPoint>& strokes = m_arcStrokes;
  std::vector<size_t>& strokeEnds = m_arcStrokeEnds;
  polygon.clear();
  strokes.clear();
  strokeEnds.clear();
  const auto endStroke = [&] {
    if (!strokes.empty() && (strokeEnds.empty() || strokeEnds.back() != strokes.size()))
      strokeEnds.push_back(strokes.size());
  };
  CGPoint prev = chordEnd(0, a1);
  if (bFilled) polygon.push_back(prev);
  size_t element = 0;
  double remain = cycle[0];
  double angle = a1;
  bool bInStroke = false;
  for (size_t k = 1; a2 - angle > 0.0005; ++k) {
    const double step = std::min({3.6, remain, a2 - angle});
    angle += step;
    remain -= step;
    const CGPoint next = chordEnd(k, angle);
    if (element % 2 == 0 && step > 0.0) {
      if (!bInStroke) strokes.push_back(prev);
      strokes.push_back(next);
      bInStroke = true;
    }
    if (bFilled && step > 0.0) polygon.push_back(next);
    prev = next;
    if (remain <= 0.0005) {
      element = (element + 1) % nCycle;
      remain = cycle[element];
      if (element % 2 == 1) {
        endStroke();
        bInStroke = false;
      }
    }
  }
  endStroke();

  if (!bPainting()) return;
  if (bFilled) {
    std::vector<CPoint> device;
    device.reserve(polygon.size());
    for (const CGPoint& p : polygon) device.push_back(m_pTransform->vToDevice(p));
    if (m_nLineType == LINETYPE_CONTINUOUS) {
      m_dc.Polygon(device.data(), static_cast<int>(device.size()));
      return;
    }
    const CPen previous = m_dc.SelectObject(NullPenOf(m_dc.GetCurrentPen()));
    m_dc.Polygon(device.data(), static_cast<int>(device.size()));
    m_dc.SelectObject(previous);
  }
  std::vector<CPoint>& device = m_arcDevice;
  size_t first = 0;
  for (const size_t end : strokeEnds) {
    device.clear();
    for (size_t i = first; i < end; ++i) device.push_back(m_pTransform->vToDevice(strokes[i]));
    m_dc.Polyline(device.data(), static_cast<int>(device.size()));
    first = end;
  }
}

void CRDrawContext::vDrawSimpleArc(const CGPoint& centre, double dRadius, double dStartAngle, double dEndAngle) {
  if (!bPainting()) return;
  const CGPoint s(centre.x + dRadius * dCosDeg(dStartAngle), centre.y + dRadius * dSinDeg(dStartAngle), 0.0);
  const CGPoint e(centre.x + dRadius * dCosDeg(dEndAngle), centre.y + dRadius * dSinDeg(dEndAngle), 0.0);
  const CGPoint corner(e.x, s.y, 0.0);
  const CGPoint triangle[3] = {s, e, corner};
  bool bVisible = false;
  for (int i = 0; i < 3 && !bVisible; ++i) {
    CGPoint p = triangle[i];
    CGPoint q = triangle[(i + 1) % 3];
    bVisible = bClipSeg(p, q);
  }
  if (!bVisible) return;
  const CPoint tl = m_pTransform->vToDevice(CGPoint(centre.x - dRadius, centre.y + dRadius, 0.0));
  const CPoint br = m_pTransform->vToDevice(CGPoint(centre.x + dRadius, centre.y - dRadius, 0.0));
  m_dc.Arc(CRect(tl.x, tl.y, br.x, br.y), m_pTransform->vToDevice(s), m_pTransform->vToDevice(e));
}

// ---------------------------------------------------------------------------
// Texts

void CRDrawContext::vDrawText(const CGPoint& pnt, double dHeight, double dAngle, const CString& sText) {
  // A DXF file takes the text as it is: nothing is measured for it.
  double w = 0;
  if (!bDxfMode()) {
    const CGViewTransform* pFrame = pGetFrameTransform();
    w = dDeviceToWorld(m_dc.GetTextExtent(sText).cx, m_dc, pFrame ? *pFrame : *m_pTransform);
  }
  vDrawText(pnt, dHeight, dAngle, sText, w);
}

void CRDrawContext::vDrawText(const CGPoint& pnt, double dHeight, double dAngle, const CString& sText, double w) {
  if (bDxfMode()) {
    vDxfText(pnt, dHeight, dAngle, sText);
    return;
  }
  CGPoint from = pnt;
  CGPoint to = pnt;
  const UINT horizontal = m_dc.GetTextAlign() & kTextAlignHorizontalMask;
  if (horizontal == TA_CENTER) {
    vPolarPntZ(pnt, w / 2.0, dAngle + 180.0, from);
    vPolarPntZ(pnt, w / 2.0, dAngle, to);
  } else if (horizontal == TA_RIGHT) {
    vPolarPntZ(pnt, w, dAngle + 180.0, from);
  } else {
    vPolarPntZ(pnt, w, dAngle, to);
  }
  if (!bPainting() || !bClipSeg(from, to)) return;
  const CPoint p = m_pTransform->vToDevice(pnt);
  m_dc.TextOut(p.x, p.y, sText);
}
