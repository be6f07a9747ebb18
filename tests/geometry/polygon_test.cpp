/*
 * Pins the polygon routines: locating a point, choosing a ray angle, orientation, offsetting and
 * overlap of quadrilaterals. nPntInPoly answers 1 inside, 0 on the border within the tolerance and
 * -1 outside, while bPntInPolyAlong works along a single direction and may decline to answer. Many
 * cases place corners with vPolarPnt, so that they lie at a known angle from the tested point. The
 * order of the corners matters for offsets, since it decides to which side an edge moves.
 */
#include "geometry/polygon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "geometry/plane.h"

namespace polygon_test {

CGPointArray Make(std::initializer_list<CGPoint> pts) {
  CGPointArray a;
  for (const CGPoint& p : pts) a.Add(p);
  return a;
}

// Counter-clockwise and shared by several tests; a test that changes it works on a copy.
const CGPointArray kSquare = Make({{0, 0}, {10, 0}, {10, 10}, {0, 10}});

TEST(PointInPolygon, InsideBorderAndOutside) {
  struct Case {
    CGPoint p;
    double tol;
    int nExpected;
  };
  // The border wins over the inside: with a tolerance of 6 even the centre, 5 away from every
  // edge, gives 0.
  const Case cases[] = {
      {{5, 5}, 0.05, 1},      {{0, 0}, 0.05, 0},      {{10, 5}, 0.05, 0},  {{10.01, 5}, 0.05, 0},
      {{10.06, 5}, 0.05, -1}, {{9.96, 5}, 0.05, 0},   {{9.9, 5}, 0.05, 1}, {{-1, 5}, 0.05, -1},
      {{15, 5}, 0.05, -1},    {{5, 10.049}, 0.05, 0}, {{5, 5}, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p.sFormat(2));
    EXPECT_EQ(nPntInPoly(c.p, kSquare, c.tol), c.nExpected);
  }
  // A concave outline: the notch is outside.
  const CGPointArray u = Make({{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  EXPECT_EQ(nPntInPoly(CGPoint(15, 15), u, 0.05), -1);
  EXPECT_EQ(nPntInPoly(CGPoint(5, 15), u, 0.05), 1);
  EXPECT_EQ(nPntInPoly(CGPoint(25, 15), u, 0.05), 1);
}

TEST(PointInPolygon, ACornerOnTheFirstTestLineIsDecidedByTheSecond) {
  // The 10.33-degree line from p runs exactly through the corner (20, y).
  const CGPoint p(5, 5);
  CGPoint corner(20, 5);
  // Dividing by the cosine makes the step in x exactly 15, so the corner lands at x = 20 and y of
  // about 7.73.
  vPolarPnt(p, 15.0 / std::cos(10.33 * 3.14159265359 / 180.0), 10.33, corner);
  const CGPointArray tri = Make({{0, 0}, corner, {0, 30}});
  // 99 is no possible answer, so finding it afterwards shows that a declined call leaves the
  // result unwritten. Callers must look at the return value first.
  int nResult = 99;
  EXPECT_FALSE(bPntInPolyAlong(p, tri, 10.33, 0.05, nResult));
  EXPECT_EQ(nResult, 99);
  // The mirrored corner lies on the same test line on the other side.
  const CGPoint q(30, 10);
  CGPoint back(0, 0);
  // The negative distance steps backwards, to about (-9.35, 2.83). A corner behind the point makes
  // the direction unusable just as one ahead does.
  vPolarPnt(q, -40, 10.33, back);
  const CGPointArray tri2 = Make({back, {60, 0}, {60, 40}});
  EXPECT_FALSE(bPntInPolyAlong(q, tri2, 10.33, 0.05, nResult));
  EXPECT_EQ(nPntInPoly(q, tri2, 0.05), 1);
  EXPECT_EQ(nPntInPoly(p, tri, 0.05), 1);
}

TEST(PointInPolygon, FreeRayAngleAvoidsCorners) {
  const CGPoint p(0, 0);
  // Corners seen at 12 and at 13 + 180 (folded to 13): the first free candidate is 14.
  CGPoint c12;
  CGPoint c13;
  vPolarPnt(p, 10, 12, c12);
  vPolarPnt(p, 10, 193, c13);
  EXPECT_EQ(dFreeRayAngle(p, Make({c12, c13, CGPoint(0, 50)})), 14.0);
  // Within 0.05 clashes; at 0.05 it does not.
  CGPoint c1205;
  vPolarPnt(p, 10, 12.06, c1205);
  // The corner at 12.06 is 0.06 away from the candidate 12, so 12 stays free.
  EXPECT_EQ(dFreeRayAngle(p, Make({c1205, CGPoint(0, 50), CGPoint(-50, 0)})), 12.0);
  // Every candidate taken: 13 + n.
  CGPointArray all;
  for (int i = 0; i < 3; ++i) {
    CGPoint c;
    vPolarPnt(p, 10, 12 + i, c);
    all.Add(c);
  }
  // The three corners block 12, 13 and 14, and n = 3 gives 13 + 3 = 16. The fallback is not the
  // next free degree, which would be 15.
  EXPECT_EQ(dFreeRayAngle(p, all), 16.0);
}

TEST(Orientation, CounterClockwiseAndReversal) {
  EXPECT_TRUE(bIsCounterClockwise(kSquare));
  CGPointArray rev = kSquare;
  vReversePolygon(rev);
  EXPECT_FALSE(bIsCounterClockwise(rev));
  // Two points enclose no area, and that counts as counter-clockwise.
  EXPECT_TRUE(bIsCounterClockwise(Make({{0, 0}, {1, 1}})));

  CGPointArray five = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  vReversePolygon(five);
  std::vector<double> xs;
  for (const CGPoint& p : five) xs.push_back(p.x);
  // The first point stays in place and only the rest turns round, unlike CGPointArray::vReverse,
  // which brings the last point to the front.
  EXPECT_EQ(xs, (std::vector<double>{0, 4, 3, 2, 1}));
  CGPointArray two = Make({{0, 0}, {1, 0}});
  vReversePolygon(two);
  EXPECT_EQ(two[1].x, 1.0);
  CGPointArray four = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // With an even count the middle point, at position 2, keeps its place while 1 and 3 change over.
  vReversePolygon(four);
  EXPECT_EQ(four[1].x, 3.0);
  EXPECT_EQ(four[2].x, 2.0);
}

TEST(Offsets, CounterClockwiseSquareGrowsOutwards) {
  CGPointArray out;
  vOffsetPolygon(kSquare, 1, out);
  ASSERT_EQ(out.GetSize(), 4);
  // A positive distance moves each edge to the right of its direction, which is outwards here.
  // Corners are where the moved edges meet, so they travel 1.41 and not 1.
  const double want[4][2] = {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out[i].x, want[i][0], 1e-6) << i;
    EXPECT_NEAR(out[i].y, want[i][1], 1e-6) << i;
  }
}

TEST(Offsets, CollinearCornerBecomesTheMidpointOfItsMovedNeighboursAndKeepsZ) {
  // The edges on both sides of (5, 0) stay parallel when moved and have no single meeting point.
  // Its neighbours move to (-1, -1) and (11, -1), whose midpoint is (5, -1).
  const CGPointArray poly = Make({{0, 0}, {5, 0, 42}, {10, 0}, {10, 10}, {0, 10}});
  CGPointArray out;
  vOffsetPolygon(poly, 1, out);
  ASSERT_EQ(out.GetSize(), 5);
  EXPECT_NEAR(out[1].x, 5.0, 1e-6);
  EXPECT_NEAR(out[1].y, -1.0, 1e-6);
  EXPECT_EQ(out[1].z, 42.0);
}

TEST(Offsets, PolylineEndsMoveSquareToTheirEdges) {
  const CGPointArray line = Make({{0, 0}, {10, 0}, {10, 10}});
  CGPointArray out;
  out.Add(CGPoint(99, 99));  // appended behind what is there
  vOffsetPolyline(line, 2, out);
  // One point was there before and three are added. No edge closes the line, so each end shifts at
  // right angles to its only edge, while the corner is again a meeting point.
  ASSERT_EQ(out.GetSize(), 4);
  EXPECT_NEAR(out[1].x, 0.0, 1e-6);
  EXPECT_NEAR(out[1].y, -2.0, 1e-6);
  EXPECT_NEAR(out[2].x, 12.0, 1e-6);
  EXPECT_NEAR(out[2].y, -2.0, 1e-6);
  EXPECT_NEAR(out[3].x, 12.0, 1e-6);
  EXPECT_NEAR(out[3].y, 10.0, 1e-6);
}

TEST(Quads, InsideCrossingAndOverlap) {
  // Clockwise quadrilaterals.
  const std::array<CGPoint, 4> a{CGPoint(0, 0), CGPoint(0, 10), CGPoint(10, 10), CGPoint(10, 0)};
  EXPECT_TRUE(bInsideQuad(a, CGPoint(5, 5)));
  EXPECT_TRUE(bInsideQuad(a, CGPoint(10, 5)));  // border
  // There is no tolerance here, unlike in nPntInPoly: 0.001 beyond the border is outside.
  EXPECT_FALSE(bInsideQuad(a, CGPoint(10.001, 5)));
  EXPECT_TRUE(bSegCrossesQuad(a, CGLine(CGPoint(-5, 5), CGPoint(5, 5))));
  // A segment wholly inside meets no edge, so false does not mean that the two are apart.
  EXPECT_FALSE(bSegCrossesQuad(a, CGLine(CGPoint(2, 2), CGPoint(8, 8))));
  // Running along an edge: parallel edges do not count, the others are not reached.
  EXPECT_FALSE(bSegCrossesQuad(a, CGLine(CGPoint(2, 0), CGPoint(8, 0))));

  // Two bars crossing like a plus sign: no corner of either lies inside the other.
  const std::array<CGPoint, 4> h{CGPoint(-10, -1), CGPoint(-10, 1), CGPoint(10, 1), CGPoint(10, -1)};
  const std::array<CGPoint, 4> v{CGPoint(-1, -10), CGPoint(-1, 10), CGPoint(1, 10), CGPoint(1, -10)};
  // Corner tests alone would miss this pair; the crossing edges decide it.
  EXPECT_TRUE(bQuadsOverlap(h, v));
  const std::array<CGPoint, 4> far{CGPoint(20, 20), CGPoint(20, 30), CGPoint(30, 30), CGPoint(30, 20)};
  EXPECT_FALSE(bQuadsOverlap(a, far));
  // One inside the other.
  const std::array<CGPoint, 4> small{CGPoint(4, 4), CGPoint(4, 6), CGPoint(6, 6), CGPoint(6, 4)};
  // No edges cross here, so only a corner test finds the overlap. It has to work both ways,
  // because the inner one may be either argument.
  EXPECT_TRUE(bQuadsOverlap(a, small));
  EXPECT_TRUE(bQuadsOverlap(small, a));
}

}  // namespace polygon_test
