// Stud and cross-line positions of infill sections, worked by hand: points
// along a line, break points, the two stud arrangements, cross lines and
// lines cut at an opening.
#include "marks/infill_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "walls/opening.h"

namespace {

std::vector<double> Xs(const CGPointArray& pnts) {
  std::vector<double> out;
  // To a thousandth: the points come from turned directions.
  for (int i = 0; i < pnts.GetSize(); ++i) out.push_back(std::round(pnts[i].x * 1000) / 1000);
  return out;
}

TEST(InfillGeometryTest, PointsAlongALineHalveALongRest) {
  struct Case {
    double dLength, dSpacing;
    std::vector<double> xs;
  } cases[] = {
      {1000, 400, {400, 700}},                 // a rest of 600 exceeds 400.6: its middle
      {1000, 500, {500}},                      // 500 + 500 within 1 of the length
      {1000.4, 500, {500}},                    // a rest of 500.4: no point
      {300, 400, {}},          {1000, 0, {}},  // no spacing: nothing rather than no end
  };
  for (const Case& c : cases) {
    CGPointArray out;
    vPointsAlongLine(CGPoint(0, 0, 7), CGPoint(c.dLength, 0, 7), c.dSpacing, out);
    EXPECT_EQ(Xs(out), c.xs) << c.dLength << " " << c.dSpacing;
  }
}

TEST(InfillGeometryTest, BreakPointsAndStudArrangements) {
  const CRInfillGeometry many{CGPointArray()};
  // Lines whose starts lie at x 300 and 1700 beside a line from (0, 0) to (2000, 0) at angle 0.
  const std::vector<CGLine> s = {CGLine(CGPoint(300, 500), CGPoint(300, 900)),
                                 CGLine(CGPoint(1700, -400), CGPoint(1700, -900)),
                                 CGLine(CGPoint(2500, 0), CGPoint(2500, 100))};  // beyond the segment
  CGPointArray breaks;
  many.vBreakPoints(CGPoint(0, 0), CGPoint(2000, 0), s, 0, breaks);
  EXPECT_EQ(Xs(breaks), (std::vector<double>{0, 300, 1700, 2000}));

  // Studs from the middle of a line along y at x 0 across to a parallel one at
  // x 2000: break points at 0, 300, 1700 and 2000; the 1400 between 300 and
  // 1700 filled at 600 takes 900 and the middle of the rest, 1300.
  const CGLine left(CGPoint(0, 1000), CGPoint(0, -1000));  // direction -90: across is 0 degrees
  const CGLine right(CGPoint(2000, 1000), CGPoint(2000, -1000));
  CGPointArray one;
  one.Add(CGPoint(0, 0));
  const auto studs = [&](const CRInfillGeometry& g, double dT) {
    CGPointArray out;
    g.vStudPositions(left, right, {s[0], s[1]}, {CGLine(CGPoint(dT, 50), CGPoint(dT, 60))}, 600, out);
    std::vector<double> xs = Xs(out);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  const std::vector<double> a = {0, 300, 900, 1300, 1700, 2000};
  EXPECT_EQ(studs(many, 1500), a) << "without the flag: always the first arrangement";
  // T's break point at 1500 leaves 1200 and 200: no more points, so the second arrangement.
  EXPECT_EQ(studs(CRInfillGeometry(one), 1500), (std::vector<double>{0, 300, 900, 1500, 1700, 2000}));
  // At 1000 it would need seven: the first arrangement stays.
  EXPECT_EQ(studs(CRInfillGeometry(one), 1000), a);
}

TEST(InfillGeometryTest, CrossLinesClippingAndOverlaps) {
  const CRInfillGeometry g{CGPointArray()};
  std::vector<CGLine> cross;
  g.vCrossLines(CGPoint(0, 0), CGPoint(0, 800), {CGLine(CGPoint(400, 300), CGPoint(400, 350))}, 0, cross);
  ASSERT_EQ(cross.size(), 1u);
  EXPECT_NEAR(cross[0].m_pntStart.x, 400, 1e-9);
  EXPECT_NEAR(cross[0].m_pntStart.y, 0, 1e-9);
  EXPECT_NEAR(cross[0].m_pntEnd.y, 800, 1e-9);

  CGLine work(CGPoint(0, 0), CGPoint(3000, 0));
  g.vClipAtFeet(work, CGPoint(500, 100), {CGLine(CGPoint(1200, 300), CGPoint(1200, 900))});
  EXPECT_NEAR(work.m_pntEnd.x, 1200, 1e-9) << "the reference lies before the foot: start to foot";
  g.vClipAtFeet(work, CGPoint(500, 100), {CGLine(CGPoint(200, -300), CGPoint(200, -900))});
  EXPECT_NEAR(work.m_pntStart.x, 200, 1e-9) << "after the foot: foot to end";

  std::vector<CGLine> overlaps;
  g.vAddOverlaps(CGLine(CGPoint(0, 0), CGPoint(1000, 0)),
                 {CGLine(CGPoint(900, 0), CGPoint(2000, 0)), CGLine(CGPoint(995, 0), CGPoint(1500, 0))}, overlaps);
  ASSERT_EQ(overlaps.size(), 1u) << "a common part of 5 is too short";
  EXPECT_NEAR(overlaps[0].m_pntStart.dDist2D(overlaps[0].m_pntEnd), 100, 1e-9);
}

TEST(InfillGeometryTest, LinesThroughAnOpeningAreCutAtItsBoxWithTheClearance) {
  CROpening opening(nullptr, CGPoint(1000, -500), 0);
  opening.vSetWidth(1000);
  opening.vSetLength(1000);
  opening.vBuildOutline();
  const CRInfillGeometry g{CGPointArray()};
  std::vector<CGLine> lines = {CGLine(CGPoint(0, 0), CGPoint(4000, 0)), CGLine(CGPoint(0, 2000), CGPoint(4000, 2000))};
  g.vCutLinesAtOpening(opening, 50, lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0].m_pntEnd.x, 950, 1e-9);
  EXPECT_NEAR(lines[1].m_pntEnd.x, 4000, 1e-9) << "beside the opening: whole";
  EXPECT_NEAR(lines[2].m_pntStart.x, 2050, 1e-9);
  EXPECT_NEAR(lines[2].m_pntEnd.x, 4000, 1e-9);
}

}  // namespace
