// Roofs against an existing roof: the plane reaches back from the front line
// to the nearest roof outline behind it (10 m when there is none), its side
// faces meet the existing roof's top at the contact point, and the half-hip
// front of 5C starts where the distance or width puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "platform/string_ids.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace plane_macro_family5_test {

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

::testing::AssertionResult SameRing(const CGPointArray& got, const CGPointArray& want) {
  if (got.GetSize() != want.GetSize()) {
    auto f = ::testing::AssertionFailure() << got.GetSize() << " corners, wanted " << want.GetSize() << ":";
    for (const CGPoint& p : got) f << " (" << p.x << ", " << p.y << ")";
    return f;
  }
  const int n = want.GetSize();
  for (int shift = 0; shift < n; ++shift) {
    bool bSame = true;
    for (int i = 0; i < n && bSame; ++i) {
      const CGPoint& a = got[(i + shift) % n];
      bSame = std::fabs(a.x - want[i].x) < 1e-3 && std::fabs(a.y - want[i].y) < 1e-3;
    }
    if (bSame) return ::testing::AssertionSuccess();
  }
  auto f = ::testing::AssertionFailure() << "corners";
  for (const CGPoint& p : got) f << " (" << p.x << ", " << p.y << ")";
  return f;
}

double dHeightOn(const CRRoofSurface& s, const CGPoint& p) {
  CGPoint q = p;
  s.vSetPointHeight(q);
  return q.z;
}

class Family5Test : public ::testing::Test {
 protected:
  void SetUp() override { CRPlaneMacroValues::vResetMacroDefaults(&m_doc); }
  void TearDown() override {
    m_macros.clear();
    for (CObject* o : *m_doc.pGetRoofPlaneAr()) delete o;
    m_doc.pGetRoofPlaneAr()->RemoveAll();
  }
  template <class T>
  T& Build(const CGPointArray& points, const CRDoubleAr& values, UINT nExpected = 0) {
    auto p = std::make_unique<T>(&m_doc);
    p->vSetValues(values);
    p->vSetOutline(points);
    EXPECT_EQ(p->nBuildChecked(), nExpected);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
    T& r = *p;
    m_macros.push_back(std::move(p));
    return r;
  }
  // An existing gable roof behind: x -5500 to 9500, front eaves at y = 2500,
  // ridge at y = 6000, eaves 3000 high.
  void vExistingRoofBehind(double dBack = 9000, double dEaves = 3000) {
    CRPlaneMacro1A& main =
        Build<CRPlaneMacro1A>(Pts({{-5000, 3000}, {9000, 3000}, {9000, dBack}}), Values({500, 500, 500, 500, 27, 27}));
    for (CObject* o : main.m_aSurfaces)
      if (auto* s = static_cast<CRRoofSurface*>(o)) {
        s->vSetBaseHeight(0, s->dGetBaseHeight(0) + dEaves);
        s->vSetBaseHeight(1, s->dGetBaseHeight(1) + dEaves);
      }
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRPlaneMacroBas& Last() { return *m_macros.back(); }
  static CRRoofSurface& Entry(const CRPlaneMacroBas& m, int n) {
    return *static_cast<CRRoofSurface*>(m.m_aSurfaces[n]);
  }

  CVogDoc m_doc;
  std::vector<std::unique_ptr<CRPlaneMacroBas>> m_macros;
};

// No roof behind: 10 m back from the front's middle. The far side (entry 0)
// rises 45 degrees from x = 4200 and is 2250 high over the contact point
// (1950, 9500) above its eaves; the faces are lowered so that their top there is 0.
TEST_F(Family5Test, WithoutARoofBehindThePlaneReachesTenMetresBack) {
  CRPlaneMacro5A& m = Build<CRPlaneMacro5A>(Pts({{0, 0}, {4000, 0}}), Values({300, 200, 500, 45, 45}));
  ASSERT_EQ(m_doc.pGetRoofPlaneAr()->GetSize(), 1);
  CGPointArray poly;
  static_cast<CRRoofPlane*>(m.m_aPlanes[0])->nGetPolygon(poly);
  EXPECT_TRUE(SameRing(poly, Pts({{-300, -500}, {4200, -500}, {4200, 9500}, {-300, 9500}})));
  ASSERT_EQ(m.m_aSurfaces.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(Entry(m, i).dGetPlaneAngle(), 45, 1e-9);
    EXPECT_NEAR(Entry(m, i).dGetBaseHeight(0), -2250, 1e-6);
    EXPECT_TRUE(Entry(m, i).m_bJoinAtTop);
  }
  EXPECT_NEAR(dHeightOn(Entry(m, 0), CGPoint(1950, 9500)), 0, 1e-6);
  // Surface numbers past the end answer surface 0 (the dormer steps ask for 100).
  EXPECT_EQ(m.pGetSurface(100), &Entry(m, 0));
}

// The front line (0, 0) to (4000, 0) without overhangs meets the existing
// roof's front eaves at (2000, 2500), 3000 high; the annex's faces rise 2000
// from their eaves to that point, so their eaves lie at 1000.
TEST_F(Family5Test, TheAnnexMeetsTheRoofBehindAtItsContactPoint) {
  vExistingRoofBehind();
  CRPlaneMacro5A& m = Build<CRPlaneMacro5A>(Pts({{0, 0}, {4000, 0}}), Values({0, 0, 0, 45, 45}));
  CGPointArray poly;
  static_cast<CRRoofPlane*>(m.m_aPlanes[0])->nGetPolygon(poly);
  EXPECT_TRUE(SameRing(poly, Pts({{0, 0}, {4000, 0}, {4000, 2500}, {0, 2500}})));
  EXPECT_NEAR(Entry(m, 0).dGetBaseHeight(0), 1000, 1e-6);
  EXPECT_NEAR(Entry(m, 1).dGetBaseHeight(0), 1000, 1e-6);
  EXPECT_NEAR(dHeightOn(Entry(m, 1), CGPoint(2000, 2500)), 3000, 1e-6);
}

// Turned a quarter: the front runs north from (0, 0) to (0, 4000), so the
// annex reaches back towards -x and meets nothing within 10 m.
TEST_F(Family5Test, ATurnedFrontReachesBackAtRightAnglesToIt) {
  CRPlaneMacro5A& m = Build<CRPlaneMacro5A>(Pts({{0, 0}, {0, 4000}}), Values({0, 0, 0, 45, 45}));
  CGPointArray poly;
  static_cast<CRRoofPlane*>(m.m_aPlanes[0])->nGetPolygon(poly);
  EXPECT_TRUE(SameRing(poly, Pts({{0, 0}, {0, 4000}, {-10000, 4000}, {-10000, 0}})));
}

// The nearer of two roofs behind the front wins.
TEST_F(Family5Test, TheNearerRoofBehindIsMet) {
  vExistingRoofBehind();
  Build<CRPlaneMacro1A>(Pts({{-5000, 20000}, {9000, 20000}, {9000, 26000}}), Values({0, 0, 0, 0, 27, 27}));
  CRPlaneMacro5A& m = Build<CRPlaneMacro5A>(Pts({{0, 0}, {4000, 0}}), Values({0, 0, 0, 45, 45}));
  CGPointArray poly;
  static_cast<CRRoofPlane*>(m.m_aPlanes[0])->nGetPolygon(poly);
  EXPECT_TRUE(SameRing(poly, Pts({{0, 0}, {4000, 0}, {4000, 2500}, {0, 2500}})));
}

// 5B hips the front: three faces, the front one at its own slope.
TEST_F(Family5Test, TheHippedVariantSlopesTheFront) {
  CRPlaneMacro5B& m = Build<CRPlaneMacro5B>(Pts({{0, 0}, {4000, 0}}), Values({0, 0, 0, 45, 45, 30}));
  ASSERT_EQ(m.m_aSurfaces.GetSize(), 3);
  EXPECT_NEAR(Entry(m, 2).dGetPlaneAngle(), 30, 1e-9);
  CGPoint start;
  Entry(m, 2).vGetBaseStart(start);
  EXPECT_NEAR(start.x, 0, 1e-6);
  EXPECT_NEAR(start.y, 0, 1e-6);
}

// 5C's front starts above the eaves. Span 4000 at 45 degrees: the ridge is
// 2000 above the eaves. The distance d at the 45 degree front slope lowers
// it by d; a width w by w / 2 (the ridge's rise over a span of w).
TEST_F(Family5Test, TheHalfHipFrontStartsWhereTheDistanceOrWidthPutsIt) {
  struct Case {
    const char* pszName;
    bool bDistance;
    double dDistance;
    double dWidth;
    double dAboveEaves;
  };
  const Case cases[] = {
      {"distance 1000", true, 1000, 0, 1000},
      {"distance 0: a full gable", true, 0, 0, 2000},
      {"width 3000", false, 0, 3000, 500},
      {"width of the whole span: a full hip", false, 0, 4000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    auto m = std::make_unique<CRPlaneMacro5C>(&m_doc);
    m->vSetValues(Values({0, 0, 0, 45, 45, 45, c.dDistance, c.dWidth}));
    m->m_aSwitchStates[0] = c.bDistance ? 1 : 0;
    m->m_aSwitchStates[1] = c.bDistance ? 0 : 1;
    m->vSetOutline(Pts({{0, 0}, {4000, 0}}));
    ASSERT_EQ(m->nBuildChecked(), 0U);
    ASSERT_EQ(m->m_aSurfaces.GetSize(), 3);
    const double dEaves = Entry(*m, 0).dGetBaseHeight(0);
    EXPECT_NEAR(Entry(*m, 2).dGetBaseHeight(0) - dEaves, c.dAboveEaves, 1e-6);
    EXPECT_NEAR(Entry(*m, 2).dGetBaseHeight(1) - dEaves, c.dAboveEaves, 1e-6);
    m->vRemovePlanes();
  }
}

// Values and outlines that make no roof are refused and build nothing.
TEST_F(Family5Test, ImpossibleInputsAreRefused) {
  struct Case {
    const char* pszName;
    CGPointArray points;
    CRDoubleAr values;
  };
  const Case cases[] = {
      {"both points the same", Pts({{0, 0}, {0, 0}}), Values({0, 0, 0, 45, 45})},
      {"a slope beyond 90", Pts({{0, 0}, {4000, 0}}), Values({0, 0, 0, 95, 45})},
      {"a slope of 0", Pts({{0, 0}, {4000, 0}}), Values({0, 0, 0, 45, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    vExistingRoofBehind();
    const int nBefore = m_doc.pGetRoofPlaneAr()->GetSize();
    auto m = std::make_unique<CRPlaneMacro5A>(&m_doc);
    m->vSetValues(c.values);
    m->vSetOutline(c.points);
    EXPECT_EQ(m->nBuildChecked(), static_cast<UINT>(IDS_PLANE_MACRO_INVALID_VALUES));
    EXPECT_EQ(m_doc.pGetRoofPlaneAr()->GetSize(), nBefore);
    TearDown();
    SetUp();
  }
}

// ---------------------------------------------------------------- family 6

// A dormer on the existing roof's front face (eaves 3000 at y = 2500, rising
// at 27 degrees to the ridge at y = 6000): its front line at y = 3500 lies
// 3000 + 1000 tan 27 high on that face; the dormer reaches back to the ridge
// and its eaves start 800 above the roof.
TEST_F(Family5Test, TheShedDormerStartsAboveTheRoofItStandsOn) {
  vExistingRoofBehind();
  CRPlaneMacro6A& m = Build<CRPlaneMacro6A>(Pts({{0, 3500}, {2000, 3500}}), Values({0, 0, 0, 10}));
  CGPointArray poly;
  static_cast<CRRoofPlane*>(m.m_aPlanes[0])->nGetPolygon(poly);
  EXPECT_TRUE(SameRing(poly, Pts({{0, 3500}, {2000, 3500}, {2000, 6000}, {0, 6000}})));
  ASSERT_EQ(m.m_aSurfaces.GetSize(), 1);
  EXPECT_NEAR(Entry(m, 0).dGetPlaneAngle(), 10, 1e-9);
  const double dRoof = 3000 + 1000 * std::tan(27 * dPI / 180);
  EXPECT_NEAR(Entry(m, 0).dGetBaseHeight(0), dRoof + 800, 1e-6);
  EXPECT_NEAR(Entry(m, 0).dGetBaseHeight(1), dRoof + 800, 1e-6);
}

TEST_F(Family5Test, WithoutARoofTheDormerKeepsItsBuiltHeight) {
  CRPlaneMacro6A& m = Build<CRPlaneMacro6A>(Pts({{0, 0}, {2000, 0}}), Values({0, 0, 0, 10}));
  CGPointArray poly;
  static_cast<CRRoofPlane*>(m.m_aPlanes[0])->nGetPolygon(poly);
  EXPECT_TRUE(SameRing(poly, Pts({{0, 0}, {2000, 0}, {2000, 10000}, {0, 10000}})));
  EXPECT_NEAR(Entry(m, 0).dGetBaseHeight(0), 0, 1e-9);
}

// 6B adds a cheek on each side, falling away from the shed roof: the cheek
// at the start side runs back from D0 (0, 3500) to D3 (0, 6000), its base
// line rising with the shed roof by 2500 tan 10; widths 600 count when their
// switches are on, else the cheeks reach 2000.
TEST_F(Family5Test, TheDormerWithCheeksFallsAwayOnBothSides) {
  struct Case {
    const char* pszName;
    bool bWidths;
    double dReach;
  };
  const Case cases[] = {{"widths given", true, 600}, {"widths not given", false, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    vExistingRoofBehind();
    auto m = std::make_unique<CRPlaneMacro6B>(&m_doc);
    m->vSetValues(Values({0, 0, 0, 10, 600, 600, 60, 60}));
    for (int k = 0; k < 4; ++k) m->m_aSwitchStates[k] = (k < 2) == c.bWidths ? 1 : 0;
    m->vSetOutline(Pts({{0, 3500}, {2000, 3500}}));
    ASSERT_EQ(m->nBuildChecked(), 0U);
    ASSERT_EQ(m->m_aSurfaces.GetSize(), 3);
    ASSERT_EQ(m->m_aPlanes.GetSize(), 3);
    CGPointArray poly;
    static_cast<CRRoofPlane*>(m->m_aPlanes[1])->nGetPolygon(poly);
    EXPECT_TRUE(SameRing(poly, Pts({{0, 3500}, {0, 6000}, {-c.dReach, 3500}})));
    poly.RemoveAll();
    static_cast<CRRoofPlane*>(m->m_aPlanes[2])->nGetPolygon(poly);
    EXPECT_TRUE(SameRing(poly, Pts({{2000, 6000}, {2000, 3500}, {2000 + c.dReach, 3500}})));
    const double dEaves = 3000 + 1000 * std::tan(27 * dPI / 180) + 800;
    const double r = 2500 * std::tan(10 * dPI / 180);
    EXPECT_NEAR(Entry(*m, 0).dGetBaseHeight(0), dEaves, 1e-6);
    EXPECT_NEAR(Entry(*m, 1).dGetPlaneAngle(), -60, 1e-9);
    EXPECT_NEAR(Entry(*m, 1).dGetBaseHeight(0), dEaves, 1e-6);
    EXPECT_NEAR(Entry(*m, 1).dGetBaseHeight(1), dEaves + r, 1e-6);
    EXPECT_NEAR(Entry(*m, 2).dGetPlaneAngle(), -60, 1e-9);
    EXPECT_NEAR(Entry(*m, 2).dGetBaseHeight(0), dEaves + r, 1e-6);
    EXPECT_NEAR(Entry(*m, 2).dGetBaseHeight(1), dEaves, 1e-6);
    m->vRemovePlanes();
    TearDown();
    SetUp();
  }
}

// 6B with the cheek widths given: after the height match each cheek falls
// from the dormer's eaves (800 above the roof at D0) to the roof below over
// its width. Under two roofs, one 500 above the other, the dormer stands 800
// above the higher one and its cheek falls to the lowest, 1300 below its eaves.
TEST_F(Family5Test, AdjustingLetsACheekOfGivenWidthFallToTheLowestRoofBelow) {
  const struct {
    const char* name;
    std::vector<double> roofs;  // the eaves heights of the roofs behind
    double dDrop;
  } cases[] = {{"one roof", {3000}, 800}, {"two roofs, the higher first", {3500, 3000}, 1300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    for (double dEaves : c.roofs) vExistingRoofBehind(9000, dEaves);
    auto m = std::make_unique<CRPlaneMacro6B>(&m_doc);
    m->vSetValues(Values({0, 0, 0, 10, 600, 600, 60, 60}));
    m->m_aSwitchStates[0] = 1;
    m->m_aSwitchStates[1] = 0;
    m->m_aSwitchStates[2] = 0;
    m->m_aSwitchStates[3] = 1;
    m->vSetOutline(Pts({{0, 3500}, {2000, 3500}}));
    ASSERT_EQ(m->nBuildChecked(), 0U);
    m->vAdjustPlanes();
    EXPECT_NEAR(Entry(*m, 1).dGetPlaneAngle(), -std::atan2(c.dDrop, 600.0) * 180 / dPI, 1e-6);
    EXPECT_NEAR(Entry(*m, 2).dGetPlaneAngle(), -60, 1e-9);  // its slope counts
    m->vRemovePlanes();
  }
}

// 6C: the ridge rises at 10 degrees from the front point (1000, 3500) back to
// the roof's ridge at y = 6000; the faces 600 wide fall away from it at 45
// degrees; its front end starts 800 above the roof.
TEST_F(Family5Test, TheGabledDormerFallsToBothSidesOfItsRidge) {
  vExistingRoofBehind();
  auto m = std::make_unique<CRPlaneMacro6C>(&m_doc);
  m->vSetValues(Values({0, 10, 600, 600, 45, 45}));
  for (int k = 0; k < 4; ++k) m->m_aSwitchStates[k] = k < 2 ? 1 : 0;
  m->vSetOutline(Pts({{1000, 3500}, {1400, 3500}}));
  ASSERT_EQ(m->nBuildChecked(), 0U);
  ASSERT_EQ(m->m_aPlanes.GetSize(), 2);
  ASSERT_EQ(m->m_aSurfaces.GetSize(), 2);
  CGPointArray poly;
  static_cast<CRRoofPlane*>(m->m_aPlanes[0])->nGetPolygon(poly);
  EXPECT_TRUE(SameRing(poly, Pts({{1000, 3500}, {1000, 6000}, {400, 3500}})));
  poly.RemoveAll();
  static_cast<CRRoofPlane*>(m->m_aPlanes[1])->nGetPolygon(poly);
  EXPECT_TRUE(SameRing(poly, Pts({{1000, 6000}, {1000, 3500}, {1600, 6000}})));
  const double dEaves = 3000 + 1000 * std::tan(27 * dPI / 180) + 800;
  const double r = 2500 * std::tan(10 * dPI / 180);
  EXPECT_NEAR(Entry(*m, 0).dGetPlaneAngle(), -45, 1e-9);
  EXPECT_NEAR(Entry(*m, 0).dGetBaseHeight(0), dEaves, 1e-6);
  EXPECT_NEAR(Entry(*m, 0).dGetBaseHeight(1), dEaves + r, 1e-6);
  EXPECT_NEAR(Entry(*m, 1).dGetPlaneAngle(), -45, 1e-9);
  EXPECT_NEAR(Entry(*m, 1).dGetBaseHeight(0), dEaves + r, 1e-6);
  EXPECT_NEAR(Entry(*m, 1).dGetBaseHeight(1), dEaves, 1e-6);
  // Widths given: both faces fall from the ridge's front end to the roof there.
  m->vAdjustPlanes();
  EXPECT_NEAR(Entry(*m, 0).dGetPlaneAngle(), -std::atan2(800.0, 600.0) * 180 / dPI, 1e-6);
  EXPECT_NEAR(Entry(*m, 1).dGetPlaneAngle(), -std::atan2(800.0, 600.0) * 180 / dPI, 1e-6);
  m->vRemovePlanes();
}

// 6C over a level roof: the roof behind laid flat at 3000, the dormer's ridge
// from the front point (1000, 4000), typed towards -y, runs +x and rises 10
// degrees. The roof below is as low at both ends of the ridge: the faces fall
// to it from the ridge's start, the first end on that tie, 800 above it, and
// not from its far end, which the ridge's rise lifts higher.
TEST_F(Family5Test, AGabledDormerOverALevelRoofFallsFromTheStartOfItsRidge) {
  vExistingRoofBehind();
  for (CObject* o : Last().m_aSurfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    s->vSetPlaneAngle(0);
    s->vSetBaseHeight(0, 3000);
    s->vSetBaseHeight(1, 3000);
  }
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  auto m = std::make_unique<CRPlaneMacro6C>(&m_doc);
  m->vSetValues(Values({0, 10, 600, 600, 45, 45}));
  for (int k = 0; k < 4; ++k) m->m_aSwitchStates[k] = k < 2 ? 1 : 0;
  m->vSetOutline(Pts({{1000, 4000}, {1000, 3600}}));
  ASSERT_EQ(m->nBuildChecked(), 0U);
  ASSERT_EQ(m->m_aSurfaces.GetSize(), 2);
  CGLine ridge;
  Entry(*m, 0).vGetBaseLine(ridge);
  const CGPoint a = ridge.vGetPnt(0), b = ridge.vGetPnt(1);
  ASSERT_NEAR(a.y, 4000, 1e-6);
  ASSERT_NEAR(b.y, 4000, 1e-6);
  ASSERT_GT(b.x, a.x + 1000) << "the ridge runs along +x";
  ASSERT_GT(Entry(*m, 0).dGetBaseHeight(1), Entry(*m, 0).dGetBaseHeight(0) + 100) << "and rises";
  m->vAdjustPlanes();
  EXPECT_NEAR(Entry(*m, 0).dGetPlaneAngle(), -std::atan2(800.0, 600.0) * 180 / dPI, 1e-6);
  EXPECT_NEAR(Entry(*m, 1).dGetPlaneAngle(), -std::atan2(800.0, 600.0) * 180 / dPI, 1e-6);
  m->vRemovePlanes();
}

// A flat side (slope 0) still gets its surface where the macro allows it: the
// flat shed roof of 6B lies level 800 above the roof at its front corner,
// joins at the top and follows the outline like every other entry, and its
// cheeks rise with it by nothing; a level 6C ridge keeps both ends of its
// faces at its front height. 6A alone refuses a flat shed roof.
TEST_F(Family5Test, AFlatSideOfADormerGetsItsSurface) {
  const double dEaves = 3000 + 1000 * std::tan(27 * dPI / 180) + 800;
  {
    SCOPED_TRACE("6A");
    // The shed roof alone must slope: a flat one is refused and builds nothing.
    CRPlaneMacro6A& m =
        Build<CRPlaneMacro6A>(Pts({{0, 3500}, {2000, 3500}}), Values({0, 0, 0, 0}), IDS_PLANE_MACRO_INVALID_VALUES);
    EXPECT_EQ(m.m_aSurfaces.GetSize(), 0);
    EXPECT_EQ(m.m_aPlanes.GetSize(), 0);
  }
  {
    SCOPED_TRACE("6B");
    vExistingRoofBehind();
    auto m = std::make_unique<CRPlaneMacro6B>(&m_doc);
    m->vSetValues(Values({0, 0, 0, 0, 600, 600, 60, 60}));
    for (int k = 0; k < 4; ++k) m->m_aSwitchStates[k] = k < 2 ? 1 : 0;
    m->vSetOutline(Pts({{0, 3500}, {2000, 3500}}));
    ASSERT_EQ(m->nBuildChecked(), 0U);
    ASSERT_EQ(m->m_aSurfaces.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(m->m_aSurfaces[i], nullptr) << i;
      EXPECT_TRUE(Entry(*m, i).m_bJoinAtTop && Entry(*m, i).m_bFollowOutline) << i;
      EXPECT_NEAR(Entry(*m, i).dGetBaseHeight(0), dEaves, 1e-6) << i;
      EXPECT_NEAR(Entry(*m, i).dGetBaseHeight(1), dEaves, 1e-6) << i;
    }
    EXPECT_DOUBLE_EQ(Entry(*m, 0).dGetPlaneAngle(), 0);
    EXPECT_NEAR(Entry(*m, 1).dGetPlaneAngle(), -60, 1e-9);
    EXPECT_NEAR(Entry(*m, 2).dGetPlaneAngle(), -60, 1e-9);
    m->vRemovePlanes();
    TearDown();
    SetUp();
  }
  {
    SCOPED_TRACE("6C");
    vExistingRoofBehind();
    auto m = std::make_unique<CRPlaneMacro6C>(&m_doc);
    m->vSetValues(Values({0, 0, 600, 600, 45, 30}));
    for (int k = 0; k < 4; ++k) m->m_aSwitchStates[k] = k < 2 ? 1 : 0;
    m->vSetOutline(Pts({{1000, 3500}, {1400, 3500}}));
    ASSERT_EQ(m->nBuildChecked(), 0U);
    ASSERT_EQ(m->m_aSurfaces.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(m->m_aSurfaces[i], nullptr) << i;
      EXPECT_TRUE(Entry(*m, i).m_bJoinAtTop && Entry(*m, i).m_bFollowOutline) << i;
      EXPECT_NEAR(Entry(*m, i).dGetBaseHeight(0), dEaves, 1e-6) << i;
      EXPECT_NEAR(Entry(*m, i).dGetBaseHeight(1), dEaves, 1e-6) << i;
    }
    EXPECT_NEAR(Entry(*m, 0).dGetPlaneAngle(), -45, 1e-9);
    EXPECT_NEAR(Entry(*m, 1).dGetPlaneAngle(), -30, 1e-9);
    m->vRemovePlanes();
  }
}

// Moving a dormer up moves the end of its ridge on the roof below: the move
// is scaled by (tan c - tan b) / tan c; with no roof below it is not corrected.
struct Open6A : CRPlaneMacro6A {
  using CRPlaneMacro6A::CRPlaneMacro6A;
  using CRPlaneMacro6A::dCorrectHeightMove;
};

TEST_F(Family5Test, TheDormerHeightMoveFollowsTheRoofBelow) {
  vExistingRoofBehind();
  Open6A m(&m_doc);
  m.vSetValues(Values({0, 0, 0, 10}));
  m.vSetOutline(Pts({{0, 3500}, {2000, 3500}}));
  ASSERT_EQ(m.nBuildChecked(), 0U);
  const double t27 = std::tan(27 * dPI / 180);
  EXPECT_NEAR(m.dCorrectHeightMove(1000), 1000 * (t27 - std::tan(10 * dPI / 180)) / t27, 1e-6);
  m.vRemovePlanes();
  TearDown();
  SetUp();
  Open6A flat(&m_doc);
  flat.vSetValues(Values({0, 0, 0, 10}));
  flat.vSetOutline(Pts({{0, 0}, {2000, 0}}));
  ASSERT_EQ(flat.nBuildChecked(), 0U);
  EXPECT_NEAR(flat.dCorrectHeightMove(1000), 1000, 1e-9);
  flat.vRemovePlanes();
}

}  // namespace plane_macro_family5_test
