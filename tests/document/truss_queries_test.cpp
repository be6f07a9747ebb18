// Whether two trusses stand at the same place: heights at both ends, then the
// outer lines' ends in either direction within a quarter of both widths.

#include "document/truss_queries.h"

#include <gtest/gtest.h>

namespace {

CRTrussPlace Place(double h0, double h1, double dWidth, CGPoint s, CGPoint e) {
  CRTrussPlace p;
  p.dHeight[0] = h0;
  p.dHeight[1] = h1;
  p.dPlanWidth = dWidth;
  p.pntStart = s;
  p.pntEnd = e;
  return p;
}

TEST(TrussQueries, SamePlaceByHeightsAndOuterLinesInEitherDirection) {
  // b: 6 m along x at heights 2500/2500, 45 wide; a's tolerance with it is (45 + 45) / 4 = 22.5.
  const CRTrussPlace b = Place(2500, 2500, 45, {0, 0}, {6000, 0});
  struct Case {
    const char* pszName;
    CRTrussPlace a;
    bool bSame;
  };
  const Case cases[] = {
      {"identical", Place(2500, 2500, 45, {0, 0}, {6000, 0}), true},
      {"10 higher at both ends, reversed", Place(2510, 2510, 45, {6000, 0}, {0, 0}), true},
      {"10.5 higher at one end", Place(2510.5, 2500, 45, {0, 0}, {6000, 0}), false},
      {"10.5 lower at the other end", Place(2500, 2489.5, 45, {0, 0}, {6000, 0}), false},
      {"ends at the tolerance", Place(2500, 2500, 45, {22.5, 0}, {6000, 22.5}), true},
      {"one end beyond it", Place(2500, 2500, 45, {0, 22.6}, {6000, 0}), false},
      {"heights apart in z only count through the heights", Place(2500, 2500, 45, {0, 0, 900}, {6000, 0, 900}), true},
      {"a wider truss widens the tolerance", Place(2500, 2500, 155, {50, 0}, {6000, -50}), true},
      {"parallel beside it", Place(2500, 2500, 45, {0, 600}, {6000, 600}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(bSameTrussPlace(c.a, b), c.bSame);
  }
}

}  // namespace
