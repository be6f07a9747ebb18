// Half-hip ends of the C variants: where an end surface starts above the
// eaves (from a distance, a width or, for 1C, a given end height), the same
// again over the matched eaves, and the gable wall under an end brought up
// to the roof and cut to the piece under it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "building_fixture.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace plane_macro_half_hip_test {

CGPointArray Pts(std::initializer_list<CGPoint> pts) {
  CGPointArray a;
  for (const CGPoint& p : pts) a.Add(p);
  return a;
}

CRDoubleAr Values(std::initializer_list<double> values) {
  CRDoubleAr a;
  for (double d : values) a.Add(d);
  return a;
}

CRRoofSurface& Entry(const CRPlaneMacroBas& m, int n) { return *static_cast<CRRoofSurface*>(m.m_aSurfaces[n]); }

class HalfHipTest : public ::testing::Test {
 protected:
  void SetUp() override { CRPlaneMacroValues::vResetMacroDefaults(&m_doc); }
  void TearDown() override {
    for (CObject* o : *m_doc.pGetRoofPlaneAr()) delete o;
    m_doc.pGetRoofPlaneAr()->RemoveAll();
    for (CObject* o : *m_doc.pGetWallAr()) delete o;
    m_doc.pGetWallAr()->RemoveAll();
    for (CObject* o : *m_doc.pGetWallTypeAr()) delete o;
    m_doc.pGetWallTypeAr()->RemoveAll();
  }
  // 1C over 10000 x 6000 without overhangs, every slope 45 degrees: the ends'
  // span is 6000, so the ridge is 3000 above the eaves. Switch entries 0/1
  // say the end slope is given (else the end height), 4/5 that the distance
  // counts (else the width).
  std::unique_ptr<CRPlaneMacro1C> Make1C(bool bSlope, bool bDistance, double dEndHeight, double dDistance,
                                         double dWidth) {
    auto m = std::make_unique<CRPlaneMacro1C>(&m_doc);
    m->vSetValues(Values({0, 0, 0, 0, 45, 45, 45, 45, dEndHeight, dEndHeight, dDistance, dDistance, dWidth, dWidth}));
    const UINT s = bSlope ? 1 : 0;
    const UINT d = bDistance ? 1 : 0;
    const UINT states[8] = {s, s, 1 - s, 1 - s, d, d, 1 - d, 1 - d};
    for (int k = 0; k < 8; ++k) m->m_aSwitchStates[k] = states[k];
    m->vSetOutline(Pts({{0, 0}, {10000, 0}, {10000, 6000}}));
    return m;
  }

  CVogDoc m_doc;
};

TEST_F(HalfHipTest, TheEndsStartWhereTheDistanceOrWidthPutsThem) {
  struct Case {
    const char* pszName;
    bool bDistance;
    double dDistance;
    double dWidth;
    double dAboveEaves;
  };
  const Case cases[] = {
      {"distance 1000 at 45 degrees", true, 1000, 0, 2000},
      {"distance 0: a full gable", true, 0, 0, 3000},
      {"width 3000: the ridge's rise over 3000", false, 0, 3000, 1500},
      {"width of the whole span: a full hip", false, 0, 6000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    auto m = Make1C(true, c.bDistance, 0, c.dDistance, c.dWidth);
    ASSERT_EQ(m->nBuildChecked(), 0U);
    ASSERT_EQ(m->m_aSurfaces.GetSize(), 4);
    for (int nEnd : {2, 3}) {
      EXPECT_NEAR(Entry(*m, nEnd).dGetBaseHeight(0), c.dAboveEaves, 1e-6);
      EXPECT_NEAR(Entry(*m, nEnd).dGetBaseHeight(1), c.dAboveEaves, 1e-6);
    }
    // The sides stay on the eaves.
    EXPECT_NEAR(Entry(*m, 0).dGetBaseHeight(0), 0, 1e-6);
    m->vRemovePlanes();
  }
}

// With the end height given, the end starts there and its slope is what
// reaches the ridge (3000) over the overhang plus the distance (1000).
TEST_F(HalfHipTest, AGivenEndHeightSetsTheEndSlope) {
  struct Case {
    const char* pszName;
    double dEndHeight;
    double dSlope;
  };
  const Case cases[] = {
      {"2000 below a ridge of 3000", 2000, 45.0},
      {"above the ridge: a negative slope", 3500, -std::atan(0.5) * 180.0 / dPI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    auto m = Make1C(false, true, c.dEndHeight, 1000, 0);
    ASSERT_EQ(m->nBuildChecked(), 0U);
    for (int nEnd : {2, 3}) {
      EXPECT_NEAR(Entry(*m, nEnd).dGetBaseHeight(0), c.dEndHeight, 1e-6);
      EXPECT_NEAR(Entry(*m, nEnd).dGetPlaneAngle(), c.dSlope, 1e-9);
    }
    m->vRemovePlanes();
  }
}

// After the height match the ends are placed again over the matched eaves.
TEST_F(HalfHipTest, AdjustingPlacesTheEndsOverTheMatchedEaves) {
  auto m = Make1C(true, true, 0, 1000, 0);
  ASSERT_EQ(m->nBuildChecked(), 0U);
  for (CObject* o : m->m_aSurfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    s->vSetBaseHeight(0, s->dGetBaseHeight(0) + 2500);
    s->vSetBaseHeight(1, s->dGetBaseHeight(1) + 2500);
  }
  m->m_nVariant = 0;
  m->vAdjustPlanes();
  EXPECT_NEAR(Entry(*m, 2).dGetBaseHeight(0), 2500 + 2000, 1e-6);
  EXPECT_NEAR(Entry(*m, 3).dGetBaseHeight(1), 2500 + 2000, 1e-6);
  m->vRemovePlanes();
}

// 2C and 3C place each of their ends from their own value positions.
TEST_F(HalfHipTest, TheOtherFamiliesPlaceEachEnd) {
  {
    SCOPED_TRACE("2C");
    auto m = std::make_unique<CRPlaneMacro2C>(&m_doc);
    CRDoubleAr v;
    for (int k = 0; k < 16; ++k) v.Add(k >= 6 && k <= 11 ? 45.0 : 0.0);
    v[12] = 1000;  // distance of entry 5's end
    v[15] = 2000;  // width of entry 4's end
    m->vSetValues(v);
    m->m_aSwitchStates[0] = 1;
    m->m_aSwitchStates[1] = 0;
    m->vSetOutline(Pts({{0, 0}, {10000, 0}, {6000, 10000}, {6000, 6000}}));
    ASSERT_EQ(m->nBuildChecked(), 0U);
    ASSERT_EQ(m->m_aSurfaces.GetSize(), 6);
    // Entry 5 (the end over the 6000 span at x = 0): 3000 - 1000.
    EXPECT_NEAR(Entry(*m, 5).dGetBaseHeight(0), 2000, 1e-6);
    // Entry 4 (the wing's end over its 4000 span): 2000 - 2000 / 2.
    EXPECT_NEAR(Entry(*m, 4).dGetBaseHeight(0), 1000, 1e-6);
    m->vRemovePlanes();
  }
  {
    SCOPED_TRACE("3C");
    auto m = std::make_unique<CRPlaneMacro3C>(&m_doc);
    CRDoubleAr v;
    for (int k = 0; k < 20; ++k) v.Add(k >= 7 && k <= 13 ? 45.0 : 0.0);
    v[14] = 500;   // distance of entry 3's end
    v[15] = 1000;  // distance of entry 2's end
    v[19] = 2000;  // width of the wing's end (entry 6)
    m->vSetValues(v);
    m->m_aSwitchStates[0] = 1;
    m->m_aSwitchStates[1] = 1;
    m->m_aSwitchStates[2] = 0;
    m->vSetOutline(Pts({{0, 0}, {12000, 0}, {8000, 10000}, {4000, 6000}}));
    ASSERT_EQ(m->nBuildChecked(), 0U);
    ASSERT_EQ(m->m_aSurfaces.GetSize(), 7);
    EXPECT_NEAR(Entry(*m, 3).dGetBaseHeight(0), 3000 - 500, 1e-6);
    EXPECT_NEAR(Entry(*m, 2).dGetBaseHeight(0), 3000 - 1000, 1e-6);
    EXPECT_NEAR(Entry(*m, 6).dGetBaseHeight(0), 2000 - 1000, 1e-6);
    m->vRemovePlanes();
  }
}

// The gable wall under the start end of 1C (variant 1). The house is
// 10000 x 6000 with 500 overhangs, the sides at 45 degrees, the ends at 60
// with the distance 1000: the end starts 3500 - 1500 tan 60 above the eaves,
// its hips leave the eaves line x = -500 at y = 401.9 and 5598.1 and meet at
// (1000, 3000). They cross the face of the wall's layer (10 inside the zero
// line x = 0) at y = 1285.3 and 4714.7: the wall is cut at the feet on its axis, and the middle piece with its
// neighbours' ends rises to the front face's height at the crossing less d, the roof's height at the wall's start
// corner (500) less the wall's top there (2500).
TEST_F(HalfHipTest, TheGableWallIsCutAtTheHipsAndBroughtUpToThem) {
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  m_doc.pGetWallTypeAr()->Add(pType);
  CRWall* w = rooftest::AddWall(m_doc, pType, {0, 0}, {0, 6000});

  auto m = std::make_unique<CRPlaneMacro1C>(&m_doc);
  m->vSetValues(Values({500, 500, 500, 500, 45, 45, 60, 60, 0, 0, 1000, 1000, 0, 0}));
  const UINT states[8] = {1, 1, 0, 0, 1, 1, 0, 0};
  for (int k = 0; k < 8; ++k) m->m_aSwitchStates[k] = states[k];
  m->vSetOutline(Pts({{0, 0}, {10000, 0}, {10000, 6000}}));
  ASSERT_EQ(m->nBuildChecked(), 0U);
  m->m_nVariant = 1;
  m->vAdjustPlanes();

  const double dHip = 401.924 + (3000 - 401.924) * 510 / 1500;
  ASSERT_EQ(m_doc.pGetWallAr()->GetSize(), 3);
  EXPECT_NEAR(w->PntStart.y, dHip, 0.01);
  EXPECT_NEAR(w->PntEnd.y, 6000 - dHip, 0.01);
  const double G = dHip + 500 + 2000;
  EXPECT_NEAR(w->dGetHeight(0, 1), G, 0.01);
  EXPECT_NEAR(w->dGetHeight(1, 1), G, 0.01);
  ASSERT_NE(w->pGetLink(0), nullptr);
  ASSERT_NE(w->pGetLink(1), nullptr);
  EXPECT_NEAR(w->pGetLink(0)->dGetHeight(1, 1), G, 0.01);
  EXPECT_NEAR(w->pGetLink(0)->dGetHeight(0, 1), 2500, 1e-9);
  EXPECT_NEAR(w->pGetLink(1)->dGetHeight(0, 1), G, 0.01);
  m->vRemovePlanes();
}

// Variant 0 leaves the walls alone.
TEST_F(HalfHipTest, VariantZeroNeverTouchesTheWalls) {
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  m_doc.pGetWallTypeAr()->Add(pType);
  CRWall* w = rooftest::AddWall(m_doc, pType, {0, 0}, {0, 6000});
  auto m = Make1C(true, true, 0, 1000, 0);
  ASSERT_EQ(m->nBuildChecked(), 0U);
  m->m_nVariant = 0;
  m->vAdjustPlanes();
  EXPECT_EQ(m_doc.pGetWallAr()->GetSize(), 1);
  EXPECT_EQ(w->dGetHeight(0, 1), 2500.0);
  m->vRemovePlanes();
}

}  // namespace plane_macro_half_hip_test
