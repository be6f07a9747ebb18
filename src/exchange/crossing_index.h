// The outer lines of a project's trusses, filed in a grid of square plan
// cells, so that the trusses a line may cross are found without testing every
// truss of the project, and the trusses of each design name: writing the
// exchange files of all trusses then grows with their number instead of its
// square.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/line.h"
#include "platform/tstring.h"

class CObArray;
class CObject;
class CRTruss;

class CRCrossingIndex {
 public:
  explicit CRCrossingIndex(const CObArray& trusses);

  // Still built from this array: the same size and the same first and last
  // objects (a truss added or removed shows; the trusses stand still while
  // a batch writes their files).
  bool bBuiltFrom(const CObArray& trusses) const;
  // The positions in the array, ascending, of every truss whose outer line
  // may cross the segment (a superset: the caller tests the crossing).
  void vCandidates(const CGLine& line, std::vector<int>& out) const;
  // The outer line of the truss at a position: its outer end points.
  const CGLine& OuterLine(int i) const { return m_lines[static_cast<size_t>(i)]; }
  const CRTruss* pGetTruss(int i) const { return m_trusses[static_cast<size_t>(i)]; }
  int nGetSize() const { return static_cast<int>(m_trusses.size()); }
  // The positions of the trusses of main type 4 (beams), ascending.
  const std::vector<int>& Beams() const { return m_beams; }
  // The position of an object in the array; -1 when it is not there.
  int nFind(const void* pObject) const;
  // The positions, ascending, of the trusses of a design name (any case).
  const std::vector<int>& OfDesign(const CString& sDesignName) const;

 private:
  struct Cells {
    int64_t x0, y0, x1, y1;
  };
  // The cells a box covers; false when it is too wide to file cell by cell.
  static bool bCellsOf(double xMin, double yMin, double xMax, double yMax, Cells& cells);
  static uint64_t nKey(int64_t x, int64_t y);

  const CObArray* m_pArray = nullptr;
  std::vector<const CObject*> m_objects;
  std::vector<const CRTruss*> m_trusses;
  std::vector<CGLine> m_lines;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
  // Lines too long (or not finite) to file: candidates for every query.
  std::vector<int> m_wide;
  std::vector<int> m_beams;
  std::unordered_map<const void*, int> m_positions;
  std::unordered_map<std::string, std::vector<int>> m_designs;
};
