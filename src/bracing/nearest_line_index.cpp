#include "bracing/nearest_line_index.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this size coordinates leave too little precision for the bounds.
constexpr double kNearestLargest = 1e8;

// The line the distance measures against: one whose ends differ by at most
// this across x or y is taken as lying exactly along the other axis through
// its end with the smaller x (see bPerpFootXY).
constexpr double kNearestAxisTol = 0.00001;

struct CNearestFrame {
  double ax, ay, tx, ty;
};

CNearestFrame frameOf(const CGLine& l) {
  double x1 = l.m_pntStart.x, y1 = l.m_pntStart.y, x2 = l.m_pntEnd.x, y2 = l.m_pntEnd.y;
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (std::fabs(y2 - y1) <= kNearestAxisTol) return {x1, y1, 1, 0};
  if (std::fabs(x2 - x1) <= kNearestAxisTol) return {x1, y1, 0, 1};
  const double d = std::hypot(x2 - x1, y2 - y1);
  return {x1, y1, (x2 - x1) / d, (y2 - y1) / d};
}

}  // namespace

CRNearestLineIndex::CRNearestLineIndex(std::vector<CGLine> lines) : m_lines(std::move(lines)) {
  if (m_lines.empty()) return;
  double dLargest = 0;
  for (const CGLine& l : m_lines)
    for (const CGPoint& p : {l.m_pntStart, l.m_pntEnd}) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) m_bWalkAll = true;
      dLargest = std::max({dLargest, std::fabs(p.x), std::fabs(p.y)});
    }
  if (m_bWalkAll || dLargest > kNearestLargest) {
    m_bWalkAll = true;
    return;
  }
  const CNearestFrame f0 = frameOf(m_lines[0]);
  m_tx = f0.tx, m_ty = f0.ty, m_nx = -f0.ty, m_ny = f0.tx;
  m_across.reserve(m_lines.size());
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const CNearestFrame f = frameOf(m_lines[i]);
    const double c = std::fabs(f.tx * m_tx + f.ty * m_ty);
    const double s = std::fabs(f.tx * m_ty - f.ty * m_tx);
    m_dCosMin = std::min(m_dCosMin, c);
    m_dSinMax = std::max(m_dSinMax, s);
    const double t = f.ax * m_tx + f.ay * m_ty;
    m_dMinAlong = i == 0 ? t : std::min(m_dMinAlong, t);
    m_dMaxAlong = i == 0 ? t : std::max(m_dMaxAlong, t);
    m_across.emplace_back(f.ax * m_nx + f.ay * m_ny, static_cast<int>(i));
  }
  std::sort(m_across.begin(), m_across.end());
  // Rounding in the distances and in the frames, with room to spare.
  m_dSlack = 1e-6 * (1 + dLargest);
}

int CRNearestLineIndex::nNearestByWalk(const std::vector<CGLine>& lines, const CGPoint& pnt) {
  int b = -1;
  double dBest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const double d = lines[i].dDistToLine(pnt);
    if (i == 0 || d < dBest) b = static_cast<int>(i), dBest = d;
  }
  return b;
}

int CRNearestLineIndex::nNearest(const CGPoint& pnt) const {
  if (m_lines.empty()) return -1;
  if (m_bWalkAll || !std::isfinite(pnt.x) || !std::isfinite(pnt.y) || std::fabs(pnt.x) > kNearestLargest ||
      std::fabs(pnt.y) > kNearestLargest)
    return nNearestByWalk(m_lines, pnt);
  // A line at distance a across the first line's frame from the point, and
  // at most dAlong from it along that frame, lies at least
  // a * cos - dAlong * sin from it, less rounding.
  const double u = pnt.x * m_nx + pnt.y * m_ny;
  const double t = pnt.x * m_tx + pnt.y * m_ty;
  const double dAlong = std::max(std::fabs(t - m_dMinAlong), std::fabs(t - m_dMaxAlong));
  const double dLoss = dAlong * m_dSinMax + m_dSlack;
  int b = -1;
  double dBest = 0;
  const auto offer = [&](int i) {
    const double d = m_lines[static_cast<size_t>(i)].dDistToLine(pnt);
    // Equally near: the first in the lines' order.
    if (b < 0 || d < dBest || (d == dBest && i < b)) b = i, dBest = d;
  };
  const auto first = std::lower_bound(m_across.begin(), m_across.end(), std::make_pair(u, -1));
  long hi = first - m_across.begin();
  long lo = hi - 1;
  const long n = static_cast<long>(m_across.size());
  while (lo >= 0 || hi < n) {
    const double dLo = lo >= 0 ? u - m_across[static_cast<size_t>(lo)].first : HUGE_VAL;
    const double dHi = hi < n ? m_across[static_cast<size_t>(hi)].first - u : HUGE_VAL;
    const double dNext = std::min(dLo, dHi);
    if (b >= 0 && dNext * m_dCosMin - dLoss > dBest) break;
    if (dLo <= dHi)
      offer(m_across[static_cast<size_t>(lo--)].second);
    else
      offer(m_across[static_cast<size_t>(hi++)].second);
  }
  // A distance that is no number keeps the walk's own answer.
  if (b >= 0 && std::isnan(dBest)) return nNearestByWalk(m_lines, pnt);
  return b;
}
