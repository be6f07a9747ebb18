// Which truss takes a support when several could: a crossing truss that has
// a support of its own right under the bearing gives way (how near is
// measured with the source's width, not its own), and a truss of main type 5
// beside a main-type-5 source takes the support nearest its middle. Cases
// worked by hand on trusses laid along the plan's x axis, run through the
// recalculation's sweeps with the program's own services.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "document/vogdoc.h"
#include "loads/load_transfer.h"
#include "truss/support_result.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "wiring/install_model.h"

namespace {

CRSupportResult CandidateSupport(double x, double dWidth = 100) {
  CRSupportResult s;
  s.m_pntPos = CGPoint(x, dWidth, 0);
  s.m_nFlags = 2;
  return s;
}

class TransferCandidatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.vSetCommonShort(72, 1);
  }
  ~TransferCandidatesTest() override { m_doc.pGetTrussAr()->RemoveAll(); }

  CRTruss* AddCandidateTruss(short nMain, short nSub, CGPoint a, CGPoint b, const char* pszMark, short nPlies = 1) {
    auto p = std::make_unique<CRTruss>();
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->m_dPlyThickness = 47;
    p->m_nPlies = nPlies;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->m_sMark = pszMark;
    p->m_sDesignName = pszMark;
    m_doc.pGetTrussAr()->Add(p.get());
    m_owned.push_back(std::move(p));
    return m_owned.back().get();
  }
  static void vDesignWith(CRTruss* t, std::vector<CRSupportResult> sups) {
    t->m_nDesignStatus = 2;
    t->m_aSupports = std::move(sups);
    t->m_bSupportsRead = true;
  }
  void vRunSweeps() {
    std::vector<CRTruss*> all;
    for (CObject* p : *m_doc.pGetTrussAr()) all.push_back(static_cast<CRTruss*>(p));
    for (CRTruss* t : all) CRLoadTransferSweeps::vTakeLoadLine(m_doc, *t);
    for (CRTruss* t : all)
      if (t->bHasDesignStatus()) CRLoadTransferSweeps::vAssignSupports(m_doc, *t);
    for (CRTruss* t : all) CRLoadTransferSweeps::vCollectTransfers(m_doc, *t);
  }
  void vClear() {
    m_doc.pGetTrussAr()->RemoveAll();
    m_owned.clear();
  }

  CVogDoc m_doc;
  std::vector<std::unique_ptr<CRTruss>> m_owned;
};

// Jack J (kind (0,3), three plies: 141 wide) from (0,0) to (3000,0) rests at
// 2990 on two girders crossing it at x 3000 (G1) and 2950 (G2, later in the
// project). G2 has supports of its own, 100 wide, at some distances from
// where J crosses it (2000 from G2's start). Within 50 + 70.5 + 50 = 170.5
// G2 gives way and G1 takes the support; otherwise both stay and the later
// one, G2, is chosen.
TEST_F(TransferCandidatesTest, ACandidateWithItsOwnSupportUnderTheBearingGivesWay) {
  const struct {
    const char* name;
    std::vector<double> ownSupports;  // G2's own supports, from G2's start
    bool bG1Takes;
  } cases[] = {
      {"right under the bearing", {2000}, true},
      {"150 past it, within the source's half width", {2150}, true},
      {"160 before it", {1840}, true},
      {"170 past it", {2170}, true},
      {"171 past it", {2171}, false},
      {"far along G2", {3500}, false},
      {"the second of two under it", {500, 2000}, true},
      {"the first of two under it", {2000, 3500}, true},
      {"two, neither under it", {500, 3500}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    CRTruss* J = AddCandidateTruss(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1", 3);
    CRTruss* G1 = AddCandidateTruss(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
    CRTruss* G2 = AddCandidateTruss(0, 0, CGPoint(2950, -2000, 0), CGPoint(2950, 2000, 0), "G2");
    vDesignWith(J, {CandidateSupport(0), CandidateSupport(2990)});
    std::vector<CRSupportResult> own;
    for (double x : c.ownSupports) own.push_back(CandidateSupport(x));
    vDesignWith(G2, own);
    G2->m_bActLTSource = false;  // G2 hands nothing on: only its own support matters
    vRunSweeps();
    const CRTrussLoads& L = *J->pGetLoads();
    ASSERT_EQ(L.m_aTargets.size(), 1u);
    EXPECT_EQ(L.m_aTargets[0], std::make_pair(c.bG1Takes ? G1 : G2, 1));
  }
}

// Source T of kind (5,0) from (0,0) to (3000,0) with supports reported at 0,
// 1500, 2000 and 3000; X of kind (5,1) runs beside it, 60 off its axis, and
// does not cross it. X goes to the support whose point on T's axis is
// nearest to X's middle; of two at the same distance the first.
TEST_F(TransferCandidatesTest, ATrussBesideAMainType5SourceTakesTheSupportNearestItsMiddle) {
  const struct {
    const char* name;
    double x0, x1;  // X's ends along x at y = 60
    int nSupport;
  } cases[] = {
      {"middle at 1800: 2000 is nearer", 1100, 2500, 2},
      {"middle at 1700: 1500 is nearer", 900, 2500, 1},
      {"middle at 1750: both at the same distance, the first", 1000, 2500, 1},
      {"middle at 2600: 3000 is nearer", 2200, 3000, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    CRTruss* T = AddCandidateTruss(5, 0, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "T1");
    CRTruss* X = AddCandidateTruss(5, 1, CGPoint(c.x0, 60, 0), CGPoint(c.x1, 60, 0), "X1");
    vDesignWith(T, {CandidateSupport(0), CandidateSupport(1500), CandidateSupport(2000), CandidateSupport(3000)});
    CGPoint out;
    ASSERT_EQ(nClassifyReceiver(*T, *X, out), 2) << "X lies near T";
    vRunSweeps();
    const CRTrussLoads& L = *T->pGetLoads();
    ASSERT_EQ(L.m_aTargets.size(), 1u);
    EXPECT_EQ(L.m_aTargets[0], std::make_pair(X, c.nSupport));
  }
}

// Source T of kind (5,1) from (0,0) to (3000,0) with one support at 1500;
// Y (0,0) crosses it there, X (5,0) runs beside it at y = 60 from x 1000 to
// 2600. X's middle (1800,60) lies 305.94 from the support's point, so X
// would take the support at X's start moved 305.94 along T, 305.94 from its
// start. X has a support of its own, 100 wide: within 50 + 23.5 (half T's
// width) + 50 of that place X gives way and Y, the only one left, takes the
// support; otherwise X, the later candidate, is chosen.
TEST_F(TransferCandidatesTest, ANearTrussGivesWayWhereItsOwnSupportLiesUnderItsPointFromItsStart) {
  const struct {
    const char* name;
    double dOwnSupport;  // along X from its start
    bool bYTakes;
  } cases[] = {
      {"its own support right under the point", 300, true},
      {"119 past the point", 425, true},
      {"124 past it", 430, false},
      // Where the point would lie measured from X's far end.
      {"under X's end moved along T", 1900, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    CRTruss* T = AddCandidateTruss(5, 1, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "T1");
    CRTruss* Y = AddCandidateTruss(0, 0, CGPoint(1500, -2000, 0), CGPoint(1500, 2000, 0), "Y1");
    CRTruss* X = AddCandidateTruss(5, 0, CGPoint(1000, 60, 0), CGPoint(2600, 60, 0), "X1");
    vDesignWith(T, {CandidateSupport(1500)});
    vDesignWith(X, {CandidateSupport(c.dOwnSupport)});
    X->m_bActLTSource = false;  // X hands nothing on: only its own support matters
    CGPoint out;
    ASSERT_EQ(nClassifyReceiver(*T, *X, out), 2) << "X lies near T";
    ASSERT_EQ(nClassifyReceiver(*T, *Y, out), 1) << "Y crosses T";
    vRunSweeps();
    const CRTrussLoads& L = *T->pGetLoads();
    ASSERT_EQ(L.m_aTargets.size(), 1u);
    EXPECT_EQ(L.m_aTargets[0], std::make_pair(c.bYTakes ? Y : X, 0));
  }
}

// Source T of kind (5,4) from (0,0) to (3000,0), 47 wide, with supports at
// 500, 1500 and 2500; X of kind (0,0), 47 wide, runs beside it from x 0 to
// 3000. Lying alongside, face to face (its line 47 off T's, within 1), X
// takes every support; a little farther off, or not quite parallel, it is
// only a near truss and takes the support nearest its middle.
TEST_F(TransferCandidatesTest, ATrussAlongsideASource54TakesEverySupport) {
  const struct {
    const char* name;
    double y0, y1;  // X's ends at x 0 and 3000
    std::vector<int> taken;
  } cases[] = {
      {"face to face", 47, 47, {0, 1, 2}},
      {"0.9 apart", 47.9, 47.9, {0, 1, 2}},
      {"on the other side", -47, -47, {0, 1, 2}},
      {"3 apart", 50, 50, {1}},
      {"not parallel", 47, 49, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    CRTruss* T = AddCandidateTruss(5, 4, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "T1");
    CRTruss* X = AddCandidateTruss(0, 0, CGPoint(0, c.y0, 0), CGPoint(3000, c.y1, 0), "X1");
    vDesignWith(T, {CandidateSupport(500), CandidateSupport(1500), CandidateSupport(2500)});
    CGPoint out;
    ASSERT_EQ(nClassifyReceiver(*T, *X, out), 2) << "X lies near T";
    vRunSweeps();
    std::vector<std::pair<CRTruss*, int>> expected;
    for (int k : c.taken) expected.emplace_back(X, k);
    EXPECT_EQ(T->pGetLoads()->m_aTargets, expected);
  }
}

// Jack J (0,3, three plies: 141 wide) from (0,0) to (3500,0) with a support
// 100 wide at 2990; a truss X, 47 wide, crosses J's axis at x at some angle.
// X reaches half the support (50), half its own width across J (47 / sin of
// the angle; J's width plays no part) and 50.
TEST_F(TransferCandidatesTest, ASkewReceiverReachesWithItsWidthAcrossTheSource) {
  const struct {
    const char* name;
    double dAngle;  // of X against J, degrees
    double x;       // where X crosses J's axis
    bool bTakes;
  } cases[] = {
      {"square, 123 off (reach 123.5)", 90, 2990 + 123, true},      {"square, 124 off", 90, 2990 + 124, false},
      {"45 degrees, 133 off (reach 133.23)", 45, 2990 + 133, true}, {"45 degrees, 134 off", 45, 2990 + 134, false},
      {"30 degrees, 146 before (reach 147)", 30, 2990 - 146, true}, {"30 degrees, 148 before", 30, 2990 - 148, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    const double a = c.dAngle * std::acos(-1.0) / 180;
    CRTruss* J = AddCandidateTruss(0, 3, CGPoint(0, 0, 0), CGPoint(3500, 0, 0), "J1", 3);
    CRTruss* X = AddCandidateTruss(0, 0, CGPoint(c.x - 2000 * std::cos(a), -2000 * std::sin(a), 0),
                                   CGPoint(c.x + 2000 * std::cos(a), 2000 * std::sin(a), 0), "X1");
    vDesignWith(J, {CandidateSupport(0), CandidateSupport(2990)});
    vRunSweeps();
    std::vector<std::pair<CRTruss*, int>> expected;
    if (c.bTakes) expected.emplace_back(X, 1);
    EXPECT_EQ(J->pGetLoads()->m_aTargets, expected);
  }
}

// T from (0,0) to (3000,0) is the first truss of a pair whose second, X,
// runs beside it from x 500 to 2500. Of T's supports strictly between X's
// ends, the first and the last along T rest on X; those between them and
// those at or beyond X's ends do not.
TEST_F(TransferCandidatesTest, ThePairsSecondTrussTakesTheFirstAndLastSupportsBetweenItsEnds) {
  const struct {
    const char* name;
    std::vector<double> supports;
    std::vector<int> taken;
  } cases[] = {
      {"two inside", {0, 400, 1000, 1800, 2600, 3000}, {2, 3}},
      {"three inside: the middle one stays", {0, 700, 1200, 1900, 3000}, {1, 3}},
      {"one inside, one on X's start", {0, 500, 1500, 3000}, {2}},
      {"one on X's end only", {0, 2500, 3000}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    CRTruss* T = AddCandidateTruss(0, 0, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "T1");
    CRTruss* X = AddCandidateTruss(0, 0, CGPoint(500, 300, 0), CGPoint(2500, 300, 0), "X1");
    auto* pPair = new CRTrussPair;  // the first truss owns it
    pPair->m_pFirst = T;
    pPair->m_pSecond = X;
    T->vSetPair(pPair);
    X->vSetPair(pPair);
    std::vector<CRSupportResult> sups;
    for (double x : c.supports) sups.push_back(CandidateSupport(x));
    vDesignWith(T, sups);
    CGPoint out;
    ASSERT_EQ(nClassifyReceiver(*T, *X, out), 2) << "the pair's second lies near the first";
    vRunSweeps();
    std::vector<std::pair<CRTruss*, int>> expected;
    for (int k : c.taken) expected.emplace_back(X, k);
    EXPECT_EQ(T->pGetLoads()->m_aTargets, expected);
  }
}

// Jack J from (0,0) to (3000,0) with supports 100 wide at 1500 and 1600; a
// receiver X crossing it reaches half a support (50), half its own width and
// 50 from a support's centre. Where both supports reach, the first is named.
TEST_F(TransferCandidatesTest, TheFirstSupportAReceiverReachesIsNamed) {
  const struct {
    const char* name;
    short nReceiverPlies;  // of 47 each
    double a;              // where X meets J
    int nSupport;
  } cases[] = {
      {"between both: the first", 1, 1550, 0},
      {"on the second, within the first's reach too", 1, 1600, 0},
      {"beyond the first's reach (123.5)", 1, 1624, 1},
      {"before the first", 1, 1377, 0},
      {"out of both", 1, 1376, -1},
      {"a receiver of three plies reaches 170.5", 3, 1670, 0},
      {"and not 171", 3, 1671, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    CRTruss* J = AddCandidateTruss(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
    CRTruss* X = AddCandidateTruss(0, 0, CGPoint(c.a, -2000, 0), CGPoint(c.a, 2000, 0), "X1", c.nReceiverPlies);
    vDesignWith(J, {CandidateSupport(1500), CandidateSupport(1600)});
    EXPECT_EQ(nFindSupportAt(&m_doc, *J, c.a, *X), c.nSupport);
  }
}

// A main-type-5 source's support 100 wide at 1000 rests on a wall crossing
// (x ranges along the source) that covers enough of it: a quarter for kinds
// (5,0) and (5,13), three quarters for the others; a crossing of no length
// within the support's width of its centre always does.
TEST_F(TransferCandidatesTest, ASupportRestsOnAWallLineThatCoversEnoughOfIt) {
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> pairs;
    bool bOn50;  // for a source of kind (5,0)
    bool bOn51;  // for a source of kind (5,1)
  } cases[] = {
      {"no crossings", {}, false, false},
      {"covered wholly", {{950, 1050}}, true, true},
      {"half covered", {{1000, 1200}}, true, false},
      {"a quarter covered", {{1025, 1200}}, true, false},
      {"a fifth covered", {{1030, 1200}}, false, false},
      {"three quarters, from the other side", {{800, 1025}}, true, true},
      {"beside it", {{900, 925}}, false, false},
      {"the second crossing covers it", {{100, 300}, {1000, 1200}}, true, false},
      {"a crossing of no length within it", {{1040, 1040.5}}, true, true},
      {"a crossing of no length beyond it", {{1080, 1080}}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CGPoint> pairs;
    for (const auto& [a, b] : c.pairs) {
      pairs.emplace_back(a, 0, 0);
      pairs.emplace_back(b, 0, 0);
    }
    for (short nSub : {0, 1}) {
      vClear();
      CRTruss* T = AddCandidateTruss(5, nSub, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "T1");
      vDesignWith(T, {CandidateSupport(0), CandidateSupport(1000)});
      EXPECT_EQ(bSupportOnWallLine(&m_doc, *T, 1, pairs), nSub == 0 ? c.bOn50 : c.bOn51) << "(5," << nSub << ")";
    }
  }
  // A support that hands nothing on counts as resting whatever the walls.
  vClear();
  CRTruss* T = AddCandidateTruss(5, 1, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "T1");
  CRSupportResult none = CandidateSupport(1000);
  none.m_nFlags = 0;
  vDesignWith(T, {none});
  EXPECT_TRUE(bSupportOnWallLine(&m_doc, *T, 0, {CGPoint(100, 0, 0), CGPoint(300, 0, 0)}));
}

// Main-type-5 neighbours count as near only within both widths and 1 of the
// source (47 + 47 + 1 = 95 here), and only for the kinds that rest on each
// other; the source's width counts as much as the receiver's.
TEST_F(TransferCandidatesTest, NearTrussesOfMainType5ByDistanceAndKinds) {
  const struct {
    const char* name;
    short tSub, xSub;
    double y;  // X's offset from T's axis
    short nSourcePlies;
    int nExpected;
  } cases[] = {
      {"(5,0) beside (5,1) at 60", 0, 1, 60, 1, 2},
      {"(5,13) beside (5,14) at 95", 13, 14, 95, 1, 2},
      {"(5,0) beside (5,1) at 96", 0, 1, 96, 1, 0},
      {"a source of two plies reaches 142", 0, 1, 142, 2, 2},
      {"and not 143", 0, 1, 143, 2, 0},
      {"(5,0) beside (5,0): no rule", 0, 0, 60, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    CRTruss* T = AddCandidateTruss(5, c.tSub, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "T1", c.nSourcePlies);
    CRTruss* X = AddCandidateTruss(5, c.xSub, CGPoint(1000, c.y, 0), CGPoint(2500, c.y, 0), "X1");
    CGPoint out;
    EXPECT_EQ(nClassifyReceiver(*T, *X, out), c.nExpected);
  }
}

// The other near rules of a main-type-5 source T from (0,0) to (3000,0), X
// running beside it over the same stretch: a (5,4) source is near an X of
// (0,0) or (0,1) when one of its ends lies within 1.1 times X's plan width of
// X's segment (X's width, not T's); a (5,9) source is near an X of (0,3),
// (0,8), (5,0) or (5,13), and a (5,1) source an X of (5,0) or (5,13), when one
// of its ends lies within the two widths and 1 of X's line.
TEST_F(TransferCandidatesTest, NearTrussesOfOtherKindsByWidthAndKind) {
  const struct {
    const char* name;
    short tSub;
    short nSourcePlies;
    short xMain, xSub;
    short nPlies;
    double y;
    int nExpected;
  } cases[] = {
      {"(5,4) beside a wide (0,0): 150 within 155.1", 4, 1, 0, 0, 3, 150, 2},
      {"(5,4) beside a wide (0,1): 156 beyond 155.1", 4, 1, 0, 1, 3, 156, 0},
      {"a wide (5,4) beside a narrow (0,0): 60 beyond 51.7", 4, 3, 0, 0, 1, 60, 0},
      {"(5,4) beside (0,2): no rule", 4, 1, 0, 2, 3, 100, 0},
      {"(5,9) beside (0,3) at 95", 9, 1, 0, 3, 1, 95, 2},
      {"(5,9) beside (0,8) at 95", 9, 1, 0, 8, 1, 95, 2},
      {"(5,9) beside (0,8) at 96", 9, 1, 0, 8, 1, 96, 0},
      {"(5,9) beside (0,5): no rule", 9, 1, 0, 5, 1, 60, 0},
      {"(5,9) beside (5,13)", 9, 1, 5, 13, 1, 60, 2},
      {"(5,1) beside (5,0) at 95", 1, 1, 5, 0, 1, 95, 2},
      {"(5,3) beside (0,0): no rule", 3, 1, 0, 0, 1, 60, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClear();
    CRTruss* T = AddCandidateTruss(5, c.tSub, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "T1", c.nSourcePlies);
    CRTruss* X = AddCandidateTruss(c.xMain, c.xSub, CGPoint(0, c.y, 0), CGPoint(3000, c.y, 0), "X1", c.nPlies);
    CGPoint out;
    EXPECT_EQ(nClassifyReceiver(*T, *X, out), c.nExpected);
  }
}

}  // namespace
