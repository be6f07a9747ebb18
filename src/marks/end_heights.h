// Heights a truss takes from what lies around it: the height of its designed
// members at a plan point, the base and top of a post that follows the roof,
// the end heights of ends that follow the roof planes, and the bearing
// segment where one truss rests on a supporting truss.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"

class CRRoofSurface;
class CRTruss;
class CVogDoc;

// The height of the truss's designed members over the plan point: the
// highest member top at the point's place along the truss (measured from the
// design origin), plus the origin's height. The members are read from the
// design files first when the truss holds none. False when no member lies
// over that place.
bool bGetDesignedHeightAt(CVogDoc& doc, const CRTruss& truss, const CGPoint& pnt, double& dHeight);

// The trusses of kind (5, nSub) (any kind with nSub < 0) that stand beside
// the truss: parallel to it, with the foot of its midpoint on their line, and
// nearer to that midpoint than its thickness plus their plan width. In
// project order, the truss itself left out.
void vGetTouchingParallel(CVogDoc& doc, const CRTruss& truss, short nSub, CObArray& out);

// Every truss of the array but pSkip whose end-to-end segment crosses the
// segment a-b and which has a design status, appended.
void vGetDesignedTrussesCrossing(const CObArray& trusses, const CRTruss* pSkip, const CGPoint& a, const CGPoint& b,
                                 CObArray& out);

// The base of a post-like truss (kind (5, 10)) whose end 0 follows the roof:
// the wall it crosses, the lowest floor truss (5, 12) beside it, the highest
// designed truss crossing it below the roof, or a truss beside it; its own
// end-0 height when that end is set. False when none is found.
bool bGetPostBase(CVogDoc& doc, const CRTruss& truss, double& dBase);
// Its top over that base: the highest ceiling truss (5, 11) beside it, else
// the lowest roof over its middle (the highest when that roof lies within 50
// of the base or below it); its own end-1 height when that end is set.
bool bGetPostTop(CVogDoc& doc, const CRTruss& truss, double dBase, double& dTop);

// The start and end heights of roof pieces (point pairs in the truss frame,
// x along, z height): at the smallest x the lowest height, where a sloped
// piece wins over a flat one (partners within 1 in height) and flat ones give
// their lowest; the same at the largest x, where among sloped pieces the
// higher wins with bHigherEndWins. Places within 0.1 in x count as one.
void vPickEndHeights(const CGPointArray& points, bool bHigherEndWins, double& hStart, double& hEnd);

// The end heights of the ends that follow the roof, taken again from the
// roof: a post-like truss (kind (5, 10)) from its base and top; any other
// truss from the surface of a linked roof line, else from where its base
// segment crosses the roof planes (the lowest roof at its first and last
// place along the truss; a sloped piece of roof wins over a flat one).
void vUpdateHeights(CVogDoc& doc, CRTruss& truss);

// The bearing segment C-D where the supported line A-B (of truss pT, may be
// null) rests on the supporting truss S, with heights; false when A-B does
// not rest on S.
bool bGetRestSegment(CVogDoc& doc, const CRTruss& s, const CRTruss* pT, const CGPoint& a, const CGPoint& b, CGPoint& c,
                     CGPoint& d);
