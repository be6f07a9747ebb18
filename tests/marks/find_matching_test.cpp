// The identical-truss search: which mark a candidate takes, the filters
// before any geometry, the match-group reset, grouping for confirmation,
// applying, and that walking only the candidates of the same kind and
// bearing count finds exactly what walking the whole pool finds.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "marks/find_matching.h"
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

}  // namespace
}  // namespace markstest
