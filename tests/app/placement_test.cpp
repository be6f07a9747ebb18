/*
 * Feeds saved window rectangles and states to RestorePlacementFrom for a 1920 by 1080 screen and
 * checks the state it picks and whether the rectangle counts.
 */
#include <gtest/gtest.h>

#include "app/placement.h"

namespace {

TEST(PlacementTest, RestoresOnlyWhatFitsOnTheScreen) {
  struct Case {
    const char* pszRect;
    int nState;  // -1: no [WindowState]
    int nExpectedState;
    bool bUseRect;
  };
  // With state -1 a fifth number of 1 gives a normal window, four numbers a maximized one. The
  // margin row ends at -20 + 1960 = 1940, exactly 1920 + 20.
  const Case cases[] = {
      {"0,0,800,600", 1, SHOW_NORMAL, true},           {"0,0,800,600", 2, SHOW_MAXIMIZED, false},
      {"10,10,500,400,1", -1, SHOW_NORMAL, true},      {"10,10,500,400", -1, SHOW_MAXIMIZED, false},
      {"1000,700,1000,400", 1, SHOW_MAXIMIZED, false},  // right edge 2000, beyond 1920 + 20
      {"-20,-20,1960,1120", 1, SHOW_NORMAL, true},      // on the margin still fits
      {"0,0,800", 1, SHOW_MAXIMIZED, false},           {"", 1, SHOW_MAXIMIZED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszRect);
    const CRPlacement p = RestorePlacementFrom(c.pszRect, c.nState, 1920, 1080);
    EXPECT_EQ(p.nState, c.nExpectedState);
    EXPECT_EQ(p.bUseRect, c.bUseRect);
  }
  const CRPlacement p = RestorePlacementFrom("0,0,800,600", 1, 1920, 1080);
  EXPECT_EQ(p.rect, CRect(0, 0, 800, 600));
}

}  // namespace
