// What the roof library serves the libraries below it. The composition root
// installs one of each (src/wiring/).
#pragma once

#include <vector>

#include "geometry/point_array.h"
#include "model/model_services.h"
#include "walls/wall_services.h"

// Roof-surface references of the model (CRIDRoofSurface).
class CRRoofForModel final : public CRModelRoofServices {
 public:
  void vGetSurfacePoint(const CRIDRoofSurface& ref, CGPoint& pnt) override;
  CObject* pGetPlaneOfSurface(const CRMeasObj& surface, int& nIndexInPlane) override;
  CRMeasObj* pGetSurfaceOfPlane(CObject& plane, int nIndex) override;
};

// Roof heights for walls: the surfaces of the wall's document's roof planes
// over a plan point.
class CRRoofForWalls final : public CRWallRoofServices {
 public:
  bool bHighestRoofHeight(CDocument* pDoc, CGPoint& p) override;
  bool bLowestRoofHeight(CDocument* pDoc, CGPoint& p) override;
  void vGetRoofPieces(CVogDoc& doc, int nLayer, bool bAllLayers, const CGPoint& a, const CGPoint& b,
                      std::vector<CGLine>& out) override;
};

// The pieces of the plan segment a-b inside the closed outline (its border
// counting as inside), in order from a.
void vClipSegmentToPolygon(const CGPoint& a, const CGPoint& b, const CGPointArray& polygon, std::vector<CGLine>& out);

// Appends the roof surfaces of every roof plane of the document whose surface
// type is nType, plane by plane in document order.
void vCollectSurfacesOfType(CVogDoc& doc, int nType, CObArray& out);
// The texture pictures the roof and the walls name: each wall type's, then
// each textured roof surface's, every name once (without regard to case).
void vCollectRoofAndWallTextures(CVogDoc& doc, CStringArray& out);
