// The functions on arrays of trusses: keys, marks, design names and the
// splicing of two mark sequences, on small arrays of marked trusses.
#include "building/truss_arrays.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "truss/truss.h"

namespace {

class TrussArrays : public ::testing::Test {
 protected:
  // An array of new trusses bearing the marks, in order.
  CRTrussAr Make(std::initializer_list<const char*> marks) {
    CRTrussAr out;
    for (const char* s : marks) {
      m_trusses.push_back(std::make_unique<CRTruss>());
      m_trusses.back()->m_sMark = s;
      m_trusses.back()->vSetDesignName(s);
      out.Add(m_trusses.back().get());
    }
    return out;
  }
  static CString Marks(const CRTrussAr& a) {
    CString s;
    for (int i = 0; i < a.GetSize(); ++i) s += a.pGetTruss(i)->m_sMark + (i + 1 < a.GetSize() ? "," : "");
    return s;
  }

  std::vector<std::unique_ptr<CRTruss>> m_trusses;
};

TEST_F(TrussArrays, DuplicateKeysKeepTheirLastOccurrence) {
  CRTrussAr a = Make({"A", "B", "a", "C", "B"});
  CRKeyFilter filter(std::make_unique<CRLittraGetter>());
  filter.vRemoveDuplicates(a);
  EXPECT_EQ(Marks(a), "a,C,B");
  // Removing a key looks only below the index.
  CRTrussAr b = Make({"X", "Y", "x", "X"});
  EXPECT_EQ(filter.nRemoveKey("X", 3, b), 2);
  EXPECT_EQ(Marks(b), "Y,X");
}

TEST_F(TrussArrays, DuplicateDesignsKeepTheirFirstTruss) {
  CRTrussAr a = Make({"x", "X", "y", "x"});
  vRemoveDuplicateDesigns(a);
  EXPECT_EQ(Marks(a), "x,y");
}

TEST_F(TrussArrays, MarkSearchesTellCaseApartOnlyWhereAsked) {
  CRTrussAr a = Make({"T1", "t1", "T2", "T1"});
  EXPECT_EQ(nFindLastMark("T1", a), 3);
  EXPECT_EQ(nFindLastMark("t1", a), 1);
  EXPECT_EQ(nFindLastMark("T9", a), -1);
  EXPECT_EQ(nFindMark(a, "t2"), 2);
  EXPECT_EQ(nFindMark(a, "T9"), -1);
  // T2's last occurrence (2) lies strictly between 1 and 3.
  CRTrussAr other = Make({"T2"});
  EXPECT_FALSE(bNoMarkBetween(a, 1, 3, other));
  EXPECT_TRUE(bNoMarkBetween(a, 2, 3, other));
}

TEST_F(TrussArrays, AMarkIsFreeUnlessRepeatedOrLast) {
  CRTrussAr empty;
  CRTrussAr one = Make({"Q"});
  CRTrussAr a = Make({"P", "Q", "R"});
  CRTrussAr last = Make({"Q", "P"});
  CRTrussAr twice = Make({"P", "p", "R"});
  const CRTruss& p = *a.pGetTruss(0);
  EXPECT_TRUE(bMarkFree(p, empty));
  EXPECT_TRUE(bMarkFree(p, one));
  EXPECT_TRUE(bMarkFree(p, a));  // only at the front of a longer array
  EXPECT_FALSE(bMarkFree(p, last));
  EXPECT_FALSE(bMarkFree(p, twice));
}

TEST_F(TrussArrays, TheTailOfTwoSequencesIsMatchedFromTheEnd) {
  CRTrussAr a1 = Make({"P", "Q", "R"});
  CRTrussAr a2 = Make({"P", "S", "R"});
  CRTrussAr out;
  EXPECT_EQ(nMatchTail(&a1, &a2, out), 1);
  EXPECT_EQ(Marks(out), "S");
  // Different first marks: nothing matched, a2 copied whole.
  CRTrussAr a3 = Make({"X", "S", "R"});
  EXPECT_EQ(nMatchTail(&a1, &a3, out), -1);
  EXPECT_EQ(Marks(out), "X,S,R");
  EXPECT_EQ(nMatchTail(nullptr, &a2, out), -1);
  // Splicing puts S after Q.
  EXPECT_TRUE(bSpliceTail(a1, a2));
  EXPECT_EQ(Marks(a1), "P,Q,S,R");
  CRTrussAr same = Make({"P", "Q", "S", "R"});
  EXPECT_FALSE(bSpliceTail(a1, same));
}

}  // namespace
