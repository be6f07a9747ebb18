// Orderings: trusses along a direction, marks of a design batch, quantity shares.
#include <gtest/gtest.h>

#include <map>

#include "marks/quantities.h"
#include "marks/truss_order.h"
#include "marks_fixture.h"
#include "truss/plate.h"

namespace markstest {
namespace {

class OrderTest : public MarksTest {};

TEST_F(OrderTest, TrussesAlongADirection) {
  CRTruss* a = Add("A", 0, 0, {3000, 100}, {3000, 5000});
  CRTruss* b = Add("B", 0, 0, {1000, 300}, {1000, 5000});
  CRTruss* c = Add("C", 0, 0, {2000, 200}, {2000, 5000});
  struct Case {
    double angle;
    std::vector<CRTruss*> order;
  };
  const Case cases[] = {{0, {b, c, a}}, {90, {a, c, b}}, {180, {a, c, b}}, {270, {b, c, a}}};
  for (const Case& k : cases) {
    CObArray ts;
    for (CRTruss* t : {a, b, c}) ts.Add(t);
    vSortTrussesAlong(k.angle, ts);
    EXPECT_EQ(std::vector<CObject*>(ts.begin(), ts.end()), std::vector<CObject*>(k.order.begin(), k.order.end()))
        << k.angle;
  }
}

TEST_F(OrderTest, MarksForDesignSteepestFirstAndUnknownsDropped) {
  std::map<CString, double> slopes = {{"A", 45}, {"B", 45.05}, {"C", 30}, {"D", 45}, {"E", 50}};
  for (const auto& [m, s] : slopes) Add(m, 0, 0);
  Trusses().pGetTruss(3)->m_nMainType = 1;  // D: a higher main type than A and B
  const SlopeReader slope = [&](const CRTruss& t, double& d) {
    if (t.m_sMark == "E") return false;  // no readable members
    d = slopes[t.m_sMark];
    return true;
  };
  CStringArray marks;
  for (const char* s : {"C", "X", "D", "B", "A", "E"}) marks.Add(s);
  vSortMarksForDesign(Trusses(), marks, slope);
  EXPECT_EQ(Texts(marks), (std::vector<CString>{"A", "B", "D", "C"}));
}

TEST(QuantityShares, ByPliesThenOneByOne) {
  CRTruss a, b, c;
  a.m_nPlies = 2;
  b.m_nPlies = 1;
  c.m_nPlies = 1;
  CObArray three;
  for (CRTruss* t : {&a, &b, &c}) three.Add(t);
  EXPECT_EQ(QuantityShares(three, 10), (std::vector<int>{4, 3, 3}));
  EXPECT_EQ(QuantityShares(three, 0), (std::vector<int>{0, 0, 0}));
  b.m_nPlies = 2;
  c.m_nPlies = 3;
  // A round of 7, a round of 4 for the two-ply trusses, and 1 left for the first.
  EXPECT_EQ(QuantityShares(three, 12), (std::vector<int>{5, 4, 3}));
}

TEST_F(OrderTest, TotalQuantityOfAMark) {
  CRTruss* a = Add("A");
  CRTruss* b = Add("A");
  a->vLockQuantity(false);
  b->vLockQuantity(false);
  a->m_nQuantity = b->m_nQuantity = 6;
  CObArray both;
  both.Add(a);
  both.Add(b);
  EXPECT_EQ(nGetTotalQuantity(Doc(), both), 6 * Doc().nGetCommonShort(155));
  EXPECT_EQ(nGetTotalQuantity(Doc(), CObArray()), 0);
  a->m_nQuantity = -1;
  EXPECT_EQ(nGetGroupQuantity(Doc(), both), -1);
  EXPECT_EQ(nSumCountsOfMark(Trusses(), "a", 0), 2);
}

// A locked quantity is the mark's piece count: of the truss's own group when
// the project counts by groups (every group, the last one too), else over the
// whole mark, and then only when the mark's first truss is locked.
TEST_F(OrderTest, LockedQuantitiesTakeTheirMarksPieceCount) {
  struct SLockRow {
    const char* name;
    bool bGroups;
    std::vector<short> groups;    // one single-ply truss of mark L per entry
    std::vector<bool> locked;     // its quantity locked
    std::vector<int> quantities;  // afterwards; unlocked ones keep 7
  };
  const SLockRow rows[] = {
      {"groups: the first, the middle and the last group",
       true,
       {1, 3, 2, 3, 3},
       {true, true, true, true, false},
       {1, 3, 1, 3, 7}},
      {"groups: only the last group locked", true, {3, 1, 3}, {true, false, true}, {2, 7, 2}},
      {"no groups, the first locked", false, {1, 3, 2}, {true, false, false}, {3, 3, 3}},
      {"no groups, the first not locked", false, {1, 3, 2}, {false, true, true}, {7, 7, 7}},
  };
  for (const SLockRow& row : rows) {
    SCOPED_TRACE(row.name);
    Doc().vSetCommonShort(254, row.bGroups ? 1 : 0);
    Doc().vSetCommonShort(255, 3);
    CObArray marked;
    for (size_t i = 0; i < row.groups.size(); ++i) {
      CRTruss* t = Add("L");
      t->m_nPlies = 1;
      t->m_nGroup = row.groups[i];
      t->vLockQuantity(row.locked[i]);
      t->m_nQuantity = 7;
      marked.Add(t);
    }
    vUpdateLockedQuantities(Doc(), marked);
    for (size_t i = 0; i < row.quantities.size(); ++i)
      EXPECT_EQ(static_cast<CRTruss*>(marked[static_cast<int>(i)])->m_nQuantity, row.quantities[i]) << "truss " << i;
  }
}

}  // namespace
}  // namespace markstest

namespace markstest {
namespace {

class VariantQuantityTest : public MarksTest {
 protected:
  // Mark Q of quantity 10: design Qa on two plies, design Qb on two trusses of one ply.
  void SetUp() override {
    MarksTest::SetUp();
    a = Add("Q");
    b1 = Add("Q");
    b2 = Add("Q");
    a->m_nPlies = 2;
    a->vSetDesignName("Qa");
    b1->vSetDesignName("Qb");
    b2->vSetDesignName("Qb");
    for (CRTruss* t : {a, b1, b2}) t->m_nQuantity = 10;
  }
  CRTruss* a = nullptr;
  CRTruss* b1 = nullptr;
  CRTruss* b2 = nullptr;
};

TEST_F(VariantQuantityTest, AMarksQuantityFallsToItsDesignNamesByPlies) {
  EXPECT_EQ(nGetVariantQuantity(Doc(), *a, false, false), 4);
  EXPECT_EQ(nGetVariantQuantity(Doc(), *b1, false, false), 6);
  a->m_nQuantity = -1;
  EXPECT_EQ(nGetVariantQuantity(Doc(), *a, false, false), -1);
}

// Shares 4, 3, 3 of 10 over plies 2, 1, 1; the sub-group test ignores case.
TEST_F(VariantQuantityTest, ASubGroupTakesOnlyTheSharesOfItsOwnTrusses) {
  b1->m_sSortKey = "north";
  b2->m_sSortKey = "south";
  EXPECT_EQ(nGetVariantQuantity(Doc(), *b1, true, false), 3);
  EXPECT_EQ(nGetVariantQuantity(Doc(), *b1, false, false), 6);
  b2->m_sSortKey = "NORTH";
  EXPECT_EQ(nGetVariantQuantity(Doc(), *b1, true, false), 6);
  EXPECT_EQ(nGetVariantQuantity(Doc(), *a, true, false), 4);
}

TEST_F(VariantQuantityTest, TrussesSplitByGroupOrAllInOne) {
  CRTruss* pA = Add("A");
  CRTruss* pB = Add("B");
  pB->m_nGroup = 2;
  CObArray all;
  all.Add(pA);
  all.Add(pB);
  std::vector<CObArray> parts;
  vSplitByGroups(3, all, parts);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].GetSize(), 1);
  EXPECT_EQ(parts[1].GetSize(), 1);
  EXPECT_EQ(parts[1][0], pB);
  EXPECT_TRUE(parts[2].IsEmpty());
  parts.clear();
  vSplitByGroups(0, all, parts);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].GetSize(), 2);
}

}  // namespace
}  // namespace markstest

namespace markstest {
namespace {

TEST(PlateOrder, ByTypeThenNameThenNumbers) {
  CRPlate a, b, c, d;
  a.m_nType = 2;
  a.m_sName = "A";
  b.m_nType = 1;
  b.m_sName = "Z";
  c.m_nType = 1;
  c.m_sName = "M";
  c.m_nWidth = 80;
  d.m_nType = 1;
  d.m_sName = "M";
  d.m_nWidth = 60;
  CObArray plates;
  for (CRPlate* p : {&a, &b, &c, &d}) plates.Add(p);
  vSortPlates(plates);
  EXPECT_EQ(plates[0], &d);
  EXPECT_EQ(plates[1], &c);
  EXPECT_EQ(plates[2], &b);
  EXPECT_EQ(plates[3], &a);
}

}  // namespace
}  // namespace markstest
