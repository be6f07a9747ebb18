// How a roof surface shows itself in the plan: its outline split into the
// pieces that lie in view and those hidden under a higher surface, the pitch
// arrow down the slope, the slope arrow along a sloped base line, and the
// angle texts beside them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "model/document_link.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/text_font.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_cut.h"
#include "util/format.h"

namespace {

// Colour numbers of the colour table.
constexpr WORD kColourSurface = 3;
constexpr WORD kColourSymbol = 9;
constexpr WORD kColourOutline = 12;
constexpr WORD kColourSeparate = 20;
constexpr WORD kColourSurface1 = 27;

// Drawing modes of vDraw.
constexpr int kModeNormal = 0;
constexpr int kModeEdited = 1;
constexpr int kModeAnyLayer = 3;
constexpr int kModeErase = 7;

constexpr double kPi = 3.14159265359;
// How far from a side a ray's meeting point may lie, and the rise that hides a piece of an edge.
constexpr double kOnSide = 0.05;
constexpr double kHiddenRise = 5.0;

// Turns counterclockwise for positive degrees and keeps the height of p.
CGPoint pntTurned(const CGPoint& p, const CGPoint& c, double dDegrees) {
  const double a = dDegrees * kPi / 180.0;
  const double dx = p.x - c.x;
  const double dy = p.y - c.y;
  return CGPoint(c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a), p.z);
}

// The arrow of size d at c pointing in direction a; with bFlat a second head at the tail.
void vBuildArrow(const CGPoint& c, double a, double d, bool bFlat, CGPointArray& out) {
  // The order is fixed, as drawing and texts use the indexes: 0 tail, 1 tip, 2 and 3 the head's
  // corners, 4 the middle of its base, 5 to 7 the second head. With d = 500 the shaft and head
  // span 500 and the head is 100 long and 100 wide.
  out.RemoveAll();
  std::vector<CGPoint> local = {
      {c.x, c.y + d / 2},
      {c.x, c.y - d / 2},
      {c.x - d / 10, c.y - d / 2 + d / 5},
      {c.x + d / 10, c.y - d / 2 + d / 5},
      {c.x, c.y - d / 2 + d / 5},
  };
  if (bFlat) {
    local.push_back({c.x - d / 10, c.y + d / 2});
    local.push_back({c.x + d / 10, c.y + d / 2});
    local.push_back({c.x, c.y + d / 2 + d / 5});
  }
  // The arrow is built pointing along negative y, which is 270 degrees, so 90 more makes direction
  // 0 point along positive x.
  for (const CGPoint& p : local) out.Add(pntTurned(p, c, a + 90.0));
}

// The meeting points of the line through p along the direction with the
// outline's sides that lie on the kept side of the base line; the one
// farthest from p, or false with none.
bool bFarthestMeeting(const CGPointArray& outline, const CGPoint& p, double dDirection, const CGPoint& base1,
                      const CGPoint& base2, bool bLeft, CGPoint& out) {
  // The line is really a segment reaching 1e7 to both sides of p, so that the segment test can be
  // used.
  const double a = dDirection * kPi / 180.0;
  const CGPoint far1(p.x - 1e7 * std::cos(a), p.y - 1e7 * std::sin(a));
  const CGPoint far2(p.x + 1e7 * std::cos(a), p.y + 1e7 * std::sin(a));
  const double bx = base2.x - base1.x;
  const double by = base2.y - base1.y;
  const double bl = std::hypot(bx, by);
  bool bFound = false;
  double dBest = -1.0;
  for (int i = 0; i < outline.GetSize(); ++i) {
    const CGPoint& s = outline[i];
    const CGPoint t = outline.vGetNext(i);
    CGPoint x;
    if (!bSegIntersect(s, t, far1, far2, x)) continue;
    if (bl > 0.0) {
      // Signed distance from the base line, positive to its left. For a base from (0, 0) to (1000,
      // 0) the point (500, 200) gives 200. Points up to 0.05 on the wrong side still count, and a
      // base without length skips the test.
      const double side = (bx * (x.y - base1.y) - by * (x.x - base1.x)) / bl;
      if (bLeft ? side < -kOnSide : side > kOnSide) continue;
    }
    const double d = p.dDist2D(x);
    if (d > dBest) {
      dBest = d;
      out = x;
      bFound = true;
    }
  }
  return bFound;
}

// The alignment of a horizontal text placed by a symbol pointing in direction d.
UINT nAlignFor(double d) {
  // Normalising first lets callers pass any angle: -90 becomes 270 and gives TA_BASELINE with
  // TA_LEFT. The sector around 0 wraps, hence the test with "or".
  d = dNormAngle360(d);
  if (d >= 337.5 || d < 22.5) return TA_BOTTOM | TA_CENTER;
  if (d < 67.5) return TA_BOTTOM | TA_RIGHT;
  if (d < 157.5) return TA_BASELINE | TA_LEFT;
  if (d < 202.5) return TA_BOTTOM | TA_CENTER;
  if (d < 247.5) return TA_BOTTOM | TA_RIGHT;
  if (d < 292.5) return TA_BASELINE | TA_LEFT;
  return TA_BOTTOM | TA_LEFT;
}

// The height of the 3-D segment p-q at a plan point on it.
double dHeightAlong(const CGPoint& p, const CGPoint& q, const CGPoint& at) {
  // Linear between the ends: from height 0 to 100 over a plan length of 200, a point 50 along gets
  // 25. A segment without plan length gives the height of p, which avoids a division by zero.
  const double l = p.dDist2D(q);
  return l > 0.0 ? p.z + (q.z - p.z) * p.dDist2D(at) / l : p.z;
}

CString sDegrees(double d) { return sFormatNumber(d, 2) + "\xC2\xB0"; }

}  // namespace

// Being cut separately takes precedence over the surface type.
int nGetRoofSurfaceColorNumber(const CRRoofSurface* pSurface) {
  if (!pSurface) return kColourSurface;
  if (pSurface->bCutSeparately()) return kColourSeparate;
  return pSurface->nGetSurfaceType() == 1 ? kColourSurface1 : kColourSurface;
}

// ---------------------------------------------------------------- symbols

CGPoint CRRoofSurface::pntSymbolAnchor(int nWhich) const {
  const CGPoint m((m_pntBase1.x + m_pntBase2.x) / 2.0, (m_pntBase1.y + m_pntBase2.y) / 2.0);
  const double dLeft = ::dGetDirection(m_pntBase1, m_pntBase2) + 90.0;
  if (nWhich == 1) {
    CGPoint p;
    vPolarPntZ(m, 500.0, dLeft, p);
    return p;
  }
  // The winding of the outline tells on which side of the base line it lies. If no side is met, q
  // falls back to the middle of the base line and the anchor lands there.
  const bool bLeft = bIsCounterClockwise(m_aPolygon);
  CGPoint q = m;
  if (!bFarthestMeeting(m_aPolygon, m, dLeft, m_pntBase1, m_pntBase2, bLeft, q)) q = m;
  CGPoint from = m;
  CGPoint r;
  // A flat top's base line may lie far from its cut outline: the chord through the outline counts.
  if (bIsFlat() && bFarthestMeeting(m_aPolygon, q, dLeft, m_pntBase1, m_pntBase2, bLeft, r) && !r.bSame2D(q)) from = r;
  return CGPoint((from.x + q.x) / 2.0, (from.y + q.y) / 2.0);
}

// Rebuilds the arrows without the user's offsets, which are added on drawing and picking. Setting
// bNoOutlineTest forces normal placement even when the outline is empty.
void CRRoofSurface::vPlaceSymbols(bool bNoOutlineTest) {
  if (!bNoOutlineTest && m_aPolygon.GetSize() == 0) {
    // The arrow at the middle of the base line, pointing to its right.
    const double l = m_pntBase1.dDist2D(m_pntBase2);
    const double d = m_dSymbolSize;
    // Laid out as if the base ran along x from its start, then turned about that start. With l =
    // 4000 and d = 300 the tail is at (2000, 150) and the tip at (2000, -150), in the same point
    // order as vBuildArrow.
    const CGPoint local[5] = {{l / 2, d / 2},
                              {l / 2, -d / 2},
                              {l / 2 - d / 10, -d / 2 + d / 5},
                              {l / 2 + d / 10, -d / 2 + d / 5},
                              {l / 2, -d / 2 + d / 5}};
    const double a = ::dGetDirection(m_pntBase1, m_pntBase2);
    m_aPitchSymbol.RemoveAll();
    for (const CGPoint& p : local) {
      const CGPoint placed(m_pntBase1.x + p.x, m_pntBase1.y + p.y);
      m_aPitchSymbol.Add(pntTurned(placed, m_pntBase1, a));
    }
    return;
  }
  // The pitch arrow points to the right of the base direction; a negative plane angle turns it
  // round.
  double a = ::dGetDirection(m_pntBase1, m_pntBase2);
  if (m_dPlaneAngle < 0.0) a += 180.0;
  vBuildArrow(pntSymbolAnchor(0), a - 90.0, m_dSymbolSize, bIsFlat(), m_aPitchSymbol);
  // The slope arrow points towards the lower base end: with heights 2500 and 3000 it is turned by
  // 180 degrees, so that it runs from the second point to the first.
  double s = ::dGetDirection(m_pntBase1, m_pntBase2);
  if (m_dHeightBase2 > m_dHeightBase1) s += 180.0;
  vBuildArrow(pntSymbolAnchor(1), s, m_dSymbolSize, false, m_aSlopeSymbol);
}

// Without a sloped base line there is just the pitch arrow, so the answer is 0. Equal distances
// also give 0.
int CRRoofSurface::nNearestSymbol(const CGPoint& p) const {
  if (!bSlopedBaseLine()) return 0;
  const CGPoint a0 = pntSymbolAnchor(0) + m_pntPitchOffset;
  const CGPoint a1 = pntSymbolAnchor(1) + m_pntSlopeOffset;
  return p.dDist2D(a1) < p.dDist2D(a0) ? 1 : 0;
}

void CRRoofSurface::vGetSymbolPnts(int nWhich, CGPointArray& out) const {
  out.RemoveAll();
  out.Append(nWhich == 1 ? m_aSlopeSymbol : m_aPitchSymbol);
}

// ---------------------------------------------------------------- visible and hidden edges

void CRRoofSurface::vComputeEdges() {
  // Both lists hold points in pairs, two for each piece, and vDraw reads them that way.
  m_aVisibleEdges.RemoveAll();
  m_aHiddenEdges.RemoveAll();
  // Each side as a 3-D segment on this surface.
  CRSurfaceSegments open;
  for (int i = 0; i < m_aPolygon.GetSize(); ++i) {
    CGPoint p = m_aPolygon[i];
    CGPoint q = m_aPolygon.vGetNext(i);
    // Heights are taken afresh from this surface's plane, because the hiding test compares them
    // with those of other surfaces.
    vSetPointHeight(p);
    vSetPointHeight(q);
    open.emplace_back(p, q);
  }
  CRSurfaceSegments hidden;
  // Pieces start out in open and those found covered are moved to hidden. With m_nHiddenLines 0,
  // or without roof planes, nothing is moved and every side stays visible.
  const CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pGetProject());
  if (m_nHiddenLines != 0 && pPlanes)
    for (CObject* o : *pPlanes) static_cast<CRRoofPlane*>(o)->vShareWithSameType(*this, open, hidden);
  for (const auto& [p, q] : open) {
    m_aVisibleEdges.Add(p);
    m_aVisibleEdges.Add(q);
  }
  for (const auto& [p, q] : hidden) {
    m_aHiddenEdges.Add(p);
    m_aHiddenEdges.Add(q);
  }
}

// Here this surface is the one that covers, and the segments belong to another. Each edge is split
// where its state may change, then every piece is judged by its middle. Hidden pieces are only
// appended, so one already hidden is not tested again by a later call.
void CRRoofSurface::vHideUnder(CRSurfaceSegments& segments, CRSurfaceSegments& hidden) const {
  if (m_aPolygon.GetSize() < 3) return;
  CRSurfaceSegments kept;
  for (const auto& edge : segments) {
    // Plain references, not a structured binding: the sort below captures
    // the start, which older compilers refuse for a binding.
    const CGPoint& p = edge.first;
    const CGPoint& q = edge.second;
    CGPointArray x;
    vGetPolygonCrossings(m_aPolygon, p, q, x);
    // The crossings get the height of the edge itself, not of this surface, so that the pieces
    // remain parts of the original 3-D line.
    for (CGPoint& c : x) c.z = dHeightAlong(p, q, c);
    // An edge that neither crosses the outline nor has an end in it can't be covered, so it is
    // kept whole.
    if (x.GetSize() == 0 && nPntInPoly(p, m_aPolygon, kOnSide) < 0 && nPntInPoly(q, m_aPolygon, kOnSide) < 0) {
      kept.emplace_back(p, q);
      continue;
    }
    CGPoint foot;
    // Adds a further stop from the line between edge and surface, so that a piece need not be cut
    // at the outline alone.
    if (bFootOnSurfaceLine(p, q, *this, foot)) x.Add(foot);
    std::vector<CGPoint> stops(x.begin(), x.end());
    // The crossings and the foot come in no useful order; walking from p to q needs them sorted by
    // distance from p.
    std::stable_sort(stops.begin(), stops.end(),
                     [&](const CGPoint& u, const CGPoint& v) { return p.dDist2D(u) < p.dDist2D(v); });
    stops.push_back(q);
    CGPoint prev = p;
    for (const CGPoint& next : stops) {
      // Stops that coincide in plan make no piece of their own, and prev stays where it was, so
      // the next piece starts from there.
      if (next.bSame2D(prev)) continue;
      CGPoint m((prev.x + next.x) / 2.0, (prev.y + next.y) / 2.0);
      const double dOwn = dHeightAlong(p, q, m);
      CGPoint onT = m;
      vSetPointHeight(onT);
      // An edge at 2500 under a surface at 2506 is hidden, at 2504 it stays visible. The margin
      // keeps edges that lie on the surface, such as shared ones, from being hidden by small
      // height differences.
      if (dOwn + kHiddenRise < onT.z && nPntInPoly(m, m_aPolygon, kOnSide) >= 0)
        hidden.emplace_back(prev, next);
      else
        kept.emplace_back(prev, next);
      prev = next;
    }
  }
  // The caller's list now holds just the visible remainder, ready to be tested against the next
  // surface.
  segments.swap(kept);
}

// ---------------------------------------------------------------- drawing

void CRRoofSurface::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPart) {
  if (!pCtx) return;
  if (m_bCutSeparately ? !pCtx->bIsShown(SHOW_ROOF_VIRTUAL)
                       : !(pCtx->bIsShown(SHOW_ROOF_SURFACES) || pCtx->bIsShown(SHOW_ROOF_CEILINGS)))
    return;
  // These tests add to the one above: a separately cut surface of type 1 needs both
  // SHOW_ROOF_VIRTUAL and SHOW_ROOF_CEILINGS.
  if (m_nSurfaceType == 1 && !pCtx->bIsShown(SHOW_ROOF_CEILINGS)) return;
  if (m_nSurfaceType == 0 && !pCtx->bIsShown(SHOW_ROOF_SURFACES)) return;

  // A highlighted surface (mode 100 and more) takes the highlight colour.
  const WORD nColour = pCtx->nColorFor(static_cast<WORD>(nGetRoofSurfaceColorNumber(this)), nMode);
  const COLORREF crColour = nGetColor(nColour, false, -1);
  const CPen own(PS_SOLID, 1, crColour);
  const CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  const CPen black(PS_SOLID, 1, RGB(0, 0, 0));

  // nPart selects what is drawn: 0 everything, 1 the outline, 2 the arrows, 3 the texts.
  // vDrawTexts checks the part itself, so it is called here without a test.
  if (!m_pMyParent || !m_pMyParent->bIsClosed()) {
    // An open chain has no outline yet: only the arrows and their texts.
    if (nPart == 0 || nPart == 2) vDrawSymbols(pDC, pCtx, nMode, 0, nMode == kModeErase ? white : black);
    if (pDC) pDC->SetTextColor(RGB(0, 0, 0));
    vDrawTexts(pDC, pCtx, nMode, nPart);
    return;
  }
  if (m_nBase1 < 0 || m_nBase2 < 0) return;

  pCtx->nSetColor(kColourOutline);
  pCtx->pSetObject(this, nMode);
  const bool bDashed = pCtx->bIsShown(SHOW_ROOF_DASHED);
  // In edited mode this is not applied, so the line type chosen by the caller of vOutline holds
  // for the visible pieces.
  const auto vOwnLineType = [&] {
    if (bDashed)
      pCtx->vSetLineType(LINETYPE_DASHED, 300, 150, 0);
    else
      pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  };
  const auto vOutline = [&] {
    if (m_aVisibleEdges.GetSize() > 0 && nMode != kModeEdited) vOwnLineType();
    for (int i = 0; i + 1 < m_aVisibleEdges.GetSize(); i += 2)
      pCtx->bDrawLine(m_aVisibleEdges[i], m_aVisibleEdges[i + 1]);
    // Hidden pieces are dashed with m_nHiddenLines 2 and left out with 1.
    if (m_nHiddenLines == 2) pCtx->vSetLineType(LINETYPE_DASHED, 200, 200, 0);
    if (m_nHiddenLines != 1)
      for (int i = 0; i + 1 < m_aHiddenEdges.GetSize(); i += 2)
        pCtx->bDrawLine(m_aHiddenEdges[i], m_aHiddenEdges[i + 1]);
  };
  const bool bOutline = nPart == 0 || nPart == 1;
  CPen pen = own;
  // The outline is first drawn over in white with a continuous line, then again dashed in the
  // surface's colour. Without the white pass, older lines would show through the gaps of the
  // dashes.
  if (nMode == kModeEdited) {
    if (bOutline) {
      pCtx->vSelectPen(white);
      pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
      vOutline();
    }
    pCtx->nSetRecord(0);
    pCtx->vSelectPen(own);
    pCtx->vSetLineType(LINETYPE_DASHED, 200, 200, 0);
  } else {
    pen = pCtx->bUseColours() ? own : black;
    pCtx->vSelectPen(pen);
    vOwnLineType();
    // Recording is on for the outline in normal mode only; the other modes draw without it.
    pCtx->nSetRecord(nMode == kModeNormal ? 1 : 0);
  }
  if (bOutline) vOutline();
  if (pCtx->bIsShown(SHOW_ROOF_ARROWS) && (nPart == 0 || nPart == 2)) vDrawSymbols(pDC, pCtx, nMode, 0, pen);
  if (nMode != kModeAnyLayer && pCtx->bIsShown(SHOW_ROOF_ANGLES) && (nPart == 0 || nPart == 3)) {
    if (pDC) pDC->SetTextColor(pCtx->bUseColours() ? crColour : RGB(0, 0, 0));
    vDrawTexts(pDC, pCtx, nMode, nPart);
  }
  // The context is shared with whatever is drawn next, so line type and recording go back to their
  // defaults.
  pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  pCtx->nSetRecord(1);
}

// Here nWhich is 0 for both arrows, 1 for pitch and 2 for slope, unlike the 0 and 1 of
// pntSymbolAnchor and vGetSymbolPnts. A symbol size of 0 switches the arrows off.
void CRRoofSurface::vDrawSymbols(CDC* /*pDC*/, CRDrawContext* pCtx, int nMode, int nWhich, const CPen& pen) {
  if (!pCtx || !pCtx->bIsShown(SHOW_ROOF_ARROWS) || m_dSymbolSize == 0.0) return;
  const auto vDrawOne = [&](const CGPointArray& symbol, const CGPoint& offset) {
    // Only the 5 points of a single arrow or the 8 of a double-headed one can be indexed below; an
    // arrow not yet placed is skipped.
    if (symbol.GetSize() != 5 && symbol.GetSize() != 8) return;
    std::vector<CGPoint> p;
    for (const CGPoint& q : symbol) p.push_back(q + offset);
    pCtx->pSetObject(this, nMode);
    pCtx->nSetColor(kColourSymbol);
    pCtx->nSetRecord(1);
    pCtx->vSelectPen(pen);
    pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    pCtx->bDrawLine(p[0], p[4]);
    pCtx->bDrawLine(p[2], p[3]);
    // Only the shaft and the head's base are recorded: they are what snapping needs.
    pCtx->nSetRecord(0);
    pCtx->bDrawLine(p[1], p[2]);
    pCtx->bDrawLine(p[3], p[1]);
    if (p.size() == 8) {
      pCtx->bDrawLine(p[5], p[6]);
      pCtx->bDrawLine(p[5], p[7]);
      pCtx->nSetRecord(1);
      pCtx->bDrawLine(p[7], p[6]);
    }
  };
  if (nWhich == 0 || nWhich == 1) vDrawOne(m_aPitchSymbol, m_pntPitchOffset);
  if ((nWhich == 0 || nWhich == 2) && bSlopedBaseLine()) vDrawOne(m_aSlopeSymbol, m_pntSlopeOffset);
}

void CRRoofSurface::vDrawTexts(CDC* pDC, CRDrawContext* pCtx, int nMode, int nPart) {
  if (!pDC || !pCtx || !pCtx->bIsShown(SHOW_ROOF_ANGLES) || nMode == kModeAnyLayer || (nPart != 0 && nPart != 3))
    return;
  // The pitch text takes its place and direction from the placed arrow, so without one no text is
  // drawn, not even the slope's.
  if ((m_aPitchSymbol.GetSize() != 5 && m_aPitchSymbol.GetSize() != 8) || m_dTextHeight == 0.0) return;
  CDC& dc = *pDC;
  const double h = dMillimetresToModel(m_dTextHeight * 1.5, pCtx->GetTransform());
  const CFont oldFont = dc.SelectObject(vCreateTypeFont(dc, pCtx->GetTransform(), h, 0.0, 0, 0, 2));
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  const UINT nOldAlign = dc.GetTextAlign();
  const auto vText = [&](const CGPoint& at, double dDirection, const CString& s) {
    dc.SetTextAlign(nAlignFor(dDirection));
    pCtx->vDrawText(at, h, 0.0, s);
  };
  // The text sits at the middle between the tail and the base of the head, moved by the user's
  // offset. The angle is shown without its sign, since the arrow's direction already tells it.
  const CGPoint& p0 = m_aPitchSymbol[0];
  const CGPoint& p4 = m_aPitchSymbol[4];
  const CGPoint pitchAt((p0.x + p4.x) / 2.0 + m_pntPitchOffset.x, (p0.y + p4.y) / 2.0 + m_pntPitchOffset.y);
  vText(pitchAt, ::dGetDirection(p0, m_aPitchSymbol[1]), sDegrees(std::fabs(m_dPlaneAngle)));
  const double l = m_pntBase1.dDist2D(m_pntBase2);
  if (bSlopedBaseLine() && m_aSlopeSymbol.GetSize() > 0 && l > 0.0) {
    // Rise over plan length: heights 2500 and 3500 over a base of 1000 give 45 degrees. The test
    // for l above prevents a division by zero.
    const double dSlope = std::atan(std::fabs(m_dHeightBase1 - m_dHeightBase2) / l) * 180.0 / kPi;
    double d = ::dGetDirection(m_pntBase1, m_pntBase2);
    if (m_dHeightBase2 > m_dHeightBase1) d += 180.0;
    vText(pntSymbolAnchor(1) + m_pntSlopeOffset, d, sDegrees(dSlope));
  }
  // Alignment, background mode and font are put back, because the device context belongs to the
  // caller.
  dc.SetTextAlign(nOldAlign);
  dc.SetBkMode(nOldBk);
  dc.SelectObject(oldFont);
}
