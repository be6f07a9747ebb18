#include "document/truss_queries.h"

#include <cmath>

namespace {

// Heights further apart than this (mm) are different places.
constexpr double kHeightTolerance = 10.0;

double dPlanDistance(const CGPoint& p, const CGPoint& q) { return std::hypot(p.x - q.x, p.y - q.y); }

}  // namespace

bool bSameTrussPlace(const CRTrussPlace& a, const CRTrussPlace& b) {
  for (int e = 0; e < 2; ++e)
    if (std::fabs(a.dHeight[e] - b.dHeight[e]) > kHeightTolerance) return false;
  const double dTolerance = (b.dPlanWidth + a.dPlanWidth) * 0.25;
  const auto bMatch = [&](const CGPoint& s, const CGPoint& e) {
    return dPlanDistance(s, b.pntStart) <= dTolerance && dPlanDistance(e, b.pntEnd) <= dTolerance;
  };
  return bMatch(a.pntStart, a.pntEnd) || bMatch(a.pntEnd, a.pntStart);
}
