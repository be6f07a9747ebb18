// The small kind tests and readings of trusses.
#include <gtest/gtest.h>

#include "marks/kind_tests.h"
#include "marks/quantities.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

class KindTest : public MarksTest {};

TEST_F(KindTest, BeamsAndType5SidesByKind) {
  struct Case {
    short nMain, nSub;
    bool bBeam, b5Sub0or13, b5Sub1or14;
  } cases[] = {{0, 1, true, false, false}, {0, 5, true, false, false},  {0, 2, false, false, false},
               {5, 0, false, true, false}, {5, 13, false, true, false}, {5, 14, false, false, true},
               {5, 1, false, false, true}, {3, 1, false, false, false}};
  for (const Case& c : cases) {
    CRTruss t(&Doc(), CRTrussKind(c.nMain, c.nSub));
    EXPECT_EQ(bIsBeamKind(t), c.bBeam) << c.nMain << "/" << c.nSub;
    EXPECT_EQ(bIsType5Sub0or13(t), c.b5Sub0or13) << c.nMain << "/" << c.nSub;
    EXPECT_EQ(bIsType5Sub1or14(t), c.b5Sub1or14) << c.nMain << "/" << c.nSub;
  }
}

TEST_F(KindTest, TheTiltSideAndSkewedType4) {
  struct Case {
    short nMain, nSub;
    double dTilt;
    short nRef;
    int nSide;
  } cases[] = {{4, 0, 10, 0, 0}, {3, 0, 0.4, 0, 2}, {3, 0, 10, 0, 0}, {4, 1, 10, 1, 1}, {0, 0, 10, 0, 2}};
  for (const Case& c : cases) {
    CRTruss t(&Doc(), CRTrussKind(c.nMain, c.nSub));
    t.vSetTilt(c.dTilt);
    t.m_nRefLine = c.nRef;
    EXPECT_EQ(nTiltSide(t), c.nSide) << c.nMain << "/" << c.nSub << " tilt " << c.dTilt;
  }
  CRTruss t(&Doc(), CRTrussKind(4, 0));
  t.m_dHeight[1] = 10.5;
  EXPECT_TRUE(bIsSkewedType4(t));
  t.m_dHeight[1] = 10;
  EXPECT_FALSE(bIsSkewedType4(t));
}

TEST_F(KindTest, TheUkSuffixGoesOnlyUnderCodeThree) {
  Doc().m_nDesignCode = 3;
  EXPECT_EQ(sStripUkSuffix(Doc(), "T1b"), CString("T1"));
  EXPECT_EQ(sStripUkSuffix(Doc(), "T1"), CString("T1"));
  Doc().m_nDesignCode = 7;
  EXPECT_EQ(sStripUkSuffix(Doc(), "T1b"), CString("T1b"));
  Doc().vSetCommonShort(31, 3);
  CRTruss sub2(&Doc(), CRTrussKind(5, 2)), other(&Doc(), CRTrussKind(0, 0));
  EXPECT_EQ(nGetDefaultRefSide(Doc(), sub2), 2);
  EXPECT_EQ(nGetDefaultRefSide(Doc(), other), 3);
}

TEST_F(KindTest, ShapeCode161Pairs) {
  CRTruss* a = Add("A");
  CRTruss* b = Add("B");
  CRTruss* g = Add("G", 0, 0, CGPoint(0, -1000), CGPoint(0, 1000));
  EXPECT_FALSE(bIsCode161(nullptr));
  EXPECT_FALSE(bIsCode161(a));
  a->m_nTypeCode = 161;
  b->m_nTypeCode = 161;
  EXPECT_TRUE(bIsCode161(a));
  a->m_pLink[1] = g;
  EXPECT_FALSE(bBothCode161SameEnd1(a, b));
  b->m_pLink[1] = g;
  EXPECT_TRUE(bBothCode161SameEnd1(a, b));
  b->m_nTypeCode = 160;
  EXPECT_FALSE(bBothCode161SameEnd1(a, b));
}

TEST_F(KindTest, CountsOfAMarkInScope) {
  Add("A")->m_nGroup = 1;
  CRTruss* a2 = Add("a");
  a2->m_nGroup = 2;
  a2->m_nPlies = 2;
  Add("B")->m_nGroup = 1;
  // Every layer, any group: the plies of both trusses of the mark.
  EXPECT_EQ(nCountMarkInScope(Doc(), "A", true, -1), 3);
  EXPECT_EQ(nCountMarkInScope(Doc(), "A", true, 2), 2);
  EXPECT_EQ(nCountMarkInScope(Doc(), "C", true, -1), 0);
}

}  // namespace
}  // namespace markstest
