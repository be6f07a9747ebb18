// CGLine: a segment between two points and the infinite line through them;
// CGHalfPlane: a directed line that classifies points by side.
#pragma once

#include "geometry/point.h"
#include "platform/tstring.h"

class CGLine {
 public:
  CGPoint m_pntStart;  // end point 0
  CGPoint m_pntEnd;    // end point 1

  CGLine() = default;
  CGLine(const CGPoint& start, const CGPoint& end) : m_pntStart(start), m_pntEnd(end) {}

  // Access and construction. i is 0 (start) or 1 (end); anything else raises
  // CInvalidArgException.
  CGPoint vGetPnt(int i) const;
  void vSetPnt(int i, const CGPoint& p);
  CGPoint vGetStartOrEnd(bool bStart) const { return bStart ? m_pntStart : m_pntEnd; }
  CGLine vGetReversed() const { return CGLine(m_pntEnd, m_pntStart); }
  CGPoint vGetMidPnt() const;
  // n = 1: both x; n = 2: x, y of both ends; n = 3: x, y, z of both; other n: empty.
  CString sFormat(int n) const;

  // Measures.
  double dLength2D() const;
  double dLength3D() const;
  // Plan direction in degrees [0, 360) from start to end.
  double dGetDirection() const;
  // Degrees; 90 when the plan length is below 0.1.
  double dSlope() const;
  // Signed distance along the line from the start to the projection of p.
  double dPosOf(const CGPoint& p) const;
  // Height of the line above the projection of p (linear, also beyond the ends).
  double dHeightAt(const CGPoint& p) const;
  double dDistToSeg(const CGPoint& p) const;
  double dDistToLine(const CGPoint& p) const;

  // Tests and constructions.
  bool bOnLine(const CGPoint& p) const;  // on the segment within 0.05
  bool bIsEnd(const CGPoint& p) const;
  bool bSame2D(const CGLine& other) const;  // same order only
  bool bIsLeft(const CGPoint& p) const;     // strictly left of start -> end
  // Direction + 90 when p is on the left, else direction - 90 (not normalised).
  double dNormalTowards(const CGPoint& p) const;
  bool bParallel(const CGLine& other) const;  // within 0.005 degrees
  // True only when the crossing lies within both segments.
  bool bCrossing(const CGLine& other, CGPoint& out) const;
  // Foot of the perpendicular from p; out.z = p.z on success.
  bool bProject(const CGPoint& p, CGPoint& out) const;
  // Foot on the (extended) line; z is p.z when the foot lies on the segment, else 0.
  CGPoint vGetFoot(const CGPoint& p) const;
  // Crossing with the line through p at the angle; true when it lies on the segment within 0.05.
  bool bCutByDir(const CGPoint& p, double dAngle, CGPoint& out) const;
  CGPoint vGetCutDir(const CGPoint& p, double dAngle) const;
  // Common part of two collinear segments.
  bool bGetOverlap(const CGLine& other, CGLine& out) const;
  // Point at space distance d from the start towards the end.
  CGPoint vPntAtDist(double d) const;
  // Both ends moved by d along the angle (plan only; each end keeps its z).
  CGLine vShift(double d, double dAngle) const;
  // The parallel at distance d on the side of p.
  CGLine vParallelTowards(double d, const CGPoint& p) const;
};

class CGHalfPlane {
 public:
  CGPoint m_pntOrigin;
  double m_dAngle = 0.0;
  int m_nSide = 0;  // 1 when the reference point lay strictly on the left, else 0

  CGHalfPlane() = default;
  CGHalfPlane(const CGPoint& origin, double dAngle, const CGPoint& reference);
  // A point on the line itself counts as not on the positive side.
  bool bSameSide(const CGPoint& q) const;
};
