// Which of many lines lies nearest a point: the lines ordered by their
// place across the first one, so a question looks outwards from the point's
// own place and stops where no line farther across can come as near.
#pragma once

#include <utility>
#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"

class CRNearestLineIndex {
 public:
  explicit CRNearestLineIndex(std::vector<CGLine> lines);
  // The first of the lines (in their order) whose distance to the point
  // (CGLine::dDistToLine) is smallest; -1 without lines.
  int nNearest(const CGPoint& pnt) const;
  // The same by testing every line.
  static int nNearestByWalk(const std::vector<CGLine>& lines, const CGPoint& pnt);

 private:
  std::vector<CGLine> m_lines;
  // Every line is tested: ends that are no finite numbers or lie very far out.
  bool m_bWalkAll = false;
  // The frame of the first line as the distance sees it: along (t) and across (n).
  double m_tx = 1, m_ty = 0, m_nx = 0, m_ny = 1;
  // The largest turn of a line from the first: its cosine's smallest and
  // sine's largest value.
  double m_dCosMin = 1, m_dSinMax = 0;
  double m_dMinAlong = 0, m_dMaxAlong = 0;
  double m_dSlack = 0;
  // Each line's place across, with its index, ascending.
  std::vector<std::pair<double, int>> m_across;
};
