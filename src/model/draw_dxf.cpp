// The DXF output mode of the drawing context: layers, line types and clipped
// entities handed to the context's DXF writer (nothing without one).
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/circle.h"
#include "geometry/plane.h"
#include "model/draw_context.h"
#include "model/draw_link.h"
#include "model/draw_utils.h"
#include "model/dxf_settings.h"
#include "platform/dxf_writer.h"

namespace {

struct CRDxfLineType {
  const char* pszName;
  int nElements;
};

// Patterns from dash a, gap b and dot c: a, -b / a, -b, c, -b / a, -b, c, -b, c, -b.
constexpr CRDxfLineType kDxfLineTypes[6] = {
    {"CONTINUOUS", 0}, {"DASHED", 2}, {"DASHDOT", 4}, {"DASHDOTDOT", 6}, {"DOT", 2}, {"SMALLDOT", 2},
};

}  // namespace

const CRDxfSettings& CRDrawContext::DxfSettings() const {
  if (!m_pDxfSettings) m_pDxfSettings = CRDxfSettings::Read();
  return *m_pDxfSettings;
}

void CRDrawContext::vDxfAnnounceLayer() const {
  if (!m_pDxfWriter) return;
  const CString sName = sGetDocDxfLayerName(m_view.m_pDoc);
  // Every announcement reaches the writer with the layer's colour; the
  // settings are searched for it once, when the layer is new to the file,
  // not again for every entity drawn on it.
  int nColour = m_pDxfWriter->nGetLayerColour(sName);
  if (nColour < 0) nColour = nGetDxfColour(sName);
  m_pDxfWriter->nSetLayer(sName, nColour);
}

void CRDrawContext::vDxfAnnounceLineType() const {
  if (!m_pDxfWriter) return;
  if (m_nLineType < LINETYPE_CONTINUOUS || m_nLineType > LINETYPE_SMALLDOT) return;
  const double a = m_dDash, b = m_dGap, c = m_dDot;
  const double pattern[6] = {a, -b, c, -b, c, -b};
  const CRDxfLineType& lt = kDxfLineTypes[m_nLineType];
  m_pDxfWriter->vSetLineType(lt.pszName, pattern, lt.nElements);
}

void CRDrawContext::vDxfSegment(const CGPoint& a, const CGPoint& b) const {
  if (!m_pDxfWriter) return;
  CGPoint p = a;
  CGPoint q = b;
  if (m_bClipping && !bClipSeg(p, q)) return;
  m_pDxfWriter->vLine(p.x, p.y, p.z, q.x, q.y, q.z);
}

void CRDrawContext::vDxfPolygon(const CGPoint* pPoints, int nCount) const {
  if (!m_pDxfWriter) return;
  // Objects switch recording off to keep a polygon out of the file.
  if (m_nRecord == 0) return;
  if (nCount <= 0) return;
  const CGPoint* points = pPoints;
  int n = nCount;
  if (m_bClipping) {
    // A polygon wholly inside the clip rectangle is written from the caller's
    // points; only one that needs cutting is copied (into a buffer the context keeps).
    const bool bInside =
        std::all_of(pPoints, pPoints + nCount, [this](const CGPoint& p) { return m_rcClip.bContains(p); });
    if (!bInside) {
      m_dxfPoints.RemoveAll();
      for (int i = 0; i < nCount; ++i) m_dxfPoints.Add(pPoints[i]);
      if (!bClipPolygon(m_dxfPoints)) return;
      points = m_dxfPoints.GetData();
      n = m_dxfPoints.GetSize();
    }
  }
  if (n == 0) return;
  // The parts of the outline that run along the clip border are left out: the
  // outline is cut after every point whose next edge lies on the border, and
  // each piece is written as one open polyline. Unless the closing edge lies
  // on the border, the outline returns to point 0, and the piece that closes
  // it continues through point 0 to the first cut.
  const auto cutAfter = [&](int i) { return m_bClipping && bOnClipBorder(points[i], points[(i + 1) % n]); };
  const bool bClosingCut = m_bClipping && bOnClipBorder(points[0], points[n - 1]);
  const auto write = [this, points](int nFrom, int nTo, int nThenTo) {
    // Points nFrom..nTo, then 0..nThenTo (none when nThenTo < 0). A piece of
    // one point is a corner between two border edges: it draws nothing and
    // would reach the writer as a polyline without a segment.
    const int nPoints = std::max(0, nTo - nFrom + 1) + std::max(0, nThenTo + 1);
    if (nPoints < 2) return;
    m_pDxfWriter->vBeginPolyline(0);
    for (int i = nFrom; i <= nTo; ++i) m_pDxfWriter->vVertex(points[i].x, points[i].y, points[i].z);
    for (int i = 0; i <= nThenTo; ++i) m_pDxfWriter->vVertex(points[i].x, points[i].y, points[i].z);
    m_pDxfWriter->vEndPolyline();
  };
  vDxfAnnounceLayer();
  int nFirstCut = -1;
  if (!bClosingCut) {
    for (int i = 0; i < n && nFirstCut < 0; ++i) {
      if (cutAfter(i)) nFirstCut = i;
    }
    if (nFirstCut < 0) {
      write(0, n - 1, 0);
      return;
    }
  }
  int nStart = nFirstCut + 1;
  for (int i = nStart; i < n; ++i) {
    if (cutAfter(i)) {
      write(nStart, i, -1);
      nStart = i + 1;
    }
  }
  if (bClosingCut) {
    write(nStart, n - 1, -1);
  } else {
    write(nStart, n - 1, nFirstCut);
  }
}

void CRDrawContext::vDxfCircle(const CGPoint& centre, double dRadius) const {
  if (!m_pDxfWriter) return;
  // A negative radius counts as its absolute value, as on the screen.
  const double r = std::fabs(dRadius);
  if (m_bClipping) {
    CGPointArray crossings;
    const int n = nCircleRectCrossings(m_rcClip, centre, r, crossings);
    if (n < 0) return;
    if (n > 0) {
      const CGPoint start(centre.x + r, centre.y, 0.0);
      vDxfArc(centre, r, start, start);
      return;
    }
  }
  m_pDxfWriter->vCircle(centre.x, centre.y, centre.z, r);
}

bool CRDrawContext::bClipArc(const CGPoint& centre, double dRadius, const CGPoint& start, const CGPoint& end,
                             CGPointArray& pieces) const {
  const CGRect& r = m_rcClip;
  const CGPoint corners[4] = {CGPoint(r.left, r.top), CGPoint(r.right, r.top), CGPoint(r.right, r.bottom),
                              CGPoint(r.left, r.bottom)};
  std::vector<CGPoint> crossings;
  for (int i = 0; i < 4; ++i) {
    CGPoint found[2];
    const int n = nSegArc(corners[i], corners[(i + 1) % 4], centre, start, end, found[0], found[1]);
    for (int k = 0; k < n; ++k) {
      const bool bKnown = std::any_of(crossings.begin(), crossings.end(),
                                      [&](const CGPoint& p) { return bNearBox(p, found[k], 0.0001); });
      if (!bKnown) crossings.push_back(found[k]);
    }
  }
  if (crossings.empty()) {
    if (!r.bContains(start)) return false;
    pieces.Add(start);
    pieces.Add(end);
    return true;
  }
  const double a0 = dGetDirection(centre, start);
  // Angles counter-clockwise from the start; a crossing at the centre counts as 0.
  const auto relative = [&](const CGPoint& p) {
    if (std::fabs(p.x - centre.x) < 0.0001 && std::fabs(p.y - centre.y) < 0.0001) return 0.0;
    return dNormAngle360(dGetDirection(centre, p) - a0);
  };
  std::sort(crossings.begin(), crossings.end(),
            [&](const CGPoint& p, const CGPoint& q) { return relative(p) < relative(q); });
  crossings.push_back(end);
  CGPoint prev = start;
  double prevAngle = 0.0;
  for (size_t k = 0; k < crossings.size(); ++k) {
    const CGPoint& next = crossings[k];
    // The end of an arc that closes on itself lies a whole turn on.
    const double nextAngle = (k + 1 == crossings.size() && relative(next) == 0.0) ? 360.0 : relative(next);
    const double sweep = dNormAngle360(nextAngle - prevAngle);
    const double mid = a0 + prevAngle + sweep / 2.0;
    const CGPoint midPnt(centre.x + dRadius * std::cos(dDegToRad(mid)), centre.y + dRadius * std::sin(dDegToRad(mid)),
                         0.0);
    // A piece without sweep would come out as a whole circle.
    if (sweep > 0.0005 && r.bContains(midPnt)) {
      pieces.Add(prev);
      pieces.Add(next);
    }
    prev = next;
    prevAngle = nextAngle;
  }
  return !pieces.IsEmpty();
}

void CRDrawContext::vDxfArc(const CGPoint& centre, double dRadius, const CGPoint& start, const CGPoint& end) const {
  if (!m_pDxfWriter) return;
  // A negative radius counts as its absolute value: the pieces are tested on the arc's own side.
  const double r = std::fabs(dRadius);
  if (r <= 0.0005) return;
  CGPointArray& pieces = m_dxfPoints;
  pieces.RemoveAll();
  if (m_bClipping) {
    if (!bClipArc(centre, r, start, end, pieces)) return;
  } else {
    pieces.Add(start);
    pieces.Add(end);
  }
  for (int i = 0; i + 1 < pieces.GetSize(); i += 2) {
    // Re-announces the context's own pattern, the one in force for the arc.
    vDxfAnnounceLayer();
    vDxfAnnounceLineType();
    m_pDxfWriter->vArc(centre.x, centre.y, centre.z, r, dGetDirection(centre, pieces[i]),
                       dGetDirection(centre, pieces[i + 1]));
  }
}

void CRDrawContext::vDxfText(const CGPoint& pnt, double dHeight, double dAngle, const CString& sText) const {
  if (!m_pDxfWriter) return;
  if (m_bClipping && !m_rcClip.bContains(pnt)) return;
  vDxfAnnounceLayer();
  const UINT align = m_dc.GetTextAlign();
  const UINT horizontal = align & kTextAlignHorizontalMask;
  const UINT vertical = align & kTextAlignVerticalMask;
  const int nHorizontal = horizontal == TA_CENTER ? 1 : (horizontal == TA_RIGHT ? 2 : 0);
  const int nVertical = vertical == TA_BASELINE ? 0 : (vertical == TA_BOTTOM ? 1 : 3);
  CString sStyle = m_sTextStyle;
  if (sStyle.IsEmpty()) sStyle = m_dc.GetCurrentFont().m_sFaceName;
  if (sStyle.IsEmpty()) sStyle = "STANDARD";
  m_pDxfWriter->vText(pnt.x, pnt.y, pnt.z, 0.67 * dHeight, dAngle, nHorizontal, nVertical, sStyle, sText);
}
