// Placing a dimension line through a point: the measure point nearest the
// line becomes its reference, and its distance from the line (with the side)
// the offset, wherever along the line the point's foot falls.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation_support.h"

namespace {

using annotest::CMeasured;
using annotest::CProject;

TEST(MLinePlaceTest, TheOffsetIsTheDistanceWhereverTheFootFalls) {
  struct Case {
    const char* pszName;
    std::vector<CGPoint> points;
    short nDirection;  // 1: vertical line (90 degrees); 2: horizontal (0 degrees)
    CGPoint place;
    short nRef;
    double dOffset;
  };
  const Case cases[] = {
      // The second point's foot lies 4000 along the line, beyond a 1000 long piece of it.
      {"feet at the place and far along", {{0, 0}, {4000, 0}}, 2, {0, 1000}, 0, 1000},
      // Both feet lie behind the place.
      {"feet behind the place", {{0, 0}, {4000, 0}}, 2, {5000, -500}, 0, -500},
      {"one foot near, one far", {{0, 0}, {4000, 0}}, 2, {-200, 300}, 0, 300},
      // The nearer point is the one whose foot lies far along the line.
      {"the nearest point far along", {{0, 0}, {4000, 100}}, 2, {0, 1000}, 1, 900},
      {"nearest far along, other side", {{0, 0}, {4000, -100}}, 2, {0, -1000}, 1, -900},
      // A vertical line: the feet lie 3000 and 7000 along it.
      {"vertical, feet far along", {{0, 0}, {0, 4000}}, 1, {700, -3000}, 0, -700},
      {"vertical, the other side", {{0, 0}, {0, 4000}}, 1, {-700, -3000}, 0, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CProject scope;
    CMeasured measured(c.points, c.nDirection);
    CRMLine& dim = *measured.m_pDim;
    dim.vPlaceAt(c.place);
    EXPECT_EQ(dim.m_nRefPoint, c.nRef);
    EXPECT_NEAR(dim.m_dOffset, c.dOffset, 1e-9);
    EXPECT_EQ(dim.m_PntAlignAbs.x, c.place.x);
    EXPECT_EQ(dim.m_PntAlignAbs.y, c.place.y);
  }
}

}  // namespace
