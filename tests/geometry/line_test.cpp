/*
 * Pins down the behaviour of the segment type `CGLine` and the half-plane type `CGHalfPlane` with
 * coordinates simple enough to check by hand. Several tests set a value just inside a tolerance
 * next to one on its limit, so a changed threshold or a swapped < and <= shows up. Others separate
 * what is measured in plan from what uses the height, and the bounded segment from its unlimited
 * extension. The tests build their own objects and share no state, so their order does not matter.
 */
#include "geometry/line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/exceptions.h"

namespace {

TEST(CGLine, EndAccessRaisesOutsideZeroAndOne) {
  CGLine ln(CGPoint(1, 2, 3), CGPoint(4, 5, 6));
  EXPECT_EQ(ln.vGetPnt(1).x, 4.0);
  // Index 0 and `vGetStartOrEnd(true)` must name the same end: the write here is read back there.
  ln.vSetPnt(0, CGPoint(7, 8, 9));
  EXPECT_EQ(ln.vGetStartOrEnd(true).x, 7.0);
  EXPECT_THROW(ln.vGetPnt(2), CInvalidArgException);
  EXPECT_THROW(ln.vGetPnt(-1), CInvalidArgException);
  EXPECT_THROW(ln.vSetPnt(2, CGPoint()), CInvalidArgException);
}

TEST(CGLine, TextForms) {
  // The double nearest to 4.005 lies slightly below it, so two decimals give 4.00 and not 4.01.
  const CGLine ln(CGPoint(1, 2, 3), CGPoint(4.005, 5, 6));
  EXPECT_EQ(ln.sFormat(1), "1.00 - 4.00");
  EXPECT_EQ(ln.sFormat(2), "1.00, 2.00 - 4.00, 5.00");
  EXPECT_EQ(ln.sFormat(3), "1.00, 2.00, 3.00 - 4.00, 5.00, 6.00");
  EXPECT_EQ(ln.sFormat(4), "");
  EXPECT_EQ(ln.sFormat(0), "");
}

TEST(CGLine, SlopeIsVerticalBelowAPlanLengthOfOneTenth) {
  EXPECT_EQ(CGLine(CGPoint(0, 0, 5), CGPoint(0.05, 0, 5)).dSlope(), 90.0);
  EXPECT_EQ(CGLine(CGPoint(0, 0, 5), CGPoint(0.0999, 0, 5)).dSlope(), 90.0);
  // The limit itself no longer counts as vertical: with equal heights the slope drops from 90 to
  // 0.
  EXPECT_EQ(CGLine(CGPoint(0, 0, 5), CGPoint(0.1, 0, 5)).dSlope(), 0.0);
  EXPECT_NEAR(CGLine(CGPoint(0, 0, 100), CGPoint(100, 0, 0)).dSlope(), -45.0, 1e-9);
}

TEST(CGLine, HeightAlongTheLineExtrapolates) {
  const CGLine ln(CGPoint(0, 0, 1000), CGPoint(4000, 0, 2000));
  EXPECT_NEAR(ln.dHeightAt(CGPoint(2000, 300)), 1500.0, 1e-9);
  // 6000 of 4000 along gives 1000 + 1.5 * 1000 = 2500; the 50 sideways has no effect.
  EXPECT_NEAR(ln.dHeightAt(CGPoint(6000, -50)), 2500.0, 1e-9);
  EXPECT_NEAR(ln.dHeightAt(CGPoint(-4000, 0)), 0.0, 1e-9);
  // Below 0.01 of plan length: the mean of the two heights.
  EXPECT_EQ(CGLine(CGPoint(0, 0, 1000), CGPoint(0.009, 0, 2000)).dHeightAt(CGPoint(50, 50)), 1500.0);
  // A turned line: position along it.
  const CGLine diag(CGPoint(0, 0, 0), CGPoint(30, 40, 500));
  EXPECT_NEAR(diag.dPosOf(CGPoint(30, 40)), 50.0, 1e-9);
  // (15, 20) lies 25 along a plan length of 50, so half of the 500 rise.
  EXPECT_NEAR(diag.dHeightAt(CGPoint(15, 20)), 250.0, 1e-9);
}

TEST(CGLine, SameTestsKeepTheOrder) {
  const CGLine ln(CGPoint(0, 0), CGPoint(10, 0));
  EXPECT_FALSE(ln.bSame2D(ln.vGetReversed()));
  EXPECT_TRUE(ln.bSame2D(CGLine(CGPoint(0.4, -0.4, 9), CGPoint(10.4, 0))));
  // The tolerance applies to x and y separately: both differ by 0.49, although the distance is
  // about 0.69.
  EXPECT_TRUE(ln.bIsEnd(CGPoint(10.49, 0.49)));
  EXPECT_FALSE(ln.bIsEnd(CGPoint(10.5, 0)));
  EXPECT_TRUE(ln.bOnLine(CGPoint(5, 0.0499)));
  EXPECT_FALSE(ln.bOnLine(CGPoint(5, 0.05)));
}

TEST(CGLine, FootOnlyCarriesTheHeightOnTheSegment) {
  const CGLine ln(CGPoint(0, 0), CGPoint(10, 0));
  const CGPoint inside = ln.vGetFoot(CGPoint(4, 3, 55));
  EXPECT_EQ(inside.x, 4.0);
  EXPECT_EQ(inside.z, 55.0);
  // The foot is still found on the extended line, but the point's height 55 is not taken over.
  const CGPoint beyond = ln.vGetFoot(CGPoint(14, 3, 55));
  EXPECT_EQ(beyond.x, 14.0);
  EXPECT_EQ(beyond.y, 0.0);
  EXPECT_EQ(beyond.z, 0.0);
  CGPoint out(0, 0, 1);
  // A foot beyond the end fails and must leave the output point untouched.
  EXPECT_FALSE(ln.bProject(CGPoint(14, 3, 55), out));
  EXPECT_EQ(out.z, 1.0);
  // The output may be the input.
  CGPoint p(4, 3, 55);
  EXPECT_TRUE(ln.bProject(p, p));
  EXPECT_EQ(p.y, 0.0);
  EXPECT_EQ(p.z, 55.0);
}

TEST(CGLine, SidesNormalsAndParallels) {
  const CGLine ln(CGPoint(0, 0), CGPoint(10, 0));
  EXPECT_TRUE(ln.bIsLeft(CGPoint(5, 1)));
  EXPECT_FALSE(ln.bIsLeft(CGPoint(5, -1)));
  EXPECT_FALSE(ln.bIsLeft(CGPoint(50, 0)));
  EXPECT_EQ(ln.dNormalTowards(CGPoint(5, 1)), 90.0);
  EXPECT_EQ(ln.dNormalTowards(CGPoint(5, -1)), -90.0);  // not normalised
  // The reference point only picks the side: it is 1 away on the right, the parallel runs 3 away
  // at y = -3.
  const CGLine par = ln.vParallelTowards(3, CGPoint(5, -1, 0));
  EXPECT_NEAR(par.m_pntStart.y, -3.0, 1e-9);
  EXPECT_NEAR(par.m_pntEnd.x, 10.0, 1e-9);
  // Opposite directions count as parallel, while 0.01 over a length of 10 (about 0.06 degrees) is
  // already too much.
  EXPECT_TRUE(ln.bParallel(CGLine(CGPoint(0, 5), CGPoint(-10, 5))));
  EXPECT_FALSE(ln.bParallel(CGLine(CGPoint(0, 5), CGPoint(10, 5.01))));
}

TEST(CGLine, ShiftKeepsEachEndsHeight) {
  const CGLine ln(CGPoint(0, 0, 1), CGPoint(10, 0, 2));
  const CGLine s = ln.vShift(5, 90);
  EXPECT_NEAR(s.m_pntStart.y, 5.0, 1e-9);
  EXPECT_EQ(s.m_pntStart.z, 1.0);
  EXPECT_EQ(s.m_pntEnd.z, 2.0);
}

TEST(CGLine, PointAtDistanceIsMeasuredInSpace) {
  const CGLine ln(CGPoint(0, 0, 0), CGPoint(30, 0, 40));
  // The length in space is 50, so 25 is halfway, at x = 15; measured in plan it would be x = 25.
  const CGPoint p = ln.vPntAtDist(25);
  EXPECT_NEAR(p.x, 15.0, 1e-12);
  EXPECT_NEAR(p.z, 20.0, 1e-12);
  // A line without length answers its start rather than NaN.
  const CGPoint q = CGLine(CGPoint(1, 2, 3), CGPoint(1, 2, 3)).vPntAtDist(5);
  EXPECT_EQ(q.x, 1.0);
  EXPECT_EQ(q.z, 3.0);
}

TEST(CGLine, CrossingsCutsAndOverlaps) {
  const CGLine ln(CGPoint(0, 0), CGPoint(10, 0));
  CGPoint x;
  EXPECT_TRUE(ln.bCrossing(CGLine(CGPoint(3, -1), CGPoint(3, 1)), x));
  // The extended lines would meet at (3, 0), but the other segment starts at y = 1.
  EXPECT_FALSE(ln.bCrossing(CGLine(CGPoint(3, 1), CGPoint(3, 5)), x));
  // Direction 90 points away from the line here, so the cut is also found backwards from the
  // point.
  EXPECT_NEAR(ln.vGetCutDir(CGPoint(7, 4), 90).x, 7.0, 1e-6);
  CGLine overlap;
  ASSERT_TRUE(ln.bGetOverlap(CGLine(CGPoint(5, 0), CGPoint(20, 0)), overlap));
  EXPECT_NEAR(overlap.m_pntStart.x, 5.0, 1e-9);
  EXPECT_NEAR(overlap.m_pntEnd.x, 10.0, 1e-9);
}

TEST(CGHalfPlane, PointsOnTheLineCountAsNotPositive) {
  const CGPoint o(0, 0);
  // Reference on the left: a point on the line is on the other side.
  const CGHalfPlane left(o, 0, CGPoint(3, 2));
  // The point lies behind the origin, so the dividing line runs both ways from it.
  EXPECT_TRUE(left.bSameSide(CGPoint(-40, 0.5)));
  EXPECT_FALSE(left.bSameSide(CGPoint(20, 0)));
  EXPECT_FALSE(left.bSameSide(CGPoint(20, -3)));
  // Reference not on the left (on the line or to the right): a point on the line joins it.
  const CGHalfPlane onLine(o, 0, CGPoint(-7, 0));
  EXPECT_TRUE(onLine.bSameSide(CGPoint(20, 0)));
  EXPECT_TRUE(onLine.bSameSide(CGPoint(20, -3)));
  EXPECT_FALSE(onLine.bSameSide(CGPoint(20, 3)));
}

}  // namespace
