/*
 * Fills the function pointers through which roof-surface references find their point, plane and
 * surface, and through which walls ask for a roof height. Both height hooks share one search over
 * the roof planes of the linked document. The lambdas capture nothing, so a second call stores the
 * same functions again.
 */
#include "roof/install.h"

#include "geometry/polygon.h"
#include "model/document_link.h"
#include "model/meas_obj.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall_hooks.h"

namespace {

// Lifts the point onto the highest (or lowest) roof surface of the current document over it.
bool bRoofHeight(CGPoint& p, bool bHighest) {
  const CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pGetLinkedDoc());
  if (!pPlanes) return false;
  bool bFound = false;
  double dBest = 0.0;
  for (CObject* o : *pPlanes) {
    const auto* pPlane = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) {
      const CRRoofSurface* s = pPlane->pGetSurface(i);
      if (s->rGetPolygon().GetSize() < 3 || nPntInPoly(p, s->rGetPolygon(), 0.05) < 0) continue;
      CGPoint q = p;
      s->vSetPointHeight(q);
      // The first hit counts whatever its height, so the starting 0.0 never competes: hits at -500
      // and -200 give -200 as the highest.
      if (!bFound || (bHighest ? q.z > dBest : q.z < dBest)) dBest = q.z;
      bFound = true;
    }
  }
  // Without a hit the point keeps its old height, so the result has to be looked at before z is
  // used.
  if (bFound) p.z = dBest;
  return bFound;
}

}  // namespace

void vInstallRoof() {
  CRIDRoofSurface::s_pfnGetPnt = [](const CRIDRoofSurface& ref, CGPoint& pnt) {
    const auto* s = static_cast<const CRRoofSurface*>(ref.pGetObj());
    const CRRoofSurfaceLine* l = s->pGetLine(ref.m_nLine);
    pnt = l ? l->pntGetStart() : CGPoint();
  };
  CRIDRoofSurface::s_pfnGetPlane = [](const CRMeasObj& surface, int& nIndex) -> CObject* {
    const auto& s = static_cast<const CRRoofSurface&>(surface);
    CRRoofPlane* p = s.pGetParent();
    nIndex = p ? p->nIndexOfSurface(&s) : -1;
    return p;
  };
  CRIDRoofSurface::s_pfnGetSurface = [](CObject& plane, int nIndex) -> CRMeasObj* {
    return static_cast<CRRoofPlane&>(plane).pGetSurface(nIndex);
  };
  CRWallHooks::Get().pfnHighestRoofHeight = [](CGPoint& p) { return bRoofHeight(p, true); };
  CRWallHooks::Get().pfnLowestRoofHeight = [](CGPoint& p) { return bRoofHeight(p, false); };
}
