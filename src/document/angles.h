// Angle helpers and the truss-placement switches of the common settings.
// Angles in degrees, counter-clockwise from the positive x axis.
#pragma once

#include "geometry/plane.h"  // dAngle180, dAngleHalfTurn

class CRCommon;

// 0..3: the quarter of [0, 360) the angle falls in.
int nQuadrant(double dAngle);

// The placement test of common 16-bit setting n (false for settings that are no switch).
bool bPlacementSwitch(const CRCommon& common, int n);
// Whether any placement switch applies to a truss of kind (main type, sub-type).
// The truss library offers the form taking a truss.
bool bAnyPlacementSwitch(const CRCommon& common, int nMainType, int nSubType);
