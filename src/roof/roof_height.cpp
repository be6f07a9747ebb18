/*
 * Both functions turn a pitch, plan distance and thickness into a height over a base, sharing the
 * cosine helper and differing in the distance term's sign.
 */
#include "roof/roof_height.h"

#include <cmath>

#include "geometry/plane.h"

namespace {

// Below this cosine the roof stands upright and has no rise to speak of.
constexpr double kUpright = 0.001;

double dCos(double dPitch) { return std::cos(dReduceAngle(dPitch) * dPI / 180.0); }

}  // namespace

double dRoofHeightRelative(double dPitch, double dDistance, double dThickness, double dBase) {
  const double c = dCos(dPitch);
  if (std::fabs(c) < kUpright) return dBase + dThickness;
  // Pitch 45, distance 1000, thickness 100, base 0: 1000 + 141.4 = 1141.4.
  return dBase + dDistance * std::tan(dReduceAngle(dPitch) * dPI / 180.0) + dThickness / c;
}

double dRoofHeightAbsolute(double dPitch, double dDistance, double dThickness, double dBase) {
  const double c = dCos(dPitch);
  if (std::fabs(c) < kUpright) return dBase + dThickness;
  return dBase + dThickness / c - dDistance * std::tan(dReduceAngle(dPitch) * dPI / 180.0);
}
