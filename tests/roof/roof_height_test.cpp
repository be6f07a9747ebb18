// The roof height dialogs' two formulas, worked by hand.
#include <gtest/gtest.h>

#include "roof/roof_height.h"

namespace {

TEST(RoofHeightTest, RelativeAndAbsoluteHeights) {
  struct Row {
    double dPitch, dDistance, dThickness, dBase, dRelative, dAbsolute;
  };
  const Row rows[] = {
      // 45 degrees: the rise equals the distance, the thickness grows by sqrt 2.
      {45, 200, 100, 2500, 2841.4214, 2441.4214},
      // Upright: base plus thickness, whatever the distance.
      {90, 200, 100, 2500, 2600, 2600},
      {-90, 200, 100, 2500, 2600, 2600},
      // Flat: no rise, the thickness as it is.
      {0, 200, 100, 2500, 2600, 2600},
      // A whole turn more is the same pitch.
      {405, 200, 100, 2500, 2841.4214, 2441.4214},
      // Only pitch and thickness given (the sheet's own use).
      {30, 0, 100, 0, 115.4701, 115.4701},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dPitch);
    EXPECT_NEAR(dRoofHeightRelative(r.dPitch, r.dDistance, r.dThickness, r.dBase), r.dRelative, 1e-3);
    EXPECT_NEAR(dRoofHeightAbsolute(r.dPitch, r.dDistance, r.dThickness, r.dBase), r.dAbsolute, 1e-3);
  }
}

}  // namespace
