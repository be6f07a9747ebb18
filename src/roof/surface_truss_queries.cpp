// A roof surface's outline against the segment of a truss: whether the
// segment runs under the surface's top corner, and the highest outline point
// over it.
#include "geometry/plane.h"
#include "roof/roof_surface.h"

namespace {

// The outline point lifted onto the surface.
CGPoint pntLifted(const CRRoofSurface& s, const CGPoint& p) {
  CGPoint q = p;
  s.vSetPointHeight(q);
  return q;
}

}  // namespace

bool CRRoofSurface::bTopCrossing(const CGPoint& a, const CGPoint& b, CGPoint& top) const {
  const int n = nGetLineCount();
  if (n < 3) return false;
  int nTop = -1;
  double dTop = 0;
  for (int i = 0; i < n; ++i) {
    const double z = pntLifted(*this, pGetLine(i)->m_Pnt2).z;
    if (nTop < 0 || z > dTop) {
      nTop = i;
      dTop = z;
    }
  }
  if (nTop == 0 || nTop == n - 1) return false;
  const CRRoofSurfaceLine* p = pGetLine(nTop);
  const CRRoofSurfaceLine* q = pGetLine(nTop + 1);
  CGPoint x;
  if (!bSegIntersect(a, b, p->m_Pnt1, p->m_Pnt2, x) || !bSegIntersect(a, b, q->m_Pnt1, q->m_Pnt2, x)) return false;
  top = pntLifted(*this, q->m_Pnt1);
  return true;
}

bool CRRoofSurface::bCrossesTop(const CGPoint& a, const CGPoint& b) const {
  CGPoint top;
  return bTopCrossing(a, b, top);
}

bool CRRoofSurface::bGetHighestOutlinePoint(const CGPoint& a, const CGPoint& b, CGPoint& out) const {
  bool bFound = false;
  const auto vOffer = [&](const CGPoint& p) {
    const CGPoint q = pntLifted(*this, p);
    if (!bFound || q.z > out.z) out = q;
    bFound = true;
  };
  for (int i = 0; i < nGetLineCount(); ++i) {
    const CRRoofSurfaceLine* l = pGetLine(i);
    CGPoint x;
    if (bParallelSegs(a, b, l->m_Pnt1, l->m_Pnt2, 0.005)) {
      for (const CGPoint& p : {l->m_Pnt1, l->m_Pnt2})
        if (bPntOnSeg(a, b, p, 0.05)) vOffer(p);
    } else if (bSegIntersect(a, b, l->m_Pnt1, l->m_Pnt2, x)) {
      vOffer(l->m_Pnt1);
    }
  }
  return bFound;
}
