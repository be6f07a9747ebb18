#include "geometry/polar_point.h"

#include <gtest/gtest.h>

namespace {

// The point keeps the start's height and lies the distance away in plan in
// the direction, counted anticlockwise from the x axis.
TEST(PolarAtHeight, DistanceAndDirectionInPlanAtTheStartsHeight) {
  const CGPoint start(1000, 2000, 2750);
  struct Case {
    double dDist, dAngle;
    double x, y;
  };
  const Case cases[] = {{500, 0, 1500, 2000}, {500, 90, 1000, 2500}, {200, 180, 800, 2000}, {300, -90, 1000, 1700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dAngle);
    const CGPoint p = pntPolarAtHeight(start, c.dDist, c.dAngle);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
    EXPECT_EQ(p.z, 2750);
  }
}

}  // namespace
