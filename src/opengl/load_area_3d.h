// A load area in the 3-D view: a relief over the area's polygon, lying at the
// area's height, whose height above each plan point is the total load there
// times the relief scale. Drawn as a grid of lines 200 apart in plan
// coordinates, the outline and posts at the vertices, then the same again
// filled and translucent, with the base face and the side walls.
#pragma once

#include <functional>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"

struct CRLoadRelief {
  CGPointArray polygon;
  double dHeight = 0;  // where the area lies
  double dScale = 0;   // millimetres of relief per load unit
  std::function<double(const CGPoint&)> fnTotalLoad;
  // The relief's height over a plan point.
  double dZ(const CGPoint& p) const { return dHeight + (fnTotalLoad ? dScale * fnTotalLoad(p) : 0); }
};

// Both passes of one area.
void vRenderLoadRelief(const CRLoadRelief& relief);

// The grid points along a line from a to b, 200 apart: the coordinate is y
// unless the line is horizontal, then x; the ends themselves when they are
// not on the grid.
void vGetReliefGridPoints(const CGPoint& a, const CGPoint& b, std::vector<CGPoint>& out);
