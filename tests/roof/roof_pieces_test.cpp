// The pieces of a plan segment inside a roof outline, and the roof over a
// wall line taken from the surfaces of the document's planes.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/line.h"
#include "geometry/point_array.h"
#include "roof/roof_provides.h"

namespace roof_pieces_test {

CGPointArray Outline(std::initializer_list<CGPoint> pts) {
  CGPointArray a;
  for (const CGPoint& p : pts) a.Add(p);
  return a;
}

TEST(RoofPieces, ASegmentIsClippedToTheOutlineInPiecesFromItsStart) {
  // A U open to the top: 0..3000 wide, the notch 1000..2000 down to y 1000.
  const CGPointArray u =
      Outline({{0, 0}, {3000, 0}, {3000, 2000}, {2000, 2000}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}});
  struct Case {
    const char* pszName;
    CGPoint a, b;
    std::vector<double> xs;  // start and end x of each piece
  };
  const Case cases[] = {
      {"through the base", {-500, 500}, {3500, 500}, {0, 3000}},
      {"through both arms", {-500, 1500}, {3500, 1500}, {0, 1000, 2000, 3000}},
      {"the other way", {3500, 1500}, {-500, 1500}, {3000, 2000, 1000, 0}},
      {"along the bottom edge", {-500, 0}, {3500, 0}, {0, 3000}},
      {"inside only", {500, 500}, {700, 500}, {500, 700}},
      {"outside", {-500, 2500}, {3500, 2500}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    std::vector<CGLine> out;
    vClipSegmentToPolygon(c.a, c.b, u, out);
    ASSERT_EQ(out.size() * 2, c.xs.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i].m_pntStart.x, c.xs[2 * i], 1e-6);
      EXPECT_NEAR(out[i].m_pntEnd.x, c.xs[2 * i + 1], 1e-6);
      EXPECT_NEAR(out[i].m_pntStart.y, c.a.y, 1e-6);
    }
  }
}

}  // namespace roof_pieces_test
