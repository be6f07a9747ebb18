// Trusses in the 3-D view: each designed truss drawn as the solid members and
// connector plates that the design program returned, placed in the roof once
// per ply, for the scene, the highlight of one truss and the geometry dump.
#pragma once

#include "geometry/point_array.h"
#include "opengl/scene_services.h"

class CRTruss;
class CRChord;
class CRPlate;
class CRRenderer;
class CRPickName;
struct CRSupportPos;

// What a caller of the 3-D view asks of one truss.
struct CRTruss3DRequest {
  bool bFaces = true;  // faces, each member with its pick name
  bool bEdges = true;
  int nMode = 0;  // 0 normal, 1 members as outlines only, 2 the geometry dump
  const CRPickName* pNames = nullptr;
};

// Draws nothing for a truss without a design status.
void vDrawTruss3D(const CRTruss& truss, CRRenderer& renderer, const CRTruss3DRequest& request);
// The placement of a ply whose design origin lies at the point, applied to the current matrix.
void vSetPlyTransform(const CRTruss& truss, const CGPoint& origin);
// The extra shift of a tilted main-type-3 truss: by the ply thickness across
// on reference line 2; on reference line 1 by the ply thickness across for a
// negative tilt and down by half the largest dimension of group 1.
void vShiftTiltedType3(const CRTruss& truss, double dTilt);
// A member as a solid (skip set: offset members and type 15 stay for the first ply drawn).
void vDrawChord3D(const CRChord& chord, CRRenderer& renderer, const CRTruss& truss, bool bFaces, bool bEdges, int nMode,
                  bool bSkip);
// A plate on the faces of every ply, in the frame of the whole truss.
void vDrawPlate3D(const CRPlate& plate, CRRenderer& renderer, const CRTruss& truss, bool bFaces, bool bEdges,
                  int nMode);
// The plate texture of a plate type, counted from 0: types 2 and 4 their own, every other that of type 1.
int nPlateTexture(int nType);
// Adds the amount to the y of every point.
void vShiftY(CGPointArray& pnts, double d);
// A folded plate (type 3) in its own frame (corners in x and z): the part up
// to the fold, the 60 wide middle strip and the rest; a fold of 0 or less
// counts from corner 1 instead of corner 0.
void vSplitFoldedPlate(const CGPointArray& corners, int nFold, CGPointArray& a, CGPointArray& b, CGPointArray& c);
// A support as a filled rectangle at its height: b along the direction, w across.
void vDrawSupportBox(const CRSupportPos& support, double dDirection, double dWidthAcross);

// The scene's truss pass.
class CRTrussesIn3D : public CRSceneTrussServices {
 public:
  void vDrawTruss(CRTruss& truss, CRRenderer& r, bool bItem24, bool bItem21, int nType, CRPickName& name) override;
  void vGetTrussExtent(CRTruss& truss, CRExtent3D& ext) override;
};
