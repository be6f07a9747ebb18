// Space geometry: vectors, planes, rays against planes and triangles,
// rotations and quaternions, 4x4 inverse. Vectors are CGPoints; angles are
// degrees.
#pragma once

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"

// A plane: a point on it and its normal (not necessarily of unit length).
// The same record serves as a ray: origin, then direction.
class CRMathPlane {
 public:
  CGPoint m_Point;
  CGPoint m_Normal;

  CRMathPlane() = default;
  // Note the argument order: normal first; the point is stored first.
  CRMathPlane(const CGPoint& normal, const CGPoint& point) : m_Point(point), m_Normal(normal) {}
  // The plane through p with the unit normal from p towards q (as a ray: from
  // p in the unit direction towards q).
  void vSetRay(const CGPoint& p, const CGPoint& q);

  // r lies on the normal's side of the plane or on it (within 0.001).
  bool bIsAbove(const CGPoint& r) const;
  double dDistTo(const CGPoint& r) const;
  CGPoint vProject(const CGPoint& r) const;
  // Crossing of the segment with the plane.
  bool bCutSegment(const CGLine& line, CGPoint& out) const;
};

class CGQuaternion {
 public:
  double w = 0.0;
  CGPoint v;

  CGQuaternion() = default;
  // Rotation by the angle about a unit axis.
  CGQuaternion(double dAngle, const CGPoint& axis);
  // Hamilton product.
  CGQuaternion operator*(const CGQuaternion& b) const;
  CGQuaternion vInverse() const;
  // r turned by this quaternion.
  CGPoint vRotate(const CGPoint& r) const;
};

// Vectors.
double dVecLength(const CGPoint& v);
// Callers pass non-zero vectors.
CGPoint vUnitVector(const CGPoint& v);
CGPoint vUnitDir(const CGPoint& p, const CGPoint& q);
// Direction of q - p in the x-z plane, [0, 360).
double dAngleXZ(const CGPoint& p, const CGPoint& q);
// Unit normal of (p - q1) x (p - q2); the zero vector when that is shorter than 0.0001.
CGPoint vPlaneNormal3(const CGPoint& p, const CGPoint& q1, const CGPoint& q2);
// Unit normal by Newell's method; (1, 0, 0) for a degenerate outline.
CGPoint vPolyNormal(const CGPointArray& polygon);
// On the segment in the plan and in the x-z elevation (within 0.05).
bool bPntOnSeg3D(const CGLine& line, const CGPoint& p);
// Height of the line p-q above the projection of r onto it.
double dHeightOnLineAt(const CGPoint& p, const CGPoint& q, const CGPoint& r);

// Planes and rays.
bool bLineMeetsPlane(const CGPoint& planePoint, const CGPoint& linePoint, const CGPoint& direction,
                     const CGPoint& normal, CGPoint& out);
// The ray from the plane's point along normal x (r - point).
CRMathPlane vAxisInPlane(const CRMathPlane& plane, const CGPoint& r);
// Callers pass rays that are not parallel to the plane.
CGPoint vMeetPlane(const CRMathPlane& ray, const CRMathPlane& plane);
// The ray against a triangle of exactly three points.
bool bHitTriangle(const CRMathPlane& ray, const CGPointArray& triangle, CGPoint& out);

// Rotations and matrices.
// p turned about the line through the centre parallel to axis 0 (x), 1 (y) or
// 2 (z); any other axis leaves p.
void vRotateAxis(int nAxis, const CGPoint& centre, const CGPoint& p, double dAngle, CGPoint& out);
// 4x4 matrices: 16 doubles, row by row.
double dDet4(const double m[16]);
// False when the determinant is exactly 0.
bool bInvert4(const double m[16], double out[16]);
