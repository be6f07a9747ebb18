/*
 * Answers plan and height questions about the project's roof surfaces by collecting them anew for
 * a call and scanning the list for a best match. The comparisons are strict, so the first of equal
 * candidates in collection order wins. Heights are read by setting z on a copy of the point, which
 * leaves the caller's point alone. The hip-end searches share one scan over triangular outlines
 * and differ in the cutting test they pass in. Queries about a truss start from its ends or its
 * midpoint, and bGetHighestRoofPoint supplies the point that divides the truss's sides for
 * pFindCarryingHip.
 */
#include "marks/roof_queries.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/kind_tests.h"
#include "marks/truss_geometry_functions.h"
#include "marks/wall_lookups.h"
#include "roof/old_plane.h"
#include "roof/roof_plane.h"
#include "roof/roof_provides.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

// A truss end at or beyond this link type stands on a roof-surface line.
constexpr short kQueryRoofLineLink = 100;
// How far from a truss the roof beside or in front of it is looked at.
constexpr double kLookAhead = 100;

CGPoint pntRoofQueriesMid(const CGPoint& a, const CGPoint& b) {
  return CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// Works on a copy because vSetPointHeight overwrites z.
double dQueryHeightOn(const CRRoofSurface& s, const CGPoint& p) {
  CGPoint q = p;
  s.vSetPointHeight(q);
  return q.z;
}

using kinds::bIsKind;

// The surface owning the roof line an end of the truss is linked to.
CRRoofSurfaceLine* pRoofLineAt(const CRTruss& t, int nEnd) {
  // Null covers both a link of a lower type and one that is no roof-surface line, so callers need
  // a single test.
  if (t.nGetLinkType(nEnd) < kQueryRoofLineLink) return nullptr;
  return dynamic_cast<CRRoofSurfaceLine*>(t.pGetLink(nEnd));
}

}  // namespace

// Returns at the first hit without comparing heights. The static_cast relies on vCollectSurfaces
// putting nothing but surfaces into the list.
CRRoofSurface* pGetFirstSurfaceAt(CVogDoc& doc, const CGPoint& pnt) {
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  for (CObject* o : surfaces)
    if (auto* s = static_cast<CRRoofSurface*>(o); s->bIsInside(pnt)) return s;
  return nullptr;
}

namespace {

CRRoofSurface* pGetExtremeSurfaceAt(CVogDoc& doc, const CGPoint& pnt, bool bHighest) {
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  // The last argument asks for the lowest surface, hence the negation.
  return pGetSurfaceInAt(surfaces, pnt, !bHighest);
}

// Two directions agree within the tolerance, also half and full turns apart.
bool bQueryFacing(double a, double b, double dTol) {
  // The full turn matters when angles are not reduced: 359 and 1 differ by 358, which is within 5
  // of 360.
  const double d = std::fabs(a - b);
  return d < dTol || std::fabs(d - 180) < dTol || std::fabs(d - 360) < dTol;
}

// Of the surfaces (facing the angle when one is given) containing the point,
// the lowest whose height there exceeds the point's z - 10.
CRRoofSurface* pGetLowestAbove(const CObArray& surfaces, const CGPoint& pnt, const double* pAngle) {
  // The limit is fixed before the loop because w.z is overwritten by each surface that is
  // measured. For a point at 3000 the limit is 2990, so of surfaces at 2980, 2995 and 3400 the one
  // at 2995 is chosen.
  const double t = pnt.z - 10;
  CGPoint w = pnt;
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : surfaces) {
    auto* s = dynamic_cast<CRRoofSurface*>(o);
    // A null angle skips the direction test, which lets both passes of pGetSurfaceAboveFacing use
    // this one search.
    if (!s || (pAngle && !bQueryFacing(s->dGetAngle() + 90, *pAngle, 5)) || !s->bIsInside(w)) continue;
    s->vSetPointHeight(w);
    if (w.z > t && (!pBest || w.z < dBest)) {
      pBest = s;
      dBest = w.z;
    }
  }
  return pBest;
}

}  // namespace

CRRoofSurface* pGetHighestSurfaceAt(CVogDoc& doc, const CGPoint& pnt) { return pGetExtremeSurfaceAt(doc, pnt, true); }

CRRoofSurface* pGetLowestSurfaceAt(CVogDoc& doc, const CGPoint& pnt) { return pGetExtremeSurfaceAt(doc, pnt, false); }

CRRoofSurface* pGetSurfaceAbove(CVogDoc& doc, const CGPoint& pnt) {
  CObArray surfaces;
  vCollectSurfacesOfType(doc, 0, surfaces);
  return pGetLowestAbove(surfaces, pnt, nullptr);
}

CRRoofSurface* pGetSurfaceAboveFacing(CVogDoc& doc, const CGPoint& pnt, double dAngle) {
  CObArray surfaces;
  vCollectSurfacesOfType(doc, 0, surfaces);
  // A facing surface wins even if another one lies lower above the point; direction is dropped
  // only when no facing surface qualifies.
  if (CRRoofSurface* s = pGetLowestAbove(surfaces, pnt, &dAngle)) return s;
  return pGetLowestAbove(surfaces, pnt, nullptr);
}

namespace {

// The triangular surface of the project whose side bCut meets nearest to
// pnt; bCut answers whether a line from pnt meets the side a..b, and where.
template <class FnCut>
const CRRoofSurface* pNearestCutTriangle(CVogDoc& doc, const CGPoint& pnt, const FnCut& bCut) {
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  const CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : surfaces) {
    const auto* s = static_cast<const CRRoofSurface*>(o);
    const CGPointArray& poly = s->rGetPolygon();
    // Three outline points are what marks a hip end here; a surface with any other number is
    // passed over.
    if (poly.GetSize() != 3) continue;
    for (int k = 0; k < 3; ++k) {
      CGPoint x;
      // The modulo closes the outline: side 2 runs from point 2 back to point 0.
      if (!bCut(poly[k], poly[(k + 1) % 3], x)) continue;
      const double d = pnt.dDist2D(x);
      if (!pBest || d < dBest) {
        pBest = s;
        dBest = d;
      }
    }
  }
  return pBest;
}

}  // namespace

bool bFindHipEndBase(CVogDoc& doc, const CGPoint& m, double d, CGPoint& p, double& a) {
  // How far a ray looks for a hip end.
  constexpr double kReach = 20000;
  CGPoint far;
  vPolarPnt(m, kReach, d, far);
  // The ray is a segment starting at m, so a triangle behind m is not found.
  const CRRoofSurface* pBest = pNearestCutTriangle(
      doc, m, [&](const CGPoint& s0, const CGPoint& s1, CGPoint& x) { return bSegIntersect(m, far, s0, s1, x); });
  // The other surface lines of kind 1 that the ray crosses wait for the
  // roof's line kinds: only triangular surfaces are found meanwhile.
  if (!pBest) return false;
  CGLine base;
  pBest->vGetBaseLine(base);
  p = pntRoofQueriesMid(base.m_pntStart, base.m_pntEnd);
  // The angle is not reduced: a base direction of 300 gives 390. Both p and a keep their old
  // values when nothing is found.
  a = base.dGetDirection() + 90;
  return true;
}

// Triangles are tried first and the old planes only when no triangle is cut. The two searches
// differ in reach: the first cuts with a line running both ways, the second with a segment that
// only runs forward from pnt.
bool bFindBaseAlongLine(CVogDoc& doc, const CGPoint& pnt, double dAngle, CGPoint& middle, double& dNormal) {
  const CRRoofSurface* pBest = pNearestCutTriangle(
      doc, pnt, [&](const CGPoint& s0, const CGPoint& s1, CGPoint& x) { return bCutSegByDir(s0, s1, pnt, dAngle, x); });
  if (pBest) {
    CGPoint a;
    CGPoint b;
    pBest->vGetBaseStart(a);
    pBest->bGetBaseEnd(b);
    middle = CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    dNormal = dGetDirection(a, b) + 90;
    return true;
  }
  // How far the line looks for an old plane's level side.
  constexpr double kOldPlaneReach = 20000;
  CGPoint far;
  vPolarPnt(pnt, kOldPlaneReach, dAngle, far);
  const CRPlane* pPlane = nullptr;
  double dBest = 0;
  if (const CRPlaneAr* pPlanes = doc.pGetPlaneAr())
    for (CObject* o : *pPlanes) {
      const auto* p = dynamic_cast<const CRPlane*>(o);
      CGPoint x;
      // The plane reports its own crossing nearest to pnt, so one comparison for each plane is
      // enough.
      if (!p || !p->bNearestCrossing(pnt, far, x)) continue;
      const double d = pnt.dDist2D(x);
      if (!pPlane || d < dBest) {
        pPlane = p;
        dBest = d;
      }
    }
  if (!pPlane) return false;
  const CGPoint& a = pPlane->m_pntBaseStart;
  const CGPoint& b = pPlane->m_pntBaseEnd;
  middle = CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  dNormal = dGetDirection(a, b) + 90;
  return true;
}

// The row is a roof-surface line: either the one end 0 is linked to, or one looked for from a
// point a little ahead of end 0. Trusses of the same kind and direction with an end close to that
// line are then counted.
int nCountOnTopTrusses(const CRTruss& truss, CVogDoc& doc) {
  if (!CRTrussKind(&truss).bIs0Sub4()) return 0;
  const double d = truss.dGetAngle();
  const CRRoofSurfaceLine* pRow = nullptr;
  if (truss.nGetLinkType(0) < kQueryRoofLineLink) {
    CGPoint p;
    vPolarPnt(truss.pntGetEnd(0), kLookAhead, d, p);
    const CRRoofSurface* s = pGetFirstSurfaceAt(doc, p);
    if (!s) return 1;
    int nCode = 0;
    // The search looks back towards end 0, hence the half turn. The code it hands out is not used.
    pRow = s->pFindTruss(p, d + 180, nCode);
  } else {
    pRow = dynamic_cast<const CRRoofSurfaceLine*>(truss.pGetLink(0));
  }
  if (!pRow) return 1;
  const CGPoint a = pRow->m_Pnt1;
  const CGPoint b = pRow->m_Pnt2;
  int n = 0;
  if (const CRTrussAr* pAll = doc.pGetTrussAr())
    for (CObject* o : *pAll) {
      const auto* t = dynamic_cast<const CRTruss*>(o);
      if (!t || !CRTrussKind(t).bIs0Sub4() || !bParallel(t->dGetAngle(), d, 0.005)) continue;
      // Either end may lie near the row, and a truss with both ends near it still counts once.
      if (dDistToSeg(t->pntGetEnd(0), a, b) < kLookAhead || dDistToSeg(t->pntGetEnd(1), a, b) < kLookAhead) ++n;
    }
  return n;
}

bool bLiesUnderTwoSurfaces(CVogDoc& doc, const CRTruss& truss) {
  // The kind and overhang are tested first, so other trusses cost no surface scan.
  if (!CRTrussKind(&truss).bIs5Sub0() || truss.m_nOvh[0] != 3) return false;
  const CGPoint m = pntRoofQueriesMid(truss.pntGetEnd(0), truss.pntGetEnd(1));
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  // Only the surfaces of switch 0 (the roof's own) count.
  int n = 0;
  for (CObject* o : surfaces)
    if (auto* s = static_cast<CRRoofSurface*>(o); s->nGetSwitch() == 0 && s->bIsInside(m)) ++n;
  // Three or more surfaces over the midpoint give false just as one does.
  return n == 2;
}

bool bGetRoofPitchAtTruss(CVogDoc& doc, const CRTruss& truss, double& dAngle) {
  dAngle = 0;
  bool bFound = false;
  const CGPoint e0 = truss.pntGetEnd(0);
  const CGPoint e1 = truss.pntGetEnd(1);
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  for (CObject* o : surfaces) {
    const auto* s = static_cast<const CRRoofSurface*>(o);
    for (int i = 0; i < s->nGetLineCount(); ++i) {
      const CRRoofSurfaceLine* l = s->pGetLine(i);
      if (!bParallelSegs(e0, e1, l->m_Pnt1, l->m_Pnt2, 0.005)) continue;
      // A line is skipped only when both truss ends are 1 or more away from it; one end close to
      // it is enough.
      if (dDistToSeg(e0, l->m_Pnt1, l->m_Pnt2) >= 1 && dDistToSeg(e1, l->m_Pnt1, l->m_Pnt2) >= 1) continue;
      // The flag lets the first match set the angle whatever its sign, so the starting 0 cannot
      // win over a real value.
      if (!bFound || s->dGetPlaneAngle() > dAngle) dAngle = s->dGetPlaneAngle();
      bFound = true;
      // The angle belongs to the surface, so further lines of the same surface could add nothing.
      break;
    }
  }
  return bFound;
}

// Works in two stages. Surfaces that bSpansTopCorner accepts for a-b are preferred, and the one
// highest over the middle of a-b gives the point. If there is none, or it yields no point, the
// highest outline point among all surfaces is taken.
bool bGetHighestRoofPoint(CVogDoc& doc, const CGPoint& a, const CGPoint& b, CGPoint& out) {
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  const CGPoint m = pntRoofQueriesMid(a, b);
  const CRRoofSurface* pTop = nullptr;
  double dTop = 0;
  for (CObject* o : surfaces) {
    const auto* s = static_cast<const CRRoofSurface*>(o);
    if (!s->bSpansTopCorner(a, b)) continue;
    const double h = dQueryHeightOn(*s, m);
    if (!pTop || h > dTop) {
      pTop = s;
      dTop = h;
    }
  }
  if (pTop && pTop->bGetHighestOutlinePoint(a, b, out)) return true;
  bool bFound = false;
  for (CObject* o : surfaces) {
    CGPoint p;
    if (!static_cast<const CRRoofSurface*>(o)->bGetHighestOutlinePoint(a, b, p)) continue;
    // The flag is tested first because out holds no result to compare with until one surface has
    // given a point.
    if (!bFound || p.z > out.z) out = p;
    bFound = true;
  }
  return bFound;
}

CRTruss* pFindCarryingHip(CVogDoc& doc, const CRTruss& truss, int nSide) {
  const CGPoint a = truss.pntGetEnd(0);
  const CGPoint b = truss.pntGetEnd(1);
  // The point that divides the truss into its two sides: the middle at first, then the foot of the
  // highest roof point if it has one on the truss. Without a foot, a truss of kind (0, 5) uses the
  // end opposite to nSide.
  CGPoint r = pntRoofQueriesMid(a, b);
  CGPoint top;
  if (bGetHighestRoofPoint(doc, a, b, top)) {
    CGPoint foot;
    if (bPerpFoot(a, b, top, foot))
      r = foot;
    else if (CRTrussKind(&truss).bIs0Sub5())
      r = truss.pntGetEnd(static_cast<short>(1 - nSide));
  }
  // The dividing line runs square to the truss through r, and each crossing is sorted to one side
  // of it.
  const double e = truss.dGetAngle() - 90;
  CRTruss* pBest = nullptr;
  double dBest = 0;
  const CRTrussAr* pAll = doc.pGetTrussAr();
  if (!pAll) return nullptr;
  for (CObject* o : *pAll) {
    auto* t = dynamic_cast<CRTruss*>(o);
    // A hip whose end 1 is linked to this truss is left out, so it cannot be returned as the one
    // carrying it.
    if (!t || t == &truss || !t->GetKind().bIsSub2Of0or5() || t->pGetLink(1) == &truss) continue;
    CGPoint x;
    if (!bSegIntersect(t->pntGetEnd(0), t->pntGetEnd(1), a, b, x)) continue;
    const bool bPositive = bIsOnPositiveSide(r, e, x);
    // Any nSide other than 0 and 1 passes both tests, which accepts crossings on either side.
    if ((nSide == 0 && bPositive) || (nSide == 1 && !bPositive)) continue;
    // Differing type codes rule a hip out only when both are 100 or more; if either is lower, the
    // codes are not compared.
    if (t->m_nTypeCode >= 100 && truss.m_nTypeCode >= 100 && t->m_nTypeCode != truss.m_nTypeCode) continue;
    const double dLength = t->pntGetEnd(0).dDist2D(t->pntGetEnd(1));
    if (!pBest || dLength > dBest) {
      pBest = t;
      dBest = dLength;
    }
  }
  return pBest;
}

CRRoofSurface* pGetSideSurface(CVogDoc& doc, const CRTruss& truss, double dOffset) {
  const CGPoint m = pntRoofQueriesMid(truss.pntGetEnd(0), truss.pntGetEnd(1));
  const double dDir = truss.dGetAngle() + dOffset;
  CGPoint p;
  vPolarPnt(m, kLookAhead, dDir, p);
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : surfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    if (!s->bIsInside(p)) continue;
    // The highest at P: the smallest drop from the truss's end-1 height.
    const double d = truss.m_dHeight[1] - dQueryHeightOn(*s, p);
    if (!pBest || d < dBest) {
      pBest = s;
      dBest = d;
    }
  }
  // The slope is tested on the winner alone: if it rises away the answer is null, even when a
  // lower surface at p would pass.
  if (!pBest || bRisesAway(*pBest, truss, dOffset)) return nullptr;
  return pBest;
}

CRRoofSurface* pGetSurfaceOver(CVogDoc& doc, const CRTruss& truss) {
  bool bSloped = false;
  if (truss.m_nTypeCode == 163) {
    // A triangular surface owning the linked line at end 0 is returned at once. Otherwise a truss
    // with this type code joins the general search, but looks for sloping segments instead of
    // level ones.
    if (truss.bLinkUsed(0))
      if (const CRRoofSurfaceLine* l = pRoofLineAt(truss, 0))
        if (CRRoofSurface* s = l->pGetSurface(); s && s->rGetPolygon().GetSize() == 3) return s;
    bSloped = true;
  }
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : surfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    CGPointArray pts;
    s->bClipSegment(truss.pntGetEnd(0), truss.pntGetEnd(1), pts);
    // Fewer than two points means the surface has no segment over the truss to measure.
    if (pts.GetSize() < 2) continue;
    const CGPoint p = pts[0];
    const CGPoint q = pts[1];
    const double dRise = std::fabs(p.z - q.z);
    double v = 0;
    // For a level truss the segment may rise by 1 at most, and its height is the score, so the
    // highest such surface wins.
    if (!bSloped && dRise <= 1)
      v = p.z;
    else if (bSloped && dRise >= 1)
      v = std::fabs(p.x - q.x);
    else
      continue;
    if (!pBest || v > dBest) {
      pBest = s;
      dBest = v;
    }
  }
  return pBest;
}

double dGetMaxHeight(const CRRoofSurface& surface) {
  const CGPointArray& poly = surface.rGetPolygon();
  // Starting from the first point instead of 0 keeps the result right for an outline lying wholly
  // below 0.
  double d = poly.GetSize() > 0 ? poly[0].z : 0;
  for (int i = 1; i < poly.GetSize(); ++i) d = std::max(d, poly[i].z);
  return d;
}

// The surfaces are tried in order and the first with a matching wall settles both heights. When
// false is returned, dStart and dEnd have not been written.
bool bGetEavesHeights(CVogDoc& doc, const CRRoofPlane& plane, double& dStart, double& dEnd) {
  const CObArray* pWalls = doc.pGetWallAr();
  if (!pWalls || pWalls->IsEmpty()) return false;
  for (int i = 0; i < plane.nGetSurfaceCount(); ++i) {
    const CRRoofSurface* s = plane.pGetSurface(i);
    if (!s || s->rGetPolygon().GetSize() < 3) continue;
    CGLine base;
    s->vGetBaseLine(base);
    const double dLength = base.m_pntStart.dDist2D(base.m_pntEnd);
    // A base line without length has no direction to look for a parallel wall in.
    if (dLength < 0.001) continue;
    // The surface rises from its base line towards the middle of its outline:
    // the walls that carry its eaves stand on that side.
    const CGPointArray& poly = s->rGetPolygon();
    // The mean of the outline points: (0, 0), (8000, 0) and (4000, 3000) give (4000, 1000), which
    // tells the side of the base line the surface lies on.
    CGPoint mid;
    for (int k = 0; k < poly.GetSize(); ++k) {
      mid.x += poly[k].x / poly.GetSize();
      mid.y += poly[k].y / poly.GetSize();
    }
    const double dDir = base.dGetDirection();
    const bool bInside = bIsOnPositiveSide(base.m_pntStart, dDir, mid);
    // The eaves overhang the wall's ends: the wall is looked for from the
    // middle of the eaves, then from their quarters.
    std::vector<CRWall*> found;
    std::vector<double> distances;
    // The quarters are tried only while nothing has been found, so a wall under the middle of the
    // eaves has precedence.
    for (const double f : {0.5, 0.25, 0.75}) {
      CGPoint at;
      vPolarPnt(base.m_pntStart, dLength * f, dDir, at);
      vFindParallelOuterWall(*pWalls, at, dDir, bInside, found, distances);
      if (!found.empty()) break;
    }
    if (found.empty()) continue;
    // The wall's top square from each end of the eaves, taken at the wall's
    // own end where the eaves run on beyond it.
    const CRWall& w = *found.front();
    const CGPoint w0 = w.pntGetEnd(0);
    const double dWallDir = dGetDirection(w0, w.pntGetEnd(1));
    const double dWallLength = w0.dDist2D(w.pntGetEnd(1));
    const auto dTopAt = [&](const CGPoint& p) {
      // Limits the foot to the wall: with a wall 8000 long, an eaves end projecting to -500 is
      // measured at 0 and one projecting to 8500 at 8000.
      const double t = std::clamp(dProjectOnDir(w0, dWallDir, p), 0.0, dWallLength);
      CGPoint foot;
      vPolarPnt(w0, t, dWallDir, foot);
      return w.dGetHeightAt(1, foot);
    };
    dStart = dTopAt(base.m_pntStart);
    dEnd = dTopAt(base.m_pntEnd);
    return true;
  }
  return false;
}
