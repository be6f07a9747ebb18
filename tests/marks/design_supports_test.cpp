// The supports other trusses give a truss for the design program, worked by
// hand: a common truss 6 m long at 2000 crossing a girder in its middle.
#include "marks/design_supports.h"

#include <memory>
#include <vector>

#include "exchange/truss_frame.h"
#include "marks_fixture.h"
#include "platform/service.h"
#include "truss/support_data.h"
#include "truss/truss_services.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

using markstest::MarksTest;

// Trusses and walls are laid out in plan with round coordinates, so that the supports, bearing
// heights and end walls computed from them can be checked by hand. Most tests put a truss along
// the x axis from 0 to 6000 and cross it with girders or walls. Walls are owned by the fixture,
// while the document's wall array only points to them, so the array is emptied before the walls
// are destroyed.
class DesignSupportsTest : public MarksTest {
 protected:
  ~DesignSupportsTest() override { Doc().pGetWallAr()->RemoveAll(); }

  // A wall from a to b, its body right of that line, bottom 0 and top dTop at both ends.
  CRWall* AddWall(CRWallType& type, CGPoint a, CGPoint b, double dTop) {
    auto* w = new CRWall;
    m_walls.emplace_back(w);
    w->vSetWallType(&type);
    w->vSetEnd(0, a);
    w->vSetEnd(1, b);
    w->vSetRef(1);
    w->vSetDir(1);
    for (int e = 0; e < 2; ++e) {
      // The last index picks the bottom (0) or the top (1) of the wall at end e.
      w->vSetHeight(e, 0, 0);
      w->vSetHeight(e, 1, dTop);
    }
    Doc().pGetWallAr()->Add(w);
    return w;
  }
  CObArray Walls() {
    CObArray out;
    for (CObject* p : *Doc().pGetWallAr()) out.Add(p);
    return out;
  }

  CRWallType m_outer{"Outer", 300.0, 45.0, 10.0, CRWallType::kOuter};
  CRWallType m_fire{"Fire", 300.0, 300.0, 0.0, CRWallType::kFire};
  // Declared after the wall types so that the walls, which were given the types' addresses, are
  // destroyed first.
  std::vector<std::unique_ptr<CRWall>> m_walls;

  CRTruss* AddPlaced(const CString& sMark, short nMain, short nSub, CGPoint a, CGPoint b, double dHeight) {
    CRTruss* t = Add(sMark, nMain, nSub, a, b);
    t->m_dPlyThickness = 45;
    t->m_dHeight[0] = t->m_dHeight[1] = dHeight;
    return t;
  }
};

TEST_F(DesignSupportsTest, ATrussRestsOnAGirderItCrossesAtTheGirdersHeight) {
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2000);
  CRTruss* g = AddPlaced("G1", 2, 0, CGPoint(3000, -3000), CGPoint(3000, 3000), 2400);
  const double w = g->dGetPlanWidth();
  ASSERT_GT(w, 0);
  // Support positions are measured from this outer end of the truss and not from the plan's
  // origin, hence the subtraction of o.x below.
  const CGPoint o = pntGetOuterEndOnSide(*t, 0, -1);
  CRSupportDataAr supports;
  vGetSupports(Doc(), *t, CGPointArray(), supports);
  ASSERT_EQ(supports.size(), 1u);
  const CRSupportData& s = supports[0];
  EXPECT_EQ(s.m_nType, 2) << "a girder's support";
  EXPECT_NEAR(s.m_pntStart.x, 3000 - w / 2 - o.x, 1e-6);
  EXPECT_NEAR(s.m_pntEnd.x, 3000 + w / 2 - o.x, 1e-6);
  // Heights are relative too: 2400 of the girder less 2000 of the truss gives 400.
  EXPECT_NEAR(s.m_pntStart.z, 400, 1e-6) << "above the truss's own end-0 height";
  // A girder beyond the truss's end does not carry it.
  g->m_pntEnd[0] = CGPoint(7000, -3000);
  g->m_pntEnd[1] = CGPoint(7000, 3000);
  supports.clear();
  vGetSupports(Doc(), *t, CGPointArray(), supports);
  EXPECT_TRUE(supports.empty());
}

TEST_F(DesignSupportsTest, CommonTrussesDoNotCarryAndPostsGetNoSupports) {
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2000);
  AddPlaced("C2", 0, 0, CGPoint(3000, -3000), CGPoint(3000, 3000), 2400);
  CRSupportDataAr supports;
  vGetSupports(Doc(), *t, CGPointArray(), supports);
  EXPECT_TRUE(supports.empty());
  // This girder would carry a truss in the same place, so the empty result for the post comes from
  // its kind and not from a lack of carriers.
  AddPlaced("G1", 2, 0, CGPoint(3000, -3000), CGPoint(3000, 3000), 2400);
  CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(0, 0), CGPoint(6000, 0), 2000);
  vGetSupports(Doc(), *pPost, CGPointArray(), supports);
  EXPECT_TRUE(supports.empty());
}

TEST_F(DesignSupportsTest, OnlyTrussesOnTheSameLayerCountUnlessSettingAllLayers) {
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2000);
  CRTruss* g = AddPlaced("G1", 2, 0, CGPoint(3000, -3000), CGPoint(3000, 3000), 2400);
  g->vSetLayer(t->nGetLayer() + 1);
  Doc().vSetCommonShort(164, 0);
  CObArray candidates;
  vGetCandidateTrusses(Doc(), *t, candidates);
  EXPECT_EQ(candidates.GetSize(), 0);
  // At 0 setting 164 keeps the search to the truss's own layer; at 1 the girder one layer up is
  // found as well.
  Doc().vSetCommonShort(164, 1);
  candidates.RemoveAll();
  vGetCandidateTrusses(Doc(), *t, candidates);
  ASSERT_EQ(candidates.GetSize(), 1);
  EXPECT_EQ(candidates[0], g);
}

TEST_F(DesignSupportsTest, TheNearestWallIsTheLowestBearingAndTheLoadsAskForIt) {
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2500);
  double h = 0;
  EXPECT_FALSE(bGetNearestWall(Doc(), *t, Walls(), h));
  AddWall(m_outer, CGPoint(100, -1000), CGPoint(100, 1000), 2400);
  // The ends run the other way round so that the body, right of the line, again lies towards the
  // middle of the truss.
  AddWall(m_outer, CGPoint(5900, 1000), CGPoint(5900, -1000), 2300);
  ASSERT_TRUE(bGetNearestWall(Doc(), *t, Walls(), h));
  // The wall at x 5900 wins because its top is 2300 against 2400; distance plays no part.
  EXPECT_DOUBLE_EQ(h, 2300);
  auto* pLoads = TRService<CRTrussLoadServices>::Get();
  ASSERT_NE(pLoads, nullptr);
  // Reset so that the 2300 below must come from the service and not from the call before.
  h = 0;
  ASSERT_TRUE(pLoads->bNearestWallHeight(Doc(), *t, h));
  EXPECT_DOUBLE_EQ(h, 2300);
}

TEST_F(DesignSupportsTest, TheBearingHeightUnderALineFollowsTheCarriersWallBearings) {
  CRTruss* c = AddPlaced("G1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2500);
  double h = 0;
  EXPECT_FALSE(bGetBearingHeightAt(Doc(), *c, CGPoint(3000, 1000), -90, h)) << "no wall bearings";
  // Plates 45 wide 10 inside the faces: bearings around x 132.5 (100 under
  // the truss) and 5867.5 (100 above it).
  AddWall(m_outer, CGPoint(100, -1000), CGPoint(100, 1000), 2400);
  ASSERT_TRUE(bGetBearingHeightAt(Doc(), *c, CGPoint(3000, 1000), -90, h));
  EXPECT_NEAR(h, 2400, 1e-6) << "one bearing: its height";
  AddWall(m_outer, CGPoint(5900, 1000), CGPoint(5900, -1000), 2600);
  struct Case {
    double x, dExpected;
  } cases[] = {{3000, 2500}, {1566.25, 2450}, {132.5, 2400}};
  // The line runs down from y 1000 to the truss, and the height is interpolated between the
  // bearings. At x 1566.25 it is 1433.75 of 5735 along, a quarter, so 2400 + 0.25 * 200 = 2450.
  for (const Case& k : cases) {
    ASSERT_TRUE(bGetBearingHeightAt(Doc(), *c, CGPoint(k.x, 1000), -90, h));
    EXPECT_NEAR(h, k.dExpected, 1e-6) << k.x;
  }
}

TEST_F(DesignSupportsTest, AnEndStandingInAFireWallGivesAnEndWall) {
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2500);
  CGPointArray ends;
  CRDoubleAr heights;
  AddWall(m_outer, CGPoint(100, -1000), CGPoint(100, 1000), 2400);
  vGetEndWalls(Doc(), *t, ends, heights);
  EXPECT_EQ(ends.GetSize(), 0) << "no fire wall";
  // The body reaches from x 5900 to 6200, so the truss's end at 6000 stands inside it and the end
  // wall covers 5900 to 6000.
  CRWall* w = AddWall(m_fire, CGPoint(5900, -1000), CGPoint(5900, 1000), 2900);
  vGetEndWalls(Doc(), *t, ends, heights);
  // One end wall gives two points but a single height, which is the wall's bottom.
  ASSERT_EQ(ends.GetSize(), 2);
  ASSERT_EQ(heights.GetSize(), 1);
  // No roof over the end: the wall's top stands for it.
  const double z = w->dGetEndHeight(0, 1) - 2500;
  EXPECT_NEAR(ends[0].x, 5900, 1e-6);
  EXPECT_NEAR(ends[1].x, 6000, 1e-6);
  EXPECT_NEAR(ends[0].z, z, 1e-6);
  EXPECT_NEAR(ends[1].z, z, 1e-6);
  EXPECT_DOUBLE_EQ(heights[0], w->dGetEndHeight(0, 0));
  // A post has none.
  CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(0, 0), CGPoint(6000, 0), 2500);
  ends.RemoveAll();
  vGetEndWalls(Doc(), *pPost, ends, heights);
  EXPECT_EQ(ends.GetSize(), 0);
}

}  // namespace
