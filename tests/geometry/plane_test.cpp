#include "geometry/plane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plane_test {

constexpr double kEps = 1e-9;

void ExpectXY(const CGPoint& p, double x, double y, double eps = kEps) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

TEST(PlaneAngles, DirectionNormalisationAndReduction) {
  EXPECT_EQ(dNormAngle360(-90), 270.0);
  EXPECT_EQ(dNormAngle360(360), 0.0);
  EXPECT_EQ(dNormAngle360(-720), 0.0);
  EXPECT_EQ(dNormAngle360(725), 5.0);
  EXPECT_EQ(dReduceAngle(725), 5.0);
  EXPECT_EQ(dReduceAngle(-725), -5.0);
  EXPECT_EQ(dReduceAngle(360), 360.0);
  EXPECT_EQ(dReduceAngle(-360), -360.0);
  EXPECT_EQ(dReduceAngle(720.5), 0.5);
  // Far-out angles end instead of looping for ever.
  EXPECT_LT(dNormAngle360(1e20), 360.0);
}

TEST(PlaneAngles, DirectionIsZeroForPointsWithinATenThousandth) {
  EXPECT_EQ(dGetDirection(CGPoint(5, 5), CGPoint(5.00009, 4.99991)), 0.0);
  EXPECT_NEAR(dGetDirection(CGPoint(0, 0), CGPoint(0, -0.00011)), 270.0, 1e-6);
  EXPECT_NEAR(dGetDirectionXY(0, 0, -1, 0), 180.0, 1e-9);
  EXPECT_NEAR(dGetDirectionXY(0, 0, 1, -1), 315.0, 1e-9);
  // Degrees come from pi = 3.14159265359, not the exact pi.
  EXPECT_EQ(dGetDirectionXY(0, 0, 1, 1), std::atan2(1.0, 1.0) * 180.0 / 3.14159265359);
}

TEST(PlaneAngles, ParallelSameAndPerpendicular) {
  EXPECT_TRUE(bParallel(10, 190, 0.005));
  EXPECT_TRUE(bParallel(0, 359.999, 0.005));
  EXPECT_FALSE(bParallel(0, 0.005, 0.005));  // strict
  EXPECT_TRUE(bParallel(0, 0.0049, 0.005));
  EXPECT_FALSE(bSameAngle(10, 190, 1));
  EXPECT_TRUE(bSameAngle(0.5, 359.6, 1));
  EXPECT_TRUE(bPerpendicular(0, 270, 0.01));
  EXPECT_TRUE(bPerpendicular(350, 80, 0.01));
  EXPECT_FALSE(bPerpendicular(0, 180, 0.01));
  EXPECT_TRUE(bParallelSegs(CGPoint(0, 0), CGPoint(10, 0), CGPoint(5, 5), CGPoint(-5, 5), 0.005));
  EXPECT_FALSE(bParallelSegs(CGPoint(0, 0), CGPoint(10, 0), CGPoint(0, 0), CGPoint(10, 1), 0.005));
}

// Segments are parallel when their directions differ by less than the
// tolerance across the wrap at 360, or by 180 within it: a segment running
// just below the x axis (direction just under 360) is parallel to one along
// it. Directions by hand: atan(0.3 / 10000) = 0.00172 degrees, atan(1 / 10000)
// = 0.00573, atan(0.5 / 10000) = 0.00286.
TEST(PlaneAngles, SegmentsParallelAcrossTheWrapAndTurnedRound) {
  const CGPoint o(0, 0), x(10000, 0);
  const struct {
    const char* name;
    CGPoint q1, q2;
    bool bParallel;
  } cases[] = {
      {"just below the axis (359.998)", o, CGPoint(10000, -0.3), true},
      {"just above it (0.002)", o, CGPoint(10000, 0.3), true},
      {"too far below it (359.994)", o, CGPoint(10000, -1), false},
      {"turned round, just off (179.997)", x, CGPoint(0, 0.5), true},
      {"turned round, the other way (180.003)", x, CGPoint(0, -0.5), true},
      {"turned round, too far (180.006)", x, CGPoint(0, -1), false},
      {"at right angles", o, CGPoint(0, 10000), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bParallelSegs(o, x, c.q1, c.q2, 0.005), c.bParallel) << c.name;
    EXPECT_EQ(bParallelSegs(c.q1, c.q2, o, x, 0.005), c.bParallel) << c.name << ", the other way round";
  }
}

TEST(PlaneAngles, UprightAngleAndRounding) {
  EXPECT_NEAR(dUprightAngle(100), -80.0, kEps);
  EXPECT_EQ(dUprightAngle(80), 80.0);
  EXPECT_EQ(dUprightAngle(270), 90.0);
  EXPECT_EQ(dUprightAngle(90), 90.0);
  EXPECT_EQ(dUprightAngle(180), 0.0);
  EXPECT_EQ(nRound(2.5), 3);
  EXPECT_EQ(nRound(-2.5), -3);
  EXPECT_EQ(nRound(2.4999), 2);
  EXPECT_EQ(nRound(0.0), 0);
  EXPECT_EQ(nRound(1e300), 2147483647);
  EXPECT_EQ(nRound(-1e300), -2147483647 - 1);
  EXPECT_EQ(nRound(std::nan("")), 0);
}

TEST(PlaneSides, PositiveSideIsStrictlyLeft) {
  const CGPoint o(0, 0);
  EXPECT_TRUE(bIsOnPositiveSide(o, 0, CGPoint(5, 1)));
  EXPECT_FALSE(bIsOnPositiveSide(o, 0, CGPoint(5, -1)));
  // On the line, ahead of and behind the origin, and at axis-parallel directions.
  for (double a : {0.0, 90.0, 180.0, 270.0, 360.0, -90.0}) {
    SCOPED_TRACE(a);
    const double r = a * 3.14159265359 / 180.0;
    EXPECT_FALSE(bIsOnPositiveSide(o, a, CGPoint(std::round(1000 * std::cos(r)), std::round(1000 * std::sin(r)))));
    EXPECT_FALSE(bIsOnPositiveSide(o, a, CGPoint(std::round(-1000 * std::cos(r)), std::round(-1000 * std::sin(r)))));
    EXPECT_FALSE(bIsOnPositiveSide(o, a, o));
  }
  EXPECT_TRUE(bIsOnPositiveSide(CGPoint(10, 10), 90, CGPoint(9.999, 50)));
  EXPECT_FALSE(bIsOnPositiveSide(CGPoint(10, 10), 90, CGPoint(10.001, 50)));
}

TEST(PlaneDistances, DistanceToSegmentAndLine) {
  const CGPoint a(0, 0);
  const CGPoint b(10, 0);
  EXPECT_NEAR(dDistToSeg(CGPoint(5, 3), a, b), 3.0, kEps);
  EXPECT_NEAR(dDistToSeg(CGPoint(13, 4), a, b), 5.0, kEps);
  // Exactly above an end: the foot equals the end and the distance is to it.
  EXPECT_NEAR(dDistToSeg(CGPoint(10, 7), a, b), 7.0, kEps);
  EXPECT_NEAR(dDistToSeg(CGPoint(3, 4), a, a), 5.0, kEps);  // zero-length segment
  EXPECT_NEAR(dDistToLine(a, b, CGPoint(13, 4)), 4.0, kEps);
  EXPECT_NEAR(dDistToLine(CGPoint(0, 0), CGPoint(10, 10), CGPoint(0, 10)), std::sqrt(50.0), 1e-9);
  EXPECT_EQ(dSegSegDist(a, b, CGPoint(5, -5), CGPoint(5, 5)), 0.0);
  EXPECT_NEAR(dSegSegDist(a, b, CGPoint(12, 1), CGPoint(20, 1)), std::sqrt(5.0), kEps);
  double dx = 0;
  double dy = 0;
  EXPECT_NEAR(dDist2DParts(CGPoint(1, 5, 9), CGPoint(4, 1, -9), dx, dy), 5.0, kEps);
  EXPECT_EQ(dx, 3.0);
  EXPECT_EQ(dy, 4.0);
  EXPECT_NEAR(dDist3D(CGPoint(0, 0, 0), CGPoint(2, 3, 6)), 7.0, kEps);
}

TEST(PlaneDistances, RangesIncludeTheirWidenedBounds) {
  EXPECT_TRUE(bBetween(10, 0, 10.5, 0.5));
  EXPECT_FALSE(bBetween(10, 0, 10.51, 0.5));
  EXPECT_TRUE(bBetween(0, 10, -0.5, 0.5));
  EXPECT_TRUE(bNearBox(CGPoint(0, 0), CGPoint(0.05, -0.05), 0.05));
  EXPECT_FALSE(bNearBox(CGPoint(0, 0), CGPoint(0.0501, 0), 0.05));
}

TEST(PlaneDistances, PointOnSegmentIsStrictOnTheDistance) {
  const CGPoint a(0, 0);
  const CGPoint b(10, 0);
  EXPECT_TRUE(bPntOnSeg(a, b, CGPoint(5, 0.0499), 0.05));
  EXPECT_FALSE(bPntOnSeg(a, b, CGPoint(5, 0.05), 0.05));
  EXPECT_TRUE(bPntOnSeg(a, b, CGPoint(10.04, 0), 0.05));
  EXPECT_FALSE(bPntOnSeg(a, b, CGPoint(10.06, 0), 0.05));
}

TEST(PlaneLines, HeightAlongAndProjection) {
  EXPECT_EQ(dYAtX(100, 10, 100.005, 20, 500), 15.0);
  EXPECT_NEAR(dYAtX(0, 0, 10, 5, 20), 10.0, kEps);  // extrapolated
  EXPECT_NEAR(dProjectOnDir(CGPoint(1, 1), 45, CGPoint(3, 3)), std::sqrt(8.0), 1e-9);
  EXPECT_NEAR(dProjectOnDir(CGPoint(0, 0), 0, CGPoint(-4, 9)), -4.0, kEps);
}

TEST(PlaneLines, ProjectsBetween) {
  const CGPoint a(0, 0);
  const CGPoint b(10, 0);
  EXPECT_TRUE(bProjectsBetween(CGPoint(5, 3), a, b));
  EXPECT_TRUE(bProjectsBetween(CGPoint(0, -7), a, b));
  EXPECT_FALSE(bProjectsBetween(CGPoint(10.5, 0), a, b));
  EXPECT_TRUE(bProjectsBetween(CGPoint(5, 3), b, a));
  EXPECT_FALSE(bProjectsBetween(CGPoint(-0.5, 3), b, a));
  // Coincident a and b: direction 0, a plain x range test.
  EXPECT_FALSE(bProjectsBetween(CGPoint(5, 3), a, a));
}

TEST(PlaneFeet, FootIsWrittenEvenOffTheSegment) {
  CGPoint f(0, 0, 77);
  EXPECT_FALSE(bPerpFoot(CGPoint(0, 0), CGPoint(10, 0), CGPoint(15, 4), f));
  ExpectXY(f, 15, 0);
  EXPECT_EQ(f.z, 77.0);  // z of the output is left alone
  EXPECT_TRUE(bPerpFoot(CGPoint(10, 10), CGPoint(0, 0), CGPoint(0, 10), f));
  ExpectXY(f, 5, 5);
  EXPECT_TRUE(bPerpFoot(CGPoint(3, 0), CGPoint(3, 10), CGPoint(-2, 4), f));  // vertical
  ExpectXY(f, 3, 4);
  EXPECT_TRUE(bPerpFoot(CGPoint(0, 0), CGPoint(10, 0), CGPoint(10.000009, 4), f));  // within 0.00001
  EXPECT_FALSE(bPerpFoot(CGPoint(0, 0), CGPoint(10, 0), CGPoint(10.0001, 4), f));
}

TEST(PlaneIntersections, SegmentsMeetingAtACommonEnd) {
  CGPoint x;
  EXPECT_TRUE(bSegIntersect(CGPoint(0, 0), CGPoint(10, 0), CGPoint(10, 0), CGPoint(10, 10), x));
  ExpectXY(x, 10, 0);
  // Stopping 0.001 short of the other segment: no crossing, though the point is written.
  EXPECT_FALSE(bSegIntersect(CGPoint(0, 0), CGPoint(10, 0), CGPoint(10, 0.001), CGPoint(10, 10), x));
  ExpectXY(x, 10, 0, 1e-9);
  // A crossing d beyond an end makes the two end distances exceed the length
  // by 2d, which the 0.0005 allowance takes only for d below 0.00025.
  EXPECT_TRUE(bSegIntersect(CGPoint(0, 0), CGPoint(10, 0), CGPoint(10, 0.0002), CGPoint(10, 10), x));
  EXPECT_FALSE(bSegIntersect(CGPoint(0, 0), CGPoint(10, 0), CGPoint(10, 0.0003), CGPoint(10, 10), x));
  EXPECT_TRUE(bSegIntersect(CGPoint(0, 0), CGPoint(10, 10), CGPoint(0, 10), CGPoint(10, 0), x));
  ExpectXY(x, 5, 5);
}

TEST(PlaneIntersections, ParallelLinesWriteTheMidpointOfTheirFirstPoints) {
  CGPoint x(0, 0, 5);
  EXPECT_FALSE(bIntersectDir(CGPoint(0, 0), 30, CGPoint(10, 20), 210, x));
  ExpectXY(x, 5, 10);
  EXPECT_EQ(x.z, 5.0);
  double dx = 0;
  double dy = 0;
  // Collinear segments, both horizontal.
  EXPECT_FALSE(bIntersectLinesXY(0, 0, 10, 0, 20, 0, 30, 0, dx, dy));
  EXPECT_EQ(dx, 10.0);
  // Nearly vertical both (within 0.001) counts as parallel even when D is large.
  EXPECT_FALSE(bIntersectLinesXY(0, 0, 0.0009, 1e6, 5, 0, 5.0009, -1e6, dx, dy));
  EXPECT_TRUE(bIntersectDir(CGPoint(0, 0), 0, CGPoint(5, 5), 90, x));
  ExpectXY(x, 5, 0, 1e-6);
}

TEST(PlaneIntersections, CutSegmentByDirectionAndRay) {
  CGPoint x;
  EXPECT_TRUE(bCutSegByDir(CGPoint(0, 0), CGPoint(10, 0), CGPoint(4, 5), 90, x));
  ExpectXY(x, 4, 0, 1e-6);
  EXPECT_TRUE(bCutSegByDir(CGPoint(0, 0), CGPoint(10, 0), CGPoint(10.04, 5), 90, x));
  EXPECT_FALSE(bCutSegByDir(CGPoint(0, 0), CGPoint(10, 0), CGPoint(10.06, 5), 90, x));
  double dx = 0;
  double dy = 0;
  EXPECT_TRUE(bSegCrossRay(0, 0, 10, 0, 4, 5, 270, dx, dy));
  EXPECT_FALSE(bSegCrossRay(0, 0, 10, 0, 4, 5, 90, dx, dy));  // pointing away
}

TEST(PlaneOverlap, CollinearSegments) {
  struct Case {
    CGPoint a1, a2, b1, b2;
    bool bFound;
    double x1, x2;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {10, 0}, {20, 0}, true, 10, 10},  // touching: one point twice
      {{0, 0}, {10, 0}, {2, 0}, {6, 0}, true, 2, 6},      // both feet inside
      {{0, 0}, {10, 0}, {6, 0}, {2, 0}, true, 6, 2},
      {{0, 0}, {10, 0}, {-5, 0}, {4, 0}, true, 0, 4},    // only the second inside, first behind
      {{0, 0}, {10, 0}, {15, 0}, {4, 0}, true, 4, 10},   // only the second inside, first ahead
      {{0, 0}, {10, 0}, {4, 0}, {-5, 0}, true, 0, 4},    // only the first inside
      {{0, 0}, {10, 0}, {-5, 0}, {15, 0}, true, 0, 10},  // the first lies inside the second
      {{0, 0}, {10, 0}, {12, 0}, {15, 0}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b1.sFormat(2) + " / " + c.b2.sFormat(2));
    CGPoint o1(99, 99, 99);
    CGPoint o2(99, 99, 99);
    EXPECT_EQ(bCollinearOverlap(c.a1, c.a2, c.b1, c.b2, o1, o2), c.bFound);
    if (!c.bFound) continue;
    ExpectXY(o1, c.x1, 0);
    ExpectXY(o2, c.x2, 0);
  }
  // Ends taken from the first segment keep their z; feet have z = 0.
  CGPoint o1;
  CGPoint o2;
  ASSERT_TRUE(bCollinearOverlap(CGPoint(0, 0, 7), CGPoint(10, 0, 8), CGPoint(-5, 0, 1), CGPoint(4, 0, 2), o1, o2));
  EXPECT_EQ(o1.z, 7.0);
  EXPECT_EQ(o2.z, 0.0);
}

TEST(PlaneRotation, RotationsAndPolarPoints) {
  CGPoint r(0, 0, 3);
  vRotateAbout(CGPoint(1, 1), CGPoint(2, 1), 90, r);
  ExpectXY(r, 1, 2, 1e-9);
  EXPECT_EQ(r.z, 3.0);
  // In place.
  CGPoint p(10, 0);
  vRotateAbout(CGPoint(0, 0), p, 180, p);
  ExpectXY(p, -10, 0, 1e-9);
  vRotateAbout(CGPoint(0, 0), p, 720 + 90, p);  // whole turns are reduced first
  ExpectXY(p, 0, -10, 1e-9);
  CGPoint q(0, 0, 9);
  vPolarPnt(CGPoint(1, 2, 5), 10, 30, q);
  ExpectXY(q, 1 + 10 * std::cos(30 * 3.14159265359 / 180), 2 + 10 * std::sin(30 * 3.14159265359 / 180), 1e-12);
  EXPECT_EQ(q.z, 9.0);
}

TEST(PlaneRotation, PickCandidate) {
  CGPoint out;
  // b lies nearer p than a: they swap, then a (now the former b) is kept
  // unless the other lies far from q.
  vPickCandidate(CGPoint(0, 0), CGPoint(100, 0), CGPoint(50, 0), CGPoint(1, 0), out);
  ExpectXY(out, 1, 0);
  vPickCandidate(CGPoint(0, 0), CGPoint(100, 0), CGPoint(10, 0), CGPoint(95, 0), out);
  ExpectXY(out, 95, 0);
}

}  // namespace plane_test
