// Automatic roof planes: chains of outer walls become roof outlines outside
// the walls by the overhang, bays and wings are split off, each outline gets
// a plane with a sloped surface on every eaves edge, and the planes are
// grouped by eaves height.
#include "roof/auto_planes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "building_fixture.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"

namespace auto_planes_test {

using Data = CRAutoPlanes::CRData;

::testing::AssertionResult SameRing(const CGPointArray& got, std::initializer_list<CGPoint> want) {
  auto f = ::testing::AssertionFailure();
  f << "got";
  for (const CGPoint& p : got) f << " (" << p.x << ", " << p.y << ")";
  if (got.GetSize() != static_cast<int>(want.size())) return f;
  int i = 0;
  for (const CGPoint& w : want) {
    if (std::fabs(got[i].x - w.x) > 1e-6 || std::fabs(got[i].y - w.y) > 1e-6) return f;
    ++i;
  }
  return ::testing::AssertionSuccess();
}

Data Outline(std::initializer_list<CGPoint> pts) {
  Data d;
  for (const CGPoint& p : pts) d.vAdd(p, true, false);
  return d;
}

class AutoPlanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pOuter = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_pInner = new CRWallType("Inner", 120.0, 45.0, 0.0, CRWallType::kInner);
    m_doc.pGetWallTypeAr()->Add(m_pOuter);
    m_doc.pGetWallTypeAr()->Add(m_pInner);
  }
  void TearDown() override {
    for (CObject* o : *m_doc.pGetRoofPlaneAr()) delete o;
    m_doc.pGetRoofPlaneAr()->RemoveAll();
    for (CObject* o : *m_doc.pGetWallAr()) delete o;
    m_doc.pGetWallAr()->RemoveAll();
    for (CObject* o : *m_doc.pGetWallTypeAr()) delete o;
    m_doc.pGetWallTypeAr()->RemoveAll();
  }
  // Walls through the corners, each joined to the next (and the last to the first when closed).
  std::vector<CRWall*> Walls(std::initializer_list<CGPoint> corners, bool bClosed, CRWallType* pType = nullptr) {
    std::vector<CGPoint> c(corners);
    std::vector<CRWall*> walls;
    const size_t n = bClosed ? c.size() : c.size() - 1;
    for (size_t i = 0; i < n; ++i)
      walls.push_back(rooftest::AddWall(m_doc, pType ? pType : m_pOuter, c[i], c[(i + 1) % c.size()]));
    for (size_t i = 0; i + 1 < walls.size(); ++i) walls[i]->vJoinEnds(1, walls[i + 1]);
    if (bClosed) walls.back()->vJoinEnds(1, walls.front());
    return walls;
  }
  CObArray AllWalls() {
    CObArray a;
    for (CObject* o : *m_doc.pGetWallAr()) a.Add(o);
    return a;
  }
  std::vector<Data> Outlines(const CRAutoPlanes& planer) {
    const CObArray walls = AllWalls();
    std::vector<std::vector<CRWall*>> chains;
    CRAutoPlanes::vGetWallChains(walls, chains);
    std::vector<Data> out;
    for (const auto& chain : chains) planer.vBuildData(&m_doc, chain, walls, out);
    return out;
  }

  CVogDoc m_doc;
  CRWallType* m_pOuter = nullptr;
  CRWallType* m_pInner = nullptr;
};

// A closed loop of four outer walls: one outline 500 outside the walls, every
// edge an eaves edge; one plane with four surfaces at the pitch whose eaves
// carry the walls' top height.
TEST_F(AutoPlanesTest, FourJoinedWallsGiveOnePlaneWithFourSurfaces) {
  Walls({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
  CRAutoPlanes planer(500, 30);
  const std::vector<Data> outlines = Outlines(planer);
  ASSERT_EQ(outlines.size(), 1u);
  const Data& d = outlines[0];
  ASSERT_EQ(d.nCount(), 4);
  for (const CGPoint& want : {CGPoint(-500, -500), CGPoint(10500, -500), CGPoint(10500, 8500), CGPoint(-500, 8500)}) {
    bool bFound = false;
    for (const CGPoint& p : d.m_aPnts) bFound = bFound || p.bSame2D(want);
    EXPECT_TRUE(bFound) << want.x << ", " << want.y;
  }
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(d.m_abEaves[i]);

  CObArray walls = AllWalls();
  planer.vCreate(&m_doc, walls);
  ASSERT_EQ(planer.nGetGroupCount(), 1);
  EXPECT_TRUE(planer.pntGetGroupPnt(0).bSame2D(CGPoint(0, 0)));
  CObArray taken;
  planer.vTakeGroup(0, taken);
  ASSERT_EQ(taken.GetSize(), 1);
  std::unique_ptr<CRRoofPlane> plane(static_cast<CRRoofPlane*>(taken[0]));
  ASSERT_EQ(plane->nGetSurfaceCount(), 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(plane->pGetSurface(k)->dGetPlaneAngle(), 30.0);
    EXPECT_NEAR(plane->pGetSurface(k)->dGetBaseHeight(0), 2500.0, 1e-9);
  }
  EXPECT_THROW(planer.pntGetGroupPnt(1), CInvalidArgException);
}

// An open L of two walls: the far end's point has no eaves, and the lines
// square to the free ends meet at the rectangle's fourth corner.
TEST_F(AutoPlanesTest, AnOpenLGetsTheFourthCornerWithoutEaves) {
  Walls({{0, 0}, {10000, 0}, {10000, 8000}}, false);
  CRAutoPlanes planer(500, 30);
  const std::vector<Data> outlines = Outlines(planer);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_TRUE(SameRing(outlines[0].m_aPnts, {{0, -500}, {10500, -500}, {10500, 8000}, {0, 8000}}));
  EXPECT_EQ(outlines[0].m_abEaves, (std::vector<bool>{true, true, false, false}));
  std::unique_ptr<CRRoofPlane> plane(outlines[0].pCreatePlane(&m_doc, 30));
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->nGetSurfaceCount(), 2);
  // A flat roof has one surface, on the first eaves edge.
  std::unique_ptr<CRRoofPlane> flat(outlines[0].pCreatePlane(&m_doc, 0.05));
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->nGetSurfaceCount(), 1);
}

// A chain holding an inner wall, or linked to a wall that was not passed in,
// gives no chain.
TEST_F(AutoPlanesTest, ChainsWithInnerOrMissingWallsGiveNothing) {
  std::vector<CRWall*> walls = Walls({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
  walls[2]->vSetWallType(m_pInner);
  std::vector<std::vector<CRWall*>> chains;
  CRAutoPlanes::vGetWallChains(AllWalls(), chains);
  EXPECT_TRUE(chains.empty());
  walls[2]->vSetWallType(m_pOuter);
  CObArray some;
  some.Add(walls[0]);
  some.Add(walls[1]);
  chains.clear();
  CRAutoPlanes::vGetWallChains(some, chains);
  EXPECT_TRUE(chains.empty());
}

// A bay on the back of a rectangle: the main outline's back runs straight
// across, the bay's sides reach half its width into the main outline and
// carry the join flag.
TEST_F(AutoPlanesTest, ABayIsCutOffTheMainOutline) {
  std::vector<Data> list{
      Outline({{0, 0}, {10000, 0}, {10000, 6000}, {7000, 6000}, {7000, 8000}, {3000, 8000}, {3000, 6000}, {0, 6000}})};
  CRAutoPlanes::vSplitBays(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(SameRing(list[0].m_aPnts, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}));
  EXPECT_TRUE(SameRing(list[1].m_aPnts, {{7000, 4000}, {7000, 8000}, {3000, 8000}, {3000, 4000}}));
  EXPECT_EQ(list[1].m_abEaves, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(list[1].m_abJoinAtTop, (std::vector<bool>{true, false, true, false}));
}

// A plane made from an outline gets a sloped surface on each eaves edge, and
// only the surfaces of edges whose join flag is on join at the top.
TEST_F(AutoPlanesTest, OnlyTheFlaggedEdgesSurfacesJoinAtTheTop) {
  Data d;
  d.vAdd(CGPoint(0, 0, 2000), true, false);
  d.vAdd(CGPoint(6000, 0, 2000), true, true);
  d.vAdd(CGPoint(6000, 4000, 2000), false, true);
  d.vAdd(CGPoint(0, 4000, 2000), true, false);
  std::unique_ptr<CRRoofPlane> plane(d.pCreatePlane(&m_doc, 30));
  ASSERT_TRUE(plane);
  ASSERT_EQ(plane->nGetSurfaceCount(), 3);
  const bool joined[] = {false, true, false};  // edges 0, 1 and 3
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(plane->pGetSurface(k)->m_bJoinAtTop != 0, joined[k]) << k;
    EXPECT_DOUBLE_EQ(plane->pGetSurface(k)->dGetPlaneAngle(), 30) << k;
  }
}

// The whole run over a house with a bay on its back: the main roof's eaves run
// straight across the bay, and once the planes are cut only the bay's two
// side surfaces join at the top (held back while cutting, set again after).
TEST_F(AutoPlanesTest, AfterTheRunOnlyTheBaysSidesJoinAtTheTop) {
  Walls({{0, 0}, {10000, 0}, {10000, 6000}, {7000, 6000}, {7000, 8000}, {3000, 8000}, {3000, 6000}, {0, 6000}}, true);
  CRAutoPlanes planer(500, 30);
  CObArray walls = AllWalls();
  planer.vCreate(&m_doc, walls);
  ASSERT_EQ(planer.nGetGroupCount(), 1);
  CObArray taken;
  planer.vTakeGroup(0, taken);
  std::vector<std::unique_ptr<CRRoofPlane>> planes;
  for (CObject* o : taken) planes.emplace_back(static_cast<CRRoofPlane*>(o));
  ASSERT_EQ(planes.size(), 2u);
  int nJoined = 0;
  for (const auto& p : planes) {
    for (int k = 0; k < p->nGetSurfaceCount(); ++k) {
      const CRRoofSurface* s = p->pGetSurface(k);
      CGLine base;
      s->vGetBaseLine(base);
      const CGPoint a = base.m_pntStart, b = base.m_pntEnd;
      // The bay's sides run up and down the plan at x 2500 and 7500.
      const bool bSide = std::fabs(a.x - b.x) < 1e-6 && (std::fabs(a.x - 2500) < 1e-6 || std::fabs(a.x - 7500) < 1e-6);
      EXPECT_EQ(s->m_bJoinAtTop != 0, bSide)
          << "surface from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
      nJoined += s->m_bJoinAtTop != 0;
    }
  }
  EXPECT_EQ(nJoined, 2);
}

// An annex of three walls whose two ends abut one wall of the house (E, from
// (0, 0) to (10000, 0), its face y = 0 towards the annex): both chain ends are
// drawn onto E, moved 500 past it and then back half the annex's width plus
// the overhang (3500) into the house, and the surfaces of the annex's two
// sides join at the top. The chain runs clockwise and is turned round; each
// edge then moves 500 outwards. The lines square to the free ends both lie
// along y = 0: they never meet, and the outline closes with an edge that is
// no eaves.
TEST_F(AutoPlanesTest, AnAnnexWhoseEndsAbutOneWallReachesIntoTheHouse) {
  CRWall* E = rooftest::AddWall(m_doc, m_pOuter, {0, 0}, {10000, 0});
  CRWall* W1 = rooftest::AddWall(m_doc, m_pOuter, {2000, 0}, {2000, 4000});
  CRWall* W2 = rooftest::AddWall(m_doc, m_pOuter, {2000, 4000}, {8000, 4000});
  CRWall* W3 = rooftest::AddWall(m_doc, m_pOuter, {8000, 4000}, {8000, 0});
  W1->vJoinEnds(1, W2);
  W2->vJoinEnds(1, W3);
  W1->vLinkAbut(0, E);
  W3->vLinkAbut(1, E);
  E->vAddAbutting(W1);
  E->vAddAbutting(W3);
  CRAutoPlanes planer(500, 30);
  const std::vector<Data> outlines = Outlines(planer);
  ASSERT_EQ(outlines.size(), 1u);
  const Data& d = outlines[0];
  EXPECT_TRUE(SameRing(d.m_aPnts, {{8500, -3000}, {8500, 4500}, {1500, 4500}, {1500, -3000}}));
  EXPECT_EQ(d.m_abEaves, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(d.m_abJoinAtTop, (std::vector<bool>{true, false, true, false}));
  std::unique_ptr<CRRoofPlane> plane(d.pCreatePlane(&m_doc, 30));
  ASSERT_TRUE(plane);
  ASSERT_EQ(plane->nGetSurfaceCount(), 3);
  EXPECT_TRUE(plane->pGetSurface(0)->m_bJoinAtTop);
  EXPECT_FALSE(plane->pGetSurface(1)->m_bJoinAtTop);
  EXPECT_TRUE(plane->pGetSurface(2)->m_bJoinAtTop);
}

// Test flag 52 at 1 stops the run once the planes are grouped: no surface is
// cut (each outline still empty) and the bay's two sides keep their join
// flags, which are held back only while cutting.
TEST_F(AutoPlanesTest, TestFlag52LeavesTheGroupedPlanesUncut) {
  struct CStopAfterGrouping : CRNoDocShell {
    int nGetTestFlag(int n) override { return n == 52 ? 1 : 0; }
  } shell;
  const TRServiceScope<CRDocShellServices> installed(&shell);
  Walls({{0, 0}, {10000, 0}, {10000, 6000}, {7000, 6000}, {7000, 8000}, {3000, 8000}, {3000, 6000}, {0, 6000}}, true);
  CRAutoPlanes planer(500, 30);
  CObArray walls = AllWalls();
  planer.vCreate(&m_doc, walls);
  ASSERT_EQ(planer.nGetGroupCount(), 1);
  CObArray taken;
  planer.vTakeGroup(0, taken);
  std::vector<std::unique_ptr<CRRoofPlane>> planes;
  for (CObject* o : taken) planes.emplace_back(static_cast<CRRoofPlane*>(o));
  ASSERT_EQ(planes.size(), 2u);
  int nJoined = 0;
  for (const auto& p : planes)
    for (int k = 0; k < p->nGetSurfaceCount(); ++k) {
      EXPECT_EQ(p->pGetSurface(k)->rGetPolygon().GetSize(), 0) << "uncut";
      nJoined += p->pGetSurface(k)->m_bJoinAtTop != 0;
    }
  EXPECT_EQ(nJoined, 2);
}

// A notch is no bay: its points lie inside the outline that bridges it.
TEST_F(AutoPlanesTest, ANotchIsNotSplitOff) {
  std::vector<Data> list{
      Outline({{0, 0}, {10000, 0}, {10000, 6000}, {7000, 6000}, {7000, 4000}, {3000, 4000}, {3000, 6000}, {0, 6000}})};
  CRAutoPlanes::vSplitBays(list);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].nCount(), 8);
}

// An L split at its reflex corner: the nearest projection cuts the wing off,
// and the wing reaches half its width into the main outline.
TEST_F(AutoPlanesTest, AnLIsSplitAtItsReflexCorner) {
  std::vector<Data> list{Outline({{0, 0}, {10000, 0}, {10000, 10000}, {6000, 10000}, {6000, 6000}, {0, 6000}})};
  CRAutoPlanes::vSplitCorners(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(SameRing(list[0].m_aPnts, {{10000, 6000}, {0, 6000}, {0, 0}, {10000, 0}}));
  EXPECT_TRUE(SameRing(list[1].m_aPnts, {{10000, 4000}, {10000, 10000}, {6000, 10000}, {6000, 4000}}));
  EXPECT_EQ(list[1].m_abEaves, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(list[1].m_abJoinAtTop, (std::vector<bool>{true, false, true, false}));
}

// Split at its reflex corner, the L's main outline gets a new first edge
// across where the wing was; it takes the join flag of the edge the corner's
// projection hit (the east side, joined here), which its piece south of the
// cut keeps too. The wing piece is flagged as without it.
TEST_F(AutoPlanesTest, TheCutAcrossTakesTheJoinFlagOfTheEdgeItMeets) {
  Data d;
  const CGPoint corners[] = {{0, 0}, {10000, 0}, {10000, 10000}, {6000, 10000}, {6000, 6000}, {0, 6000}};
  for (int i = 0; i < 6; ++i) d.vAdd(corners[i], true, i == 1);
  std::vector<Data> list{d};
  CRAutoPlanes::vSplitCorners(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(SameRing(list[0].m_aPnts, {{10000, 6000}, {0, 6000}, {0, 0}, {10000, 0}}));
  EXPECT_EQ(list[0].m_abEaves, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(list[0].m_abJoinAtTop, (std::vector<bool>{true, false, false, true}));
  EXPECT_TRUE(SameRing(list[1].m_aPnts, {{10000, 4000}, {10000, 10000}, {6000, 10000}, {6000, 4000}}));
  EXPECT_EQ(list[1].m_abJoinAtTop, (std::vector<bool>{true, false, true, false}));
}

// The whole run over an L-shaped house gives planes whose surfaces tile them,
// all in one group of equal eaves.
TEST_F(AutoPlanesTest, AnLShapedHouseIsRoofed) {
  Walls({{0, 0}, {10000, 0}, {10000, 10000}, {6000, 10000}, {6000, 6000}, {0, 6000}}, true);
  CRAutoPlanes planer(500, 35);
  CObArray walls = AllWalls();
  planer.vCreate(&m_doc, walls);
  ASSERT_EQ(planer.nGetGroupCount(), 1);
  CObArray taken;
  planer.vTakeGroup(0, taken);
  EXPECT_GE(taken.GetSize(), 1);
  for (CObject* o : taken) {
    auto* p = static_cast<CRRoofPlane*>(o);
    EXPECT_GE(p->nGetSurfaceCount(), 1);
    delete p;
  }
}

// The sample house's walls (12000 x 8000 laid out by the rectangle wall
// macro, an inner wall abutting the long walls) roofed at 35 degrees with a
// 500 overhang give the sample's hand-made hip roof: the same outline and
// the same four surfaces once the eaves stand at the same height.
TEST_F(AutoPlanesTest, TheSampleHousesWallsGiveTheSampleHipRoof) {
  constexpr double kLength = 12000;
  constexpr double kWidth = 8000;
  constexpr double kPitch = 35;
  m_doc.m_pWallType = m_pOuter;
  vResetWallMacros(&m_doc);
  CRWallMacro1 macro(&m_doc);
  CRDoubleAr values;
  values.Add(kLength);
  values.Add(kWidth);
  macro.nSetValues(values);
  macro.vSetWallHeight(2750);
  macro.vPlaceAt(CGPoint(0, 0));
  auto* pInner = rooftest::AddWall(m_doc, m_pInner, {5000, 300}, {5000, kWidth - 300});
  pInner->vLinkAbut(0, macro.rGetWalls().pGetAt(0));
  pInner->vLinkAbut(1, macro.rGetWalls().pGetAt(2));
  for (CObject* o : *m_doc.pGetWallAr()) static_cast<CRWall*>(o)->vUpdate();

  CRAutoPlanes planer(500, kPitch);
  CObArray walls = AllWalls();
  planer.vCreate(&m_doc, walls);
  ASSERT_EQ(planer.nGetGroupCount(), 1);
  CObArray taken;
  planer.vTakeGroup(0, taken);
  ASSERT_EQ(taken.GetSize(), 1);
  auto* pAuto = static_cast<CRRoofPlane*>(taken[0]);
  pAuto->vAdd(&m_doc);

  // The sample's roof, made by hand in a document of its own.
  CVogDoc hand;
  const CGPoint c[4] = {{-500, -500}, {kLength + 500, -500}, {kLength + 500, kWidth + 500}, {-500, kWidth + 500}};
  auto* pHand = new CRRoofPlane;
  {
    for (int i = 0; i < 4; ++i) pHand->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pHand->vAdd(&hand);
    for (int i = 0; i < 4; ++i) pHand->pAddSurface(pHand->pGetLineAt(i), kPitch);
    hand.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();

  CGPointArray autoOutline;
  CGPointArray handOutline;
  pAuto->nGetPolygon(autoOutline);
  pHand->nGetPolygon(handOutline);
  ASSERT_EQ(autoOutline.GetSize(), 4);
  for (const CGPoint& p : handOutline) {
    bool bFound = false;
    for (const CGPoint& q : autoOutline) bFound = bFound || p.bSame2D(q);
    EXPECT_TRUE(bFound) << p.x << ", " << p.y;
  }
  ASSERT_EQ(pAuto->nGetSurfaceCount(), 4);
  ASSERT_EQ(pHand->nGetSurfaceCount(), 4);
  // Every hand-made surface has an automatic twin with the same corners.
  for (int i = 0; i < 4; ++i) {
    const CGPointArray& h = pHand->pGetSurface(i)->rGetPolygon();
    bool bTwin = false;
    for (int k = 0; k < 4 && !bTwin; ++k) {
      const CGPointArray& a = pAuto->pGetSurface(k)->rGetPolygon();
      if (a.GetSize() != h.GetSize()) continue;
      bool bAll = true;
      for (const CGPoint& p : h) {
        bool bFound = false;
        for (const CGPoint& q : a) bFound = bFound || p.bSame2D(q);
        bAll = bAll && bFound;
      }
      bTwin = bAll;
    }
    EXPECT_TRUE(bTwin) << "hand surface " << i;
    EXPECT_DOUBLE_EQ(pAuto->pGetSurface(i)->dGetPlaneAngle(), kPitch);
  }
  {
    for (CObject* o : *hand.pGetRoofPlaneAr()) delete o;
    hand.pGetRoofPlaneAr()->RemoveAll();
  }
}

}  // namespace auto_planes_test
