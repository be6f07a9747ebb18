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

using annotest::CDocScope;

// Measure points at the start points of short lines.
class CMeasured {
 public:
  CMeasured(const std::vector<CGPoint>& points, short nDirection) : m_pDim(std::make_unique<CRMLine>()) {
    m_pDim->m_nDirection = nDirection;
    for (const CGPoint& p : points) {
      m_lines.push_back(std::make_unique<CRLine>(p, CGPoint(p.x + 10, p.y - 100)));
      m_pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(m_lines.back().get(), 1)));
    }
  }
  // The dimension line goes before the lines it measures.
  ~CMeasured() { m_pDim.reset(); }

  std::vector<std::unique_ptr<CRLine>> m_lines;
  std::unique_ptr<CRMLine> m_pDim;
};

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
    CDocScope scope;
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
