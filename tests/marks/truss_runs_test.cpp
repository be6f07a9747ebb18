// Runs of parallel trusses and the valley groups built from them.
#include <gtest/gtest.h>

#include "marks/list_tree_data.h"
#include "marks/truss_runs.h"
#include "marks_fixture.h"
#include "platform/exceptions.h"

namespace markstest {
namespace {

// Checks that parallel trusses close enough together are gathered into runs, and that valley
// trusses are grouped from such runs and named in sequence. The fixture sets the spacing before a
// run set is built, since the reach is worked out from it: 2 * 1200 + 5 = 2405. The tests lay
// trusses out by their x positions, so a gap between neighbours can be read straight from the
// coordinates. The last test stands apart and needs no document: it covers replacing trusses in
// tree data and the natural order of names.
class RunsTest : public MarksTest {
 protected:
  RunsTest() { Doc().vSetCommonDouble(9, 1200); }  // spacing: runs reach 2405
  CRTrussAr Of(std::initializer_list<CRTruss*> ts) {
    CRTrussAr a;
    for (CRTruss* t : ts) a.Add(t);
    return a;
  }
};

TEST_F(RunsTest, NeighboursJoinWithinTwiceTheSpacingPlusFive) {
  // Table: the distance of the second truss from the first, and whether they form a run.
  struct Case {
    // The last two distances sit 0.1 either side of the 2405 limit.
    double dApart;
    bool bRun;
  } cases[] = {{1200, true}, {2404.9, true}, {2405.1, false}};
  for (const Case& c : cases) {
    CRTruss a(&Doc(), CRTrussKind(0, 0)), b(&Doc(), CRTrussKind(0, 0));
    a.m_pntEnd[1] = CGPoint(0, 6000);
    b.m_pntEnd[0] = CGPoint(c.dApart, 0);
    b.m_pntEnd[1] = CGPoint(c.dApart, 6000);
    const CRRunSet runs(&Doc(), Of({&a, &b}), false);
    EXPECT_EQ(runs.nGetRunCount(), c.bRun ? 1 : 0) << c.dApart;
  }
}

TEST_F(RunsTest, ARowGrowsTrussByTrussAndALoneTrussIsInNoRun) {
  CRTruss* a = Add("A", 0, 0, {0, 0}, {0, 6000});
  CRTruss* far = Add("B", 0, 0, {20000, 0}, {20000, 6000});
  CRTruss* b = Add("A", 0, 0, {2000, 6000}, {2000, 0});  // opposite direction counts as parallel
  CRTruss* c = Add("A", 0, 0, {4000, 0}, {4000, 6000});  // beyond a, within reach of b only
  CRTruss* skew = Add("C", 0, 0, {1000, 0}, {1500, 6000});
  // c comes before b in the list although only b, at 2000, bridges the 4000 from a to c, so a
  // truss passed over once must be tried again after the run has grown. skew starts only 1000 from
  // a but leans 500 over 6000, nearly 5 degrees, too much to count as parallel.
  const CRRunSet runs(&Doc(), Of({a, far, c, b, skew}), false);
  ASSERT_EQ(runs.nGetRunCount(), 1);
  const CRTrussAr& run = *runs.pGetRun(0);
  EXPECT_EQ(run.GetSize(), 3);
  EXPECT_GE(run.Find(c), 0);
  EXPECT_LT(run.Find(far), 0);
  EXPECT_LT(run.Find(skew), 0);
  EXPECT_THROW(runs.pGetRun(1), CInvalidArgException);
  EXPECT_THROW(runs.pGetRun(-1), CInvalidArgException);
  const CRValleyRunSet valleys(&Doc(), Of({a, b, c}), false);
  EXPECT_EQ(valleys.nGetRunCount(), 0) << "b points the other way, and without it c is out of reach";
}

TEST_F(RunsTest, ValleyGroupsAreNamedAndGroupsOfTheSameDesignsMerged) {
  CRTruss* v1 = Add("V1", 0, 4, {0, 0}, {0, 3000});
  CRTruss* v2 = Add("V2", 0, 4, {1200, 0}, {1200, 3000});
  CRTruss* w1 = Add("V1", 0, 4, {10000, 0}, {10000, 3000});
  CRTruss* w2 = Add("V2", 0, 4, {11200, 0}, {11200, 3000});
  CRTruss* w3 = Add("V2", 0, 4, {12400, 0}, {12400, 3000});  // the same designs, another count
  CRTruss* lone = Add("X", 0, 4, {30000, 0}, {30000, 3000});
  std::vector<std::unique_ptr<CRNamedTrussAr>> groups;
  // The gap from v2 to w1 is 8800, so the runs stay apart. They hold the same two names but 2 and
  // 3 trusses, which keeps them from merging.
  vGetValleyGroups(&Doc(), Of({v1, v2, w1, w2, w3, lone}), groups);
  ASSERT_EQ(groups.size(), 3u) << "two runs and the lone truss";
  EXPECT_EQ(groups[0]->m_sName, CString("Valley group 1"));
  EXPECT_EQ(groups[2]->m_sName, CString("Valley group 3"));
  EXPECT_EQ(groups[2]->GetSize(), 1);
  EXPECT_EQ(groups[2]->GetAt(0), lone);
  // Merged: runs of the same size and names.
  CRTruss* u1 = Add("V1", 0, 4, {50000, 0}, {50000, 3000});
  CRTruss* u2 = Add("V2", 0, 4, {51200, 0}, {51200, 3000});
  groups.clear();
  // v1, v2 and u1, u2 match in size and names and become one group of 4. Numbers are given after
  // merging, so the lone truss is group 2, not 3.
  vGetValleyGroups(&Doc(), Of({v1, v2, lone, u1, u2}), groups);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->GetSize(), 4);
  EXPECT_EQ(groups[1]->m_sName, CString("Valley group 2"));
}

TEST(TreeData, ReplacingNeverDoublesAnObjectAndNamesCompareNaturally) {
  CRTruss a, b;
  CObArray both;
  both.Add(&a);
  both.Add(&b);
  CRTrussTreeData data(both);
  data.vReplace(&a, &b);
  ASSERT_EQ(data.Trusses().GetSize(), 1) << "the new one is there already: the old one goes";
  EXPECT_EQ(data.Trusses()[0], &b);
  CRTruss c;
  // c is not in the data yet, so it takes the place of b; a null replacement just removes the old
  // truss.
  data.vReplace(&b, &c);
  EXPECT_EQ(data.Trusses()[0], &c);
  data.vReplace(&c, nullptr);
  EXPECT_TRUE(data.bIsEmpty());
  // Table of natural comparisons.
  struct Case {
    const char* a;
    const char* b;
    // Digits compare as numbers and case is ignored: 2 is below 10, 001 equals 1, and a name that
    // is the start of another comes first.
    int n;
  } cases[] = {{"B2", "b10", -1}, {"a1", "A001", 0}, {"A10", "A2", 1}, {"T", "T1", -1}};
  for (const Case& k : cases) EXPECT_EQ(nCompareNatural(k.a, k.b), k.n) << k.a << " " << k.b;
}

}  // namespace
}  // namespace markstest
