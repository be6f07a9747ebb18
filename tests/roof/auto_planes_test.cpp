// Automatic roof planes: chains of outer walls become roof outlines outside
// the walls by the overhang, bays and wings are split off, each outline gets
// a plane with a sloped surface on every eaves edge, and the planes are
// grouped by eaves height.
#include "roof/auto_planes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "building_fixture.h"
#include "document/vogdoc.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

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
    m_scope = std::make_unique<CRCurrentDocScope>(&m_doc);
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
    m_scope.reset();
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
  std::unique_ptr<CRCurrentDocScope> m_scope;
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
  std::unique_ptr<CRRoofPlane> plane(outlines[0].pCreatePlane(30));
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->nGetSurfaceCount(), 2);
  // A flat roof has one surface, on the first eaves edge.
  std::unique_ptr<CRRoofPlane> flat(outlines[0].pCreatePlane(0.05));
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

}  // namespace
