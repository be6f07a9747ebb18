// The line nearest a point, looked for outwards from the point's place
// across the lines, is the one the walk over every line finds: on rows of
// parallel lines stepping either way, at equal places, turned a little,
// lines a hair off an axis (which the distance takes as lying on it), lines
// of no length, random lines, and points far off.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "bracing/nearest_line_index.h"
#include "geometry/plane.h"

namespace {

TEST(NearestLineIndex, AnswersAsTheWalk) {
  std::mt19937 rng(9001);
  const auto uniform = [&rng](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() % 1000000) / 1000000.0;
  };
  const double dHairs[] = {0, 0.00001, 0.00002, 0.001};
  for (int nCase = 0; nCase < 240; ++nCase) {
    const int nKind = nCase % 6;
    const int n = 1 + static_cast<int>(rng() % 70);
    const double dTurn = nKind == 0 ? 0 : (nKind == 1 ? 90 : uniform(0, 360));
    const double r = dTurn * dPI / 180;
    const auto place = [r](double along, double across) {
      return CGPoint(along * std::cos(r) - across * std::sin(r), along * std::sin(r) + across * std::cos(r));
    };
    const double dStep = (nCase % 2 ? -1 : 1) * uniform(5, 1200);
    std::vector<CGLine> lines;
    for (int i = 0; i < n; ++i) {
      double across = i * dStep;
      if (nKind == 2) across = std::round(across / 1800) * 1800;  // several at one place
      const double dFrom = uniform(-3000, 3000), dLength = uniform(100, 9000);
      CGPoint a = place(dFrom, across), b = place(dFrom + dLength, across);
      if (nKind <= 1) b.y += dHairs[rng() % 4], b.x += dHairs[rng() % 4];
      if (nKind == 3) b = place(dFrom + dLength, across + uniform(-20, 20));
      if (nKind == 4 && rng() % 5 == 0) b = a;
      if (nKind == 5) a = CGPoint(uniform(-1e4, 1e4), uniform(-1e4, 1e4)), b = CGPoint(uniform(-1e4, 1e4), a.y);
      lines.emplace_back(a, b);
    }
    const CRNearestLineIndex index(lines);
    for (int q = 0; q < 60; ++q) {
      const double dFar = q % 10 == 0 ? 1e6 : 2e4;
      const CGPoint p =
          q % 3 == 0 ? lines[rng() % lines.size()].vGetMidPnt() : CGPoint(uniform(-dFar, dFar), uniform(-dFar, dFar));
      ASSERT_EQ(index.nNearest(p), CRNearestLineIndex::nNearestByWalk(lines, p))
          << "case " << nCase << " kind " << nKind << " point " << p.x << ", " << p.y;
    }
  }
  // Equal distances: the first line in the list, wherever its place.
  const std::vector<CGLine> twins = {CGLine(CGPoint(0, 1200), CGPoint(8000, 1200)),
                                     CGLine(CGPoint(0, 0), CGPoint(8000, 0)),
                                     CGLine(CGPoint(0, 600), CGPoint(8000, 600))};
  EXPECT_EQ(CRNearestLineIndex(twins).nNearest(CGPoint(100, 900)), 0);
  EXPECT_EQ(CRNearestLineIndex(twins).nNearest(CGPoint(100, 300)), 1);
  EXPECT_EQ(CRNearestLineIndex({}).nNearest(CGPoint(0, 0)), -1);
}

}  // namespace
