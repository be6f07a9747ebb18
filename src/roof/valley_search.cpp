// The valley search's own steps: the pair found by base lines when the vote
// cannot be taken, the corner where a run meets the surface across the
// valley, and the sloped line running into that corner.
#include <cmath>
#include <functional>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/point_array.h"
#include "geometry/polygon.h"
#include "model/obarray.h"
#include "roof/roof_surface.h"
#include "roof/surface_search.h"

namespace {

// The first surface of the list, other than the two left out, that passes the test.
CRRoofSurface* pFirstOtherThan(const CObArray& surfaces, const CRRoofSurface* S, const CRRoofSurface* O,
                               const std::function<bool(CRRoofSurface&)>& bTake) {
  for (CObject* o : surfaces) {
    auto* x = static_cast<CRRoofSurface*>(o);
    if (x && x != S && x != O && bTake(*x)) return x;
  }
  return nullptr;
}

// The middle of the surface's base line lies on the surface O; false while
// the base end is not set.
bool bBaseMidOn(const CRRoofSurface& x, CRRoofSurface& O) {
  CGPoint a;
  CGPoint b;
  x.vGetBaseStart(a);
  return x.bGetBaseEnd(b) && O.bIsInside(a.vGetMid(b));
}

bool bSlopedLine(const CRRoofSurfaceLine& l) { return std::fabs(l.m_Pnt1.z - l.m_Pnt2.z) >= 0.1; }

}  // namespace

void vFindValleyPairFallback(CVogDoc& doc, const CRRoofSurface* S, CRRoofSurface*& N, CRRoofSurface*& O) {
  N = nullptr;
  O = nullptr;
  if (!S) return;
  CObArray all;
  vCollectSurfaces(doc, all);
  O = pGetSurfaceMeetingBase(doc, S);
  if (!O) O = pGetSurfaceStruckBy(doc, S);
  const bool bByBaseLines = O != nullptr;
  if (bByBaseLines) {
    N = pFirstOtherThan(all, S, O, [S, O](CRRoofSurface& x) {
      return (bBaseLinesMeet(&x, O) || bBaseLineStrikes(&x, O)) && S->bSharesEdge(&x);
    });
  } else {
    O = pGetSurfaceAtBaseMid(doc, S);
    if (!O) return;
    N = pFirstOtherThan(all, S, O, [S, O](CRRoofSurface& x) { return bBaseMidOn(x, *O) && S->bSharesEdge(&x); });
  }
  if (N) return;
  // The neighbour may lie beyond a flat strip that touches both.
  CObArray flats;
  for (CObject* o : all) {
    const auto* f = static_cast<const CRRoofSurface*>(o);
    if (f && f != S && f != O && f->bIsFlat()) flats.Add(o);
  }
  N = pFirstOtherThan(all, S, O, [&](CRRoofSurface& x) {
    const bool bBranch = bByBaseLines ? bBaseLinesMeet(&x, O) : bBaseMidOn(x, *O);
    return bBranch && S->bSharesEdgeWithBoth(&x, flats);
  });
}

bool bGetValleyCorner(const CRRoofSurface* A, const CRRoofSurface* B, const CRRoofSurface* C, CGPoint& out) {
  if (!A || !C) return false;
  if (!B) return bGetHighestCornerIn(A, C, out);
  const CGPointArray& a = A->rGetPolygon();
  const CGPointArray& c = C->rGetPolygon();
  CGLine base;
  C->vGetBaseLine(base);
  for (int i = 0; i < a.GetSize(); ++i) {
    const CGPoint& p = a[i];
    const CGPoint q = a.vGetNext(i);
    if (B->rGetPolygon().nFindEdge(p, q) < 0) continue;
    const bool bQ = nPntInPoly(q, c, 0.05) >= 0;
    const bool bP = nPntInPoly(p, c, 0.05) >= 0;
    if (!bP && !bQ) continue;
    // With both ends on C the valley runs from the end farther from C's eaves.
    out = bP && (!bQ || base.dDistToSeg(p) > base.dDistToSeg(q)) ? p : q;
    return true;
  }
  CGMaxValue<double, CGPoint> highest;
  for (const CGPoint& corner : a) {
    if (nPntInPoly(corner, c, 0.05) < 0) continue;
    CGPoint w = corner;
    C->vSetPointHeight(w);
    highest.vOffer(w.z, w);
  }
  if (!highest.m_bHeld) return false;
  out = highest.m_Item;
  return true;
}

bool bGetHighestCornerIn(const CRRoofSurface* A, const CRRoofSurface* C, CGPoint& out) {
  if (!A || !C) return false;
  CGMaxValue<double, CGPoint> highest;
  for (const CGPoint& corner : A->rGetPolygon()) {
    if (nPntInPoly(corner, C->rGetPolygon(), 0.05) != 1) continue;
    CGPoint w = corner;
    C->vSetPointHeight(w);
    highest.vOffer(w.z, w);
  }
  if (!highest.m_bHeld) return false;
  // A corner well below A's top is no valley corner: the surfaces cross there.
  CGLine top;
  if (bGetTopLevelEdge(*A, top) && std::fabs(top.m_pntStart.z - highest.m_Value) > 1) return false;
  out = highest.m_Item;
  return true;
}

CRRoofSurfaceLine* pGetSlopedLineNear(const CGPoint& p, const CRRoofSurface& surface) {
  const int n = surface.nGetLineCount();
  bool bFound = false;
  double x = 0;
  for (int i = 0; i < n && !bFound; ++i) {
    const CRRoofSurfaceLine* l = surface.pGetLine(i);
    if (!l || std::fabs(l->m_Pnt1.z - l->m_Pnt2.z) > 0.1) continue;
    if (l->m_Pnt1.bSame2D(p)) {
      x = dGetDirection(l->m_Pnt1, l->m_Pnt2);
      bFound = true;
    } else if (l->m_Pnt2.bSame2D(p)) {
      x = dGetDirection(l->m_Pnt2, l->m_Pnt1);
      bFound = true;
    }
  }
  if (!bFound) return nullptr;
  // A probe square to the level line, 5 in from the point, meets the sloped
  // line that runs into the point on the surface's side.
  CGPoint s;
  vPolarPnt(p, 5.0, x, s);
  CGPoint cut;
  for (int i = 0; i < n; ++i)
    if (CRRoofSurfaceLine* l = surface.pGetLine(i);
        l && bSlopedLine(*l) && bCutSegByDir(l->m_Pnt1, l->m_Pnt2, s, x + 90, cut))
      return l;
  return nullptr;
}
