// Family 5: roofs that reach back from a front line to an existing roof; the
// half-hip end height that the C variants share, the contact with the roof
// behind that dormers share too, and the layer of the built planes.

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

// The surfaces of the document's roof planes that a macro did not build, in
// plane order.
std::vector<const CRRoofSurface*> OtherSurfaces(CVogDoc* pDoc, const CRObAr& own) {
  std::vector<const CRRoofSurface*> out;
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  for (int i = 0; pPlanes && i < pPlanes->GetSize(); ++i) {
    const CRRoofPlane* pPlane = pPlanes->pGetAt(i);
    if (!pPlane || own.Find(pPlane) >= 0) continue;
    for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
      if (const CRRoofSurface* pSurface = pPlane->pGetSurface(k)) out.push_back(pSurface);
  }
  return out;
}

// Widths below this (mm) are none.
constexpr double kFamily5MinSide = 1.0;
// How far the front looks back for a roof when it meets none.
constexpr double kNoContactReach = 10000.0;
// A point this close to a surface's outline lies on it.
constexpr double kFamily5OnOutline = 0.05;
// A point this close to a line's end meets that end.
constexpr double kOnEnd = 1.0;

CRRoofSurface* Family5Entry(const CRObAr& list, int n) {
  return n >= 0 && n < list.GetSize() ? static_cast<CRRoofSurface*>(list[n]) : nullptr;
}

// Whether the base line of y crosses that of s away from s's base-line ends.
// The contact line ends s's side faces on the outline of the roof behind, so
// a base line that only reaches one of those ends (within the reach of a free
// end) touches it and does not cross it.
bool bBasesCrossAwayFromEnds(const CRRoofSurface& y, const CRRoofSurface& s) {
  if (!y.bBaseLinesCross(&s)) return false;
  CGLine a;
  CGLine b;
  s.vGetBaseLine(a);
  y.vGetBaseLine(b);
  CGPoint x;
  if (!bSegIntersect(a.vGetPnt(0), a.vGetPnt(1), b.vGetPnt(0), b.vGetPnt(1), x)) return false;
  return x.dDist2D(a.vGetPnt(0)) >= kOnEnd && x.dDist2D(a.vGetPnt(1)) >= kOnEnd;
}

}  // namespace

bool CRPlaneMacro5::bOutlineHoldsRoof() const {
  return CRPlaneMacroBas::bOutlineHoldsRoof() && P(1).x - P(0).x >= kFamily5MinSide;
}

CRRoofSurface* CRPlaneMacro5::pGetSurface(int n) const {
  if (m_aSurfaces.IsEmpty()) return nullptr;
  return Family5Entry(m_aSurfaces, n >= 0 && n < m_aSurfaces.GetSize() ? n : 0);
}

CGPoint CRPlaneMacroBas::pntFindContact(const CGPoint& f0, const CGPoint& f1) const {
  const CGPoint origin = m_aOutline.GetSize() > 0 ? m_aOutline[0] : CGPoint();
  CGPoint mid((f0.x + f1.x) / 2, (f0.y + f1.y) / 2);
  CGPoint m;
  vRotateAbout(origin, mid, m_dDirection, m);
  m.z = 0;
  const double dRay = m_dDirection + 90.0;
  CGPointArray crossings;
  CRRoofPlaneAr* pPlanes = m_pDoc ? m_pDoc->pGetRoofPlaneAr() : nullptr;
  for (int i = 0; pPlanes && i < pPlanes->GetSize(); ++i)
    if (const CRRoofPlane* pPlane = pPlanes->pGetAt(i); pPlane && m_aPlanes.Find(pPlane) < 0)
      pPlane->vApplyToSurfaces(m, dRay, crossings);
  if (crossings.GetSize() == 0) {
    const double a = dRay * dPI / 180.0;
    return CGPoint(m.x + kNoContactReach * std::cos(a), m.y + kNoContactReach * std::sin(a), 0);
  }
  crossings.vSortByDist(m, false);
  return crossings[0];
}

void CRPlaneMacroBas::vSetCurrentLayer() {
  auto* pFrames = TRService<CRDocFrameLink>::Get();
  if (!pFrames || !m_pDoc) return;
  CObject* pShowMode = nullptr;
  int* pLayer = nullptr;
  pFrames->vGetFrameSettings(*m_pDoc, &pShowMode, &pLayer);
  if (!pLayer) return;
  for (CObject* o : m_aPlanes)
    if (o) static_cast<CRRoofPlane*>(o)->vSetLayer(*pLayer);
}

bool CRPlaneMacroBas::bHighestOtherSurfaceAt(const CGPoint& p, double& dHeight) const {
  bool bAny = false;
  for (const CRRoofSurface* y : OtherSurfaces(m_pDoc, m_aPlanes)) {
    if (y->rGetPolygon().GetSize() < 3 || nPntInPoly(p, y->rGetPolygon(), kFamily5OnOutline) < 0) continue;
    CGPoint q = p;
    y->vSetPointHeight(q);
    if (!bAny || q.z > dHeight) dHeight = q.z;
    bAny = true;
  }
  return bAny;
}

void CRPlaneMacro5::vBuildRoof() {
  CRPlaneMacroBas::vBuildRoof();
  if (m_nLongCount == 0) return;
  const bool bFront = m_nLongCount > 5;
  const CGPoint f0(P(0).x - V(0), P(0).y - V(2));
  const CGPoint f1(P(1).x + V(1), P(1).y - V(2));
  const CGPoint m = pntFindContact(f0, f1);
  CGPoint ml;
  vRotateAbout(m_aOutline[0], m, -m_dDirection, ml);
  CGPointArray poly;
  poly.Add(f0);
  poly.Add(f1);
  poly.Add(CGPoint(f1.x, ml.y));
  poly.Add(CGPoint(f0.x, ml.y));
  if (bFront)
    vBuildPlane(poly, {1, 3, 0}, {4, 3, 5});
  else
    vBuildPlane(poly, {1, 3}, {4, 3});
  vJoinEntriesAtTop(0);
  CRRoofSurface* pFirst = Family5Entry(m_aSurfaces, 0);
  if (!pFirst) return;
  // The eaves meet the eaves of a roof whose base line crosses this one's.
  for (const CRRoofSurface* y : OtherSurfaces(m_pDoc, m_aPlanes)) {
    if (!bBasesCrossAwayFromEnds(*y, *pFirst)) continue;
    const double dEaves = y->dGetBaseHeight(0);
    for (CObject* o : m_aSurfaces)
      if (auto* e = static_cast<CRRoofSurface*>(o)) {
        CGPoint start;
        e->vGetBaseStart(start);
        e->vSetHeightAtPnt(dEaves, start);
      }
    return;
  }
  // Otherwise the roof meets the highest roof behind at the contact point.
  double dTop = 0;
  if (!bHighestOtherSurfaceAt(m, dTop)) dTop = 0;
  CGPoint q = m;
  pFirst->vSetPointHeight(q);
  const double d = dTop - q.z;
  for (CObject* o : m_aSurfaces)
    if (auto* e = static_cast<CRRoofSurface*>(o)) {
      e->vSetBaseHeight(0, e->dGetBaseHeight(0) + d);
      e->vSetBaseHeight(1, e->dGetBaseHeight(1) + d);
    }
}

void CRPlaneMacro5C::vBuildRoof() {
  CRPlaneMacro5::vBuildRoof();
  CRRoofSurface* pFront = Family5Entry(m_aSurfaces, 2);
  if (m_aSurfaces.GetSize() != 3 || !pFront) return;
  // Switch entry 0 on: the front distance counts, else the front width.
  const bool bDistance = bSwitchOn(0);
  const double x = bDistance ? V(2) + V(6) : V(7);
  const double h = dGetEndHeight(*pFront, bDistance, x, 5, 3, 4);
  pFront->vSetBaseHeight(0, pFront->dGetBaseHeight(0) + h);
  pFront->vSetBaseHeight(1, pFront->dGetBaseHeight(1) + h);
}
