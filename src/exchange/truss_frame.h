// The truss's own frame as the exchange file describes a truss: x along the
// truss from the outer point of its outline at end 0, z the height above its
// end-0 height. The outer end points of the outline, plan points turned into
// the frame, and the merging of bearing segments found on walls.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"

class CRTruss;

// The outermost outline point at an end, projected onto the reference line.
CGPoint pntGetOuterEnd(const CRTruss& truss, int nEnd);
// The same on a side line (0, 1, 2; -1 the reference line); an end that
// reaches its link counts from the truss's end point itself.
CGPoint pntGetOuterEndOnSide(const CRTruss& truss, int nEnd, int nSide);
// The truss linked at end 1 when it is a valley truss ((0, 2) or (5, 2)).
CRTruss* pGetEnd1Valley(const CRTruss& truss);

// Turns plan points into the frame that starts at A and ends at E (E already
// in the frame), each pair ordered by x; false at the first point more than 1
// before the start or beyond the end (the list is then half turned: drop it).
bool bToTrussFrame(const CRTruss& truss, const CGPoint& start, const CGPoint& end, CGPointArray& pnts);
// New bearing pairs (frame, x from the outer start) against the collected
// ones: a new pair inside a collected one at a like height is dropped, a
// collected pair inside a new one is removed with its entries in the lists.
void vMergeBearings(const CRTruss& truss, CGPointArray& newPairs, CGPointArray& collected, std::vector<double>* pReals1,
                    std::vector<double>* pReals2, std::vector<int>* pFlags);
