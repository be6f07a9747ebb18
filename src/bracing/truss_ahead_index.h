// Which truss a probe meets first: the document's trusses of one type index
// kept in a grid of square cells, so a probe looks only at the trusses in
// the cells its ray passes, nearest cells first, instead of at every truss.
#pragma once

#include <map>
#include <vector>

#include "geometry/point.h"

class CRTruss;
class CVogDoc;

class CRTrussAheadIndex {
 public:
  explicit CRTrussAheadIndex(CVogDoc& doc) : m_doc(doc) {}

  // The same truss as pFindTrussAhead: of the document's trusses of the
  // type index, the one whose segment the line through the point at the
  // angle cuts ahead of the point, nearest to it, the first in the
  // document's order among equally near ones.
  //
  // The grids stand for the document's trusses as they were when first
  // asked. Trusses appended since are tested one by one (and the grids
  // made again once there are many); when the list changed otherwise, the
  // grids are made again. The trusses themselves must not move meanwhile.
  CRTruss* pFind(int nTypeIndex, const CGPoint& pnt, double dAngle);

 private:
  struct CGrid {
    // The trusses of the type with their place in the document's list.
    std::vector<CRTruss*> trusses;
    std::vector<int> places;
    double x0 = 0, y0 = 0, dCell = 1;
    int nx = 0, ny = 0;
    // Cell k holds items[starts[k] .. starts[k + 1]), indices into trusses.
    std::vector<int> starts;
    std::vector<int> items;
    // The query that last tested each truss, so a truss lying in several
    // cells is tested once.
    std::vector<unsigned> stamps;
    // Some end was not a finite number: every truss is tested.
    bool bWalkAll = false;
  };

  bool bSnapshotValid() const;
  void vTakeSnapshot();
  CGrid& rGrid(int nTypeIndex);
  static void vBuild(CGrid& g);
  // The nearest hit in the grid: its truss index, or -1; dBest its distance.
  int nSearch(CGrid& g, const CGPoint& pnt, double dAngle, double& dBest);

  CVogDoc& m_doc;
  int m_nCount = -1;
  const void* m_pFirst = nullptr;
  const void* m_pLast = nullptr;
  std::map<int, CGrid> m_grids;
  unsigned m_nQuery = 0;
};
