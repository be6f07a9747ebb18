// Tests and constructions on closed outlines held in a CGPointArray (edge i
// runs from point i to the next point; the last edge closes the outline).
#pragma once

#include <span>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"

// 1 inside, 0 on the border within tol, -1 outside.
int nPntInPoly(const CGPoint& p, const CGPointArray& polygon, double tol);
// One crossing count along a test line through p at the angle. False when the
// test line passes a corner, so that no answer was found.
bool bPntInPolyAlong(const CGPoint& p, const CGPointArray& polygon, double dAngle, double tol, int& nResult);
// A test-line angle that passes no corner of the polygon as seen from p.
double dFreeRayAngle(const CGPoint& p, const CGPointArray& polygon);
// The interior lies on the left of the point order (y up); true for fewer than 3 points.
bool bIsCounterClockwise(const CGPointArray& polygon);
// Reverses the order of the points after the first; the first stays first.
void vReversePolygon(CGPointArray& polygon);
// Appends the corners of the outline moved by d to the right of each edge
// (outwards for a counter-clockwise outline and positive d).
void vOffsetPolygon(const CGPointArray& polygon, double d, CGPointArray& result);
// The same for an open polyline; its first and last points move square to their edges.
void vOffsetPolyline(const CGPointArray& polyline, double d, CGPointArray& result);

// Quadrilaterals: corners 0 -> 1 -> 2 -> 3 -> 0.
// p lies on no edge's left side: inside a clockwise quadrilateral or on its border.
bool bInsideQuad(std::span<const CGPoint, 4> quad, const CGPoint& p);
// Some edge not parallel to the line (0.005 degrees) crosses it.
bool bSegCrossesQuad(std::span<const CGPoint, 4> quad, const CGLine& line);
bool bQuadsOverlap(std::span<const CGPoint, 4> quadA, std::span<const CGPoint, 4> quadB);
