// The spacing of rows of trusses, even layout and divided segments.
#include <gtest/gtest.h>

#include "marks/spacing.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

class SpacingTest : public MarksTest {
 protected:
  // A row of trusses along y, at the given x positions.
  CObArray Row(std::initializer_list<double> xs) {
    CObArray a;
    for (double x : xs) a.Add(Add("R", 0, 0, {x, 0}, {x, 6000}));
    return a;
  }
};

TEST_F(SpacingTest, TheMostFrequentGapWinsAndTheFirstAmongEqualCounts) {
  Doc().vSetCommonDouble(9, 1200);
  EXPECT_DOUBLE_EQ(dGetTrussSpacing(Doc(), Row({0})), 1200) << "one truss: the project's spacing";
  // Table: positions across the row and the spacing found.
  struct Case {
    std::initializer_list<double> xs;
    double dSpacing;
  };
  const Case cases[] = {{{0, 600}, 600},
                        {{0, 600, 1200.5, 2400.5, 3000.3}, 600},
                        {{0, 600, 1800, 3000, 3600}, 600},
                        {{3000, 0, 600, 1800}, 1200}};
  for (const Case& c : cases) {
    for (CObject* p : Trusses()) delete p;
    Trusses().RemoveAll();
    EXPECT_NEAR(dGetTrussSpacing(Doc(), Row(c.xs)), c.dSpacing, 1e-6) << *c.xs.begin();
  }
}

TEST_F(SpacingTest, TheGapIsMeasuredBetweenCentreLinesWhateverTheStoredSide) {
  // Two trusses whose centre lines lie 600 apart, stored on opposite faces:
  // the stored lines are a plan width nearer or farther apart.
  CObArray row = Row({0, 600});
  CRTruss* a = static_cast<CRTruss*>(row[0]);
  CRTruss* b = static_cast<CRTruss*>(row[1]);
  a->m_nRefLine = 1;
  b->m_nRefLine = 1;
  const CGPoint c0 = b->pntGetCentreEnd(0);
  b->m_nRefLine = 0;
  const CGPoint shift = b->pntGetCentreEnd(0) - c0;
  b->m_pntEnd[0] = b->m_pntEnd[0] - shift;
  b->m_pntEnd[1] = b->m_pntEnd[1] - shift;
  ASSERT_GT(b->dGetPlanWidth(), 2) << "the stored and centre lines must differ for this case";
  EXPECT_NEAR(dGetTrussSpacing(Doc(), row), 600, 1e-6);
  // The group marks ask without a document reference: the same rule.
  EXPECT_NEAR(dGetTrussSpacing(&Doc(), row), 600, 1e-6);
  EXPECT_DOUBLE_EQ(dGetTrussSpacing(static_cast<const CVogDoc*>(nullptr), Row({0})), 0);
}

TEST_F(SpacingTest, EvenLayoutMovesTheInnerTrussesAndRoundsTheirCC) {
  // Table: design code, the middle truss's C/C; the first and last stay.
  struct Case {
    short nCode;
    double dLast;
    double dCC;
  } cases[] = {{7, 1710, 900}, {15, 1710, 860}, {7, 1700, 850}};
  for (const Case& c : cases) {
    for (CObject* p : Trusses()) delete p;
    Trusses().RemoveAll();
    Doc().m_nDesignCode = c.nCode;
    CObArray row = Row({0, c.dLast, 500});
    auto* pMiddle = static_cast<CRTruss*>(row[2]);
    vSpaceEvenly(Doc(), row);
    EXPECT_NEAR(pMiddle->pntGetEnd(0).x, c.dLast / 2, 1e-6) << c.nCode;
    EXPECT_NEAR(pMiddle->pntGetEnd(1).y, 6000, 1e-6) << "moved across only";
    EXPECT_DOUBLE_EQ(pMiddle->dGetCC(), c.dCC) << c.nCode << " " << c.dLast;
    EXPECT_EQ(row[2], Trusses()[1]) << "the row is left sorted";
  }
}

TEST(DivideSegment, EqualStepsNoLongerThanTheGivenOne) {
  struct Case {
    double dLength, dStep;
    int nPoints;
    double dUsed;
  } cases[] = {{3000, 600, 6, 600}, {3000, 700, 6, 600}, {3000.05, 600, 6, 600.01}, {500, 600, 2, 500}};
  for (const Case& c : cases) {
    CGPointArray pts;
    const double d = dDivideSegment(CGPoint(0, 0), CGPoint(c.dLength, 0), c.dStep, pts);
    EXPECT_NEAR(d, c.dUsed, 1e-9) << c.dLength << "/" << c.dStep;
    ASSERT_EQ(pts.GetSize(), c.nPoints);
    EXPECT_NEAR(pts[1].x, c.dUsed, 1e-9);
    EXPECT_NEAR(pts[pts.GetSize() - 1].x, c.dLength, 1e-9);
  }
}

TEST_F(SpacingTest, FacingNeighboursNeedBothSides) {
  CObArray row = Row({0, 600, 1500});
  auto* pMid = static_cast<CRTruss*>(row[1]);
  auto* pEdge = static_cast<CRTruss*>(row[0]);
  pEdge->m_dCC = 777;
  EXPECT_DOUBLE_EQ(dGetFacingSpacing(*pMid, row), 750);
  EXPECT_DOUBLE_EQ(dGetFacingSpacing(*pEdge, row), 777) << "one side only: its own C/C";
  Doc().vSetCommonDouble(9, 600);
  Doc().vSetCommonShort(196, 0);
  pMid->m_nAttic = 1;
  EXPECT_FALSE(bIsAtticTrussForSpacing(Doc(), *pMid));
}

}  // namespace
}  // namespace markstest
