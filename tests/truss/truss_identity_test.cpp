// Whether a selection of trusses agrees on a property of the property sheet:
// each kind of comparison at both sides of its tolerance.
#include <gtest/gtest.h>

#include <functional>

#include "truss/truss_loads.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

// Both trusses start with the same kind, mark and end points, so the pair agrees until a test
// changes one of them.
class TrussIdentityTest : public TrussTest {
 protected:
  TrussIdentityTest() {
    a = Add(0, 0, "A");
    b = Add(0, 0, "A");
    sel.Add(a);
    sel.Add(b);
  }
  CRTruss* a = nullptr;
  CRTruss* b = nullptr;
  CObArray sel;
};

TEST_F(TrussIdentityTest, EachComparisonAtBothSidesOfItsTolerance) {
  struct Case {
    int nCode;
    // Applies a signed change: numbers are added to, while flags and texts take one of two values
    // by whether d is above zero. Calling it with d and then -d must bring b back to its start,
    // because the loop undoes each change that way.
    std::function<void(CRTruss&, double)> set;
    double dSame;   // a difference that still agrees
    double dOther;  // one that does not
  };
  // Where dSame is 0 the first check runs on an unchanged pair. For code 133, adding 65536 leaves
  // the low 16 bits as they were and must agree, while adding 1 changes them and must not.
  const Case cases[] = {
      {1, [](CRTruss& t, double d) { t.m_pntEnd[0].x += d; }, 0.1, 0.11},
      {4, [](CRTruss& t, double d) { t.m_pntEnd[1].y += d; }, 0.1, 0.11},
      {32, [](CRTruss& t, double d) { t.m_dDepth += d; }, 0.1, 0.11},
      {7, [](CRTruss& t, double d) { t.m_dPlyThickness += d; }, 0.01, 0.011},
      {25, [](CRTruss& t, double d) { t.m_dHeight[1] += d; }, 0.01, 0.011},
      {99, [](CRTruss& t, double d) { t.m_dOvhCut[1] += d; }, 0.01, 0.011},
      {58, [](CRTruss& t, double d) { t.m_dRoomSize[0] += d; }, 0.5, 0.51},
      {86, [](CRTruss& t, double d) { t.m_dIntJoist += d; }, 0.049, 0.05},
      {107, [](CRTruss& t, double d) { t.m_dRedPress += d; }, 0, 1e-9},
      {8, [](CRTruss& t, double d) { t.m_nPlies = static_cast<short>(t.m_nPlies + d); }, 0, 1},
      {133, [](CRTruss& t, double d) { t.m_nGableWind += static_cast<int>(d); }, 65536, 1},
      {10, [](CRTruss& t, double d) { t.m_nLinkUsed[0] += static_cast<int>(d); }, 0, 2},
      {35, [](CRTruss& t, double d) { t.vSetGirder(d > 0); }, 0, 1},
      {9, [](CRTruss& t, double d) { t.m_sMark = d > 0 ? "a" : "A"; }, 0, 1},
      {17, [](CRTruss& t, double d) { t.m_sProdText[2] = d > 0 ? "x" : ""; }, 0, 1},
      {51, [](CRTruss& t, double d) { t.m_nOvh[0] += static_cast<int>(d); }, 0, 3},
      {75, [](CRTruss& t, double d) { t.pGetLoads()->m_nBraceFlag += static_cast<int>(d); }, 0, 1},
      // The match group, not the link context beside it.
      {85, [](CRTruss& t, double d) { t.m_nListRef += static_cast<int>(d); }, 0, 1},
  };
  // For code 1, b's end 0 moves by 0.1 and agrees, moves back, then moves by 0.11 and differs. The
  // closing check proves the last change undone, so no case leaks into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.nCode);
    c.set(*b, c.dSame);
    EXPECT_TRUE(a->bIdentical(c.nCode, sel));
    c.set(*b, -c.dSame);
    c.set(*b, c.dOther);
    EXPECT_FALSE(a->bIdentical(c.nCode, sel));
    EXPECT_FALSE(b->bIdentical(c.nCode, sel)) << "the truss asked plays no part";
    c.set(*b, -c.dOther);
    EXPECT_TRUE(a->bIdentical(c.nCode, sel));
  }
}

TEST_F(TrussIdentityTest, CodesThatNameNothingAndSmallSelectionsAgree) {
  b->m_pntEnd[0].x += 100;
  b->m_nPlies = 4;
  for (int nCode : {0, 34, 68, 149, 162, -1}) EXPECT_TRUE(a->bIdentical(nCode, sel)) << nCode;
  // Truss a lies 100 away from b in what code 1 compares, but it is not in this selection, so b
  // has nothing to differ from.
  CObArray one;
  one.Add(b);
  EXPECT_TRUE(a->bIdentical(1, one));
  EXPECT_TRUE(a->bIdentical(1, CObArray()));
}

TEST_F(TrussIdentityTest, EndSupportsCountOnlyOnCommonTrussesOtherThanSubType4) {
  a->m_nEndSupport[1] = 1;
  b->m_nEndSupport[1] = 2;
  EXPECT_FALSE(a->bIdentical(46, sel));
  // Neither takes part: identical; a third common truss sets the reference.
  a->m_nSubType = 4;
  b->m_nMainType = 5;
  EXPECT_TRUE(a->bIdentical(46, sel));
  CRTruss* c = Add(0, 1, "C");
  c->m_nEndSupport[1] = 7;
  sel.Add(c);
  EXPECT_TRUE(a->bIdentical(46, sel));
  // The 2 must be judged against c's 7. It equals the value on b, but b has main type 5 by now and
  // does not count.
  CRTruss* d = Add(0, 0, "D");
  d->m_nEndSupport[1] = 2;
  sel.Add(d);
  EXPECT_FALSE(a->bIdentical(46, sel));
}

TEST_F(TrussIdentityTest, LadderWidthOfAGableLadderIsItsDepth) {
  a->m_nMainType = 6;
  // Only a has main type 6, so its depth is set against b's ladder width: 600.4 against 600
  // agrees, 600.6 does not.
  a->m_dDepth = 600.4;
  b->m_dLadderWidth = 600;
  EXPECT_TRUE(a->bIdentical(45, sel));
  a->m_dDepth = 600.6;
  EXPECT_FALSE(a->bIdentical(45, sel));
}

}  // namespace
}  // namespace trusstest
