// The roof-area lookers beyond the hip ends, on small roofs worked by hand:
// the corner of an L, a pyramid split into its polygonal hip, the run between
// two gable walls and between two trusses, the valley under a wing; and the
// truss-area run's steps that use them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "platform/service.h"
#include "roof/roof_lookers.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_search.h"
#include "roof_fixtures.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"
#include "wiring/truss_area_run.h"

namespace {

using rooftest::AddPolyPlane;
using rooftest::AddRect;
using rooftest::AddSurfaces;

// The trusses the lookers see, as plan lines of a kind.
class CStandInTrusses final : public CRWallTrussServices {
 public:
  void vSplitTrussesOver(CVogDoc&, CRWall&) override {}
  void vGetTrussLines(CVogDoc&, std::vector<CRWallTrussLine>& out) override { out = m_lines; }
  std::vector<CRWallTrussLine> m_lines;
};

class AreaLookersTest : public ::testing::Test {
 protected:
  AreaLookersTest() : m_trussScope(&m_trusses) { m_doc.vSetCommonDouble(9, 600); }
  void Recut() { m_doc.pGetRoofPlaneAr()->vRecutSurfaces(); }

  // Walls of an outer wall type from point to point.
  void AddWalls(std::initializer_list<std::pair<CGPoint, CGPoint>> walls) {
    if (!m_pOuter) {
      m_pOuter = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
      m_doc.pGetWallTypeAr()->Add(m_pOuter);
    }
    for (const auto& [a, b] : walls) {
      auto* w = new CRWall;
      w->vSetWallType(m_pOuter);
      w->vSetEnd(0, a);
      w->vSetEnd(1, b);
      m_doc.pGetWallAr()->Add(w);
    }
  }

  void AddTruss(const CGPoint& a, const CGPoint& b, short nMain = 0, short nSub = 0) {
    m_trusses.m_lines.push_back({a, b, nMain, nSub});
  }

  // The areas one looker finds, each checked for the looker's type.
  CRTrussAreaList Look(CRLooker&& looker) {
    CRTrussAreaList areas;
    looker.vLookAll(areas);
    for (const auto& a : areas) EXPECT_EQ(a->nGetAreaType(), looker.nGetAreaType());
    return areas;
  }

  CVogDoc m_doc;
  CStandInTrusses m_trusses;
  TRServiceScope<CRWallTrussServices> m_trussScope;
  CRWallType* m_pOuter = nullptr;
};

// The outline has the points in this cyclic order (either way round), z aside.
::testing::AssertionResult SameRing(const CGPointArray& got, std::vector<CGPoint> want) {
  const int n = got.GetSize();
  if (n != static_cast<int>(want.size())) return ::testing::AssertionFailure() << n << " points";
  for (int dir : {1, -1})
    for (int k = 0; k < n; ++k) {
      bool bAll = true;
      for (int i = 0; i < n && bAll; ++i) bAll = got[(k + dir * i + 2 * n) % n].bSame2D(want[static_cast<size_t>(i)]);
      if (bAll) return ::testing::AssertionSuccess();
    }
  ::testing::AssertionResult r = ::testing::AssertionFailure();
  for (const CGPoint& p : got) r << "(" << p.x << ", " << p.y << ") ";
  return r;
}

TEST_F(AreaLookersTest, TheOuterCornerOfAHippedLIsAHipCornerNotADogleg) {
  // Two 6 m legs meeting at the outer corner (0, 0) and the inner corner (6, 6).
  rooftest::BuildRoof(m_doc, rooftest::Roof::kL);
  Recut();
  CRTrussAreaList corners = Look(CRHipcornerLooker(&m_doc));
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_TRUE(SameRing(corners[0]->GetOutline(), {{0, 6000}, {0, 0}, {6000, 0}, {6000, 6000}}));
  EXPECT_TRUE(Look(CRDoglegLooker(&m_doc)).empty());
  // A truss already across the corner fills it.
  AddTruss(CGPoint(1000, 6000), CGPoint(4000, 0));
  EXPECT_TRUE(Look(CRHipcornerLooker(&m_doc)).empty());
}

TEST_F(AreaLookersTest, ACornerValleyNeedsTrussesAcrossOneLegOnly) {
  // The L's corner: b (0, 0), c (6, 6), the valley from c up to V (3, 3).
  rooftest::BuildRoof(m_doc, rooftest::Roof::kL);
  Recut();
  EXPECT_TRUE(Look(CRCornerValleyLooker(&m_doc)).empty()) << "no trusses yet";
  // Trusses of the west leg cross the test line along b K.
  AddTruss(CGPoint(2000, 0), CGPoint(2000, 6000));
  CRTrussAreaList areas = Look(CRCornerValleyLooker(&m_doc));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_TRUE(SameRing(areas[0]->GetOutline(), {{6000, 6000}, {0, 6000}, {3000, 3000}}));
  // Trusses across both legs: no corner valley is left.
  AddTruss(CGPoint(0, 2000), CGPoint(6000, 2000));
  EXPECT_TRUE(Look(CRCornerValleyLooker(&m_doc)).empty());
}

TEST_F(AreaLookersTest, ALegTurningOffAt45DegreesMakesADogleg) {
  // Legs 6 m wide: one along x, the other leaving its west end north-west.
  // The outer corner b at (0, 0), the inner corner c on the north eaves.
  const double s = 6000 * std::sqrt(0.5);
  const double cx = 2 * s - 6000;
  AddSurfaces(AddPolyPlane(m_doc, {{0, 0}, {12000, 0}, {12000, 6000}, {cx, 6000}, {cx - s, 6000 + s}, {-6000, 6000}}),
              {0, 1, 2, 3, 4, 5}, 45.0);
  Recut();
  EXPECT_TRUE(Look(CRHipcornerLooker(&m_doc)).empty());
  CRTrussAreaList areas = Look(CRDoglegLooker(&m_doc));
  ASSERT_EQ(areas.size(), 1u);
  // I and K: the feet of c on the outer eaves of the two legs.
  EXPECT_TRUE(SameRing(areas[0]->GetOutline(), {{(cx - 6000) / 2, (6000 - cx) / 2}, {0, 0}, {cx, 0}, {cx, 6000}}));
}

TEST(CornerAngles, RightAnglesWithinATenthOfADegreeAreHipCorners) {
  struct Case {
    double dFirst;
    double dSecond;
    bool bHipCorner;
  };
  const Case cases[] = {{270, 0, true}, {0, 90, true},      {0, 89.95, true}, {0, 89.8, false},
                        {0, 60, false}, {350, 79.95, true}, {0, 270, true},   {45, 180, false}};
  CVogDoc doc;
  CRHipcornerLooker hip(&doc);
  CRDoglegLooker dogleg(&doc);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dFirst << " to " << c.dSecond);
    EXPECT_EQ(hip.bFitsCornerAngle(c.dFirst, c.dSecond), c.bHipCorner);
    EXPECT_EQ(dogleg.bFitsCornerAngle(c.dFirst, c.dSecond), !c.bHipCorner);
  }
}

TEST_F(AreaLookersTest, APyramidIsOnePolygonalHipSplitAlongItsFirstFace) {
  AddSurfaces(AddRect(m_doc, 0, 0, 8000, 8000), {0, 1, 2, 3}, 45.0);
  Recut();
  CRTrussAreaList areas = Look(CRPolyHipLooker(&m_doc));
  ASSERT_EQ(areas.size(), 1u) << "the four faces of the fan give one area";
  // The half on the first face's side of the line through the apex along it.
  EXPECT_TRUE(SameRing(areas[0]->GetOutline(), {{0, 4000}, {0, 0}, {8000, 0}, {8000, 4000}}));
}

TEST_F(AreaLookersTest, AHipRoofsEndsAreNoPolygonalHips) {
  rooftest::BuildRoof(m_doc, rooftest::Roof::kHip);
  Recut();
  EXPECT_TRUE(Look(CRPolyHipLooker(&m_doc)).empty()) << "a fan of one face";
}

TEST_F(AreaLookersTest, TheRunBetweenTwoGableWallsNeedsMoreThanASpacing) {
  // A gable roof over 10 x 8 m of walls, overhangs 500 all round.
  AddSurfaces(AddRect(m_doc, -500, -500, 10500, 8500), {0, 2}, 45.0);
  Recut();
  AddWalls({{{0, 0}, {10000, 0}}, {{10000, 0}, {10000, 8000}}, {{10000, 8000}, {0, 8000}}, {{0, 8000}, {0, 0}}});
  CRTrussAreaList areas = Look(CRGableToGableLooker(&m_doc));
  ASSERT_EQ(areas.size(), 1u) << "the back face runs between the same gables";
  EXPECT_TRUE(SameRing(areas[0]->GetOutline(), {{10000, 0}, {10000, 8000}, {0, 8000}, {0, 0}}));
  // The gables 10000 apart: a spacing of 9890 leaves room for the run, 9891 does not.
  m_doc.vSetCommonDouble(9, 9890);
  EXPECT_EQ(Look(CRGableToGableLooker(&m_doc)).size(), 1u);
  m_doc.vSetCommonDouble(9, 9891);
  EXPECT_TRUE(Look(CRGableToGableLooker(&m_doc)).empty());
}

TEST_F(AreaLookersTest, TheRunBetweenTwoHipTrussesTakesTheWidestGap) {
  // A hip roof over 10 x 8 m: its ridge from (4000, 4000) to (6000, 4000).
  rooftest::BuildRoof(m_doc, rooftest::Roof::kHip);
  Recut();
  EXPECT_TRUE(Look(CRHipToHipLooker(&m_doc)).empty()) << "no trusses, no run";
  AddTruss(CGPoint(4100, 0), CGPoint(4100, 8000));
  EXPECT_TRUE(Look(CRHipToHipLooker(&m_doc)).empty()) << "one truss is no pair";
  AddTruss(CGPoint(5900, 0), CGPoint(5900, 8000));
  AddTruss(CGPoint(5500, 0), CGPoint(5500, 8000));
  CRTrussAreaList areas = Look(CRHipToHipLooker(&m_doc));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_TRUE(SameRing(areas[0]->GetOutline(), {{4100, 0}, {4100, 8000}, {5500, 8000}, {5500, 0}}));
}

TEST_F(AreaLookersTest, TheRunBetweenAGableAndATrussStartsAtTheNearerWall) {
  AddSurfaces(AddRect(m_doc, -500, -500, 10500, 8500), {0, 2}, 45.0);
  Recut();
  AddWalls({{{10000, 0}, {10000, 8000}}});
  EXPECT_TRUE(Look(CRGableToTrussLooker(&m_doc)).empty()) << "no truss";
  AddTruss(CGPoint(3000, 0), CGPoint(3000, 8000));
  CRTrussAreaList areas = Look(CRGableToTrussLooker(&m_doc));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_TRUE(SameRing(areas[0]->GetOutline(), {{10000, 0}, {10000, 8000}, {3000, 8000}, {3000, 0}}));
  // A truss slanting across the run is no bound.
  m_trusses.m_lines.clear();
  AddTruss(CGPoint(3000, 0), CGPoint(3500, 8000));
  EXPECT_TRUE(Look(CRGableToTrussLooker(&m_doc)).empty());
}

TEST_F(AreaLookersTest, TheValleyUnderAWingIsATriangleOnTheMainRoof) {
  // A gable of 12 x 6 m and a 4 m wing north from its ridge: the valleys run
  // from the wing's eaves corners (4, 6) and (8, 6) up to (6, 4).
  rooftest::BuildL(m_doc, rooftest::Wing{rooftest::kSquareWing});
  Recut();
  CRTrussAreaList valleys = Look(CRValleyLooker(&m_doc, 0));
  ASSERT_EQ(valleys.size(), 1u);
  EXPECT_EQ(valleys[0]->nGetAreaType(), kAreaValley);
  EXPECT_TRUE(SameRing(valleys[0]->GetOutline(), {{8000, 6000}, {4000, 6000}, {6000, 4000}}));
  EXPECT_TRUE(Look(CRValleyLooker(&m_doc, 1)).empty()) << "the wing's ridge does not run on over the main roof";
  // A plain truss across it does not fill it; a valley truss does.
  AddTruss(CGPoint(4500, 5000), CGPoint(7500, 5000));
  EXPECT_EQ(Look(CRValleyLooker(&m_doc, 0)).size(), 1u);
  AddTruss(CGPoint(4500, 5200), CGPoint(7500, 5200), 0, 4);
  EXPECT_TRUE(Look(CRValleyLooker(&m_doc, 0)).empty());
}

TEST_F(AreaLookersTest, ALoneFaceReachingIntoAHipEndMakesAValley) {
  // A lean-to cut on its own, lying over the hip roof's east end (10 x 8 m,
  // end face x 6000 to 10000 at height 10000 - x): eaves (8500, 3000) to
  // (11000, 3000), rising north at 45 degrees to its top from (9500, 5000) to
  // (8000, 5000) at 2000. Its top corner (8000, 5000) lies inside the end face
  // at the same height. With no face across its ridge, the valley runs from
  // there to where its eaves cross the hip's, (10000, 3000), and to the hip's
  // eaves square below the corner, (10000, 5000). Its top runs on over the end
  // face, so only the looker with the flag set offers it.
  rooftest::BuildRoof(m_doc, rooftest::Roof::kHip);
  CRRoofPlane* p = AddPolyPlane(m_doc, {{8500, 3000}, {11000, 3000}, {9500, 5000}, {8000, 5000}});
  rooftest::AddSurface(p, 0, 45.0)->vSetCutSeparately(true);
  Recut();
  CRTrussAreaList valleys = Look(CRValleyLooker(&m_doc, 1));
  ASSERT_EQ(valleys.size(), 1u);
  EXPECT_EQ(valleys[0]->pGetSurface(), p->pGetSurface(0));
  EXPECT_TRUE(SameRing(valleys[0]->GetOutline(), {{10000, 3000}, {10000, 5000}, {8000, 5000}}));
  EXPECT_TRUE(Look(CRValleyLooker(&m_doc, 0)).empty());
}

TEST_F(AreaLookersTest, SurfaceSearches) {
  rooftest::BuildRoof(m_doc, rooftest::Roof::kGable);
  Recut();
  CRRoofPlane* p = m_doc.pGetRoofPlaneAr()->pGetAt(0);
  CRRoofSurface* front = p->pGetSurface(0);
  CRRoofSurface* back = p->pGetSurface(1);
  EXPECT_EQ(pGetNeighbourSurface(m_doc, *front), back);
  EXPECT_EQ(pGetNeighbourSurface(m_doc, *back), front);
  EXPECT_EQ(pGetSurfaceAtBasePnt(m_doc, CGPoint(10000, 0.4), nullptr), front);
  EXPECT_EQ(pGetSurfaceAtBasePnt(m_doc, CGPoint(10000, 0), front), nullptr);
  const CRRoofSurfaceLine* top = pGetHighestLevelLine(*front);
  const CRRoofSurfaceLine* low = pGetLowestLevelLine(*front);
  ASSERT_TRUE(top && low);
  EXPECT_NEAR(top->m_Pnt1.z, 4000, 0.5);
  EXPECT_NEAR(low->m_Pnt1.z, 0, 0.5);
}

TEST_F(AreaLookersTest, TheFarEndOfTheLineStartingAtAPoint) {
  // The south face's lines run counter-clockwise: eaves (0, 0) to (10000, 0),
  // gable end up to (10000, 4000), ridge back to (0, 4000), gable end down.
  rooftest::BuildRoof(m_doc, rooftest::Roof::kGable);
  Recut();
  const CRRoofSurface* front = m_doc.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0);
  struct Case {
    const char* what;
    CGPoint at;
    bool bFound;
    CGPoint next;
  };
  const Case cases[] = {
      {"eaves start", {0, 0}, true, {10000, 0}},
      {"eaves end, 0.4 off", {10000, 0.4}, true, {10000, 4000}},
      {"ridge start", {10000, 4000}, true, {0, 4000}},
      {"middle of the eaves: no line starts there", {5000, 0}, false, {}},
      {"0.6 off a corner", {0.6, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGPoint out(-1, -1, -1);
    ASSERT_EQ(bNextPointOnLines(*front, c.at, out), c.bFound);
    if (!c.bFound) continue;
    EXPECT_NEAR(out.x, c.next.x, 1e-3);
    EXPECT_NEAR(out.y, c.next.y, 1e-3);
  }
}

TEST_F(AreaLookersTest, TheRunsStepsFindTheirAreas) {
  // The run's step 4 (index 3) finds the gable run; step 1 (index 0) no corner.
  AddSurfaces(AddRect(m_doc, -500, -500, 10500, 8500), {0, 2}, 45.0);
  Recut();
  AddWalls({{{10000, 0}, {10000, 8000}}, {{0, 8000}, {0, 0}}});
  CRTrussAreaList areas;
  CRTrussAreaRun::vLookStep(&m_doc, 3, areas);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->nGetAreaType(), kAreaGableToGable);
  areas.clear();
  CRTrussAreaRun::vLookStep(&m_doc, 0, areas);
  EXPECT_TRUE(areas.empty());
}

}  // namespace
