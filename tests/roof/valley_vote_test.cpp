// The valley pair's vote and the roof's overall levels, on small roofs
// worked by hand: the wing of an L over a gable, a hipped roof over four
// walls.
#include <gtest/gtest.h>

#include <vector>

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
  ValleyVoteTest() = default;
  CRRoofSurface* Surface(int nPlane, int nSurface) {
    return m_doc.pGetRoofPlaneAr()->pGetAt(nPlane)->pGetSurface(nSurface);
  }
  CVogDoc m_doc;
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
  // The common edge is the wing's ridge from (6000, 4000) to (6000, 12000).
  // At its start each face's valley leans in over it, down to (4000, 6000)
  // and to (8000, 6000); at the gable the verges stand square to it. The two
  // valleys share their start, which is added once.
  CGPointArray points;
  ASSERT_TRUE(bCollectValleyPoints(S, N, points));
  const CGPoint want[] = {{6000, 4000}, {5000, 5000}, {7000, 5000}};
  ASSERT_EQ(points.GetSize(), 3);
  for (int i = 0; i < 3; ++i)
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
  // A gable over a parallelogram, (0, 0), (10000, 0), (12000, 8000),
  // (2000, 8000): the ridge runs from (1000, 4000) to (11000, 4000), and at
  // one end of it each face's verge leans in over it, so the vote is taken.
  // No face is square to the front: no candidate, no opposite face.
  rooftest::AddSurfaces(rooftest::AddPolyPlane(m_doc, {{0, 0}, {10000, 0}, {12000, 8000}, {2000, 8000}}), {0, 2}, 45.0);
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CGPointArray points;
  ASSERT_TRUE(bCollectValleyPoints(Surface(0, 0), Surface(0, 1), points));
  CRRoofSurface* pNeighbour = nullptr;
  CRRoofSurface* pOpposite = Surface(0, 0);
  vFindValleyPair(m_doc, Surface(0, 0), pNeighbour, pOpposite);
  EXPECT_EQ(pNeighbour, Surface(0, 1));
  EXPECT_EQ(pOpposite, nullptr);
  vFindValleyPair(m_doc, nullptr, pNeighbour, pOpposite);
  EXPECT_EQ(pNeighbour, nullptr);
  EXPECT_EQ(pOpposite, nullptr);
}

TEST_F(ValleyVoteTest, APlainGableLeavesTheVoteToTheBaseLines) {
  // The verges stand square to the ridge and the cuts 5 in from its ends
  // run along them: no valley points. By base lines: the back's eaves are
  // parallel to the front's and of the same plane, and no other face lies
  // under the middle of the front's eaves, so neither face is found.
  rooftest::BuildRoof(m_doc, rooftest::Roof::kGable);
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CGPointArray points;
  EXPECT_FALSE(bCollectValleyPoints(Surface(0, 0), Surface(0, 1), points));
  CRRoofSurface* pNeighbour = Surface(0, 0);
  CRRoofSurface* pOpposite = Surface(0, 0);
  vFindValleyPair(m_doc, Surface(0, 0), pNeighbour, pOpposite);
  EXPECT_EQ(pNeighbour, nullptr);
  EXPECT_EQ(pOpposite, nullptr);
}

using rooftest::COutlineFace;

// All faces at 45 degrees from eaves at 0, so a corner's height is its plan
// distance from the eaves.
TEST(AdjacentEdge, TheEdgeLeaningInOverTheLineFromOneOfItsEnds) {
  struct Case {
    const char* pszWhat;
    std::vector<CGPoint> corners;
    CGLine line;
    bool bFound;
    CGLine want;
  };
  const CGLine ridge(CGPoint(6000, 4000, 2000), CGPoint(6000, 12000, 2000));
  const CGLine valleyWest(CGPoint(6000, 4000, 2000), CGPoint(4000, 6000));
  const Case cases[] = {
      // The wing of an L: its ridge from where it meets the main roof to its
      // gable. The valley leans in over the ridge at 45 degrees (the probe's
      // foot lies 70.7 up the ridge); the gable's verge stands square to it.
      {"the wing's west face, holding its ridge start to end",
       {{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}},
       ridge,
       true,
       valleyWest},
      {"the same face written clockwise, holding the ridge end to start",
       {{6000, 12000, 2000}, {6000, 4000, 2000}, {4000, 6000, 0}, {4000, 12000, 0}},
       ridge,
       true,
       valleyWest},
      {"the wing's east face, holding the ridge end to start",
       {{8000, 6000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 4000, 2000}},
       ridge,
       true,
       {{6000, 4000, 2000}, {8000, 6000}}},
      {"the ridge given from the gable: the start's verge is square, the end's valley leans in",
       {{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}},
       ridge.vGetReversed(),
       true,
       valleyWest},
      // A hip roof over 10 x 8 m: the hips lean out from the ridge, and the
      // cuts 5 in from its ends, square to it, pass beside them.
      {"a hip roof's long face at its ridge: nothing",
       {{0, 0, 0}, {10000, 0, 0}, {6000, 4000, 4000}, {4000, 4000, 4000}},
       {{6000, 4000, 4000}, {4000, 4000, 4000}},
       false,
       {}},
      {"a hip end at its eaves: the hip from the eaves' start",
       {{10000, 0, 0}, {10000, 8000, 0}, {6000, 4000, 4000}},
       {{10000, 0}, {10000, 8000}},
       true,
       {{10000, 0}, {6000, 4000, 4000}}},
      // A plain gable: the verges stand square to the ridge (the probe's foot
      // is the ridge's end) and run along the cuts, which meet nothing.
      {"a gable face at its ridge: nothing",
       {{0, 0, 0}, {10000, 0, 0}, {10000, 4000, 4000}, {0, 4000, 4000}},
       {{10000, 4000, 4000}, {0, 4000, 4000}},
       false,
       {}},
      // A flat strip 3 m up between two faces: nothing on it slopes.
      {"a flat strip",
       {{3000, 3000, 3000}, {7000, 3000, 3000}, {7000, 5000, 3000}, {3000, 5000, 3000}},
       {{3000, 3000, 3000}, {7000, 3000, 3000}},
       false,
       {}},
      // Beside a flat strip a level edge may lean in over the top; it is no
      // valley. The cut 5 in from the start meets the sloped edge from
      // (0, 0) up to (200, 800).
      {"a level edge leaning in is passed over",
       {{0, 1000, 1000}, {1000, 1000, 1000}, {1000, 0, 0}, {0, 0, 0}, {200, 800, 1000}},
       {{0, 1000, 1000}, {1000, 1000, 1000}},
       true,
       {{0, 0, 0}, {200, 800, 1000}}},
      // A step straight down beside the top's start has no direction to
      // lean in; the verge at its end stands square and the cuts miss both.
      {"a vertical step beside the top is no edge",
       {{0, 1000, 1000}, {1000, 1000, 1000}, {1000, 0, 0}, {0, 0, 0}, {0, 1000, 400}},
       {{0, 1000, 1000}, {1000, 1000, 1000}},
       false,
       {}},
      // A top 50 long: the probes' feet lie 89 along it, beyond its far end.
      // The cut 5 in from the start meets the edge down from the end.
      {"a top shorter than the probe's reach: the cut decides",
       {{0, 1000, 1000}, {50, 1000, 1000}, {-950, 500, 500}, {-1000, 500, 500}},
       {{0, 1000, 1000}, {50, 1000, 1000}},
       true,
       {{50, 1000, 1000}, {-950, 500, 500}}},
      {"a line the outline does not hold: the cut decides",
       {{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}},
       {{6000, 5000, 2000}, {6000, 12000, 2000}},
       true,
       {{4000, 6000}, {6000, 4000, 2000}}},
  };
  for (const Case& c : cases) {
    const COutlineFace face(c.corners);
    CGLine got;
    ASSERT_EQ(bGetAdjacentEdge(face.surface, c.line, got), c.bFound) << c.pszWhat;
    if (!c.bFound) continue;
    EXPECT_TRUE(got.bSame2D(c.want)) << c.pszWhat << ": " << got.sFormat(2).c_str();
    EXPECT_NEAR(got.m_pntStart.z, c.want.m_pntStart.z, 0.01) << c.pszWhat << ": the face's own corner";
  }
}

TEST(AdjacentEdge, TheCutTakesTheLastSlopedEdgeInOutlineOrder) {
  // Bottom 0.9 out of level, top exactly 1, the sides far out of level.
  const COutlineFace face({{0, 0, 0}, {100, 0, 0.9}, {100, 100, 300}, {0, 100, 301}});
  const CGPointArray& o = face.surface.rGetPolygon();
  CGLine got;
  ASSERT_TRUE(bFindSlopedEdgeCut(o, CGPoint(50, 50), 90, got)) << "the top counts, the bottom does not";
  EXPECT_TRUE(got.bSame2D(CGLine(CGPoint(100, 100), CGPoint(0, 100))));
  ASSERT_TRUE(bFindSlopedEdgeCut(o, CGPoint(50, 50), 0, got));
  EXPECT_TRUE(got.bSame2D(CGLine(CGPoint(0, 100), CGPoint(0, 0)))) << "both sides are cut: the later one";
  EXPECT_FALSE(bFindSlopedEdgeCut(o, CGPoint(150, 50), 90, got)) << "the line passes beside the outline";
}

TEST(AdjacentEdge, TheCutFromTheEndWhenNothingIsCutNearTheStart) {
  const CGLine eaves(CGPoint(0, 0), CGPoint(100, 0));
  CGLine got;
  // Only the east side slants: the cut at x 5 misses the west side; the cut
  // at x 95 meets the east side.
  const COutlineFace east({{0, 0, 0}, {100, 0, 0}, {90, 40, 400}, {0, 40, 400}});
  ASSERT_TRUE(bFindSlopedEdgeNear(east.surface.rGetPolygon(), eaves, got));
  EXPECT_TRUE(got.bSame2D(CGLine(CGPoint(100, 0), CGPoint(90, 40))));
  // With the west side slanting too, the start's cut decides.
  const COutlineFace both({{0, 0, 0}, {100, 0, 0}, {90, 40, 400}, {10, 40, 400}});
  ASSERT_TRUE(bFindSlopedEdgeNear(both.surface.rGetPolygon(), eaves, got));
  EXPECT_TRUE(got.bSame2D(CGLine(CGPoint(10, 40), CGPoint(0, 0))));
  const COutlineFace square({{0, 0, 0}, {100, 0, 0}, {100, 40, 400}, {0, 40, 400}});
  EXPECT_FALSE(bFindSlopedEdgeNear(square.surface.rGetPolygon(), eaves, got));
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
