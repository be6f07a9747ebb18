// How far jacks and hips reach to the truss they face, how far their
// neighbours stand, and which truss a hip runs to, worked by hand on plain
// layouts: trusses 45 wide centred on their lines.
#include <gtest/gtest.h>

#include <cmath>

#include "truss_fixture.h"

using namespace trusstest;

namespace {

class TrussFacingTest : public TrussTest {
 protected:
  CRTruss* Truss(short nMain, short nSub, CGPoint a, CGPoint b) { return AddCentred(nMain, nSub, "T", a, b); }
};

// Half the width across a 45-degree hip, measured along x.
const double kAcross = 22.5 * std::sqrt(2.0);

TEST_F(TrussFacingTest, AJackAloneSpansItsWholeLength) {
  CRTruss* jack = Truss(0, 3, CGPoint(0, 0), CGPoint(3000, 0));
  EXPECT_NEAR(jack->dGetSpacing(), jack->dGetOverallLength(), 1e-9);
  // A hip faces its whole length; kinds of neither sort face nothing.
  CRTruss* hip = Truss(0, 2, CGPoint(0, 5000), CGPoint(3000, 8000));
  EXPECT_NEAR(hip->dGetFacingDistance(), hip->dGetOverallLength(), 1e-9);
  CRTruss* common = Truss(0, 0, CGPoint(0, -5000), CGPoint(3000, -5000));
  EXPECT_EQ(common->dGetFacingDistance(), 0);
  EXPECT_EQ(common->dGetSpacing(), 0);
  EXPECT_EQ(Truss(1, 0, CGPoint(0, 9000), CGPoint(3000, 9000))->dGetSpacing(), 0);
}

TEST_F(TrussFacingTest, AJackMeasuresToTheFacesOfTheHipItMeetsBySetting39) {
  CRTruss* jack = Truss(0, 3, CGPoint(0, 0), CGPoint(3000, 0));
  // A hip at 45 degrees crossing the jack's axis at x = 2000.
  CRTruss* hip = Truss(0, 2, CGPoint(1000, -1000), CGPoint(3000, 1000));
  // The jack's sides (y = -22.5 and 22.5) meet the hip's near face at
  // 1977.5 and 2022.5 less the hip's half width along x.
  const double dNear = 1977.5 - kAcross;
  const double dFar = 2022.5 - kAcross;
  Doc().vSetCommonShort(39, 1);
  EXPECT_NEAR(jack->dGetSpacing(), dNear, 1e-6);
  Doc().vSetCommonShort(39, 0);
  EXPECT_NEAR(jack->dGetSpacing(), dFar, 1e-6);
  // Setting 3: from the start of the span line to the middle of the two.
  Doc().vSetCommonShort(39, 3);
  EXPECT_NEAR(jack->dGetSpacing(), (dNear + dFar) / 2, 1e-6);
  EXPECT_NEAR(jack->dGetFlankDistance(*hip, true, 0), dNear, 1e-6);
  EXPECT_NEAR(jack->dGetFlankDistance(*hip, false, 0), dFar, 1e-6);
}

TEST_F(TrussFacingTest, AHipRunsToTheNearestCrossedTrussAtLeast100FromItsStart) {
  CRTruss* hip = Truss(0, 2, CGPoint(0, 0), CGPoint(3000, 3000));
  // Crossed 70.7 from the hip's start: too near.
  Truss(0, 1, CGPoint(50, -500), CGPoint(50, 4000));
  // Crossed nowhere: it lies beside the hip.
  Truss(0, 1, CGPoint(-50, -500), CGPoint(-50, -100));
  // Two crossings 0.07 apart: the first found stays.
  CRTruss* first = Truss(0, 1, CGPoint(1000.05, -500), CGPoint(1000.05, 4000));
  Truss(0, 1, CGPoint(1000, -500), CGPoint(1000, 4000));
  Truss(0, 5, CGPoint(2000, -500), CGPoint(2000, 4000));
  // Sub-type 0 counts only as the truss end 1 rests on.
  Truss(0, 0, CGPoint(500, -500), CGPoint(500, 4000));
  ASSERT_NE(hip->pGetHipTarget(), nullptr);
  EXPECT_EQ(hip->pGetHipTarget(), first) << hip->pGetHipTarget()->m_pntEnd[0].x;
  EXPECT_EQ(hip->pGetFacedTruss(&Doc()), first);
  // The common truss of the hip end is faced by the hip.
  EXPECT_TRUE(first->bIsFacedTruss(&Doc()));
  EXPECT_FALSE(hip->bIsFacedTruss(&Doc())) << "only common trusses of hip ends are faced";
}

TEST_F(TrussFacingTest, SpanDistanceIsMeasuredOnTheSpanLineLengthenedBeyondItsEnd) {
  CRTruss* t = Truss(0, 0, CGPoint(0, 0), CGPoint(3000, 0));
  EXPECT_NEAR(t->dGetSpanDistance(CGPoint(1200, 500)), 1200, 1e-9);
  EXPECT_NEAR(t->dGetSpanDistance(CGPoint(4500, -10)), 4500, 1e-9) << "beyond the end, within its own length";
  EXPECT_EQ(t->dGetSpanDistance(CGPoint(6500, 0)), 0) << "beyond twice the length";
  EXPECT_EQ(t->dGetSpanDistance(CGPoint(-10, 0)), 0) << "before the start";
}

TEST_F(TrussFacingTest, HipEndModeAndSameHipTarget) {
  CRTruss* hip = Truss(0, 2, CGPoint(0, 0), CGPoint(3000, 3000));
  CRTruss* jack = Truss(0, 3, CGPoint(0, 0), CGPoint(3000, 0));
  Doc().vSetCommonShort(31, 3);
  EXPECT_EQ(hip->nGetHipEndMode(&Doc()), 2);
  EXPECT_EQ(jack->nGetHipEndMode(&Doc()), 3);
  CRTruss* other = Truss(0, 3, CGPoint(0, 500), CGPoint(3000, 500));
  jack->m_nTypeCode = other->m_nTypeCode = 161;
  EXPECT_FALSE(CRTruss::bSameHipTarget(*jack, *other)) << "neither rests on anything";
  jack->m_pLink[1] = other->m_pLink[1] = hip;
  EXPECT_TRUE(CRTruss::bSameHipTarget(*jack, *other));
  other->m_nTypeCode = 160;
  EXPECT_FALSE(CRTruss::bSameHipTarget(*jack, *other));
  jack->m_pLink[1] = other->m_pLink[1] = nullptr;
}

}  // namespace
