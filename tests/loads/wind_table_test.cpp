// The terrain and building factor Sb from BS 6399-2 Table 4, interpolated by
// hand between the table's distance columns and height rows, and the wind
// load that follows from it.
#include <gtest/gtest.h>

#include <limits>

#include "loads/wind_settings.h"

namespace {

TEST(WindSbTable, InterpolatedBetweenColumnsAndRows) {
  struct {
    const char* name;
    bool bChosen;
    short nSite;
    float fTown, fSea, fHeight;
    double expected;
  } cases[] = {
      // Country, 5 km from the sea, 7.5 m: rows 5 and 10 between the 2 and 10 km
      // columns: (1.62 - 0.05 x 3/8 + 1.78 - 0.05 x 3/8) / 2.
      {"country, between columns and rows", false, 1, 0, 5, 7.5f, (1.60125 + 1.76125) / 2},
      // Both distances at least 2 km: a town site; 50 km, 5 m: 1.45 - 0.09 x 40/90.
      {"town by its distances", false, 1, 5, 50, 5, 1.45 - 0.09 * 40 / 90},
      {"town distance below 2: country", false, 1, 1.5f, 50, 5, 1.57 - 0.12 * 40 / 90},
      {"at the sea, low: row 2 only", false, 1, 0, 1, 1, 1.44},
      {"above 100 m: row 100 only", false, 1, 0, 0, 150, 2.12},
      {"100 km and beyond: the last column", false, 1, 0, 250, 10, 1.62},
      {"town chosen, near the sea: the 2 km column", true, 2, 0, 1, 10, 1.73},
      {"country chosen in town", true, 1, 5, 5, 2, 1.40 - 0.05 * 3 / 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRWindSettings s;
    s.bSiteChosen = c.bChosen ? 1 : 0;
    s.nSite = c.nSite;
    s.fTownDist = c.fTown;
    s.fSeaDist = c.fSea;
    s.fHeight = c.fHeight;
    double d = 0;
    ASSERT_TRUE(bLookUpSb(s, d));
    EXPECT_NEAR(d, c.expected, 1e-6);
  }
}

TEST(WindSbTable, NoNumberGivesNoFactor) {
  CRWindSettings s;
  s.fHeight = std::numeric_limits<float>::quiet_NaN();
  double d = 0;
  EXPECT_FALSE(bLookUpSb(s, d));
}

}  // namespace
