// What carries a truss's ends, and the strongback points of metal-web
// joists. End supports: a truss running along y from a roof surface's base
// line whose surface rises 20 degrees away from it, a wall across the truss,
// or girders across it on a plan without a roof; cases worked by hand.
// Strongbacks: the braces crossing a joist and the design program's "SB"
// list, read from files written by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "loads/end_supports.h"
#include "loads/strongbacks.h"
#include "platform/ini.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

namespace {

const double kTan20 = std::tan(20.0 * 3.14159265359 / 180.0);

class EndSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.vSetCommonShort(164, 0);
    m_doc.vSetCommonShort(161, 0);
  }

  CRTruss* Add(short nMain, short nSub, CGPoint a, CGPoint b) {
    auto* p = new CRTruss;
    p->vSetDoc(&m_doc);  // the truss reads its project's design code
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->m_nPlies = 1;
    p->m_dPlyThickness = 47;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // A roof over x 0..4000, y 0..3000, base line along y = 0 at height
  // dBase, rising 20 degrees towards +y.
  CRRoofSurface* AddRoof(double dBase, double dAngle = 20) {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&m_doc);
    pPlane->vSetManual();
    CRRoofSurface* s = pPlane->pAddSurfaceAt(CGPoint(0, 0));
    s->vSetBaseEnd(CGPoint(4000, 0), pPlane->pGetLineAt(0));
    s->vSetPlaneAngle(dAngle);
    s->vSetBaseHeight(0, dBase);
    s->vSetBaseHeight(1, dBase);
    s->vBuildFromPlane();
    return s;
  }
  // A supporting wall 120 thick along x at y, 2500 high.
  CRWall* AddWall(double y, double dHeight = 2500) {
    if (!m_pType) {
      m_pType = new CRWallType("Inner", 120.0, 45.0, 0.0, CRWallType::kInner);
      m_doc.pGetWallTypeAr()->Add(m_pType);
    }
    auto* w = new CRWall;
    w->vSetDoc(&m_doc);
    w->vSetWallType(m_pType);
    w->vSetEnd(0, CGPoint(-500, y));
    w->vSetEnd(1, CGPoint(4500, y));
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, 0.0);
      w->vSetHeight(e, 1, dHeight);
    }
    m_doc.pGetWallAr()->Add(w);
    return w;
  }

  CVogDoc m_doc;
  CRWallType* m_pType = nullptr;
};

}  // namespace

TEST_F(EndSupportTest, UnderASlopedSurfaceTheEndRestsWhereTheRoofClearsTheWall) {
  m_doc.vSetCommonShort(161, 1);  // surfaces on the truss's own layer count
  AddRoof(2000);
  CRWall* w = AddWall(500);
  CRTruss* T = Add(0, 3, CGPoint(2000, 0), CGPoint(2000, 6000));

  std::vector<CRWall*> walls = {w};
  CGPoint r;
  ASSERT_TRUE(bFindWallCrossing(walls, *T, 0, r));
  EXPECT_LT(r.y, 500) << "the crossing nearer the end";
  EXPECT_NEAR(r.z, 2500, 1e-6) << "at the wall's top";

  // q at the end on the axis lies at the roof's height 2000 there; the wall
  // top is 500 higher: h = 500 / tan 20 from the end, plus the truss's
  // dimension value over sin 20.
  const auto* pDims = T->m_Dimensions.pAs<CRDimensions>();
  const double v = pDims ? pDims->nGetValue(0) : 0;
  const double h = 500 / kTan20 + v / std::sin(20.0 * 3.14159265359 / 180.0);
  CGPoint p;
  ASSERT_TRUE(CREndSupports::bFindEndSupport(m_doc, *T, 0, p));
  EXPECT_NEAR(p.x, 2000, 1e-6);
  EXPECT_NEAR(p.y, h, 1e-3);

  // Half the plan length is the farthest a support may lie.
  T->vSetEnd(1, CGPoint(2000, 2 * h - 2));
  EXPECT_FALSE(CREndSupports::bFindEndSupport(m_doc, *T, 0, p));
  T->vSetEnd(1, CGPoint(2000, 2 * h + 2));
  EXPECT_TRUE(CREndSupports::bFindEndSupport(m_doc, *T, 0, p));
  // A wall lower than the roof at the end gives a negative offset: none.
  w->vSetHeight(0, 1, 1000.0);
  w->vSetHeight(1, 1, 1000.0);
  EXPECT_FALSE(CREndSupports::bFindEndSupport(m_doc, *T, 0, p));
}

TEST_F(EndSupportTest, WhichSurfacesTheEndSearchKeeps) {
  CRRoofSurface* s = AddRoof(2000);
  CRTruss* T = Add(0, 3, CGPoint(2000, 0), CGPoint(2000, 3000));
  const CGPoint q = T->pntGetSideEnd(-1, 0, 1);
  m_doc.vSetCommonShort(161, 0);
  EXPECT_EQ(pFindEndSurface(m_doc, q, T->dGetAngle(), T->nGetLayer()), nullptr)
      << "setting 161 off: a surface on the truss's own layer is left out";
  EXPECT_EQ(pFindEndSurface(m_doc, q, T->dGetAngle(), T->nGetLayer() + 1), s) << "one on another layer counts";
  m_doc.vSetCommonShort(161, 1);
  EXPECT_EQ(pFindEndSurface(m_doc, q, T->dGetAngle(), T->nGetLayer()), s);
  EXPECT_EQ(pFindEndSurface(m_doc, q, 0.003, T->nGetLayer()), nullptr) << "a truss along the base line";
  EXPECT_EQ(pFindEndSurface(m_doc, q, 180, T->nGetLayer()), nullptr) << "parallel at 180 too";
  // Outside the outline but on the base line's extension below the surface.
  EXPECT_EQ(pFindEndSurface(m_doc, CGPoint(5000, 0.5), 90, T->nGetLayer()), s);
  EXPECT_EQ(pFindEndSurface(m_doc, CGPoint(5000, -2), 90, T->nGetLayer()), nullptr) << "2 off the base line";
}

TEST_F(EndSupportTest, WithoutASlopedRoofTheEndRestsOnTheFarFaceOfTheGirderItCrosses) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0), CGPoint(3000, 0));
  CRTruss* G = Add(0, 0, CGPoint(2800, -1000), CGPoint(2800, 1000));
  G->vSetGirder(true);
  CRTruss* Far = Add(0, 0, CGPoint(1000, -1000), CGPoint(1000, 1000));
  Far->vSetGirder(true);
  const double w = G->dGetPlanWidth() / 2;
  CGPoint p;
  ASSERT_TRUE(CREndSupports::bFindEndSupport(m_doc, *T, 1, p));
  EXPECT_NEAR(p.x, 2800 - w, 1e-6) << "the girder nearest end 1, the face farther from it";
  EXPECT_NEAR(p.y, 0, 1e-6);
  ASSERT_TRUE(CREndSupports::bFindEndSupport(m_doc, *T, 0, p));
  EXPECT_NEAR(p.x, 1000 + w, 1e-6) << "end 0 takes the girder nearer to it";

  // Girders on other layers count only with setting 164.
  G->vSetLayer(T->nGetLayer() + 1);
  Far->vSetLayer(T->nGetLayer() + 1);
  EXPECT_FALSE(CREndSupports::bFindEndSupport(m_doc, *T, 1, p));
  m_doc.vSetCommonShort(164, 2);
  EXPECT_TRUE(CREndSupports::bFindEndSupport(m_doc, *T, 1, p));

  // A flat surface at the end makes the search use the girders as well.
  m_doc.vSetCommonShort(161, 1);
  AddRoof(2000, 0);
  EXPECT_TRUE(CREndSupports::bFindEndSupport(m_doc, *T, 1, p));
}

TEST_F(EndSupportTest, TheFlagsStayOnlyWhereTheOptionTheLinkAndTheSupportAllAgree) {
  m_doc.m_nDesignCode = 3;  // the UK code extends the ends
  CRTruss* T = Add(0, 3, CGPoint(0, 0), CGPoint(3000, 0));
  CRTruss* G = Add(0, 0, CGPoint(2800, -1000), CGPoint(2800, 1000));
  G->vSetGirder(true);
  CRTrussLoads& L = *T->pGetLoads();
  const auto reset = [&] {
    L.m_bEndSupported[0] = L.m_bEndSupported[1] = true;
    L.m_pEndSupport[0] = L.m_pEndSupport[1] = G;
  };

  reset();
  T->m_nSupportOption = 0;
  T->vSetEndCutoff(1, true);
  CREndSupports::bFindEndSupports(m_doc, *T);
  EXPECT_FALSE(L.m_bEndSupported[0] || L.m_bEndSupported[1]) << "the option is off";
  EXPECT_EQ(L.m_pEndSupport[1], nullptr);

  reset();
  T->m_nSupportOption = 1;
  EXPECT_TRUE(CREndSupports::bFindEndSupports(m_doc, *T));
  EXPECT_FALSE(L.m_bEndSupported[0]) << "end 0 does not reach its link";
  EXPECT_TRUE(L.m_bEndSupported[1]) << "the user's flag stays where a support is found";
  EXPECT_NEAR(L.m_pntEndSupport[1].x, 2800 - G->dGetPlanWidth() / 2, 1e-6);

  // The end region runs from the end's face points to the support's cross line.
  CGPoint quad[4];
  int n = 0;
  ASSERT_TRUE(CREndSupports::bGetEndSupportQuad(*T, 1, quad, n));
  ASSERT_EQ(n, 4);
  EXPECT_NEAR(quad[0].x, T->pntGetSideEnd(-1, 1, 2).x, 1e-6);
  EXPECT_NEAR(quad[1].x, L.m_pntEndSupport[1].x, 1e-6);
  EXPECT_NEAR(quad[1].y, quad[0].y, 1e-6);
  EXPECT_NEAR(quad[2].x, L.m_pntEndSupport[1].x, 1e-6);
  EXPECT_NEAR(quad[3].y, T->pntGetSideEnd(-1, 1, 0).y, 1e-6);
}

TEST(SupportingTruss, TheLongestCarriedTrussCrossingTheNearestParallelGirder) {
  vInstallModel();
  CVogDoc doc;
  const auto add = [&](short nSub, CGPoint a, CGPoint b, bool bGirder) {
    auto* p = new CRTruss;
    p->vSetDoc(&doc);
    p->m_nMainType = 0;
    p->m_nSubType = nSub;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->vSetGirder(bGirder);
    doc.pGetTrussAr()->Add(p);
    return p;
  };
  CRTruss* T = add(1, CGPoint(0, 0), CGPoint(0, 5000), false);
  add(2, CGPoint(3000, 0), CGPoint(3000, 5000), true);               // parallel, 3000 from T's start
  CRTruss* G = add(2, CGPoint(1000, 0), CGPoint(1000, 5000), true);  // parallel, nearer
  add(3, CGPoint(-500, 1000), CGPoint(1500, 1000), false);
  CRTruss* pLong = add(8, CGPoint(-500, 2000), CGPoint(2500, 2000), false);
  add(1, CGPoint(-500, 3000), CGPoint(4500, 3000), false);  // longer, but of another kind
  EXPECT_EQ(pFindSupportingTruss(*T, *doc.pGetTrussAr()), pLong);
  EXPECT_EQ(pFindSupportingTruss(*G, *doc.pGetTrussAr()), pLong) << "a girder looks at itself";
  CRTruss* pAcross = add(1, CGPoint(-500, 9000), CGPoint(500, 9000), false);
  EXPECT_EQ(pFindSupportingTruss(*pAcross, *doc.pGetTrussAr()), nullptr) << "no parallel girder";
}

// ---------------------------------------------------------------- strongbacks

namespace {

class StrongbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_pJoist = new CRTruss;
    m_pJoist->vSetDoc(&m_doc);
    m_pJoist->m_nMainType = 8;
    m_pJoist->m_nPlies = 1;
    m_pJoist->m_dPlyThickness = 30;
    m_pJoist->vSetEnd(0, CGPoint(0, 0));
    m_pJoist->vSetEnd(1, CGPoint(5000, 0));
    m_doc.pGetTrussAr()->Add(m_pJoist);
    m_origin = m_pJoist->pntGetKbwOrigin(0, -1);
  }
  // A strongback across the joist at x, its first point at height z.
  static CGLine Across(double x, double z = 0) { return CGLine(CGPoint(x, -1000, z), CGPoint(x, 1000, z)); }
  std::vector<int> States() const {
    std::vector<int> out;
    for (const CRStrongbackData& r : m_pJoist->pGetLoads()->m_aStrongbacks) out.push_back(r.m_nState);
    return out;
  }

  CVogDoc m_doc;
  CRTruss* m_pJoist = nullptr;
  CGPoint m_origin;
  CTempFolder m_folder;
};

}  // namespace

TEST_F(StrongbackTest, PlanAndDesignPositionsAreReconciled) {
  // The plan has strongbacks at x 1000 and 2000 (and one 250 above the
  // joist's origin height); the design program reports 1010 (the same point
  // within 20), 3000, and 4000 with state 3, which it does not count.
  const std::string path = m_folder.Write("J1.kbi",
                                          "[Kronfelt]\n"
                                          "SB_no=3\n"
                                          "SB_1=" +
                                              std::to_string(static_cast<int>(1010 - m_origin.x)) +
                                              ",0,1\n"
                                              "SB_2=" +
                                              std::to_string(static_cast<int>(3000 - m_origin.x)) +
                                              ",12.5,1\n"
                                              "SB_3=" +
                                              std::to_string(static_cast<int>(4000 - m_origin.x)) + ",0,3\n");
  CRStrongbacks::vUpdate(m_doc, *m_pJoist,
                         {Across(1000, m_origin.z), Across(2000, m_origin.z + 200), Across(2500, m_origin.z + 250)});
  CRStrongbacks::vRead(*m_pJoist, path.c_str());
  ASSERT_EQ(States(), (std::vector<int>{1, 3, 2}));
  const auto& a = m_pJoist->pGetLoads()->m_aStrongbacks;
  EXPECT_NEAR(a[0].m_pnt.x, 1000, 1e-6) << "the plan's point stays";
  EXPECT_NEAR(a[2].m_pnt.x, 3000, 1e-6);
  EXPECT_NEAR(a[2].m_pnt.z, m_origin.z + 12.5, 1e-6);

  CGPointArray pts;
  CRStrongbacks::vGetPoints(*m_pJoist->pGetLoads(), pts);
  ASSERT_EQ(pts.GetSize(), 2) << "plan-only points are not the design program's";
  CRStrongbackData found;
  EXPECT_TRUE(CRStrongbacks::bFind(*m_pJoist->pGetLoads(), CGPoint(2019, 19), found));
  EXPECT_EQ(found.m_nState, 3);
  EXPECT_FALSE(CRStrongbacks::bFind(*m_pJoist->pGetLoads(), CGPoint(2021, 0), found));

  // The next recalculation without the design program's data: the plan's
  // points stay plan-only, the design-only point goes.
  CRStrongbacks::vUpdate(m_doc, *m_pJoist, {Across(1000, m_origin.z), Across(2000, m_origin.z)});
  CRStrongbacks::vRead(*m_pJoist, "");
  EXPECT_EQ(States(), (std::vector<int>{3, 3}));
}

TEST_F(StrongbackTest, WrittenAsDistanceHeightAndState) {
  CRTrussLoads& L = *m_pJoist->pGetLoads();
  CRStrongbacks::vAdd(L, CGPoint(1500, 0, m_origin.z + 10));
  CRStrongbacks::vAdd(L, CGPoint(1510, 5, m_origin.z));  // the same point: now in both
  CRStrongbacks::vAdd(L, CGPoint(3000, 0, m_origin.z));
  const std::string path = m_folder / "J1.kbi";
  CRStrongbacks::vWrite(*m_pJoist, path.c_str());
  EXPECT_EQ(CTempFolder::Read(path).find("[Kronfelt]"), 0u);
  EXPECT_EQ(sGetIniString("Kronfelt", "SB_No", "", path.c_str()), CString("2"));
  EXPECT_EQ(sGetIniString("Kronfelt", "SB_1", "", path.c_str()), CString::Formatted("%.2f,10.00,1", 1500 - m_origin.x));
  EXPECT_EQ(sGetIniString("Kronfelt", "SB_2", "", path.c_str()), CString::Formatted("%.2f,0.00,3", 3000 - m_origin.x));
}

TEST_F(StrongbackTest, OtherTrussesKeepNoStrongbacks) {
  m_pJoist->m_nMainType = 0;
  CRStrongbacks::vUpdate(m_doc, *m_pJoist, {Across(1000, m_origin.z)});
  EXPECT_TRUE(m_pJoist->pGetLoads()->m_aStrongbacks.empty());
}
