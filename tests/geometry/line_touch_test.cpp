#include "geometry/line_touch.h"

#include <gtest/gtest.h>

namespace {

// A segment meets another by crossing it or by ending on it; the point it
// answers is the crossing or the end that lies on the other.
TEST(CrossesOrTouches, CrossingsEndsAndMisses) {
  const CGLine other(CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
  struct Case {
    const char* pName;
    CGLine seg;
    bool bMeets;
    CGPoint pnt;
  };
  const Case cases[] = {
      {"crosses in the middle", CGLine(CGPoint(500, -100, 0), CGPoint(500, 100, 0)), true, CGPoint(500, 0, 0)},
      {"starts on the other", CGLine(CGPoint(200, 0.04, 0), CGPoint(200, 300, 0)), true, CGPoint(200, 0.04, 0)},
      {"ends on the other", CGLine(CGPoint(700, 300, 0), CGPoint(700, 0.03, 0)), true, CGPoint(700, 0.03, 0)},
      {"ends past it: the crossing", CGLine(CGPoint(800, 300, 0), CGPoint(800, -0.03, 0)), true, CGPoint(800, 0, 0)},
      {"stops short of it", CGLine(CGPoint(300, 300, 0), CGPoint(300, 0.2, 0)), false, CGPoint()},
      {"passes beyond its end", CGLine(CGPoint(1200, -100, 0), CGPoint(1200, 100, 0)), false, CGPoint()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    CGPoint pnt;
    ASSERT_EQ(bCrossesOrTouches(c.seg, other, pnt), c.bMeets);
    if (!c.bMeets) continue;
    EXPECT_NEAR(pnt.x, c.pnt.x, 1e-9);
    EXPECT_NEAR(pnt.y, c.pnt.y, 1e-9);
  }
}

// The ray's and the segment's parameters where their lines meet: t along the
// ray's step, u from the segment's start (0) to its end (1), whatever their
// signs; parallel lines have none.
TEST(RaySegmentParams, MeetingPlacesOfRayAndSegment) {
  struct Case {
    const char* pName;
    CGPoint o;
    double dx, dy;
    bool bMeets;
    double t, u;
  };
  const CGPoint a(0, 100, 0);
  const CGPoint b(400, 100, 0);
  const Case cases[] = {
      {"straight up into the middle", CGPoint(100, 0, 0), 0, 1, true, 100, 0.25},
      {"a longer step halves t", CGPoint(300, 0, 0), 0, 2, true, 50, 0.75},
      {"behind the ray", CGPoint(200, 300, 0), 0, 1, true, -200, 0.5},
      {"past the segment's end", CGPoint(800, 0, 0), 0, 1, true, 100, 2},
      {"parallel", CGPoint(0, 0, 0), 1, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    double t = 0;
    double u = 0;
    ASSERT_EQ(bRaySegmentParams(c.o, c.dx, c.dy, a, b, t, u), c.bMeets);
    if (!c.bMeets) continue;
    EXPECT_NEAR(t, c.t, 1e-9);
    EXPECT_NEAR(u, c.u, 1e-9);
  }
}

}  // namespace
