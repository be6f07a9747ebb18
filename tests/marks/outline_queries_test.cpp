// Outline, support and height queries: pair-list tests, the apex of an
// outline, the rise of a load line, near values and ceiling heights.
#include "marks/outline_queries.h"

#include <cmath>

#include "marks_fixture.h"

namespace {

using markstest::Line;
using markstest::MarksTest;

TEST(OutlineQueries, PairedPointsAreEvenAndNotEmpty) {
  EXPECT_FALSE(bHasPairedPoints(Line({})));
  EXPECT_FALSE(bHasPairedPoints(Line({{0, 0}, {1, 1}, {2, 2}})));
  EXPECT_TRUE(bHasPairedPoints(Line({{0, 0}, {1, 1}})));
  EXPECT_TRUE(bHasPairedPoints(Line({{0, 0}, {1, 1}, {2, 2}, {3, 3}})));
}

TEST(OutlineQueries, PointsInsideSegmentsButNotAtTheirEnds) {
  const CGPointArray pairs = Line({{0, 0}, {1000, 0}});
  EXPECT_TRUE(bNoPointInsideSegments(pairs, CGPoint(0, 0), CGPoint(2000, 0)));  // at an end
  EXPECT_FALSE(bNoPointInsideSegments(pairs, CGPoint(500, 0), CGPoint(2000, 0)));
  EXPECT_FALSE(bNoPointInsideSegments(pairs, CGPoint(2000, 0), CGPoint(999, 0)));
  EXPECT_TRUE(bNoPointInsideSegments(Line({}), CGPoint(500, 0), CGPoint(2000, 0)));
}

TEST(OutlineQueries, ApexOfAnOutline) {
  CGPoint apex;
  double dRise = -1;
  double dFall = -1;
  // One rising pair: its top, the pair's direction rising, 0 falling.
  ASSERT_TRUE(bGetApex(Line({{0, 0}, {3000, 1500}}), apex, dRise, dFall));
  EXPECT_NEAR(apex.x, 3000, 1e-9);
  EXPECT_NEAR(apex.z, 1500, 1e-9);
  EXPECT_NEAR(dRise, 26.565, 1e-3);
  EXPECT_EQ(dFall, 0);
  // One falling pair: its start, 0 rising, the pair's direction falling.
  ASSERT_TRUE(bGetApex(Line({{0, 1500}, {3000, 1000}}), apex, dRise, dFall));
  EXPECT_NEAR(apex.x, 0, 1e-9);
  EXPECT_EQ(dRise, 0);
  EXPECT_NEAR(dFall, 360 - 9.462, 1e-3);
  // A level pair has none.
  EXPECT_FALSE(bGetApex(Line({{0, 1000}, {3000, 1000.5}}), apex, dRise, dFall));
  // A rising and a falling pair meeting at the top.
  ASSERT_TRUE(bGetApex(Line({{0, 0}, {4000, 2000}, {4000, 2000}, {8000, 0}}), apex, dRise, dFall));
  EXPECT_NEAR(apex.x, 4000, 1e-9);
  EXPECT_NEAR(dFall, 360 - 26.565, 1e-3);
  // The falling pair must start within 0.01 of the top.
  EXPECT_FALSE(bGetApex(Line({{0, 0}, {4000, 2000}, {4000.02, 2000}, {8000, 0}}), apex, dRise, dFall));
}

TEST(OutlineQueries, RiseOfALoadLine) {
  EXPECT_EQ(dGetLoadLineRise(Line({})), 0);
  EXPECT_EQ(dGetLoadLineRise(Line({{0, 1000}, {6000, 1000}})), 0);
  // Rising from x 0: the rise over the whole run to the top.
  EXPECT_NEAR(dGetLoadLineRise(Line({{0, 0}, {3000, 1500}})), 1500, 1e-6);
  // Falling: the rise from its start to the far end of the line.
  EXPECT_NEAR(dGetLoadLineRise(Line({{0, 1000}, {2000, 1000}, {2000, 1000}, {6000, 0}})), 1000, 1e-6);
}

TEST(OutlineQueries, NearValuesAndDirections) {
  EXPECT_EQ(nFindNearValue({1200, 2400, 2500}, 2450), 1);
  EXPECT_EQ(nFindNearValue({1200, 2400, 2500}, 5000), 0);
  EXPECT_EQ(nFindNearValue({}, 5000), 0);
  EXPECT_EQ(dGetDirectionXZ(CGPoint(0, 0, 0), CGPoint(0.00001, 0, 0)), 0);
  EXPECT_NEAR(dGetDirectionXZ(CGPoint(0, 0, 0), CGPoint(0, 0, 10)), 90, 1e-9);
  EXPECT_NEAR(dGetDirectionXZ(CGPoint(0, 0, 0), CGPoint(0, 0, -10)), 270, 1e-9);
}

class OutlineQueriesDocTest : public MarksTest {};

TEST_F(OutlineQueriesDocTest, CeilingHeights) {
  Doc().vSetCommonDouble(60, 2450);
  Doc().vSetCommonDouble(2, 2700);
  EXPECT_EQ(dGetCeilingHeight(Doc(), nullptr), 2450);
  CRTruss* t = Add("A1");
  t->m_bCeilRelative = true;
  t->m_dCeilHeight = 2400;
  EXPECT_EQ(dGetCeilingHeight(Doc(), t), 2400);
  // Without walls under it: the ceiling value over the wall-top level.
  t->m_bCeilRelative = false;
  t->m_dCeilHeight = 100;
  EXPECT_EQ(dGetCeilingHeight(Doc(), t), 2800);
}

TEST_F(OutlineQueriesDocTest, FloorBearingNeedsFloorKindsLinkedTogether) {
  CRTruss* pFloor = Add("F1", 8, 0);
  CRTruss* pJoist = Add("J1", 8, 0, CGPoint(0, -3000), CGPoint(0, 3000));
  CRTruss* pRoof = Add("R1", 0, 0);
  double d = -1;
  EXPECT_FALSE(bGetFloorBearingHeight(nullptr, pJoist, d));
  EXPECT_FALSE(bGetFloorBearingHeight(pRoof, pJoist, d));
  EXPECT_FALSE(bGetFloorBearingHeight(pFloor, pJoist, d));  // not linked
  pJoist->m_pLink[1] = pFloor;
  pFloor->m_dHeight[0] = 3000;
  ASSERT_TRUE(bGetFloorBearingHeight(pFloor, pJoist, d));
  EXPECT_LE(d, 3000);
}

TEST_F(OutlineQueriesDocTest, FirstSupportOnlyForHalfTrussesOnARoofLine) {
  CRTruss* t = Add("M1", 0, 3);
  EXPECT_EQ(dGetFirstSupportPos(Doc(), *t), 0);
  EXPECT_EQ(dGetFirstSupportPos(Doc(), *Add("A1", 0, 0)), 0);
}

TEST_F(OutlineQueriesDocTest, LinesCrossingATruss) {
  CRTruss* t = Add("A1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
  CGPoint x;
  ASSERT_TRUE(bLineCrossesTruss(CGLine(CGPoint(3000, -500), CGPoint(3000, 500)), *t, x));
  EXPECT_NEAR(x.x, 3000, 1e-6);
  EXPECT_FALSE(bLineCrossesTruss(CGLine(CGPoint(3000, 500), CGPoint(3000, 900)), *t, x));
}

TEST_F(OutlineQueriesDocTest, DefaultDimensionsOnlyForHipEndTrussesOfTheirKind) {
  // Not main type 5, or a sub-type asked for another kind: the default.
  EXPECT_EQ(nGetDefaultDimension(450, 5, *Add("A1", 0, 1), Doc()), 450);
  EXPECT_EQ(nGetDefaultDimension(450, 5, *Add("S1", 5, 1), Doc()), 450);
}

}  // namespace
