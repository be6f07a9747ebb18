// The values the roof-plane property sheet shows for several surfaces: a
// value is given only while every surface offers the same within its
// tolerance, and a surface takes back only what is given.
#include <gtest/gtest.h>

#include "roof/surface_sheet_values.h"
#include "roof_fixtures.h"

namespace {

using rooftest::AddRect;
using rooftest::AddSurface;

// The defaults describe one ordinary surface. A case overrides a single field by name, so two
// offers differ in one value and a wrong result points at that value's tolerance.
struct Offer {
  short nPlaneType = 1;
  double dPitch = 30, dHeight1 = 2500, dHeight2 = 2500;
  double dText = 250, dSymbol = 500, dTop = 0;
};

// Plays the part of several selected surfaces: one reset, then the offers in list order. The top
// offset goes in through a call of its own, so each surface needs both calls.
CRSurfaceSheetValues Merged(std::initializer_list<Offer> offers) {
  CRSurfaceSheetValues v;
  v.vReset();
  for (const Offer& o : offers) {
    v.vOffer(o.nPlaneType, o.dPitch, o.dHeight1, false, o.dHeight2, true, true, false, o.dText, o.dSymbol);
    v.vOfferTopOffset(o.dTop);
  }
  return v;
}

TEST(SurfaceSheetValues, EachValueIsGivenOnlyWithinItsTolerance) {
  struct Case {
    const char* what;
    Offer a, b;
    bool bPitch, bHeight1, bText, bTop;
  };
  // The pairs bracket the tolerances from both sides: heights 0.4 apart still agree and 1 apart do
  // not, pitches 0.0004 apart agree and 0.001 apart do not. The other three values must stay given
  // when one differs.
  const Case cases[] = {
      {"all equal", {}, {}, true, true, true, true},
      {"heights 2500 and 2500.4 agree", {}, {.dHeight1 = 2500.4}, true, true, true, true},
      {"heights 2500 and 2501 differ", {}, {.dHeight1 = 2501}, true, false, true, true},
      {"pitches 30 and 30.001 differ", {}, {.dPitch = 30.001}, false, true, true, true},
      {"pitches 30 and 30.0004 agree", {}, {.dPitch = 30.0004}, true, true, true, true},
      {"text heights 0.1 apart agree", {}, {.dText = 250.1}, true, true, true, true},
      {"top offsets 0.2 apart differ", {}, {.dTop = 0.2}, true, true, true, false},
  };
  for (const Case& c : cases) {
    const CRSurfaceSheetValues v = Merged({c.a, c.b});
    EXPECT_EQ(v.PlaneAngle().has_value(), c.bPitch) << c.what;
    EXPECT_EQ(v.Height1().has_value(), c.bHeight1) << c.what;
    EXPECT_EQ(v.TextHeight().has_value(), c.bText) << c.what;
    EXPECT_EQ(v.TopOffset().has_value(), c.bTop) << c.what;
    // The first offer's value is kept, not the last.
    if (c.bHeight1) {
      EXPECT_EQ(*v.Height1(), c.a.dHeight1) << c.what;
    }
  }
}

TEST(SurfaceSheetValues, APlaneThatMayNotChangeItsTypeKeepsTheTypeFromBeingGiven) {
  // Fixed outranks either plain type whatever the order, as {1, fixed} and {fixed, 0} show, but a
  // real difference outranks fixed: {0, 1, fixed} stays differing.
  const short kFixed = CRSurfaceSheetValues::kFixedPlaneType;
  struct Case {
    std::initializer_list<short> types;
    short nExpected;
  } const cases[] = {
      {{1, 1}, 1},           {{0, 1}, CRSurfaceSheetValues::kDiffering},         {{1, kFixed}, kFixed},
      {{kFixed, 0}, kFixed}, {{0, 1, kFixed}, CRSurfaceSheetValues::kDiffering},
  };
  for (const Case& c : cases) {
    CRSurfaceSheetValues v;
    v.vReset();
    for (short n : c.types) v.vOffer(n, 30, 0, false, 0, false, false, false, 0, 0);
    EXPECT_EQ(v.m_nPlaneType, c.nExpected);
    // Checks one direction only: whenever the merged type is not 1, the fixed and differing
    // markers must not come out as a type.
    EXPECT_FALSE(v.m_nPlaneType != 1 && v.PlaneType().has_value());
  }
}

TEST(SurfaceSheetValues, ResetLeavesTheHeightOffset) {
  // A single default offer, so both heights are given before the reset and their absence
  // afterwards is the reset's doing.
  CRSurfaceSheetValues v = Merged({{}});
  v.vSetHeightOffset(120);
  v.vReset();
  EXPECT_FALSE(v.Height1());
  EXPECT_FALSE(v.GetHeightP2());
  EXPECT_EQ(v.dGetHeightOffset(), 120);
  v.vClearOffset();
  EXPECT_EQ(v.dGetHeightOffset(), 0);
}

class SurfaceValuesTest : public ::testing::Test {
 protected:
  SurfaceValuesTest() = default;
  CVogDoc m_doc;
};

TEST_F(SurfaceValuesTest, ASurfaceOffersItsValuesAndTakesBackOnlyTheGivenOnes) {
  CRRoofPlane* pPlane = AddRect(m_doc);
  CRRoofSurface* a = AddSurface(pPlane, 0, 30, 2500);
  CRRoofSurface* b = AddSurface(pPlane, 2, 35, 2600);
  a->m_bClipBaseLine = 1;
  b->m_bClipBaseLine = 1;
  CRSurfaceSheetValues v;
  v.vReset();
  a->vGetValues(v);
  b->vGetValues(v);
  // Two surfaces on the plane: it may not become manual.
  EXPECT_EQ(v.m_nPlaneType, CRSurfaceSheetValues::kFixedPlaneType);
  EXPECT_FALSE(v.PlaneAngle());
  EXPECT_FALSE(v.Height1());
  // The sheet shows the clip option as the opposite of the stored flag.
  ASSERT_TRUE(v.ClipBaseLine());
  EXPECT_FALSE(*v.ClipBaseLine());

  // The user types a text height and raises both heights by 100.
  v.vReset();
  // Hands back the type the reset left, so applying the sheet must leave the plane combined, as
  // the last check confirms.
  v.vSetPlaneType(v.m_nPlaneType);
  v.vSetTextHeight(300);
  v.vSetClipBaseLine(1);
  // The offset is added to each surface's own height, so differing heights stay 100 apart: 2500
  // becomes 2600 and 2600 becomes 2700. The pitch was not set after the reset, so 30 and 35
  // survive.
  v.vSetHeightOffset(100);
  a->vSetValues(v);
  b->vSetValues(v);
  EXPECT_EQ(a->m_dPlaneAngle, 30);
  EXPECT_EQ(b->m_dPlaneAngle, 35);
  EXPECT_EQ(a->m_dHeightBase1, 2600);
  EXPECT_EQ(b->m_dHeightBase2, 2700);
  EXPECT_EQ(a->m_dTextHeight, 300);
  // The inversion applies on the way back too: 1 in the sheet is stored as 0.
  EXPECT_EQ(b->m_bClipBaseLine, 0);
  EXPECT_TRUE(pPlane->bIsCombined());
}

TEST_F(SurfaceValuesTest, TheOnlySurfaceOfAPlaneMayMakeItManual) {
  CRRoofPlane* pPlane = AddRect(m_doc);
  CRRoofSurface* a = AddSurface(pPlane, 0, 30, 2500);
  CRSurfaceSheetValues v;
  v.vReset();
  a->vGetValues(v);
  // With no second surface on the plane the type is offered as changeable, so it is given here,
  // and setting it to 0 ends the combined state.
  ASSERT_TRUE(v.PlaneType());
  EXPECT_TRUE(*v.PlaneType());
  v.vSetPlaneType(0);
  a->vSetValues(v);
  EXPECT_FALSE(pPlane->bIsCombined());
}

}  // namespace
