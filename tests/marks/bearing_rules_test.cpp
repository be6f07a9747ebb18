// Whether one truss may bear on another: the heights of two trusses that
// carry each other, the kinds that can be rested on, and the kinds that may
// carry one another. Cases worked by hand.
#include <gtest/gtest.h>

#include "exchange/dimensions.h"
#include "marks/kind_tests.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

class BearingRulesTest : public MarksTest {
 protected:
  // A truss of the kind at the height, its dimension value of kind 2 (the
  // height value of an undesigned truss) the given one.
  CRTruss* Make(short nMain, short nSub, double dHeight, int nHeightValue) {
    CRTruss* t = Add("T", nMain, nSub);
    t->m_dHeight[0] = dHeight;
    auto* pDims = t->m_Dimensions.pAs<CRDimensions>();
    EXPECT_NE(pDims, nullptr);
    if (pDims) {
      pDims->vRemoveAll();
      pDims->vAddRecord(2, 0, nHeightValue, CString(), 0, 0, CString());
    }
    return t;
  }
};

TEST_F(BearingRulesTest, HeightsOfTrussesCarryingEachOther) {
  struct Case {
    const char* what;
    short sMain, sSub;
    double sH;
    int sValue;
    short tMain, tSub;
    double tH;
    int tValue;
    bool bCompatible;
  } const cases[] = {
      // Main type 2 on main type 2: t = T's h0 - its height, s = S's h0.
      {"200 apart", 2, 0, 3000, 400, 2, 0, 3100, 300, false},
      {"50 apart", 2, 0, 3000, 400, 2, 0, 3350, 300, true},
      {"T of sub-type 2 keeps its h0", 2, 0, 3000, 400, 2, 2, 3080, 300, true},
      {"the same T of sub-type 0", 2, 0, 3000, 400, 2, 0, 3080, 300, false},
      {"S of sub-type 2 adds its height", 2, 2, 2700, 400, 2, 0, 3400, 300, true},
      // S of sub-type 1: [2000, 3000] against [t, t + 300].
      {"T reaches above the middle", 2, 1, 3000, 1000, 2, 0, 2600, 300, true},
      {"T starts inside", 2, 1, 3000, 1000, 2, 0, 2400, 300, true},
      {"T below the middle, starting below", 2, 1, 3000, 1000, 2, 0, 2200, 300, false},
      {"T above S", 2, 1, 3000, 1000, 2, 0, 3500, 300, false},
      // A rafter on main type 2: between 2600 and 3010.
      {"rafter too low", 1, 0, 2599, 0, 2, 0, 3000, 300, false},
      {"rafter at the lowest", 1, 0, 2600, 0, 2, 0, 3000, 300, true},
      {"rafter at the highest", 1, 0, 3010, 0, 2, 0, 3000, 300, true},
      {"rafter too high", 1, 0, 3011, 0, 2, 0, 3000, 300, false},
      {"other kinds", 0, 0, 0, 0, 2, 0, 5000, 300, true},
  };
  for (const Case& c : cases) {
    const CRTruss* s = Make(c.sMain, c.sSub, c.sH, c.sValue);
    const CRTruss* t = Make(c.tMain, c.tSub, c.tH, c.tValue);
    EXPECT_EQ(bHeightsCompatible(s, t), c.bCompatible) << c.what;
  }
  EXPECT_TRUE(bHeightsCompatible(Make(2, 0, 0, 0), nullptr));
  EXPECT_TRUE(bHeightsCompatible(nullptr, Make(2, 0, 9000, 0)));
}

TEST_F(BearingRulesTest, KindsThatCanBeRestedOn) {
  struct Case {
    bool bTypeIndex4;
    short nMain, nSub;
    bool bRests;
  } const cases[] = {
      {false, 2, 2, false}, {true, 2, 2, false}, {true, 5, 4, false},  {true, 0, 0, true},   {false, 1, 0, true},
      {false, 2, 0, true},  {false, 5, 3, true}, {false, 0, 0, false}, {false, 5, 4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bRestsOnKind(c.bTypeIndex4, *Add("X", c.nMain, c.nSub)), c.bRests)
        << c.bTypeIndex4 << " " << c.nMain << "/" << c.nSub;
}

TEST_F(BearingRulesTest, KindsThatMayCarryOneAnother) {
  struct Case {
    short xMain, xSub, yMain, ySub;
    bool bCarry;
  } const cases[] = {
      {0, 0, 8, 0, true},  {0, 9, 10, 0, true}, {2, 2, 5, 15, true}, {0, 7, 0, 4, true},
      {0, 7, 1, 0, false}, {0, 4, 0, 0, false}, {0, 2, 0, 0, false}, {11, 0, 0, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bMayCarry(*Add("X", c.xMain, c.xSub), *Add("Y", c.yMain, c.ySub)), c.bCarry)
        << c.xMain << "/" << c.xSub << " on " << c.yMain << "/" << c.ySub;
  // A (0, 2) truss carried at its end 0 by a girder.
  CRTruss* girder = Add("G", 0, 0);
  girder->vSetGirder(true);
  CRTruss* x = Add("X", 0, 2);
  EXPECT_FALSE(bMayCarry(*x, *girder)) << "not linked to it";
  x->vSetLinkUsed(0, 1);
  x->vSetLink(0, girder);
  EXPECT_TRUE(bMayCarry(*x, *girder));
  girder->vSetGirder(false);
  EXPECT_FALSE(bMayCarry(*x, *girder)) << "linked to a truss that is no girder";
}

}  // namespace
}  // namespace markstest
