#include "roof/surface_search.h"

#include <cmath>
#include <functional>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/point_array.h"
#include "geometry/polygon.h"
#include "model/obarray.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "util/value_groups.h"

bool bSamePlan(const CGPoint& a, const CGPoint& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

namespace {

// Every surface of every roof plane until the visitor says stop.
CRRoofSurface* pFirstSurface(CVogDoc& doc, const std::function<bool(CRRoofSurface&)>& take) {
  CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  for (int i = 0; pPlanes && i < pPlanes->GetSize(); ++i) {
    const CRRoofPlane* pPlane = pPlanes->pGetAt(i);
    for (int k = 0; pPlane && k < pPlane->nGetSurfaceCount(); ++k)
      if (CRRoofSurface* s = pPlane->pGetSurface(k); s && take(*s)) return s;
  }
  return nullptr;
}

// The outline edge of a that is also an edge of b (either way round), parallel
// to the direction within tol when a direction is given.
bool bSharedEdge(const CRRoofSurface& a, const CRRoofSurface& b, const double* pDirection, double tol, CGPoint& p,
                 CGPoint& q) {
  const CGPointArray& pa = a.rGetPolygon();
  for (int i = 0; i < pa.GetSize(); ++i) {
    const CGPoint& a0 = pa[i];
    const CGPoint a1 = pa.vGetNext(i);
    if (a0.bSame2D(a1)) continue;
    if (pDirection && !bParallel(dGetDirection(a0, a1), *pDirection, tol)) continue;
    if (b.rGetPolygon().nFindEdge(a0, a1) >= 0) {
      p = a0;
      q = a1;
      return true;
    }
  }
  return false;
}

bool bLevel(const CRRoofSurfaceLine& l, double tol) { return std::fabs(l.m_Pnt1.z - l.m_Pnt2.z) < tol; }

CGLine lnBase(const CRRoofSurface& s) {
  CGLine l;
  s.vGetBaseLine(l);
  return l;
}

}  // namespace

CRRoofSurface* pGetNeighbourSurface(CVogDoc& doc, const CRRoofSurface& surface) {
  const double d = surface.dGetAngle();
  return pFirstSurface(doc, [&](CRRoofSurface& o) {
    if (&o == &surface || o.nGetSurfaceType() != surface.nGetSurfaceType()) return false;
    return bParallel(o.dGetAngle(), d, 0.02) && bShareEdgeAlong(surface, o, d);
  });
}

CRRoofSurface* pGetSurfaceAtBasePnt(CVogDoc& doc, const CGPoint& p, const CRRoofSurface* pSkip) {
  return pFirstSurface(doc, [&](CRRoofSurface& o) {
    if (&o == pSkip) return false;
    CGPoint s;
    CGPoint e;
    o.vGetBaseStart(s);
    const bool bEnd = o.bGetBaseEnd(e);
    return bSamePlan(s, p, 0.5) || (bEnd && bSamePlan(e, p, 0.5));
  });
}

CRRoofSurface* pGetNeighbourAcrossFlat(CVogDoc& doc, const CRRoofSurface& surface) {
  const double d = surface.dGetAngle();
  CObArray flats;
  pFirstSurface(doc, [&](CRRoofSurface& o) {
    if (o.bIsFlat()) flats.Add(&o);
    return false;
  });
  return pFirstSurface(doc, [&](CRRoofSurface& o) {
    if (&o == &surface || o.nGetSurfaceType() != surface.nGetSurfaceType() || o.bIsFlat()) return false;
    return bParallel(o.dGetAngle(), d, 0.005) && bHaveCommonNeighbourAlong(surface, o, flats, d);
  });
}

void vCollectSurfaces(CVogDoc& doc, CObArray& out) {
  pFirstSurface(doc, [&out](CRRoofSurface& s) {
    out.Add(&s);
    return false;
  });
}

CRRoofSurface* pGetSurfaceInAt(const CObArray& surfaces, const CGPoint& pnt, bool bLowest) {
  // One working point serves the walk: a surface that sets no height there
  // is offered the height found last.
  CGPoint w = pnt;
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : surfaces) {
    auto* s = dynamic_cast<CRRoofSurface*>(o);
    if (!s || !s->bIsInside(w)) continue;
    s->vSetPointHeight(w);
    if (!pBest || (bLowest ? w.z < dBest : w.z > dBest)) {
      pBest = s;
      dBest = w.z;
    }
  }
  return pBest;
}

CRRoofSurface* pGetLowestSurfaceIn(const CObArray& surfaces, const CGPoint& pnt) {
  return pGetSurfaceInAt(surfaces, pnt, true);
}

CRRoofSurfaceLine* pGetLevelLine(const CRRoofSurface& surface, CGExtremeValue<double, CRRoofSurfaceLine*>& keeper) {
  for (int i = 0; i < surface.nGetLineCount(); ++i)
    if (CRRoofSurfaceLine* l = surface.pGetLine(i); l && bLevel(*l, 1.0)) keeper.vOffer(l->m_Pnt1.z, l);
  return keeper.m_bHeld ? keeper.m_Item : nullptr;
}

CRRoofSurfaceLine* pGetHighestLevelLine(const CRRoofSurface& surface) {
  CGMaxValue<double, CRRoofSurfaceLine*> keeper;
  return pGetLevelLine(surface, keeper);
}

CRRoofSurfaceLine* pGetLowestLevelLine(const CRRoofSurface& surface) {
  CGMinValue<double, CRRoofSurfaceLine*> keeper;
  return pGetLevelLine(surface, keeper);
}

bool bGetCommonEdge(const CRRoofSurface* A, const CRRoofSurface* B, CGLine& out) {
  CGPoint p;
  CGPoint q;
  if (!A || !B || !bSharedEdge(*A, *B, nullptr, 0, p, q)) return false;
  out = CGLine(p, q);
  return true;
}

bool bGetTopLevelEdge(const CRRoofSurface& surface, CGLine& out) {
  const CGPointArray& o = surface.rGetPolygon();
  CGMaxValue<double, int> top;
  for (int i = 0; i < o.GetSize(); ++i)
    if (std::fabs(o[i].z - o[nNextCyclic(i, o.GetSize())].z) < 1) top.vOffer(o[i].z, i);
  if (!top.m_bHeld) return false;
  out = CGLine(o[top.m_Item], o[nNextCyclic(top.m_Item, o.GetSize())]);
  return true;
}

double dGetTopLevelHeight(const CRRoofSurface& surface) {
  const CGPointArray& o = surface.rGetPolygon();
  if (o.GetSize() == 0) return surface.dGetBaseHeight(0);
  CGMaxValue<double, int> level;
  CGMaxValue<double, int> corner;
  for (int i = 0; i < o.GetSize(); ++i) {
    corner.vOffer(o[i].z, i);
    if (bNearlyEqual(o[i].z, o.vGetNext(i).z, 0.1)) level.vOffer(o[i].z, i);
  }
  return level.m_bHeld ? level.m_Value : corner.m_Value;
}

bool bOnLevelEdge(const CGPoint& pnt, const CRRoofSurface* pSurface) {
  if (!pSurface) return false;
  const CGPointArray& o = pSurface->rGetPolygon();
  for (int i = 0; i < o.GetSize(); ++i) {
    const CGPoint& q = o.vGetNext(i);
    if (std::fabs(o[i].z - q.z) <= 1 && bPntOnSeg(o[i], q, pnt, 0.05)) return true;
  }
  return false;
}

bool bShareEdgeAlong(const CRRoofSurface& A, const CRRoofSurface& B, double dAngle) {
  CGPoint p;
  CGPoint q;
  return bSharedEdge(A, B, &dAngle, 0.02, p, q);
}

bool bHaveCommonNeighbourAlong(const CRRoofSurface& A, const CRRoofSurface& B, const CObArray& surfaces,
                               double dAngle) {
  for (CObject* o : surfaces) {
    const auto* n = static_cast<const CRRoofSurface*>(o);
    if (n && bShareEdgeAlong(A, *n, dAngle) && bShareEdgeAlong(B, *n, dAngle)) return true;
  }
  return false;
}

bool bBaseLinesMeet(const CRRoofSurface* A, const CRRoofSurface* B) {
  if (!A || !B) return false;
  const CGLine a = lnBase(*A);
  const CGLine b = lnBase(*B);
  if (bParallel(a.dGetDirection(), b.dGetDirection(), 0.02)) return false;
  CGPoint x;
  if (a.bCrossing(b, x)) return true;
  return a.dDistToSeg(b.m_pntStart) < 1 || a.dDistToSeg(b.m_pntEnd) < 1 || b.dDistToSeg(a.m_pntStart) < 1 ||
         b.dDistToSeg(a.m_pntEnd) < 1;
}

bool bBaseLineStrikes(const CRRoofSurface* S, const CRRoofSurface* X) {
  if (!S || !X || S->pGetParent() == X->pGetParent()) return false;
  const CGLine s = lnBase(*S);
  const CGLine x = lnBase(*X);
  if (bParallelSegs(s.m_pntStart, s.m_pntEnd, x.m_pntStart, x.m_pntEnd, 0.005)) return false;
  // On a miss the crossing of the two infinite lines is left in hit.
  CGPoint hit;
  if (bSegIntersect(s.m_pntStart, s.m_pntEnd, x.m_pntStart, x.m_pntEnd, hit)) return false;
  if (!bPntOnSeg(s.m_pntStart, s.m_pntEnd, hit, 0.05)) return false;
  // X's base line, run on, also passes through the base of a sister surface of S.
  const CRRoofPlane* pPlane = S->pGetParent();
  for (int k = 0; pPlane && k < pPlane->nGetSurfaceCount(); ++k) {
    const CRRoofSurface* o = pPlane->pGetSurface(k);
    if (!o || o == S) continue;
    const CGLine b = lnBase(*o);
    if (bSegIntersect(x.m_pntStart, x.m_pntEnd, b.m_pntStart, b.m_pntEnd, hit)) return true;
  }
  return false;
}

CRRoofSurface* pGetSurfaceMeetingBase(CVogDoc& doc, const CRRoofSurface* S) {
  if (!S) return nullptr;
  return pFirstSurface(doc, [S](CRRoofSurface& o) { return &o != S && bBaseLinesMeet(S, &o); });
}

CRRoofSurface* pGetSurfaceStruckBy(CVogDoc& doc, const CRRoofSurface* S) {
  if (!S) return nullptr;
  return pFirstSurface(doc, [S](CRRoofSurface& o) { return &o != S && bBaseLineStrikes(S, &o); });
}

CRRoofSurface* pGetSurfaceAtBaseMid(CVogDoc& doc, const CRRoofSurface* S) {
  CGPoint a;
  CGPoint b;
  if (!S) return nullptr;
  S->vGetBaseStart(a);
  if (!S->bGetBaseEnd(b)) return nullptr;
  const CGPoint mid = a.vGetMid(b);
  return pFirstSurface(doc, [S, &mid](CRRoofSurface& o) { return &o != S && o.bIsInside(mid); });
}

bool bFindSurfacePairAt(CVogDoc& doc, const CRRoofSurface* A, const CRRoofSurface* B, const CGPoint& atA,
                        const CGPoint& atB, CRRoofSurface*& C, CRRoofSurface*& D) {
  C = pGetSurfaceAtBasePnt(doc, atA, A);
  D = pGetSurfaceAtBasePnt(doc, atB, B);
  if (!C || !D || C == A || C == B || D == A || D == B) return false;
  return pGetNeighbourSurface(doc, *C) == D;
}

namespace {

// Edges whose ends lie 1 or more apart in height are the sloped ones the
// valley vote looks for.
bool bSlopedOutlineEdge(const CGPoint& a, const CGPoint& b) { return std::fabs(a.z - b.z) >= 1; }

// A probe 100 from the corner towards its neighbour falls onto the line, past
// the corner: the edge to the neighbour leans in over the line, as a valley
// does at the top of its face, where a hip or a verge leans out or stands square.
// A neighbour straight above or below the corner gives no direction.
bool bLeansOverLine(const CGLine& line, const CGPoint& corner, const CGPoint& neighbour) {
  if (corner.bSame2D(neighbour)) return false;
  CGPoint probe;
  vPolarPnt(corner, 100.0, dGetDirection(corner, neighbour), probe);
  CGPoint foot;
  return line.bProject(probe, foot) && !foot.bSame2D(corner);
}

}  // namespace

bool bGetAdjacentEdge(const CRRoofSurface& surface, const CGLine& line, CGLine& out) {
  const CGPointArray& o = surface.rGetPolygon();
  const int n = o.GetSize();
  // The line is held end to start by the face beside the one it came from.
  // The face it came from holds it start to end; its outline is then read
  // backwards, so that the corners taken are still those beyond the line's
  // ends and the choice does not depend on which way the outline runs.
  int nStart = -1;
  int nStep = 1;
  for (int i = 0; i < n && nStart < 0; ++i)
    if (o[i].bSame2D(line.m_pntEnd) && o.vGetNext(i).bSame2D(line.m_pntStart)) nStart = nNextCyclic(i, n);
  for (int i = 0; i < n && nStart < 0; ++i)
    if (o[i].bSame2D(line.m_pntStart) && o.vGetNext(i).bSame2D(line.m_pntEnd)) {
      nStart = i;
      nStep = -1;
    }
  if (nStart >= 0 && n >= 3) {
    const auto at = [&](int k) -> const CGPoint& { return o[((k % n) + n) % n]; };
    const int nEnd = nStart - nStep;
    const CGPoint& start = at(nStart);
    const CGPoint& beyondStart = at(nStart + nStep);
    const CGPoint& end = at(nEnd);
    const CGPoint& beyondEnd = at(nEnd - nStep);
    // Only a sloped edge serves: a level one leaning in runs along a flat
    // strip, not down a valley.
    if (bSlopedOutlineEdge(start, beyondStart) && bLeansOverLine(line, line.m_pntStart, beyondStart)) {
      out = CGLine(start, beyondStart);
      return true;
    }
    if (bSlopedOutlineEdge(end, beyondEnd) && bLeansOverLine(line, line.m_pntEnd, beyondEnd)) {
      out = CGLine(end, beyondEnd);
      return true;
    }
  }
  return bFindSlopedEdgeNear(o, line, out);
}

bool bFindSlopedEdgeNear(const CGPointArray& outline, const CGLine& line, CGLine& out) {
  const double d = line.dGetDirection();
  CGPoint p;
  vPolarPnt(line.m_pntStart, 5.0, d, p);
  if (bFindSlopedEdgeCut(outline, p, d + 90, out)) return true;
  vPolarPnt(line.m_pntEnd, 5.0, d + 180, p);
  return bFindSlopedEdgeCut(outline, p, d + 90, out);
}

bool bFindSlopedEdgeCut(const CGPointArray& outline, const CGPoint& p, double dAngle, CGLine& out) {
  bool bCut = false;
  for (int i = 0; i < outline.GetSize(); ++i) {
    const CGPoint& a = outline[i];
    const CGPoint b = outline.vGetNext(i);
    CGPoint x;
    if (!bSlopedOutlineEdge(a, b) || !bCutSegByDir(a, b, p, dAngle, x)) continue;
    out = CGLine(a, b);
    bCut = true;
  }
  return bCut;
}

void vAddStartAndMid(const CGLine& line, CGPointArray& points) {
  if (!points.bContains(line.m_pntStart)) points.Add(line.m_pntStart);
  points.Add(line.vGetMidPnt());
}

namespace {

// The start and middle of the sloped edge the surface has at the top level edge.
bool bAddTopAdjacentPoints(const CRRoofSurface& surface, CGPointArray& points) {
  CGLine top;
  CGLine adjacent;
  if (!bGetTopLevelEdge(surface, top) || !bGetAdjacentEdge(surface, top, adjacent)) return false;
  vAddStartAndMid(adjacent, points);
  return true;
}

}  // namespace

bool bCollectValleyPoints(const CRRoofSurface* S, const CRRoofSurface* N, CGPointArray& points) {
  if (!S && !N) return false;
  CGLine common;
  if (bGetCommonEdge(S, N, common)) {
    CGLine a;
    CGLine b;
    if (!bGetAdjacentEdge(*S, common, a) || !bGetAdjacentEdge(*N, common, b)) return false;
    vAddStartAndMid(a, points);
    vAddStartAndMid(b, points);
    return true;
  }
  if (S && !bAddTopAdjacentPoints(*S, points)) return false;
  return !N || bAddTopAdjacentPoints(*N, points);
}

int nCountLowestAt(const CObArray& surfaces, const CRRoofSurface* X, const CGPointArray& points) {
  int n = 0;
  for (const CGPoint& p : points)
    if (pGetLowestSurfaceIn(surfaces, p) == X) ++n;
  return n;
}

void vFindValleyPair(CVogDoc& doc, const CRRoofSurface* pSurface, CRRoofSurface*& pNeighbour,
                     CRRoofSurface*& pOpposite) {
  pNeighbour = nullptr;
  pOpposite = nullptr;
  if (!pSurface) return;
  pNeighbour = pGetNeighbourSurface(doc, *pSurface);
  if (!pNeighbour) pNeighbour = pGetNeighbourAcrossFlat(doc, *pSurface);
  const double d = pSurface->dGetAngle();
  const auto bSquare = [&](const CRRoofSurface& o) {
    return &o != pSurface && o.nGetSurfaceType() != 1 && bPerpendicular(o.dGetAngle(), d, 0.02);
  };
  CGPointArray points;
  if (bCollectValleyPoints(pSurface, pNeighbour, points)) {
    CObArray all;
    vCollectSurfaces(doc, all);
    CObArray candidates;
    for (int i = all.GetSize() - 1; i >= 0; --i)
      if (bSquare(*static_cast<const CRRoofSurface*>(all.GetAt(i)))) candidates.Add(all.GetAt(i));
    // The opposite surface is the one the valley runs into: lowest where the
    // valley lines of the surface and its neighbour are.
    CGMaxValue<int, CRRoofSurface*> votes;
    for (CObject* o : candidates) {
      auto* x = static_cast<CRRoofSurface*>(o);
      votes.vOffer(nCountLowestAt(candidates, x, points), x);
    }
    pOpposite = votes.m_Item;
    return;
  }
  vFindValleyPairFallback(doc, pSurface, pNeighbour, pOpposite);
}

bool bSurfacesMeetThroughPlane(const CRRoofSurface& A, const CRRoofSurface& C) {
  if (A.pGetParent() == C.pGetParent()) return false;
  const CGLine a = lnBase(A);
  const CGLine c = lnBase(C);
  if (bParallel(a.dGetDirection(), c.dGetDirection(), 0.005)) return false;
  CGPoint x;
  if (bSegIntersect(a.vGetPnt(0), a.vGetPnt(1), c.vGetPnt(0), c.vGetPnt(1), x)) return false;
  // Nearly in line (0.05 degrees) yet apart: the plane meets C through another of its faces.
  if (!bParallel(a.dGetDirection(), c.dGetDirection(), 0.05)) return false;
  const CRRoofPlane* pPlane = A.pGetParent();
  for (int k = 0; pPlane && k < pPlane->nGetSurfaceCount(); ++k) {
    const CRRoofSurface* s = pPlane->pGetSurface(k);
    if (!s || s == &A) continue;
    const CGLine b = lnBase(*s);
    if (bSegIntersect(b.vGetPnt(0), b.vGetPnt(1), c.vGetPnt(0), c.vGetPnt(1), x)) return true;
  }
  return false;
}

bool bNextPointOnLines(const CRRoofSurface& surface, const CGPoint& p, CGPoint& out) {
  CGPointArray pairs;
  surface.vGetLinePairs(pairs);
  for (int i = 0; i + 1 < pairs.GetSize(); i += 2)
    if (pairs[i].bSame2D(p)) {
      out = pairs[i + 1];
      return true;
    }
  return false;
}
