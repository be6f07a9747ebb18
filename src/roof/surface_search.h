// Searches over the roof surfaces of a project that the roof-area lookers
// share: the face across the ridge, the face starting where another ends,
// level edges and lines, base lines that meet or strike, the valley pair, its
// corner and the sloped lines into it.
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
CRRoofSurface* pGetSurfaceAtBasePnt(CVogDoc& doc, const CGPoint& p, const CRRoofSurface* pSkip);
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
// The height of the surface's highest level edge: the highest first-corner
// height among the outline edges whose ends lie within 0.1 in height; the
// highest corner when there is none; the base start's height for an outline
// without corners.
double dGetTopLevelHeight(const CRRoofSurface& surface);
// The point lies within 0.05 of an outline edge whose ends differ in height
// by at most 1; false for a null surface.
bool bOnLevelEdge(const CGPoint& pnt, const CRRoofSurface* pSurface);
// Some outline edge of A parallel to the angle (0.02 degrees, either way) has
// its ends at two neighbouring corners of B.
bool bShareEdgeAlong(const CRRoofSurface& A, const CRRoofSurface& B, double dAngle);
// Some surface of the array shares an edge along the angle with A and with B.
bool bHaveCommonNeighbourAlong(const CRRoofSurface& A, const CRRoofSurface& B, const CObArray& surfaces, double dAngle);
// The base lines of two surfaces meet: not parallel (0.02 degrees), and they
// cross, or an end of either lies less than 1 from the other base line.
// False when either is null.
bool bBaseLinesMeet(const CRRoofSurface* A, const CRRoofSurface* B);
// X's base line, extended, runs into S's base segment (0.05) without the two
// segments crossing or being parallel (0.005 degrees), and X's base segment
// crosses the base line of another surface of S's roof plane. False for two
// surfaces of one plane or a null one.
bool bBaseLineStrikes(const CRRoofSurface* S, const CRRoofSurface* X);
// The first surface other than S whose base line meets S's; null when none.
CRRoofSurface* pGetSurfaceMeetingBase(CVogDoc& doc, const CRRoofSurface* S);
// The first surface X other than S whose base line strikes S's
// (bBaseLineStrikes (S, X)); null when none.
CRRoofSurface* pGetSurfaceStruckBy(CVogDoc& doc, const CRRoofSurface* S);
// The first surface other than S holding the middle of S's base line; null
// when none, or while S's base end is not set.
CRRoofSurface* pGetSurfaceAtBaseMid(CVogDoc& doc, const CRRoofSurface* S);
// C at the point at A (skipping A) and D at the point at B (skipping B), D
// being the face across the ridge from C; neither of them A or B.
bool bFindSurfacePairAt(CVogDoc& doc, const CRRoofSurface* A, const CRRoofSurface* B, const CGPoint& atA,
                        const CGPoint& atB, CRRoofSurface*& C, CRRoofSurface*& D);
// The neighbour N of the surface (across the ridge, or across a flat strip)
// and the opposite surface O across the valley: of the surfaces square to the
// surface (0.02 degrees, type 1 left out), walked from the last, the one that
// is lowest at most of the valley points of the surface and its neighbour
// (the first of equal counts). When those points cannot be found, both come
// from vFindValleyPairFallback.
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
// leaving the line at one of its ends: of the edges from the line's start and
// from its end to the corners beyond them, the first that leans in over the
// line (a probe 100 along it falls onto the line, past the corner); when
// neither does or the outline does not hold the line, bFindSlopedEdgeNear.
bool bGetAdjacentEdge(const CRRoofSurface& surface, const CGLine& line, CGLine& out);
// The sloped edge cut square to the line 5 in from its start, else 5 in from
// its end; false when neither cut meets one.
bool bFindSlopedEdgeNear(const CGPointArray& outline, const CGLine& line, CGLine& out);
// The last outline edge in outline order (ends 1 or more apart in height)
// that the line through the point at the angle cuts, as the outline holds
// it; false when none is cut.
bool bFindSlopedEdgeCut(const CGPointArray& outline, const CGPoint& p, double dAngle, CGLine& out);
// Appends the line's start unless a point there is held already, then its middle.
void vAddStartAndMid(const CGLine& line, CGPointArray& points);
// The pair found by base lines: O is the first surface whose base line meets
// S's, else one that S's base line strikes, and N the first surface sharing
// an edge with S whose base line meets or strikes O's. Without such an O, O
// holds the middle of S's base line and N is the first surface sharing an edge
// with S whose base middle O holds. A neighbour beyond a flat strip touching
// S and it counts too when no direct one is found. O stays without N.
void vFindValleyPairFallback(CVogDoc& doc, const CRRoofSurface* S, CRRoofSurface*& N, CRRoofSurface*& O);
// The corner where A (and its neighbour B) meets C: an end of an edge A
// shares with B that lies on C or on its border (the far end from C's base
// line when both do); else A's corner on C highest on C, lifted onto C.
// Without B, bGetHighestCornerIn.
bool bGetValleyCorner(const CRRoofSurface* A, const CRRoofSurface* B, const CRRoofSurface* C, CGPoint& out);
// A's corner strictly inside C (the border does not count) that lies highest
// on C, lifted onto C; false when none, or when A's top level edge starts
// more than 1 above or below it.
bool bGetHighestCornerIn(const CRRoofSurface* A, const CRRoofSurface* C, CGPoint& out);
// The first sloped line of the surface (ends 0.1 or more apart in height)
// cut by the line square to the first level line ending at the point, 5 from
// the point along it; null when no level line ends there or nothing is cut.
CRRoofSurfaceLine* pGetSlopedLineNear(const CGPoint& p, const CRRoofSurface& surface);
// The surfaces of different planes, with base lines neither parallel (0.005)
// nor crossing, meet through A's plane: their base lines run in line within
// 0.05 degrees and another surface of A's plane has a base line crossing C's.
bool bSurfacesMeetThroughPlane(const CRRoofSurface& A, const CRRoofSurface& C);
// The far end of the first line of the surface (in line order) that starts
// at the point (0.5 per coordinate); false when none starts there.
bool bNextPointOnLines(const CRRoofSurface& surface, const CGPoint& p, CGPoint& out);
