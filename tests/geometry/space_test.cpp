/*
 * Checks geometry in space: normals, points on segments, planes, rays, rotations, quaternions and
 * 4 by 4 matrices, on figures small enough to work by hand. CRMathPlane plays two parts, as a
 * plane with normal and point and as a ray with direction and origin. Functions that can fail
 * return a bool and hand their result back through an out parameter, which the tests read only
 * after a true result.
 */
#include "geometry/space.h"

#include <gtest/gtest.h>

#include <cmath>

namespace space_test {

// Each coordinate is compared on its own with an absolute tolerance; an eps of 0 asks for
// equality.
void ExpectXYZ(const CGPoint& p, double x, double y, double z, double eps = 1e-9) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

CGPointArray Make(std::initializer_list<CGPoint> pts) {
  CGPointArray a;
  for (const CGPoint& p : pts) a.Add(p);
  return a;
}

TEST(SpaceVectors, NormalsAndDirections) {
  ExpectXYZ(vPolyNormal(Make({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})), 0, 0, 1);
  // Points on one line span no plane. Here the answer is the fallback (1, 0, 0), while
  // vPlaneNormal3 gives a zero vector for the same points, so the two are not interchangeable.
  ExpectXYZ(vPolyNormal(Make({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}})), 1, 0, 0);
  ExpectXYZ(vPlaneNormal3(CGPoint(0, 0, 0), CGPoint(1, 1, 1), CGPoint(2, 2, 2)), 0, 0, 0);
  ExpectXYZ(vPlaneNormal3(CGPoint(0, 0, 0), CGPoint(1, 0, 0), CGPoint(0, 1, 0)), 0, 0, 1);
  // The difference (0, 3, 4) has length 5, which gives 0.6 and 0.8.
  ExpectXYZ(vUnitDir(CGPoint(1, 1, 1), CGPoint(1, 4, 5)), 0, 0.6, 0.8);
  // The y difference of 5 plays no part; the direction in x and z is (0, -1), which is 270
  // degrees.
  EXPECT_NEAR(dAngleXZ(CGPoint(0, 0, 0), CGPoint(0, 5, -1)), 270.0, 1e-9);
  // Differences this small count as no direction and give 0 instead of 315.
  EXPECT_EQ(dAngleXZ(CGPoint(0, 0, 0), CGPoint(0.00009, 5, -0.00009)), 0.0);
}

TEST(SpaceVectors, PointOnSegmentInPlanAndElevation) {
  const CGLine ln(CGPoint(0, 0, 0), CGPoint(100, 0, 100));
  // The line is at height 50 here: 0.04 off is still on it, 0.1 off is not, in height or in plan.
  EXPECT_TRUE(bPntOnSeg3D(ln, CGPoint(50, 0, 50.04)));
  EXPECT_FALSE(bPntOnSeg3D(ln, CGPoint(50, 0, 50.1)));
  EXPECT_FALSE(bPntOnSeg3D(ln, CGPoint(50, 0.1, 50)));
}

TEST(SpaceVectors, HeightOnASlopedLine) {
  // The point is halfway along in plan, so the height is 1000 + 1000 / 2; its 300 sideways do not
  // matter.
  EXPECT_NEAR(dHeightOnLineAt(CGPoint(0, 0, 1000), CGPoint(4000, 0, 2000), CGPoint(2000, 300)), 1500.0, 1e-6);
  EXPECT_NEAR(dHeightOnLineAt(CGPoint(0, 0, 0), CGPoint(0, 100, 100), CGPoint(-7, 30)), 30.0, 1e-6);
  // The ends are about 0.57 apart in plan, too short for a slope, so the first point's height is
  // returned.
  EXPECT_EQ(dHeightOnLineAt(CGPoint(0, 0, 12), CGPoint(0.4, 0.4, 99), CGPoint(50, 50)), 12.0);
}

TEST(SpacePlanes, SideDistanceAndProjection) {
  const CRMathPlane plane(CGPoint(0, 0, 1), CGPoint(5, 5, 10));  // normal, point
  EXPECT_EQ(plane.m_Point.z, 10.0);
  EXPECT_TRUE(plane.bIsAbove(CGPoint(0, 0, 10 - 0.0005)));
  EXPECT_FALSE(plane.bIsAbove(CGPoint(0, 0, 10 - 0.002)));
  // The normal has length 2, yet the distance is 6 and not 12, and it is positive although the
  // point lies below the plane.
  const CRMathPlane tilted(CGPoint(0, 0, 2), CGPoint(0, 0, 0));
  EXPECT_NEAR(tilted.dDistTo(CGPoint(3, 4, -6)), 6.0, 1e-12);
  ExpectXYZ(tilted.vProject(CGPoint(3, 4, -6)), 3, 4, 0);
  CRMathPlane ray;
  ray.vSetRay(CGPoint(1, 1, 1), CGPoint(1, 1, 5));
  ExpectXYZ(ray.m_Normal, 0, 0, 1);
}

TEST(SpacePlanes, SegmentCutIncludesItsEnds) {
  const CRMathPlane plane(CGPoint(0, 0, 1), CGPoint(0, 0, 10));
  CGPoint out;
  EXPECT_TRUE(plane.bCutSegment(CGLine(CGPoint(1, 2, 0), CGPoint(1, 2, 10)), out));  // t = 1
  ExpectXYZ(out, 1, 2, 10);
  EXPECT_FALSE(plane.bCutSegment(CGLine(CGPoint(1, 2, 0), CGPoint(1, 2, 9.9)), out));
  EXPECT_FALSE(plane.bCutSegment(CGLine(CGPoint(0, 0, 5), CGPoint(100, 0, 5.009)), out));  // nearly parallel
  EXPECT_TRUE(bLineMeetsPlane(CGPoint(0, 0, 10), CGPoint(3, 3, 0), CGPoint(1, 0, 1), CGPoint(0, 0, 1), out));
  // From (3, 3, 0) along (1, 0, 1) height 10 is reached after 10 steps, at x = 3 + 10.
  ExpectXYZ(out, 13, 3, 10);
  EXPECT_FALSE(bLineMeetsPlane(CGPoint(0, 0, 10), CGPoint(3, 3, 0), CGPoint(1, 0, 0.0009), CGPoint(0, 0, 1), out));
}

TEST(SpaceRays, MeetPlaneAxisAndTriangles) {
  CRMathPlane ray(CGPoint(0, 0, -1), CGPoint(0.2, 0.2, 10));  // direction, origin
  const CRMathPlane ground(CGPoint(0, 0, 1), CGPoint(0, 0, 0));
  ExpectXYZ(vMeetPlane(ray, ground), 0.2, 0.2, 0);
  const CRMathPlane axis = vAxisInPlane(ground, CGPoint(5, 0, 0));
  // The axis is square to the normal and to the given vector and keeps that vector's length 5; it
  // is not made a unit vector.
  ExpectXYZ(axis.m_Normal, 0, 5, 0);

  const CGPointArray tri = Make({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  CGPoint out;
  EXPECT_TRUE(bHitTriangle(ray, tri, out));
  ExpectXYZ(out, 0.2, 0.2, 0);
  ray.m_Point = CGPoint(1, 0, 10);  // straight through a corner
  EXPECT_TRUE(bHitTriangle(ray, tri, out));
  // x + y is 1.2, beyond the edge where the sum is 1.
  ray.m_Point = CGPoint(0.6, 0.6, 10);  // beside the hypotenuse
  EXPECT_FALSE(bHitTriangle(ray, tri, out));
  ray.m_Point = CGPoint(0.2, 0.2, 10);
  ray.m_Normal = CGPoint(0, 0, 1);  // pointing away
  EXPECT_FALSE(bHitTriangle(ray, tri, out));
  EXPECT_FALSE(bHitTriangle(ray, Make({{0, 0, 0}, {1, 0, 0}}), out));
}

TEST(SpaceRotations, AboutTheAxes) {
  CGPoint out;
  vRotateAxis(2, CGPoint(), CGPoint(1, 0, 5), 90, out);
  ExpectXYZ(out, 0, 1, 5, 1e-9);
  vRotateAxis(0, CGPoint(), CGPoint(0, 1, 0), 90, out);
  ExpectXYZ(out, 0, 0, 1, 1e-9);
  vRotateAxis(1, CGPoint(), CGPoint(0, 0, 1), 90, out);
  ExpectXYZ(out, 1, 0, 0, 1e-9);
  // An axis number other than 0, 1 or 2, here 3, hands the point back unchanged.
  vRotateAxis(3, CGPoint(), CGPoint(4, 5, 6), 90, out);
  ExpectXYZ(out, 4, 5, 6, 0);
  // 540 degrees act as a half turn: the offset (1, 0) from the centre becomes (-1, 0), and z stays
  // 3.
  vRotateAxis(2, CGPoint(10, 10, 0), CGPoint(11, 10, 3), 180 + 360, out);
  ExpectXYZ(out, 9, 10, 3, 1e-9);
}

TEST(SpaceRotations, Quaternions) {
  const CGQuaternion q(90, CGPoint(0, 0, 1));
  ExpectXYZ(q.vRotate(CGPoint(1, 0, 0)), 0, 1, 0, 1e-9);
  const CGQuaternion id = q * q.vInverse();
  EXPECT_NEAR(id.w, 1.0, 1e-12);
  ExpectXYZ(id.v, 0, 0, 0, 1e-12);
  // Two quarter turns make a half turn.
  ExpectXYZ((q * q).vRotate(CGPoint(1, 0, 0)), -1, 0, 0, 1e-9);
}

TEST(SpaceMatrices, InverseByAdjugate) {
  const double id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double out[16];
  ASSERT_TRUE(bInvert4(id, out));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], id[i]) << i;
  // The first and third rows are equal, so the determinant is 0 and there is no inverse.
  const double twoRows[16] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 0, 1, 0, 1};
  EXPECT_FALSE(bInvert4(twoRows, out));
  // Matrices are stored row by row, with the translation at indices 3, 7 and 11. Its inverse is
  // the negated translation over the scale, such as -1 / 2 at index 3.
  const double m[16] = {2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1};  // scale and translate
  EXPECT_NEAR(dDet4(m), 24.0, 1e-12);
  ASSERT_TRUE(bInvert4(m, out));
  EXPECT_NEAR(out[0], 0.5, 1e-12);
  EXPECT_NEAR(out[3], -0.5, 1e-12);
  EXPECT_NEAR(out[7], -2.0 / 3.0, 1e-12);
  EXPECT_NEAR(out[11], -0.75, 1e-12);
  // The product with the original is the identity.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += m[i * 4 + k] * out[k * 4 + j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
    }
  }
}

}  // namespace space_test
