// Crossings and arc tests at the ends, with points computed the way drawing
// code computes them (through sines and cosines, so a few units in the last
// place off the exact value): an end of an arc is on the arc, a segment that
// starts on a circle and leaves it crosses it once, there.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/circle.h"
#include "geometry/plane.h"

namespace {

constexpr double kPi = 3.14159265359;

CGPoint OnCircle(const CGPoint& c, double r, double dDegrees) {
  const double a = dDegrees * kPi / 180.0;
  return CGPoint(c.x + r * std::cos(a), c.y + r * std::sin(a));
}

// Arcs of several sweeps, one crossing the zero direction, at centres away from the origin.
struct ArcCase {
  CGPoint c;
  double r, a1, a2;
};
const ArcCase kArcs[] = {
    {{0, 0}, 1000, 30, 120},     {{1234.5, -678.9}, 2500, 10, 350}, {{-5000, 7000}, 333.3, 300, 45},
    {{0.1, 0.2}, 1, 0, 90},      {{50000, 50000}, 12345, 91, 269},  {{-3, -4}, 5000, 179.99, 180.01},
    {{100, 100}, 100, 270, 271}, {{7, 7}, 4000, 45, 225},
};

TEST(ArcEnds, BothEndsAreOnTheArc) {
  for (const ArcCase& a : kArcs) {
    const CGPoint s = OnCircle(a.c, a.r, a.a1);
    const CGPoint e = OnCircle(a.c, a.r, a.a2);
    const double d1 = dGetDirection(a.c, s);
    const double d2 = dGetDirection(a.c, e);
    SCOPED_TRACE(testing::Message() << "arc " << a.a1 << " to " << a.a2 << " r " << a.r);
    EXPECT_TRUE(bOnArc(a.c.x, a.c.y, d1, d2, s.x, s.y)) << "start";
    EXPECT_TRUE(bOnArc(a.c.x, a.c.y, d1, d2, e.x, e.y)) << "end";
    // Just outside each end is off the arc (unless the arc is nearly the whole circle).
    if (std::fabs(dNormAngle360(a.a2 - a.a1)) < 359.0) {
      const CGPoint before = OnCircle(a.c, a.r, a.a1 - 0.5);
      const CGPoint after = OnCircle(a.c, a.r, a.a2 + 0.5);
      EXPECT_FALSE(bOnArc(a.c.x, a.c.y, d1, d2, before.x, before.y));
      EXPECT_FALSE(bOnArc(a.c.x, a.c.y, d1, d2, after.x, after.y));
    }
  }
}

// A segment from a point of the circle straight outwards crosses the circle
// once, at its start; one from the circle through the middle crosses twice.
TEST(CircleCrossings, SegmentStartingOnTheCircle) {
  const CGPoint centres[] = {{0, 0}, {1234.5, -678.9}, {-5000, 7000}, {0.1, 0.2}};
  for (const CGPoint& c : centres) {
    for (double r : {1.0, 333.3, 2500.0}) {
      for (double deg = 0; deg < 360; deg += 15) {
        SCOPED_TRACE(testing::Message() << "centre " << c.x << "," << c.y << " r " << r << " at " << deg);
        const CGPoint start = OnCircle(c, r, deg);
        const CGPoint out = OnCircle(c, 3 * r, deg + 10);
        CGPoint first;
        CGPoint second;
        ASSERT_EQ(nSegCircle(start, out, c, r, first, second), 1);
        EXPECT_NEAR(first.x, start.x, 1e-6 * r);
        EXPECT_NEAR(first.y, start.y, 1e-6 * r);
        // The same segment taken the other way round ends on the circle.
        ASSERT_EQ(nSegCircle(out, start, c, r, first, second), 1);
        EXPECT_NEAR(first.x, start.x, 1e-6 * r);
        const CGPoint opposite = OnCircle(c, 2 * r, deg + 180);
        EXPECT_EQ(nSegCircle(start, opposite, c, r, first, second), 2);
      }
    }
  }
}

// A segment that starts at an arc's end and leaves the circle meets the arc there.
TEST(ArcCrossings, SegmentFromTheArcsEnd) {
  for (const ArcCase& a : kArcs) {
    const CGPoint s = OnCircle(a.c, a.r, a.a1);
    const CGPoint e = OnCircle(a.c, a.r, a.a2);
    SCOPED_TRACE(testing::Message() << "arc " << a.a1 << " to " << a.a2);
    CGPoint first;
    CGPoint second;
    EXPECT_EQ(nSegArc(e, OnCircle(a.c, 2 * a.r, a.a2), a.c, s, e, first, second), 1) << "from the end";
    EXPECT_EQ(nSegArc(s, OnCircle(a.c, 2 * a.r, a.a1), a.c, s, e, first, second), 1) << "from the start";
  }
}

}  // namespace
