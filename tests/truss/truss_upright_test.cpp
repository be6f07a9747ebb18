// Trusses standing on trusses: where a standing truss's upright meets a band,
// the band's bevel against the square-standing trusses that cross it, and
// the bearing points of a truss whose ends rest on girders.
#include <gtest/gtest.h>

#include <cmath>

#include "truss/avf_info.h"
#include "truss/truss.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

constexpr double kPi = 3.14159265358979323846;

class UprightTest : public TrussTest {
 protected:
  void vClear() {
    for (CObject* p : Trusses()) delete p;
    Trusses().RemoveAll();
  }
  // A band (4, 2) along x from 0 to 6000 at height 0, 300 deep.
  CRTruss* Band(double dTilt) {
    CRTruss* b = Add(4, 2, "B");
    b->m_dDepth = 300;
    b->vSetTilt(dTilt);
    return b;
  }
  // A standing truss (4, 0) across the band at x 3000 with its midpoint 100
  // to the band's left, rising by the slope from its end 0 to its end 1.
  CRTruss* Standing(double dSlope, bool bRisingLeft, double dAngleOff = 0) {
    const double dy = 2000 * std::cos(dAngleOff * kPi / 180);
    const double dx = 2000 * std::sin(dAngleOff * kPi / 180);
    const CGPoint a(3000 + dx, 100 - dy);
    const CGPoint b(3000 - dx, 100 + dy);
    CRTruss* w = bRisingLeft ? Add(4, 0, "S", a, b) : Add(4, 0, "S", b, a);
    w->m_dDepth = 200;
    // Level across (a new main-type-4 truss stands at 90): its upright is plumb.
    w->vSetTilt(0);
    w->m_dHeight[0] = 0;
    w->m_dHeight[1] = 4000 * std::tan(dSlope * kPi / 180);
    return w;
  }
};

TEST_F(UprightTest, TheUprightOfAStandingTrussMeetsTheBandOnItsSide) {
  CRTruss* b = Band(0);
  CRTruss* w = Standing(30, true);
  const CGLine u = w->lnGetUpright();
  EXPECT_NEAR(u.m_pntStart.x, 3000, 1e-9);
  EXPECT_NEAR(u.m_pntStart.y, 100, 1e-9);
  EXPECT_NEAR(u.m_pntEnd.z - u.m_pntStart.z, 200, 1e-9) << "a plumb upright as high as the depth";
  CGPoint s;
  ASSERT_TRUE(b->bGetUprightMeet(*w, s));
  EXPECT_NEAR(s.x, 3000, 1e-6);
  EXPECT_NEAR(s.y, 100, 1e-6);
  EXPECT_NEAR(s.z, 0, 1e-6);
  // Reference side 2 wants the meeting point on the right: refused; side 1 tests no side.
  b->m_nRefLine = 2;
  EXPECT_FALSE(b->bGetUprightMeet(*w, s));
  b->m_nRefLine = 1;
  EXPECT_TRUE(b->bGetUprightMeet(*w, s));
  // Farther from the band's line than its depth plus 5: refused.
  b->m_dDepth = 94;
  EXPECT_FALSE(b->bGetUprightMeet(*w, s));
  b->m_dDepth = 95;
  EXPECT_TRUE(b->bGetUprightMeet(*w, s));
}

TEST_F(UprightTest, BandsBevelAgainstTheSlopeOfTheTrussesStandingOnThem) {
  struct Case {
    double dTilt, dSlope;
    bool bRisingLeft;
    bool bFound;
    double dFront, dBack;
  } cases[] = {
      {10, 30, true, true, 20, 0},     // (90 - 30) - 10 below 90: the front edge
      {-10, 30, true, true, 20, 0},    // |t| - |a| counts, not the sign of the tilt
      {10, 30, false, true, 0, 20},    // higher end on the right: a = -30, (90 + 30) - 10 not below 90
      {30, 30, true, false, 0, 0},     // slope and tilt alike: no bevel
      {30, 29.95, true, false, 0, 0},  // within 0.1
      {45, 30, true, true, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dTilt << " " << c.dSlope << " " << c.bRisingLeft);
    vClear();
    CRTruss* b = Band(c.dTilt);
    Standing(c.dSlope, c.bRisingLeft);
    CRAvfInfo rec;
    rec.dFrontAngle = 7;
    ASSERT_EQ(b->bGetEdgesLinks(&Doc(), rec), c.bFound);
    if (!c.bFound) {
      EXPECT_EQ(rec.dFrontAngle, 7) << "left as it was";
      continue;
    }
    EXPECT_NEAR(rec.dFrontAngle, c.dFront, 1e-6);
    EXPECT_NEAR(rec.dBackAngle, c.dBack, 1e-6);
    // The placement edges take it as place 1 of a main-type-4 truss.
    bool found[4];
    CRAvfInfo recs[4];
    b->vGetPlacementEdges(&Doc(), found, recs);
    EXPECT_TRUE(found[1]);
    EXPECT_NEAR(recs[1].dFrontAngle, c.dFront, 1e-6);
  }
}

TEST_F(UprightTest, OnlySquareStandingTrussesCountAndTheFirstDecides) {
  CRAvfInfo rec;
  // Not square within 0.005 degrees: nothing stands on the band.
  CRTruss* b = Band(10);
  Standing(30, true, 0.01);
  EXPECT_FALSE(b->bGetEdgesLinks(&Doc(), rec));
  // Square: the bevel is found.
  Standing(30, true);
  EXPECT_TRUE(b->bGetEdgesLinks(&Doc(), rec));
  // A band of another sub-type has no such bevel.
  b->m_nSubType = 1;
  EXPECT_FALSE(b->bGetEdgesLinks(&Doc(), rec));
  // The first square-standing truss whose slope is the tilt ends the search,
  // even when a later one would bevel.
  vClear();
  b = Band(10);
  Standing(10, true);
  Standing(30, true);
  EXPECT_FALSE(b->bGetEdgesLinks(&Doc(), rec));
}

// A truss along x from 0 to 6000 on girders crossing both ends, its ends cut
// at them (a UK design code cuts overhangs).
class BearingTest : public TrussTest {
 protected:
  void SetUp() override {
    Doc().m_nDesignCode = 3;
    t = Add(0, 0, "T");
    for (int n = 0; n < 2; ++n) {
      g[n] = Add(0, 0, "G", CGPoint(n == 0 ? 300 : 5800, -3000), CGPoint(n == 0 ? 300 : 5800, 3000));
      g[n]->vSetGirder(true);
    }
  }
  CRTruss* t = nullptr;
  CRTruss* g[2] = {nullptr, nullptr};
};

class CFixedBearingHeights : public CRTrussBearingHeightServices {
 public:
  bool bGetBearingHeight(CVogDoc&, const CRTruss&, const CRTruss& supporting, double& dHeight) override {
    if (&supporting != pGives) return false;
    dHeight = 250;
    return true;
  }
  const CRTruss* pGives = nullptr;
};

TEST_F(BearingTest, EndsOnGirdersGiveAPairOfEqualPointsEach) {
  CGPointArray out;
  // Uncut ends rest on nothing.
  t->vGetBearingPoints(&Doc(), out);
  EXPECT_EQ(out.GetSize(), 0);
  ASSERT_TRUE(t->bCutEndAtGirder(&Doc(), 0, g[0], CGPoint(300, 0)));
  ASSERT_TRUE(t->bCutEndAtGirder(&Doc(), 1, g[1], CGPoint(5500, 0)));
  CFixedBearingHeights heights;
  heights.pGives = g[1];
  TRServiceScope<CRTrussBearingHeightServices> scope(&heights);
  t->vGetBearingPoints(&Doc(), out);
  ASSERT_EQ(out.GetSize(), 4);
  // End 0: at its cut-off point; the girder gives no height there: 0.
  EXPECT_NEAR(out[0].x, 300, 1e-9);
  EXPECT_EQ(out[0].z, 0);
  EXPECT_EQ(out[1].x, out[0].x);
  // End 1: 5500 along, the girder's height over end 0.
  EXPECT_NEAR(out[2].x, 5500, 1e-9);
  EXPECT_EQ(out[2].y, 0);
  EXPECT_EQ(out[2].z, 250);
  EXPECT_EQ(out[3].z, 250);
}

TEST_F(BearingTest, APointWithin500AlongTakesThePlaceOfTheBearing) {
  ASSERT_TRUE(t->bCutEndAtGirder(&Doc(), 1, g[1], CGPoint(5500, 0)));
  for (double x : {5000.0, 6000.0, 4999.0}) {
    SCOPED_TRACE(x);
    CGPointArray out;
    out.Add(CGPoint(x, 0, 0));
    out.Add(CGPoint(x, 0, 0));
    t->vGetBearingPoints(&Doc(), out);
    EXPECT_EQ(out.GetSize(), x < 5000 ? 4 : 2);
  }
  // A girder that is no girder any more carries nothing.
  g[1]->vSetGirder(false);
  CGPointArray out;
  t->vGetBearingPoints(&Doc(), out);
  EXPECT_EQ(out.GetSize(), 0);
}

}  // namespace
}  // namespace trusstest
