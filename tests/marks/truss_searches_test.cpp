// Picking trusses by kind, design name, id, length and scope.
#include <gtest/gtest.h>

#include "marks/truss_searches.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

// Checks the functions that pick trusses out of an array by kind, design name, length, id or
// scope, and two yes/no questions: whether a kind is a floor type and whether a mark mixes
// sub-groups. The tests add trusses to the document and mostly pass a copy of its array, so
// removing entries from the copy leaves the document's own list as it was. Expected positions
// follow the order in which the trusses were added.
class SearchTest : public MarksTest {
 protected:
  CObArray All() {
    CObArray a;
    a.Append(Trusses());
    return a;
  }
};

TEST_F(SearchTest, KindsWithTheSubTypeWildcard) {
  CRTruss* a = Add("A", 5, 0);
  CRTruss* b = Add("B", 5, 2);
  Add("C", 0, 0);
  CRTruss* d = Add("D", 5, 0);
  CObArray any, zero;
  pGetTrussesOfType(All(), 5, -1, any);
  pGetTrussesOfType(All(), 5, 0, zero);
  EXPECT_EQ(any.GetSize(), 3);
  ASSERT_EQ(zero.GetSize(), 2);
  EXPECT_EQ(zero[0], a);
  EXPECT_EQ(zero[1], d);
  // The result is an index into the array, not a count: A, B, C, D stand at 0 to 3, so D gives 3
  // and B, the only 5/2, gives 1. No match gives -1.
  EXPECT_EQ(nFindLastOfType(All(), 5, -1), 3);
  EXPECT_EQ(nFindLastOfType(All(), 5, 2), 1);
  EXPECT_EQ(nFindLastOfType(All(), 7, -1), -1);
  CObArray rest = All();
  vRemoveTrussesOfType(rest, 5, -2);  // only -1 is the wildcard here
  EXPECT_EQ(rest.GetSize(), 4);
  // A and D go, leaving B and C; the wildcard call after it then takes B and leaves C.
  vRemoveTrussesOfType(rest, 5, 0);
  EXPECT_EQ(rest.GetSize(), 2);
  EXPECT_EQ(rest[0], b);
  vRemoveTrussesOfType(rest, 5, -1);
  EXPECT_EQ(rest.GetSize(), 1);
}

TEST_F(SearchTest, OnePerDesignNameLengthsAndIds) {
  CRTruss* t1 = Add("N", 0, 0, {0, 0}, {5000, 0});
  Add("N", 0, 0, {0, 1000}, {5000.5, 1000});
  CRTruss* t3 = Add("M", 0, 0, {0, 2000}, {5001, 2000});
  CObArray one;
  // The first truss of each name stands for the others, and the order of the array is kept.
  vGetOneTrussPerVariant(All(), one);
  ASSERT_EQ(one.GetSize(), 2);
  EXPECT_EQ(one[0], t1);
  EXPECT_EQ(one[1], t3);
  CObArray same;
  // The reference truss is in the array and counts itself. The limit is exclusive: a difference of
  // exactly 1 is already too much.
  vGetTrussesOfSameLength(All(), *t1, same);
  EXPECT_EQ(same.GetSize(), 2) << "5000.5 is within 1, 5001 is not";
  t3->m_nId = 77;
  EXPECT_EQ(pFindTrussById(All(), 77), t3);
  EXPECT_EQ(pFindTrussById(All(), 78), nullptr);
  CObArray mixed = All();
  CRTruss stranger;
  mixed.Add(&stranger);
  // stranger was never added to the document, so the array falls from 4 back to 3.
  vKeepDocumentTrusses(Doc(), mixed);
  EXPECT_EQ(mixed.GetSize(), 3);
}

TEST_F(SearchTest, ScopesTakeOnlyTrussesWithAnExchangeFile) {
  Add("A", 0, 0);
  Add("B", 0, 0);
  for (short nScope : {kScopeAll, kScopeShown, kScopeSelected, kScopeGroup}) {
    CObArray out;
    vGetTrussesInScope(Doc(), nScope, out, 1);
    EXPECT_TRUE(out.IsEmpty()) << "scope " << nScope << ": no truss has an exchange file";
  }
}

TEST(FloorTypes, ByMainTypeAndSubType) {
  struct Case {
    short nMain, nSub;
    // For main type 5 the sub-type decides: 15 and 18 are in, while 14 and 19 just outside them
    // are not.
    bool bFloor;
  } cases[] = {{8, 0, true},   {10, 3, true},  {11, 0, true}, {5, 15, true}, {5, 18, true},
               {5, 14, false}, {5, 19, false}, {0, 0, false}, {9, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(bIsFloorType(c.nMain, c.nSub), c.bFloor) << c.nMain << "/" << c.nSub;
}

// One truss of another sub-group makes the mark mixed; case counts.
TEST_F(SearchTest, AMarkIsMixedWhenAnyTrussLeavesTheFirstOnesSubGroup) {
  CRTruss* a = Add("M");
  CRTruss* b = Add("m");
  // Its key differs from the empty ones of M, so the first check would fail if trusses of another
  // mark were counted.
  Add("Other")->m_sSortKey = "x";
  EXPECT_FALSE(bMarkHasMixedSubGroups(&Doc(), "M"));
  b->m_sSortKey = "x";
  EXPECT_TRUE(bMarkHasMixedSubGroups(&Doc(), "M"));
  // M and m are the same mark, yet the keys X and x are different sub-groups.
  a->m_sSortKey = "X";
  EXPECT_TRUE(bMarkHasMixedSubGroups(&Doc(), "M"));
  a->m_sSortKey = "x";
  EXPECT_FALSE(bMarkHasMixedSubGroups(&Doc(), "M"));
  EXPECT_FALSE(bMarkHasMixedSubGroups(nullptr, "M"));
  EXPECT_FALSE(bMarkHasMixedSubGroups(&Doc(), "Other"));
}

}  // namespace
}  // namespace markstest
