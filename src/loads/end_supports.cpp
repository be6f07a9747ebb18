/*
 * Finds where each end of a truss is carried and keeps the answer in the truss's load container.
 * bFindEndSupports drives the search: for each end at a link it calls bFindEndSupport, which first
 * looks for the roof surface there. A flat or absent surface leads to the girders, a sloped one to
 * the walls and, if no wall is crossed, to the supporting truss. bGetEndSupportQuad does no search
 * of its own and only reads the stored point, so the search has to run before it.
 */
#include "loads/end_supports.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "walls/wall.h"

namespace {

// Directions within this many degrees are parallel (also at 180 and 360).
constexpr double kParallelTolerance = 0.005;

// The foot of p on the infinite line through a and b (a itself when a and b meet).
CGPoint pntFootOnLine(const CGPoint& a, const CGPoint& b, const CGPoint& p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double d2 = dx * dx + dy * dy;
  // Guards the division below. For a=(0,0), b=(10,0), p=(3,4), t is 30/100 and the foot is (3,0);
  // the height is taken from p, but from a when this guard returns.
  if (d2 < 1e-18) return a;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / d2;
  return CGPoint(a.x + t * dx, a.y + t * dy, p.z);
}

// The crossing of the infinite lines a-b and c-d in plan.
bool bLinesCross(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, CGPoint& out) {
  const double rx = b.x - a.x;
  const double ry = b.y - a.y;
  const double sx = d.x - c.x;
  const double sy = d.y - c.y;
  const double den = rx * sy - ry * sx;
  // den is the cross product of both directions and goes to zero for parallel lines; out is then
  // left untouched. The crossing takes its height from a.
  if (std::fabs(den) < 1e-12) return false;
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
  out = CGPoint(a.x + t * rx, a.y + t * ry, a.z);
  return true;
}

// The order, plane by plane and surface by surface, matters: pFindEndSurface takes the first
// surface that contains the point.
std::vector<CRRoofSurface*> SurfacesOf(CVogDoc& doc) {
  std::vector<CRRoofSurface*> out;
  if (CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
    for (int i = 0; i < pPlanes->GetSize(); ++i)
      if (CRRoofPlane* pPlane = pPlanes->pGetAt(i))
        for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
          if (CRRoofSurface* s = pPlane->pGetSurface(k)) out.push_back(s);
  return out;
}

std::vector<CRWall*> WallsOf(CVogDoc& doc) {
  std::vector<CRWall*> out;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i)
      if (CRWall* w = pWalls->pGetAt(i)) out.push_back(w);
  return out;
}

void vBaseLine(const CRRoofSurface& s, CGPoint& a, CGPoint& b) {
  s.vGetBaseStart(a);
  // A surface without a base end gets a base of zero length, which the nearest-base search in
  // pFindEndSurface recognises and skips.
  if (!s.bGetBaseEnd(b)) b = a;
}

// The dimension value that sets the support back from a wall: without a
// design the plain value, with one the largest of the end's group.
double dEndDimension(const CRTruss& truss, int nEnd) {
  const auto* pDims = truss.m_Dimensions.pAs<CRDimensions>();
  if (!pDims) return 0;
  if (!truss.bHasDesignStatus()) return pDims->nGetValue(0);
  return pDims->nGetMaxValue(nEnd == 0 ? 1 : 2);
}

}  // namespace

std::vector<CRTruss*> ProjectTrusses(CVogDoc& doc) {
  std::vector<CRTruss*> out;
  if (const CObArray* pAll = doc.pGetTrussAr())
    for (CObject* p : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(p)) out.push_back(t);
  return out;
}

bool bEndSupportOption(const CRTruss& truss) { return truss.m_nSupportOption != 0; }

CGLine lnFaceLine(const CRTruss& truss, int nFace) {
  return CGLine(truss.pntGetSideEnd(-1, 0, nFace), truss.pntGetSideEnd(-1, 1, nFace));
}

CGPoint pntFarthestOutlinePoint(const CRRoofSurface& surface, const CGPoint& baseStart, const CGPoint& baseEnd) {
  const CGPointArray& outline = surface.rGetPolygon();
  CGPoint best = baseStart;
  // Starting below zero lets an outline point lying on the base line replace the base start; among
  // equally far points the first stays.
  double dBest = -1;
  for (int i = 0; i < outline.GetSize(); ++i) {
    const double d = dDistToLine(baseStart, baseEnd, outline[i]);
    if (d > dBest) {
      dBest = d;
      best = outline[i];
    }
  }
  return best;
}

void vFilterWallsByLayer(CVogDoc& doc, const CRTruss& truss, std::vector<CRWall*>& walls) {
  if (doc.nGetCommonShort(kCommonShortAllLayersForTruss) == 1) return;
  // Runs backwards so that an erase shifts only entries already checked.
  for (size_t i = walls.size(); i-- > 0;)
    if (walls[i]->nGetLayer() != truss.nGetLayer()) walls.erase(walls.begin() + static_cast<std::ptrdiff_t>(i));
}

CRRoofSurface* pFindEndSurface(CVogDoc& doc, const CGPoint& q, double dAngle, int nLayer) {
  std::vector<CRRoofSurface*> surfaces = SurfacesOf(doc);
  const bool bAll = doc.nGetCommonShort(kCommonShortAllRoofPlanesForTruss) != 0;
  for (size_t i = surfaces.size(); i-- > 0;) {
    CGPoint a;
    CGPoint b;
    vBaseLine(*surfaces[i], a, b);
    const bool bDrop =
        bParallel(dGetDirection(a, b), dAngle, kParallelTolerance) || (!bAll && surfaces[i]->nGetLayer() == nLayer);
    if (bDrop) surfaces.erase(surfaces.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Containment goes before closeness: the base lines are compared only when no remaining surface
  // contains q.
  for (CRRoofSurface* s : surfaces)
    if (s->bIsInside(q)) return s;
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (CRRoofSurface* s : surfaces) {
    CGPoint a;
    CGPoint b;
    vBaseLine(*s, a, b);
    if (a.bSame2D(b) || dDistToLine(a, b, q) >= 1) continue;
    const CGPoint far = pntFarthestOutlinePoint(*s, a, b);
    if (bIsOnPositiveSide(far, dGetDirection(a, b), q)) continue;
    const CGPoint foot = pntFootOnLine(a, b, q);
    // Surfaces whose base line passes within 1 of q are ranked by how near the foot of q lies to a
    // base end, not by their distance from q. With a base from (0,0) to (100,0) and the foot at
    // (10,0), the rank is min(10, 90) = 10, and a surface with 3 would win.
    const double d = std::min(foot.dDist2D(a), foot.dDist2D(b));
    if (!pBest || d < dBest) {
      pBest = s;
      dBest = d;
    }
  }
  return pBest;
}

// The whole face-1 segment is cut, so the nearest crossing may lie beyond mid-span. out is written
// only on success, and bFindEndSupport uses only its height.
bool bFindWallCrossing(const std::vector<CRWall*>& walls, const CRTruss& truss, int nEnd, CGPoint& out) {
  const CGPoint a = truss.pntGetSideEnd(-1, 0, 1);
  const CGPoint b = truss.pntGetSideEnd(-1, 1, 1);
  const CGPoint p = nEnd == 0 ? a : b;
  bool bFound = false;
  double dBest = 0;
  for (CRWall* w : walls) {
    if (bParallel(dGetDirection(w->pntGetEnd(0), w->pntGetEnd(1)), truss.dGetAngle(), kParallelTolerance)) continue;
    CGPointArray cuts;
    if (w->nCutLine(a, b, cuts, true, false) == 0) continue;
    for (int i = 0; i < cuts.GetSize(); ++i) {
      const double d = cuts[i].dDist2D(p);
      if (!bFound || d < dBest) {
        bFound = true;
        dBest = d;
        out = cuts[i];
      }
    }
  }
  return bFound;
}

CRTruss* pFindSupportingTruss(const CRTruss& truss, const CObArray& trusses) {
  const CRTruss* pGirder = truss.bIsGirder() ? &truss : nullptr;
  if (!pGirder) {
    double dBest = 0;
    for (CObject* p : trusses) {
      const auto* g = dynamic_cast<const CRTruss*>(p);
      if (!g || g == &truss || !g->bIsGirder() || !bParallel(g->dGetAngle(), truss.dGetAngle(), kParallelTolerance))
        continue;
      const double d = dDistToLine(g->pntGetEnd(0), g->pntGetEnd(1), truss.pntGetEnd(0));
      if (!pGirder || d < dBest) {
        pGirder = g;
        dBest = d;
      }
    }
  }
  if (!pGirder) return nullptr;
  CRTruss* pBest = nullptr;
  double dLongest = 0;
  for (CObject* p : trusses) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t || t == pGirder || t->m_nMainType != kMainTypeCommon || (t->m_nSubType != 3 && t->m_nSubType != 8)) continue;
    CGPoint x;
    // Only the fact of a crossing counts here; the point x is not used.
    if (!bSegIntersect(t->pntGetEnd(0), t->pntGetEnd(1), pGirder->pntGetEnd(0), pGirder->pntGetEnd(1), x)) continue;
    const double d = t->dGetLength2D();
    if (!pBest || d > dLongest) {
      pBest = t;
      dLongest = d;
    }
  }
  return pBest;
}

bool CREndSupports::bFindEndSupport(CVogDoc& doc, const CRTruss& truss, int nEnd, CGPoint& out) {
  nEnd &= 1;
  const CGPoint e0 = truss.pntGetEnd(0);
  const CGPoint e1 = truss.pntGetEnd(1);
  const CGPoint end = nEnd == 0 ? e0 : e1;
  CGPoint q = truss.pntGetSideEnd(-1, nEnd, 1);
  const CRRoofSurface* S = pFindEndSurface(doc, q, truss.dGetAngle(), truss.nGetLayer());
  if (!S || S->bIsFlat()) {
    // On a flat roof or without one the end rests on the girder it crosses.
    const bool bAllLayers = doc.nGetCommonShort(kCommonShortAllLayersForTruss) != 0;
    const CRTruss* pGirder = nullptr;
    double dBest = 0;
    for (CRTruss* g : ProjectTrusses(doc)) {
      if (g == &truss || !g->bIsGirder() || (!bAllLayers && g->nGetLayer() != truss.nGetLayer())) continue;
      CGPoint x;
      if (!bSegIntersect(g->pntGetEnd(0), g->pntGetEnd(1), e0, e1, x)) continue;
      const double d = x.dDist2D(end);
      if (!pGirder || d < dBest) {
        pGirder = g;
        dBest = d;
      }
    }
    if (!pGirder) return false;
    CGPoint f0;
    CGPoint f2;
    const CGLine face0 = lnFaceLine(*pGirder, 0);
    const CGLine face2 = lnFaceLine(*pGirder, 2);
    // The girder was chosen by a true segment crossing, but its faces are cut as infinite lines,
    // so a truss that stops inside the girder's width still gets a point on both faces.
    const bool b0 = bLinesCross(e0, e1, face0.m_pntStart, face0.m_pntEnd, f0);
    const bool b2 = bLinesCross(e0, e1, face2.m_pntStart, face2.m_pntEnd, f2);
    if (!b0 && !b2) return false;
    // The face farther from the end wins: with faces 10 and 50 away, the support point lies at 50
    // and the end region spans the girder's width.
    if (b0 && b2)
      out = f0.dDist2D(end) >= f2.dDist2D(end) ? f0 : f2;
    else
      out = b0 ? f0 : f2;
    return true;
  }
  // Must come before the offset is worked out, which measures the rise from q's height on the
  // surface.
  S->vSetPointHeight(q);
  std::vector<CRWall*> walls = WallsOf(doc);
  vFilterWallsByLayer(doc, truss, walls);
  CGPoint r;
  if (bFindWallCrossing(walls, truss, nEnd, r)) {
    const double a = dDegToRad(S->dGetPlaneAngle());
    // A surface that slopes by nothing gives no offset to divide by: no support.
    if (std::fabs(std::tan(a)) < 1e-9) return false;
    // The rise to the wall crossing becomes a plan distance along the slope. At 45 degrees a rise
    // of 500 gives 500, and an end dimension of 100, taken square to the slope, adds 100 / sin 45
    // = 141.4, together 641.4.
    double h = (r.z - q.z) / std::tan(a);
    if (std::fabs(std::sin(a)) > 0.01) h += dEndDimension(truss, nEnd) / std::sin(a);
    // An offset behind the end or past mid-span is refused: 641.4 fails on a truss 1200 long. The
    // supporting truss is not tried after that, because a wall was found.
    if (h < 0 || h > truss.dGetLength2D() / 2) return false;
    CGPoint p;
    // The offset is walked from the face-1 point towards the other end, then dropped onto the line
    // between the truss ends.
    vPolarPnt(q, h, dGetDirection(end, nEnd == 0 ? e1 : e0), p);
    out = pntFootOnLine(e0, e1, p);
    return true;
  }
  const CObArray* pAll = doc.pGetTrussAr();
  const CRTruss* pSupport = pAll ? pFindSupportingTruss(truss, *pAll) : nullptr;
  if (!pSupport) return false;
  return bSegIntersect(e0, e1, pSupport->pntGetEnd(0), pSupport->pntGetEnd(1), out);
}

bool CREndSupports::bFindEndSupports(CVogDoc& doc, CRTruss& truss) {
  CRTrussLoads* L = truss.pGetLoads();
  if (!L) return false;
  if (!bEndSupportOption(truss) || !truss.bExtendsEnds())
    for (int e = 0; e < 2; ++e) {
      L->m_bEndSupported[e] = false;
      L->m_pEndSupport[e] = nullptr;
    }
  bool bResult = false;
  for (int e = 0; e < 2; ++e) {
    CGPoint p;
    // Assigned afresh for each end, not accumulated: if end 0 succeeds and end 1 fails, the answer
    // is false although end 0's point is stored.
    bResult = truss.bEndAtLink(e) && bFindEndSupport(doc, truss, e, p);
    if (!bResult) {
      L->m_bEndSupported[e] = false;
      // The support point itself is not reset, so a failed end still holds its earlier
      // coordinates.
      L->m_pEndSupport[e] = nullptr;
      continue;
    }
    L->m_pntEndSupport[e] = p;
    const CObArray* pAll = doc.pGetTrussAr();
    // Looked up separately from the point, so it can be null for an end resting on a wall or
    // girder face.
    L->m_pEndSupport[e] = pAll ? pFindSupportingTruss(truss, *pAll) : nullptr;
  }
  return bResult;
}

bool CREndSupports::bGetEndSupportQuad(const CRTruss& truss, int nEnd, CGPoint out[4], int& nCount) {
  nCount = 0;
  const CRTrussLoads* L = truss.pGetLoads();
  if (!L) return false;
  nEnd &= 1;
  // The end's flag is not consulted, so the quad is meaningful only for an end whose support was
  // found.
  const CGPoint s = L->m_pntEndSupport[nEnd];
  const CGPoint f0 = truss.pntGetSideEnd(-1, nEnd, 0);
  const CGPoint f2 = truss.pntGetSideEnd(-1, nEnd, 2);
  // Each face point slid along the truss onto the cross line through the support point.
  const double a = dDegToRad(truss.dGetAngle());
  const double ux = std::cos(a);
  const double uy = std::sin(a);
  const auto slide = [&](const CGPoint& f) {
    // t is the distance along the truss from the face point to the support point: at angle 0,
    // s=(300,50) and f=(0,-20) give t=300 and the corner (300,-20).
    const double t = (s.x - f.x) * ux + (s.y - f.y) * uy;
    return CGPoint(f.x + t * ux, f.y + t * uy, f.z);
  };
  // Swapping the faces for end 1 makes both outlines turn the same way round, since the end
  // regions extend in opposite directions.
  if (nEnd == 0) {
    out[0] = f0;
    out[1] = slide(f0);
    out[2] = slide(f2);
    out[3] = f2;
  } else {
    out[0] = f2;
    out[1] = slide(f2);
    out[2] = slide(f0);
    out[3] = f0;
  }
  nCount = 4;
  return true;
}
