// Wall outlines at joints, links, splitting and extending; roof heights; the
// wall macros' walls and key points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "building_fixture.h"
#include "geometry/polygon.h"
#include "model/document_link.h"
#include "walls/truss_macro_bas.h"
#include "walls/wall_macro.h"

namespace {

using rooftest::AddWall;

::testing::AssertionResult Near(const CGPoint& a, const CGPoint& b, double tol = 0.01) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class WallFixture : public ::testing::Test {
 protected:
  WallFixture() {
    // 300 wide, one 45 plate 10 from the outer face; a second type with two leaves.
    m_pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_doc.pGetWallTypeAr()->Add(m_pType);
    m_doc.m_pWallType = m_pType;
  }
  CRWall* Wall(CGPoint a, CGPoint b, short nRef = 1, short nDir = 1) {
    CRWall* w = AddWall(m_doc, m_pType, a, b);
    w->nRef = nRef;
    w->nDir = nDir;
    return w;
  }

  CVogDoc m_doc;
  CRWallType* m_pType = nullptr;
};

// Whole-wall corners of free, corner-joined, T-joined and crossing ends.
TEST_F(WallFixture, OutlineCornersAtJoints) {
  struct Case {
    const char* pszJoint;
    int nWall;     // which wall's corners
    CGPoint c[4];  // expected corners 0..3
  };
  // L: w0 along x, w1 up from its end; body to the right (nDir 1) with the outer face on the axis (nRef 1).
  CRWall* w0 = Wall({0, 0}, {5000, 0});
  CRWall* w1 = Wall({5000, 0}, {5000, 4000});
  w0->vJoinEnds(1, w1);
  // T: w2 from (2500, 4000) down onto w0's inner face side.
  CRWall* w2 = Wall({2500, 4000}, {2500, 0}, 1, 2);
  w2->vLinkAbut(1, w0);
  w0->vAddAbutting(w2);
  // X: two free walls crossing.
  CRWall* w3 = Wall({10000, -2000}, {10000, 2000});
  for (CRWall* w : {w0, w1, w2, w3}) w->vUpdate();
  const CRWall* walls[] = {w0, w1, w2, w3};
  const Case cases[] = {
      {"free start, corner end", 0, {{0, 0}, {0, -300}, {5300, -300}, {5000, 0}}},
      {"corner start, free end", 1, {{5000, 0}, {5300, -300}, {5300, 4000}, {5000, 4000}}},
      {"free start, T end on the nearer face", 2, {{2500, 4000}, {2800, 4000}, {2800, 0}, {2500, 0}}},
      {"free square ends", 3, {{10000, -2000}, {10300, -2000}, {10300, 2000}, {10000, 2000}}},
  };
  for (const Case& c : cases) {
    CGPoint got[4];
    const_cast<CRWall*>(walls[c.nWall])->vGetCorners(CRWall::kWholeWall, got, -1);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Near(got[k], c.c[k])) << c.pszJoint << ", corner " << k;
  }
}

// The plate layer of the L corner meets the same plate of the other wall.
TEST_F(WallFixture, LayerCornersMeetAtTheCorner) {
  CRWall* w0 = Wall({0, 0}, {5000, 0});
  CRWall* w1 = Wall({5000, 0}, {5000, 4000});
  w0->vJoinEnds(1, w1);
  w0->vUpdate();
  CGPoint c[4];
  w0->vGetCorners(CRWall::kLayer, c, 0);
  EXPECT_TRUE(Near(c[3], {5010, -10}));
  EXPECT_TRUE(Near(c[2], {5055, -55}));
}

TEST_F(WallFixture, HeightsAlongTheWall) {
  CRWall* w = Wall({0, 0}, {4000, 0});
  w->vSetHeight(1, 1, 3500.0);
  EXPECT_DOUBLE_EQ(w->dGetHeightAt(1, CGPoint(2000, 700)), 3000.0);
  EXPECT_DOUBLE_EQ(w->dGetHeightAt(1, CGPoint(6000, 0)), 4000.0);
  EXPECT_DOUBLE_EQ(w->dGetHeightAt(0, CGPoint(2000, 0)), 0.0);
}

// Linking: a wall drawn against the chain's direction turns the other round.
TEST_F(WallFixture, LinkingReversesAnOpposedWall) {
  CRWall* a = Wall({0, 0}, {5000, 0});
  CRWall* b = Wall({5000, 4000}, {5000, 0});  // its end meets a's end
  a->vLinkTo(1, b, 2);
  EXPECT_TRUE(Near(b->PntStart, {5000, 0}));
  EXPECT_EQ(a->pGetLink(1), b);
  EXPECT_EQ(b->pGetLink(0), a);
  EXPECT_EQ(a->nGetLinkType(1), CRWall::kCorner);
}

TEST_F(WallFixture, LinksNeedTheSameReferenceAndOverlappingHeights) {
  CRWall* a = Wall({0, 0}, {5000, 0});
  CRWall* b = Wall({5000, 0}, {5000, 4000}, 2);
  a->vLinkTo(1, b, 1);
  EXPECT_FALSE(a->bIsLinked(1));
  CRWall* c = Wall({5000, 0}, {5000, 4000});
  c->vSetHeight(0, 0, 3500.0);
  c->vSetHeight(0, 1, 6000.0);
  a->vLinkTo(1, c, 1);
  EXPECT_FALSE(a->bIsLinked(1));
}

TEST_F(WallFixture, AutoLinkMakesCornersAndTJoints) {
  CRWall* a = Wall({0, 0}, {5000, 0});
  CRWall* b = Wall({5000, 0}, {5000, 4000});
  CRWall* t = Wall({2500, 4000}, {2500, 0});
  b->vAutoLink(*m_doc.pGetWallAr());
  t->vAutoLink(*m_doc.pGetWallAr());
  EXPECT_EQ(a->pGetLink(1), b);
  EXPECT_EQ(b->pGetLink(0), a);
  EXPECT_EQ(t->pGetLink(1), a);
  EXPECT_EQ(t->nGetLinkType(1), CRWall::kAbut);
  EXPECT_GE(a->rGetAbutting().Find(t), 0);
}

// Splitting keeps the far neighbour and hands abutting walls to the piece they stand on.
TEST_F(WallFixture, SplitKeepsLinksAndAbuttingWalls) {
  CRWall* a = Wall({0, 0}, {10000, 0});
  CRWall* b = Wall({10000, 0}, {10000, 4000});
  a->vJoinEnds(1, b);
  CRWall* t1 = Wall({2000, 3000}, {2000, 0});
  CRWall* t2 = Wall({8000, 3000}, {8000, 0});
  for (CRWall* t : {t1, t2}) {
    t->vLinkAbut(1, a);
    a->vAddAbutting(t);
  }
  CRWall* pNew = nullptr;
  a->vSplitAt(*m_doc.pGetWallAr(), CGPoint(5000, 300), &pNew);
  ASSERT_NE(pNew, nullptr);
  EXPECT_TRUE(Near(a->PntEnd, {5000, 0}));
  EXPECT_TRUE(Near(pNew->PntStart, {5000, 0}));
  EXPECT_EQ(a->pGetLink(1), pNew);
  EXPECT_EQ(pNew->pGetLink(0), a);
  EXPECT_EQ(pNew->pGetLink(1), b);
  EXPECT_EQ(b->pGetLink(0), pNew);
  EXPECT_EQ(t1->pGetLink(1), a);
  EXPECT_EQ(t2->pGetLink(1), pNew);
  EXPECT_EQ(a->rGetAbutting().GetSize(), 1);
  EXPECT_EQ(pNew->rGetAbutting().GetSize(), 1);
  EXPECT_EQ(pNew->pGetWallType(), a->pGetWallType());
  EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 5);
}

// Extending reaches the nearest wall ahead of the free end, not one behind or past its ends.
TEST_F(WallFixture, ExtendReachesTheNearestWallAhead) {
  CRWall* w = Wall({0, 0}, {3000, 0});
  CRWall* ahead = Wall({5000, -2000}, {5000, 2000});
  Wall({8000, -2000}, {8000, 2000});    // farther
  Wall({-2000, -2000}, {-2000, 2000});  // behind the start: the start's target
  Wall({4000, 500}, {4000, 2000});      // its axis is met beyond its end
  EXPECT_EQ(w->pFindExtendTarget(1, *m_doc.pGetWallAr()), ahead);
  w->vExtendToWalls(*m_doc.pGetWallAr());
  EXPECT_TRUE(Near(w->PntEnd, {5000, 0}));
  EXPECT_TRUE(Near(w->PntStart, {-2000, 0}));
  EXPECT_EQ(w->nGetLinkType(1), CRWall::kAbut);
}

TEST_F(WallFixture, JoinAbsorbsACollinearNeighbour) {
  CRWall* a = Wall({0, 0}, {3000, 0});
  CRWall* b = Wall({3000, 0}, {6000, 0});
  CRWall* c = Wall({6000, 0}, {6000, 4000});
  a->vJoinEnds(1, b);
  b->vJoinEnds(1, c);
  a->vJoin();
  EXPECT_TRUE(Near(a->PntEnd, {6000, 0}));
  EXPECT_EQ(a->pGetLink(1), c);
  EXPECT_EQ(c->pGetLink(0), a);
  EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 2);
}

TEST_F(WallFixture, MacroTextOfAWall) {
  CRWall* w = Wall({0, 0}, {5000, 0}, 1, 0);
  EXPECT_EQ(std::string(w->sGetMacroText().c_str()),
            "SetWallType \"T300\"\nSetWallRef 1\nSetWallDir 2\nSetWallRefOffset 0.00\nSetWallCavityZdif 0.00\n"
            "StartWall 0.00,0.00,0.00,2500.00\nEndWall 5000.00,0.00,0.00,2500.00,1,-1,0.00,0,0\n");
  w->vSetWallOffset(0.11);
  EXPECT_NE(std::string(w->sGetMacroText().c_str()).find("SetWallRefOffset 0.11\n"), std::string::npos);
}

// The four wall macros: their walls, links and key points.
TEST_F(WallFixture, WallMacrosMakeLinkedWallsAndKeyPoints) {
  vResetWallMacros(&m_doc);
  struct Case {
    std::unique_ptr<CRWallMacroBas> pMacro;
    int nWalls;
    std::vector<CGPoint> keys;
    bool bClosed;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<CRWallMacro1>(&m_doc), 4, {{0, 0}, {16000, 0}, {16000, 8000}}, true});
  cases.push_back(
      {std::make_unique<CRWallMacro2>(&m_doc), 6, {{0, 0}, {16000, 0}, {16000, 16000}, {8000, 8000}}, true});
  cases.push_back(
      {std::make_unique<CRWallMacro3>(&m_doc), 8, {{0, 0}, {16000, 0}, {11000, 12000}, {5000, 8000}}, true});
  cases.push_back({std::make_unique<CRWallMacro4>(&m_doc), 3, {{0, -8000}, {8000, -8000}, {8000, 0}}, false});
  for (Case& c : cases) {
    const int nBefore = m_doc.pGetWallAr()->GetSize();
    c.pMacro->vSetWallHeight(2700);
    c.pMacro->vPlaceAt(CGPoint(0, 0));
    SCOPED_TRACE(c.nWalls);
    ASSERT_EQ(c.pMacro->rGetWalls().GetSize(), c.nWalls);
    EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), nBefore + c.nWalls);
    ASSERT_EQ(c.pMacro->rGetKeyPoints().GetSize(), static_cast<int>(c.keys.size()));
    for (size_t i = 0; i < c.keys.size(); ++i)
      EXPECT_TRUE(Near(c.pMacro->rGetKeyPoints()[static_cast<int>(i)], c.keys[i]));
    const CRWallAr& walls = c.pMacro->rGetWalls();
    for (int i = 1; i < walls.GetSize(); ++i) {
      EXPECT_EQ(walls.pGetAt(i)->pGetLink(0), walls.pGetAt(i - 1));
      EXPECT_EQ(walls.pGetAt(i - 1)->pGetLink(1), walls.pGetAt(i));
    }
    EXPECT_EQ(walls.pGetAt(0)->bIsLinked(0), c.bClosed);
    EXPECT_EQ(walls.pGetAt(0)->dGetHeight(0, 1), 2700.0);
    EXPECT_EQ(c.pMacro->nRemoveWalls(), 0);
    EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), nBefore);
  }
}

TEST_F(WallFixture, RotatedRectangleMacroCorners) {
  vResetWallMacros(&m_doc);
  CRWallMacro1 macro(&m_doc);
  macro.vSetAngle(90);
  macro.vPlaceAt(CGPoint(0, 0));
  const CGPoint expected[] = {{0, 0}, {0, 16000}, {-8000, 16000}, {-8000, 0}, {0, 0}};
  ASSERT_EQ(macro.rGetCorners().GetSize(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(macro.rGetCorners()[i], expected[i])) << i;
}

// The floor area of each wall macro, placed at the origin with the path on
// the outline (reference code 3): the base line moved in by the wall type's
// floor inset i, the reference point moved by i towards it.
TEST_F(WallFixture, WallMacroFloorAreas) {
  vResetWallMacros(&m_doc);
  const double i = m_pType->dGetFloorInset();
  ASSERT_GT(i, 0);
  struct Case {
    const char* pszName;
    std::unique_ptr<CRWallMacroBas> pMacro;
    bool bOtherSide;  // the first truss macro is number 74
    CGPoint a, b, ref;
  };
  std::vector<Case> cases;
  cases.push_back({"1", std::make_unique<CRWallMacro1>(&m_doc), false, {i, 8000}, {i, 0}, {16000 - i, 8000 - i}});
  cases.push_back({"1, 74", std::make_unique<CRWallMacro1>(&m_doc), true, {i, 8000}, {i, 0}, {16000 - i, i}});
  cases.push_back({"2", std::make_unique<CRWallMacro2>(&m_doc), false, {0, i}, {16000, i}, {8000 + i, 8000 - i}});
  cases.push_back({"4", std::make_unique<CRWallMacro4>(&m_doc), false, {i, 0}, {i, -8000}, {8000 - i, 0}});
  cases.push_back({"4, 74", std::make_unique<CRWallMacro4>(&m_doc), true, {i, 0}, {i, -8000}, {8000 - i, -8000 - i}});
  class CMacro74 final : public CRTrussMacroBas {
   public:
    CMacro74() : CRTrussMacroBas(nullptr, 74, 0, false, false) {}
    int nGetNameId() const override { return 1; }
    bool bAcceptsSurface(const CRRoofSurface&) const override { return true; }
    int nCreate(CObject*) override { return 0; }
    void vSetDefaults(CVogDoc*) override {}
    void vSetStoredValue(double) override {}
  } macro74;
  const CRTrussMacroList chosen74 = {&macro74};
  m_doc.vSetCommonShort(169, 0);
  for (Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRDoubleAr values;
    c.pMacro->nGetValues(values);
    c.pMacro->vSetWallSettings(values, 3, 0);
    CRFloorAreaAr areas;
    c.pMacro->vCreateWalls(&m_doc, areas, nullptr);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].m_pOwner, nullptr) << "no outline before it is placed: an area of zeros";
    EXPECT_TRUE(Near(areas[0].m_line.m_pntEnd, CGPoint(0, 0)));
    EXPECT_EQ(areas[0].m_dReal, 0);
    c.pMacro->vPlaceAt(CGPoint(0, 0));
    areas.clear();
    c.pMacro->vCreateWalls(&m_doc, areas, c.bOtherSide ? &chosen74 : nullptr);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(Near(areas[0].m_line.m_pntStart, c.a));
    EXPECT_TRUE(Near(areas[0].m_line.m_pntEnd, c.b));
    EXPECT_TRUE(Near(areas[0].m_pntRef, c.ref));
    EXPECT_TRUE(areas[0].m_line.bIsLeft(areas[0].m_pntRef)) << "the floor lies on the line's left";
    EXPECT_EQ(areas[0].m_pOwner, c.pMacro->rGetWalls().pGetAt(0));
    EXPECT_EQ(areas[0].m_dReal, i);
    EXPECT_EQ(m_doc.nGetCommonShort(169), 0) << "the outline setting is back";
    c.pMacro->nRemoveWalls();
  }
  // Macro 1 alone gives the floor layout an area of its outline, without an
  // owner and with its reference at the far corner.
  CRWallMacro1 rect(&m_doc);
  CRDoubleAr values;
  rect.nGetValues(values);
  rect.vSetWallSettings(values, 3, 0);
  rect.vPlaceAt(CGPoint(0, 0));
  CRFloorAreaAr areas;
  rect.vCreateFloorAreas(&m_doc, areas);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_TRUE(Near(areas[0].m_line.m_pntStart, CGPoint(i, 8000)));
  EXPECT_TRUE(Near(areas[0].m_pntRef, CGPoint(16000 - i, 8000)));
  EXPECT_EQ(areas[0].m_pOwner, nullptr);
  CRWallMacro3 projection(&m_doc);
  projection.vCreateFloorAreas(&m_doc, areas);
  projection.vCreateWalls(&m_doc, areas, nullptr);
  EXPECT_EQ(areas.size(), 1u) << "macro 3 gives no floor area";
  rect.nRemoveWalls();
}

// Heights on a roof surface.
TEST(RoofSurfaceHeights, PointHeights) {
  struct Case {
    double dAngle, h1, h2;
    CGPoint p;
    double z;
  };
  const double t30 = std::tan(30.0 * 3.14159265359 / 180.0);
  const Case cases[] = {
      {30, 2500, 2500, {5000, 1000, 0}, 2500 + t30 * 1000},
      {30, 2500, 2500, {5000, -1000, 0}, 2500 - t30 * 1000},
      {30, 2500, 2500, {5000, 0, 0}, 2500},
      {0, 2000, 3000, {5000, 5000, 0}, 2500},
      {90, 2500, 2500, {5000, 1000, 7}, 7},
      {-90, 2500, 2500, {5000, 1000, 7}, 7},
      // Beyond the base line's ends the plane goes on: the foot lies on the extended line.
      {30, 2500, 2500, {-3000, 1000, 0}, 2500 + t30 * 1000},
      {30, 2500, 2500, {14000, 1000, 0}, 2500 + t30 * 1000},
      {0, 2000, 3000, {-5000, 5000, 0}, 1500},
  };
  for (const Case& c : cases) {
    CRRoofSurface s;
    s.m_pntBase1 = CGPoint(0, 0);
    s.m_pntBase2 = CGPoint(10000, 0);
    s.m_dHeightBase1 = c.h1;
    s.m_dHeightBase2 = c.h2;
    s.m_dPlaneAngle = c.dAngle;
    CGPoint p = c.p;
    s.vSetPointHeight(p);
    EXPECT_NEAR(p.z, c.z, 0.005) << c.dAngle;
    EXPECT_EQ(p.x, c.p.x);
    EXPECT_EQ(p.y, c.p.y);
  }
}

// The chain of limit lines: segments close a loop; a clockwise loop turns round.
TEST(LimitArea, SegmentsCloseTheLoop) {
  CRRoofPlane plane;
  const CGPoint c[4] = {{0, 0}, {0, 4000}, {6000, 4000}, {6000, 0}};  // clockwise
  EXPECT_EQ(plane.nAddSegment(c[0], c[1], nullptr), 1);
  EXPECT_EQ(plane.nAddSegment(c[1], c[2], nullptr), 1);
  EXPECT_EQ(plane.nAddSegment(c[2], c[3], nullptr), 1);
  EXPECT_EQ(plane.nAddSegment(c[3], c[0], nullptr), 3);
  EXPECT_EQ(plane.nAddSegment(c[0], c[2], nullptr), 0);
  EXPECT_TRUE(plane.bIsClosed());
  plane.m_LimitArea.vMakeCounterClockwise();
  CGPointArray poly;
  plane.m_LimitArea.vGetChainPnts(poly);
  CGPointArray starts;
  for (int i = 0; i < poly.GetSize(); i += 2) starts.Add(poly[i]);
  EXPECT_TRUE(bIsCounterClockwise(starts));
}

TEST(LimitArea, FreeEndTolerance) {
  CRPlaneLimitLine line;
  line.vSetEndPnt(1, CGPoint(0, 0));
  line.vSetEndPnt(2, CGPoint(1000, 0));
  EXPECT_EQ(line.nFreeEndAt(CGPoint(999.01, 0.99)), 2);
  EXPECT_EQ(line.nFreeEndAt(CGPoint(999.0, 0)), 0);
  {
    const CRLimitSnapTolScope scope(0.1);
    EXPECT_EQ(line.nFreeEndAt(CGPoint(999.5, 0)), 0);
    EXPECT_EQ(line.nFreeEndAt(CGPoint(999.95, 0)), 2);
  }
  EXPECT_EQ(line.nPntPos(CGPoint(500, 0, 0)), 3);
  EXPECT_EQ(line.nPntPos(CGPoint(500, 0, 100)), 4);
}

}  // namespace

namespace {

// Lines follow a changed outline: a split side keeps its line and gets a new one.
TEST(SurfaceLines, RebuildFollowsTheOutline) {
  CRRoofSurface s;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(6000, 0), CGPoint(6000, 4000), CGPoint(0, 4000)}) s.m_aPolygon.Add(p);
  s.vRebuildLines();
  ASSERT_EQ(s.nGetLineCount(), 4);
  CRRoofSurfaceLine* pBase = s.pGetLine(0);
  s.m_aPolygon.InsertAt(1, CGPoint(3000, 0));
  s.vRebuildLines();
  ASSERT_EQ(s.nGetLineCount(), 5);
  EXPECT_EQ(s.pGetLine(0), pBase) << "the line of the split side is kept";
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(s.pGetLine(i)->m_Pnt1.bSame2D(s.m_aPolygon[i])) << i;
    EXPECT_TRUE(s.pGetLine(i)->m_Pnt2.bSame2D(s.m_aPolygon.vGetNext(i))) << i;
  }
}

// Splitting a line and adding end stubs, line by line on a 100 x 100 square:
// the new piece follows its line, stubs of 10 stand at right angles to the
// left of the line, the start's stub before it and the end's after it.
TEST(SurfaceLines, SplitAndEndStubs) {
  using Line = std::pair<CGPoint, CGPoint>;
  struct Case {
    const char* pszName;
    void (*edit)(CRRoofSurface&);
    std::vector<Line> want;
  };
  const Case cases[] = {
      {"split side 1 at (100, 40)",
       [](CRRoofSurface& s) { s.vSplitLine(CGPoint(100, 0), CGPoint(100, 100), CGPoint(100, 40)); },
       {{{0, 0}, {100, 0}},
        {{100, 0}, {100, 40}},
        {{100, 40}, {100, 100}},
        {{100, 100}, {0, 100}},
        {{0, 100}, {0, 0}}}},
      {"split a line that is not there",
       [](CRRoofSurface& s) { s.vSplitLine(CGPoint(100, 100), CGPoint(100, 0), CGPoint(100, 40)); },
       {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{0, 100}, {0, 0}}}},
      {"stubs on side 0",
       [](CRRoofSurface& s) { s.vAddEndStubs(CGPoint(0, 0), CGPoint(100, 0)); },
       {{{0, 0}, {0, 10}},
        {{0, 0}, {100, 0}},
        {{100, 0}, {100, 10}},
        {{100, 0}, {100, 100}},
        {{100, 100}, {0, 100}},
        {{0, 100}, {0, 0}}}},
      {"stubs on side 2",
       [](CRRoofSurface& s) { s.vAddEndStubs(CGPoint(100, 100), CGPoint(0, 100)); },
       {{{0, 0}, {100, 0}},
        {{100, 0}, {100, 100}},
        {{100, 100}, {100, 90}},
        {{100, 100}, {0, 100}},
        {{0, 100}, {0, 90}},
        {{0, 100}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRRoofSurface s;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(100, 0), CGPoint(100, 100), CGPoint(0, 100)}) s.m_aPolygon.Add(p);
    s.vRebuildLines();
    c.edit(s);
    ASSERT_EQ(s.nGetLineCount(), static_cast<int>(c.want.size()));
    for (int i = 0; i < s.nGetLineCount(); ++i) {
      EXPECT_TRUE(s.pGetLine(i)->m_Pnt1.bSame2D(c.want[static_cast<size_t>(i)].first)) << i;
      EXPECT_TRUE(s.pGetLine(i)->m_Pnt2.bSame2D(c.want[static_cast<size_t>(i)].second)) << i;
    }
  }
}

// An outline that keeps its number of sides but moves its corners, side 0
// included: every line, the first one too, takes its side's new points.
TEST(SurfaceLines, MovedCornersMoveEveryLine) {
  CRRoofSurface s;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(6000, 0), CGPoint(6000, 4000), CGPoint(0, 4000)}) s.m_aPolygon.Add(p);
  s.vRebuildLines();
  s.m_aPolygon[0] = CGPoint(-500, -500, -350);
  s.m_aPolygon[1] = CGPoint(6500, -500, -350);
  s.vRebuildLines();
  ASSERT_EQ(s.nGetLineCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(s.pGetLine(i)->m_Pnt1.bEqual(s.m_aPolygon[i])) << i;
    EXPECT_TRUE(s.pGetLine(i)->m_Pnt2.bEqual(s.m_aPolygon.vGetNext(i))) << i;
  }
}

TEST(SurfaceLines, OneCommonLinePerSharedSide) {
  CRRoofSurface a;
  CRRoofSurface b;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(6000, 0), CGPoint(3000, 3000)}) a.m_aPolygon.Add(p);
  for (const CGPoint& p : {CGPoint(6000, 0), CGPoint(6000, 6000), CGPoint(3000, 3000)}) b.m_aPolygon.Add(p);
  CObArray surfaces;
  surfaces.Add(&a);
  surfaces.Add(&b);
  CObArray common;
  a.vGetCommonLines(surfaces, common);
  b.vGetCommonLines(surfaces, common);
  EXPECT_EQ(common.GetSize(), 1);
  CObArray edges;
  a.vGetEdgeLines(surfaces, edges);
  EXPECT_EQ(edges.GetSize(), 2);
  for (CObject* p : common) delete p;
  for (CObject* p : edges) delete p;
}

// A roof plane's macro text: a manual plane by its corners, a combined plane by its chain.
TEST(RoofMacroText, ManualAndCombinedPlanes) {
  CVogDoc doc;
  CRRoofPlane* pCombined = rooftest::AddRectPlane(doc, 0, 0, 6000, 4000);
  int nLast = 0;
  EXPECT_EQ(
      std::string(pCombined->sGetRoofMacro(nLast).c_str()),
      "StartCombinedRoof 0.00,0.00\nNextCombinedPnt 6000.00,0.00,90.00\nNextCombinedPnt 6000.00,4000.00,90.00\n"
      "NextCombinedPnt 0.00,4000.00,90.00\nNextCombinedPnt 0.00,0.00,90.00\nEndCombinedRoofZ 0.00,4000.00,0.00\n");
  CRRoofPlane* pManual = rooftest::AddRectPlane(doc, 0, 0, 6000, 4000);
  pManual->vSetManual();
  CRRoofSurface* s = pManual->pAddSurfaceAt(CGPoint(0, 0));
  s->vSetBaseEnd(CGPoint(6000, 0), pManual->pGetLineAt(0));
  s->vSetPlaneAngle(0);
  s->vSetBaseHeight(0, 2500);
  s->vSetBaseHeight(1, 2500);
  s->m_nSurfaceType = 1;
  s->vBuildFromPlane();
  nLast = 0;
  EXPECT_EQ(std::string(pManual->sGetRoofMacro(nLast).c_str()),
            "SetRoofType 1\nStartManRoof 0.00,0.00,2500.00\nNextManPnt 6000.00,0.00,2500.00\n"
            "NextManPnt 6000.00,4000.00,2500.00\nNextManPnt 0.00,4000.00,2500.00\nEndManRoof\n");
  EXPECT_EQ(nLast, 1);
}

// A wall that reaches the roof takes its top heights from the surface over it.
TEST(WallRoofHeights, TopFollowsTheRoof) {
  CVogDoc doc;
  auto* pType = new CRWallType("Fire", 200.0, 200.0, 0.0, CRWallType::kFire);
  doc.pGetWallTypeAr()->Add(pType);
  CRRoofPlane* p = rooftest::AddRectPlane(doc, -1000, -1000, 11000, 7000);
  p->vSetManual();
  CRRoofSurface* s = p->pAddSurfaceAt(CGPoint(-1000, -1000));
  s->vSetBaseEnd(CGPoint(11000, -1000), p->pGetLineAt(0));
  s->vSetPlaneAngle(45);
  s->vSetBaseHeight(0, 2000);
  s->vSetBaseHeight(1, 2000);
  s->vBuildFromPlane();
  CRWall* w = rooftest::AddWall(doc, pType, {0, 1000}, {10000, 1000});
  EXPECT_TRUE(w->bHeightFromRoof()) << "a fire wall reaches the roof by its type";
  w->vUpdate();
  w->vComputePlaneHeights();
  // The body lies right of the axis, down to y 800: the lowest roof over it is
  // 1800 from the base line at 45 degrees.
  EXPECT_NEAR(w->dGetEndHeight(0, 1), 3800.0, 0.01);
  EXPECT_NEAR(w->dGetEndHeight(1, 1), 3800.0, 0.01);
  EXPECT_EQ(w->dGetHeight(0, 1), 2500.0) << "the stored height stays";
  w->vSetRoofTolerance(5.0);
  EXPECT_NEAR(w->dGetEndHeight(0, 1), 3805.0, 0.01);
}

}  // namespace

namespace {

TEST(WallStraps, CountBySpacing) {
  const struct {
    double dLength, dSpacing;
    int n;
  } cases[] = {{3000, 1000, 2}, {3000.00005, 1000, 2}, {3100, 1000, 3}, {900, 1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(nCountBySpacing(c.dLength, c.dSpacing), c.n) << c.dLength;
}

// A fire wall cuts a crossing truss line at both faces of its first layer; a
// cutting wall once, on the middle of its first layer; a touching line is not cut.
TEST(WallTrussCuts, FireAndCuttingWalls) {
  CVogDoc doc;
  auto* pFire = new CRWallType("Fire", 200.0, 200.0, 0.0, CRWallType::kFire);
  auto* pPlain = new CRWallType("Plain", 300.0, 45.0, 10.0, CRWallType::kInner);
  CRWall* fire = rooftest::AddWall(doc, pFire, {0, 0}, {10000, 0});
  CRWall* cutting = rooftest::AddWall(doc, pPlain, {0, 5000}, {10000, 5000});
  cutting->vSetCutTruss(true);
  for (CRWall* w : {fire, cutting}) w->vUpdate();
  CGPoint a;
  CGPoint b;
  ASSERT_EQ(fire->bCutsTruss(CGPoint(3000, 2000), CGPoint(3000, -2000), &a, &b), 1);
  EXPECT_TRUE(Near(a, {3000, 0}));
  EXPECT_TRUE(Near(b, {3000, -200}));
  ASSERT_EQ(cutting->bCutsTruss(CGPoint(3000, 7000), CGPoint(3000, 3000), &a, &b), 1);
  EXPECT_TRUE(Near(a, {3000, 5000 - 32.5}));
  EXPECT_EQ(fire->bCutsTruss(CGPoint(3000, 2000), CGPoint(3000, 0), &a, &b), 0) << "touching at its own end";
  delete pFire;
  delete pPlain;
}

}  // namespace

namespace {

// A copied plane has its own lines and surfaces, pointing at each other.
TEST(RoofPlaneCopy, CopyPointsAtItsOwnParts) {
  CVogDoc doc;
  CRRoofPlane* p = rooftest::AddRectPlane(doc, 0, 0, 6000, 4000);
  CRRoofSurface* s = p->pAddSurface(p->pGetLineAt(0), 30.0);
  std::unique_ptr<CRRoofPlane> pCopy(static_cast<CRRoofPlane*>(p->pCopy(nullptr, nullptr, nullptr)));
  ASSERT_EQ(pCopy->nGetLineCount(), 4);
  ASSERT_EQ(pCopy->nGetSurfaceCount(), 1);
  const CRRoofSurface* c = pCopy->pGetSurface(0);
  EXPECT_NE(c, s);
  EXPECT_EQ(c->pGetParent(), pCopy.get());
  EXPECT_TRUE(pCopy->bHasLine(c->m_pBase1Line));
  EXPECT_EQ(pCopy->m_LimitArea.pGetParent(), pCopy.get());
  const auto* l = static_cast<CRPlaneLimitLine*>(pCopy->m_LimitArea.m_aLines.GetAt(0));
  EXPECT_TRUE(pCopy->bHasLine(l->m_pNext));
  EXPECT_EQ(l->pGetParent(), &pCopy->m_LimitArea);
  EXPECT_TRUE(pCopy->bIsClosed());
}

}  // namespace

namespace {

TEST(RoofSurfaceValues, SameValueAndBaseChain) {
  CRRoofSurface a;
  CRRoofSurface b;
  CObArray list;
  EXPECT_TRUE(CRRoofSurface::bSameValue(7, list));
  list.Add(&a);
  list.Add(&b);
  a.m_bTexture = b.m_bTexture = false;
  a.m_sTexture = "x.bmp";
  EXPECT_TRUE(CRRoofSurface::bSameValue(7, list)) << "texture names count only while the texture is used";
  a.m_bTexture = b.m_bTexture = true;
  EXPECT_FALSE(CRRoofSurface::bSameValue(7, list));
  a.m_dOnTopSheeting = 20.05;
  b.m_dOnTopSheeting = 20.0;
  EXPECT_TRUE(CRRoofSurface::bSameValue(1, list));
  EXPECT_FALSE(CRRoofSurface::bSameValue(12, list));

  CVogDoc doc;
  CRRoofPlane* p = rooftest::AddRectPlane(doc, 0, 0, 6000, 4000);
  CRRoofSurface* s = p->pAddSurface(p->pGetLineAt(0), 30.0);
  EXPECT_TRUE(s->bAllowCommand(33046)) << "a base line on one straight limit line";
  EXPECT_FALSE(s->bAllowCommand(32773));
  s->vSetBaseEnd(CGPoint(6000, 4000), p->pGetLineAt(1));
  EXPECT_FALSE(s->bAllowCommand(33046)) << "the base chain turns a corner";
}

}  // namespace
