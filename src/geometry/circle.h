// Circles and arcs in the plan, and how lines, arcs and circles lie in a
// rectangle. An arc is its centre c, start s and end e: radius |cs|, running
// counter-clockwise from the direction c->s to the direction c->e. Output
// points get x and y written; their z stays as it was.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"

// Circles and projections.
bool bCircle3PntXY(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy, double& r);
bool bCircle3Pnt(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, CGPoint& centre, double& r);
// Centre of the circle of radius r through two points, on the right of the direction first -> second.
bool bArcCentreXY(double x1, double y1, double x2, double y2, double r, double& x, double& y);
bool bArcCentre(const CGPoint& p1, const CGPoint& p2, double r, CGPoint& out);
// The point of the circle in the direction from the centre towards p.
void vPntOnCircleXY(double px, double py, double cx, double cy, double r, double& x, double& y);
void vPntOnCircle(const CGPoint& p, const CGPoint& c, double r, CGPoint& out);
// p lies in the counter-clockwise sweep from a1 to a2 seen from (cx, cy), both ends included.
bool bOnArc(double cx, double cy, double a1, double a2, double px, double py);
bool bProjectOntoArcXY(double px, double py, double cx, double cy, double sx, double sy, double ex, double ey,
                       double& x, double& y);
bool bProjectOntoArc(const CGPoint& p, const CGPoint& c, const CGPoint& s, const CGPoint& e, CGPoint& out);

// Crossings: the number of points (0, 1 or 2), written to first and second.
int nSegCircleXY(double x1, double y1, double x2, double y2, double cx, double cy, double r, CGPoint& first,
                 CGPoint& second);
int nSegCircle(const CGPoint& p1, const CGPoint& p2, const CGPoint& c, double r, CGPoint& first, CGPoint& second);
int nCircleCircleXY(double x1, double y1, double r1, double x2, double y2, double r2, CGPoint& first, CGPoint& second);
int nCircleCircle(const CGPoint& c1, double r1, const CGPoint& c2, double r2, CGPoint& first, CGPoint& second);
// An arc whose start and end directions differ by less than 0.1 degrees is a full circle here.
int nSegArcXY(double x1, double y1, double x2, double y2, double cx, double cy, double sx, double sy, double ex,
              double ey, CGPoint& first, CGPoint& second);
int nSegArc(const CGPoint& p1, const CGPoint& p2, const CGPoint& c, const CGPoint& s, const CGPoint& e, CGPoint& first,
            CGPoint& second);
int nArcArcXY(double c1x, double c1y, double s1x, double s1y, double e1x, double e1y, double c2x, double c2y,
              double s2x, double s2y, double e2x, double e2y, CGPoint& first, CGPoint& second);
int nArcArc(const CGPoint& c1, const CGPoint& s1, const CGPoint& e1, const CGPoint& c2, const CGPoint& s2,
            const CGPoint& e2, CGPoint& first, CGPoint& second);
int nArcCircleXY(double c1x, double c1y, double s1x, double s1y, double e1x, double e1y, double c2x, double c2y,
                 double r2, CGPoint& first, CGPoint& second);
int nArcCircle(const CGPoint& c1, const CGPoint& s1, const CGPoint& e1, const CGPoint& c2, double r2, CGPoint& first,
               CGPoint& second);

// Arc measures and shapes.
// Counter-clockwise from a1 to a2; equal angles give the whole circumference.
double dArcLength(double a1, double a2, double r);
double dArcLengthPnts(const CGPoint& p1, const CGPoint& p2, const CGPoint& c, double r);
// Directions of the arc's extreme points (for its extent).
double dLeftmostOfArc(double a1, double a2);
double dRightmostOfArc(double a1, double a2);
double dLowestOfArc(double a1, double a2);
double dHighestOfArc(double a1, double a2);
// Overwrites x and y of every point of the array with points spaced evenly along the arc.
void vSpreadOnArc(const CGPoint& s, const CGPoint& e, const CGPoint& c, double r, CGPointArray& points);

// Rectangle tests. Types: 1 and 4 line P1-P2, 2 arc (start P1, end P2,
// centre), 3 circle (centre, radius). Answers: 0 outside, 1 inside, 2 one end
// inside, 3 crossing the border with no end inside, 4 both ends inside but
// crossing the border.
int nClassifyInRect(int nType, bool bInsideOnly, double left, double top, double right, double bottom,
                    const CGPoint& p1, const CGPoint& p2, const CGPoint& centre, double r);
int nClassifyLineInRect(int nType, bool bInsideOnly, const CGRect& rect, const CGPoint& p1, const CGPoint& p2);
// Crossing points of a circle with the rectangle's border, collected in points
// (emptied first). The number of points; 0 when the circle lies inside without
// crossing, -1 when it lies outside.
int nCircleRectCrossings(const CGRect& rect, const CGPoint& centre, double r, CGPointArray& points);
