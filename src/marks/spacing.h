// Spacing of parallel trusses: the usual spacing of a row, the spacing of a
// truss from its two neighbours, a row spread evenly between its first and
// last truss, a segment divided into equal steps, and whether attic trusses
// are spaced by themselves.
#pragma once

#include "geometry/point_array.h"
#include "model/obarray.h"

class CRTruss;
class CVogDoc;

// The most frequent gap of the row (gaps within 1 count as one); common real 9
// for fewer than two trusses.
double dGetTrussSpacing(CVogDoc& doc, const CObArray& trusses);
// The same for callers that may have no document: 0 below two trusses then.
double dGetTrussSpacing(const CVogDoc* pDoc, const CObArray& trusses);
// The nearest parallel truss on each side; true only when both sides have one.
bool bGetFacingNeighbours(const CRTruss& truss, const CObArray& candidates, CRTruss*& pPositive, CRTruss*& pNegative);
// The mean distance to the two facing neighbours; the truss's C/C without them.
double dGetFacingSpacing(const CRTruss& truss, const CObArray& candidates);
// A spacing rounded up to whole steps of 50 (10 under design code 15), unless
// it lies less than 0.9 above one.
double dRoundUpSpacing(double dSpacing, int nDesignCode);
// The truss moved parallel so that its outer line passes through the point.
void vMoveTrussThrough(CRTruss& truss, const CGPoint& pnt);
// The inner trusses of the row moved to equal gaps between the first and the
// last, with that gap (rounded up) as their C/C.
void vSpaceEvenly(CVogDoc& doc, CObArray& trusses);
// Appends the start, the points of equal steps no longer than the given one,
// and the end; the step used.
double dDivideSegment(const CGPoint& a, const CGPoint& b, double dMaxStep, CGPointArray& out);
bool bAllAtticTrusses(CVogDoc& doc, const CObArray& trusses);
bool bIsAtticTrussForSpacing(CVogDoc& doc, CRTruss& truss);
