/*
 * Places the roof in a truss's own frame and picks the roof surface that belongs to the truss.
 * Turning plan points by minus the truss's angle makes x the distance along it, so crossings and
 * outline points can be compared by x alone. pGetRoofSurface takes the roof height at both ends,
 * then scores the surfaces whose base line runs along the truss. An on-top truss without such a
 * surface falls back to pGetRoofLineSurface, which leaves the choice among several surfaces to
 * pGetMostParallelSurface. No state is kept between calls.
 */
#include "marks/roof_lines.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/support_rules.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/heights.h"
#include "marks/kind_tests.h"
#include "marks/roof_queries.h"
#include "roof/roof_plane.h"
#include "roof/roof_provides.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

namespace {

// The link type only makes a roof line possible; the dynamic_cast after the test decides whether
// the link really is one.
constexpr short kLinesRoofLineLink = 100;

using kinds::bIsKind;

// The plan point rotated about the centre by the angle, keeping its height.
CGPoint pntRotated(const CGPoint& centre, const CGPoint& p, double dAngle) {
  CGPoint r;
  vRotateAbout(centre, p, dAngle, r);
  r.z = p.z;
  return r;
}

// The walk cannot be stopped by f, so a caller that wants the first hit must keep its own flag. A
// document without a plane list gives no calls at all.
void vForEachPlane(CVogDoc& doc, const auto& f) {
  const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  if (!pPlanes) return;
  for (CObject* o : *pPlanes)
    if (auto* pl = dynamic_cast<CRRoofPlane*>(o)) f(*pl);
}

// Compares x and z only: the points are already turned into the truss's direction, where y does
// not tell them apart.
bool bNear(const CGPoint& p, const CGPoint& q) { return std::fabs(p.x - q.x) < 0.9 && std::fabs(p.z - q.z) < 0.9; }

}  // namespace

// The crossings stay in plan coordinates until the ends have been settled and are turned into the
// truss's frame only afterwards. The list w is read two by two as segments, so a step added here
// must keep whole pairs together.
void vGetRoofLines(CVogDoc& doc, const CRTruss& t, const CGPoint& a0, const CGPoint& b0, bool bSurfaceLine,
                   CGPointArray& out, int nKey) {
  CGPoint a = a0;
  CGPoint b = b0;
  CObArray planes;
  doc.vGetRoofPlanesForTruss(const_cast<CRTruss*>(&t), planes);
  CGPointArray w;
  for (CObject* o : planes)
    if (const auto* pl = dynamic_cast<const CRRoofPlane*>(o)) pl->bAddSurfaceCrossings(a, b, w, nKey);
  if (w.GetSize() < 2) return;
  const double dAngle = t.dGetAngle();
  if (!bSurfaceLine) {
    const CGLine line(a, b);
    CGPoint e0;
    CGPoint e1;
    // The truss's ends are taken from one of its sides, so they are projected onto a-b to keep the
    // moved ends on the line that was asked for.
    line.bProject(t.pntGetRectSidePnt(-1, 0, 1), e0);
    line.bProject(t.pntGetRectSidePnt(-1, 1, 1), e1);
    vPolarPnt(e0, -t.m_dExtraLength, dAngle, e0);
    // vMoveEnds needs the old end and the new one, so a is overwritten only after the call. The
    // new a is also the origin of the frame used below.
    if (!t.bEndAtLink(0)) {
      vMoveEnds(a, e0, w);
      a = e0;
    }
    if (!t.bEndAtLink(1)) {
      vMoveEnds(b, e1, w);
      b = e1;
    }
  }
  // For a truss at 90 degrees, a crossing 500 further along y than a comes out 500 beyond a in x,
  // with its height unchanged.
  for (int i = 0; i < w.GetSize(); ++i) w[i] = pntRotated(a, w[i], -dAngle);
  for (int i = 0; i + 1 < w.GetSize(); i += 2)
    if (w[i + 1].x < w[i].x) w.vSwap(i, i + 1);
  // Later pairs are compared from the last one backwards, so removing one shifts only pairs
  // already looked at, and the first of several equal pairs stays.
  for (int j = 0; j + 1 < w.GetSize(); j += 2)
    for (int k = w.GetSize() / 2 - 1; 2 * k > j; --k)
      if (bNear(w[j], w[2 * k]) && bNear(w[j + 1], w[2 * k + 1])) w.RemoveAt(2 * k, 2);
  // A crossing at height 3200 over an end-0 height of 3000 is returned with z 200.
  const CGPoint base(a.x, a.y, t.m_dHeight[0]);
  for (const CGPoint& p : w) out.Add(p - base);
  if (CRTrussKind(&t).bIsInfillPost() && out.GetSize() > 0) {
    // Half the largest x is taken off every point: a list reaching from 0 to 90 then reaches from
    // -45 to 45. Points that were in out before the call count and move too.
    double m = out[0].x;
    for (const CGPoint& p : out) m = std::max(m, p.x);
    for (int i = 0; i < out.GetSize(); ++i) out[i].x -= m / 2;
  }
}

CRRoofSurface* pGetMostParallelSurface(const CRTruss& t, const std::vector<CRRoofSurface*>& surfaces) {
  const double dTruss = t.dGetAngle();
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (CRRoofSurface* s : surfaces) {
    if (!s) continue;
    CGPoint p;
    CGPoint q;
    s->vGetBaseStart(p);
    s->bGetBaseEnd(q);
    double a = 0;
    if (std::fabs(q.x - p.x) >= 0.0001 || std::fabs(q.y - p.y) >= 0.0001) {
      a = std::atan2(q.y - p.y, q.x - p.x) * 180.0 / M_PI;
      if (a < 0) a += 360;
    }
    // Folds the difference into 0 up to 180, since a base line may run either way. Truss 10 and
    // base 350 differ by 340, which becomes -20, then 160, and so a deviation of 20.
    double b = std::remainder(std::fabs(dTruss - a), 360.0);
    if (b < 0) b += 180;
    if (b == 180) b -= 180;
    const double dDeviation = b > 90 ? 180 - b : b;
    if (!pBest || dDeviation < dBest) {
      pBest = s;
      dBest = dDeviation;
    }
  }
  return pBest;
}

CRRoofSurface* pGetRoofLineSurface(CVogDoc& doc, const CRTruss& t) {
  CObArray collected;
  vCollectSurfacesOfType(doc, 0, collected);
  std::vector<CRRoofSurface*> surfaces;
  for (CObject* o : collected) surfaces.push_back(static_cast<CRRoofSurface*>(o));
  // End 1 gets its turn also when end 0 has a sloping line that is no surface's edge.
  for (int e = 0; e < 2; ++e) {
    if (t.nGetLinkType(e) < kLinesRoofLineLink) continue;
    const auto* pLine = dynamic_cast<const CRRoofSurfaceLine*>(t.pGetLink(e));
    if (!pLine) continue;
    CGPoint p;
    CGPoint q;
    pLine->vGetPnts(p, q);
    // A level line tells no slope to follow.
    if (std::fabs(p.z - q.z) < 1) continue;
    std::vector<CRRoofSurface*> withEdge;
    vGetSurfacesWithEdge(surfaces, p, q, withEdge);
    if (!withEdge.empty()) return pGetMostParallelSurface(t, withEdge);
  }
  return nullptr;
}

void vGetRoofHeightAtEnd(CVogDoc& doc, const CRTruss& t, int nEnd, CGPoint& mid, double& dHeight) {
  const double dAngle = t.dGetAngle();
  const CGPoint origin = t.pntGetEnd(0);
  CGPoint pnts[6];
  const int n = t.nGetOutlinePoints(pnts);
  // Without outline points the truss's end 0 stands in for the outermost point.
  CGPoint k = n > 0 ? pnts[0] : origin;
  double dBest = pntRotated(origin, k, -dAngle).x;
  for (int i = 1; i < n; ++i) {
    const double x = pntRotated(origin, pnts[i], -dAngle).x;
    if (nEnd == 1 ? x > dBest : x < dBest) {
      dBest = x;
      k = pnts[i];
    }
  }
  const CGPoint f0 = t.pntGetSideEnd(-1, 0, 0);
  const CGPoint f2 = t.pntGetSideEnd(-1, 0, 2);
  // Both start at k, the values they hold before the two intersections with the truss's sides are
  // tried.
  CGPoint a = k;
  CGPoint b = k;
  bIntersectDir(f0, dAngle, k, dAngle + 90, a);
  bIntersectDir(f2, dAngle, k, dAngle + 90, b);
  a.z = b.z = 0;
  mid = a.vGetMid(b);
  // Only this branch leaves the roof height in mid.z; the later ones report it through dHeight
  // alone.
  if (CRRoofSurface* s = pGetHighestSurfaceAt(doc, mid)) {
    s->vSetPointHeight(mid);
    dHeight = mid.z;
    return;
  }
  CGPointArray crossings;
  vForEachPlane(doc, [&](CRRoofPlane& pl) { pl.vGetSegmentCrossings(a, b, crossings); });
  if (crossings.GetSize() > 0) {
    dHeight = crossings[0].z;
    for (const CGPoint& p : crossings) dHeight = std::max(dHeight, p.z);
    return;
  }
  bool bFound = false;
  vForEachPlane(doc, [&](CRRoofPlane& pl) {
    CGPoint p = k;
    double h = 0;
    if (!bFound && pl.bHeightAt(p, h)) {
      bFound = true;
      dHeight = h;
    }
  });
  if (!bFound) dHeight = 0;
}

CRRoofSurface* pGetRoofSurface(CVogDoc* pDoc, const CRTruss& t) {
  if (!pDoc) pDoc = pDocOf(t);
  if (!pDoc) return nullptr;
  const bool bOnTop = CRTrussKind(&t).bIs0Sub4();
  CGPoint m1;
  CGPoint m0;
  double z1 = 0;
  double z0 = 0;
  vGetRoofHeightAtEnd(*pDoc, t, 1, m1, z1);
  vGetRoofHeightAtEnd(*pDoc, t, 0, m0, z0);
  // An end whose height follows the roof bears where the roof is lower.
  const double r = t.m_bHeightSet[0] == 0 ? std::min(z0, z1) : t.m_dHeight[0];
  // One plan point, midway between the two ends' middles, decides whether a surface lies over the
  // truss.
  const CGPoint p = m0.vGetMid(m1);
  const double dAngle = t.dGetAngle();
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  vForEachPlane(*pDoc, [&](CRRoofPlane& pl) {
    for (int i = 0; i < pl.nGetSurfaceCount(); ++i) {
      CRRoofSurface* s = pl.pGetSurface(i);
      // Our surfaces keep no switch: none is left out of an on-top truss's choice.
      if (!s) continue;
      CGLine base;
      s->vGetBaseLine(base);
      // Base 270 and truss 90 differ by 180 and count as along, as do 0 and 360.
      const double d = std::fabs(base.dGetDirection() - dAngle);
      const bool bAlong = d < 0.005 || std::fabs(d - 180) < 0.005 || std::fabs(d - 360) < 0.005;
      if (!bAlong || !s->bIsInside(p)) continue;
      CGPoint q = p;
      s->vSetPointHeight(q);
      // The distance counts both ways: with a bearing height of 3000, a surface at 2950 beats one
      // at 3100.
      const double dScore = std::fabs(q.z - r);
      if (!pBest || dScore < dBest) {
        pBest = s;
        dBest = dScore;
      }
    }
  });
  if (pBest) return pBest;
  return bOnTop ? pGetRoofLineSurface(*pDoc, t) : nullptr;
}
