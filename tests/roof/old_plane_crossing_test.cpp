// An old plane answers where a segment crosses a level side of its outline:
// the crossing nearest to the segment's start, at the side's height, within
// 100000 of it; sloped sides never count.
#include <gtest/gtest.h>

#include "roof/old_plane.h"

namespace old_plane_crossing_test {

// Base line (0,0)-(10000,0) at height 0; the apex form has one outline point
// (5000,4000) at 2000, the box form two at (10000,4000) and (0,4000), both at 2000.
void vMakeApex(CRPlane& plane) {
  plane.m_pntBaseStart = CGPoint(0, 0, 0);
  plane.m_pntBaseEnd = CGPoint(10000, 0, 0);
  plane.vAddPoint(CGPoint(5000, 4000, 2000));
}
void vMakeBox(CRPlane& plane) {
  plane.m_pntBaseStart = CGPoint(0, 0, 0);
  plane.m_pntBaseEnd = CGPoint(10000, 0, 0);
  plane.vAddPoint(CGPoint(10000, 4000, 2000));
  plane.vAddPoint(CGPoint(0, 4000, 2000));
}

TEST(OldPlaneCrossing, TheLevelSideNearestToTheStart) {
  struct Case {
    const char* what;
    bool bBox;
    CGPoint p, q;
    bool bFound;
    CGPoint at;
  };
  const Case cases[] = {
      {"down across the base", false, {5000, 2000}, {5000, -1000}, true, {5000, 0, 0}},
      {"up across the top side", true, {5000, 2000}, {5000, 6000}, true, {5000, 4000, 2000}},
      {"across both: the base is nearer", true, {5000, -1000}, {5000, 5000}, true, {5000, 0, 0}},
      {"across both: the top is nearer", true, {5000, 5000}, {5000, -1000}, true, {5000, 4000, 2000}},
      {"stopping short of the base", false, {5000, 2000}, {5000, 1000}, false, {}},
      {"across a sloped side only", false, {7000, 1000}, {9000, 3000}, false, {}},
      {"the base too far away", false, {5000, 200000}, {5000, -1000}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRPlane plane;
    c.bBox ? vMakeBox(plane) : vMakeApex(plane);
    CGPoint out(-1, -1, -1);
    ASSERT_EQ(plane.bNearestCrossing(c.p, c.q, out), c.bFound);
    if (!c.bFound) continue;
    EXPECT_NEAR(out.x, c.at.x, 1e-6);
    EXPECT_NEAR(out.y, c.at.y, 1e-6);
    EXPECT_NEAR(out.z, c.at.z, 1e-6);
  }
}

}  // namespace old_plane_crossing_test
