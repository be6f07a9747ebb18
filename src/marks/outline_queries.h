// Outline, support and height queries of the truss library: the ceiling
// height of a truss, the bearing height of a floor truss on a joist, the
// first support, the rise and the loaded side of a load line, point-list
// tests, the apex of an outline, lines crossing a truss, the index of a
// near value and the wall points on a segment.
//
// Pair lists (load lines, outlines, wall crossings) hold points in pairs,
// segment start and end; in a load line x runs along the truss from end 0
// and z is the height.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point_array.h"

class CRTruss;
class CVogDoc;

// The ceiling height of the truss (its ceiling value with its ceiling flag
// on, else its bearing on the joist, else from its wall crossings); false
// when none is found. The point and direction are not used by the rule.
bool bGetCeilingHeight(CVogDoc& doc, const CRTruss& truss, const CGPoint& pnt, double dDirection, double& dHeight,
                       const CRTruss* pJoist);
// Common real 60 without a truss; else the ceiling height, or the ceiling
// value plus common real 2 when none is found.
double dGetCeilingHeight(CVogDoc& doc, const CRTruss* pTruss);
// The bearing height of a floor truss (kind 8 or (5, 15)) on a joist linked
// at one of its ends; false when the two do not qualify.
bool bGetFloorBearingHeight(const CRTruss* pTruss, const CRTruss* pJoist, double& dHeight);
// The smallest x of the support points of a mono or half truss whose end 0
// stands on a roof line; 0 otherwise or without supports.
double dGetFirstSupportPos(CVogDoc& doc, const CRTruss& truss);
// The rise of a load line; 0 when nothing qualifies.
double dGetLoadLineRise(const CGPointArray& line);
// 1 when the lower end of the widest sloped pair of the side-0 load line lies
// in the far half of the truss, else 0.
int nGetLoadSide(CVogDoc& doc, const CRTruss& truss);
// Not empty and an even number of points.
bool bHasPairedPoints(const CGPointArray& points);
// False when a or b lies on a segment of the list without being one of its ends.
bool bNoPointInsideSegments(const CGPointArray& pairs, const CGPoint& a, const CGPoint& b);
// The apex of an outline in x and z, with the rising and falling angles.
bool bGetApex(const CGPointArray& pairs, CGPoint& apex, double& dRising, double& dFalling);
// Where the line crosses the truss's outer line, else its face 0, else its face 2.
bool bLineCrossesTruss(const CGLine& line, const CRTruss& truss, CGPoint& out);
// The first entry within 100 of the value; 0 when none is.
int nFindNearValue(const std::vector<double>& values, double dValue);
// The cut points of a-b with the document's walls nearest to a and to b (a
// and b themselves when there is none).
void vGetNearestWallPoints(CVogDoc& doc, const CGPoint& a, const CGPoint& b, CGPoint& aOut, CGPoint& bOut);
// The default of a dimension of kind nKind for a hip-end truss (main type 5)
// taken from its reference truss (a neighbouring hip or mono truss, else its
// master); nDefault when the truss does not qualify or has no reference.
int nGetDefaultDimension(int nDefault, int nKind, const CRTruss& truss, CVogDoc& doc);
// Degrees from 0 up to 360 of the direction from p to q in the x-z plane; 0
// when both differences are below 0.0001.
double dGetDirectionXZ(const CGPoint& p, const CGPoint& q);
