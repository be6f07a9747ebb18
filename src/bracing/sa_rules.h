// The rules the bracing factories of the SA design code share: how far one
// brace or support may serve along a run, the design program's SpanMax of a
// truss, the span classes, how trusses count when support positions are
// distributed, and the angle and line functions they measure with.
#pragma once

#include <vector>

#include "bracing/brace_factory.h"
#include "geometry/line.h"
#include "geometry/point.h"

class CObArray;
class CRTruss;
class CVogDoc;

// ---------------------------------------------------------------- angles
// Into [-90, 90]: 360 added while below -90, then 180 taken off while above 90.
double dNormAngle90(double dAngle);
// atan2 in degrees; 0 when both are 0.
double dAtan2Deg(double y, double x);
// The angle between two undirected lines, in [0, 90].
double dAxisAngleDiff(double a, double b);
// How far a brace from a's first point to b's second point runs off square
// across a's truss, in degrees.
double dGetBraceSkew(const CRBracePair& a, const CRBracePair& b);

// ---------------------------------------------------------------- trusses and runs
// "SpanMax" of section "Bracing" of the truss's exchange file; 0 without it.
double dGetSpanMax(const CRTruss& truss, const CVogDoc* pDoc);
// The SpanMax of a run: its first pair's truss, 9000 when no pair has one.
double dGetPairSpanMax(const CRBraceRun& run, const CVogDoc* pDoc);
// A truss of one ply counts 1 position, of n plies n + 1.
int nGetPositionCount(const CRTruss& truss);
int nGetPairPositionCount(const CRBraceRun& run);
int nGetTrussPositionCount(const std::vector<CRTruss*>& trusses);
// The longest run one brace or support may serve: 16500 - 0.3 x span, at most 14500.
double dGetRunLimit(double dSpan);
// The plan distance between the first points of the run's first and last pair.
double dGetPairRunLength(const CRBraceRun& run);
// How many position counts may lie between two support positions for a
// SpanMax: int(200000 / SpanMax); 0 (no positions at all) for a SpanMax of 0
// or less, which a missing key gives, and for one above 200000.
int nGetCountsPerPosition(double dSpanMax);

// ---------------------------------------------------------------- span classes
bool bSpanOrBracingHigh(double dSpanMax, double dBracing);
// 0 short spans with low bracing values, 1 high bracing values below 15000, 2 the rest.
int nGetSpanClass(double dSpanMax, double dBracing);
// The bay of an optional second support at a planned position in bay
// (i - 1, i): the bay behind (i - 2) in the first half of a count, else the
// bay ahead (i + 1).
int nGetSecondBay(double dPos, int i);

// ---------------------------------------------------------------- lines
// Where the segment from a towards b first meets a wall: per wall the cut
// point farthest from a, over all walls the nearest of those to a (the first
// wall on ties); false when no wall cuts it.
bool bFindWallCut(const CObArray& walls, const CGPoint& a, const CGPoint& b, CGPoint& out);
// End 0 of the line, or where it meets a wall on its way to end 1.
CGPoint pntClipAtWall(const CGLine& line, const CObArray& walls);
// a when b is null or a, b when a is null, null when they differ.
CRTruss* pCommonTruss(CRTruss* a, CRTruss* b);
// The line between the feet of the line's ends on the truss line (a foot
// that does not exist stays the zero point).
CGLine lnProjectOnLine(const CGLine& trussLine, const CGLine& line);
// A truss of the array lies on this line: both ends equal in plan within 0.5.
bool bLineTaken(const CObArray& trusses, const CGLine& line);
