// The difference of plane outlines through the GLU tessellator: an outline
// less the outlines cut out of it, as the boundary loops of what is left.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"

// Works in the plane of x and z (y is not looked at). Each loop of the
// result turns counter-clockwise seen with x to the right and z up; an empty
// list when nothing is left.
void vOutlineDifferenceXZ(const CGPointArray& outline, const std::vector<CGPointArray>& cutOuts,
                          std::vector<CGPointArray>& loops);
