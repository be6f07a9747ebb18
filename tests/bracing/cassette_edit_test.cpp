// What the cassette dialog shows of several cassettes and what its OK writes.
#include <gtest/gtest.h>

#include <vector>

#include "bracing/cassette.h"
#include "bracing/cassette_edit.h"

namespace {

// Checks how SharedCassetteValues folds several cassettes into one CRCassetteEdit and how
// vApplyCassetteEdit writes that back to each of them. A field without a value means that the
// cassettes differ, and writing it leaves each its own. Corners supplies the first n corners of a
// 1000 x 1000 square, counter-clockwise from the origin, so 3 gives a triangle.
CGPointArray Corners(int n) {
  CGPointArray out;
  for (int i = 0; i < n; ++i) out.Add(CGPoint(1000.0 * (i == 1 || i == 2), 1000.0 * (i >= 2), 0));
  return out;
}

struct Cassettes {
  CRCassette a{Corners(4), CObArray(), CObArray()};
  CRCassette b{Corners(4), CObArray(), CObArray()};
  // These pointers lead to the a and b of this very object; a copied struct would still point into
  // the original.
  std::vector<CRCassette*> both{&a, &b};
};

TEST(CassetteEdit, DifferingNamesShowEmptyAndOkKeepsBoth) {
  Cassettes c;
  c.a.m_sName = "C1";
  c.b.m_sName = "C2";
  CRCassetteEdit e = SharedCassetteValues(c.both);
  EXPECT_FALSE(e.sName);
  // A present but empty string must also leave the names alone.
  e.sName = CString();
  e.nThickness = 4;
  vApplyCassetteEdit(e, c.both);
  EXPECT_EQ(c.a.m_sName, "C1");
  EXPECT_EQ(c.b.m_sName, "C2");
  EXPECT_EQ(c.a.m_nThickness, 4);
  EXPECT_EQ(c.b.m_nThickness, 4);
  e.sName = CString("D");
  vApplyCassetteEdit(e, c.both);
  EXPECT_EQ(c.a.m_sName, "D");
  EXPECT_EQ(c.b.m_sName, "D");
}

TEST(CassetteEdit, OffsetsShowWithinAHundredthAndAnEmptyFieldKeepsEachOwn) {
  Cassettes c;
  c.a.m_aOffsets.SetAt(0, 50.0);
  // 0.005 apart counts as equal, while 20 and 30 below do not.
  c.b.m_aOffsets.SetAt(0, 50.005);
  c.a.m_aOffsets.SetAt(1, 20.0);
  c.b.m_aOffsets.SetAt(1, 30.0);
  CRCassetteEdit e = SharedCassetteValues(c.both);
  ASSERT_TRUE(e.bOffsetsEditable);
  ASSERT_TRUE(e.adOffset[0]);
  EXPECT_DOUBLE_EQ(*e.adOffset[0], 50.0) << "the first cassette's value";
  EXPECT_FALSE(e.adOffset[1]);
  e.adOffset[2] = 75.0;
  vApplyCassetteEdit(e, c.both);
  EXPECT_DOUBLE_EQ(c.a.m_aOffsets[1], 20.0);
  EXPECT_DOUBLE_EQ(c.b.m_aOffsets[1], 30.0);
  EXPECT_DOUBLE_EQ(c.a.m_aOffsets[2], 75.0);
  EXPECT_DOUBLE_EQ(c.b.m_aOffsets[2], 75.0);
}

TEST(CassetteEdit, AThreeCorneredCassetteLocksTheOffsets) {
  Cassettes c;
  CRCassette three(Corners(3), CObArray(), CObArray());
  const std::vector<CRCassette*> mixed{&c.a, &three};
  CRCassetteEdit e = SharedCassetteValues(mixed);
  EXPECT_FALSE(e.bOffsetsEditable);
  // Set in spite of the lock, to show that applying ignores it.
  e.adOffset[0] = 99.0;
  vApplyCassetteEdit(e, mixed);
  EXPECT_DOUBLE_EQ(c.a.m_aOffsets[0], 0.0) << "no offset changes while they are locked";
  EXPECT_EQ(three.m_aOffsets.GetSize(), 3);
}

}  // namespace
