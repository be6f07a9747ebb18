// The load transfer as the trusses' recalculation runs it: a designed jack
// hands its supports to the trusses that carry it, the receivers collect what
// arrives, hand-made transfers are kept in order, and a receiver notices when
// its arriving loads changed. Cases worked by hand on trusses laid on the
// plan's x axis with supports read as the design program reports them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "loads/load_transfer.h"
#include "loads/support_pick.h"
#include "loads/time_case.h"
#include "loads/transfer_tree.h"
#include "marks/support_search.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/support_result.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_stage_services.h"
#include "wiring/install_model.h"

namespace {

class FlagShell : public CRNoDocShell {
 public:
  bool bTestFlag(int nFlag) override { return nFlag == 42 && bLoadChange; }
  bool bLoadChange = false;
};

CRSupportResult Support(double x, double dWidth = 100, int nFlags = 2, double dHeight = 0) {
  CRSupportResult s;
  s.m_pntPos = CGPoint(x, dWidth, dHeight);
  s.m_nFlags = nFlags;
  return s;
}

class TransferSweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.vSetCommonShort(72, 1);
  }
  CRTruss* Add(short nMain, short nSub, CGPoint a, CGPoint b, const char* pszMark) {
    auto* p = new CRTruss;
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->m_dPlyThickness = 47;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->m_sMark = pszMark;
    p->m_sDesignName = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // A designed truss whose design reports these supports.
  static void vDesign(CRTruss* t, std::vector<CRSupportResult> sups) {
    t->m_nDesignStatus = 2;
    t->m_aSupports = std::move(sups);
    t->m_bSupportsRead = true;
  }
  // The sweeps of one recalculation, each over all trusses.
  void vRecalc() {
    std::vector<CRTruss*> all;
    for (CObject* p : *m_doc.pGetTrussAr()) all.push_back(static_cast<CRTruss*>(p));
    for (CRTruss* t : all) CRLoadTransferSweeps::vTakeLoadLine(m_doc, *t);
    for (CRTruss* t : all)
      if (t->bHasDesignStatus()) CRLoadTransferSweeps::vAssignSupports(m_doc, *t);
    for (CRTruss* t : all) CRLoadTransferSweeps::vCollectTransfers(m_doc, *t);
  }

  CVogDoc m_doc;
};

// A jack from (0,0) to (3000,0) rests on a wall at its start and on a girder
// crossing it at x = 3000 (the girder runs from (3000,-2000) to (3000,2000)).
TEST_F(TransferSweepTest, AJackHandsItsSupportToTheGirderItCrosses) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  vDesign(T, {Support(0), Support(2990)});
  vRecalc();

  const CRTrussLoads& L = *T->pGetLoads();
  ASSERT_EQ(L.m_aTargets.size(), 1u);
  EXPECT_EQ(L.m_aTargets[0], std::make_pair(G, 1));
  EXPECT_EQ(L.m_aOpenSupports, std::vector<unsigned>{0}) << "support 0 has no truss under it";
  ASSERT_EQ(G->pGetLoads()->m_aIncoming.size(), 1u);
  const CRTransferData& in = G->pGetLoads()->m_aIncoming[0];
  EXPECT_EQ(in.m_pTruss, T);
  EXPECT_EQ(in.m_nSupport, 1);
  EXPECT_NEAR(in.m_pntTransfer.x, 3000, 1e-6) << "the crossing of both axes";
  EXPECT_NEAR(in.m_pntTransfer.y, 0, 1e-6);
  EXPECT_EQ(nCountTransfersBetween(T, G), 1);

  // The receiver's tree: the girder carries the jack.
  const CRTransferIndex index(*m_doc.pGetTrussAr(), CRTransferTargets::InTrusses());
  ASSERT_EQ(index.GetSources(G).size(), 1u);
  EXPECT_EQ(index.GetSources(G)[0], T);
}

// A truss read with absurd coordinates (far beyond any cell, or not a
// number) is tested against every truss; the others still find each other.
TEST_F(TransferSweepTest, ATrussFarBeyondAnyCellLeavesTheOthersTheirTransfers) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  const char* pszMarks[] = {"X1", "X2", "X3"};
  int i = 0;
  for (const double dFar : {1.78e28, -1.78e28, std::numeric_limits<double>::quiet_NaN()})
    Add(0, 0, CGPoint(dFar, 0, 0), CGPoint(dFar, 4000, 0), pszMarks[i++]);
  vDesign(T, {Support(0), Support(2990)});
  vRecalc();
  EXPECT_EQ(nCountTransfersBetween(T, G), 1);
}

// An index built for one truss array must not serve another of the same
// count: the girder it indexed is gone, and a new one stands elsewhere.
TEST_F(TransferSweepTest, AnIndexIsNotFoundOnceATrussWasSwappedForAnother) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  vDesign(T, {Support(0), Support(1490), Support(2990)});
  CRLoadTransferSweeps::vBeginStage(m_doc, 0);
  ASSERT_NE(CRTransferSweep::pActive(m_doc), nullptr);
  m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->Find(G));
  delete G;
  CRTruss* H = Add(0, 0, CGPoint(1500, -2000, 0), CGPoint(1500, 2000, 0), "G2");
  EXPECT_EQ(CRTransferSweep::pActive(m_doc), nullptr) << "same count, other trusses";
  // The stages run on without the index and find the new girder.
  vRecalc();
  CRLoadTransferSweeps::vEndStages(m_doc);
  ASSERT_EQ(T->pGetLoads()->m_aTargets.size(), 1u);
  EXPECT_EQ(T->pGetLoads()->m_aTargets[0], std::make_pair(H, 1));
}

TEST_F(TransferSweepTest, WhoTakesPartAndWhereTheSupportReaches) {
  struct Case {
    const char* name;
    short main, sub;  // the source's kind
    double dGirderX;  // where the girder crosses
    int nStatus;
    bool bReceives;
  } cases[] = {
      {"a support 10 off the crossing reaches it", 0, 3, 3000, 2, true},
      // Reach: half the support width (50) + half the girder's width across (23.5) + 50.
      {"123 off is still within reach", 0, 3, 2990 + 123, 2, true},
      {"124 off is not", 0, 3, 2990 + 124, 2, false},
      {"an undesigned source hands nothing on", 0, 3, 3000, 0, false},
      {"a (0,4) source hands nothing on", 0, 4, 3000, 2, false},
      {"main type 11 hands nothing on", 11, 0, 3000, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_doc.pGetTrussAr()->RemoveAll();
    CRTruss* T = Add(c.main, c.sub, CGPoint(0, 0, 0), CGPoint(3500, 0, 0), "J1");
    Add(0, 0, CGPoint(c.dGirderX, -2000, 0), CGPoint(c.dGirderX, 2000, 0), "G1");
    vDesign(T, {Support(0), Support(2990)});
    T->m_nDesignStatus = static_cast<short>(c.nStatus);
    vRecalc();
    EXPECT_EQ(!T->pGetLoads()->m_aTargets.empty(), c.bReceives);
    delete T;
    delete m_doc.pGetTrussAr()->GetAt(1);
  }
  m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(TransferSweepTest, OtherLayersAndFarTrussesNeverReceive) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  vDesign(T, {Support(2990)});
  G->vSetLayer(T->nGetLayer() + 1);
  m_doc.vSetCommonShort(157, 0);
  vRecalc();
  EXPECT_TRUE(T->pGetLoads()->m_aTargets.empty()) << "setting 157 off: another layer receives nothing";
  m_doc.vSetCommonShort(157, 1);
  vRecalc();
  EXPECT_EQ(T->pGetLoads()->m_aTargets.size(), 1u);

  // A candidate whose end lies farther from the source's axis than 1.2 times
  // its own length is unrelated.
  CRTruss* far = Add(0, 0, CGPoint(3000, 700, 0), CGPoint(3000, 1200, 0), "F1");
  CGPoint out;
  EXPECT_EQ(nClassifyReceiver(*T, *far, out), 0);
  EXPECT_EQ(nClassifyReceiver(*T, *G, out), 1);
}

TEST_F(TransferSweepTest, SupportsAssignedByHandTakeNoAutomaticReceiver) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  CRTruss* H = Add(0, 0, CGPoint(0, -2000, 0), CGPoint(0, 2000, 0), "H1");
  vDesign(T, {Support(0), Support(2990)});
  T->pGetLoads()->m_aManual.emplace_back(1, H, CGPoint());
  vRecalc();
  // Support 1's manual receiver H does not lie under it: the upkeep drops it,
  // and the automatic transfer then gives both supports their trusses.
  EXPECT_TRUE(T->pGetLoads()->m_aManual.empty());
  EXPECT_EQ(T->pGetLoads()->m_aTargets.size(), 2u);

  // A manual transfer of support 0 to H (which does lie under it) stays, and
  // support 0 takes no automatic receiver.
  T->pGetLoads()->m_aManual.emplace_back(0, H, CGPoint());
  vRecalc();
  ASSERT_EQ(T->pGetLoads()->m_aManual.size(), 1u);
  EXPECT_NEAR(T->pGetLoads()->m_aManual[0].m_pntTransfer.x, 0, 1e-6) << "the point follows the trusses";
  ASSERT_EQ(T->pGetLoads()->m_aTargets.size(), 1u);
  EXPECT_EQ(T->pGetLoads()->m_aTargets[0], std::make_pair(G, 1));
  ASSERT_EQ(H->pGetLoads()->m_aManualIn.size(), 1u);
  EXPECT_EQ(H->pGetLoads()->m_aManualIn[0].m_pTruss, T) << "the arriving copy names its source";
}

TEST_F(TransferSweepTest, TheUpkeepOfManualTransfers) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  auto gone = std::make_unique<CRTruss>();
  std::vector<CRTransferData>& manual = T->pGetLoads()->m_aManual;

  // Without a design to read, the hand-made transfers are kept whole.
  manual = {CRTransferData(0, nullptr, CGPoint()), CRTransferData(1, gone.get(), CGPoint()),
            CRTransferData(5, G, CGPoint())};
  vCheckManual(m_doc, *T);
  EXPECT_EQ(manual.size(), 3u);

  // With one: no receiver stays; a receiver gone from the project and a
  // support beyond the design's drop out.
  vDesign(T, {Support(0), Support(2990)});
  vCheckManual(m_doc, *T);
  ASSERT_EQ(manual.size(), 1u);
  EXPECT_EQ(manual[0].m_pTruss, nullptr);
}

TEST_F(TransferSweepTest, TheLoadChangeCheck) {
  FlagShell shell;
  const TRServiceScope<CRDocShellServices> shellScope(&shell);
  CRScriptedMessages messages;
  CRTruss* R = Add(0, 0, CGPoint(0, 0, 0), CGPoint(5000, 0, 0), "G1");
  CRTrussLoads& L = *R->pGetLoads();
  const auto arrive = [&](std::vector<double> xs) {
    L.m_aIncoming.clear();
    for (double x : xs) L.m_aIncoming.emplace_back(0, R, CGPoint(x, 0, 0));
  };
  struct Case {
    const char* name;
    std::vector<double> before, now;
    bool bChanged;
  } cases[] = {
      {"nothing arrives either time", {}, {}, false},
      {"shifted by less than 10", {1000, 2000}, {1009.9, 1990.1}, false},
      {"one more load", {1000}, {1000, 2000}, true},
      {"one moved by 10", {1000, 2000}, {1010, 2000}, true},
      // Every previous load needs some current one within 10, not one of its own.
      {"one-sided: a new far one is not noticed", {1000, 1005}, {1002, 4000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrive(c.before);
    L.m_aIncomingDist.clear();
    L.nFillDistances(R->pntGetEnd(0), L.m_aIncomingDist);
    arrive(c.now);
    EXPECT_EQ(bLoadsChanged(m_doc, *R), c.bChanged);
  }
  EXPECT_TRUE(messages.Records().empty()) << "without test flag 42 nothing is shown";
  shell.bLoadChange = true;
  arrive({1000});
  L.m_aIncomingDist.clear();
  EXPECT_TRUE(bLoadsChanged(m_doc, *R));
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_EQ(messages.Records()[0].sText, CString("Different number of loads to G1. Was 0, is now 1"));
  L.nFillDistances(R->pntGetEnd(0), L.m_aIncomingDist);
  arrive({1500});
  EXPECT_TRUE(bLoadsChanged(m_doc, *R));
  ASSERT_EQ(messages.Records().size(), 2u);
  EXPECT_EQ(messages.Records()[1].sText, CString("Different load position for G1: 1000.0 vs. 1500.0"));
}

TEST_F(TransferSweepTest, SwitchingTheTransferOffKeepsTheHandMadeTransfers) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  vDesign(T, {Support(0), Support(2990)});
  T->pGetLoads()->m_aManual.emplace_back(0, nullptr, CGPoint());
  vRecalc();
  ASSERT_FALSE(T->pGetLoads()->m_aTargets.empty());
  CRLoadTransferSweeps::vClearTransfer(*T);
  CRLoadTransferSweeps::vClearTransfer(*G);
  EXPECT_TRUE(T->pGetLoads()->m_aTargets.empty());
  EXPECT_TRUE(G->pGetLoads()->m_aIncoming.empty());
  EXPECT_EQ(T->pGetLoads()->m_aManual.size(), 1u) << "a stored hand-made transfer is not lost";
}

TEST_F(TransferSweepTest, TheContainerFollowsMovesTurnsCopiesAndRemovals) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  CRTruss* H = Add(0, 0, CGPoint(0, -2000, 0), CGPoint(0, 2000, 0), "H1");
  CRTrussLoads& L = *T->pGetLoads();
  L.m_aManual = {CRTransferData(0, H, CGPoint(0, 0, 0)), CRTransferData(1, G, CGPoint(3000, 0, 0)),
                 CRTransferData(2, nullptr, CGPoint(10, 0, 0))};
  L.vMoveTransfers(100, 50);
  EXPECT_NEAR(L.m_aManual[1].m_pntTransfer.x, 3100, 1e-9);
  EXPECT_NEAR(L.m_aManual[1].m_pntTransfer.y, 50, 1e-9);
  L.vRotateTransfers(CGPoint(100, 50, 0), 90);
  EXPECT_NEAR(L.m_aManual[1].m_pntTransfer.x, 100, 1e-6);
  EXPECT_NEAR(L.m_aManual[1].m_pntTransfer.y, 3050, 1e-6);

  // Copied with H but not with G: the transfer to G is dropped, the one to H
  // names H's copy, the one without a receiver stays.
  CRTruss hCopy;
  CObArray originals;
  CObArray copies;
  originals.Add(H);
  copies.Add(&hCopy);
  CRTrussLoads copied;
  copied = L;
  copied.vReplaceRefs(originals, copies);
  ASSERT_EQ(copied.m_aManual.size(), 2u);
  EXPECT_EQ(copied.m_aManual[0].m_pTruss, &hCopy);
  EXPECT_EQ(copied.m_aManual[1].m_pTruss, nullptr);

  // Removing a truss drops every transfer naming it.
  L.m_aTargets = {{G, 1}, {H, 0}};
  L.vForgetTruss(G);
  EXPECT_FALSE(L.bHasManualTo(G));
  EXPECT_EQ(L.m_aTargets.size(), 1u);
  EXPECT_EQ(L.nFindManual(2), 1);
  L.vRemoveManual(2);
  EXPECT_EQ(L.nFindManual(2), -1);

  // The time cases: a forced list answers false, a changed one true.
  EXPECT_FALSE(L.bSetTimeCases(true, {1, 2}));
  EXPECT_FALSE(L.bSetTimeCases(false, {1, 2}));
  EXPECT_TRUE(L.bSetTimeCases(false, {1, 3}));
  EXPECT_EQ(L.m_aTimeCases, (std::vector<unsigned>{1, 3}));
}

TEST_F(TransferSweepTest, AutomaticTransfersMadeManualStayWithTheirReceiver) {
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  vDesign(T, {Support(0), Support(2990)});
  vRecalc();
  ASSERT_EQ(G->pGetLoads()->m_aIncoming.size(), 1u);
  G->pGetLoads()->vMakeManual(*T, G);
  EXPECT_TRUE(G->pGetLoads()->m_aIncoming.empty());
  ASSERT_EQ(T->pGetLoads()->nFindManual(1), 0);
  EXPECT_EQ(T->pGetLoads()->m_aManual[0].m_pTruss, G);
  vRecalc();
  EXPECT_EQ(T->pGetLoads()->m_aManual.size(), 1u) << "the receiver still lies under the support";
  EXPECT_TRUE(T->pGetLoads()->m_aTargets.empty()) << "support 0 has no truss, support 1 is made by hand";
  EXPECT_EQ(nCountTransfersBetween(T, G), 1);
}

TEST_F(TransferSweepTest, ATimeCaseReachesTheTrussesTheLoadIsHandedTo) {
  // J1 hands support 1 to G1, which hands its own support to G2 (a chain of
  // two transfers); a point load on J1 touches all three.
  CRTruss* J = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  CRTruss* G2 = Add(0, 0, CGPoint(0, 1990, 0), CGPoint(5000, 1990, 0), "G2");
  CRTruss* far = Add(0, 0, CGPoint(9000, 0, 0), CGPoint(9000, 2000, 0), "F1");
  vDesign(J, {Support(0), Support(2990)});
  vDesign(G, {Support(0), Support(3990)});
  vRecalc();
  ASSERT_EQ(G->pGetLoads()->m_aTargets.size(), 1u);
  ASSERT_EQ(G->pGetLoads()->m_aTargets[0].first, G2);

  CRTimeCase tc(0);
  tc.m_loads.push_back(std::make_unique<CRTimeCasePointLoad>());
  tc.m_loads.back()->pTruss = J;
  tc.vUpdateTrusses();
  EXPECT_EQ(tc.m_direct, std::vector<CRTruss*>{J});
  // The second ring from G1 holds G2 and, back again, J1 itself: the loaded
  // truss counts as reached too, but the walk does not go on from it.
  EXPECT_EQ(tc.m_indirect, (std::vector<CRTruss*>{G, J, G2}));
  tc.vUpdateTrusses();
  EXPECT_EQ(tc.m_indirect.size(), 3u) << "running it again adds nothing";
  EXPECT_TRUE(tc.bTouches({G2}));
  EXPECT_FALSE(tc.bTouches({far}));
  std::vector<CRTruss*> neighbours;
  vGetTransferNeighbours(*G, neighbours);
  EXPECT_EQ(neighbours, (std::vector<CRTruss*>{G2, J}));
}

}  // namespace

namespace {

// What the sweeps left on every truss: its pairs, its open supports, what
// arrived on it and the hand-made transfers naming it, in order.
std::vector<std::string> Snapshot(CVogDoc& doc) {
  std::vector<std::string> out;
  const auto name = [](const CRTruss* p) { return p ? std::string(p->m_sMark.c_str()) : std::string("-"); };
  for (CObject* p : *doc.pGetTrussAr()) {
    const auto* t = static_cast<CRTruss*>(p);
    const CRTrussLoads& L = *t->pGetLoads();
    std::string s = name(t) + ":";
    for (const auto& pair : L.m_aTargets) s += " >" + name(pair.first) + "#" + std::to_string(pair.second);
    for (unsigned n : L.m_aOpenSupports) s += " open" + std::to_string(n);
    for (const CRTransferData& in : L.m_aIncoming)
      s += " <" + name(in.m_pTruss) + "#" + std::to_string(in.m_nSupport) + "@" +
           std::to_string(static_cast<long>(std::lround(in.m_pntTransfer.x))) + "," +
           std::to_string(static_cast<long>(std::lround(in.m_pntTransfer.y)));
    for (const CRTransferData& in : L.m_aManualIn) s += " =" + name(in.m_pTruss) + "#" + std::to_string(in.m_nSupport);
    out.push_back(s);
  }
  return out;
}

}  // namespace

// The stages run over an index of the trusses built once per stage. Whatever
// the index leaves out must be what the rules would have refused: rows of
// jacks on girders, a main-type-1 girder under a row, a main-type-5 pair that
// finds its partner along the infinite lines, a far-away row and hand-made
// transfers (one to a truss far away) give the same pairs, arrivals and
// hand-made arrivals with the index as without it.
TEST_F(TransferSweepTest, TheIndexedStagesGiveWhatEveryTrussLookingAtEveryOtherGives) {
  for (int r = 0; r < 3; ++r) {
    const double y0 = r * 12000.0 + (r == 2 ? 400000 : 0);
    Add(0, 0, CGPoint(-300, y0 + 3990, 0), CGPoint(9000, y0 + 3990, 0), ("G" + std::to_string(r)).c_str());
    for (int k = 0; k < 14; ++k) {
      CRTruss* J = Add(0, 3, CGPoint(k * 600.0, y0, 0), CGPoint(k * 600.0, y0 + 4000, 0),
                       ("J" + std::to_string(r) + "_" + std::to_string(k)).c_str());
      // Jack 7 of the first row rests on the beam at 2000 too.
      if (r == 0 && k == 7)
        vDesign(J, {Support(0), Support(2000), Support(3990)});
      else
        vDesign(J, {Support(0), Support(3990)});
    }
  }
  // A main-type-1 beam whose midpoint lies under jack 7 of the first row.
  Add(1, 0, CGPoint(0, 2000, 0), CGPoint(8400, 2000, 0), "B1");
  // A wall plate under the first row's starts.
  CRTruss* W = Add(0, 0, CGPoint(-300, 0, 0), CGPoint(9000, 0, 0), "W1");
  // Main type 5: a (5,1) whose end lies on the infinite line of a (5,0) far along it.
  CRTruss* P = Add(5, 1, CGPoint(20000, 0, 0), CGPoint(20000, 3000, 0), "P1");
  Add(5, 0, CGPoint(20000, 30000, 0), CGPoint(20000, 40000, 0), "P0");
  vDesign(P, {Support(100), Support(2900)});
  // Hand-made transfers: the first jack's start onto the wall plate, and one
  // of another jack onto a truss far away, which the upkeep drops.
  auto* J0 = static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(1));
  auto* J1 = static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(2));
  auto* G2 = static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(30));
  J0->pGetLoads()->m_aManual.emplace_back(0, W, CGPoint(0, 0, 0));
  J1->pGetLoads()->m_aManual.emplace_back(0, G2, CGPoint(600, 0, 0));

  vRecalc();
  const std::vector<std::string> plain = Snapshot(m_doc);
  std::vector<CRTruss*> all;
  for (CObject* p : *m_doc.pGetTrussAr()) all.push_back(static_cast<CRTruss*>(p));
  // Twice: the second run starts from what the first left, as a recalculation does.
  for (int nRun = 0; nRun < 2; ++nRun) {
    CRLoadTransferSweeps::vBeginStage(m_doc, 0);
    // Every truss's supports are searched for near it while a stage runs.
    EXPECT_TRUE(bSupportSearchOpen(m_doc));
    for (CRTruss* t : all) CRLoadTransferSweeps::vTakeLoadLine(m_doc, *t);
    CRLoadTransferSweeps::vBeginStage(m_doc, 1);
    for (CRTruss* t : all)
      if (t->bHasDesignStatus()) CRLoadTransferSweeps::vAssignSupports(m_doc, *t);
    CRLoadTransferSweeps::vBeginStage(m_doc, 2);
    for (CRTruss* t : all) CRLoadTransferSweeps::vCollectTransfers(m_doc, *t);
    CRLoadTransferSweeps::vEndStages(m_doc);
  }
  EXPECT_FALSE(bSupportSearchOpen(m_doc)) << "closed with the stages";
  const std::vector<std::string> indexed = Snapshot(m_doc);
  EXPECT_EQ(indexed, plain);
  // The case is not empty: the jacks hand on, the girders receive, the beam
  // takes its jack's middle support, the wall plate the hand-made transfer.
  const std::string& g0 = plain[0];
  EXPECT_NE(g0.find("<J0_3#1"), std::string::npos) << g0;
  EXPECT_NE(plain[8].find(">B1#1"), std::string::npos) << plain[8];
  EXPECT_NE(plain[46].find("=J0_0#0"), std::string::npos) << plain[46];
  vRecalc();
  EXPECT_EQ(Snapshot(m_doc), plain) << "and back without the index";
}

// The stages the trusses' recalculation runs through the program's services
// keep the supports search open from the first stage until they end.
TEST_F(TransferSweepTest, TheStagesHoldTheSupportsSearchThroughTheProgramsServices) {
  Add(0, 0, CGPoint(0, 0, 0), CGPoint(6000, 0, 0), "A");
  auto* pStages = TRService<CRTrussStageServices>::Get();
  ASSERT_NE(pStages, nullptr);
  {
    CRLoadStagesRun run(pStages, m_doc);
    EXPECT_FALSE(bSupportSearchOpen(m_doc));
    run.vBegin(0);
    EXPECT_TRUE(bSupportSearchOpen(m_doc));
    run.vBegin(1);
    EXPECT_TRUE(bSupportSearchOpen(m_doc)) << "the next stage opens its own";
  }
  EXPECT_FALSE(bSupportSearchOpen(m_doc));
}

namespace {

// The plan point of a truss's support as the design places it.
CGPoint SupportPoint(CVogDoc& doc, const CRTruss& t, int nSupport) {
  std::vector<CRSupportPos> positions;
  t.vGetSupportPositions(&doc, 0, positions);
  for (const CRSupportPos& p : positions)
    if (p.nIndex == nSupport) return p.pnt;
  ADD_FAILURE() << "no support " << nSupport;
  return CGPoint();
}

}  // namespace

// A click near a support finds it with the truss that takes it now; a
// receiver qualifies only when it lies under that support.
TEST_F(TransferSweepTest, AClickFindsTheSupportAndWhoTakesIt) {
  CRTruss* J = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  CRTruss* F = Add(0, 0, CGPoint(6000, -2000, 0), CGPoint(6000, 2000, 0), "G2");
  vDesign(J, {Support(0), Support(2990)});
  vRecalc();
  const CGPoint s1 = SupportPoint(m_doc, *J, 1);

  std::vector<CRSupportPick> picks;
  vFindSupportPicks(m_doc, CGPoint(s1.x - 40, s1.y + 20, 0), 0, picks);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].m_pTruss, J);
  EXPECT_EQ(picks[0].m_nSupport, 1);
  EXPECT_EQ(picks[0].m_pReceiver, G);
  EXPECT_TRUE(picks[0].m_bAutomatic);
  vFindSupportPicks(m_doc, CGPoint(s1.x - 120, s1.y, 0), 0, picks);
  EXPECT_TRUE(picks.empty()) << "farther than the support is wide";

  EXPECT_TRUE(bCanTransfer(m_doc, J, 1, G));
  EXPECT_FALSE(bCanTransfer(m_doc, J, 1, J)) << "never onto itself";
  EXPECT_FALSE(bCanTransfer(m_doc, J, 1, F)) << "not under the support";
  EXPECT_FALSE(bCanTransfer(m_doc, J, 1, nullptr));
  EXPECT_FALSE(bCanTransfer(m_doc, nullptr, 1, G));
}

// Setting a transfer by hand replaces the automatic one, redesigns the
// receiver's mark when the count between the two changes, and a support
// handed to no truss stays out of the automatic transfer.
TEST_F(TransferSweepTest, ATransferByHandReplacesTheAutomaticOne) {
  CRTruss* J = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* G = Add(0, 0, CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "G1");
  CRTruss* H = Add(0, 0, CGPoint(2995, 2500, 0), CGPoint(2995, 6000, 0), "G1");
  vDesign(J, {Support(0), Support(2990)});
  G->m_nDesignStatus = 2;
  H->m_nDesignStatus = 2;
  vRecalc();
  ASSERT_EQ(G->pGetLoads()->m_aIncoming.size(), 1u);

  // The same transfer made by hand: the count stays, so do the designs.
  vSetTransfer(&m_doc, *J, 1, G);
  EXPECT_TRUE(G->pGetLoads()->m_aIncoming.empty()) << "the automatic record gave way";
  ASSERT_EQ(J->pGetLoads()->m_aManual.size(), 1u);
  EXPECT_EQ(J->pGetLoads()->m_aManual[0].m_pTruss, G);
  EXPECT_NEAR(J->pGetLoads()->m_aManual[0].m_pntTransfer.x, 3000, 1e-6) << "the crossing of both axes";
  EXPECT_EQ(G->m_nDesignStatus, 2);
  CRTransferData found;
  ASSERT_TRUE(bFindTransfer(*J, *J, 1, found));
  EXPECT_EQ(found.m_pReceiver, G);
  EXPECT_FALSE(found.bIsAutomatic());

  // Handed to no truss: one transfer fewer, every truss of G's mark redesigned.
  vSetTransfer(&m_doc, *J, 1, nullptr);
  ASSERT_EQ(J->pGetLoads()->m_aManual.size(), 1u) << "one record per support";
  EXPECT_EQ(J->pGetLoads()->m_aManual[0].m_pTruss, nullptr);
  vRecalc();
  EXPECT_TRUE(G->pGetLoads()->m_aIncoming.empty()) << "the support stays out of the automatic transfer";
  for (const auto& t : J->pGetLoads()->m_aTargets) EXPECT_NE(t.second, 1);

  vSetTransfer(&m_doc, *J, 1, G);
  EXPECT_EQ(G->m_nDesignStatus, 1) << "a transfer more: G's mark is designed again";
  EXPECT_EQ(H->m_nDesignStatus, 1);
}

// Two neighbouring supports under one click: the rectangle that holds the
// click decides; on the line between them nobody does.
TEST_F(TransferSweepTest, TheSupportRectangleDecidesBetweenNeighbours) {
  CRTruss* A = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  CRTruss* B = Add(0, 3, CGPoint(0, 60, 0), CGPoint(3000, 60, 0), "J2");
  vDesign(A, {Support(2990)});
  vDesign(B, {Support(2990)});
  const CGPoint a = SupportPoint(m_doc, *A, 0);
  const CGPoint b = SupportPoint(m_doc, *B, 0);
  ASSERT_NEAR(b.y - a.y, 60, 1e-6);
  std::vector<CRSupportPick> picks;
  vFindSupportPicks(m_doc, CGPoint(a.x, a.y + 5, 0), 0, picks);
  ASSERT_EQ(picks.size(), 2u);
  const int n = nSupportAt(picks, CGPoint(a.x, a.y + 5, 0));
  ASSERT_GE(n, 0);
  EXPECT_EQ(picks[static_cast<size_t>(n)].m_pTruss, A);
  EXPECT_EQ(nSupportAt(picks, CGPoint(a.x, a.y + 30, 0)), -1) << "between the two trusses";
}
