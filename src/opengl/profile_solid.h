// The swept solid of a member profile: the profile carried along the member
// between its two end cuts, drawn with the solid classes.
#pragma once

#include "geometry/point_array.h"
#include "opengl/profile.h"

// Front and back outlines of one profile contour for a member outline in the
// x-z plane: the contour placed against the member's outer edge and carried
// along the member direction onto its start and end cuts. A cut folded in
// steps folds the solid too: the contour gets points at the folds' levels and
// both outlines as many points. Both stay empty when the member outline has
// no side edges.
void vBuildSweptOutlines(const CGPointArray& member, const CGPointArray& contour, CGPointArray& front,
                         CGPointArray& back);
// Draws the member's swept profile (round sections never get edges).
void vDrawProfileSolid(const CRProfile& profile, const CGPointArray& member, double dThickness, bool bFilled,
                       bool bEdges);
