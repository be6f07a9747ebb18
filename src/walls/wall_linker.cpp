#include "walls/wall_linker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/obarray.h"
#include "walls/wall.h"

namespace {

// Beyond the hit test's reach: it finds points closer than 0.5 to a corner, a
// face segment or the axis, and the same-point test 0.5 along x and y.
constexpr double kReach = 1.0;
// The grid's cells follow the walls' usual length, within these bounds.
constexpr double kMinCell = 100.0;
constexpr double kMaxCell = 100000.0;
// An outline over more cells than this is looked at for every end instead.
constexpr int64_t kMaxCellsPerBox = 4096;
// Cell numbers stay within this; beyond it everything shares the edge cells.
constexpr double kCellLimit = 1099511627776.0;  // 2^40

bool bFinite(const CGPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void vSortUnique(std::vector<int>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

CRWallLinker::CRWallLinker(const CObArray& walls) {
  m_walls.reserve(static_cast<size_t>(walls.GetSize()));
  for (CObject* o : walls) m_walls.push_back(dynamic_cast<CRWall*>(o));
  std::vector<double> lengths;
  for (const CRWall* w : m_walls) {
    if (!w) continue;
    const double d = w->PntStart.dDist2D(w->PntEnd);
    if (std::isfinite(d)) lengths.push_back(d);
  }
  if (!lengths.empty()) {
    const auto mid = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
    std::nth_element(lengths.begin(), mid, lengths.end());
    m_dCell = std::clamp(*mid, kMinCell, kMaxCell);
  }
  const size_t n = m_walls.size();
  m_boxes.resize(n);
  m_cells.resize(n);
  m_bBoxed.assign(n, 0);
  m_links.assign(n, {nullptr, nullptr});
  m_linkedFrom.resize(n);
  m_ends.vReserve(2 * n);
  m_outlines.vReserve(4 * n);
  m_shapes.resize(n);
  m_bToFile.assign(n, 0);
  for (size_t k = 0; k < n; ++k)
    if (m_walls[k]) m_places.emplace_back(m_walls[k], static_cast<int>(k));
  std::sort(m_places.begin(), m_places.end());
  for (size_t k = 0; k < n; ++k) {
    const CRWall* w = m_walls[k];
    if (!w) continue;
    const int nPlace = static_cast<int>(k);
    // A point that is not finite is the same as no other point.
    for (int e = 0; e < 2; ++e)
      if (const CGPoint p = w->pntGetEnd(e); bFinite(p)) m_ends.vAdd(nKey(nCellOf(p.x), nCellOf(p.y)), nPlace);
  }
  for (size_t k = 0; k < n; ++k) {
    if (!m_walls[k]) continue;
    vTrackLinks(static_cast<int>(k));
    bShapeChanged(static_cast<int>(k));
  }
  for (size_t k = 0; k < n; ++k) vFile(static_cast<int>(k));
}

CRWallLinker::~CRWallLinker() = default;

bool CRWallLinker::bLinkNext() {
  if (m_nNext >= nGetCount()) return false;
  vLink(m_nNext++);
  return true;
}

void CRWallLinker::vLinkAll() {
  while (bLinkNext()) {
  }
}

int64_t CRWallLinker::nCellOf(double v) const {
  return static_cast<int64_t>(std::clamp(std::floor(v / m_dCell), -kCellLimit, kCellLimit));
}

uint64_t CRWallLinker::nKey(int64_t i, int64_t j) {
  // Two cells may share a key: every look-up tests what it finds.
  return static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(j);
}

// ---------------------------------------------------------------- linking

// The steps of CRWall::vAutoLink, each search over the walls near the end.
void CRWallLinker::vLink(int k) {
  CRWall* pWall = m_walls[static_cast<size_t>(k)];
  if (!pWall) return;
  CRWall& wall = *pWall;
  const CGPoint ends[2] = {wall.PntStart, wall.PntEnd};
  const bool bPointLike = ends[0].bSame2D(ends[1]);
  for (int n = 0; n < 2; ++n) {
    const int i = bPointLike ? n : (wall.PntStart.bSame2D(ends[n]) ? 0 : 1);
    if (wall.bIsLinked(i)) continue;
    const CGPoint p = wall.pntGetEnd(i);
    const int nCode = i == 0 ? 1 : 2;
    if (CRWall* w = pFreeEndAt(wall, i)) {
      m_changed.clear();
      w->vLinkTo(w->PntStart.bSame2D(p) ? 0 : 1, &wall, nCode, &m_changed);
      vRefile(m_changed);
      continue;
    }
    // Linking here changes only this wall and the walls already asked, so the
    // list stays right to its end.
    vFindFaceCandidates(p, wall);
    for (const int j : m_found) {
      CRWall* w = m_walls[static_cast<size_t>(j)];
      CGPoint q = p;
      const CRWall* const before[2] = {w->pGetLink(0), w->pGetLink(1)};
      ++m_nProbes;
      const short nHit = w->nSnapOnWall(q, -9999.0);
      if (w->pGetLink(0) != before[0] || w->pGetLink(1) != before[1]) {
        m_changed.assign(1, w);
        vRefile(m_changed);
      }
      if (nHit != 3) continue;
      m_changed.clear();
      wall.vLinkTo(i, w, 3, &m_changed);
      vRefile(m_changed);
    }
  }
}

CRWall* CRWallLinker::pFreeEndAt(const CRWall& wall, int nEnd) {
  const CGPoint p = wall.pntGetEnd(nEnd);
  if (!bFinite(p)) return nullptr;
  m_near.clear();
  for (int64_t i = nCellOf(p.x - kReach); i <= nCellOf(p.x + kReach); ++i)
    for (int64_t j = nCellOf(p.y - kReach); j <= nCellOf(p.y + kReach); ++j)
      m_ends.vForEach(nKey(i, j), [this](int k) { m_near.push_back(k); });
  vSortUnique(m_near);
  for (int nPass = 0; nPass < 2; ++nPass) {
    for (const int k : m_near) {
      CRWall* w = m_walls[static_cast<size_t>(k)];
      if (w == &wall) continue;
      const int nPreferred = w->nDir == wall.nDir ? 1 - nEnd : nEnd;
      const int e = nPass == 0 ? nPreferred : 1 - nPreferred;
      if (w->pntGetEnd(e).bSame2D(p) && !w->bIsLinked(e)) return w;
    }
  }
  return nullptr;
}

void CRWallLinker::vFindFaceCandidates(const CGPoint& p, const CRWall& wall) {
  vFileMarked();
  m_found.assign(m_letGo.begin(), m_letGo.end());
  m_found.insert(m_found.end(), m_everywhere.begin(), m_everywhere.end());
  // A point that is not finite lies on no finite outline.
  if (bFinite(p))
    m_outlines.vForEach(nKey(nCellOf(p.x), nCellOf(p.y)), [&](int k) {
      if (m_bBoxed[static_cast<size_t>(k)] && m_boxes[static_cast<size_t>(k)].bContains(p)) m_found.push_back(k);
    });
  vSortUnique(m_found);
  std::erase_if(m_found, [&](int k) { return m_walls[static_cast<size_t>(k)] == &wall; });
}

// ---------------------------------------------------------------- filing

void CRWallLinker::vRefile(const std::vector<CRWall*>& changed) {
  for (const CRWall* c : changed) vForEachPlace(c, [this](int k) { vTrackLinks(k); });
  for (const CRWall* c : changed) {
    // The corners of the walls linked to this one stand on its faces: they
    // move when it turns round or takes the other side (a wall outside the
    // batch is not watched: they are filed again whatever changed).
    bool bMoved = true;
    vForEachPlace(c, [&](int k) {
      vMarkForFiling(k);
      bMoved = bShapeChanged(k);
    });
    if (bMoved) LinkedFrom(c).vForEach([this](int k) { vMarkForFiling(k); });
  }
}

void CRWallLinker::vMarkForFiling(int k) {
  char& bMarked = m_bToFile[static_cast<size_t>(k)];
  if (bMarked) return;
  bMarked = 1;
  m_toFile.push_back(k);
}

void CRWallLinker::vFileMarked() {
  for (const int k : m_toFile) {
    m_bToFile[static_cast<size_t>(k)] = 0;
    vFile(k);
  }
  m_toFile.clear();
}

CRWallLinker::CRLinkedFrom& CRWallLinker::LinkedFrom(const CRWall* p) {
  CRLinkedFrom* pFrom = nullptr;
  vForEachPlace(p, [&](int k) { pFrom = &m_linkedFrom[static_cast<size_t>(k)]; });
  return pFrom ? *pFrom : m_linkedFromOutside[p];
}

void CRWallLinker::vTrackLinks(int k) {
  const CRWall* w = m_walls[static_cast<size_t>(k)];
  std::array<CRWall*, 2>& known = m_links[static_cast<size_t>(k)];
  const std::array<CRWall*, 2> now = {w->pGetLink(0), w->pGetLink(1)};
  // Turned round, a wall points at the same walls.
  if (now == known || (now[0] == known[1] && now[1] == known[0])) {
    known = now;
    return;
  }
  for (const CRWall* p : known)
    if (p) LinkedFrom(p).vRemove(k);
  for (const CRWall* p : now)
    if (p) LinkedFrom(p).vAdd(k);
  known = now;
}

bool CRWallLinker::bShapeChanged(int k) {
  const CRWall* w = m_walls[static_cast<size_t>(k)];
  CRShape& known = m_shapes[static_cast<size_t>(k)];
  // Compared as stored: a point that is not finite stays the same too.
  const bool bSame = std::memcmp(&known.start, &w->PntStart, sizeof(CGPoint)) == 0 &&
                     std::memcmp(&known.end, &w->PntEnd, sizeof(CGPoint)) == 0 && known.nDir == w->nDir;
  known = {w->PntStart, w->PntEnd, w->nDir};
  return !bSame;
}

void CRWallLinker::vFile(int k) {
  const size_t u = static_cast<size_t>(k);
  const CRWall* w = m_walls[u];
  if (!w) return;
  ++m_nFilings;
  if (w->bGetOutlinePoints(m_outline))
    m_letGo.erase(k);
  else
    m_letGo.insert(k);
  CRBox box;
  bool bBoxable = true;
  for (size_t n = 0; n < m_outline.size() && bBoxable; ++n) {
    const CGPoint& c = m_outline[n];
    bBoxable = bFinite(c);
    if (n == 0) {
      box = {c.x, c.y, c.x, c.y};
    } else {
      box.x0 = std::min(box.x0, c.x);
      box.y0 = std::min(box.y0, c.y);
      box.x1 = std::max(box.x1, c.x);
      box.y1 = std::max(box.y1, c.y);
    }
  }
  box = {box.x0 - kReach, box.y0 - kReach, box.x1 + kReach, box.y1 + kReach};
  CRCells cells;
  if (bBoxable) {
    cells = {nCellOf(box.x0), nCellOf(box.y0), nCellOf(box.x1), nCellOf(box.y1)};
    const int64_t nAcross = cells.i1 - cells.i0 + 1;
    const int64_t nDown = cells.j1 - cells.j0 + 1;
    bBoxable = nAcross <= kMaxCellsPerBox && nDown <= kMaxCellsPerBox && nAcross * nDown <= kMaxCellsPerBox;
  }
  if (!bBoxable) {
    m_bBoxed[u] = 0;
    m_everywhere.insert(k);
    return;
  }
  m_everywhere.erase(k);
  // The cells the wall is filed in already keep it; stale ones are passed
  // over by the box test.
  const CRCells old = m_bBoxed[u] ? m_cells[u] : CRCells{};
  for (int64_t i = cells.i0; i <= cells.i1; ++i)
    for (int64_t j = cells.j0; j <= cells.j1; ++j)
      if (!old.bHas(i, j)) m_outlines.vAdd(nKey(i, j), k);
  m_boxes[u] = box;
  m_cells[u] = cells;
  m_bBoxed[u] = 1;
}

// ---------------------------------------------------------------- lists

void CRWallLinker::CRLinkedFrom::vAdd(int k) {
  if (n < 4)
    anNear[static_cast<size_t>(n++)] = k;
  else
    more.push_back(k);
}

void CRWallLinker::CRLinkedFrom::vRemove(int k) {
  for (int i = 0; i < n; ++i) {
    if (anNear[static_cast<size_t>(i)] != k) continue;
    // The last of the near ones, or the first of the others, takes its place.
    if (!more.empty()) {
      anNear[static_cast<size_t>(i)] = more.back();
      more.pop_back();
    } else {
      anNear[static_cast<size_t>(i)] = anNear[static_cast<size_t>(n - 1)];
      --n;
    }
    return;
  }
  if (const auto it = std::find(more.begin(), more.end(), k); it != more.end()) more.erase(it);
}

size_t CRWallLinker::CRCellIndex::nSlot(uint64_t nKey) const {
  // The finishing mix of splitmix64 spreads neighbouring cells.
  uint64_t h = nKey;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
  h ^= h >> 31;
  const size_t nMask = m_slots.size() - 1;
  size_t i = static_cast<size_t>(h) & nMask;
  while (m_slots[i].nHead >= 0 && m_slots[i].nKey != nKey) i = (i + 1) & nMask;
  return i;
}

int CRWallLinker::CRCellIndex::nHead(uint64_t nKey) const {
  if (m_slots.empty()) return -1;
  const CRSlot& slot = m_slots[nSlot(nKey)];
  return slot.nHead >= 0 && slot.nKey == nKey ? slot.nHead : -1;
}

void CRWallLinker::CRCellIndex::vReserve(size_t nEntries) {
  m_entries.reserve(nEntries);
  size_t nSlots = 64;
  while (nSlots < 2 * nEntries) nSlots *= 2;
  std::vector<CRSlot> old(nSlots);
  old.swap(m_slots);
  for (const CRSlot& slot : old)
    if (slot.nHead >= 0) m_slots[nSlot(slot.nKey)] = slot;
}

void CRWallLinker::CRCellIndex::vAdd(uint64_t nKey, int nPlace) {
  if (2 * (m_nUsed + 1) > m_slots.size()) {
    std::vector<CRSlot> old(std::max<size_t>(64, 2 * m_slots.size()));
    old.swap(m_slots);
    for (const CRSlot& slot : old)
      if (slot.nHead >= 0) m_slots[nSlot(slot.nKey)] = slot;
  }
  CRSlot& slot = m_slots[nSlot(nKey)];
  if (slot.nHead < 0) {
    slot.nKey = nKey;
    ++m_nUsed;
  }
  m_entries.push_back({nPlace, slot.nHead});
  slot.nHead = static_cast<int>(m_entries.size() - 1);
}
