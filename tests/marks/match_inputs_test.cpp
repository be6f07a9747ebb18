// What the identical-truss search reads of the model (the match group and
// layout policy the truss keeps, the staged reference truss of a hip truss),
// what it hands on (shifted marks, rebuilt truss lists), and the quantity
// distribution of a mark over its trusses. Numbers worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "document/doc_frames.h"
#include "geometry/plane.h"
#include "marks/find_matching.h"
#include "marks/kind_tests.h"
#include "marks/parallel_cut_index.h"
#include "marks/quantities.h"
#include "marks/rename_marks.h"
#include "marks/truss_splitter.h"
#include "marks_fixture.h"
#include "roof/roof_plane.h"
#include "truss/basic_truss.h"

namespace match_inputs_test {

using markstest::MarksTest;

// A 12 m by 6 m gable: a 30 degree surface rises from each long side to the
// ridge at y = 3000. Trusses across it carry the same load line wherever they stand.
class GableMatchTest : public MarksTest {
 protected:
  GableMatchTest() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRTruss* Across(const CString& sMark, double dX) { return Add(sMark, 0, 0, CGPoint(dX, 0), CGPoint(dX, 6000)); }
  CRMatchAr Run() {
    CRFindMatching finder(&Doc());
    CRMatchAr matches;
    finder.vFindMatches(Trusses(), Trusses(), matches);
    return matches;
  }
};

TEST_F(GableMatchTest, TheSearchReadsAndResetsTheMatchGroupTheTrussKeeps) {
  CRTruss* a = Across("A1", 2000);
  CRTruss* b = Across("A2", 5000);
  // Equal shapes and groups: A2 takes A1.
  CRMatchAr matches = Run();
  ASSERT_EQ(matches.GetSize(), 1);
  EXPECT_EQ(matches[0].first, b);
  EXPECT_EQ(matches[0].second, CString("A1"));
  // In another group A2 is no candidate for A1.
  b->m_nListRef = 3;
  EXPECT_EQ(Run().GetSize(), 0);
  // A1's trusses disagree on their group: both lose it, and A2 (group 3) still fails.
  CRTruss* a2 = Across("A1", 8000);
  a->m_nListRef = 1;
  a2->m_nListRef = 2;
  EXPECT_EQ(Run().GetSize(), 0);
  EXPECT_EQ(a->m_nListRef, 0);
  EXPECT_EQ(a2->m_nListRef, 0);
  b->m_nListRef = 0;
  EXPECT_EQ(Run().GetSize(), 1);
}

TEST_F(GableMatchTest, AppliedMatchesRebuildTheTrussListsOfTheWindows) {
  struct Frames : CRNoDocFrames {
    void vRefreshListCounts(CVogDoc& doc) override {
      ++nRebuilt;
      pDoc = &doc;
    }
    int nRebuilt = 0;
    CVogDoc* pDoc = nullptr;
  } frames;
  TRServiceScope<CRDocFrameLink> scope(&frames);
  Across("A1", 2000);
  CRTruss* b = Across("A2", 5000);
  CObArray all;
  all.Append(Trusses());
  vApplyTrussMatching(Doc(), all, all);
  EXPECT_EQ(b->m_sMark, CString("A1"));
  EXPECT_EQ(frames.nRebuilt, 1);
  EXPECT_EQ(frames.pDoc, &Doc());
  // Nothing matched: the lists stay.
  vApplyTrussMatching(Doc(), all, all);
  EXPECT_EQ(frames.nRebuilt, 1);
}

class StagedTest : public MarksTest {
 protected:
  // A truss along x from 0 to 6000 at y, with its rise and a 600 spacing.
  CRTruss* At(const CString& sMark, short nSub, double dY, double dRise, bool bGirder = false) {
    CRTruss* t = Add(sMark, 0, nSub, CGPoint(0, dY), CGPoint(6000, dY));
    t->m_dCC = 600;
    t->vSetGirder(bGirder);
    m_rise[t] = dRise;
    return t;
  }
  CRTruss* Reference(const CRTruss* t) {
    return pFindStagedReference(Trusses(), *t, [this](const CRTruss& r) { return m_rise[&r]; });
  }
  std::map<const CRTruss*, double> m_rise;
};

TEST_F(StagedTest, TheNearestLowEnoughGirderIsTheReferenceUnlessAMainTrussStandsBetween) {
  CRTruss* g = At("G", 1, 0, 2004, true);
  CRTruss* s1 = At("S1", 5, 600, 1500);
  CRTruss* s2 = At("S2", 5, 1200, 2000);
  // A girder stands for itself; 2004 is at most 2000 + 5.
  EXPECT_EQ(Reference(g), g);
  EXPECT_EQ(Reference(s2), g);
  // S1 (1500): G is too high (2004 > 1505); its run is G and S2, both 600
  // away (<= 1.2 x 600), and S2 is the lower.
  EXPECT_EQ(Reference(s1), s2);
  // A main truss between S2 and G ends the staged set: no reference.
  Add("M", 0, 0, CGPoint(0, 900), CGPoint(6000, 900));
  EXPECT_EQ(Reference(s2), nullptr);
}

TEST_F(StagedTest, WithoutAGirderTheLowestOfTheCloseRunIsTheReference) {
  // Too high a girder: 2100 > 2000 + 5.
  CRTruss* g = At("G", 1, 0, 2100, true);
  CRTruss* s1 = At("S1", 5, 600, 1500);
  CRTruss* s2 = At("S2", 5, 1200, 2000);
  // Far beyond 2 x 720 = 1440 from S2 (k = 1 on its side, 1800 > 720).
  CRTruss* far = At("F", 5, 3000, 100);
  // S2's run: S1 (600 <= 720), G (1200 <= 1440); above, F at 1800 > 720 ends that side.
  EXPECT_EQ(Reference(s2), s1);
  m_rise[s1] = 2200;
  EXPECT_EQ(Reference(s2), g);
  // A lone truss has no run.
  EXPECT_EQ(Reference(far), nullptr);
}

// The references found among the trusses the direction index offers are
// those of the walk over every truss: random rows of staged trusses and
// girders, trusses off parallel by just under and just over 0.005 degrees,
// opposite directions, directions either side of 0 and 180 degrees, short
// and long trusses, one far away and one with no number for an end.
TEST_F(StagedTest, TheDirectionIndexOffersEveryTrussTheWalkWouldFind) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> unit(0, 1);
  const double angles[] = {0, 0.004, -0.004, 0.006, 180.003, 179.998, 359.999, 90, 90.0049, 270, 37.5, 37.5051};
  for (int i = 0; i < 400; ++i) {
    const double dAngle = angles[std::uniform_int_distribution<int>(0, std::size(angles) - 1)(rng)] +
                          (unit(rng) < 0.2 ? 360 * unit(rng) : 0);
    const double r = dAngle * 3.14159265358979323846 / 180;
    // Rows across the direction, 600 apart, starting anywhere along it.
    const double dAlong = 3000 * unit(rng) - 1500, dAcross = 600.0 * (i % 40) + (unit(rng) < 0.1 ? 0.03 : 0);
    const double dLength = unit(rng) < 0.1 ? 30000 : 1000 + 8000 * unit(rng);
    const CGPoint a(dAlong * std::cos(r) - dAcross * std::sin(r), dAlong * std::sin(r) + dAcross * std::cos(r));
    CRTruss* t =
        Add("S", 0, unit(rng) < 0.5 ? 1 : 5, a, CGPoint(a.x + dLength * std::cos(r), a.y + dLength * std::sin(r)));
    t->m_dCC = 600;
    t->vSetGirder(unit(rng) < 0.15);
    m_rise[t] = 1000 + 1000 * unit(rng);
  }
  Add("M", 0, 0, CGPoint(0, 3300), CGPoint(6000, 3300));
  // Along x from 0 to 6000 (middle 3000): one starting 0.03 past its
  // middle's cross line (within the cut's 0.05), and one 0.004 degrees off
  // far across whose end stands 0.5 before the line (1.4 beyond it along
  // its own angle).
  Add("R", 0, 5, CGPoint(0, -50000), CGPoint(6000, -50000));
  Add("T1", 0, 1, CGPoint(3000.03, -49400), CGPoint(9000, -49400));
  const double r4 = 0.004 * 3.14159265358979323846 / 180;
  Add("T2", 0, 5, CGPoint(2999.5, -30000), CGPoint(2999.5 + 6000 * std::cos(r4), -30000 + 6000 * std::sin(r4)));
  const CRTruss* pFar = Add("FAR", 0, 5, CGPoint(5e7, 0), CGPoint(5e7 + 6000, 0));
  const CRTruss* pNan = Add("NAN", 0, 5, CGPoint(std::nan(""), 0), CGPoint(6000, 0));
  const auto rise = [this](const CRTruss& r) { return m_rise[&r]; };
  CRParallelCutIndex index(Trusses());
  int nFound = 0;
  for (CObject* o : Trusses()) {
    const CRTruss& t = *static_cast<CRTruss*>(o);
    std::vector<CRTruss*> offered;
    index.vCandidates(t, offered);
    // Every truss the walk's parallel and cut tests take is offered.
    const CGPoint m = t.pntGetEnd(0).vGetMid(t.pntGetEnd(1));
    for (CObject* p : Trusses()) {
      const CRTruss& c = *static_cast<CRTruss*>(p);
      const double d = std::fabs(c.dGetAngle() - t.dGetAngle());
      CGPoint x;
      if ((d < 0.005 || std::fabs(d - 180) < 0.005 || std::fabs(d - 360) < 0.005) &&
          bCutSegByDir(c.pntGetEnd(0), c.pntGetEnd(1), m, t.dGetAngle() + 90, x))
        EXPECT_EQ(std::count(offered.begin(), offered.end(), &c), 1) << c.m_sMark << " for " << t.m_sMark;
    }
    const CRTruss* pWalked = pFindStagedReference(Trusses(), t, rise);
    EXPECT_EQ(pFindStagedReferenceAmong(offered, t, rise), pWalked) << t.pntGetEnd(0).x << "," << t.pntGetEnd(0).y;
    if (pWalked && pWalked != &t) ++nFound;
    if (&t != pFar && &t != pNan)
      EXPECT_EQ(std::count(offered.begin(), offered.end(), pFar), 0) << "a parallel truss far along is not offered";
  }
  EXPECT_GT(nFound, 0);
}

TEST_F(StagedTest, AFullHeightBeamCutsTheTrussesCrossingIt) {
  CRTruss* beam = Add("G1", 0, 1, {0, 3000}, {10000, 3000});
  beam->m_nRefLine = 1;
  CRTruss* t = Add("J", 0, 2, {2000, 0}, {2000, 6000});
  t->m_nRefLine = 1;
  CObArray all;
  all.Append(Trusses());
  // Policy 1 (standard centre): nothing is cut.
  beam->m_nSupportOption = 1;
  vSplitAtFullHeightTrusses(Doc(), all);
  EXPECT_EQ(Trusses().GetSize(), 2);
  beam->m_nSupportOption = kPolicyFullHeight;
  vSplitAtFullHeightTrusses(Doc(), all);
  EXPECT_EQ(Trusses().GetSize(), 3);
  EXPECT_EQ(t->pGetLink(1), beam);
}

TEST_F(StagedTest, AFloorTrussStacksItsJoistDepth) {
  CRTruss* t = Add("F1", 8, 0);
  t->m_nJoistHeight = 0;
  const double dBase = dGetStackHeight(*t);
  const std::pair<int, int> cases[] = {{8, 125}, {10, 159}, {12, 210}, {14, 281}, {16, 331}, {9, 0}, {0, 0}};
  for (const auto& [nCode, nDepth] : cases) {
    t->m_nJoistHeight = nCode;
    EXPECT_EQ(nGetCodeAddition(*t), nDepth) << nCode;
    EXPECT_DOUBLE_EQ(dGetStackHeight(*t) - dBase, nDepth) << nCode;
  }
}

TEST(ShiftMarks, EachMarkMovesByTheStep) {
  CStringArray marks, out;
  for (const char* s : {"T10", "T2", "W09b"}) marks.Add(s);
  out.Add("kept");
  vShiftMarks(marks, -1, out);
  // The number is printed again as a plain integer: 09 - 1 gives 8.
  EXPECT_EQ(markstest::Texts(out), (std::vector<CString>{"kept", "T9", "T1", "W8b"}));
}

class QuantityDistTest : public MarksTest {
 protected:
  CObArray Plies(std::initializer_list<int> plies) {
    CObArray a;
    for (const int n : plies) {
      CRTruss* t = Add("Q");
      t->m_nPlies = static_cast<short>(n);
      a.Add(t);
    }
    return a;
  }
  static std::vector<int> Counts(const CObArray& trusses, int nTotal) {
    CRQuantityDist dist(&trusses);
    dist.vDistribute(nTotal);
    std::vector<int> out;
    for (CObject* p : trusses) out.push_back(dist.nGetCountOf(static_cast<CRTruss*>(p)));
    return out;
  }
};

TEST_F(QuantityDistTest, WholePliesFirstThenTheThinTrusses) {
  struct Case {
    std::initializer_list<int> plies;
    int nTotal;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {{1, 2, 2}, 10, {2, 4, 4}},  // two rounds of 5
      {{2, 3}, 4, {4, 0}},         // 5 does not fit; two rounds of the two-ply truss
      {{3, 3}, 2, {2, 0}},         // no round fits and no thin truss: min(3, 2) to the first
      {{2, 1, 1}, 10, {4, 3, 3}},  // two rounds of 4, one of the two singles
      {{2, 2, 3}, 12, {5, 4, 3}},  // a round of 7, one of 4, then 1 to the first
  };
  for (const Case& c : cases) {
    const CObArray trusses = Plies(c.plies);
    EXPECT_EQ(Counts(trusses, c.nTotal), c.counts) << c.nTotal;
  }
}

TEST_F(QuantityDistTest, ABasicTrussCountsWithItsCountAndOverridesRuleFromTheFirst) {
  CRTruss* a = Add("Q");
  auto* b = new CRBasicTruss(&Doc(), CRTrussKind(0, 0));
  b->iSetMark("Q");
  b->vSetCountOverride(2);
  CObArray both;
  both.Add(a);
  both.Add(b);
  // Plies 1 and 2 (the basic truss's count): two rounds of 3.
  EXPECT_EQ(Counts(both, 6), (std::vector<int>{2, 4}));
  // The first truss with an override in a list of two: the overrides are the counts.
  CObArray reversed;
  reversed.Add(b);
  reversed.Add(a);
  EXPECT_EQ(Counts(reversed, 6), (std::vector<int>{2, -1}));
  // A list of one still goes by plies: two rounds of 2, then min(2, 1).
  CObArray one;
  one.Add(b);
  EXPECT_EQ(Counts(one, 5), (std::vector<int>{5}));
  delete b;
}

TEST_F(QuantityDistTest, TheCountOfADesignSumsItsTrussesAfterTheDistribution) {
  CObArray trusses = Plies({1, 2, 2});
  static_cast<CRTruss*>(trusses[1])->iSetMark("Q");
  static_cast<CRTruss*>(trusses[2])->m_sDesignName = "qB";
  CRQuantityDist dist(&trusses);
  const CRTruss* pFirst = static_cast<CRTruss*>(trusses[0]);
  EXPECT_EQ(dist.nSumForDesign(pFirst, false, false), 0);
  dist.vDistribute(10);
  // Design name Q (any case) holds the first two: 2 + 4.
  EXPECT_EQ(dist.nSumForDesign(pFirst, false, false), 6);
  EXPECT_EQ(dist.nSumForDesign(static_cast<CRTruss*>(trusses[2]), false, false), 4);
  CRTruss stranger;
  EXPECT_EQ(dist.nGetCountOf(&stranger), 0);
}

}  // namespace match_inputs_test
