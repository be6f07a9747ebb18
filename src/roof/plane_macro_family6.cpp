// Family 6: dormer roofs on an existing roof. The shed roof of 6A and the
// shed roof with its two cheek roofs of 6B reach back from the front line to
// the roof they stand on and start 800 above it.

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

// Widths below this (mm) are none.
constexpr double kFamily6MinSide = 1.0;
// A dormer's eaves start this far above the roof it stands on.
constexpr double kAboveRoof = 800.0;
// A cheek whose width is not given reaches this far.
constexpr double kDefaultCheekWidth = 2000.0;
// A point this close to a surface's outline lies on it.
constexpr double kFamily6OnOutline = 0.05;

CRRoofSurface* Entry(const CRObAr& list, int n) {
  return n >= 0 && n < list.GetSize() ? static_cast<CRRoofSurface*>(list[n]) : nullptr;
}

}  // namespace

bool CRPlaneMacro6A::bOutlineHoldsRoof() const {
  return CRPlaneMacroBas::bOutlineHoldsRoof() && P(1).x - P(0).x >= kFamily6MinSide;
}

void CRPlaneMacro6A::vShedPolygon(CGPointArray& poly) const {
  const CGPoint d0(P(0).x - V(0), P(0).y - V(2));
  const CGPoint d1(P(1).x + V(1), P(1).y - V(2));
  const CGPoint m = pntFindContact(d0, d1);
  CGPoint ml;
  vRotateAbout(m_aOutline[0], m, -m_dDirection, ml);
  poly.RemoveAll();
  poly.Add(d0);
  poly.Add(d1);
  poly.Add(CGPoint(d1.x, ml.y));
  poly.Add(CGPoint(d0.x, ml.y));
}

void CRPlaneMacro6A::vBuildRoof() {
  CRPlaneMacroBas::vBuildRoof();
  if (m_nLongCount == 0) return;
  CGPointArray poly;
  vShedPolygon(poly);
  vBuildPlane(poly, {0}, {3});
  vJoinEntriesAtTop(0);
  CRRoofSurface* pFront = Entry(m_aSurfaces, 0);
  if (!pFront) return;
  // The polygon is in the world frame now: its first point is the front's start corner.
  const CGPoint d0 = poly[0];
  double z = 0;
  if (bHighestOtherSurfaceAt(d0, z)) pFront->vSetHeightAtPnt(z + kAboveRoof, d0);
}

void CRPlaneMacro6B::vBuildRoof() {
  CRPlaneMacroBas::vBuildRoof();
  if (m_nLongCount == 0) return;
  CGPointArray shed;
  vShedPolygon(shed);
  const CGPoint d0 = shed[0];
  const CGPoint d1 = shed[1];
  const CGPoint d2 = shed[2];
  const CGPoint d3 = shed[3];
  // Switch entries 0 and 1 on: the cheeks' widths count, else their slopes do.
  const double c1 = m_aSwitchStates.GetSize() > 0 && m_aSwitchStates[0] == 1 ? V(4) : kDefaultCheekWidth;
  const double c2 = m_aSwitchStates.GetSize() > 1 && m_aSwitchStates[1] == 1 ? V(5) : kDefaultCheekWidth;
  // The cheeks lie beside the shed roof, away from it: D0 to D3 runs back,
  // turned a quarter to the left it points to the start side.
  CGPointArray t1;
  t1.Add(d0);
  t1.Add(d3);
  t1.Add(CGPoint(d0.x - c1, d0.y));
  CGPointArray t2;
  t2.Add(d2);
  t2.Add(d1);
  t2.Add(CGPoint(d1.x + c2, d1.y));
  const double dDepth = std::hypot(d3.x - d0.x, d3.y - d0.y);
  vBuildPlane(shed, {0}, {3});
  // The cheeks' slopes are built as given and then turned to fall away from
  // their base lines (a negative slope would build no surface).
  const double dSlope6 = V(6);
  const double dSlope7 = V(7);
  m_aValues[6] = std::fabs(dSlope6);
  m_aValues[7] = std::fabs(dSlope7);
  vBuildPlane(t1, {0}, {6});
  vBuildPlane(t2, {0}, {7});
  m_aValues[6] = dSlope6;
  m_aValues[7] = dSlope7;
  vJoinEntriesAtTop(0);
  if (m_aSurfaces.GetSize() != 3) return;
  vFallAwayFrom(1, 2, dTanDeg(V(3)) * dDepth);
  vStandAboveRoof();
}

void CRPlaneMacro6A::vFallAwayFrom(int nEndRaised, int nStartRaised, double r) {
  if (CRRoofSurface* s = Entry(m_aSurfaces, nEndRaised)) {
    s->vSetPlaneAngle(-s->dGetPlaneAngle());
    s->vSetBaseHeight(1, s->dGetBaseHeight(1) + r);
  }
  if (CRRoofSurface* s = Entry(m_aSurfaces, nStartRaised)) {
    s->vSetPlaneAngle(-s->dGetPlaneAngle());
    s->vSetBaseHeight(0, s->dGetBaseHeight(0) + r);
  }
}

void CRPlaneMacro6A::vStandAboveRoof() {
  CRRoofSurface* pFirst = Entry(m_aSurfaces, 0);
  if (!pFirst) return;
  CGPoint start;
  pFirst->vGetBaseStart(start);
  double z = 0;
  if (!bHighestOtherSurfaceAt(start, z)) z = 0;
  const double d = z + kAboveRoof - pFirst->dGetBaseHeight(0);
  for (CObject* o : m_aSurfaces)
    if (auto* e = static_cast<CRRoofSurface*>(o)) {
      e->vSetBaseHeight(0, e->dGetBaseHeight(0) + d);
      e->vSetBaseHeight(1, e->dGetBaseHeight(1) + d);
    }
}

namespace {

// The lowest roof surface over plan point p among every roof plane of the
// document, of surface type nType (any type when negative), and its height there.
CRRoofSurface* LowestSurfaceAt(CVogDoc* pDoc, const CGPoint& p, int nType, double* pHeight = nullptr) {
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  for (int i = 0; pPlanes && i < pPlanes->GetSize(); ++i) {
    const CRRoofPlane* pPlane = pPlanes->pGetAt(i);
    for (int k = 0; pPlane && k < pPlane->nGetSurfaceCount(); ++k) {
      CRRoofSurface* s = pPlane->pGetSurface(k);
      if (!s || (nType >= 0 && s->nGetSurfaceType() != nType)) continue;
      if (s->rGetPolygon().GetSize() < 3 || nPntInPoly(p, s->rGetPolygon(), kFamily6OnOutline) < 0) continue;
      CGPoint q = p;
      s->vSetPointHeight(q);
      if (!pBest || q.z < dBest) {
        pBest = s;
        dBest = q.z;
      }
    }
  }
  if (pHeight) *pHeight = dBest;
  return pBest;
}

double dHeightOn(const CRRoofSurface& s, const CGPoint& p) {
  CGPoint q = p;
  s.vSetPointHeight(q);
  return q.z;
}

// Slopes this close to level (or a half or whole turn) have no tangent to divide by.
constexpr double kLevelSlope = 0.005;

}  // namespace

double CRPlaneMacro6A::dOwnSlope(const CRRoofSurface& entry0) const { return entry0.dGetPlaneAngle(); }

double CRPlaneMacro6A::dCorrectHeightMove(double d) const {
  const CRRoofSurface* pFirst = Entry(m_aSurfaces, 0);
  if (!pFirst) return d;
  CGLine base;
  pFirst->vGetBaseLine(base);
  const CGPoint a = base.vGetPnt(0);
  const CGPoint b = base.vGetPnt(1);
  const CGPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  const CRRoofSurface* pBelow = LowestSurfaceAt(m_pDoc, mid, -1);
  if (!pBelow || pBelow == pFirst) return d;
  const double c = pBelow->dGetPlaneAngle();
  for (double level : {0.0, 180.0, 360.0})
    if (std::fabs(std::fabs(c) - level) <= kLevelSlope) return d;
  const double tc = dTanDeg(c);
  return (tc - dTanDeg(dOwnSlope(*pFirst))) / tc * d;
}

double CRPlaneMacro6C::dOwnSlope(const CRRoofSurface& entry0) const {
  CGLine base;
  entry0.vGetBaseLine(base);
  return base.dSlope();
}

void CRPlaneMacro6A::vFallToRoofBelow(int k, const CGPoint& p, const CRRoofSurface& below, double dWidth) {
  CRRoofSurface* s = Entry(m_aSurfaces, k);
  const CRRoofSurface* pFirst = Entry(m_aSurfaces, 0);
  if (!s || !pFirst) return;
  const double z0 = dHeightOn(*pFirst, p);
  const double ze = dHeightOn(below, p);
  s->vSetPlaneAngle(-dRadToDeg(std::atan2(z0 - ze, dWidth)));
}

void CRPlaneMacro6B::vAdjustPlanes() {
  if (m_aSurfaces.GetSize() != 3 || !(bSwitchOn(0) || bSwitchOn(1))) return;
  CRRoofSurface* pFirst = Entry(m_aSurfaces, 0);
  if (!pFirst) return;
  CGPoint p;
  pFirst->vGetBaseStart(p);
  const CRRoofSurface* pBelow = LowestSurfaceAt(m_pDoc, p, 0);
  if (!pBelow) return;
  if (bSwitchOn(0)) vFallToRoofBelow(1, p, *pBelow, V(4));
  if (bSwitchOn(1)) vFallToRoofBelow(2, p, *pBelow, V(5));
}

void CRPlaneMacro6C::vBuildRoof() {
  CRPlaneMacroBas::vBuildRoof();
  if (m_nLongCount == 0) return;
  const CGPoint r0(P(0).x, P(0).y - V(0));
  CGPoint rc;
  vRotateAbout(m_aOutline[0], pntFindContact(CGPoint(r0.x - 200, r0.y), CGPoint(r0.x + 200, r0.y)), -m_dDirection, rc);
  // Switch entries 0 and 1 on: the faces' widths count, else their slopes do.
  const double b1 = bSwitchOn(0) ? V(2) : kDefaultCheekWidth;
  const double b2 = bSwitchOn(1) ? V(3) : kDefaultCheekWidth;
  // The ridge runs back (+y in the local frame); turned a quarter to the left
  // it points to the start side, and from the far end back to the far side.
  const double dLen = std::hypot(rc.x - r0.x, rc.y - r0.y);
  if (dLen < kFamily6MinSide) return;
  const double ux = (rc.x - r0.x) / dLen;
  const double uy = (rc.y - r0.y) / dLen;
  CGPointArray t1;
  t1.Add(r0);
  t1.Add(rc);
  t1.Add(CGPoint(r0.x - uy * b1, r0.y + ux * b1));
  CGPointArray t2;
  t2.Add(rc);
  t2.Add(r0);
  t2.Add(CGPoint(rc.x + uy * b2, rc.y - ux * b2));
  // The faces are built rising from the ridge and then turned to fall away
  // from it (a negative slope would build no surface).
  const double dSlope4 = V(4);
  const double dSlope5 = V(5);
  m_aValues[4] = std::fabs(dSlope4);
  m_aValues[5] = std::fabs(dSlope5);
  vBuildPlane(t1, {0}, {4});
  vBuildPlane(t2, {0}, {5});
  m_aValues[4] = dSlope4;
  m_aValues[5] = dSlope5;
  vJoinEntriesAtTop(0);
  if (m_aSurfaces.GetSize() != 2) return;
  vFallAwayFrom(0, 1, dTanDeg(V(1)) * dLen);
  vStandAboveRoof();
}

void CRPlaneMacro6C::vAdjustPlanes() {
  if (m_aSurfaces.GetSize() != 2 || !(bSwitchOn(0) || bSwitchOn(1))) return;
  CRRoofSurface* pFirst = Entry(m_aSurfaces, 0);
  if (!pFirst) return;
  CGPoint start;
  pFirst->vGetBaseStart(start);
  const CRRoofSurface* pBelow = LowestSurfaceAt(m_pDoc, start, 0);
  if (!pBelow) return;
  // The end of the ridge at which the roof below is lowest (the start on a tie).
  CGLine base;
  pFirst->vGetBaseLine(base);
  const CGPoint a = base.vGetPnt(0);
  const CGPoint b = base.vGetPnt(1);
  const CGPoint p = dHeightOn(*pBelow, b) < dHeightOn(*pBelow, a) ? b : a;
  if (bSwitchOn(0)) vFallToRoofBelow(0, p, *pBelow, V(2));
  if (bSwitchOn(1)) vFallToRoofBelow(1, p, *pBelow, V(3));
}
