// The segments kept in cells answer every segment a given one crosses (as
// bSegIntersect finds crossings, a little past the ends of long ones too),
// in ascending order, once each: on random segments, on runners across rows
// of trusses, on ends touching, and with ends far out or no numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bracing/segment_cells.h"
#include "geometry/plane.h"

namespace {

void ExpectEveryCrossingNear(const std::vector<CGLine>& segments, const std::vector<CGLine>& queries) {
  const CRSegmentCells cells(segments);
  std::vector<size_t> near;
  for (size_t q = 0; q < queries.size(); ++q) {
    cells.vNear(queries[q], near);
    ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
    ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end()) << "each once";
    for (size_t i = 0; i < segments.size(); ++i) {
      CGPoint x;
      if (bSegIntersect(queries[q].m_pntStart, queries[q].m_pntEnd, segments[i].m_pntStart, segments[i].m_pntEnd, x))
        ASSERT_TRUE(std::binary_search(near.begin(), near.end(), i)) << "query " << q << " misses segment " << i;
    }
  }
}

TEST(SegmentCells, EveryCrossedSegmentIsNear) {
  std::mt19937 rng(5150);
  const auto uniform = [&rng](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() % 1000000) / 1000000.0;
  };
  size_t nCrossings = 0;
  for (int nCase = 0; nCase < 60; ++nCase) {
    std::vector<CGLine> segments, queries;
    const double dSpan = nCase % 2 ? 1e4 : 1e6;
    for (int i = 0; i < 40; ++i) {
      const CGPoint a(uniform(-dSpan, dSpan), uniform(-dSpan, dSpan));
      segments.emplace_back(a, CGPoint(a.x + uniform(-dSpan, dSpan) / 4, a.y + uniform(-dSpan, dSpan) / 4));
      const CGPoint b(uniform(-dSpan, dSpan), uniform(-dSpan, dSpan));
      queries.emplace_back(b, CGPoint(b.x + uniform(-dSpan, dSpan) / 4, b.y + uniform(-dSpan, dSpan) / 4));
    }
    // Segments ending on others, and long ones a crossing passes just beyond.
    for (int i = 0; i < 10; ++i) {
      const CGLine& s = segments[static_cast<size_t>(i)];
      queries.emplace_back(s.m_pntEnd, CGPoint(s.m_pntEnd.x + 500, s.m_pntEnd.y - 700));
    }
    segments.emplace_back(CGPoint(0, 0), CGPoint(1e6, 0));
    queries.emplace_back(CGPoint(1e6 + 0.2, -100), CGPoint(1e6 + 0.2, 100));
    queries.emplace_back(CGPoint(5e5, 3.5), CGPoint(5e5 + 1e6, 3.5 + 1e-3));
    ExpectEveryCrossingNear(segments, queries);
    for (const CGLine& q : queries)
      for (const CGLine& s : segments) {
        CGPoint x;
        nCrossings += bSegIntersect(q.m_pntStart, q.m_pntEnd, s.m_pntStart, s.m_pntEnd, x);
      }
  }
  EXPECT_GT(nCrossings, 100u);
  // Runners across a row of trusses, as the tie-beam factory asks.
  std::vector<CGLine> runners, trusses;
  for (int r = 0; r < 30; ++r) runners.emplace_back(CGPoint(2000.0 + r * 10, -100), CGPoint(2000.0 + r * 10, 3e5));
  for (int t = 0; t < 500; ++t) trusses.emplace_back(CGPoint(0, t * 600.0), CGPoint(8000, t * 600.0));
  ExpectEveryCrossingNear(runners, trusses);
  // Ends far out or no numbers: every segment is answered.
  std::vector<CGLine> odd = {CGLine(CGPoint(0, 0), CGPoint(2e8, 0)), CGLine(CGPoint(0, 0), CGPoint(10, 10))};
  std::vector<size_t> near;
  CRSegmentCells(odd).vNear(CGLine(CGPoint(5, -5), CGPoint(5, 5)), near);
  EXPECT_EQ(near, (std::vector<size_t>{0, 1}));
  odd[0] = CGLine(CGPoint(std::nan(""), 0), CGPoint(1, 1));
  CRSegmentCells(odd).vNear(CGLine(CGPoint(5, -5), CGPoint(5, 5)), near);
  EXPECT_EQ(near, (std::vector<size_t>{0, 1}));
}

}  // namespace
