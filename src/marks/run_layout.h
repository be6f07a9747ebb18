// The layout of a truss run between two trusses: positions at a spacing
// along the perpendicular from the first truss's line to the second's,
// broken at the lines of trusses already standing between them.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point_array.h"

// Points from start towards end at the spacing s: with g = 0, while
// g + 2s < d (or equals it within 1), a point at g + s and g grows by s; then,
// when d > g + s + 0.6, one more halfway between g and d (d the plan distance
// start-end). A remainder too short for a whole step is shared with the last
// step rather than left as a sliver. The points lie in plan (z is 0). Nothing
// for a spacing that is not positive.
void vPointsAlongLine(const CGPoint& start, const CGPoint& end, double s, CGPointArray& out);

// A the middle of HL, B the crossing of HR with the perpendicular to HL
// through A; the crossings of that perpendicular with the station lines that
// lie on A-B split it into intervals (ordered by distance from A). The first
// interval is laid from its far end back towards A, every later one from its
// near end forward; the points are appended to out in that order. Nothing
// when HR runs along the perpendicular.
void vLayoutBetweenTrusses(const CGLine& HL, const CGLine& HR, const std::vector<CGLine>& stationLines, double s,
                           CGPointArray& out);
