// Building the plane macros' roofs: the outline in the macro's local frame,
// one plane per polygon with a surface on each sloped side, the height match,
// removing what was built, and the polygons of the rectangle, L-shaped and
// winged roofs.

#include <cmath>
#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "platform/exceptions.h"
#include "platform/string_ids.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall_macro.h"

namespace {

// Differences below this give no direction to the outline.
constexpr double kNoDirection = 0.0001;
// Edges whose ends differ in height by less than this count as horizontal.
constexpr double kLevelEdge = 0.05;
// Outline points closer than this (mm) are one point; widths and depths below it are none.
constexpr double kMinSide = 1.0;
// A built plane must enclose at least this much (mm^2) to hold a roof.
constexpr double kMinArea = 1.0;

// Twice the signed area of the outline (positive counter-clockwise).
double dSignedArea2(const CGPointArray& poly) {
  double a = 0;
  const int n = poly.GetSize();
  for (int i = 0; i < n; ++i) {
    const CGPoint& p = poly[i];
    const CGPoint& q = poly[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// Positive when b lies left of the line from o to a, negative when right of it, 0 when the three
// points are in line.
double dCross(const CGPoint& o, const CGPoint& a, const CGPoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Two sides that are not neighbours cross or touch.
bool bSidesCross(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d) {
  const double d1 = dCross(c, d, a);
  const double d2 = dCross(c, d, b);
  const double d3 = dCross(a, b, c);
  const double d4 = dCross(a, b, d);
  // A zero counts as touching. The box comparisons are needed for sides in one line, where all
  // four products are 0: (0,0)-(1,0) and (5,0)-(6,0) pass the sign tests, but 5 <= 1 fails, so
  // they do not cross.
  return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
         std::min(a.x, b.x) <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y);
}

// A roof outline that encloses an area counter-clockwise without crossing itself.
bool bHoldsRoof(const CGPointArray& poly) {
  const int n = poly.GetSize();
  // The area is doubled, hence the factor 2. A clockwise outline has a negative area and is
  // refused here too.
  if (n < 3 || dSignedArea2(poly) < 2.0 * kMinArea) return false;
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j) {
      // The first and the last side share point 0, so they are neighbours although their indices
      // lie far apart.
      if (i == 0 && j == n - 1) continue;
      if (bSidesCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return false;
    }
  return true;
}

// The highest horizontal edge of the surface's outline, or its highest point.
double dRidgeHeight(const CRRoofSurface& s) {
  // The heights are worked out on a copy, so the surface's own outline stays as it is.
  CGPointArray poly = s.rGetPolygon();
  for (int i = 0; i < poly.GetSize(); ++i) s.vSetPointHeight(poly[i]);
  bool bEdge = false;
  double dEdge = 0;
  double dTop = 0;
  for (int i = 0; i < poly.GetSize(); ++i) {
    const CGPoint& a = poly[i];
    const CGPoint& b = poly[(i + 1) % poly.GetSize()];
    if (i == 0 || a.z > dTop) dTop = a.z;
    // On a triangular hip face the only level edge is the eaves, so eaves at 2500 under a peak at
    // 5000 give 2500. vSetHeight takes the highest result over the surfaces, so the faces that
    // carry the ridge decide.
    if (std::fabs(a.z - b.z) < kLevelEdge && (!bEdge || a.z > dEdge)) {
      dEdge = a.z;
      bEdge = true;
    }
  }
  return bEdge ? dEdge : dTop;
}

}  // namespace

// ---------------------------------------------------------------- base

double CRPlaneMacroBas::V(int k) const {
  // A value set that is too short ends the build here instead of reading past its end;
  // nBuildChecked catches the exception and turns it into a refusal.
  if (k < 0 || k >= m_aValues.GetSize()) throw CInvalidArgException("plane macro: value position outside the set");
  return m_aValues[k];
}

const CGPoint& CRPlaneMacroBas::P(int k) const {
  if (k < 0 || k >= m_aOutline.GetSize()) throw CInvalidArgException("plane macro: outline point outside the outline");
  return m_aOutline[k];
}

void CRPlaneMacroBas::vSetOutline(const CGPointArray& points) {
  // With too few points the earlier outline and its flag stay. A macro without points leaves here
  // as well, which keeps the remainder by m_nPointCount below from dividing by zero.
  if (points.GetSize() < m_nPointCount || m_nPointCount <= 0) return;
  m_aOutline.RemoveAll();
  for (int i = 0; i < m_nPointCount; ++i) m_aOutline.Add(points[i]);
  const double dx = m_aOutline[1 % m_nPointCount].x - m_aOutline[0].x;
  const double dy = m_aOutline[1 % m_nPointCount].y - m_aOutline[0].y;
  m_dDirection = 0;
  if (std::fabs(dx) >= kNoDirection || std::fabs(dy) >= kNoDirection) {
    m_dDirection = std::atan2(dy, dx) * 180.0 / dPI;
    // atan2 answers -180 to 180, so a front running straight down gives -90 and becomes 270. A
    // tiny negative angle can round to exactly 360 after the addition; the next line brings it
    // back to 0.
    if (m_dDirection < 0) m_dDirection += 360.0;
    if (m_dDirection >= 360.0) m_dDirection -= 360.0;
  }
  // Turning about point 0 lays the front along the positive x axis, so the families can add
  // overhangs to x and y directly. Point 0 itself does not move, which lets vBuildPlane use it as
  // the centre for turning back. Points (1000,1000) and (1000,5000) give direction 90 and the
  // second becomes (5000,1000).
  for (int i = 1; i < m_aOutline.GetSize(); ++i) {
    CGPoint q;
    vRotateAbout(m_aOutline[0], m_aOutline[i], -m_dDirection, q);
    q.z = m_aOutline[i].z;
    m_aOutline[i] = q;
  }
  m_bOutlineSet = 1;
}

void CRPlaneMacroBas::vBuildRoof() {
  // An outline that is already set is in the local frame; reading the walls again would replace
  // it. This function does not set the flag itself, nBuildChecked does so after its first call.
  if (!m_bOutlineSet && m_pWallMacro) {
    CGPointArray walls;
    m_pWallMacro->vGetOutline(m_pDoc, walls);
    m_dDirection = m_pWallMacro->dGetAngle();
    if (walls.GetSize() > 0) {
      m_aOutline.RemoveAll();
      m_aOutline.Add(walls[0]);
      for (int i = 1; i < walls.GetSize(); ++i) {
        CGPoint q;
        vRotateAbout(walls[0], walls[i], -m_dDirection, q);
        q.z = walls[i].z;
        m_aOutline.Add(q);
      }
    }
  }
  // Only the list is emptied. The planes of an earlier build stay in m_aPlanes until
  // vRemovePlanes.
  m_aSurfaces.RemoveAll();
}

void CRPlaneMacroBas::vBuildPlane(CGPointArray& polygon, std::initializer_list<int> aEdges,
                                  std::initializer_list<int> aValues) {
  if (polygon.GetSize() < 2 || m_aOutline.GetSize() == 0) return;
  // The local and the world frame share this point. The caller's polygon is turned in place, so
  // after the call it holds world coordinates and can no longer be used for local measures.
  const CGPoint origin = m_aOutline[0];
  for (int i = 0; i < polygon.GetSize(); ++i) {
    CGPoint q;
    vRotateAbout(origin, polygon[i], m_dDirection, q);
    polygon[i] = q;
  }
  // Until release() below, an early return or an exception from V frees the unfinished plane, and
  // the document has not yet heard of it.
  auto pPlane = std::make_unique<CRRoofPlane>(m_pDoc);
  std::vector<CRPlaneLimitLine*> lines;
  int nLast = 0;
  for (int i = 0; i < polygon.GetSize(); ++i) {
    CRPlaneLimitLine* pLine = nullptr;
    // Side i runs from polygon[i] to the next point, so lines[i] is the line that an edge number
    // in aEdges refers to. The last side has to close the loop, otherwise no plane is made.
    nLast = pPlane->nAddSegment(polygon[i], polygon[(i + 1) % polygon.GetSize()], &pLine);
    if (nLast == 0) return;
    lines.push_back(pLine);
  }
  if (nLast != CRPlaneLimitArea::kSegmentClosedLoop || aEdges.size() != aValues.size()) return;
  const std::vector<int> edges(aEdges);
  const std::vector<int> values(aValues);
  for (size_t k = 0; k < edges.size(); ++k) {
    const double s = V(values[k]);
    CRRoofSurface* pSurface = nullptr;
    if (s != 90.0 && s >= 0.0 && edges[k] >= 0 && edges[k] < static_cast<int>(lines.size()))
      pSurface = pPlane->pAddSurface(lines[edges[k]], s);
    // A null is added too, so that entry k always belongs to aEdges[k]. Family 3, for one, relies
    // on entry 1 being the back face.
    m_aSurfaces.Add(pSurface);
  }
  CRRoofPlane* p = pPlane.release();
  m_aPlanes.Add(p);
  p->vAdd(m_pDoc);
}

void CRPlaneMacroBas::vRemovePlanes() {
  for (CObject* o : m_aPlanes) {
    auto* p = static_cast<CRRoofPlane*>(o);
    // The document has to let go of the plane before it is deleted.
    p->vRemove(m_pDoc);
    delete p;
  }
  m_aPlanes.RemoveAll();
  m_aOutline.RemoveAll();
  m_bOutlineSet = 0;
}

CRRoofSurface* CRPlaneMacroBas::pGetSurface(int n) const {
  return n >= 0 && n < m_aSurfaces.GetSize() ? static_cast<CRRoofSurface*>(m_aSurfaces[n]) : nullptr;
}

CRRoofSurface* CRPlaneMacroBas::pGetFirstSurface() const {
  for (CObject* o : m_aSurfaces)
    if (o) return static_cast<CRRoofSurface*>(o);
  return nullptr;
}

CRRoofSurface* CRPlaneMacroBas::pGetSurfaceAt(const CGPoint& pnt) const {
  for (CObject* o : m_aSurfaces)
    if (o && static_cast<CRRoofSurface*>(o)->bIsInside(pnt)) return static_cast<CRRoofSurface*>(o);
  return nullptr;
}

// Null is ruled out first because the list holds null entries for sides without a surface, and a
// search for null could find one of those.
bool CRPlaneMacroBas::bOwnsSurface(const CRRoofSurface* p) const { return p && m_aSurfaces.Find(p) >= 0; }

void CRPlaneMacroBas::vAttachTrusses() {
  for (CObject* o : m_aPlanes) static_cast<CRRoofPlane*>(o)->vAttachTrusses();
}

double CRPlaneMacroBas::dGetHeightAt(const CGPoint& pnt) const {
  const CRRoofSurface* pNearest = nullptr;
  double dNearest = 0;
  for (CObject* o : m_aSurfaces) {
    if (!o) continue;
    const auto* s = static_cast<const CRRoofSurface*>(o);
    // The first surface that contains the point, with a tolerance of 0.05, decides. A surface
    // without a usable outline can still count through its base line below.
    if (s->rGetPolygon().GetSize() >= 3 && nPntInPoly(pnt, s->rGetPolygon(), kLevelEdge) >= 0) {
      CGPoint q = pnt;
      s->vSetPointHeight(q);
      return q.z;
    }
    CGLine base;
    s->vGetBaseLine(base);
    const double d = base.dDistToSeg(pnt);
    if (!pNearest || d < dNearest) {
      pNearest = s;
      dNearest = d;
    }
  }
  // Outside the outlines, the slope of the surface with the nearest base line is extended to the
  // point.
  if (!pNearest) return 0;
  CGPoint q = pnt;
  pNearest->vSetPointHeight(q);
  return q.z;
}

void CRPlaneMacroBas::vRefreshSurfaces() {
  for (CObject* p : m_aPlanes)
    if (auto* pPlane = dynamic_cast<CRRoofPlane*>(p)) pPlane->vUpdateSurfaces();
}

void CRPlaneMacroBas::vMatchHeight(const CGPoint& pnt) {
  m_pntHeightRef = pnt;
  std::vector<CRRoofSurface*> surfaces;
  // The surfaces are taken from the planes rather than from m_aSurfaces, so there are no null
  // entries to skip.
  for (CObject* o : m_aPlanes) {
    const auto* pPlane = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) surfaces.push_back(pPlane->pGetSurface(i));
  }
  double d = 0;
  bool bFound = false;
  for (CRRoofSurface* s : surfaces)
    if (s->bIsInside(pnt)) {
      CGPoint q = pnt;
      s->vSetPointHeight(q);
      d = pnt.z - q.z;
      bFound = true;
      break;
    }
  // With no surface over the point, the one whose extended slope comes closest in height is used.
  // For z 3000 and surfaces at 2600 and 3300 the second wins, and d is -300.
  if (!bFound) {
    double dBest = 0;
    for (CRRoofSurface* s : surfaces) {
      CGPoint q = pnt;
      s->vSetPointHeight(q);
      if (!bFound || std::fabs(pnt.z - q.z) < dBest) {
        dBest = std::fabs(pnt.z - q.z);
        d = pnt.z - q.z;
        bFound = true;
      }
    }
  }
  // Both ends of every base line move by the same d, so the slopes and the heights of the surfaces
  // relative to each other are kept.
  for (CRRoofSurface* s : surfaces) {
    s->vSetBaseHeight(0, s->dGetBaseHeight(0) + d);
    s->vSetBaseHeight(1, s->dGetBaseHeight(1) + d);
  }
}

void CRPlaneMacroBas::vSetHeight(double dHeight) {
  bool bAny = false;
  double dTop = 0;
  for (CObject* o : m_aSurfaces) {
    if (!o) continue;
    const double r = dRidgeHeight(*static_cast<CRRoofSurface*>(o));
    // The first surface sets the start value, so a roof lying wholly below height 0 is measured
    // correctly too.
    if (!bAny || r > dTop) dTop = r;
    bAny = true;
  }
  if (!bAny) return;
  const double d = dCorrectHeightMove(dHeight - dTop);
  CObArray none;
  for (CObject* o : m_aSurfaces)
    if (o) static_cast<CRRoofSurface*>(o)->vMoveHeight(d, &none, FALSE);
}

void CRPlaneMacroBas::vJoinEntriesAtTop(int nFirst) {
  for (int i = nFirst; i < m_aSurfaces.GetSize(); ++i)
    if (auto* s = static_cast<CRRoofSurface*>(m_aSurfaces[i])) {
      s->m_bJoinAtTop = true;
      s->m_bFollowOutline = true;
    }
}

UINT CRPlaneMacroBas::nBuildChecked() {
  CRDoubleAr values;
  vGetValues(values);
  if (!bValidValues(values)) return IDS_PLANE_MACRO_INVALID_VALUES;
  // Planes of an earlier build may still be in the list; the checks below look only at those added
  // from here on.
  const int nPlanesBefore = m_aPlanes.GetSize();
  bool bBuilt = true;
  const bool bWasSet = m_bOutlineSet != 0;
  try {
    // The outline is read (from the wall macro) once, checked, then built.
    CRPlaneMacroBas::vBuildRoof();
    // The family's vBuildRoof calls the base again; with the flag set, that call keeps the outline
    // just checked.
    m_bOutlineSet = 1;
    if (!bOutlineHoldsRoof()) {
      // An outline read from the wall macro is dropped, so the next try reads the walls afresh.
      // One the user gave is kept.
      if (!bWasSet) {
        m_aOutline.RemoveAll();
        m_bOutlineSet = 0;
      }
      return IDS_PLANE_MACRO_INVALID_VALUES;
    }
    vBuildRoof();
  } catch (const CInvalidArgException&) {
    bBuilt = false;
  }
  // Every plane must stand and enclose a roof; a family that built fewer
  // planes than it means to lost one to a side that would not close.
  if (bBuilt && m_aPlanes.GetSize() == nPlanesBefore) bBuilt = false;
  for (int i = nPlanesBefore; bBuilt && i < m_aPlanes.GetSize(); ++i) {
    CGPointArray poly;
    static_cast<CRRoofPlane*>(m_aPlanes[i])->nGetPolygon(poly);
    if (!bHoldsRoof(poly)) bBuilt = false;
  }
  // A winged roof means to build 2 planes: if the main roof stands but the wing does not close, 1
  // < 2 refuses the whole build.
  if (bBuilt && m_aPlanes.GetSize() - nPlanesBefore < nPlaneCount()) bBuilt = false;
  if (bBuilt) return 0;
  vRemovePlanes();
  // vRemovePlanes does not touch this list, whose entries belonged to the planes just deleted.
  m_aSurfaces.RemoveAll();
  return IDS_PLANE_MACRO_INVALID_VALUES;
}

bool CRPlaneMacroBas::bOutlineHoldsRoof() const {
  if (m_aOutline.GetSize() < m_nPointCount) return false;
  for (int i = 0; i < m_aOutline.GetSize(); ++i)
    for (int j = i + 1; j < m_aOutline.GetSize(); ++j)
      if (std::hypot(m_aOutline[i].x - m_aOutline[j].x, m_aOutline[i].y - m_aOutline[j].y) < kMinSide) return false;
  return true;
}

// ---------------------------------------------------------------- family 1

bool CRPlaneMacro1::bOutlineHoldsRoof() const {
  // The differences are signed and taken in the local frame, so a rectangle drawn to the wrong
  // side of its front has a negative depth and is refused.
  return CRPlaneMacroBas::bOutlineHoldsRoof() && P(1).x - P(0).x >= kMinSide && P(2).y - P(0).y >= kMinSide;
}

void CRPlaneMacro1::vBuildRoof() {
  CRPlaneMacroBas::vBuildRoof();
  if (m_nLongCount == 0) return;
  const CGPoint p0 = P(0);
  const CGPoint p1 = P(1);
  const CGPoint p2 = P(2);
  CGPointArray q;
  // Sides 0 to 3 are front, right, back and left. For a 10000 by 8000 rectangle at (0,0) and
  // values 0 to 3 of 500, 400, 300, 300 the corners are (-300,-400), (10300,-400), (10300,8500)
  // and (-300,8500).
  q.Add(CGPoint(p0.x - V(2), p0.y - V(1)));
  q.Add(CGPoint(p1.x + V(3), p0.y - V(1)));
  q.Add(CGPoint(p1.x + V(3), p2.y + V(0)));
  q.Add(CGPoint(p0.x - V(2), p2.y + V(0)));
  // Six values hold no end slopes, so the ends stay gables. In both layouts front and back are
  // entries 0 and 1.
  if (m_nLongCount <= 6)
    vBuildPlane(q, {0, 2}, {5, 4});
  else
    vBuildPlane(q, {0, 2, 1, 3}, {5, 4, 7, 6});
}

// ---------------------------------------------------------------- family 2

bool CRPlaneMacro2::bOutlineHoldsRoof() const {
  // P(3) is the inner corner of the L and must lie strictly between the outer sides in both
  // directions, otherwise one arm would have no width.
  return CRPlaneMacroBas::bOutlineHoldsRoof() && P(3).x - P(0).x >= kMinSide && P(1).x - P(3).x >= kMinSide &&
         P(3).y - P(0).y >= kMinSide && P(2).y - P(3).y >= kMinSide;
}

void CRPlaneMacro2::vBuildRoof() {
  CRPlaneMacroBas::vBuildRoof();
  if (m_nLongCount == 0) return;
  const CGPoint p0 = P(0);
  const CGPoint p1 = P(1);
  const CGPoint p2 = P(2);
  const CGPoint p3 = P(3);
  CGPointArray r;
  // Four points give six corners, as the inner corner lends its x and y to the others. With (0,0),
  // (10000,0), (10000,9000), (4000,5000) and overhangs of 500 they are (-500,-500), (10500,-500),
  // (10500,9500), (3500,9500), (3500,5500), (-500,5500). Sides 2 and 5 are the ends of the two
  // arms.
  r.Add(CGPoint(p0.x - V(4), p0.y - V(0)));
  r.Add(CGPoint(p1.x + V(1), p0.y - V(0)));
  r.Add(CGPoint(p1.x + V(1), p2.y + V(5)));
  r.Add(CGPoint(p3.x - V(2), p2.y + V(5)));
  r.Add(CGPoint(p3.x - V(2), p3.y + V(3)));
  r.Add(CGPoint(p0.x - V(4), p3.y + V(3)));
  if (m_nLongCount <= 10)
    vBuildPlane(r, {0, 1, 3, 4}, {6, 7, 8, 9});
  else
    vBuildPlane(r, {0, 1, 3, 4, 2, 5}, {6, 7, 8, 9, 11, 10});
}

CRRoofSurface* CRPlaneMacro2A::pGetSurface(int n) const { return CRPlaneMacroBas::pGetSurface(n < 10 ? n : 0); }

CRRoofSurface* CRPlaneMacro2B::pGetSurface(int n) const {
  if (n == 10 || n == 12) return CRPlaneMacroBas::pGetSurface(0);
  if (n == 11) return CRPlaneMacroBas::pGetSurface(1);
  return CRPlaneMacroBas::pGetSurface(n);
}

// ---------------------------------------------------------------- family 3

bool CRPlaneMacro3::bOutlineHoldsRoof() const {
  // The wing, from P(3).x to P(2).x, must stay within the main roof's length but may be flush with
  // either end.
  return CRPlaneMacroBas::bOutlineHoldsRoof() && P(1).x - P(0).x >= kMinSide && P(3).y - P(0).y >= kMinSide &&
         P(2).y - P(3).y >= kMinSide && P(3).x >= P(0).x && P(2).x - P(3).x >= kMinSide && P(2).x <= P(1).x;
}

double CRPlaneMacro3::dRidgeY(double dFrontY, double dBackY) const {
  const double w = std::fabs(dFrontY - dBackY);
  // The faces meet where the distance from the front times the tangent of value 7 equals the rest
  // of w times that of value 8. With slopes 30 and 60, x is 3 and the ridge lies at three quarters
  // of w: for 8000 at 6000, where both faces have risen about 3464.
  const double x = dTanDeg(V(8)) / dTanDeg(V(7));
  return dFrontY + w * x / (x + 1.0);
}

void CRPlaneMacro3::vBuildRoof() {
  CRPlaneMacroBas::vBuildRoof();
  if (m_nLongCount == 0) return;
  const bool bHipped = m_nLongCount > 11;
  const CGPoint p0 = P(0);
  const CGPoint p1 = P(1);
  const CGPoint p2 = P(2);
  const CGPoint p3 = P(3);
  CGPointArray a;
  a.Add(CGPoint(p0.x - V(4), p0.y - V(0)));
  a.Add(CGPoint(p1.x + V(5), p0.y - V(0)));
  a.Add(CGPoint(p1.x + V(5), p3.y + V(1)));
  a.Add(CGPoint(p0.x - V(4), p3.y + V(1)));
  // This must come before vBuildPlane, which turns the corners of a into the world frame. It
  // measures between the overhanging edges, not the wall lines.
  const double yr = dRidgeY(a[0].y, a[3].y);
  if (bHipped)
    vBuildPlane(a, {0, 2, 1, 3}, {7, 8, 13, 12});
  else
    vBuildPlane(a, {0, 2}, {7, 8});
  // Entry 1 is the back face, which the wing runs into; it is null when its slope is 90.
  if (m_aSurfaces.GetSize() > 1 && m_aSurfaces[1]) {
    auto* pBack = static_cast<CRRoofSurface*>(m_aSurfaces[1]);
    if (m_bOption)
      pBack->m_bKeepCrossingPath = true;
    else
      pBack->m_nHiddenLines = 2;
  }
  // The main roof has made 2 or 4 entries by now; only those after them are joined at the top.
  const int nWingFirst = m_aSurfaces.GetSize();
  CGPointArray b;
  // The corners run down the left side to the main ridge and back up the right, which keeps the
  // outline counter-clockwise as bHoldsRoof demands. Side 1 lies along the main ridge and gets no
  // slope.
  b.Add(CGPoint(p3.x - V(2), p2.y + V(6)));
  b.Add(CGPoint(p3.x - V(2), yr));
  b.Add(CGPoint(p2.x + V(3), yr));
  b.Add(CGPoint(p2.x + V(3), p2.y + V(6)));
  // Value 9 changes its meaning with the layout: the slope of the wing's outer end when hipped,
  // that of its left side when gabled.
  if (bHipped)
    vBuildPlane(b, {0, 2, 3}, {10, 11, 9});
  else
    vBuildPlane(b, {0, 2}, {9, 10});
  vJoinEntriesAtTop(nWingFirst);
}
