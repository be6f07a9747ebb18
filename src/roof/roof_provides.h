// What the roof library serves the libraries below it. The composition root
// installs one of each (src/wiring/).
#pragma once

#include "model/model_services.h"
#include "walls/wall_services.h"

// Roof-surface references of the model (CRIDRoofSurface).
class CRRoofForModel final : public CRModelRoofServices {
 public:
  void vGetSurfacePoint(const CRIDRoofSurface& ref, CGPoint& pnt) override;
  CObject* pGetPlaneOfSurface(const CRMeasObj& surface, int& nIndexInPlane) override;
  CRMeasObj* pGetSurfaceOfPlane(CObject& plane, int nIndex) override;
};

// Roof heights for walls: the surfaces of the current document's roof planes
// over a plan point.
class CRRoofForWalls final : public CRWallRoofServices {
 public:
  bool bHighestRoofHeight(CGPoint& p) override;
  bool bLowestRoofHeight(CGPoint& p) override;
};
