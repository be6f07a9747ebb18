#include "geometry/circle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/plane.h"

namespace {

void ExpectXY(const CGPoint& p, double x, double y, double eps = 1e-6) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

TEST(Circles, ThroughThreePoints) {
  CGPoint c;
  double r = 0;
  ASSERT_TRUE(bCircle3Pnt(CGPoint(0, 0), CGPoint(10, 0), CGPoint(0, 10), c, r));
  ExpectXY(c, 5, 5);
  EXPECT_NEAR(r, 7.0711, 1e-4);
  EXPECT_FALSE(bCircle3Pnt(CGPoint(0, 0), CGPoint(10, 0), CGPoint(20, 0), c, r));
  EXPECT_FALSE(bCircle3Pnt(CGPoint(0, 0), CGPoint(10, 0), CGPoint(5, 0), c, r));  // turning back
  // First two points on a vertical: the centre's x comes from the second equation.
  ASSERT_TRUE(bCircle3Pnt(CGPoint(0, 0), CGPoint(0, 10), CGPoint(10, 10), c, r));
  ExpectXY(c, 5, 5);
}

TEST(Circles, CentreFromTwoPointsAndARadius) {
  CGPoint c(0, 0, 4);
  ASSERT_TRUE(bArcCentre(CGPoint(0, 0), CGPoint(10, 0), 5, c));
  ExpectXY(c, 5, 0);
  EXPECT_EQ(c.z, 4.0);
  EXPECT_FALSE(bArcCentre(CGPoint(0, 0), CGPoint(10, 0), 4, c));
  ASSERT_TRUE(bArcCentre(CGPoint(0, 0), CGPoint(10, 0), 13, c));
  ExpectXY(c, 5, -12);
  ASSERT_TRUE(bArcCentre(CGPoint(10, 0), CGPoint(0, 0), 13, c));  // right of the reversed direction
  ExpectXY(c, 5, 12);
  EXPECT_FALSE(bArcCentre(CGPoint(1, 1), CGPoint(1.0009, 1), 5, c));
}

TEST(Arcs, OnArcIncludesBothEndsCounterClockwise) {
  EXPECT_TRUE(bOnArc(0, 0, 350, 10, 10, 0));
  EXPECT_TRUE(bOnArc(0, 0, 0, 90, 0, 10));
  EXPECT_TRUE(bOnArc(0, 0, 0, 90, 10, 0));
  EXPECT_FALSE(bOnArc(0, 0, 0, 90, -10, 0));
  EXPECT_FALSE(bOnArc(0, 0, 90, 0, 10, 10));  // the long way round misses 45
  CGPoint out;
  EXPECT_TRUE(bProjectOntoArc(CGPoint(20, 20), CGPoint(0, 0), CGPoint(10, 0), CGPoint(0, 10), out));
  ExpectXY(out, 10 / std::sqrt(2.0), 10 / std::sqrt(2.0));
  EXPECT_FALSE(bProjectOntoArc(CGPoint(-20, -20), CGPoint(0, 0), CGPoint(10, 0), CGPoint(0, 10), out));
}

TEST(Crossings, SegmentWithCircle) {
  CGPoint a;
  CGPoint b;
  const CGPoint c(0, 0);
  EXPECT_EQ(nSegCircle(CGPoint(-20, 0), CGPoint(20, 0), c, 10, a, b), 2);
  ExpectXY(a, 10, 0);
  ExpectXY(b, -10, 0);
  // Ending exactly on the circle counts that point.
  EXPECT_EQ(nSegCircle(CGPoint(0, 0), CGPoint(10, 0), c, 10, a, b), 1);
  ExpectXY(a, 10, 0);
  // Starting outside and ending inside: the valid root goes to the first output.
  EXPECT_EQ(nSegCircle(CGPoint(0, 0), CGPoint(-20, 0), c, 10, a, b), 1);
  ExpectXY(a, -10, 0);
  // Tangent: one point.
  EXPECT_EQ(nSegCircle(CGPoint(-20, 10), CGPoint(20, 10), c, 10, a, b), 1);
  ExpectXY(a, 0, 10);
  EXPECT_EQ(nSegCircle(CGPoint(-20, 11), CGPoint(20, 11), c, 10, a, b), 0);
  EXPECT_EQ(nSegCircle(CGPoint(-1, 0), CGPoint(1, 0), c, 10, a, b), 0);       // inside
  EXPECT_EQ(nSegCircle(CGPoint(5, 5), CGPoint(5.01, 5.01), c, 10, a, b), 0);  // too short
}

TEST(Crossings, TwoCircles) {
  CGPoint a;
  CGPoint b;
  EXPECT_EQ(nCircleCircle(CGPoint(0, 0), 5, CGPoint(10, 0), 5, a, b), 1);  // touching from outside
  ExpectXY(a, 5, 0);
  EXPECT_EQ(nCircleCircle(CGPoint(0, 0), 5, CGPoint(0, 0), 7, a, b), 0);   // concentric
  EXPECT_EQ(nCircleCircle(CGPoint(0, 0), 5, CGPoint(20, 0), 5, a, b), 0);  // apart
  EXPECT_EQ(nCircleCircle(CGPoint(0, 0), 5, CGPoint(8, 0), 5, a, b), 2);
  ExpectXY(a, 4, 3);
  ExpectXY(b, 4, -3);
}

TEST(Crossings, SegmentWithArc) {
  CGPoint a;
  CGPoint b;
  const CGPoint c(0, 0);
  // Upper half arc from 0 to 180: a horizontal through y = 5 meets it twice.
  EXPECT_EQ(nSegArc(CGPoint(-20, 5), CGPoint(20, 5), c, CGPoint(10, 0), CGPoint(-10, 0), a, b), 2);
  // A vertical through x = 5 meets the circle twice, the arc once (the upper point, moved first).
  EXPECT_EQ(nSegArc(CGPoint(5, -20), CGPoint(5, 20), c, CGPoint(10, 0), CGPoint(-10, 0), a, b), 1);
  EXPECT_GT(a.y, 0.0);
  EXPECT_EQ(nSegArc(CGPoint(-20, -5), CGPoint(20, -5), c, CGPoint(10, 0), CGPoint(-10, 0), a, b), 0);
  // Missing the circle altogether: 0, whatever the output points held before.
  CGPoint below(0, -10);
  CGPoint other(3, 3);
  EXPECT_EQ(nSegArc(CGPoint(100, 100), CGPoint(200, 100), c, CGPoint(10, 0), CGPoint(-10, 0), below, other), 0);
  ExpectXY(below, 0, -10);
  // Start and end directions 0.05 degrees apart: taken as the whole circle.
  const double r = 0.05 * 3.14159265359 / 180.0;
  EXPECT_EQ(
      nSegArc(CGPoint(-20, -5), CGPoint(20, -5), c, CGPoint(10, 0), CGPoint(10 * std::cos(r), 10 * std::sin(r)), a, b),
      2);
}

TEST(Crossings, ArcsWithArcsAndCircles) {
  CGPoint a;
  CGPoint b;
  // Circles of radius 5 at (0,0) and (8,0) cross at (4, 3) and (4, -3).
  const CGPoint c1(0, 0);
  const CGPoint c2(8, 0);
  // Upper half of the first, whole-left half of the second (90 to 270).
  EXPECT_EQ(nArcArc(c1, CGPoint(5, 0), CGPoint(-5, 0), c2, CGPoint(8, 5), CGPoint(8, -5), a, b), 1);
  ExpectXY(a, 4, 3);
  // Lower half of the first: the second point moves up to first.
  EXPECT_EQ(nArcCircle(c1, CGPoint(-5, 0), CGPoint(5, 0), c2, 5, a, b), 1);
  ExpectXY(a, 4, -3);
  EXPECT_EQ(nArcCircle(c1, CGPoint(0, 5), CGPoint(0, -5), c2, 5, a, b), 0);  // the left half
  EXPECT_EQ(nArcCircle(c1, CGPoint(0, -5), CGPoint(0, 5), c2, 5, a, b), 2);  // the right half
}

TEST(ArcMeasures, LengthsAndExtremes) {
  EXPECT_NEAR(dArcLength(90, 90, 10), 62.83, 0.005);
  EXPECT_NEAR(dArcLength(350, 10, 10), 3.49, 0.005);
  EXPECT_NEAR(dArcLength(0, 90, 10), 2 * 3.14159265359 * 10 / 4, 1e-12);
  EXPECT_NEAR(dArcLengthPnts(CGPoint(0, 10), CGPoint(10, 0), CGPoint(0, 0), 10), 3 * 2 * 3.14159265359 * 10 / 4, 1e-9);
  EXPECT_EQ(dLeftmostOfArc(80, 200), 180.0);
  EXPECT_EQ(dLeftmostOfArc(10, 60), 60.0);
  EXPECT_EQ(dLeftmostOfArc(-280, 60), 80.0);  // brought into [0, 360) first
  EXPECT_EQ(dRightmostOfArc(300, 40), 0.0);
  EXPECT_EQ(dRightmostOfArc(100, 160), 100.0);
  EXPECT_EQ(dLowestOfArc(150, 330), 270.0);
  EXPECT_EQ(dLowestOfArc(10, 60), 10.0);
  EXPECT_EQ(dHighestOfArc(30, 120), 90.0);
  EXPECT_EQ(dHighestOfArc(200, 250), 200.0);
}

TEST(ArcMeasures, SpreadPointsEvenlyKeepsTheirHeights) {
  CGPointArray pts;
  for (int i = 0; i < 3; ++i) pts.Add(CGPoint(0, 0, i));
  vSpreadOnArc(CGPoint(10, 0), CGPoint(-10, 0), CGPoint(0, 0), 10, pts);
  ExpectXY(pts[0], 10, 0);
  ExpectXY(pts[1], 0, 10);
  ExpectXY(pts[2], -10, 0);
  EXPECT_EQ(pts[2].z, 2.0);
  // Equal start and end make a full circle.
  CGPointArray full;
  for (int i = 0; i < 5; ++i) full.Add(CGPoint());
  vSpreadOnArc(CGPoint(10, 0), CGPoint(10, 0), CGPoint(0, 0), 10, full);
  ExpectXY(full[2], -10, 0);
  ExpectXY(full[4], 10, 0);
  // A single point stands at the start.
  CGPointArray one;
  one.Add(CGPoint());
  vSpreadOnArc(CGPoint(0, 10), CGPoint(-10, 0), CGPoint(0, 0), 10, one);
  ExpectXY(one[0], 0, 10);
}

TEST(RectangleTests, ClassifyLinesArcsAndCircles) {
  const CGRect rc(0, 10, 20, 0);
  struct Case {
    int nType;
    bool bInsideOnly;
    CGPoint p1, p2, c;
    double r;
    int nExpected;
  };
  const Case cases[] = {
      {1, false, {1, 1}, {5, 5}, {}, 0, 1},
      {1, false, {1, 1}, {30, 5}, {}, 0, 2},  // inside to outside
      {4, false, {30, 5}, {1, 1}, {}, 0, 2},
      {1, false, {-5, 5}, {25, 5}, {}, 0, 3},  // through, both ends outside
      {1, true, {-5, 5}, {25, 5}, {}, 0, 0},
      {1, false, {-5, 15}, {25, 15}, {}, 0, 0},
      {1, false, {0, 0}, {20, 10}, {}, 0, 1},      // border counts as inside
      {2, false, {13, 5}, {7, 5}, {10, 5}, 0, 1},  // upper half arc inside
      {2, false, {15, 5}, {30, 5}, {22.5, 5}, 0, 2},
      {2, false, {18, 5}, {2, 5}, {10, 5}, 0, 4},     // upper half of radius 8 leaves through the top
      {2, false, {-5, -2}, {-5, 12}, {-5, 5}, 0, 3},  // right half reaches in
      {3, false, {10, 5}, {10, 5}, {10, 5}, 3, 1},
      {3, false, {10, 5}, {10, 5}, {10, 5}, 8, 4},
      {3, false, {50, 50}, {50, 50}, {50, 50}, 3, 0},
      {3, false, {-5, 5}, {-5, 5}, {-5, 5}, 7, 3},
      {5, false, {1, 1}, {5, 5}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.nType << " " << c.p1.sFormat(2) << " " << c.p2.sFormat(2));
    EXPECT_EQ(nClassifyInRect(c.nType, c.bInsideOnly, rc.left, rc.top, rc.right, rc.bottom, c.p1, c.p2, c.c, c.r),
              c.nExpected);
  }
  EXPECT_EQ(nClassifyLineInRect(1, false, rc, CGPoint(-5, 5), CGPoint(25, 5)), 3);
  // A line touching the border from outside within the 0.001 widening.
  EXPECT_EQ(nClassifyLineInRect(1, false, rc, CGPoint(-5, -5), CGPoint(5, 5)), 2);
}

TEST(RectangleTests, CircleCrossingsWithTheBorder) {
  const CGRect rc(0, 10, 20, 0);
  CGPointArray pts;
  pts.Add(CGPoint(99, 99));
  EXPECT_EQ(nCircleRectCrossings(rc, CGPoint(10, 5), 2, pts), 0);
  EXPECT_TRUE(pts.IsEmpty());
  EXPECT_EQ(nCircleRectCrossings(rc, CGPoint(100, 100), 2, pts), -1);
  EXPECT_EQ(nCircleRectCrossings(rc, CGPoint(10, 0), 2, pts), 2);
  // Through a corner: the corner once.
  EXPECT_EQ(nCircleRectCrossings(rc, CGPoint(-3, -4), 5, pts), 1);
  ExpectXY(pts[0], 0, 0);
  EXPECT_EQ(nCircleRectCrossings(rc, CGPoint(10, 5), 6, pts), 4);
}

}  // namespace
