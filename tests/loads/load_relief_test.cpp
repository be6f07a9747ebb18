// The grid of a load area's relief in 3-D: lines at multiples of 200 in plan
// coordinates, whatever the polygon's position, with the ends of a line added
// where they are off the grid; the relief's height over a point.
#include <gtest/gtest.h>

#include <vector>

#include "opengl/load_area_3d.h"

namespace {

TEST(LoadRelief, GridPointsAlongALine) {
  struct {
    const char* name;
    CGPoint a, b;
    std::vector<double> expected;  // the coordinate that counts
  } cases[] = {
      {"upright, ends off the grid", CGPoint(10, 50, 0), CGPoint(10, 450, 0), {50, 200, 400, 450}},
      {"upright, drawn downwards", CGPoint(10, 450, 0), CGPoint(10, 50, 0), {50, 200, 400, 450}},
      {"ends on the grid", CGPoint(0, 200, 0), CGPoint(0, 600, 0), {200, 400, 600}},
      {"within 0.1 of the grid", CGPoint(0, 199.95, 0), CGPoint(0, 400.05, 0), {200, 400}},
      {"shorter than a step: both ends", CGPoint(0, 250, 0), CGPoint(0, 350, 0), {250, 350}},
      {"horizontal: x counts", CGPoint(-150, 70, 0), CGPoint(250, 70, 0), {-150, 0, 200, 250}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CGPoint> pnts;
    vGetReliefGridPoints(c.a, c.b, pnts);
    ASSERT_EQ(pnts.size(), c.expected.size());
    const bool bX = c.a.y == c.b.y;
    for (size_t i = 0; i < pnts.size(); ++i) EXPECT_NEAR(bX ? pnts[i].x : pnts[i].y, c.expected[i], 0.1);
  }
}

TEST(LoadRelief, HeightOverAPoint) {
  CRLoadRelief relief;
  relief.dHeight = 2500;
  EXPECT_DOUBLE_EQ(relief.dZ(CGPoint(1, 2, 0)), 2500) << "no load: flat at the area's height";
  relief.dScale = 100;
  relief.fnTotalLoad = [](const CGPoint& p) { return p.x / 1000; };
  EXPECT_DOUBLE_EQ(relief.dZ(CGPoint(1500, 0, 0)), 2650);
}

}  // namespace
