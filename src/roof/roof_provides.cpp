#include "roof/roof_provides.h"

#include "document/vogdoc.h"
#include "geometry/polygon.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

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
      if (!bFound || (bHighest ? q.z > dBest : q.z < dBest)) dBest = q.z;
      bFound = true;
    }
  }
  if (bFound) p.z = dBest;
  return bFound;
}

}  // namespace

void CRRoofForModel::vGetSurfacePoint(const CRIDRoofSurface& ref, CGPoint& pnt) {
  const auto* s = static_cast<const CRRoofSurface*>(ref.pGetObj());
  const CRRoofSurfaceLine* l = s->pGetLine(ref.m_nLine);
  pnt = l ? l->pntGetStart() : CGPoint();
}

CObject* CRRoofForModel::pGetPlaneOfSurface(const CRMeasObj& surface, int& nIndex) {
  const auto& s = static_cast<const CRRoofSurface&>(surface);
  CRRoofPlane* p = s.pGetParent();
  nIndex = p ? p->nIndexOfSurface(&s) : -1;
  return p;
}

CRMeasObj* CRRoofForModel::pGetSurfaceOfPlane(CObject& plane, int nIndex) {
  return static_cast<CRRoofPlane&>(plane).pGetSurface(nIndex);
}

bool CRRoofForWalls::bHighestRoofHeight(CGPoint& p) { return bRoofHeight(p, true); }

bool CRRoofForWalls::bLowestRoofHeight(CGPoint& p) { return bRoofHeight(p, false); }
