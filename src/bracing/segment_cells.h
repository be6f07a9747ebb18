// Segments kept in square cells by their boxes, so the segments a given one
// may cross are found among those whose boxes meet its own, not among all.
#pragma once

#include <utility>
#include <vector>

#include "geometry/line.h"

class CRSegmentCells {
 public:
  explicit CRSegmentCells(const std::vector<CGLine>& segments);
  // The indices, ascending, of the segments whose box meets the segment's
  // box; each box widened by as much as bSegIntersect lets a crossing lie
  // off the segment. Every segment the given one crosses is among them.
  void vNear(const CGLine& segment, std::vector<size_t>& out) const;

 private:
  size_t m_nCount = 0;
  // Every segment is answered: ends that are no finite numbers or lie very far out.
  bool m_bAll = false;
  double m_dCell = 1;
  // Cell key and segment index, ordered by key.
  std::vector<std::pair<long long, size_t>> m_cells;
};
