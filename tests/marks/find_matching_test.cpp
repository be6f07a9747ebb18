// The identical-truss search: which mark a candidate takes, the filters
// before any geometry, the match-group reset, grouping for confirmation,
// applying, and that walking only the candidates of the same kind and
// bearing count finds exactly what walking the whole pool finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <random>

#include "marks/find_matching.h"
#include "marks/mark_lookup.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

// Profiles and values given per truss by the test.
class CProfiles : public CRMatchInputs {
 public:
  void vGetLoadLine(CVogDoc&, const CRTruss& t, CGPointArray& out) override { out = m_load[&t]; }
  void vGetWallCrossings(CVogDoc&, const CRTruss& t, CGPointArray& out) override { out = m_sup[&t]; }
  void vAddEndBearings(CVogDoc&, const CRTruss&, CGPointArray&) override {}
  int nGetMatchGroup(const CRTruss& t) override { return m_group[&t]; }
  void vSetMatchGroup(CRTruss& t, int n) override { m_group[&t] = n; }
  int nGetPolicy(const CRTruss&) override { return 0; }
  int nGetEndType(const CRTruss&, int) override { return 0; }
  bool bGetStagedRise(CVogDoc&, const CRTruss&, double&) override { return false; }
  void vSet(const CRTruss* t, const CGPointArray& load, const CGPointArray& sup) {
    m_load[t] = load;
    m_sup[t] = sup;
  }
  std::map<const CRTruss*, CGPointArray> m_load, m_sup;
  std::map<const CRTruss*, int> m_group;
};

const CGPointArray kRoof = Line({{0, 0}, {3000, 1000}, {3000, 1000}, {6000, 0}});
const CGPointArray kFlat = Line({{0, 0}, {5000, 0}});
const CGPointArray kTwoWalls = Line({{0, 0}, {100, 0}, {5900, 0}, {6000, 0}});

class FindMatchingTest : public MarksTest {
 protected:
  CRTruss* Shaped(const CString& sMark, const CGPointArray& load, short nMain = 0, short nSub = 2) {
    CRTruss* t = Add(sMark, nMain, nSub);
    m_in.vSet(t, load, kTwoWalls);
    return t;
  }
  CRMatchAr Run(bool bBucketed = true) {
    CRFindMatching finder(&Doc(), &m_in);
    finder.vSetBucketed(bBucketed);
    CRMatchAr matches;
    finder.vFindMatches(Trusses(), Trusses(), matches);
    return matches;
  }
  CProfiles m_in;
};

std::vector<std::pair<CRTruss*, CString>> Pairs(const CRMatchAr& m) { return {m.begin(), m.end()}; }

TEST_F(FindMatchingTest, TheLaterMarkMovesToTheEarlierOne) {
  CRTruss* t10 = Shaped("T10", kRoof);
  CRTruss* t2 = Shaped("T2", kRoof);
  Shaped("T3", kFlat);
  EXPECT_EQ(Pairs(Run()), (std::vector<std::pair<CRTruss*, CString>>{{t10, "T2"}})) << "T2 < T10 naturally";
  (void)t2;
}

TEST_F(FindMatchingTest, KindPliesAndMatchGroupFilterFirst) {
  Shaped("A", kRoof);
  Shaped("B", kRoof, 0, 3);  // another sub-type
  CRTruss* c = Shaped("C", kRoof);
  c->m_nPlies = 2;  // linking off: plies must agree
  EXPECT_TRUE(Run().IsEmpty());
  Doc().vSetCommonShort(100, 1);
  EXPECT_EQ(Run().GetSize(), 1) << "with linking on plies do not count";
}

TEST_F(FindMatchingTest, AMarkWhoseTrussesDisagreeOnTheirGroupLosesIt) {
  CRTruss* a1 = Shaped("A", kRoof);
  CRTruss* a2 = Shaped("A", kRoof);
  CRTruss* b = Shaped("B", kRoof);
  m_in.m_group = {{a1, 1}, {a2, 2}, {b, 1}};
  EXPECT_TRUE(Run().IsEmpty()) << "B keeps group 1, A's trusses are reset to 0";
  EXPECT_EQ(m_in.m_group[a1], 0);
  EXPECT_EQ(m_in.m_group[a2], 0);
  m_in.m_group[b] = 0;
  EXPECT_EQ(Run().GetSize(), 1);
}

TEST_F(FindMatchingTest, UnderTheSACodeAGirderNeverMatchesAPlainTruss) {
  Shaped("A", kRoof);
  Shaped("B", kRoof)->vSetGirder(true);
  EXPECT_EQ(Run().GetSize(), 1);
  Doc().m_nDesignCode = 15;
  EXPECT_TRUE(Run().IsEmpty());
}

TEST_F(FindMatchingTest, GroupsApplyingAndVanishedMarks) {
  CRTruss* a = Shaped("A", kRoof);
  CRTruss* b1 = Shaped("B", kRoof);
  CRTruss* b2 = Shaped("B", kRoof);
  CRTruss* c = Shaped("C", kRoof);
  const CRMatchAr matches = Run();
  ASSERT_EQ(matches.GetSize(), 3);
  const CRMatchGroups groups(matches);
  ASSERT_EQ(groups.nGetCount(), 2);
  // The pool is walked from its end: C is found first, then both B trusses.
  CObArray g0, g1;
  CString sMark;
  groups.vGetGroup(0, g0, sMark);
  EXPECT_EQ(sMark, CString("A"));
  EXPECT_EQ(g0.GetSize(), 1);
  groups.vGetGroup(1, g1, sMark);
  EXPECT_EQ(g1.GetSize(), 2) << "both B trusses";
  CObArray none;
  CString sNone = "unchanged";
  groups.vGetGroup(5, none, sNone);
  EXPECT_EQ(sNone, CString("unchanged"));

  CStringArray marks;
  CRFindMatching::vGetMatchedMarks(matches, marks);
  EXPECT_EQ(Texts(marks), (std::vector<CString>{"C", "B"}));
  CRFindMatching finder(&Doc(), &m_in);
  finder.vApplyMatches(matches);
  for (CRTruss* t : {a, b1, b2, c}) EXPECT_EQ(t->m_sMark, CString("A"));
  EXPECT_EQ(b1->sGetDesignName(), CString("A")) << "the design name follows";
  finder.vGetVanishedMarks(marks);
  EXPECT_EQ(Texts(marks), (std::vector<CString>{"B", "C"}));

  CRMatchAr some = matches;
  CObArray drop;
  drop.Add(b2);
  some.vRemoveTrusses(drop);
  EXPECT_EQ(some.GetSize(), 2);
}

// Many trusses of a few kinds, bearing counts and shapes: the bucketed walk
// finds the same pairs in the same order as the walk over the whole pool.
TEST_F(FindMatchingTest, BucketedAndWholePoolWalksAgree) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> kind(0, 3), shape(0, 5), walls(0, 1), mark(0, 40);
  for (int i = 0; i < 400; ++i) {
    CRTruss* t = Add(CString::Formatted("M%d", mark(rng)), 0, static_cast<short>(kind(rng)));
    const double h = 1000 + 100 * shape(rng);
    m_in.vSet(t, Line({{0, 0}, {3000, h}, {3000, h}, {6000, 0}}),
              walls(rng) ? kTwoWalls : Line({{0, 0}, {100, 0}, {2950, 0}, {3050, 0}, {5900, 0}, {6000, 0}}));
  }
  CRMatchAr raw, bucketed;
  {
    CRFindMatching finder(&Doc(), &m_in);
    finder.vSetBucketed(false);
    finder.vFindMatches(Trusses(), Trusses(), raw);
  }
  {
    CRFindMatching finder(&Doc(), &m_in);
    finder.vFindMatches(Trusses(), Trusses(), bucketed);
  }
  EXPECT_GT(raw.GetSize(), 0);
  EXPECT_EQ(Pairs(raw), Pairs(bucketed));
}

// Grouping for confirmation, the matched marks and the removal of refused
// trusses, checked against the pair-by-pair walks they replace, on many
// pairs whose marks differ in case only, share a target or a current mark.
TEST_F(FindMatchingTest, GroupsAndMarksOfManyPairsKeepTheirOrder) {
  std::mt19937 rng(5);
  const auto Pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const char* kMarks[] = {"A", "a", "B", "T1", "t1", "T10"};
  std::vector<CRTruss*> trusses;
  for (int i = 0; i < 60; ++i) trusses.push_back(Add(kMarks[Pick(std::size(kMarks))]));
  CRMatchAr matches;
  for (int i = 0; i < 200; ++i) matches.Add({trusses[static_cast<size_t>(Pick(60))], kMarks[Pick(std::size(kMarks))]});

  // Groups: in the order of their first pair, each with its pairs in order.
  std::vector<std::pair<CString, std::vector<CRTruss*>>> expected;
  std::vector<bool> taken(200, false);
  for (int i = 0; i < 200; ++i) {
    if (taken[static_cast<size_t>(i)]) continue;
    std::vector<CRTruss*> group{matches[i].first};
    for (int j = i + 1; j < 200; ++j)
      if (!taken[static_cast<size_t>(j)] && matches[j].second.Compare(matches[i].second) == 0 &&
          matches[j].first->m_sMark.Compare(matches[i].first->m_sMark) == 0) {
        group.push_back(matches[j].first);
        taken[static_cast<size_t>(j)] = true;
      }
    expected.emplace_back(matches[i].second, group);
  }
  const CRMatchGroups groups(matches);
  ASSERT_EQ(groups.nGetCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < groups.nGetCount(); ++i) {
    CObArray got;
    CString sMark;
    groups.vGetGroup(i, got, sMark);
    EXPECT_EQ(sMark, expected[static_cast<size_t>(i)].first) << "group " << i;
    EXPECT_EQ(std::vector<CObject*>(got.begin(), got.end()),
              std::vector<CObject*>(expected[static_cast<size_t>(i)].second.begin(),
                                    expected[static_cast<size_t>(i)].second.end()))
        << "group " << i;
  }

  // Matched marks: those already listed stay first, then each new one once.
  CStringArray marks;
  marks.Add("B");
  CRFindMatching::vGetMatchedMarks(matches, marks);
  std::vector<CString> expectedMarks{"B"};
  for (const auto& [pTruss, sTarget] : matches)
    if (std::find(expectedMarks.begin(), expectedMarks.end(), pTruss->m_sMark) == expectedMarks.end())
      expectedMarks.push_back(pTruss->m_sMark);
  EXPECT_EQ(Texts(marks), expectedMarks);

  // Refused trusses leave; the rest keep their order.
  CObArray refused;
  for (int i = 0; i < 60; i += 3) refused.Add(trusses[static_cast<size_t>(i)]);
  std::vector<std::pair<CRTruss*, CString>> kept;
  for (const auto& m : matches)
    if (std::find(refused.begin(), refused.end(), m.first) == refused.end()) kept.push_back(m);
  matches.vRemoveTrusses(refused);
  EXPECT_EQ(Pairs(matches), kept);
}

// Each matched truss takes the definition of its target mark's first truss
// as the project stands at that moment: trusses matched earlier may have
// become that first truss, and a reference matched away no longer is.
// Checked against the walk over the project for each match, on marks that
// differ in case and in letters outside ASCII.
TEST_F(FindMatchingTest, ApplyingTakesTheTargetsFirstTrussAsItStandsThen) {
  const char* kMarks[] = {"A", "a", "B", "T1", "t1", "\xC3\x84", "\xC3\xA4", "C"};
  std::mt19937 rng(3);
  const auto Pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::vector<int> markOf;
  for (int i = 0; i < 80; ++i) markOf.push_back(Pick(std::size(kMarks)));
  std::vector<std::pair<int, int>> plan;  // (truss, target mark)
  for (int i = 0; i < 80; ++i)
    if (Pick(3)) plan.emplace_back(i, Pick(std::size(kMarks)));
  std::shuffle(plan.begin(), plan.end(), rng);

  // The project as placed: each truss's ply thickness says which it is.
  const auto Place = [&] {
    m_pDoc = std::make_unique<CVogDoc>();
    std::vector<CRTruss*> trusses;
    for (int i = 0; i < 80; ++i) {
      trusses.push_back(Add(kMarks[markOf[static_cast<size_t>(i)]]));
      trusses.back()->vSetPlyThickness(30 + i, false);
    }
    CRMatchAr matches;
    for (const auto& [i, m] : plan) matches.Add({trusses[static_cast<size_t>(i)], kMarks[m]});
    return std::make_pair(trusses, matches);
  };
  const auto Outcome = [](const std::vector<CRTruss*>& trusses) {
    std::vector<std::pair<CString, double>> out;
    for (const CRTruss* t : trusses) out.emplace_back(t->m_sMark, t->m_dPlyThickness);
    return out;
  };

  auto [expectedTrusses, expectedMatches] = Place();
  for (const auto& [pTruss, sTarget] : expectedMatches) {
    CRTruss* r = pFindTrussByMark(sTarget, Trusses());
    if (r && r != pTruss) pTruss->vCopyDefinition(r);
    pTruss->iSetMark(sTarget);
  }
  const auto expected = Outcome(expectedTrusses);

  auto [trusses, matches] = Place();
  CRFindMatching finder(&Doc(), &m_in);
  finder.vApplyMatches(matches);
  EXPECT_EQ(Outcome(trusses), expected);
}

// Profiles and every value the rules read, drawn per truss by the test.
class CRichInputs : public CProfiles {
 public:
  int nGetPolicy(const CRTruss& t) override { return m_policy[&t]; }
  int nGetEndType(const CRTruss& t, int nEnd) override { return m_ends[&t].at(static_cast<size_t>(nEnd)); }
  bool bGetStagedRise(CVogDoc&, const CRTruss& t, double& d) override {
    const auto it = m_rise.find(&t);
    if (it == m_rise.end()) return false;
    d = it->second;
    return true;
  }
  std::map<const CRTruss*, int> m_policy;
  std::map<const CRTruss*, std::array<int, 2>> m_ends;
  std::map<const CRTruss*, double> m_rise;
};

class SievedSearchTest : public MarksTest {
 protected:
  // Both walks on the same trusses, each from the match groups as they were.
  void ExpectSameAsWholePool(const char* pszWhat) {
    const auto groups = m_in.m_group;
    CRMatchAr whole, sieved;
    {
      CRFindMatching finder(&Doc(), &m_in);
      finder.vSetBucketed(false);
      finder.vFindMatches(Trusses(), Trusses(), whole);
    }
    const auto groupsAfter = m_in.m_group;
    m_in.m_group = groups;
    {
      CRFindMatching finder(&Doc(), &m_in);
      finder.vFindMatches(Trusses(), Trusses(), sieved);
    }
    EXPECT_EQ(Pairs(whole), Pairs(sieved)) << pszWhat;
    EXPECT_EQ(groupsAfter, m_in.m_group) << pszWhat;
    m_nWholeMatches = whole.GetSize();
  }
  CRichInputs m_in;
  int m_nWholeMatches = 0;
};

// Offsets on both sides of every tolerance the rules use (0.005 degrees,
// 0.1, 0.5 and 1), so that pairs fall just inside and just outside.
const double kNearTolerance[] = {0, 0.004, 0.006, 0.09, 0.11, 0.3, 0.49, 0.51, 0.99, 1.0, 1.01, 1.6, 2.5};

TEST_F(SievedSearchTest, FindsWhatTheWholePoolWalkFindsOnRandomProjects) {
  const std::pair<short, short> kinds[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 5},  {0, 7},
                                           {0, 8}, {2, 0}, {5, 1}, {5, 2}, {5, 14}, {8, 0}};
  for (unsigned nSeed : {1u, 2u, 3u}) {
    m_pDoc = std::make_unique<CVogDoc>();
    m_in = CRichInputs();
    std::mt19937 rng(nSeed);
    const auto Pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const auto Near = [&] { return kNearTolerance[Pick(std::size(kNearTolerance))] * (Pick(2) ? 1 : -1); };
    for (int i = 0; i < 300; ++i) {
      const auto [nMain, nSub] = kinds[Pick(std::size(kinds))];
      CRTruss* t = Add(CString::Formatted("M%d", Pick(30)), nMain, nSub, {0, 0}, {6000 + Near(), 0});
      t->vSetGirder(Pick(6) == 0);
      const double h = 1000 + 250 * Pick(3) + Near(), x = 3000 + Near(), z0 = Near();
      CGPointArray load;
      switch (Pick(5)) {
        case 0:  // a roof of two rafters
          load = Line({{0, z0}, {x, h}, {x, h}, {6000, 0}});
          break;
        case 1:  // a mono rafter
          load = Line({{0, z0}, {6000 + Near(), h}});
          break;
        case 2:  // a roof on a ceiling tie, whose cleaning drops the tie
          load = Line({{0, 0}, {6000, 0}, {0, 0}, {x, h}, {x, h}, {6000, 0}, {1500, 0}, {x, h}});
          break;
        case 3:  // a hip corner with a flat top
          load = Line({{0, z0}, {x, h}, {x, h}, {x + 1000 + Near(), h}});
          break;
        default:  // one rafter with an odd last point
          load = Line({{0, 0}, {x, h}, {x, h}});
      }
      const CGPointArray sup = Pick(3) ? kTwoWalls : Line({{0, 0}, {100, 0}, {x - 50, 0}, {x + 50, 0}});
      m_in.vSet(t, load, sup);
      m_in.m_group[t] = Pick(4) == 0 ? Pick(2) : 0;
      m_in.m_policy[t] = Pick(2);
      m_in.m_ends[t] = {Pick(3) == 0 ? 10 : Pick(2), Pick(2)};
      if (Pick(4)) m_in.m_rise[t] = 500 + Near();
      t->m_nPlies = static_cast<short>(1 + (Pick(5) == 0));
    }
    ExpectSameAsWholePool(CString::Formatted("seed %u", nSeed).c_str());
    EXPECT_GT(m_nWholeMatches, 20) << "the project has matches to find";
  }
}

// Trusses that share every key the sieve files them under but differ in a
// value the rules compare beyond the keys: the sieve must leave them to the
// rules.
TEST_F(SievedSearchTest, TrussesThatShareTheirKeysButDifferInAFieldStayApart) {
  struct Case {
    const char* pszWhat;
    CGPointArray load, otherLoad;
    short nSub;
    bool bOtherGirder;
    CGPointArray otherSup;
    bool bMatch;
  };
  const CGPointArray kRoofRaised = Line({{0, 0.6}, {3000, 1000.6}, {3000, 1000.6}, {6000, 0.6}});
  // The mirror of a rafter: same length, same start, another direction.
  const CGPointArray kUp = Line({{0, 0}, {3000, 1000}}), kDown = Line({{0, 1000}, {3000, 0}});
  const CGPointArray kShiftedWall = Line({{0, 0}, {100, 0}, {5850, 0}, {5950, 0}});
  const Case cases[] = {
      {"equal", kRoof, kRoof, 2, false, kTwoWalls, true},
      {"same cells, another direction", kUp, kDown, 2, false, kTwoWalls, false},
      {"raised by 0.6: heights count for kind 7", kRoof, kRoofRaised, 7, false, kTwoWalls, false},
      {"raised by 0.6: heights do not count for kind 2", kRoof, kRoofRaised, 2, false, kTwoWalls, true},
      {"a girder among mono trusses", kUp, kUp, 3, true, kTwoWalls, false},
      {"a wall moved by 50", kRoof, kRoof, 2, false, kShiftedWall, false},
  };
  for (const Case& c : cases) {
    m_pDoc = std::make_unique<CVogDoc>();
    m_in = CRichInputs();
    CRTruss* a = Add("A", 0, c.nSub);
    CRTruss* b = Add("B", 0, c.nSub);
    b->vSetGirder(c.bOtherGirder);
    m_in.vSet(a, c.load, kTwoWalls);
    m_in.vSet(b, c.otherLoad, c.otherSup);
    for (CRTruss* t : {a, b}) m_in.m_ends[t] = {0, 0};
    CRFindMatching finder(&Doc(), &m_in);
    CRMatchAr matches;
    finder.vFindMatches(Trusses(), Trusses(), matches);
    EXPECT_EQ(matches.GetSize(), c.bMatch ? 1 : 0) << c.pszWhat;
    ExpectSameAsWholePool(c.pszWhat);
  }
}

// A reference is tested only against the candidates that could equal it:
// among forty trusses of one kind and forty shapes, the one truss that
// repeats a shape under another mark is the only pair tested.
TEST_F(SievedSearchTest, DistinctShapesAreNotComparedPairwise) {
  for (int i = 0; i < 40; ++i) {
    CRTruss* t = Add(CString::Formatted("M%d", i), 0, 2);
    const double h = 1000 + 50 * i;
    m_in.vSet(t, Line({{0, 0}, {3000, h}, {3000, h}, {6000, 0}}), kTwoWalls);
  }
  CRTruss* twin = Add("Z", 0, 2);
  m_in.vSet(twin, Line({{0, 0}, {3000, 1250}, {3000, 1250}, {6000, 0}}), kTwoWalls);
  CRFindMatching finder(&Doc(), &m_in);
  CRMatchAr matches;
  finder.vFindMatches(Trusses(), Trusses(), matches);
  EXPECT_EQ(Pairs(matches), (std::vector<std::pair<CRTruss*, CString>>{{twin, "M5"}}));
  EXPECT_EQ(finder.nGetTestCount(), 1);
}

}  // namespace
}  // namespace markstest
