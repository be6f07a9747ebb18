// A point reached from another by a distance and a direction in plan.
#pragma once

#include "geometry/point.h"

// The point dDist from p in the plan direction dAngle (degrees), at p's
// height.
CGPoint pntPolarAtHeight(const CGPoint& p, double dDist, double dAngle);
