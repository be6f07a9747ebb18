// The most common overhang and wall height under a roof plane, and the
// highest level of a project, on a hipped roof over four walls worked by hand.
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_level_queries.h"
#include "roof/roof_plane.h"
#include "roof_fixtures.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

class RoofLevelQueriesTest : public ::testing::Test {
 protected:
  RoofLevelQueriesTest() {
    m_pType = new CRWallType("Outer", 300.0, 45.0, 0.0, CRWallType::kOuter);
    m_doc.pGetWallTypeAr()->Add(m_pType);
  }
  CRWall* Wall(CGPoint a, CGPoint b, double dTop = 2500) {
    auto* w = new CRWall;
    w->vSetWallType(m_pType);
    w->vSetEnd(0, a);
    w->vSetEnd(1, b);
    w->nRef = 1;
    w->nDir = 1;
    for (int e = 0; e < 2; ++e) w->vSetHeight(e, 1, dTop);
    m_doc.pGetWallAr()->Add(w);
    return w;
  }
  // A hipped roof from (-500, -500) to (10500, 8800) at 45 degrees, eaves at 0.
  CRRoofPlane* Hip() {
    CRRoofPlane* p = rooftest::AddRect(m_doc, -500, -500, 10500, 8800);
    rooftest::AddSurfaces(p, {0, 1, 2, 3}, 45.0);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
    return p;
  }
  CVogDoc m_doc;
  CRWallType* m_pType = nullptr;
};

TEST_F(RoofLevelQueriesTest, TheLargestGroupOfOverhangsAndWallHeightsWins) {
  CRRoofPlane* pRoof = Hip();
  double dHeight = -1;
  double dDistance = -1;
  EXPECT_FALSE(bGetOverhangAndWallHeight(m_doc, *pRoof, dHeight, dDistance)) << "no walls";
  EXPECT_EQ(dHeight, -1);
  EXPECT_EQ(dDistance, -1);
  // Walls 10 x 8 m; the eaves stand 500 off three of them and 800 off the
  // north one, which is also higher. A garden wall 300 outside the south
  // eaves lies behind the eaves and never counts.
  Wall({0, 0}, {0, 8000});
  Wall({0, 8000}, {10000, 8000}, 2800);
  Wall({10000, 8000}, {10000, 0});
  Wall({10000, 0}, {0, 0});
  Wall({-1000, -800}, {11000, -800}, 1200);
  ASSERT_TRUE(bGetOverhangAndWallHeight(m_doc, *pRoof, dHeight, dDistance));
  EXPECT_NEAR(dDistance, 500, 0.01);
  EXPECT_NEAR(dHeight, 2500, 0.01);
}

TEST_F(RoofLevelQueriesTest, TheHighestLevelIsTheRidgeAboveTheWalls) {
  EXPECT_EQ(dGetHighestLevel(m_doc), 0) << "nothing offers a height";
  Wall({0, 0}, {10000, 0}, 2800);
  EXPECT_NEAR(dGetHighestLevel(m_doc), 2800, 0.01);
  Hip();
  // The hip's ridge: half the 9300 depth at 45 degrees.
  EXPECT_NEAR(dGetHighestLevel(m_doc), 4650, 1);
}

}  // namespace
