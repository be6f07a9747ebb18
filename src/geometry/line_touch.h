// Whether a segment meets another one, crossing it or ending on it.
#pragma once

#include "geometry/line.h"
#include "geometry/point.h"

// The segment crosses the other within both (pnt the crossing), or one of its
// ends lies on the other within 0.05 (pnt that end).
bool bCrossesOrTouches(const CGLine& seg, const CGLine& other, CGPoint& pnt);
