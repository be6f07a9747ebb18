// The direction a new dimension line takes from its measure points
// (horizontal, vertical, aligned), a line of one measure point, the test for
// measure points on one straight line, and the arc through two points that
// lie farther apart than its radius and than its diameter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation_support.h"

namespace {

using annotest::CMeasured;
using annotest::CProject;

// Two measure points within 0.1 in y make the line horizontal (direction 2,
// angle 0), within 0.1 in x vertical (1, angle 90); both or neither leave it
// aligned (0), its angle then the upright direction from the first to the
// last measure point.
TEST(DimensionDirection, FromTheMeasurePoints) {
  struct Case {
    const char* pszName;
    std::vector<CGPoint> points;
    short nDirection;
    double dAngle;
  };
  const Case cases[] = {
      {"horizontal", {{0, 0}, {4000, 0}}, 2, 0.0},
      {"horizontal, y 0.1 apart", {{0, 0}, {4000, 0.1}}, 2, 0.0},
      {"y 0.11 apart is oblique", {{0, 0}, {4000, 0.11}}, 0, std::atan2(0.11, 4000) * 180 / M_PI},
      {"horizontal, drawn leftwards", {{4000, 500}, {0, 500}}, 2, 0.0},
      {"vertical", {{0, 0}, {0, 3000}}, 1, 90.0},
      {"vertical, x 0.1 apart", {{0, 0}, {-0.1, 3000}}, 1, 90.0},
      {"vertical, drawn downwards", {{200, 3000}, {200, 0}}, 1, 90.0},
      {"oblique up to the right", {{0, 0}, {3000, 4000}}, 0, 53.130102},
      {"oblique, drawn back down", {{3000, 4000}, {0, 0}}, 0, 53.130102},
      {"oblique down to the right", {{0, 0}, {4000, -3000}}, 0, 323.130102},
      // The pair that agrees need not be the first.
      {"second and third level", {{0, 0}, {1000, 500}, {2000, 500}}, 2, 0.0},
      {"first and third level", {{0, 500}, {1000, 0}, {2000, 500}}, 2, 0.0},
      {"first and third plumb", {{500, 0}, {0, 1000}, {500, 2000}}, 1, 90.0},
      {"one pair level, another plumb", {{0, 0}, {4000, 0}, {4000, 3000}}, 0, 36.869898},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CProject scope;
    CMeasured m(c.points);
    CRMLine& d = *m.m_pDim;
    d.m_nDirection = 7;
    d.vSetDefaultDirection();
    EXPECT_EQ(d.m_nDirection, c.nDirection);
    if (d.m_nDirection == 0) d.vSetDefaultAlignPoints();
    EXPECT_NEAR(d.dGetAngle(), c.dAngle, 1e-5);
  }
}

// One measure point makes a single-point line (kind 6) measured
// horizontally (none or two leave the line as it was); its feet are that
// point's foot twice.
TEST(DimensionDirection, SingleMeasurePoint) {
  for (const size_t nPoints : {size_t{0}, size_t{1}, size_t{2}}) {
    SCOPED_TRACE(nPoints);
    CProject scope;
    std::vector<CGPoint> points = {{1500, 700}, {1500, 900}};
    points.resize(nPoints);
    CMeasured m(points);
    CRMLine& d = *m.m_pDim;
    d.m_nType = 1;
    d.m_nDirection = 1;
    d.vCheckSinglePoint();
    EXPECT_EQ(d.m_nType, nPoints == 1 ? 6 : 1);
    EXPECT_EQ(d.m_nDirection, nPoints == 1 ? 2 : 1);
    EXPECT_DOUBLE_EQ(d.dGetAngle(), nPoints == 1 ? 0.0 : 90.0);
  }
  CProject scope;
  CMeasured m({{1500, 700}});
  CRMLine& d = *m.m_pDim;
  d.m_nDirection = 2;
  d.m_PntAlignAbs = CGPoint(0, 2000);
  CGPointArray feet;
  d.vGetFeet(0.0, feet);
  ASSERT_EQ(feet.GetSize(), 2);
  EXPECT_TRUE(feet[0].bSame2D(CGPoint(1500, 2000)));
  EXPECT_TRUE(feet[1].bSame2D(CGPoint(1500, 2000)));
}

// Measure points on one straight line need no align points: every further
// point must lie in the direction of the second seen from the first, or
// opposite it, within 0.005 degrees.
TEST(DimensionDirection, PointsOnOneLineNeedNoAlignPoints) {
  // 0.004 and 0.006 degrees off the direction 0 at 10000 from the first point.
  const double dIn = 10000 * std::tan(0.004 * M_PI / 180);
  const double dOut = 10000 * std::tan(0.006 * M_PI / 180);
  struct Case {
    const char* pszName;
    std::vector<CGPoint> points;
    bool bOnOneLine;
  };
  const Case cases[] = {
      {"two points", {{0, 0}, {3000, 4000}}, true},
      {"one point", {{0, 0}}, false},
      {"three along", {{0, 0}, {3000, 4000}, {6000, 8000}}, true},
      {"third behind the first", {{0, 0}, {3000, 4000}, {-3000, -4000}}, true},
      {"third on the first", {{0, 0}, {3000, 4000}, {0, 0}}, false},
      {"third 0.004 degrees off", {{0, 0}, {5000, 0}, {10000, dIn}}, true},
      {"third 0.006 degrees off", {{0, 0}, {5000, 0}, {10000, dOut}}, false},
      {"third 0.006 degrees off the other way", {{0, 0}, {5000, 0}, {10000, -dOut}}, false},
      {"last of four off", {{0, 0}, {1000, 0}, {2000, 0}, {3000, 50}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CProject scope;
    CMeasured m(c.points);
    CRMLine& d = *m.m_pDim;
    d.m_bNoAlignPoints = 1;
    d.vCheckAlignOnPoints();
    EXPECT_EQ(d.m_bNoAlignPoints != 0, c.bOnOneLine);
    d.m_nDirection = 0;
    d.m_nType = 1;
    EXPECT_EQ(d.bNeedsAlignPoints(), !c.bOnOneLine);
  }
}

// An arc from A to B with a signed radius: a positive radius has its centre
// to the right of the way from A to B, a negative one to the left; a B
// farther from A than the diameter is pulled in to the diameter's distance,
// which makes a half circle about the midpoint.
//
// Worked: A (0, 0), B (8, 0), radius 5: half the chord is 4, the centre lies
// 3 off the chord's middle (3-4-5), below it for +5, above it for -5. The
// arc covers 2 asin(4 / 5) = 106.26 degrees, or the rest of the circle.
TEST(ArcGeometry, ChordLongerThanTheRadiusAndThanTheDiameter) {
  const double dMinor = 2.0 * std::asin(0.8) * 180.0 / M_PI;
  struct Case {
    const char* pszName;
    CGPoint a, b;
    double dRadius;
    bool bArc;
    CGPoint centre, second;
    double dIncluded;
  };
  const Case cases[] = {
      {"chord 8, radius 5", {0, 0}, {8, 0}, 5, true, {4, -3}, {8, 0}, dMinor},
      {"chord 8, radius -5", {0, 0}, {8, 0}, -5, true, {4, 3}, {8, 0}, 360 - dMinor},
      {"leftwards, radius 5", {0, 0}, {-8, 0}, 5, true, {-4, 3}, {-8, 0}, dMinor},
      {"upwards, radius 5", {0, 0}, {0, 8}, 5, true, {3, 4}, {0, 8}, dMinor},
      {"downwards, radius -5", {0, 0}, {0, -8}, -5, true, {3, -4}, {0, -8}, 360 - dMinor},
      {"chord exactly the diameter", {0, 0}, {10, 0}, 5, true, {5, 0}, {10, 0}, 180},
      {"chord 30, radius 5", {0, 0}, {30, 0}, 5, true, {5, 0}, {10, 0}, 180},
      {"chord 30, radius -5", {0, 0}, {30, 0}, -5, true, {5, 0}, {10, 0}, 180},
      {"chord 10.01, radius 5", {0, 0}, {10.01, 0}, 5, true, {5, 0}, {10, 0}, 180},
      {"oblique chord 50, radius 5", {0, 0}, {30, 40}, 5, true, {3, 4}, {6, 8}, 180},
      {"oblique chord 50 leftwards", {100, 100}, {70, 60}, -5, true, {97, 96}, {94, 92}, 180},
      {"points coincide", {5, 5}, {5, 5}, 5, false, {}, {}, 0},
      {"radius 0", {0, 0}, {8, 0}, 0, false, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const CRArc arc(c.a, c.b, c.dRadius);
    CGPoint centre;
    CGPoint second;
    double r = -1;
    EXPECT_EQ(arc.bGetGeometry(centre, second, r), c.bArc);
    EXPECT_DOUBLE_EQ(r, std::fabs(c.dRadius));
    EXPECT_NEAR(arc.dGetIncludedAngle(), c.dIncluded, 1e-9);
    if (!c.bArc) continue;
    EXPECT_NEAR(centre.x, c.centre.x, 1e-9);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-9);
    EXPECT_NEAR(second.x, c.second.x, 1e-9);
    EXPECT_NEAR(second.y, c.second.y, 1e-9);
    // Both ends of the drawn arc lie on its circle.
    EXPECT_NEAR(centre.dDist2D(c.a), r, 1e-9);
    EXPECT_NEAR(centre.dDist2D(second), r, 1e-9);
  }
}

}  // namespace
