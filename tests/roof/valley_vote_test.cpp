// The valley pair's vote and the roof's overall levels, on small roofs
// worked by hand: the wing of an L over a gable, a hipped roof over four
// walls.
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/point_array.h"
#include "model/obarray.h"
#include "roof/roof_level_queries.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_search.h"
#include "roof_fixtures.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

class ValleyVoteTest : public ::testing::Test {
 protected:
  ValleyVoteTest() : m_scope(&m_doc) {}
  CRRoofSurface* Surface(int nPlane, int nSurface) {
    return m_doc.pGetRoofPlaneAr()->pGetAt(nPlane)->pGetSurface(nSurface);
  }
  CVogDoc m_doc;
  CRCurrentDocScope m_scope;
};

// The L of the area-looker tests: a 12 x 6 m gable (ridge y 3000, height
// 3000) and a 4 m wing from x 4000 to 8000 running north (ridge x 6000,
// height 2000). After cutting, the wing's west face S is (4000, 12000),
// (4000, 6000), (6000, 4000), (6000, 12000) and its east face N (8000, 6000),
// (8000, 12000), (6000, 12000), (6000, 4000); the main back face has the
// notch (8000, 6000), (6000, 4000), (4000, 6000).
TEST_F(ValleyVoteTest, TheWingsValleyPointsVoteForTheMainRoofsBackFace) {
  rooftest::BuildL(m_doc, rooftest::Wing{rooftest::kSquareWing});
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRRoofSurface* front = Surface(0, 0);
  CRRoofSurface* back = Surface(0, 1);
  CRRoofSurface* S = Surface(1, 0);
  CRRoofSurface* N = Surface(1, 1);
  // The common edge is the wing's ridge from (6000, 4000). S's first sloped
  // edge at one of its ends is the valley down to (4000, 6000); N's is the
  // gable edge from (6000, 12000) to (8000, 12000).
  CGPointArray points;
  ASSERT_TRUE(bCollectValleyPoints(S, N, points));
  const CGPoint want[] = {{6000, 4000}, {5000, 5000}, {6000, 12000}, {7000, 12000}};
  ASSERT_EQ(points.GetSize(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(points[i].bSame2D(want[i])) << i << ": " << points[i].x << ", " << points[i].y;
  // Only the two main faces are square to S; walked from the last, the back
  // face comes first. No point lies in the front face.
  CObArray candidates;
  candidates.Add(back);
  candidates.Add(front);
  EXPECT_EQ(nCountLowestAt(candidates, front, points), 0);
  CGPointArray probes;
  for (const CGPoint& p : {CGPoint(6000, 1000), CGPoint(2000, 500), CGPoint(1000, 5000), CGPoint(6000, 5000)})
    probes.Add(p);
  EXPECT_EQ(nCountLowestAt(candidates, front, probes), 2);
  EXPECT_EQ(nCountLowestAt(candidates, back, probes), 1) << "(6000, 5000) lies in the back face's notch";
  CRRoofSurface* pNeighbour = nullptr;
  CRRoofSurface* pOpposite = nullptr;
  vFindValleyPair(m_doc, S, pNeighbour, pOpposite);
  EXPECT_EQ(pNeighbour, N);
  EXPECT_EQ(pOpposite, back);
}

TEST_F(ValleyVoteTest, WithoutASquareSurfaceTheNeighbourIsStillFound) {
  rooftest::BuildRoof(m_doc, rooftest::Roof::kGable);
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRRoofSurface* pNeighbour = nullptr;
  CRRoofSurface* pOpposite = Surface(0, 0);
  vFindValleyPair(m_doc, Surface(0, 0), pNeighbour, pOpposite);
  EXPECT_EQ(pNeighbour, Surface(0, 1));
  EXPECT_EQ(pOpposite, nullptr);
  vFindValleyPair(m_doc, nullptr, pNeighbour, pOpposite);
  EXPECT_EQ(pNeighbour, nullptr);
}

TEST(ValleyPoints, AStartSharedByTwoLinesIsAddedOnce) {
  CGPointArray points;
  vAddStartAndMid(CGLine(CGPoint(0, 0), CGPoint(100, 0)), points);
  vAddStartAndMid(CGLine(CGPoint(0, 0.3), CGPoint(0, 100)), points);
  ASSERT_EQ(points.GetSize(), 3);
  EXPECT_TRUE(points[1].bSame2D(CGPoint(50, 0)));
  EXPECT_TRUE(points[2].bSame2D(CGPoint(0, 50)));
}

}  // namespace
