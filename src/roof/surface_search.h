// Searches over the roof surfaces of a project that the roof-area lookers
// share: the face across the ridge, the face starting where another ends,
// the level lines of a face, the corners of a valley.
#pragma once

#include "geometry/point.h"

class CRRoofSurface;
class CRRoofSurfaceLine;
class CVogDoc;

// The two points are one place in plan: x and y each within the tolerance.
bool bSamePlan(const CGPoint& a, const CGPoint& b, double tol = 0.5);

// Another surface of the same surface type whose base line is parallel
// (0.02 degrees) and that shares with the surface an outline edge parallel to
// its base line: the face on the other slope of the same ridge.
CRRoofSurface* pGetOppositeSurface(CVogDoc& doc, const CRRoofSurface& surface);
// The first surface of the project, other than the one to skip, whose base
// start or base end is the point (0.5 per coordinate).
CRRoofSurface* pFindSurfaceAtBaseEnd(CVogDoc& doc, const CGPoint& p, const CRRoofSurface* pSkip);
// Of the surface's level lines (ends less than 1 apart in height), the
// highest and the lowest; null when it has none.
CRRoofSurfaceLine* pGetTopLine(const CRRoofSurface& surface);
CRRoofSurfaceLine* pGetLowestLevelLine(const CRRoofSurface& surface);
// C at the point at A (skipping A) and D at the point at B (skipping B), D
// being the face across the ridge from C; neither of them A or B.
bool bFindCornerPair(CVogDoc& doc, const CRRoofSurface* A, const CRRoofSurface* B, const CGPoint& atA,
                     const CGPoint& atB, CRRoofSurface*& C, CRRoofSurface*& D);
// The partner across the ridge and a surface square to the surface (0.02
// degrees, surfaces of type 1 left out) that shares an outline point with it.
void vFindValleySurfaces(CVogDoc& doc, const CRRoofSurface* pSurface, CRRoofSurface*& pPartner, CRRoofSurface*& pCross);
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
