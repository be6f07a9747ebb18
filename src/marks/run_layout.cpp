/*
 * Lays points at a spacing between two truss lines. vLayoutBetweenTrusses collects the stops on
 * the perpendicular and hands each pair of neighbouring stops to vPointsAlongLine, which appends
 * to the caller's array.
 */
#include "marks/run_layout.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"

namespace {

// A mistyped spacing must not lay millions of trusses.
constexpr double kMaxPointsAlong = 10000;

}  // namespace

void vPointsAlongLine(const CGPoint& start, const CGPoint& end, double s, CGPointArray& out) {
  const double d = start.dDist2D(end);
  // Written as negated tests so that a NaN spacing or distance returns too.
  if (!(s > 0) || !(d / s <= kMaxPointsAlong)) return;
  const double dDir = dGetDirection(start, end);
  const auto at = [&](double l) {
    CGPoint p;
    vPolarPnt(start, l, dDir, p);
    p.z = 0;
    return p;
  };
  // With d = 1000 and s = 300 the loop places 300 and 600 and stops at g = 600, since 1200 passes
  // d; 1000 > 900.6 then adds 800, halving the last 400.
  double g = 0;
  while (g + 2 * s < d || std::fabs(g + 2 * s - d) < 1) {
    out.Add(at(g + s));
    g += s;
  }
  if (d > g + s + 0.6) out.Add(at((g + d) / 2));
}

void vLayoutBetweenTrusses(const CGLine& HL, const CGLine& HR, const std::vector<CGLine>& stationLines, double s,
                           CGPointArray& out) {
  const CGPoint A = HL.m_pntStart.vGetMid(HL.m_pntEnd);
  const double dAcross = HL.dGetDirection() + 90.0;
  CGPoint B;
  if (HR.m_pntStart.bSame2D(HR.m_pntEnd) || !bIntersectDir(HR.m_pntStart, HR.dGetDirection(), A, dAcross, B)) return;
  std::vector<CGPoint> stops = {A, B};
  for (const CGLine& line : stationLines) {
    CGPoint x;
    if (line.m_pntStart.bSame2D(line.m_pntEnd) || !bIntersectDir(line.m_pntStart, line.dGetDirection(), A, dAcross, x))
      continue;
    if (bPntOnSeg(A, B, x, 0.05)) stops.push_back(x);
  }
  // Stable, so A, first in the list, stays first when a station line crosses at A itself.
  std::stable_sort(stops.begin(), stops.end(),
                   [&](const CGPoint& p, const CGPoint& q) { return A.dDist2D(p) < A.dDist2D(q); });
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    if (i == 0)
      vPointsAlongLine(stops[1], stops[0], s, out);
    else
      vPointsAlongLine(stops[i], stops[i + 1], s, out);
  }
}
