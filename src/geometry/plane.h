// Plane geometry: the free functions every plan operation rests on. They work
// in x and y; a function that returns a point writes only its x and y and
// leaves the z of the output point as it was. Output points are written even
// when a function returns false (fallback points, feet on the extended line).
// Angles are degrees, counter-clockwise from the positive x axis.
#pragma once

#include "geometry/point.h"

class CGPointArray;

// Every conversion between degrees and radians uses this value.
inline constexpr double dPI = 3.14159265359;
inline double dDegToRad(double dDeg) { return dDeg * dPI / 180.0; }
inline double dRadToDeg(double dRad) { return dRad * 180.0 / dPI; }

// Directions.
// Adds 360 while below 0, then subtracts 360 while 360 or more: [0, 360).
double dNormAngle360(double dAngle);
// The angle brought into -180..180 by whole turns; both ends are kept (540 gives 180).
double dAngle180(double dAngle);
// A direction without orientation: the angle folded into [0, 180).
double dAngleHalfTurn(double dAngle);
// Plan direction in degrees [0, 360) from (x1, y1) to (x2, y2); 0 when both
// differences are below 0.0001.
double dGetDirectionXY(double x1, double y1, double x2, double y2);
double dGetDirection(const CGPoint& from, const CGPoint& to);
// Whole turns of the integer part taken off an angle above 360 or below -360
// (725 -> 5, -725 -> -5, 360 stays 360).
double dReduceAngle(double dAngle);

// Angles (tol in degrees).
bool bNearlyEqual(double a, double b, double tol);
bool bParallel(double a, double b, double tol);
bool bSameAngle(double a, double b, double tol);
bool bPerpendicular(double a, double b, double tol);
bool bParallelSegs(const CGPoint& p1, const CGPoint& p2, const CGPoint& q1, const CGPoint& q2, double tol);
// The angle turned so that text along it reads left to right or upwards.
double dUprightAngle(double a);
double dUprightDir(const CGPoint& p, const CGPoint& q);
// Half away from zero.
int nRound(double x);

// Distances and ranges.
double dDistXY(double x1, double y1, double x2, double y2);
double dDistXYParts(double x1, double y1, double x2, double y2, double& dx, double& dy);
double dDist2DParts(const CGPoint& p, const CGPoint& q, double& dx, double& dy);
double dDist3DXYZ(double x1, double y1, double z1, double x2, double y2, double z2);
double dDist3D(const CGPoint& p, const CGPoint& q);
// Plan distance from p to the segment a-b.
double dDistToSeg(const CGPoint& p, const CGPoint& a, const CGPoint& b);
// Plan distance from p to the infinite line a-b. Note the argument order.
double dDistToLine(const CGPoint& a, const CGPoint& b, const CGPoint& p);
double dSegSegDist(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2);
// v between a and b in either order, bounds widened by tol and included.
bool bBetween(double a, double b, double v, double tol);
bool bNearBox(const CGPoint& p, const CGPoint& q, double tol);
bool bPntOnSegXY(double x1, double y1, double x2, double y2, double px, double py, double tol);
bool bPntOnSeg(const CGPoint& a, const CGPoint& b, const CGPoint& p, double tol);

// Lines through two points.
// Callers exclude vertical lines.
void vLineCoeffs(double x1, double y1, double x2, double y2, double& m, double& k);
// y on the line through the two points at x (extrapolated); the mean of the
// two y when their x differ by less than 0.01.
double dYAtX(double x1, double y1, double x2, double y2, double x);
// Signed distance along the direction from origin to the projection of p.
double dProjectOnDir(const CGPoint& origin, double dAngle, const CGPoint& p);
// The projection of p onto the line a-b falls between a and b (ends included).
bool bProjectsBetween(const CGPoint& p, const CGPoint& a, const CGPoint& b);
// p lies strictly on the left of the direction drawn from origin; points on the line give false.
bool bIsOnPositiveSide(const CGPoint& origin, double dAngle, const CGPoint& p);

// Feet, intersections and rotations.
// Foot of the perpendicular from (px, py); true when it lies on the segment.
bool bPerpFootXY(double x1, double y1, double x2, double y2, double px, double py, double& fx, double& fy);
bool bPerpFoot(const CGPoint& a, const CGPoint& b, const CGPoint& p, CGPoint& out);
// Crossing of two infinite lines; on failure the midpoint of the two lines'
// first points is written.
bool bIntersectLinesXY(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y);
// Crossing that lies within both segments.
bool bSegIntersectXY(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
                     double& y);
bool bSegIntersect(const CGPoint& p1, const CGPoint& p2, const CGPoint& q1, const CGPoint& q2, CGPoint& out);
// Crossing of the line through (x1, y1) at angle1 with the line through (x2, y2) at angle2.
bool bCrossDirs(double x1, double y1, double dAngle1, double x2, double y2, double dAngle2, double& x, double& y);
bool bIntersectDir(const CGPoint& p, double dAngle1, const CGPoint& q, double dAngle2, CGPoint& out);
// The segment against a ray 50000 long from (px, py) along the angle.
bool bSegCrossRay(double x1, double y1, double x2, double y2, double px, double py, double dAngle, double& x,
                  double& y);
// Crossing of the line a-b with the line through p at the angle; true when it
// lies on the segment within 0.05.
bool bCutSegByDir(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dAngle, CGPoint& out);
// Common part of two segments that lie on one line; the ends come back as
// whole points (an end from a1 or a2 keeps its z, a foot has z = 0).
bool bCollinearOverlap(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2, CGPoint& out1,
                       CGPoint& out2);
void vPickCandidate(const CGPoint& p, const CGPoint& q, const CGPoint& a, const CGPoint& b, CGPoint& out);
// The cosine and sine of an angle in degrees, kept for the last few angles
// asked on this thread: a truss's symbols and labels turn and move many
// points by the same few angles in every paint. The same angle gives bit for
// bit the same values as computing them again; the slots start at angle 0,
// whose cosine and sine are exactly 1 and 0. The answer is a slot of the
// table: read it before asking again on the same thread.
struct CGCosSin {
  double dAngle;
  double c;
  double s;
};
const CGCosSin& CosSinDeg(double dAngle);
// (px, py) turned counter-clockwise about (cx, cy).
void vRotateXY(double cx, double cy, double px, double py, double dAngle, double& x, double& y);
void vRotateAbout(const CGPoint& centre, const CGPoint& p, double dAngle, CGPoint& out);
// p moved by dist along the angle.
void vPolarPnt(const CGPoint& p, double dist, double dAngle, CGPoint& out);
// The rectangle from a corner: width along the angle, length at right angles
// to it (counter-clockwise), its four corners appended from the given one on.
void vAddRectFromCorner(const CGPoint& corner, double dWidth, double dLength, double dAngle, CGPointArray& out);
