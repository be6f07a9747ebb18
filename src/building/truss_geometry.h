// The geometric rules of placing a truss by two points: the span of a single
// click across a roof surface, the reference line a new truss takes from the
// walls it runs along, the cutting of a truss line at the trusses it crosses,
// the heights of a floor truss from its supports and the side arrow of the
// crossed-truss question. They change only the points and trusses given.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/collections.h"

class CObArray;
class CRRoofSurface;
class CRTruss;
class CRWall;
class CVogDoc;

// The side of a wall's layer faces that the line A-B runs along: 1 when the
// wall body lies on the positive side of A->B, 2 when on the other side, 0
// when A-B runs along no face (parallel within 0.005 degrees, or 180 or 360
// apart, and the face's ends on A-B or A and B on the face, within 0.05).
int nWallSideOfLine(const CRWall& wall, const CGPoint& a, const CGPoint& b);
// Whether A-B runs along the wall: parallel within 0.005 degrees (either way)
// and lying on the wall's axis within its half thickness.
bool bWallRunsAlong(const CRWall& wall, const CGPoint& a, const CGPoint& b);

// Wall side of a line over the walls in order: 2 for the first wall that
// answers 1, 0 for the first that answers 2, 1 when none answers.
int nSideOfWalls(const CObArray& walls, const CGPoint& a, const CGPoint& b);
// Wall side of a line that runs along a wall: from the first wall it runs
// along, by the wall's drawing direction; 1 along no wall.
int nSideOfWallAlong(const CObArray& walls, const CGPoint& a, const CGPoint& b);
// The reference line (0, 1, 2) of a new truss of the kind between A and B.
int nGetReferenceSide(const CObArray& walls, short nMain, short nSub, const CGPoint& a, const CGPoint& b);

// A single click at P on the surface: start and end become the span across
// the surface, square to its direction, between the first surface lines of
// its plane inside the plane's outline on either side of P, the start on the
// side nearer P. False, the points unchanged, when the outline or the lines
// are not crossed on both sides.
bool vSpanSurfaceAt(const CRRoofSurface& surface, const CGPoint& p, CGPoint& start, CGPoint& end);

// The truss one end of the new truss rests on as a floor support: linked
// through a truss link, of main type 8, or of main type 5 sub-type 15 when
// the new truss is one of those two kinds itself. Null when none.
CRTruss* pFindFloorSupport(const CRTruss& truss);
// A floor truss's level from its support: on a beam at the beam's height (a
// joist hung in it that much lower, by the beam's depth); on a joist its
// height, a beam above it by the beam's own depth; without support the
// project's joist height. Both ends take it and no longer follow the roof.
void vSetFloorHeights(CVogDoc& doc, CRTruss& truss);
// Floor kinds take vSetFloorHeights; others (main type 9) the height of the
// truss linked at end 0, else end 1, at its end that links back.
void vTakeSupportHeights(CVogDoc& doc, CRTruss& truss);

// Cuts the line D-E held as the first pair of the list at the crossed
// trusses (main type 8 ones; all with bAll): the list then holds one pair of
// points per piece between them, each cut back to the trusses' faces.
void vSplitAtCrossings(const CObArray& trusses, bool bAll, CGPointArray& pnts);

// The direction of the side arrow of the crossed-truss question: the side of
// the new truss on which most of the crossed trusses' length lies.
double dGetArrowAngle(const CRTruss& last, const CObArray& crossed);

// Whether trusses of a kind take part in the crossed-truss question: as the
// new truss (main type 7; main type 0 but sub-types 2, 3, 4, 6 and 8) and as
// a crossed one (main type 7; main type 0 but sub-types 2, 4 and 6).
bool bAsksForCrossed(short nMain, short nSub);
bool bCountsAsCrossed(short nMain, short nSub);
// The document trusses that the new truss crosses inside both axes, when its
// kind asks; answers how many were collected.
int vGetCrossedTrusses(const CObArray& trusses, const CRTruss& truss, CObArray& out);
// Cuts each of the trusses that the new truss crosses in two at it: the piece
// beyond the new truss's far face becomes a truss of its own. Answers the
// number of new pieces.
int vSplitCrossingTrusses(CVogDoc& doc, const CRTruss& truss);
