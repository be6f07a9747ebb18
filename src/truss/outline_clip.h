// Small plan operations on closed outlines (points held once, the point after
// the last is the first) that the cutting of truss outlines is made of.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"

// Every point lies on the same side of the line from a towards b (true for none).
bool bAllOnOneSide(const CGPoint& a, const CGPoint& b, const CGPointArray& points);
// T - N and N - U, each folded into 0..180, differ by less than 0.1 degree.
bool bSymmetricAbout(double dN, double dT, double dU);
// The segment p0-p1 cut where it crosses q0-q1: mode 1 keeps p0 to the
// crossing, mode 2 the crossing to p1; without a crossing the segment itself;
// another mode leaves the outputs as they were.
void vClipLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& q0, const CGPoint& q1, int nMode, CGPoint& out0,
               CGPoint& out1);
// The first point not on the segment (0.05); false when all are.
bool bFirstOffLine(const CGPointArray& points, const CGPoint& a, const CGPoint& b, CGPoint& out);
