// What other parts of the program ask a roof surface about its outline and its
// plane: points on it, segments and rays through it, its true and visible
// areas, and the eaves overhang measured from the wall under the eaves.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line_touch.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/common_settings.h"
#include "model/document_link.h"
#include "model/obarray.h"
#include "roof/limit_line.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/tri_mesh.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

// Answers geometric questions about one surface from two sources: its own lines, read through
// pGetLine, and the stored outline m_aPolygon, with heights filled in by vSetPointHeight. Point,
// segment and ray tests work in plan, while true areas first turn the corners into the surface's
// plane. The eaves part runs from a wall to a reference point on it and on to the overhang, and
// the setters turn the difference into a shift of the limit lines along the base. The last
// functions rebuild the surfaces of combined planes as separate planes before the old ones are
// deleted.
double dMeasureTanDeg(double a) { return std::tan(dDegToRad(std::fmod(a, 360.0))); }
double dMeasureCosDeg(double a) { return std::cos(dDegToRad(std::fmod(a, 360.0))); }

// The angle is first brought into 0 to 360, so -90 is compared as 270. The difference does not
// wrap round: 359.999 is near 360 but not near 0, which is why callers list both.
bool bAngleNear(double a, std::initializer_list<double> to, double tol) {
  const double r = std::fmod(std::fmod(a, 360.0) + 360.0, 360.0);
  return std::any_of(to.begin(), to.end(), [&](double t) { return std::fabs(r - t) < tol; });
}

// The second ends are left out, so the result stands for the outline only while each line starts
// where the one before it ends.
CGPointArray LinePoints(const CRRoofSurface& s) {
  CGPointArray out;
  for (int i = 0; i < s.nGetLineCount(); ++i) out.Add(s.pGetLine(i)->m_Pnt1);
  return out;
}

// Turns a point about the base start into the surface's own plane.
CGPoint pntIntoPlane(const CRRoofSurface& s, const CGPoint& p) {
  CGPoint b;
  s.vGetBaseStart(b);
  CGPoint e;
  s.bGetBaseEnd(e);
  const double dDir = ::dGetDirection(b, e);
  const double dLen = b.dDist2D(e);
  // A base line without length in plan has no slope to work out; zero avoids the division.
  const double dSlope = dLen > 0.0 ? std::atan((e.z - b.z) / dLen) : 0.0;
  const double dTilt = dDegToRad(s.dGetPlaneAngle());
  // The rotations run about the base start, so it stays where it is and is added back at the end.
  // Their order matters, as each one relies on the base line having been lined up by the one
  // before.
  CGPoint q = p - b;
  // About the vertical axis by minus the base direction: the base line along x.
  const double r = -dDegToRad(dDir);
  CGPoint a(q.x * std::cos(r) - q.y * std::sin(r), q.x * std::sin(r) + q.y * std::cos(r), q.z);
  // About the horizontal axis across the base line (y) by minus the base slope.
  const double c1 = std::cos(-dSlope), s1 = std::sin(-dSlope);
  // A base line rising 4 over a plan length of 3 comes out 5 long and level here: 3 * 0.6 + 4 *
  // 0.8 = 5.
  CGPoint a2(a.x * c1 - a.z * s1, a.y, a.x * s1 + a.z * c1);
  // About the base line's axis (x) by minus the plane angle.
  const double c2 = std::cos(-dTilt), s2 = std::sin(-dTilt);
  // With a level base and a plane angle of 60, a point 1 in from the base and 1.732 up gets y =
  // 0.5 + 1.5 = 2 and height 0. Plan measures of the result are therefore true measures on the
  // slope.
  return CGPoint(a2.x, a2.y * c2 - a2.z * s2, a2.y * s2 + a2.z * c2) + b;
}

double dPlanArea(const CGPointArray& p) { return dPolygonArea(p); }

}  // namespace

// Not const because the first call on a surface without an outline fills m_aPolygon, which the
// const methods here read as they find it.
bool CRRoofSurface::bIsInside(const CGPoint& p) {
  if (m_aPolygon.GetSize() == 0) vGetPlaneOutline(m_aPolygon);
  if (m_aPolygon.GetSize() >= 3 && nPntInPoly(p, m_aPolygon, 0.05) >= 0) return true;
  // A point within 0.05 of a line still counts as inside, also when the outline has fewer than
  // three corners.
  for (int i = 0; i < nGetLineCount(); ++i) {
    const CRRoofSurfaceLine* l = pGetLine(i);
    if (bPntOnSeg(l->m_Pnt1, l->m_Pnt2, p, 0.05)) return true;
  }
  return false;
}

// Tries three answers in turn: the middle of the stretch that the base line shares with a parallel
// outline edge, an outline corner within 1.0 of the base line, and last the middle of the base
// line itself.
CGPoint pntBaseReference(const CRRoofSurface& s) {
  CGLine base;
  s.vGetBaseLine(base);
  const CGPoint& a = base.m_pntStart;
  const CGPoint& b = base.m_pntEnd;
  CGPointArray outline;
  // An outline worked out here stays local; the surface is const and its stored one remains empty.
  if (s.rGetPolygon().GetSize() > 0)
    outline = s.rGetPolygon();
  else
    s.vGetPlaneOutline(outline);
  const int n = outline.GetSize();
  // Start and end at one place in plan give no direction to compare edges with.
  if (!a.bSame2D(b)) {
    const double dBase = dGetDirection(a, b);
    for (int i = 0; i < n; ++i) {
      const CGPoint& p = outline[i];
      const CGPoint& q = outline.vGetNext(i);
      if (p.bSame2D(q) || !bParallel(dGetDirection(p, q), dBase, 0.005) || dDistToLine(a, b, p) > 1.0) continue;
      CGPoint o1;
      CGPoint o2;
      // For a base line from 0 to 10 and an edge from 4 to 20 the shared stretch is 4 to 10, so
      // the point lies at 7.
      if (bCollinearOverlap(a, b, p, q, o1, o2)) return o1.vGetMid(o2);
    }
    for (int i = 0; i < n; ++i)
      if (dDistToSeg(outline[i], a, b) <= 1.0) return outline[i];
  }
  return a.vGetMid(b);
}

// The result tells whether the point lies within the surface. The height is set in either case,
// from the plane even where the point is outside.
bool CRRoofSurface::bHeightAndDistance(const CGPoint& p, double& dHeight, double& dDistance) const {
  CGPoint q = p;
  vSetPointHeight(q);
  dHeight = q.z;
  if (nGetLineCount() == 0) {
    // Without lines the distance is huge instead of negative, so such a surface loses a comparison
    // for the nearest.
    dDistance = 99999999999.9;
    return false;
  }
  // Negative means no line measured yet, so the first distance is taken whatever its size.
  dDistance = -1.0;
  for (int i = 0; i < nGetLineCount(); ++i) {
    const CRRoofSurfaceLine* l = pGetLine(i);
    const double d = dDistToSeg(p, l->m_Pnt1, l->m_Pnt2);
    if (dDistance < 0.0 || d < dDistance) dDistance = d;
  }
  const CGPointArray starts = LinePoints(*this);
  if (starts.GetSize() >= 3 && nPntInPoly(p, starts, 0.05) >= 0) {
    // Inside the surface the distance to the nearest line is replaced by zero.
    dDistance = 0.0;
    return true;
  }
  return false;
}

// Collects the points where the segment meets the lines, sorts them along a to b and keeps the
// stretches whose middle is inside. The pieces are appended to out as pairs of points. The result
// tells whether a line was met, so a segment wholly inside adds its piece and still returns false.
bool CRRoofSurface::bClipSegment(const CGPoint& a, const CGPoint& b, CGPointArray& out) const {
  CGPointArray cut;
  const auto add = [&](const CGPoint& p) {
    if (cut.GetSize() == 0 || !cut[cut.GetSize() - 1].bSame2D(p)) cut.Add(p);
  };
  for (int i = 0; i < nGetLineCount(); ++i) {
    const CGPoint& r = pGetLine(i)->m_Pnt1;
    const CGPoint& s = pGetLine(i)->m_Pnt2;
    // Parallel segments have no single crossing; the ends of their common stretch are taken
    // instead.
    if (bParallelSegs(r, s, a, b, 0.005)) {
      if (bPntOnSeg(r, s, a, 0.05)) add(a);
      if (bPntOnSeg(r, s, b, 0.05)) add(b);
      if (bPntOnSeg(a, b, r, 0.05)) add(r);
      if (bPntOnSeg(a, b, s, 0.05)) add(s);
      continue;
    }
    CGPoint x;
    if (bSegIntersect(r, s, a, b, x)) {
      add(x);
    } else if (dDistToSeg(r, a, b) < 0.1) {
      add(r);
    } else {
      if (bPntOnSeg(r, s, a, 0.05)) add(a);
      if (bPntOnSeg(r, s, b, 0.05)) add(b);
    }
  }
  const bool bFound = cut.GetSize() > 0;
  // The walk round the surface can meet the same corner with its first and its last line.
  if (cut.GetSize() > 1 && cut[cut.GetSize() - 1].bSame2D(cut[0])) cut.RemoveAt(cut.GetSize() - 1);
  // Needs the stored outline: without one no end and no middle is inside, and out gets nothing.
  const auto inside = [&](const CGPoint& p) {
    return m_aPolygon.GetSize() >= 3 && nPntInPoly(p, m_aPolygon, 0.05) >= 0;
  };
  for (const CGPoint& end : {a, b})
    if (cut.nFind(end) < 0 && inside(end)) cut.Add(end);
  const double dDir = ::dGetDirection(a, b);
  std::vector<CGPoint> sorted(cut.begin(), cut.end());
  // Points come in the order of the surface's lines, so neighbours along the segment are known
  // only after this sort.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const CGPoint& p, const CGPoint& q) {
    return dProjectOnDir(a, dDir, p) < dProjectOnDir(a, dDir, q);
  });
  for (size_t i = 0; i + 1 < sorted.size(); ++i) {
    CGPoint p = sorted[i];
    CGPoint q = sorted[i + 1];
    // In an outline with a notch, crossings at 2, 4, 6 and 8 give the middles 3, 5 and 7; 5 falls
    // in the notch and that stretch is dropped.
    if (p.bSame2D(q) || !inside(p.vGetMid(q))) continue;
    // Within a pair the point with the smaller x comes first, so a pair may run against the
    // direction from a to b.
    if (q.x < p.x) std::swap(p, q);
    vSetPointHeight(p);
    vSetPointHeight(q);
    out.Add(p);
    out.Add(q);
  }
  return bFound;
}

// Finds t so that p + v * t lies in the plane, then tests that point in plan against the surface.
// t is in multiples of v and may be negative for a plane behind p. It is also set when the plane
// is hit outside the surface, but left alone when there is no usable plane or the ray runs along
// it.
bool CRRoofSurface::bRayHit(const CGPoint& p, const CGPoint& v, double& t) const {
  CGPoint s;
  vGetBaseStart(s);
  CGPoint e;
  bGetBaseEnd(e);
  const CGPointArray starts = LinePoints(*this);
  bool bNormal = false;
  CGPoint n;
  for (int i = 0; i + 1 < nGetLineCount() && !bNormal; ++i) {
    const CGPoint& q = pGetLine(i)->m_Pnt2;
    // A point on the base line spans no plane with it, so the search goes on to a line end off the
    // base.
    if (s.dDist2D(q) < 0.0001 || bParallelSegs(s, q, s, e, 0.005)) continue;
    // The factor only shortens the normal; it cancels out of t, where n stands above and below the
    // division.
    n = (e - s).vCross(q - s) * 0.001;
    bNormal = true;
  }
  if (!bNormal) return false;
  const double nv = n.dDot(v);
  const double dLens = std::sqrt(v.dDot(v)) * std::sqrt(n.dDot(n));
  // The quotient is the sine of the angle between ray and plane, so under about 0.06 degrees they
  // count as parallel. The zero test must come first, as it guards the division.
  if (dLens == 0.0 || std::fabs(nv) / dLens < 0.001) return false;
  // For a level plane at 0, p at height 10 and v pointing down by 2, this is -10 / -2 = 5.
  t = n.dDot(s - p) / nv;
  const CGPoint hit = p + v * t;
  return starts.GetSize() >= 3 && nPntInPoly(hit, starts, 0.05) >= 0;
}

namespace {

// Crossings nearer the ray's start than this are the start itself.
constexpr double kRayCrossingStart = 1e-9;

// The parameter t where the ray from o along (dx, dy) crosses the segment
// a-b, ahead of o; false when it does not.
bool bOutlineRayCrosses(const CGPoint& o, double dx, double dy, const CGPoint& a, const CGPoint& b, double& t) {
  double u = 0;
  // u runs from 0 to 1 along the segment with both ends included, so a ray through a corner can
  // count for both edges that meet there.
  return bRaySegmentParams(o, dx, dy, a, b, t, u) && t > kRayCrossingStart && u >= 0.0 && u <= 1.0;
}

// Each overlap of a triangle of mine with a triangle of theirs (both
// triangle lists, three points a triangle) that has an area, in turn.
template <class Fn>
void vForEachSurfaceTriangleOverlap(const CGPointArray& mine, const CGPointArray& theirs, Fn&& onOverlap) {
  for (int i = 0; i + 2 < mine.GetSize(); i += 3) {
    CGPointArray a;
    for (int k = 0; k < 3; ++k) a.Add(mine[i + k]);
    for (int j = 0; j + 2 < theirs.GetSize(); j += 3) {
      CGPointArray b;
      for (int k = 0; k < 3; ++k) b.Add(theirs[j + k]);
      CGPointArray overlap;
      vTriangleOverlap(a, b, overlap);
      if (overlap.GetSize() > 2) onOverlap(overlap);
    }
  }
}

}  // namespace

// The angle is in degrees. Crossings are added in outline order, not by distance, and with height
// 0, so a caller that needs heights has to set them.
void CRRoofSurface::vAddRayCrossings(const CGPoint& p, double dAngle, CGPointArray& out) const {
  const double a = dAngle * dPI / 180.0;
  const double dx = std::cos(a);
  const double dy = std::sin(a);
  const int n = m_aPolygon.GetSize();
  for (int j = 0; j < n; ++j) {
    double t = 0;
    if (bOutlineRayCrosses(p, dx, dy, m_aPolygon[j], m_aPolygon[(j + 1) % n], t))
      out.Add(CGPoint(p.x + t * dx, p.y + t * dy, 0));
  }
}

// Takes the ends of the lines that the segment crosses, not the crossings, so the result is a
// corner of the surface and may lie off the segment.
bool CRRoofSurface::bHighestPntAlong(const CGPoint& a, const CGPoint& b, CGPoint& out) const {
  bool bFound = false;
  const auto take = [&](const CGPoint& p) {
    // Of equally high points the first one found stays.
    if (!bFound || p.z > out.z) out = p;
    bFound = true;
  };
  for (int i = 0; i < nGetLineCount(); ++i) {
    const CGPoint& q = pGetLine(i)->m_Pnt1;
    const CGPoint& e = pGetLine(i)->m_Pnt2;
    CGPoint x;
    if (bSegIntersect(q, e, a, b, x)) {
      take(q);
      take(e);
    } else if (bParallelSegs(q, e, a, b, 0.005)) {
      if (bPntOnSeg(a, b, q, 0.05)) take(q);
      if (bPntOnSeg(a, b, e, 0.05)) take(e);
    }
  }
  return bFound;
}

// Adds at most one point. It lies on the ray from p, level with the outline corner farthest along
// the direction: corners projecting to -2, 3 and 8 give the point 8 ahead of p.
void CRRoofSurface::vFarthestAlong(const CGPoint& p, double dDirection, CGPointArray& out) const {
  // Ahead of p: on the positive side of the line through p across the direction.
  const double dAcross = dDirection - 90.0;
  const int n = m_aPolygon.GetSize();
  bool bMeets = false;
  for (int i = 0; i < n && !bMeets; ++i) {
    const CGPoint& a = m_aPolygon[i];
    const CGPoint& b = m_aPolygon.vGetNext(i);
    CGPoint x;
    if (a.bSame2D(b) || bParallel(::dGetDirection(a, b), dDirection, 0.005)) continue;
    bMeets = bCutSegByDir(a, b, p, dDirection, x) && bIsOnPositiveSide(p, dAcross, x);
  }
  // The farthest corner counts only if the ray really meets the outline ahead of p.
  if (!bMeets) return;
  int nFar = 0;
  for (int i = 1; i < n; ++i)
    if (dProjectOnDir(p, dDirection, m_aPolygon[i]) > dProjectOnDir(p, dDirection, m_aPolygon[nFar])) nFar = i;
  CGPoint at;
  vPolarPnt(p, dProjectOnDir(p, dDirection, m_aPolygon[nFar]), dDirection, at);
  if (bIsOnPositiveSide(p, dAcross, at)) out.Add(at);
}

void CRRoofSurface::vGetLinePairs(CGPointArray& out) const {
  // Nothing is added while the base is unset or the parent plane is not closed; a surface without
  // a parent passes.
  if (m_nBase1 < 0 || (m_pMyParent && !m_pMyParent->bIsClosed())) return;
  for (int i = 0; i < nGetLineCount(); ++i) {
    out.Add(pGetLine(i)->m_Pnt1);
    out.Add(pGetLine(i)->m_Pnt2);
  }
}

void CRRoofSurface::vAddToSection(CRSectionSegments& section) const {
  const CGLine line = section.lnGetSectionLine();
  const CGPoint& a = line.m_pntStart;
  CGPointArray pieces;
  // The result is ignored on purpose, since a section line that stays inside the surface returns
  // false and still yields a piece.
  bClipSegment(a, line.m_pntEnd, pieces);
  for (int k = 0; k + 1 < pieces.GetSize(); k += 2) {
    const CGPoint& p = pieces[k];
    const CGPoint& q = pieces[k + 1];
    // In the section, x is the plan distance from the start of the section line and y is the
    // height.
    section.vDrawSegment(CGPoint(a.dDist2D(p), p.z), CGPoint(a.dDist2D(q), q.z));
  }
}

bool CRRoofSurface::bSharesEdge(const CRRoofSurface* pOther) const {
  if (!pOther || pOther == this) return false;
  for (int i = 0; i < m_aPolygon.GetSize(); ++i)
    if (pOther->m_aPolygon.nFindEdge(m_aPolygon[i], m_aPolygon.vGetNext(i)) >= 0) return true;
  return false;
}

bool CRRoofSurface::bSharesEdgeWithBoth(const CRRoofSurface* pOther, const CObArray& surfaces) const {
  if (!pOther || pOther == this) return false;
  for (CObject* o : surfaces) {
    const auto* u = static_cast<const CRRoofSurface*>(o);
    // Neither this surface nor pOther can be the one between, because bSharesEdge is false for a
    // surface and itself. The list must hold roof surfaces without null entries.
    if (u->bSharesEdge(this) && u->bSharesEdge(pOther)) return true;
  }
  return false;
}

// The result is left empty when the base has no end or the outline has fewer than three corners.
void CRRoofSurface::vGetTrueShape(CGPointArray& out) const {
  out.RemoveAll();
  CGPoint e;
  if (!bGetBaseEnd(e) || m_aPolygon.GetSize() <= 2) return;
  for (const CGPoint& p : m_aPolygon) out.Add(pntIntoPlane(*this, p));
}

// Adds to the caller's total, which must be set beforehand.
void CRRoofSurface::vAddArea(double& dArea) const {
  if (m_bCutSeparately) return;
  CGPointArray shape;
  vGetTrueShape(shape);
  if (shape.GetSize() >= 3) dArea += dPlanArea(shape);
}

// Takes the true area and subtracts the parts over which another surface lies higher. Both
// outlines are cut into triangles, so the overlaps are found triangle by triangle.
double CRRoofSurface::dGetVisibleArea(const CObArray& surfaces) const {
  if (m_bCutSeparately) return 0.0;
  double dOwn = 0.0;
  vAddArea(dOwn);
  CGPointArray mine;
  bTriangulate(m_aPolygon, mine);
  double dCovered = 0.0;
  for (CObject* o : surfaces) {
    const auto* t = static_cast<const CRRoofSurface*>(o);
    if (t == this || t->m_bCutSeparately || t->m_aPolygon.GetSize() == 0) continue;
    CGPointArray theirs;
    bTriangulate(t->m_aPolygon, theirs);
    vForEachSurfaceTriangleOverlap(mine, theirs, [&](const CGPointArray& overlap) {
      CGPoint mean;
      for (const CGPoint& p : overlap) mean += p;
      // Two triangles overlap in a convex shape, so this mean lies within it and can stand for it
      // in the height comparison.
      mean = mean * (1.0 / overlap.GetSize());
      CGPoint ms = mean, mt = mean;
      vSetPointHeight(ms);
      t->vSetPointHeight(mt);
      // The other surface must be more than 0.01 higher to cover; surfaces at the same height take
      // nothing from each other.
      if (!(ms.z < mt.z - 0.01)) return;
      CGPointArray flat;
      for (CGPoint p : overlap) {
        // The overlap is lifted onto this surface before it is turned, so the part taken off is
        // measured on the same slope as the full area.
        vSetPointHeight(p);
        flat.Add(pntIntoPlane(*this, p));
      }
      dCovered += dPlanArea(flat);
    });
  }
  return std::max(0.0, dOwn - dCovered);
}

// Unlike the visible area this is measured in plan and pays no heed to which surface is higher.
// Other kinds of object in the list are passed over.
double CRRoofSurface::dGetOverlapArea(const CObArray& surfaces) const {
  if (m_bCutSeparately || m_aPolygon.GetSize() < 3) return 0.0;
  CGPointArray mine;
  bTriangulate(m_aPolygon, mine);
  double dOverlap = 0.0;
  for (CObject* o : surfaces) {
    const auto* t = dynamic_cast<const CRRoofSurface*>(o);
    if (!t || t == this || t->m_bCutSeparately || t->m_aPolygon.GetSize() < 3) continue;
    CGPointArray theirs;
    bTriangulate(t->m_aPolygon, theirs);
    vForEachSurfaceTriangleOverlap(mine, theirs, [&](const CGPointArray& overlap) { dOverlap += dPlanArea(overlap); });
  }
  return dOverlap;
}

// ---------------------------------------------------------------- eaves

CRWall* CRRoofSurface::pFindEavesWall(const CObArray& walls) {
  // Among the walls parallel to the base line, with their middle inside the surface and a stretch
  // in common with the base, the one nearest to it wins; on a tie the first stays.
  CRWall* pBest = nullptr;
  double dBest = 0.0;
  const double dDir = dGetAngle();
  for (CObject* o : walls) {
    auto* w = static_cast<CRWall*>(o);
    if (!bParallel(w->dGetAngle(), dDir, 0.005)) continue;
    const CGLine axis = w->lnGetLine();
    if (!bIsInside(axis.vGetMidPnt())) continue;
    CGPoint o1, o2;
    if (!bCollinearOverlap(m_pntBase1, m_pntBase2, axis.m_pntStart, axis.m_pntEnd, o1, o2)) continue;
    const double d = dDistToLine(axis.m_pntStart, axis.m_pntEnd, m_pntBase1);
    if (!pBest || d < dBest) {
      pBest = w;
      dBest = d;
    }
  }
  return pBest;
}

// Goes from the base line square towards the middle of the wall and returns the nearer crossing
// with its two faces.
bool CRRoofSurface::bGetWallFacePnt(const CRWall& w, CGPoint& out) const {
  if (w.bIsFireWall()) return false;
  const CGPoint m = w.lnGetLine().vGetMidPnt();
  CGPoint p;
  if (!bCutSegByDir(m_pntBase1, m_pntBase2, m, dGetAngle() + 90.0, p)) return false;
  const double dWidth = w.pGetWallType() ? w.pGetWallType()->dGetWidth() : 0.0;
  CGPoint far;
  // Long enough to pass both faces: an axis 500 from the base and a width of 300 give 810.
  vPolarPnt(p, m.dDist2D(p) + dWidth + 10.0, dGetAngle() + 90.0, far);
  bool bFound = false;
  for (int nSide : {1, 4}) {
    CGPoint x;
    if (!bSegIntersect(p, far, w.pntFace(0, nSide, -1), w.pntFace(1, nSide, -1), x)) continue;
    if (!bFound || p.dDist2D(x) < p.dDist2D(out)) out = x;
    bFound = true;
  }
  return bFound;
}

bool CRRoofSurface::bGetEavesWallPnt(CVogDoc* pDoc, CGPoint& out) {
  CRWallAr* pWalls = pDoc ? pDoc->pGetWallAr() : nullptr;
  CRWall* w = pWalls ? pFindEavesWall(*pWalls) : nullptr;
  return w && bGetWallFacePnt(*w, out);
}

bool CRRoofSurface::bGetEavesRefPnt(CVogDoc* pDoc, CGPoint& out) {
  CRWallAr* pWalls = pDoc ? pDoc->pGetWallAr() : nullptr;
  CRWall* w = pWalls ? pFindEavesWall(*pWalls) : nullptr;
  if (!w) return false;
  // The document setting decides whether overhangs count from the wall's face or from the middle
  // of its axis.
  if (pDoc->nGetCommonShort(kCommonShortEavesOffsetByWallType) != 0) return bGetWallFacePnt(*w, out);
  out = w->lnGetLine().vGetMidPnt();
  return true;
}

// Zero is also the answer for level and upright planes and when no eaves wall is found.
double CRRoofSurface::dGetOverhang(CVogDoc* pDoc) {
  if (bAngleNear(m_dPlaneAngle, {90.0, 270.0}, 0.005) || bAngleNear(m_dPlaneAngle, {0.0, 180.0, 360.0}, 0.005))
    return 0.0;
  CGPoint p;
  if (!bGetEavesRefPnt(pDoc, p)) return 0.0;
  return dDistToLine(m_pntBase1, m_pntBase2, p);
}

// Three passes, so that no object ends its move while others in the list still stand at their old
// place.
void vMoveObjects(const CObArray& objects, double dx, double dy) {
  for (CObject* o : objects) static_cast<CRObject*>(o)->vBeginMove();
  for (CObject* o : objects) static_cast<CRObject*>(o)->vMove(dx, dy);
  for (CObject* o : objects) static_cast<CRObject*>(o)->vEndMove();
}

namespace {

// The limit lines along the base line, when they all run one way.
bool bStraightBaseChain(const CRRoofSurface& s, CObArray& chain) {
  s.vCollectBaseChain(chain);
  if (chain.GetSize() == 0) return false;
  // The first line sets the direction that the others must keep within the tolerance.
  const double a = static_cast<CRPlaneLimitLine*>(chain.GetAt(0))->dGetDirection();
  for (CObject* o : chain)
    if (!bParallel(static_cast<CRPlaneLimitLine*>(o)->dGetDirection(), a, 0.005)) return false;
  return true;
}

void vMoveChain(const CObArray& chain, double d, double dAngle) {
  CGPoint v;
  vPolarPnt(CGPoint(), d, dAngle, v);
  vMoveObjects(chain, v.x, v.y);
}

}  // namespace

// Does nothing unless the limit lines along the base run one way.
void CRRoofSurface::vSetOverhang(CVogDoc* pDoc, double x) {
  CObArray chain;
  if (!bStraightBaseChain(*this, chain)) return;
  const double b = dGetOverhang(pDoc);
  if (std::fabs(x - b) < 0.5) return;
  // Minus 90 points away from the wall, against the plus 90 used to look for its face, so a larger
  // overhang moves the base outwards.
  vMoveChain(chain, x - b, dGetAngle() - 90.0);
  // The base heights follow the slope so that the plane itself stays put: at 45 degrees, going
  // from 500 to 600 lowers both by 100.
  const double dz = dMeasureTanDeg(m_dPlaneAngle) * (x - b);
  m_dHeightBase1 -= dz;
  m_dHeightBase2 -= dz;
}

// Tells how far the base line lies beyond the place from which the plane would pass the wall's
// face at the clearance x. Planes near level or upright are left out, as the tangent or cosine
// below would be close to zero.
double CRRoofSurface::dOverhangForClearance(CVogDoc* pDoc, double x) {
  if (bAngleNear(m_dPlaneAngle, {90.0}, 0.1) || bAngleNear(m_dPlaneAngle, {0.0, 360.0}, 0.1)) return 0.0;
  CGPoint w;
  if (!bGetEavesWallPnt(pDoc, w)) return 0.0;
  const double c = dDistToLine(m_pntBase1, m_pntBase2, w);
  // The clearance is square to the plane and becomes a vertical one: 100 at 60 degrees is 200.
  const double e = w.z + x / dMeasureCosDeg(m_dPlaneAngle);
  // At 45 degrees with the base at 2200, the wanted height 2500 and the wall 500 away, the plane
  // needs a run of 300, which leaves 200.
  return c - (e - m_dHeightBase1) / dMeasureTanDeg(m_dPlaneAngle);
}

// Same sum as dOverhangForClearance, less a, but here the base is moved inwards by the result. The
// base heights are not touched, so the plane shifts sideways, unlike in vSetOverhang.
void CRRoofSurface::vFitToWall(CVogDoc* pDoc, double a, double b) {
  if (bAngleNear(m_dPlaneAngle, {90.0}, 0.1) || bAngleNear(m_dPlaneAngle, {0.0, 360.0}, 0.1)) return;
  CGPoint w;
  if (!bGetEavesWallPnt(pDoc, w)) return;
  const double c = dDistToLine(m_pntBase1, m_pntBase2, w);
  const double e = w.z + b / dMeasureCosDeg(m_dPlaneAngle);
  const double d = c - (e - m_dHeightBase1) / dMeasureTanDeg(m_dPlaneAngle) - a;
  CObArray chain;
  if (bStraightBaseChain(*this, chain)) vMoveChain(chain, d, dGetAngle() + 90.0);
}

// ---------------------------------------------------------------- a plane of its own

CRRoofPlane* pMakeOwnPlane(const CRRoofSurface& surface) {
  // Returns a new plane with one surface, not yet in the document, which the caller takes over;
  // null when the outline or base will not do.
  const CGPointArray& outline = surface.rGetPolygon();
  const int n = outline.GetSize();
  if (n <= 2 || !surface.m_pBase2Line) return nullptr;
  auto* pPlane = new CRRoofPlane(surface.pGetProject());
  for (int i = 0; i < n; ++i) pPlane->nAddSegment(outline[i], outline.vGetNext(i), nullptr);
  if (pPlane->nGetLineCount() <= 2) {
    delete pPlane;
    return nullptr;
  }
  pPlane->vSetManual();
  CGPoint S;
  CGPoint E;
  surface.vGetBaseStart(S);
  surface.bGetBaseEnd(E);
  const double d = dGetDirection(S, E);
  // The limit line along the base line with an end at its start, else at its end.
  const auto along = [&](const CGPoint& p) -> CRPlaneLimitLine* {
    for (int i = 0; i < pPlane->nGetLineCount(); ++i) {
      CRPlaneLimitLine* l = pPlane->pGetLineAt(i);
      if (l && (l->m_Pnt1.bSame2D(p) || l->m_Pnt2.bSame2D(p)) && bParallel(l->dGetDirection(), d, 0.005)) return l;
    }
    return nullptr;
  };
  CRPlaneLimitLine* pLine = along(S);
  if (!pLine) pLine = along(E);
  if (!pLine) {
    // With no limit line along the old base the first one serves, and S and E move to its ends.
    pLine = pPlane->pGetLineAt(0);
    S = pLine->m_Pnt1;
    E = pLine->m_Pnt2;
  }
  CRRoofSurface* pNew = pPlane->pAddSurfaceAt(S);
  if (!pNew) {
    delete pPlane;
    return nullptr;
  }
  pNew->vSetBaseEnd(E, pLine);
  // Heights are read from the old surface at S and E, which need not be its own base ends any
  // more.
  CGPoint hs = S;
  CGPoint he = E;
  surface.vSetPointHeight(hs);
  surface.vSetPointHeight(he);
  pNew->vCopyValues(surface);
  // Must follow vCopyValues, so that the heights found for the new base have the last word.
  pNew->vSetBaseHeight(0, hs.z);
  pNew->vSetBaseHeight(1, he.z);
  pNew->vBuildFromPlane();
  pNew->vSetLayer(surface.nGetLayer());
  pPlane->vSetLayer(surface.nGetLayer());
  return pPlane;
}

void vSplitIntoManualPlanes(CRRoofPlane& plane, CObArray& list) {
  // Surfaces of one plane lead here repeatedly; the list keeps it from being split twice.
  if (!plane.bIsCombined() || list.Find(&plane) >= 0) return;
  for (int i = 0; i < plane.nGetSurfaceCount(); ++i) {
    const CRRoofSurface* s = plane.pGetSurface(i);
    if (CRRoofPlane* p = s ? pMakeOwnPlane(*s) : nullptr) p->vAdd(plane.pGetDoc());
  }
  // The old plane is only noted here, because the caller still reads the parents of its remaining
  // surfaces.
  list.Add(&plane);
}

void vSplitSurfacePlanes(CVogDoc& doc, const CObArray& surfaces) {
  CObArray planes;
  for (CObject* o : surfaces) {
    const auto* s = dynamic_cast<const CRRoofSurface*>(o);
    if (CRRoofPlane* p = s ? s->pGetParent() : nullptr) vSplitIntoManualPlanes(*p, planes);
  }
  if (planes.GetSize() == 0) return;
  // The selection is emptied before the planes go, so it cannot keep pointing at them.
  if (doc.m_pSelection) doc.m_pSelection->vRemoveAll();
  doc.vDeleteObjects(planes);
  // Recutting comes last, when the new planes are in and the old ones are out.
  if (CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr()) pPlanes->vRecutSurfaces();
}
