// Family 6: dormer roofs on an existing roof. The shed roof of 6A and the
// shed roof with its two cheek roofs of 6B reach back from the front line to
// the roof they stand on and start 800 above it.

#include <cmath>

#include "geometry/plane.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

// Widths below this (mm) are none.
constexpr double kMinSide = 1.0;
// A dormer's eaves start this far above the roof it stands on.
constexpr double kAboveRoof = 800.0;
// A cheek whose width is not given reaches this far.
constexpr double kDefaultCheekWidth = 2000.0;

double dTanDeg(double d) { return std::tan(d * dPI / 180.0); }

CRRoofSurface* Entry(const CRObAr& list, int n) {
  return n >= 0 && n < list.GetSize() ? static_cast<CRRoofSurface*>(list[n]) : nullptr;
}

}  // namespace

bool CRPlaneMacro6A::bOutlineHoldsRoof() const {
  return CRPlaneMacroBas::bOutlineHoldsRoof() && P(1).x - P(0).x >= kMinSide;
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
  const double r = dTanDeg(V(3)) * dDepth;
  if (CRRoofSurface* s = Entry(m_aSurfaces, 1)) {
    s->vSetPlaneAngle(-s->dGetPlaneAngle());
    s->vSetBaseHeight(1, s->dGetBaseHeight(1) + r);
  }
  if (CRRoofSurface* s = Entry(m_aSurfaces, 2)) {
    s->vSetPlaneAngle(-s->dGetPlaneAngle());
    s->vSetBaseHeight(0, s->dGetBaseHeight(0) + r);
  }
  CRRoofSurface* pFront = Entry(m_aSurfaces, 0);
  if (!pFront) return;
  CGPoint start;
  pFront->vGetBaseStart(start);
  double z = 0;
  if (!bHighestOtherSurfaceAt(start, z)) z = 0;
  const double d = z + kAboveRoof - pFront->dGetBaseHeight(0);
  for (CObject* o : m_aSurfaces)
    if (auto* e = static_cast<CRRoofSurface*>(o)) {
      e->vSetBaseHeight(0, e->dGetBaseHeight(0) + d);
      e->vSetBaseHeight(1, e->dGetBaseHeight(1) + d);
    }
}
