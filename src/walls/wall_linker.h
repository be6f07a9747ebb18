// CRWallLinker: links the walls of a batch to each other (a macro run's new
// walls), wall by wall in the batch's order, with exactly the links, turns
// and sides that each wall's vAutoLink over the whole batch gives, while
// looking only at walls near the end being linked.
//
// vAutoLink asks every wall of the array for every end, which made a run of
// 16,000 walls take minutes. What it finds depends on two kinds of wall: one
// with a free end at the same point (a corner), found through a grid of the
// walls' end points, and one whose outline the end lies on (a T-joint), found
// through a grid of each wall's outline box: the axis and every corner set it
// hit-tests, linked and free, widened by more than the hit test's reach.
// Linking turns walls round, changes their side and links, and with them
// their outlines, and a wall turned round or on its other side moves the
// corners of the walls linked to it; the linker files those walls again
// before it next looks up outlines (a long chain turned round at every other
// wall is filed once, not once per turn). A wall whose box has points that
// are not finite, or spans too many cells, is looked at for every end.
//
// Working out a wall's corners lets go of a T-joint that finds no face to
// abut on (CRWall::vEndCorners), and vAutoLink works out the corners of every
// wall it asks. A wall in that state is therefore asked for every end, in
// batch order among the others, as vAutoLink would ask it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/point.h"

class CObArray;
class CRWall;

class CRWallLinker {
 public:
  // The walls of the array in its order; other objects and empty places are
  // passed over as vAutoLink passes them over.
  explicit CRWallLinker(const CObArray& walls);
  ~CRWallLinker();
  CRWallLinker(const CRWallLinker&) = delete;
  CRWallLinker& operator=(const CRWallLinker&) = delete;

  // Places of the batch, and how many of them are done.
  int nGetCount() const { return static_cast<int>(m_walls.size()); }
  int nGetDone() const { return m_nNext; }
  // Links the free ends of the next wall; false when none is left.
  bool bLinkNext();
  void vLinkAll();

  // How many walls were asked for a T-joint so far (the hit tests run).
  long long nGetProbes() const { return m_nProbes; }
  // How many times walls' outlines were filed so far, the first time included.
  long long nGetFilings() const { return m_nFilings; }

 private:
  struct CRBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool bContains(const CGPoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  };
  struct CRCells {
    int64_t i0 = 0, j0 = 0, i1 = -1, j1 = -1;
    bool bHas(int64_t i, int64_t j) const { return i >= i0 && i <= i1 && j >= j0 && j <= j1; }
  };
  // Places by grid cell: open addressing over the cells, their lists in one
  // pool, so that filing a wall allocates nothing of its own.
  class CRCellIndex {
   public:
    void vAdd(uint64_t nKey, int nPlace);
    // Room for so many entries in about as many cells.
    void vReserve(size_t nEntries);
    template <class F>
    void vForEach(uint64_t nKey, F f) const {
      for (int e = nHead(nKey); e >= 0; e = m_entries[static_cast<size_t>(e)].nNext)
        f(m_entries[static_cast<size_t>(e)].nPlace);
    }

   private:
    struct CRSlot {
      uint64_t nKey = 0;
      int nHead = -1;  // -1: an empty slot
    };
    struct CREntry {
      int nPlace;
      int nNext;
    };
    size_t nSlot(uint64_t nKey) const;
    int nHead(uint64_t nKey) const;
    std::vector<CRSlot> m_slots;
    std::vector<CREntry> m_entries;
    size_t m_nUsed = 0;
  };
  // The places whose links point at a wall; most walls have a few.
  struct CRLinkedFrom {
    std::array<int, 4> anNear{};
    int n = 0;
    std::vector<int> more;
    void vAdd(int k);
    void vRemove(int k);
    template <class F>
    void vForEach(F f) const {
      for (int i = 0; i < n && i < 4; ++i) f(anNear[static_cast<size_t>(i)]);
      for (const int k : more) f(k);
    }
  };

  void vLink(int k);
  CRWall* pFreeEndAt(const CRWall& wall, int nEnd);
  // The walls to ask for a T-joint at p, in batch order, into m_found.
  void vFindFaceCandidates(const CGPoint& p, const CRWall& wall);
  // After walls changed: the links they point along, and the outlines of
  // them and of every wall linked to them, filed again before the outlines
  // are next looked up.
  void vRefile(const std::vector<CRWall*>& changed);
  void vMarkForFiling(int k);
  void vFileMarked();
  void vFile(int k);
  void vTrackLinks(int k);
  // False when the wall at k has the ends and side it had when last asked.
  bool bShapeChanged(int k);
  CRLinkedFrom& LinkedFrom(const CRWall* p);
  template <class F>
  void vForEachPlace(const CRWall* p, F f) const {
    auto it = std::lower_bound(m_places.begin(), m_places.end(), std::make_pair(p, 0));
    for (; it != m_places.end() && it->first == p; ++it) f(it->second);
  }
  int64_t nCellOf(double v) const;
  static uint64_t nKey(int64_t i, int64_t j);

  std::vector<CRWall*> m_walls;
  // (wall, place), sorted: a wall named twice in the batch is asked twice.
  std::vector<std::pair<const CRWall*, int>> m_places;
  int m_nNext = 0;
  double m_dCell = 1000.0;
  CRCellIndex m_ends;
  CRCellIndex m_outlines;
  std::vector<CRBox> m_boxes;
  std::vector<CRCells> m_cells;
  std::vector<char> m_bBoxed;
  std::set<int> m_everywhere;
  // Walls whose corners, worked out, would let a T-joint go.
  std::set<int> m_letGo;
  // The links each place last had, and the places whose links point at each
  // place's wall (or at a wall outside the batch).
  std::vector<std::array<CRWall*, 2>> m_links;
  // What of each place's wall its neighbours' corners stand on, as last seen:
  // its ends and its side (linking changes nothing else of it).
  struct CRShape {
    CGPoint start;
    CGPoint end;
    short nDir = 0;
  };
  std::vector<CRShape> m_shapes;
  std::vector<CRLinkedFrom> m_linkedFrom;
  std::unordered_map<const CRWall*, CRLinkedFrom> m_linkedFromOutside;
  // Scratch lists, kept to spare allocations.
  std::vector<CRWall*> m_changed;
  std::vector<CGPoint> m_outline;
  std::vector<int> m_near;
  std::vector<int> m_found;
  // Places whose outlines changed since they were filed: a chain turned
  // round again and again is filed once, when it is looked at.
  std::vector<int> m_toFile;
  std::vector<char> m_bToFile;
  long long m_nProbes = 0;
  long long m_nFilings = 0;
};
