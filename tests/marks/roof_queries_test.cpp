// Roof-surface queries for trusses over a gable roof: a 12 m by 6 m plane
// with a 30 degree surface rising from each long side to the ridge at y = 3000.
#include "marks/roof_queries.h"

#include <cmath>

#include "marks_fixture.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

using markstest::MarksTest;

class RoofQueriesTest : public MarksTest {
 protected:
  RoofQueriesTest() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    m_pSouth = pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    m_pNorth = pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }
  double dHeight(const CRRoofSurface* s, double x, double y) {
    CGPoint p(x, y);
    s->vSetPointHeight(p);
    return p.z;
  }
  CRRoofSurface* m_pSouth = nullptr;
  CRRoofSurface* m_pNorth = nullptr;
};

TEST_F(RoofQueriesTest, SurfacesAtAPointPlaneByPlane) {
  CObArray all;
  vCollectSurfaces(Doc(), all);
  ASSERT_EQ(all.GetSize(), 2);
  EXPECT_EQ(pGetFirstSurfaceAt(Doc(), CGPoint(6000, 1000)), m_pSouth);
  EXPECT_EQ(pGetFirstSurfaceAt(Doc(), CGPoint(6000, 5000)), m_pNorth);
  EXPECT_EQ(pGetFirstSurfaceAt(Doc(), CGPoint(6000, 7000)), nullptr);
  EXPECT_EQ(pGetHighestSurfaceAt(Doc(), CGPoint(-10, -10)), nullptr);
  // A gable has no hip end: no triangular surface to meet.
  CGPoint base;
  double dAngle = 0;
  EXPECT_FALSE(bFindHipEndBase(Doc(), CGPoint(6000, 3000), 0, base, dAngle));
}

TEST_F(RoofQueriesTest, PitchAlongATrussIsThatOfTheSurfaceWithALineAlongIt) {
  double d = -1;
  // Along the eaves of the south surface.
  EXPECT_TRUE(bGetRoofPitchAtTruss(Doc(), *Add("E1", 0, 0, CGPoint(1000, 0), CGPoint(5000, 0)), d));
  EXPECT_NEAR(d, 30, 1e-9);
  // Across the roof nothing runs along it: 0 and false.
  EXPECT_FALSE(bGetRoofPitchAtTruss(Doc(), *Add("C1", 0, 0, CGPoint(5000, 100), CGPoint(5000, 5900)), d));
  EXPECT_EQ(d, 0);
}

TEST_F(RoofQueriesTest, SideSurfacesOfARidgeTruss) {
  CRTruss* pRidge = Add("R1", 0, 0, CGPoint(1000, 3000), CGPoint(11000, 3000));
  pRidge->m_dHeight[1] = dHeight(m_pSouth, 6000, 3000);
  // Left of an eastward truss is north; both surfaces fall away from the ridge.
  EXPECT_EQ(pGetSideSurface(Doc(), *pRidge, 90), m_pNorth);
  EXPECT_EQ(pGetSideSurface(Doc(), *pRidge, -90), m_pSouth);
  // From a truss along the eaves the south surface rises away: none.
  CRTruss* pEaves = Add("E1", 0, 0, CGPoint(1000, -50), CGPoint(11000, -50));
  EXPECT_EQ(pGetSideSurface(Doc(), *pEaves, 90), nullptr);
  // Nothing beside it on the outside.
  EXPECT_EQ(pGetSideSurface(Doc(), *pEaves, -90), nullptr);
}

TEST_F(RoofQueriesTest, TheSurfaceOverALevelTrussIsTheHighestLevelOne) {
  // Level trusses along the roof: each lies under one surface only.
  EXPECT_EQ(pGetSurfaceOver(Doc(), *Add("L1", 0, 0, CGPoint(1000, 1000), CGPoint(11000, 1000))), m_pSouth);
  EXPECT_EQ(pGetSurfaceOver(Doc(), *Add("L2", 0, 0, CGPoint(1000, 5000), CGPoint(11000, 5000))), m_pNorth);
  // Across the slope no stretch is level.
  EXPECT_EQ(pGetSurfaceOver(Doc(), *Add("C1", 0, 0, CGPoint(5000, 100), CGPoint(5000, 2900))), nullptr);
  // The sloped shape takes the surface with the widest sloped stretch in x.
  CRTruss* pSloped = Add("S1", 0, 0, CGPoint(100, 100), CGPoint(2900, 2900));
  pSloped->m_nTypeCode = 163;
  EXPECT_EQ(pGetSurfaceOver(Doc(), *pSloped), m_pSouth);
}

TEST_F(RoofQueriesTest, TheHighestRoofPointOverACrossingSegmentIsOnTheRidge) {
  CGPoint p;
  ASSERT_TRUE(bGetHighestRoofPoint(Doc(), CGPoint(6000, -500), CGPoint(6000, 6500), p));
  EXPECT_NEAR(p.y, 3000, 1e-3);
  EXPECT_NEAR(p.z, dHeight(m_pSouth, 6000, 3000), 1e-3);
  // Outside the roof no outline is crossed.
  EXPECT_FALSE(bGetHighestRoofPoint(Doc(), CGPoint(13000, 0), CGPoint(14000, 6000), p));
}

TEST_F(RoofQueriesTest, OnTopTrussesInARow) {
  // Only kind (0, 4) counts; a lone one pointing into no surface counts itself.
  EXPECT_EQ(nCountOnTopTrusses(*Add("M1", 0, 3, CGPoint(0, 0), CGPoint(0, 3000)), Doc()), 0);
  EXPECT_EQ(nCountOnTopTrusses(*Add("O1", 0, 4, CGPoint(20000, 0), CGPoint(23000, 0)), Doc()), 1);
}

TEST_F(RoofQueriesTest, TwoSurfacesOnlyForAFlyingTrussWithOverhangThree) {
  CRTruss* t = Add("F1", 5, 0, CGPoint(6000, 2000), CGPoint(6000, 4000));
  t->m_nOvh[0] = 2;
  EXPECT_FALSE(bLiesUnderTwoSurfaces(Doc(), *t));
  t->m_nOvh[0] = 3;
  // Its midpoint lies on the ridge, in both surfaces.
  EXPECT_TRUE(bLiesUnderTwoSurfaces(Doc(), *t));
  t->m_pntEnd[0] = CGPoint(6000, 500);
  t->m_pntEnd[1] = CGPoint(6000, 1500);
  EXPECT_FALSE(bLiesUnderTwoSurfaces(Doc(), *t));
  // On the ridge again, with the north surface of the other type: only one counts.
  t->m_pntEnd[0] = CGPoint(6000, 2000);
  t->m_pntEnd[1] = CGPoint(6000, 4000);
  m_pNorth->m_nSurfaceType = 1;
  EXPECT_FALSE(bLiesUnderTwoSurfaces(Doc(), *t));
  m_pNorth->m_nSurfaceType = 0;
  EXPECT_TRUE(bLiesUnderTwoSurfaces(Doc(), *t));
}

TEST_F(RoofQueriesTest, TheCarryingHipIsTheLongestCrossingHipOnTheSide) {
  CRTruss* t = Add("T1", 0, 0, CGPoint(6000, 100), CGPoint(6000, 5900));
  CRTruss* pShort = Add("H1", 0, 2, CGPoint(5000, 1000), CGPoint(7000, 1000));
  CRTruss* pLong = Add("H2", 0, 2, CGPoint(4000, 5000), CGPoint(8000, 5000));
  Add("N1", 0, 0, CGPoint(4000, 2000), CGPoint(8000, 2000));  // not a hip
  // Both sides: the longer one.
  EXPECT_EQ(pFindCarryingHip(Doc(), *t, 2), pLong);
  // One side each of the ridge: side 1 is the positive side of the line
  // across the truss through the ridge (north here).
  EXPECT_EQ(pFindCarryingHip(Doc(), *t, 0), pShort);
  EXPECT_EQ(pFindCarryingHip(Doc(), *t, 1), pLong);
}

}  // namespace

namespace {

// The surface above a point takes the lowest one higher than the point less
// 10. On the ridge both surfaces hold the same height; the first of them
// wins a tie, in the project's order or in the array's.
TEST_F(RoofQueriesTest, SurfacesAboveAPointAndInAnArray) {
  const double h = dHeight(m_pSouth, 6000, 1000);
  EXPECT_EQ(pGetSurfaceAbove(Doc(), CGPoint(6000, 1000, h + 10 - 0.001)), m_pSouth);
  EXPECT_EQ(pGetSurfaceAbove(Doc(), CGPoint(6000, 1000, h + 10 + 0.001)), nullptr);
  EXPECT_EQ(pGetSurfaceAbove(Doc(), CGPoint(6000, 7000, 0)), nullptr);
  const CGPoint ridge(6000, 3000, 0);
  EXPECT_EQ(pGetSurfaceAbove(Doc(), ridge), m_pSouth);
  // The two faces of a gable face the same way and the opposite way: both
  // qualify and the first wins; 45 degrees off, neither does and the plain
  // search answers; a point below neither face finds nothing either way.
  EXPECT_EQ(pGetSurfaceAboveFacing(Doc(), ridge, m_pNorth->dGetAngle() + 90), m_pSouth);
  EXPECT_EQ(pGetSurfaceAboveFacing(Doc(), ridge, m_pSouth->dGetAngle() + 45), m_pSouth);
  EXPECT_EQ(pGetSurfaceAboveFacing(Doc(), CGPoint(6000, 1000, h + 20), m_pSouth->dGetAngle() + 90), nullptr);
  CObArray reversed;
  reversed.Add(m_pNorth);
  reversed.Add(m_pSouth);
  EXPECT_EQ(pGetLowestSurfaceIn(reversed, ridge), m_pNorth);
  EXPECT_EQ(pGetSurfaceInAt(reversed, CGPoint(6000, 1000), false), m_pSouth);
  EXPECT_EQ(pGetSurfaceInAt(reversed, CGPoint(6000, 9000), true), nullptr);
}

// A hip roof on 10 x 8 m, every face at 45 degrees: the end faces are the
// triangles (10000, 0), (10000, 8000), (6000, 4000) with their base running
// north, and (0, 8000), (0, 0), (4000, 4000) with their base running south.
class HipBaseTest : public MarksTest {
 protected:
  HipBaseTest() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    for (int i = 0; i < 4; ++i) pPlane->pAddSurface(pPlane->pGetLineAt(i), 45);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }
};

TEST_F(HipBaseTest, TheBaseOfTheNearestEndFaceTheLineCuts) {
  struct Case {
    const char* what;
    CGPoint at;
    double dAngle;
    bool bFound;
    CGPoint middle;
    double dNormal;
  };
  const Case cases[] = {
      {"eastwards from the west end: the west face is cut first, behind the point counts",
       {2000, 4000},
       0,
       true,
       {0, 4000, 0},
       360},
      {"westwards from near the east end", {9000, 4000}, 180, true, {10000, 4000, 0}, 180},
      {"from beside the roof, looking at the east end", {12000, 1000}, 180, true, {10000, 4000, 0}, 180},
      {"a line missing both end faces", {5000, -1000}, 0, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGPoint middle(-1, -1, -1);
    double dNormal = -1;
    ASSERT_EQ(bFindBaseAlongLine(Doc(), c.at, c.dAngle, middle, dNormal), c.bFound);
    if (!c.bFound) continue;
    EXPECT_NEAR(middle.x, c.middle.x, 1e-3);
    EXPECT_NEAR(middle.y, c.middle.y, 1e-3);
    EXPECT_NEAR(middle.z, c.middle.z, 1e-3);
    EXPECT_NEAR(dNormal, c.dNormal, 1e-6);
  }
}

}  // namespace
