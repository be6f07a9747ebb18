// Section "Load_Trans" with the trusses that load a truss, and section
// "TimeCase" with the time cases touching its design, as the design program
// reads them; and the member lines of what crosses the truss's three lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_transfer.h"
#include "exchange/kbw_geometry.h"
#include "exchange/truss_bearings.h"
#include "exchange/truss_frame.h"
#include "loads/time_case.h"
#include "platform/ini.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

const auto* const g_pTransferEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class KbiTransferTest : public ::testing::Test {
 protected:
  KbiTransferTest() { m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }
  ~KbiTransferTest() override {
    m_doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : m_trusses) delete p;
  }

  CRTruss& Truss(const char* pszMark, CGPoint a, CGPoint b, short nMain = 0, short nSub = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    m_trusses.push_back(p);
    p->iSetMark(pszMark);
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    p->m_dHeight[0] = p->m_dHeight[1] = 2500;
    p->m_dPlyThickness = 45;
    p->m_nPlies = 1;
    m_doc.pGetTrussAr()->Add(p);
    return *p;
  }

  CString Key(const CRTruss& t, const char* pszSection, const char* pszKey) {
    return sGetIniString(pszSection, pszKey, "<none>", t.sGetKbiPath(&m_doc));
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::vector<CRTruss*> m_trusses;
};

TEST_F(KbiTransferTest, ARectangularTrussEndsOnItsReferenceLine) {
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  const CGPoint e0 = pntGetOuterEnd(t, 0);
  const CGPoint e1 = pntGetOuterEnd(t, 1);
  EXPECT_NEAR(e0.x, 0, 1e-6);
  EXPECT_NEAR(e1.x, 7200, 1e-6);
  EXPECT_NEAR(e0.y, t.pntGetSideEnd(-1, 0, t.m_nRefLine).y, 1e-6);
}

TEST_F(KbiTransferTest, TheLoadingTrussesAreListedWithWhereTheirLoadPasses) {
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  CRTruss& o = Truss("B1", CGPoint(3000, -2000), CGPoint(3000, 2000));
  CRTruss& side = Truss("C1", CGPoint(5000, 1000), CGPoint(7000, 1000));
  // The load of O passes at x 3000 (O's support 2); T's own manual transfer
  // onto C passes at 6000 (its support 0).
  t.pGetLoads()->m_aIncoming.emplace_back(2, &o, CGPoint(3000, 0));
  t.pGetLoads()->m_aManual.emplace_back(0, &side, CGPoint(6000, 0));
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "Load_Trans", "Truss_No"), CString("2"));
  // C does not cross T: its angle is 0, negated as it lies on T's left.
  EXPECT_EQ(Key(t, "Load_Trans", "Truss_1"), CString("6000.0,1414.2,0.0,C1,1,0,-0.00"));
  // O crosses T well inside its own line: the angle between them as it is.
  EXPECT_EQ(Key(t, "Load_Trans", "Truss_2"), CString("3000.0,2000.0,0.0,B1,3,0,90.00"));
  EXPECT_EQ(Key(t, "Load_Trans", "FlyCut_No"), CString("0"));
  EXPECT_EQ(Key(t, "Load_Trans", "FlyCut_1"), CString("<none>"));
}

TEST_F(KbiTransferTest, OnlyTheTimeCasesTouchingTheDesignOrItsPartnersAreWritten) {
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  CRTruss& variant = Truss("a1", CGPoint(0, 3000), CGPoint(7200, 3000));  // same design name, other case
  CRTruss& o = Truss("B1", CGPoint(3000, -2000), CGPoint(3000, 2000));
  CRTruss& far = Truss("D1", CGPoint(0, 9000), CGPoint(7200, 9000));
  t.pGetLoads()->m_aIncoming.emplace_back(2, &o, CGPoint(3000, 0));
  CRTimeCaseAr* pCases = m_doc.pGetTimeCases();
  ASSERT_NE(pCases, nullptr);
  const auto add = [&](CRTruss* pDirect, CRTruss* pIndirect) {
    auto c = std::make_unique<CRTimeCase>(0);
    if (pDirect) c->m_direct.push_back(pDirect);
    if (pIndirect) c->m_indirect.push_back(pIndirect);
    pCases->m_cases.push_back(std::move(c));
  };
  add(&far, nullptr);      // 1: elsewhere
  add(nullptr, &o);        // 2: through the partner
  add(&far, nullptr);      // 3: elsewhere
  add(&variant, nullptr);  // 4: the variant of the same design
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "TimeCase", "TC_No"), CString("2"));
  EXPECT_EQ(Key(t, "TimeCase", "TC_1"), CString("2"));
  EXPECT_EQ(Key(t, "TimeCase", "TC_2"), CString("4"));
  pCases->vRemoveAll();
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "TimeCase", "TC_No"), CString("0"));
}

TEST_F(KbiTransferTest, ATrussCrossingAllThreeLinesIsListedOnceUnderEach) {
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(2000, 0));
  CRTruss& r = Truss("R1", CGPoint(1000.5, -1000), CGPoint(1000.5, 3000));
  for (CRTruss* p : {&t, &r}) p->m_dHeight[0] = p->m_dHeight[1] = 0;
  r.m_nId = 7;
  // Two equal members: one line each time.
  for (int i = 0; i < 2; ++i) {
    auto c = std::make_unique<CRChord>();
    ASSERT_TRUE(c->bSetLines(1, "45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1", "", false, ""));
    r.m_aChords.push_back(std::move(c));
  }
  vExchangeKbi(t, &m_doc, true, 0, false);
  for (const char* pszKey : {"Timb_no", "Timb1_no", "Timb2_no"}) EXPECT_EQ(Key(t, "Section", pszKey), CString("1"));
  EXPECT_NE(Key(t, "Section", "Timb_1").Find(",R1"), -1);
  // A beam (main type 4) collects nothing: its three lists are empty.
  CRTruss& beam = Truss("M1", CGPoint(0, 500), CGPoint(2000, 500), 4, 0);
  vExchangeKbi(beam, &m_doc, true, 0, false);
  for (const char* pszKey : {"Timb_no", "Timb1_no", "Timb2_no"}) EXPECT_EQ(Key(beam, "Section", pszKey), CString("0"));
}

}  // namespace

namespace {

// A wall between two points, its outer face on the axis and its body to the right.
CRWall* AddWall(CVogDoc& doc, CRWallType* pType, const CGPoint& a, const CGPoint& b, double dTop = 2500) {
  auto* w = new CRWall;
  w->vSetWallType(pType);
  w->vSetEnd(0, a);
  w->vSetEnd(1, b);
  w->vSetRef(1);
  w->vSetDir(1);
  for (int e = 0; e < 2; ++e) {
    w->vSetHeight(e, 0, 0);
    w->vSetHeight(e, 1, dTop);
  }
  doc.pGetWallAr()->Add(w);
  return w;
}

TEST_F(KbiTransferTest, WallCrossingsAndAFireWallEndGoIntoTheBearingList) {
  CRWallType outer("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  CRWallType fire("Fire", 300.0, 300.0, 0.0, CRWallType::kFire);
  std::unique_ptr<CRWall> w1(AddWall(m_doc, &outer, CGPoint(100, -1000), CGPoint(100, 1000)));
  std::unique_ptr<CRWall> w2(AddWall(m_doc, &fire, CGPoint(7100, -1000), CGPoint(7100, 1000)));
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  vExchangeKbi(t, &m_doc, true, 0, false);
  // The outer wall's plate, 45 wide from 10 inside its face, at the truss's height;
  // the fire wall at end 1 gives the last 100 of the middle line.
  EXPECT_EQ(Key(t, "Geo", "WallCross_No"), CString("1"));
  EXPECT_EQ(Key(t, "Geo", "WallCross_1"), CString("1,0.00,110.00,45.00"));
  EXPECT_EQ(Key(t, "Geo", "Bearing_No"), CString("2"));
  EXPECT_EQ(Key(t, "Geo", "Bearing_1"), CString("1,0.00,110.00,45.00,0.00"));
  EXPECT_EQ(Key(t, "Geo", "Bearing_2"), CString("3,0.00,7100.00,100.00"));
  m_doc.pGetWallAr()->RemoveAll();
}

// A common truss at 2500 across a girder at 2900: the girder's support comes
// after the wall bearings, and the girder writes a record of the truss.
TEST_F(KbiTransferTest, AGirderCrossedByATrussGivesItASupportAndARecord) {
  CRTruss& g = Truss("G1", CGPoint(3000, -3000), CGPoint(3000, 3000), 2, 0);
  g.m_dHeight[0] = g.m_dHeight[1] = 2900;
  g.vSetGirder(true);
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(6000, 0));
  vExchangeKbi(t, &m_doc, true, 0, false);
  const CGPoint o = pntGetOuterEndOnSide(t, 0, -1);
  // Between the girder's two faces, 400 above the truss.
  const double x0 = std::min(g.pntGetOutlineSideEnd(0, 0).x, g.pntGetOutlineSideEnd(0, 2).x);
  const double x2 = std::max(g.pntGetOutlineSideEnd(0, 0).x, g.pntGetOutlineSideEnd(0, 2).x);
  EXPECT_EQ(Key(t, "Geo", "Bearing_No"), CString("1"));
  EXPECT_EQ(Key(t, "Geo", "Bearing_1"), CString::Formatted("2,%f,%f,%f", 400.0, x0 - o.x, x2 - x0));
  EXPECT_EQ(Key(t, "Geo", "TrussSup_No"), CString("1"));
  vExchangeKbi(g, &m_doc, true, 0, false);
  EXPECT_EQ(Key(g, "Geo", "TrussSup_No"), CString("1"));
  const CString sRecord = Key(g, "Geo", "TrussSup_1");
  EXPECT_EQ(sRecord.Left(4), CString("0,0,")) << sRecord.c_str();
}

// A common truss at 2500 from (0,0) to (7200,0) over girders (45 wide,
// across it at x) and walls: the girders' supports follow the wall and
// fire-wall bearings, ordered by their middles whatever the project's order,
// and a support with an end on a bearing already listed at its height (within
// 5) is left out. The outer wall's plate lies at 110..155; the fire wall at
// the far end bears the last 100 at the crossing's height.
TEST_F(KbiTransferTest, GirderSupportsFollowTheWallBearingsUnlessTheyLieOnOne) {
  CRWallType outer("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  CRWallType fire("Fire", 300.0, 300.0, 0.0, CRWallType::kFire);
  struct SGirderOver {
    double x, dHeight;
  };
  const struct {
    const char* name;
    bool bOuterWall, bFireWall;
    std::vector<SGirderOver> girders;  // in the project's order
    std::vector<std::string> bearings;
  } cases[] = {
      {"two girders, the later nearer the start",
       false,
       false,
       {{5000, 2700}, {3000, 2900}},
       {"2,400.000000,2977.500000,45.000000", "2,200.000000,4977.500000,45.000000"}},
      {"a wall bearing, then the girder",
       true,
       false,
       {{3000, 2900}},
       {"1,0.00,110.00,45.00,0.00", "2,400.000000,2977.500000,45.000000"}},
      // 107.5..152.5: its end lies on the plate.
      {"a girder over the plate at the plate's height", true, false, {{130, 2500}}, {"1,0.00,110.00,45.00,0.00"}},
      {"a girder over the plate 100 higher",
       true,
       false,
       {{130, 2600}},
       {"1,0.00,110.00,45.00,0.00", "2,100.000000,107.500000,45.000000"}},
      // 7127.5..7172.5 lies on the fire-wall end's 7100..7200.
      {"a girder on the fire-wall end",
       true,
       true,
       {{7150, 2500}, {3000, 2900}},
       {"1,0.00,110.00,45.00,0.00", "3,0.00,7100.00,100.00", "2,400.000000,2977.500000,45.000000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_doc.pGetTrussAr()->RemoveAll();
    std::vector<std::unique_ptr<CRWall>> walls;
    if (c.bOuterWall) walls.emplace_back(AddWall(m_doc, &outer, CGPoint(100, -1000), CGPoint(100, 1000)));
    if (c.bFireWall) walls.emplace_back(AddWall(m_doc, &fire, CGPoint(7100, -1000), CGPoint(7100, 1000)));
    for (const SGirderOver& g : c.girders) {
      CRTruss& girder = Truss("G1", CGPoint(g.x, -3000), CGPoint(g.x, 3000), 2, 0);
      girder.m_dHeight[0] = girder.m_dHeight[1] = g.dHeight;
      girder.vSetGirder(true);
    }
    CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
    vExchangeKbi(t, &m_doc, true, 0, false);
    EXPECT_EQ(Key(t, "Geo", "Bearing_No"), CString(std::to_string(c.bearings.size()).c_str()));
    for (size_t i = 0; i < c.bearings.size(); ++i) {
      const std::string sKey = "Bearing_" + std::to_string(i + 1);
      EXPECT_EQ(Key(t, "Geo", sKey.c_str()), CString(c.bearings[i].c_str())) << sKey;
    }
    m_doc.pGetWallAr()->RemoveAll();
  }
}

TEST_F(KbiTransferTest, TheReferenceHeightIsTheCrossingNearestZeroLessZref) {
  CRWallType outer("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  struct Case {
    double dTop0, dTop1;
    const char* pszFile;
    int nOrigin;
    double dExpected;
  } cases[] = {
      {2492, 2505, "[Geo_Kbw]\nZref=0\n", 1, 5},   // |5| < |-8|
      {2503, 2496, "[Geo_Kbw]\nZref=0\n", 1, -4},  // within 10: the lower
      {2503, 2496, "[Geo_Kbw]\nZref=100.5\n", 1, -104.5},
      {2503, 2496, "[Geo_Kbw]\nZref=100.5\n", 3, 0},  // another origin mode
  };
  for (const Case& c : cases) {
    std::unique_ptr<CRWall> w1(AddWall(m_doc, &outer, CGPoint(1000, -1000), CGPoint(1000, 1000), c.dTop0));
    std::unique_ptr<CRWall> w2(AddWall(m_doc, &outer, CGPoint(5000, -1000), CGPoint(5000, 1000), c.dTop1));
    t.m_nOrigin = c.nOrigin;
    EXPECT_NEAR(dGetZref(t, &m_doc, CString(m_folder.Write("z.kbi", c.pszFile).c_str())), c.dExpected, 1e-9)
        << c.dTop0 << " " << c.dTop1 << " " << c.pszFile;
    m_doc.pGetWallAr()->RemoveAll();
  }
}

TEST_F(KbiTransferTest, HipParametersFollowTheKindAndTheProjectSettings) {
  struct Case {
    short nMain, nSub, nPlies, n36, n62;
    const char* pszStyle;  // "<none>": not written
    const char* pszRafter;
  } cases[] = {
      {0, 1, 1, 4, 1, "5", ""},        // one ply
      {0, 1, 2, 4, 1, "6", ""},        // several plies with setting 62 on
      {0, 1, 2, 4, 0, "5", ""},        // ... and off
      {0, 1, 2, 3, 1, "4", ""},        //
      {0, 7, 1, 2, 0, "2", ""},        // the policy keys, but no ridge position
      {0, 2, 1, 4, 0, "<none>", "0"},  // valley kind, fixed rafter angle off
      {5, 7, 1, 4, 0, "<none>", ""},
  };
  m_doc.vSetCommonShort(214, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nMain << "," << c.nSub << " plies " << c.nPlies);
    m_doc.vSetCommonShort(36, c.n36);
    m_doc.vSetCommonShort(62, c.n62);
    CRTruss& t = Truss("H1", CGPoint(0, 0), CGPoint(7200, 0), c.nMain, c.nSub);
    t.m_nPlies = c.nPlies;
    // Keys of another kind written earlier.
    m_folder.Write("H1.kbi", "[Geo]\r\nHipDef=old\r\nHipOffset=1\r\n");
    vExchangeKbi(t, &m_doc, true, 0, false);
    EXPECT_EQ(Key(t, "Geo", "HipStyle"), CString(c.pszStyle));
    EXPECT_EQ(Key(t, "Geo", "HipRaftFixAng"), CString(c.pszRafter));
    EXPECT_EQ(Key(t, "Geo", "HipCentre"), CString("<none>"));
    const bool bC = c.nMain == kMainTypeCommon && (c.nSub == 0 || c.nSub == 1 || c.nSub == 5);
    // A main or hip truss names the hip definition item (none here); others lose the key.
    EXPECT_EQ(Key(t, "Geo", "HipDef"), CString(bC ? "" : "<none>"));
    EXPECT_EQ(Key(t, "Geo", "HipOffset") == CString("<none>"), !bC);
    m_doc.pGetTrussAr()->RemoveAll();
  }
}

TEST_F(KbiTransferTest, TheLayoutPolicyAnswersTheHipKeys) {
  m_doc.vSetCommonShort(25, 1);
  m_doc.vSetCommonDouble(18, 450);
  struct Case {
    short nMain, nSub, nPolicy;
    const char *pszDescriptor, *pszDistance, *pszStage, *pszHipEx;
  } cases[] = {
      // The standard policy: the hip type, the project's hip distance, stage 0.
      {0, 1, 0, "1", "450.000000", "0", "0"},
      // Centre: without a roof over the truss its hip set is empty, stage 1.
      {0, 1, 1, "1", "450.000000", "1", "0"},
      // The second hip variants: stage 3 and their hip codes.
      {0, 5, 2, "1", "450.000000", "3", "1"},
      {0, 5, 3, "1", "450.000000", "3", "2"},
      // A policy number that names no policy writes none of the policy's keys.
      {0, 1, 7, "<none>", "<none>", "<none>", "<none>"},
      // A main truss: no policy keys of the hip, but "HipEx" only for hip and valley kinds.
      {0, 0, 0, "<none>", "<none>", "<none>", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nMain << "," << c.nSub << " policy " << c.nPolicy);
    CRTruss& t = Truss("H1", CGPoint(0, 0), CGPoint(7200, 0), c.nMain, c.nSub);
    t.m_nSupportOption = c.nPolicy;
    vExchangeKbi(t, &m_doc, true, 0, false);
    EXPECT_EQ(Key(t, "Geo", "HipPolicy"), CString(c.pszDescriptor));
    EXPECT_EQ(Key(t, "Geo", "HipDist"), CString(c.pszDistance));
    EXPECT_EQ(Key(t, "Geo", "HipStage"), CString(c.pszStage));
    EXPECT_EQ(Key(t, "Geo", "HipEx"), CString(c.pszHipEx));
    m_doc.pGetTrussAr()->RemoveAll();
  }
}

}  // namespace

namespace {

// An outer wall 300 thick with its outer face at x = -100, and a truss whose
// end 0 stands on that face: the truss bears on the wall's whole width.
class WallEndBearingTest : public KbiTransferTest {
 protected:
  WallEndBearingTest() : m_outer("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter) {
    m_pWall.reset(AddWall(m_doc, &m_outer, CGPoint(-100, -1000), CGPoint(-100, 1000)));
  }
  ~WallEndBearingTest() override { m_doc.pGetWallAr()->RemoveAll(); }
  CRWallType m_outer;
  std::unique_ptr<CRWall> m_pWall;
};

TEST_F(WallEndBearingTest, AFreeEndGetsTheWallUnderIt) {
  CRTruss& t = Truss("A1", CGPoint(-100, 0), CGPoint(5900, 0));
  struct Case {
    const char* what;
    std::vector<CGPoint> collected;  // pairs found before, in the frame
    std::vector<CGPoint> expected;
    std::vector<double> reals1, reals2;
    std::vector<int> flags;
  } cases[] = {
      {"nothing collected", {}, {{0, 0, 0}, {300, 0, 0}}, {0}, {0}, {1}},
      {"a bearing at 50 takes end 0", {{50, 0, 0}, {95, 0, 0}}, {{50, 0, 0}, {95, 0, 0}}, {7}, {8}, {9}},
      {"one from 100 on leaves end 0 free",
       {{100, 0, 500}, {145, 0, 500}},
       {{100, 0, 500}, {145, 0, 500}, {0, 0, 0}, {300, 0, 0}},
       {7, 0},
       {8, 0},
       {9, 1}},
      {"a collected pair inside the new one at a like height goes",
       {{100, 0, 40}, {145, 0, 40}},
       {{0, 0, 0}, {300, 0, 0}},
       {0},
       {0},
       {1}},
  };
  for (const Case& c : cases) {
    CGPointArray collected;
    for (const CGPoint& p : c.collected) collected.Add(p);
    std::vector<double> r1(collected.GetSize() / 2, 7);
    std::vector<double> r2(collected.GetSize() / 2, 8);
    std::vector<int> f(collected.GetSize() / 2, 9);
    vAddWallBearings(m_doc, t, collected, &r1, &r2, &f);
    ASSERT_EQ(collected.GetSize(), static_cast<int>(c.expected.size())) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(collected[static_cast<int>(i)].x, c.expected[i].x, 1e-6) << c.what << " " << i;
      EXPECT_NEAR(collected[static_cast<int>(i)].z, c.expected[i].z, 1e-6) << c.what << " " << i;
    }
    EXPECT_EQ(r1, c.reals1) << c.what;
    EXPECT_EQ(r2, c.reals2) << c.what;
    EXPECT_EQ(f, c.flags) << c.what;
  }
}

TEST_F(WallEndBearingTest, OnlyTheRightKindsAndAnEndThatLiesOnTheWall) {
  CGPointArray collected;
  // A beam does not bear on walls at its ends here.
  vAddWallBearings(m_doc, Truss("B1", CGPoint(-100, 0), CGPoint(5900, 0), 4, 0), collected, nullptr, nullptr, nullptr);
  EXPECT_EQ(collected.GetSize(), 0);
  // An end 2 off the wall's face: its crossing with the faces lies before the truss.
  vAddWallBearings(m_doc, Truss("A2", CGPoint(-102, 0), CGPoint(5900, 0)), collected, nullptr, nullptr, nullptr);
  EXPECT_EQ(collected.GetSize(), 0);
  // Both ends on walls: a wall that holds both ends is no end bearing.
  vAddWallBearings(m_doc, Truss("A3", CGPoint(-100, 500), CGPoint(-100, -500)), collected, nullptr, nullptr, nullptr);
  EXPECT_EQ(collected.GetSize(), 0);
  // Main type 5 of sub-type 2 takes it; sub-type 3 does not.
  vAddWallBearings(m_doc, Truss("F1", CGPoint(-100, 0), CGPoint(5900, 0), 5, 3), collected, nullptr, nullptr, nullptr);
  EXPECT_EQ(collected.GetSize(), 0);
  vAddWallBearings(m_doc, Truss("F2", CGPoint(-100, 0), CGPoint(5900, 0), 5, 2), collected, nullptr, nullptr, nullptr);
  EXPECT_EQ(collected.GetSize(), 2);
}

TEST_F(WallEndBearingTest, TheEndBearingIsInTheBearingListOfTheFile) {
  // On a layer of its own the wall is not crossed: it bears only as the end's wall.
  m_pWall->vSetLayer(1);
  m_doc.vSetCommonShort(164, 0);  // trusses see the walls of their own layer only
  CRTruss& t = Truss("A1", CGPoint(-100, 0), CGPoint(5900, 0));
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "Geo", "WallCross_No"), CString("1"));
  EXPECT_EQ(Key(t, "Geo", "WallCross_1"), CString("1,0.00,0.00,300.00"));
  EXPECT_EQ(Key(t, "Geo", "Bearing_No"), CString("1"));
  EXPECT_EQ(Key(t, "Geo", "Bearing_1"), CString("1,0.00,0.00,300.00,0.00"));
}

}  // namespace

namespace {

// The on-top keys under a gable roof 12 m by 6 m whose 30 degree surfaces
// carry 20 of sheeting and meet at the ridge at y = 3000.
class OnTopKeysTest : public KbiTransferTest {
 protected:
  OnTopKeysTest() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&m_doc);
    pPlane->pAddSurface(pPlane->pGetLineAt(0), 30)->m_dOnTopSheeting = 20;
    pPlane->pAddSurface(pPlane->pGetLineAt(2), 30)->m_dOnTopSheeting = 20;
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
};

TEST_F(OnTopKeysTest, TheSurfaceAboveGivesPitchOffsetSheetingAndHeight) {
  const double dTan = std::tan(30 * M_PI / 180);
  const double r = 20 / std::cos(30 * M_PI / 180);
  m_doc.vSetCommonDouble(22, 12.5);
  m_doc.vSetCommonShort(29, 0);
  struct Case {
    const char* pszMark;
    int n28;
    double dOffset, dHeight;
  } cases[] = {
      {"S1", 0, r, 12.5 + 45 * dTan},                      // the whole width
      {"S2", 1, r + dTan * 45 / 2, 12.5 + 45 * dTan / 2},  // half of it
      {"S3", 2, r + dTan * 45, 12.5},
      {"S4", -2, r + dTan * 45 / 2, 12.5 + 45 * dTan / 2},
  };
  for (const Case& c : cases) {
    m_doc.vSetCommonShort(28, c.n28);
    CRTruss& t = Truss(c.pszMark, CGPoint(1000, 1000), CGPoint(5000, 1000));
    vExchangeKbi(t, &m_doc, true, 0, false);
    EXPECT_EQ(Key(t, "Geo", "OnTop"), CString::Formatted("%d", c.n28));
    EXPECT_EQ(Key(t, "Geo", "OnTopFix"), CString("1")) << "0 and 1 trade places";
    EXPECT_EQ(Key(t, "Geo", "OnTopCross"), CString("0"));
    EXPECT_EQ(Key(t, "Geo", "OnTopPitch"), CString("30.000000"));
    EXPECT_EQ(Key(t, "Geo", "OnTopOffset"), CString::Formatted("%f", c.dOffset)) << c.n28;
    EXPECT_EQ(Key(t, "Geo", "OnTopSheeting"), CString("20.00"));
    EXPECT_EQ(Key(t, "Geo", "OnTopHeight"), CString::Formatted("%f", c.dHeight)) << c.n28;
    EXPECT_EQ(Key(t, "Geo", "OnTopNo"), CString("0"));
  }
}

// The four numbers of a surface-line key, and whether it carries the side-1 mark.
std::vector<double> Numbers(const CString& s) {
  std::vector<double> v(4, -1);
  int nMark = 0;
  const int n = std::sscanf(s.str().c_str(), "%lf,%lf,%lf,%lf,%d", &v[0], &v[1], &v[2], &v[3], &nMark);
  if (n == 5) v.push_back(nMark);
  return n >= 4 ? v : std::vector<double>();
}

TEST_F(OnTopKeysTest, TheSurfaceLinesAreTheRoofOverTheTrussInItsFrame) {
  // Across the ridge at the truss's height of 2500: up to the ridge 3000 along, and down.
  CRTruss& t = Truss("C1", CGPoint(5000, 0), CGPoint(5000, 6000));
  vExchangeKbi(t, &m_doc, true, 0, false);
  const double dRidge = std::tan(30 * M_PI / 180) * 3000 - 2500;
  const std::vector<double> up = {0, -2500, 3000, dRidge};
  const std::vector<double> down = {3000, dRidge, 6000, -2500};
  for (const char* pszSuffix : {"", "1", "2"}) {
    const std::string sKey = std::string("Surf") + pszSuffix;
    EXPECT_EQ(Key(t, "Geo", (sKey + "_no").c_str()), CString("2")) << pszSuffix;
    const std::vector<double> first = Numbers(Key(t, "Geo", (sKey + "_1").c_str()));
    const std::vector<double> second = Numbers(Key(t, "Geo", (sKey + "_2").c_str()));
    ASSERT_EQ(first.size(), 4u) << pszSuffix;
    ASSERT_EQ(second.size(), 4u) << pszSuffix;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(first[i], up[i], 1e-3) << pszSuffix << " " << i;
      EXPECT_NEAR(second[i], down[i], 1e-3) << pszSuffix << " " << i;
    }
    EXPECT_EQ(Key(t, "Geo", (sKey + "_3").c_str()), CString("<none>")) << "side 1 has no roof of its own";
  }
}

TEST_F(OnTopKeysTest, WithoutASurfaceAboveTheSurfaceKeysAreGone) {
  m_doc.vSetCommonShort(29, 5);
  // Across the slope no surface runs along the truss.
  CRTruss& t = Truss("C1", CGPoint(5000, 1000), CGPoint(5000, 2000));
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "Geo", "OnTopFix"), CString("5"));
  for (const char* pszKey : {"OnTopPitch", "OnTopOffset", "OnTopSheeting", "OnTopHeight"})
    EXPECT_EQ(Key(t, "Geo", pszKey), CString("<none>")) << pszKey;
  EXPECT_EQ(Key(t, "Geo", "OnTopNo"), CString("0"));
}

}  // namespace
