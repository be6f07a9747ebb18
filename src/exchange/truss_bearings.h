// Where a truss bears on walls, in its own frame (x along the truss from the
// design origin, z above its end-0 height): the crossings with the walls it
// rests on, the bearings made up for kinds that cross no walls, and the
// bearings at ends that stand in a fire wall.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"

class CRTruss;
class CRWall;
class CObArray;
class CVogDoc;

// The one routine of both: per pair the wall's bearing reference x (pReals1),
// its end height (pReals2) and a flag, 0 for an inner wall and 1 otherwise.
void vGetWallCrossingPairs(CVogDoc& doc, const CRTruss& truss, int nMode, CGPointArray& out,
                           std::vector<double>* pReals1, std::vector<double>* pReals2, std::vector<int>* pFlags,
                           bool bFinal);
// The bearings where an end of a truss of main type 0, or of main type 5 with
// sub-type 0, 1, 2, 13 or 14, rests on a wall: only at an end that no pair
// collected so far lies within 100 of, merged with the collected pairs and
// appended with the wall's reference x, its end height and its flag.
void vAddWallBearings(CVogDoc& doc, const CRTruss& truss, CGPointArray& collected, std::vector<double>* pReals1,
                      std::vector<double>* pReals2, std::vector<int>* pFlags);
// Crossing pairs with the truss's walls; per pair the crossed wall's end height.
void vGetWallCrossings(CVogDoc& doc, const CRTruss& truss, int nMode, CGPointArray& out, std::vector<double>* pHeights);
// Crossing pairs in mode 1; per pair the wall's bearing reference x and a
// flag (0 inner wall, 1 otherwise). The final pass adds the made-up bearings
// of the kinds that cross no walls.
void vGetWallCrossingsEx(CVogDoc& doc, const CRTruss& truss, CGPointArray& out, std::vector<double>* pReals,
                         std::vector<int>* pFlags, bool bFinal);

// A 100-long bearing at each end that stands in a fire wall, at the height of
// the wall crossings or of the nearest ordinary wall.
void vGetEndSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& crossings, CGPointArray& out);
// The fire wall stands across the segment a-b: exactly one of its faces is
// met (crossed, or an end of the segment within 1 of it), nearer a than b.
bool bFireWallAcross(CRWall& wall, const CGPoint& a, const CGPoint& b);
// The nearest wall (neither a fire wall nor one whose top follows the roof)
// that the line through the point at the angle crosses.
CRWall* pGetNearestWallAlong(const CObArray& walls, const CGPoint& pnt, double dAngle);

// The end segment a fire wall gives a truss, at height z in the truss's own
// frame: the first 100 of its middle line at end 0, the last 100 at end 1 (the
// plan length of the middle line).
void vAddFireWallEnd(const CRTruss& truss, int nEnd, double z, CGPointArray& out);
// Sorts crossing pairs by the x of their midpoints, the reals and flags in
// step; equal midpoints keep their order. An odd count is left as it is.
void vSortCrossingsByX(CGPointArray& pnts, std::vector<double>* pReals, std::vector<int>* pFlags);
