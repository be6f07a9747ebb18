// A cassette's deck outline: the corners moved out by the edge offsets, the
// offsets counted from the corner the main direction picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bracing/cassette.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// Checks the geometry behind a cassette's deck: vGetDeckOutline applied to hand-set corners and
// offsets, then vRectFromTrusses and dGetCassetteHeight applied to real trusses. The outline cases
// fill a bare cassette directly and add no trusses, so offset 0 belongs to the edge from the first
// corner to the second. Points only turns a vector into the array type the cassette takes.
CGPointArray Points(const std::vector<CGPoint>& v) {
  CGPointArray a;
  for (const CGPoint& p : v) a.Add(p);
  return a;
}

TEST(CassetteOutline, OffsetsMoveEachEdgeOut) {
  struct CCase {
    const char* pszWhat;
    std::vector<CGPoint> corners;
    std::vector<double> offsets;
    std::vector<CGPoint> deck;
  };
  // In the first case the edges move to y = -10, x = 1020, y = 2030 and x = -40. Corner 0 joins
  // the last edge and the first, hence (-40, -10).
  const CCase cases[] = {
      {"counter-clockwise",
       {{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}},
       {10, 20, 30, 40},
       {{-40, -10}, {1020, -10}, {1020, 2030}, {-40, 2030}}},
      {"no offsets keep the corners",
       {{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}},
       {0, 0, 0, 0},
       {{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}}},
      {"a repeated corner is left out",
       {{0, 0}, {1000, 0}, {1000, 0}, {0, 2000}, {-500, 1000}},
       {},
       {{0, 0}, {1000, 0}, {0, 2000}, {-500, 1000}}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CRCassette cassette;
    cassette.m_aPoints.vAppend(Points(c.corners));
    // The last case adds no offsets at all, and its corners still come through unmoved.
    for (double d : c.offsets) cassette.m_aOffsets.Add(d);
    CGPointArray deck;
    cassette.vGetDeckOutline(deck);
    // Stops here on a wrong count, as the loop below indexes both lists.
    ASSERT_EQ(deck.GetSize(), static_cast<int>(c.deck.size()));
    for (size_t i = 0; i < c.deck.size(); ++i) {
      EXPECT_NEAR(deck[static_cast<int>(i)].x, c.deck[i].x, 1e-6) << i;
      EXPECT_NEAR(deck[static_cast<int>(i)].y, c.deck[i].y, 1e-6) << i;
      EXPECT_DOUBLE_EQ(deck[static_cast<int>(i)].z, 0) << "no member trusses: height 0";
    }
  }
}

TEST(CassetteOutline, RectangleAroundTrussesAndTheirHeight) {
  CVogDoc doc;
  CObArray trusses;
  std::vector<std::unique_ptr<CRTruss>> owned;
  for (int i = 0; i < 3; ++i) {
    owned.push_back(std::make_unique<CRTruss>(&doc, CRTrussKind(8, 0)));
    CRTruss& t = *owned.back();
    // The starts are staggered at y 0, 100 and 200, so the rectangle has to reach the outermost
    // one.
    t.m_pntEnd[0] = CGPoint(i * 400.0, 100 * i);
    t.m_pntEnd[1] = CGPoint(i * 400.0, 4000);
    t.m_dHeight[0] = 2700 + i;
    trusses.Add(&t);
  }
  CGPointArray rect;
  vRectFromTrusses(trusses, rect);
  ASSERT_EQ(rect.GetSize(), 4);
  // Comparing extents leaves the starting corner and the direction of the rectangle open.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (int i = 0; i < 4; ++i)
    minX = std::min(minX, rect[i].x), maxX = std::max(maxX, rect[i].x), minY = std::min(minY, rect[i].y),
    maxY = std::max(maxY, rect[i].y);
  EXPECT_NEAR(minX, 0, 1e-6);
  EXPECT_NEAR(maxX, 800, 1e-6);
  EXPECT_NEAR(minY, 0, 1e-6);
  EXPECT_NEAR(maxY, 4000, 1e-6);
  // The heights are 2700, 2701 and 2702; the result expected is one above the tallest.
  EXPECT_DOUBLE_EQ(dGetCassetteHeight(trusses), 2703);
  EXPECT_DOUBLE_EQ(dGetCassetteHeight(CObArray()), 0);
}

}  // namespace
