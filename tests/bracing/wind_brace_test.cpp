// Wind bracing: which bays of a run get bracing, how a face is bounded by the
// walls it crosses, and whole runs: the struts a bay gets and the steel
// braces between the struts that line up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bracing/brace.h"
#include "bracing/wind_brace.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

TEST(WindBrace, BaysArePickedFromTheMiddleThenTheEnds) {
  struct Case {
    std::vector<int> candidates;
    int nCount;
    std::vector<int> expected;
  } const cases[] = {
      {{0, 1, 2, 3, 4}, 1, {2}},
      {{0, 1, 2, 3, 4}, 2, {0, 4}},
      {{0, 1, 2, 3, 4}, 3, {0, 4, 2}},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, {0, 9, 3, 6}},
      {{0, 1, 3, 4}, 1, {3}},
      {{2}, 2, {}},  // more than one wanted from a single candidate: none
      {{2}, 1, {2}},
      {{0, 1, 2}, 0, {}},
      {{}, 1, {}},
      {{0, 1, 2}, 7, {0, 2, 1}},  // no more than there are
  };
  for (const Case& c : cases) EXPECT_EQ(vPickBays(c.candidates, c.nCount), c.expected) << c.nCount;
}

TEST(WindBrace, AFaceRunsBetweenItsOutermostWallCrossings) {
  struct Case {
    const char* pszWhat;
    std::vector<double> crossings;
    double dMin, dMax;
  } const cases[] = {
      {"no wall: the whole face", {}, 0, 10000},
      {"one wall near the start: on to the far end less the margin", {2000, 2200}, 2000, 9950},
      {"one wall near the end: from the margin", {8000, 8150}, 50, 8150},
      {"two walls", {1000, 1200, 9000, 8800}, 1000, 9000},
  };
  for (const Case& c : cases) {
    double dMin = -1, dMax = -1;
    vRangeFromCrossings(c.crossings, 10000, 50, dMin, dMax);
    EXPECT_DOUBLE_EQ(dMin, c.dMin) << c.pszWhat;
    EXPECT_DOUBLE_EQ(dMax, c.dMax) << c.pszWhat;
  }
}

class WindBraceRun : public ::testing::Test {
 protected:
  WindBraceRun() : m_scope(&m_doc) {}
  ~WindBraceRun() override {
    for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
    m_doc.pGetBraceAr()->RemoveAll();
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  // Trusses 8000 long along x at the given y, 36 wide.
  CObArray Row(const std::vector<double>& ys) {
    CObArray out;
    for (double y : ys) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
      t->m_pntEnd[0] = CGPoint(0, y);
      t->m_pntEnd[1] = CGPoint(8000, y);
      t->m_nPlies = 1;
      t->m_dPlyThickness = 36;
      m_doc.pGetTrussAr()->Add(t);
      out.Add(t);
    }
    return out;
  }
  std::vector<CRBrace*> Braces() {
    std::vector<CRBrace*> out;
    for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i) out.push_back(m_doc.pGetBraceAr()->GetAt(i));
    return out;
  }
  static int Count(const std::vector<CRTruss*>& trusses, short nMain, short nSub) {
    int n = 0;
    for (const CRTruss* t : trusses) n += t->m_nMainType == nMain && t->m_nSubType == nSub;
    return n;
  }

  CVogDoc m_doc;
  CRCurrentDocScope m_scope;
};

TEST_F(WindBraceRun, ANarrowBayIsNeverBraced) {
  const CObArray even = Row({0, 600, 1200, 1800, 2400, 3000});
  CRWindBraceValues v;
  struct Case {
    int nCount;
    std::vector<int> bays;
  } const cases[] = {{1, {2}}, {2, {0, 4}}, {3, {0, 4, 2}}};
  for (const Case& c : cases) {
    v.nCount = c.nCount;
    EXPECT_EQ(CRWindBraceJob(m_doc, even, v).vChooseBays(even), c.bays) << c.nCount;
  }
  // The bay from 1200 to 1400 is narrower than half the usual 600.
  const CObArray narrow = Row({10000, 10600, 11200, 11400, 12000, 12600});
  v.nCount = 1;
  EXPECT_EQ(CRWindBraceJob(m_doc, narrow, v).vChooseBays(narrow), std::vector<int>{3});
}

TEST_F(WindBraceRun, OneStrutPerBayAndCrossingBracesBetweenLinedUpStruts) {
  const CObArray run = Row({0, 600, 1200, 1800, 2400, 3000});
  CRWindBraceValues v;
  v.nCount = 2;
  v.nKind = 1;
  const std::vector<CRTruss*> made = CRWindBraceJob(m_doc, run, v).vGenerate();
  ASSERT_EQ(made.size(), 2u);
  for (const CRTruss* t : made) {
    EXPECT_EQ(t->m_nMainType, 4);
    EXPECT_EQ(t->m_nSubType, 0);
    EXPECT_NEAR(t->m_dDepth, 600 - 36, 1e-6) << "the clear gap of the bay";
    // Without walls the face is the whole truss, lengthened by the margin.
    EXPECT_NEAR(std::fabs(t->m_pntEnd[1].x - t->m_pntEnd[0].x), 8100, 1e-6);
    EXPECT_FALSE(t->m_sMark.IsEmpty());
  }
  EXPECT_EQ(made[0]->m_sMark, made[1]->m_sMark) << "struts of one kind and length share a mark";
  const std::vector<CRBrace*> braces = Braces();
  ASSERT_EQ(braces.size(), 2u) << "one crossing pair between the two struts";
  for (const CRBrace* b : braces) {
    EXPECT_EQ(b->m_nType, 6);
    EXPECT_LT(std::min(b->m_pntStart.y, b->m_pntEnd.y), 700) << "from the strut of bay 0";
    EXPECT_GT(std::max(b->m_pntStart.y, b->m_pntEnd.y), 2300) << "to the strut of bay 4";
  }
  // The two braces cross: one from each end of the first strut.
  EXPECT_GT(std::fabs(braces[0]->m_pntStart.x - braces[1]->m_pntStart.x), 8000);
}

TEST_F(WindBraceRun, SplitStrutsStopShortOfTheMiddleWithSpacersAtTheFaceEnds) {
  const CObArray run = Row({0, 600, 1200, 1800, 2400, 3000});
  CRWindBraceValues v;
  v.nCount = 2;
  v.nKind = 0;
  const std::vector<CRTruss*> made = CRWindBraceJob(m_doc, run, v).vGenerate();
  EXPECT_EQ(Count(made, 2, 0), 4) << "two spacers per bay";
  EXPECT_EQ(Count(made, 4, 0), 4) << "two face struts per bay";
  for (const CRTruss* t : made) {
    if (t->m_nMainType != 4) continue;
    // No roof over the middle: each strut stops 100 short of x 4000.
    EXPECT_NEAR(std::fabs(t->m_pntEnd[1].x - 4000), 100, 1e-6);
  }
  EXPECT_EQ(Braces().size(), 4u) << "two groups of lined-up struts, two braces each";
}

TEST_F(WindBraceRun, NoOrdinaryTrussesMakeNothing) {
  CRWindBraceValues v;
  CRWindBraceJob job(m_doc, CObArray(), v);
  EXPECT_FALSE(job.bHasTrusses());
  std::vector<CRTruss*> made;
  job.vGenerateKind(0, made);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(Braces().empty());
}

}  // namespace
