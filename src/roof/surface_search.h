// Searches over the roof surfaces of a project that the roof-area lookers
// share: the face across the ridge, the face starting where another ends,
// the level lines of a face, the corners of a valley.
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"

class CGLine;
class CGPointArray;
class CObArray;
class CRRoofSurface;
class CRRoofSurfaceLine;
class CVogDoc;

// Every roof surface of every roof plane of the document, appended in order.
void vCollectSurfaces(CVogDoc& doc, CObArray& out);
// Of the surfaces of the array containing the point, the lowest there
// (bLowest), else the highest; the first of equal heights; null when none.
CRRoofSurface* pGetSurfaceInAt(const CObArray& surfaces, const CGPoint& pnt, bool bLowest);
CRRoofSurface* pGetLowestSurfaceIn(const CObArray& surfaces, const CGPoint& pnt);

// The two points are one place in plan: x and y each within the tolerance.
bool bSamePlan(const CGPoint& a, const CGPoint& b, double tol = 0.5);

// Another surface of the same surface type whose base line is parallel
// (0.02 degrees) and that shares with the surface an outline edge parallel to
// its base line: the face on the other slope of the same ridge.
CRRoofSurface* pGetNeighbourSurface(CVogDoc& doc, const CRRoofSurface& surface);
// The first non-flat surface of the same type, base line parallel within
// 0.005 degrees, that shares an edge along that direction with a flat surface
// which shares one with the surface too: the neighbour across a flat strip.
CRRoofSurface* pGetNeighbourAcrossFlat(CVogDoc& doc, const CRRoofSurface& surface);
// The first surface of the project, other than the one to skip, whose base
// start or base end is the point (0.5 per coordinate).
CRRoofSurface* pFindSurfaceAtBaseEnd(CVogDoc& doc, const CGPoint& p, const CRRoofSurface* pSkip);
// The surface's level lines (ends less than 1 apart in height) are offered,
// with the height of their first end, to the keeper in the order of the
// lines; the kept line, null when it has none.
CRRoofSurfaceLine* pGetLevelLine(const CRRoofSurface& surface, CGExtremeValue<double, CRRoofSurfaceLine*>& keeper);
// The highest and the lowest level line (the first of equal ones).
CRRoofSurfaceLine* pGetHighestLevelLine(const CRRoofSurface& surface);
CRRoofSurfaceLine* pGetLowestLevelLine(const CRRoofSurface& surface);
// The first outline edge p-q of A (in A's order) whose ends are two
// neighbouring corners of B; false when either is null or none is.
bool bGetCommonEdge(const CRRoofSurface* A, const CRRoofSurface* B, CGLine& out);
// Of the outline edges whose end heights differ by less than 1, the one whose
// first corner is highest (the first of equal ones); false when none.
bool bGetTopLevelEdge(const CRRoofSurface& surface, CGLine& out);
// C at the point at A (skipping A) and D at the point at B (skipping B), D
// being the face across the ridge from C; neither of them A or B.
bool bFindCornerPair(CVogDoc& doc, const CRRoofSurface* A, const CRRoofSurface* B, const CGPoint& atA,
                     const CGPoint& atB, CRRoofSurface*& C, CRRoofSurface*& D);
// The neighbour N of the surface (across the ridge, or across a flat strip)
// and the opposite surface O across the valley: of the surfaces square to the
// surface (0.02 degrees, type 1 left out), walked from the last, the one that
// is lowest at most of the valley points of the surface and its neighbour
// (the first of equal counts). When those points cannot be found, O is the
// first square surface sharing an outline point with the surface.
void vFindValleyPair(CVogDoc& doc, const CRRoofSurface* pSurface, CRRoofSurface*& pNeighbour,
                     CRRoofSurface*& pOpposite);
// The points that vote for the opposite surface: with a common edge of S and
// N, the start and middle of the sloped edge each of them has at an end of
// it; otherwise those of the sloped edge at the top level edge of S, and of N
// when there is one. False when an edge is missing or both are null.
bool bCollectValleyPoints(const CRRoofSurface* S, const CRRoofSurface* N, CGPointArray& points);
// How many of the points have X as the lowest surface of the array there.
int nCountLowestAt(const CObArray& surfaces, const CRRoofSurface* X, const CGPointArray& points);
// A sloped outline edge of the surface (ends 1 or more apart in height)
// with an end at the line's start or end, the first in outline order, turned
// to start at that shared end; false when none.
bool bGetAdjacentEdge(const CRRoofSurface& surface, const CGLine& line, CGLine& out);
// Appends the line's start unless a point there is held already, then its middle.
void vAddStartAndMid(const CGLine& line, CGPointArray& points);
// An end of an outline edge shared by A and B that is also a point of C's
// outline (0.05); false without B.
bool bFindValleyPoint(const CRRoofSurface* A, const CRRoofSurface* B, const CRRoofSurface& C, CGPoint& out);
// The sloping line of the surface through the point (ends differing in height
// by more than 0.1); of several, the one on the side a probe 5 from the point
// along the level line there lies on the surface; null when none.
CRRoofSurfaceLine* pGetValleyLine(const CGPoint& p, const CRRoofSurface& surface);
// The surfaces of different planes, with base lines neither parallel (0.005)
// nor crossing, meet through A's plane: their base lines run in line within
// 0.05 degrees and another surface of A's plane has a base line crossing C's.
bool bSurfacesMeetThroughPlane(const CRRoofSurface& A, const CRRoofSurface& C);
// The far end of the surface's outline segment that starts at the point.
bool bNextSegmentEnd(const CRRoofSurface& surface, const CGPoint& p, CGPoint& out);
