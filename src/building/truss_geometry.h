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
