#include "bracing/segment_cells.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSegmentLargest = 1e8;
// A query spanning more cells than this answers every segment.
constexpr double kSegmentMostCells = 1e6;

long long nSegmentKey(long long cx, long long cy) { return cx * 4294967296LL + (cy + 2147483648LL); }

struct CSegmentBox {
  double x0, y0, x1, y1;
};

// bSegIntersect accepts a crossing of the two lines whose distances to the
// ends exceed the length by up to 0.0005, so just past an end; the crossing
// of long segments carries more rounding. The box is widened by 1 and by a
// little more with the length (the most such a tolerance could put a point
// off the segment), which covers both.
CSegmentBox boxOf(const CGLine& l) {
  const double dLength = std::hypot(l.m_pntEnd.x - l.m_pntStart.x, l.m_pntEnd.y - l.m_pntStart.y);
  const double m = 1 + std::sqrt(0.0005 * dLength);
  return {std::min(l.m_pntStart.x, l.m_pntEnd.x) - m, std::min(l.m_pntStart.y, l.m_pntEnd.y) - m,
          std::max(l.m_pntStart.x, l.m_pntEnd.x) + m, std::max(l.m_pntStart.y, l.m_pntEnd.y) + m};
}

bool bSegmentBoxUsable(const CSegmentBox& b) {
  return std::fabs(b.x0) <= kSegmentLargest && std::fabs(b.x1) <= kSegmentLargest &&
         std::fabs(b.y0) <= kSegmentLargest && std::fabs(b.y1) <= kSegmentLargest;
}

}  // namespace

CRSegmentCells::CRSegmentCells(const std::vector<CGLine>& segments) : m_nCount(segments.size()) {
  if (segments.empty()) return;
  double dLengths = 0, dMinX = HUGE_VAL, dMinY = HUGE_VAL, dMaxX = -HUGE_VAL, dMaxY = -HUGE_VAL;
  std::vector<CSegmentBox> boxes;
  boxes.reserve(segments.size());
  for (const CGLine& l : segments) {
    const CSegmentBox b = boxOf(l);
    if (!bSegmentBoxUsable(b)) {
      m_bAll = true;
      return;
    }
    boxes.push_back(b);
    dLengths += std::max(b.x1 - b.x0, b.y1 - b.y0);
    dMinX = std::min(dMinX, b.x0), dMinY = std::min(dMinY, b.y0);
    dMaxX = std::max(dMaxX, b.x1), dMaxY = std::max(dMaxY, b.y1);
  }
  const double n = static_cast<double>(segments.size());
  m_dCell = std::max({std::sqrt((dMaxX - dMinX) * (dMaxY - dMinY) / n), dLengths / n / 4, 1.0});
  for (size_t i = 0; i < boxes.size(); ++i) {
    const CSegmentBox& b = boxes[i];
    const long long cx0 = static_cast<long long>(std::floor(b.x0 / m_dCell));
    const long long cx1 = static_cast<long long>(std::floor(b.x1 / m_dCell));
    const long long cy0 = static_cast<long long>(std::floor(b.y0 / m_dCell));
    const long long cy1 = static_cast<long long>(std::floor(b.y1 / m_dCell));
    if (static_cast<double>(cx1 - cx0 + 1) * static_cast<double>(cy1 - cy0 + 1) > kSegmentMostCells) {
      m_bAll = true;
      return;
    }
    for (long long cx = cx0; cx <= cx1; ++cx)
      for (long long cy = cy0; cy <= cy1; ++cy) m_cells.emplace_back(nSegmentKey(cx, cy), i);
  }
  std::sort(m_cells.begin(), m_cells.end());
}

void CRSegmentCells::vNear(const CGLine& segment, std::vector<size_t>& out) const {
  out.clear();
  const CSegmentBox b = boxOf(segment);
  const double h = m_dCell;
  const bool bCells =
      !m_bAll && bSegmentBoxUsable(b) &&
      (std::floor(b.x1 / h) - std::floor(b.x0 / h) + 1) * (std::floor(b.y1 / h) - std::floor(b.y0 / h) + 1) <=
          kSegmentMostCells;
  if (!bCells) {
    for (size_t i = 0; i < m_nCount; ++i) out.push_back(i);
    return;
  }
  const long long cx0 = static_cast<long long>(std::floor(b.x0 / h)),
                  cx1 = static_cast<long long>(std::floor(b.x1 / h));
  const long long cy0 = static_cast<long long>(std::floor(b.y0 / h)),
                  cy1 = static_cast<long long>(std::floor(b.y1 / h));
  for (long long cx = cx0; cx <= cx1; ++cx) {
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), std::make_pair(nSegmentKey(cx, cy0), size_t{0}));
    for (; it != m_cells.end() && it->first <= nSegmentKey(cx, cy1); ++it) out.push_back(it->second);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}
