// Where segments and rays meet: crossing a segment or ending on it.
#pragma once

#include "geometry/line.h"
#include "geometry/point.h"

// The segment crosses the other within both (pnt the crossing), or one of its
// ends lies on the other within 0.05 (pnt that end).
bool bCrossesOrTouches(const CGLine& seg, const CGLine& other, CGPoint& pnt);
// Where the line from o along (dx, dy) meets the line through a and b, in
// plan: t how far along (dx, dy) from o, u where between a (0) and b (1).
// False when the two are parallel (nothing is set then).
bool bRaySegmentParams(const CGPoint& o, double dx, double dy, const CGPoint& a, const CGPoint& b, double& t,
                       double& u);
