// The load line of a truss as the layout of jacks and hips reads it: the
// pairs that belong to the truss's own run, and the horizontal runs of its
// rising and falling slopes. Load lines are pairs of points in the truss's
// own frame: x along the truss, z the height.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"

namespace {

// Two points of the frame alike within 0.5 in x and in z.
bool bSameFramePnt(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) < 0.5 && std::fabs(a.z - b.z) < 0.5;
}

// A common truss of a hip end.
bool bHipEndCommon(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub1or5(); }

// The segment crosses a surface of the plane at its ridge: the surface's line
// whose second point is highest (the first of equal ones), neither its first
// nor its last line, and the line after it are both crossed; the point is the
// start of the line after it.
bool bCrossesRidge(const CRRoofPlane& plane, const CGLine& segment, CGPoint& out) {
  for (int s = 0; s < plane.nGetSurfaceCount(); ++s) {
    const CRRoofSurface* pSurface = plane.pGetSurface(s);
    const int n = pSurface ? pSurface->nGetLineCount() : 0;
    if (n < 3) continue;
    int nTop = 0;
    for (int i = 1; i < n; ++i)
      if (pSurface->pGetLine(i)->m_Pnt2.z > pSurface->pGetLine(nTop)->m_Pnt2.z) nTop = i;
    if (nTop == 0 || nTop == n - 1) continue;
    CGPoint x;
    if (!segment.bCrossing(pSurface->pGetLine(nTop)->vGetLine(), x)) continue;
    if (!segment.bCrossing(pSurface->pGetLine(nTop + 1)->vGetLine(), x)) continue;
    out = pSurface->pGetLine(nTop + 1)->pntGetStart();
    return true;
  }
  return false;
}

}  // namespace

short CRTruss::nGetRowIndex() const {
  CVogDoc* pDoc = pDocOf(*this);
  if (nGetTypeIndex(pDoc) == 0) return 1;
  if (!bHipEndCommon(*this) || !pDoc) return 0;
  const CGLine axis = lnGetLine();
  CGPoint ridge;
  bool bFound = false;
  if (const CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr())
    for (int i = 0; i < pPlanes->GetSize() && !bFound; ++i)
      bFound = pPlanes->pGetAt(i) && bCrossesRidge(*pPlanes->pGetAt(i), axis, ridge);
  if (!bFound) return -1;
  const double dDir = dGetAngle();
  const bool bSide = bIsOnPositiveSide(m_pntEnd[0], dDir, ridge);
  CGPoint foot;
  const double d = axis.bProject(ridge, foot) ? foot.dDist2D(ridge) : -1.0;
  short nRow = 2;
  if (const CRTrussAr* pTrusses = pDoc->pGetTrussAr())
    for (CObject* p : *pTrusses) {
      const auto* t = static_cast<const CRTruss*>(p);
      if (t == this || !bHipEndCommon(*t)) continue;
      if (!bParallel(t->dGetAngle(), dDir, 0.005)) continue;
      if (bIsOnPositiveSide(m_pntEnd[0], dDir, t->m_pntEnd[0]) != bSide) continue;
      if (axis.dDistToLine(t->m_pntEnd[0].vGetMid(t->m_pntEnd[1])) > d) continue;
      ++nRow;
    }
  return nRow;
}

void CRTruss::vCleanLoadLine(CGPointArray& line) {
  const int nPairs = line.GetSize() / 2;
  if (nPairs <= 1) return;
  const auto bSharesPoint = [&](int i) {
    for (int j = 0; j < nPairs; ++j) {
      if (j == i) continue;
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
          if (bSameFramePnt(line[2 * i + a], line[2 * j + b])) return true;
    }
    return false;
  };
  CGPointArray kept;
  for (int i = 0; i < nPairs; ++i) {
    const bool bOffStart = std::fabs(line[2 * i].x) > 0.0005 && std::fabs(line[2 * i + 1].x) > 0.0005;
    if (bOffStart && !bSharesPoint(i)) continue;
    kept.Add(line[2 * i]);
    kept.Add(line[2 * i + 1]);
  }
  line.Copy(kept);
}

void CRTruss::vSlopeRunsOf(const CGPointArray& line, double& dRising, double& dFalling) {
  dRising = 0;
  dFalling = 0;
  const int nPairs = line.GetSize() / 2;
  if (nPairs == 0) return;
  CGPoint lowest = line[0];
  double dMaxX = line[1].x;
  double dRise = -1;
  double dFall = -1;
  CGPoint riseEnd;
  CGPoint fallStart;
  for (int i = 0; i < nPairs; ++i) {
    const CGPoint& p = line[2 * i];
    const CGPoint& q = line[2 * i + 1];
    if (p.x < lowest.x) lowest = p;
    dMaxX = std::max(dMaxX, q.x);
    if (std::fabs(q.z - p.z) < 0.1) continue;
    const double dRun = std::fabs(q.x - p.x);
    if (q.z > p.z) {
      if (dRun > dRise) {
        dRise = dRun;
        riseEnd = q;
      }
    } else if (dRun > dFall) {
      dFall = dRun;
      fallStart = p;
    }
  }
  if (dRise >= 0) dRising = bSameFramePnt(riseEnd, lowest) ? dRise : riseEnd.x - lowest.x;
  if (dFall >= 0) {
    // The point at the largest x of the line's ends, for the same test on that side.
    CGPoint highest = line[1];
    for (int i = 0; i < nPairs; ++i)
      if (line[2 * i + 1].x > highest.x) highest = line[2 * i + 1];
    dFalling = bSameFramePnt(fallStart, highest) ? dFall : dMaxX - fallStart.x;
  }
}

void CRTruss::vGetSlopeRuns(double& dRising, double& dFalling) const {
  dRising = 0;
  dFalling = 0;
  CRTrussSupportServices* pSupports = TRService<CRTrussSupportServices>::Get();
  CVogDoc* pDoc = pDocOf(*this);
  if (!pSupports || !pDoc) return;
  CGPointArray line;
  pSupports->vGetLoadLine(*pDoc, *this, line, 0);
  vSlopeRunsOf(line, dRising, dFalling);
}

// ---------------------------------------------------------------- trusses a girder carries

void CRTruss::vGetCarriedTrusses(const CObArray& trusses, CObArray& out) const {
  const auto vAdd = [&out](CObject* p) {
    if (out.Find(p) < 0) out.Add(p);
  };
  // Resting on the girder by a link, with their middle on the loaded side.
  for (CObject* p : m_aLinkedBy) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (!t || !t->bHasDesignStatus() || t->m_nMainType == kMainTypeInfill) continue;
    if (bOnLoadSide(t->m_pntEnd[0].vGetMid(t->m_pntEnd[1]))) vAdd(p);
  }
  for (CObject* p : trusses) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (!t || t == this || !t->bHasDesignStatus()) continue;
    // Ending at the girder through their end data, the other end on the loaded side.
    for (int e = 0; e < 2; ++e)
      if (t->m_pLoads->m_bEndSupported[e] && t->m_pLoads->m_pEndSupport[e] == this && bOnLoadSide(t->m_pntEnd[1 - e]))
        vAdd(p);
    // Jacks crossing the girder within their spacing (plus 200) of their end 0.
    if (CRTrussKind(t).bIs0Sub3or8() && bOnLoadSide(t->m_pntEnd[0])) {
      CGPoint x;
      if (bSegIntersect(m_pntEnd[0], m_pntEnd[1], t->m_pntEnd[0], t->m_pntEnd[1], x) &&
          x.dDist2D(t->m_pntEnd[0]) <= t->dGetSpacing() + 200)
        vAdd(p);
    }
  }
}
