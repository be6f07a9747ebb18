// The layout of a truss run between two trusses, worked out by hand: points
// along a line at a spacing, and the run between two parallel lines broken at
// the lines of trusses already standing between them.
#include <gtest/gtest.h>

#include <vector>

#include "marks/run_layout.h"

namespace {

std::vector<double> Xs(const CGPointArray& pnts) {
  std::vector<double> out;
  for (const CGPoint& p : pnts) out.push_back(p.x);
  return out;
}

void ExpectXs(const CGPointArray& pnts, const std::vector<double>& want, const char* pszWhat) {
  const std::vector<double> got = Xs(pnts);
  ASSERT_EQ(got.size(), want.size()) << pszWhat;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << pszWhat << ", point " << i;
}

TEST(PointsAlongLine, WholeStepsWhileTwoAreLeftAndOneHalfwayIntoAWideRest) {
  struct Case {
    const char* pszWhat;
    double dLength;
    double s;
    std::vector<double> want;
  };
  const Case cases[] = {
      {"3000 at 600: the last step lands on the end", 3000, 600, {600, 1200, 1800, 2400}},
      {"3100 at 600: the rest of 700 is halved", 3100, 600, {600, 1200, 1800, 2400, 2750}},
      {"1199.5 at 600: two steps within 1 of the end count as two", 1199.5, 600, {600}},
      {"1199 at 600: no whole step, one halfway", 1199, 600, {599.5}},
      {"1000 at 600", 1000, 600, {500}},
      {"500 at 600: nothing fits", 500, 600, {}},
      {"no spacing", 3000, 0, {}},
      {"a negative spacing", 3000, -600, {}},
  };
  for (const Case& c : cases) {
    CGPointArray out;
    vPointsAlongLine(CGPoint(0, 0), CGPoint(c.dLength, 0), c.s, out);
    ExpectXs(out, c.want, c.pszWhat);
  }
  // Backwards: the steps run from the start towards the end.
  CGPointArray back;
  vPointsAlongLine(CGPoint(3000, 50), CGPoint(0, 50), 600, back);
  ExpectXs(back, {2400, 1800, 1200, 600}, "from 3000 back to 0");
  EXPECT_NEAR(back[0].y, 50, 1e-9);
}

TEST(LayoutBetweenTrusses, TheFirstIntervalFromItsFarEndAndTheOthersForward) {
  // HL along x = 0 and HR along x = 3000, both 6000 long: A (0, 3000), B (3000, 3000).
  const CGLine HL(CGPoint(0, 0), CGPoint(0, 6000));
  const CGLine HR(CGPoint(3000, 6000), CGPoint(3000, 0));
  const auto vertical = [](double x) { return CGLine(CGPoint(x, 0), CGPoint(x, 6000)); };
  struct Case {
    const char* pszWhat;
    std::vector<CGLine> stations;
    std::vector<double> want;
  };
  const Case cases[] = {
      {"no station: from B back towards A", {}, {2400, 1800, 1200, 600}},
      // A..1000 laid back from 1000 (one point halfway), then 1000..3000 forward.
      {"a station at 1000", {vertical(1000)}, {500, 1600, 2200, 2600}},
      {"stations off A-B or along it are passed by",
       {vertical(5000), CGLine(CGPoint(0, 3000), CGPoint(3000, 3000))},
       {2400, 1800, 1200, 600}},
      // Given out of order: sorted by distance from A.
      {"stations at 2000 and 1000", {vertical(2000), vertical(1000)}, {500, 1500, 2500}},
  };
  for (const Case& c : cases) {
    CGPointArray out;
    out.Add(CGPoint(-7, 0));
    vLayoutBetweenTrusses(HL, HR, c.stations, 600, out);
    ASSERT_GE(out.GetSize(), 1) << c.pszWhat;
    EXPECT_NEAR(out[0].x, -7, 1e-9) << c.pszWhat << ": what the list held stays in front";
    out.RemoveAt(0);
    ExpectXs(out, c.want, c.pszWhat);
    for (const CGPoint& p : out) EXPECT_NEAR(p.y, 3000, 1e-6) << c.pszWhat;
  }
  // HR along the perpendicular through A: no B, no layout.
  CGPointArray none;
  vLayoutBetweenTrusses(HL, CGLine(CGPoint(1000, 3000), CGPoint(2000, 3000)), {}, 600, none);
  EXPECT_EQ(none.GetSize(), 0);
}

}  // namespace
