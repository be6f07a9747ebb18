// The small rules of bearings and support records: extents and bearing rises
// of point lists, the heights of designed and undesigned trusses from their
// dimension sets, the main-type-3 truss across a truss, and the surfaces that
// share an edge. Cases worked by hand.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/support_rules.h"
#include "geometry/point_array.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

CGPointArray SupportPoints(std::initializer_list<CGPoint> list) {
  CGPointArray a;
  for (const CGPoint& p : list) a.Add(p);
  return a;
}

class SupportRulesTest : public ::testing::Test {
 protected:
  // Runs after m_doc is constructed but before the test body, so before any truss is made.
  void SetUp() override { vInstallModel(); }
  struct Dim {
    int nKind, nGroup, nValue;
  };
  // The truss joins the document's array in call order, and the searches through m_doc rely on
  // that. The null check is an EXPECT with an if, because ASSERT needs a function that returns
  // void.
  CRTruss* Make(short nMain, short nSub, bool bDesigned, std::initializer_list<Dim> dims) {
    auto* t = new CRTruss;
    t->m_nMainType = nMain;
    t->m_nSubType = nSub;
    t->m_nDesignStatus = bDesigned ? 2 : 0;
    auto* pDims = t->m_Dimensions.pAs<CRDimensions>();
    EXPECT_NE(pDims, nullptr);
    if (pDims) {
      // Clears whatever records the set starts with, so that only the listed ones decide a height.
      pDims->vRemoveAll();
      for (const Dim& d : dims) pDims->vAddRecord(d.nKind, d.nGroup, d.nValue, CString(), 0, 0, CString());
    }
    m_doc.pGetTrussAr()->Add(t);
    return t;
  }

  CVogDoc m_doc;
};

}  // namespace

TEST(SupportRules, ExtentAndBearingRise) {
  EXPECT_EQ(dGetPointsExtentX(CGPointArray()), 0);
  EXPECT_EQ(dGetPointsExtentX(SupportPoints({{300, 0, 0}, {-50, 0, 0}, {120, 0, 0}})), 350);

  // Two points 0.5 apart in height still count as level. The expected 1530 is 1500 - (-30): the
  // level at 1500 rather than the one at 900, over the supports at -30 rather than those at 120.
  const CGPointArray load = SupportPoints({{0, 0, 800},
                                           {1000, 0, 1200},  // sloped
                                           {1000, 0, 1500},
                                           {2000, 0, 1500.5},  // level at 1500
                                           {2000, 0, 900},
                                           {3000, 0, 900}});  // level at 900
  const CGPointArray supports = SupportPoints({{0, 0, 120}, {100, 0, 120}, {2900, 0, -30}, {3000, 0, -30}});
  EXPECT_DOUBLE_EQ(dGetBearingRise(load, supports), 1530);
  EXPECT_DOUBLE_EQ(dGetBearingRise(load, CGPointArray()), 1500) << "no supports: the level height alone";
  EXPECT_DOUBLE_EQ(dGetBearingRise(CGPointArray(), supports), 0);
  EXPECT_DOUBLE_EQ(dGetBearingRise(SupportPoints({{0, 0, 0}, {1000, 0, 400}}), supports), 0) << "no level segment";
}

TEST_F(SupportRulesTest, HeightsFromTheDimensionSets) {
  // Undesigned: kind 0, or kind 5 for main type 5.
  EXPECT_EQ(nGetDesignHeight(*Make(0, 0, false, {{0, 1, 900}, {5, 1, 700}})), 900);
  EXPECT_EQ(nGetDesignHeight(*Make(5, 0, false, {{0, 1, 900}, {5, 1, 700}})), 700);
  // Designed chord kinds take group 1's largest while it is not 0.
  EXPECT_EQ(nGetDesignHeight(*Make(0, 3, true, {{0, 1, 900}, {1, 1, 950}, {2, 2, 1400}})), 950);
  // Without a group 1 record the other groups count, and 1400 beats 1100.
  EXPECT_EQ(nGetDesignHeight(*Make(0, 3, true, {{2, 2, 1400}, {3, 3, 1100}})), 1400);
  // Other designed kinds: the largest of the groups 1 to 3.
  EXPECT_EQ(nGetDesignHeight(*Make(0, 0, true, {{0, 1, 900}, {2, 2, 1400}, {3, 3, 1100}})), 1400);
  // Group 4 lies outside the groups looked at, so its 1400 leaves the height at 0.
  EXPECT_EQ(nGetDesignHeight(*Make(0, 0, true, {{4, 4, 1400}})), 0);

  auto* pProject = m_doc.pGetDimensions();
  ASSERT_NE(pProject, nullptr);
  pProject->vRemoveAll();
  // 777 occurs in no truss, so a result of 777 can only come from the project's set.
  pProject->vAddRecord(0, 0, 777, CString(), 0, 0, CString());
  EXPECT_EQ(dGetHipHeight(*Make(0, 3, false, {{0, 1, 600}}), m_doc), 600);
  EXPECT_EQ(dGetHipHeight(*Make(0, 3, true, {{0, 1, 600}, {1, 1, 650}}), m_doc), 650);
  EXPECT_EQ(dGetHipHeight(*Make(0, 3, true, {{2, 2, 820}}), m_doc), 820);
  // A designed truss tries group 1, then group 2, as the 650 and 820 above show. A record in group
  // 3 alone is passed over.
  EXPECT_EQ(dGetHipHeight(*Make(0, 3, true, {{3, 3, 820}}), m_doc), 777) << "the project's kind 0";
}

TEST_F(SupportRulesTest, TheFirstMainType3TrussAcross) {
  CRTruss* t = Make(0, 0, false, {});
  t->vSetEnd(0, CGPoint(0, 0));
  t->vSetEnd(1, CGPoint(6000, 0));
  // The truss under test lies on y = 0 from x 0 to 6000. This one stands at x = 1000 but starts at
  // y = 100, so the two never meet.
  CRTruss* away = Make(3, 0, false, {});
  away->vSetEnd(0, CGPoint(1000, 100));
  away->vSetEnd(1, CGPoint(1000, 2000));
  EXPECT_EQ(pFindCrossingMain3Truss(*t, m_doc), nullptr) << "its line would cross, its segment does not";
  // Crosses at (2000, 0) and comes earlier in the array than the expected truss, so a search that
  // ignored the main type would return this one.
  CRTruss* other = Make(0, 0, false, {});
  other->vSetEnd(0, CGPoint(2000, -1000));
  other->vSetEnd(1, CGPoint(2000, 1000));
  CRTruss* across = Make(3, 1, false, {});
  across->vSetEnd(0, CGPoint(3000, -1000));
  across->vSetEnd(1, CGPoint(3000, 1000));
  EXPECT_EQ(pFindCrossingMain3Truss(*t, m_doc), across);
}

TEST(SupportRules, SurfacesWithAnEdgeInEitherDirection) {
  CRRoofSurface a, b, c;
  const CGPointArray pa = SupportPoints({{0, 0}, {4000, 0}, {2000, 2000}});
  // Runs the edge backwards, from (4000, 0.3) to (0, 0); the 0.3 is within the tolerance of 0.5.
  const CGPointArray pb = SupportPoints({{4000, 0.3}, {0, 0}, {0, -3000}, {4000, -3000}});
  // The edge is the closing one here, from the last corner (4000, 0) back to the first.
  const CGPointArray pc = SupportPoints({{0, 0}, {2000, 2000}, {4000, 0}});
  a.m_aPolygon.Copy(pa);
  b.m_aPolygon.Copy(pb);
  c.m_aPolygon.Copy(pc);
  std::vector<CRRoofSurface*> out;
  vGetSurfacesWithEdge({&a, &b, &c}, CGPoint(0, 0), CGPoint(4000, 0), out);
  ASSERT_EQ(out.size(), 3u) << "a: next corner, b: previous corner within 0.5, c: previous corner (wrapping)";
  EXPECT_EQ(out[0], &a);
  EXPECT_EQ(out[1], &b);
  EXPECT_EQ(out[2], &c);
  // Emptied so that the next check counts the finds of one call only.
  out.clear();
  // This is the closing edge of a, asked for from its first corner to its last.
  vGetSurfacesWithEdge({&a}, CGPoint(0, 0), CGPoint(2000, 2000), out);
  EXPECT_EQ(out.size(), 1u);
  out.clear();
  // Both points are corners of b, but the second and the fourth, so they are not neighbours.
  vGetSurfacesWithEdge({&b}, CGPoint(0, 0), CGPoint(4000, -3000), out);
  EXPECT_TRUE(out.empty()) << "a diagonal is no edge";
}
