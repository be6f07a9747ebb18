// What carries each end of a truss that reaches its link: the face of a
// girder it crosses, a wall under the sloped roof surface at the end, or the
// truss that supports it. The truss keeps the result in its load container
// (flag, support point, supporting truss per end); the load transfer limits
// the supports it hands on to the span between the two support points, and
// the plan draws the end region up to the support point.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"

class CObArray;
class CRRoofSurface;
class CRTruss;
class CRWall;
class CVogDoc;

class CREndSupports {
 public:
  // Both ends searched; the answer is that of the last end handled. Ends whose
  // search finds nothing lose their flag and supporting truss; a truss
  // without the end-support option or the end extension loses both.
  static bool bFindEndSupports(CVogDoc& doc, CRTruss& truss);
  // The support point of one end; false when there is none.
  static bool bFindEndSupport(CVogDoc& doc, const CRTruss& truss, int nEnd, CGPoint& out);
  // The outline of the end region between the end and its support point:
  // face-0 end point, its projection, face-2 projection, face-2 end point
  // (mirrored for end 1). False when the truss has no load container.
  static bool bGetEndSupportQuad(const CRTruss& truss, int nEnd, CGPoint out[4], int& nCount);
};

// The truss's end-support option (the support option the user sets).
bool bEndSupportOption(const CRTruss& truss);

// The roof surface at an end point q of a truss running in direction dAngle.
CRRoofSurface* pFindEndSurface(CVogDoc& doc, const CGPoint& q, double dAngle, int nLayer);

// The crossing of the truss's face-1 segment with the walls (not parallel to
// it) that lies nearest to the end's face-1 point.
bool bFindWallCrossing(const std::vector<CRWall*>& walls, const CRTruss& truss, int nEnd, CGPoint& out);

// Unless common setting 164 is 1 only the walls on the truss's layer stay.
void vFilterWallsByLayer(CVogDoc& doc, const CRTruss& truss, std::vector<CRWall*>& walls);

// The outline point of the surface farthest from its base line (the base
// start when the outline is empty).
CGPoint pntFarthestOutlinePoint(const CRRoofSurface& surface, const CGPoint& baseStart, const CGPoint& baseEnd);

// Face line 0, 1 or 2 of the truss: its end points moved onto that face.
CGLine lnFaceLine(const CRTruss& truss, int nFace);

// The truss of kind (0,3) or (0,8) carried by the girder under the truss: the
// truss itself when it is a girder, else the nearest parallel girder to its
// start; of the trusses crossing that girder the longest. None without one.
CRTruss* pFindSupportingTruss(const CRTruss& truss, const CObArray& trusses);

// The project's trusses, in the order of its truss list.
std::vector<CRTruss*> ProjectTrusses(CVogDoc& doc);
