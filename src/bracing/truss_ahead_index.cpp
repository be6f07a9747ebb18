#include "bracing/truss_ahead_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/truss_geometry_functions.h"
#include "truss/truss.h"

namespace {

// Each truss is entered in every cell its ends' box, widened by this, meets.
// A crossing the walk accepts lies within 0.05 of the segment and within
// rounding of the probe's line, so the cells the ray passes near it always
// hold the truss; and a cell entered farther along the ray than the nearest
// hit plus this cannot hold a nearer one.
constexpr double kAheadMargin = 8;
// Beyond this size, coordinates leave too little precision for the margin:
// such a grid tests every truss.
constexpr double kAheadLargest = 1e8;
// Trusses appended after the grids were made are tested one by one until
// there are more than this plus an eighth of those in the grids.
constexpr int kAheadTail = 64;

bool bAheadHit(const CRTruss& t, const CGPoint& pnt, double dAngle, double& d) {
  CGPoint x;
  if (!bCutSegByDir(t.pntGetEnd(0), t.pntGetEnd(1), pnt, dAngle, x) || !bIsOnPositiveSide(pnt, dAngle - 90, x))
    return false;
  d = pnt.dDist2D(x);
  return true;
}

bool bAheadFinite(const CGPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

bool CRTrussAheadIndex::bSnapshotValid() const {
  const CRTrussAr* pAll = m_doc.pGetTrussAr();
  if (!pAll || m_nCount < 0 || pAll->GetSize() < m_nCount) return false;
  if (m_nCount == 0) return true;
  return pAll->GetAt(0) == m_pFirst && pAll->GetAt(m_nCount - 1) == m_pLast;
}

void CRTrussAheadIndex::vTakeSnapshot() {
  const CRTrussAr* pAll = m_doc.pGetTrussAr();
  m_grids.clear();
  m_nCount = pAll ? pAll->GetSize() : 0;
  m_pFirst = m_nCount > 0 ? pAll->GetAt(0) : nullptr;
  m_pLast = m_nCount > 0 ? pAll->GetAt(m_nCount - 1) : nullptr;
}

CRTrussAheadIndex::CGrid& CRTrussAheadIndex::rGrid(int nTypeIndex) {
  auto it = m_grids.find(nTypeIndex);
  if (it != m_grids.end()) return it->second;
  CGrid& g = m_grids[nTypeIndex];
  const CRTrussAr* pAll = m_doc.pGetTrussAr();
  for (int i = 0; pAll && i < m_nCount; ++i) {
    auto* t = dynamic_cast<CRTruss*>(pAll->GetAt(i));
    if (!t || t->nGetTypeIndex(&m_doc) != nTypeIndex) continue;
    g.trusses.push_back(t);
    g.places.push_back(i);
  }
  vBuild(g);
  return g;
}

void CRTrussAheadIndex::vBuild(CGrid& g) {
  const int n = static_cast<int>(g.trusses.size());
  g.stamps.assign(g.trusses.size(), 0);
  if (n == 0) return;
  double dMinX = std::numeric_limits<double>::infinity(), dMinY = dMinX;
  double dMaxX = -dMinX, dMaxY = -dMinX;
  double dLengths = 0;
  for (const CRTruss* t : g.trusses) {
    const CGPoint a = t->pntGetEnd(0), b = t->pntGetEnd(1);
    if (!bAheadFinite(a) || !bAheadFinite(b)) {
      g.bWalkAll = true;
      return;
    }
    dMinX = std::min({dMinX, a.x, b.x});
    dMinY = std::min({dMinY, a.y, b.y});
    dMaxX = std::max({dMaxX, a.x, b.x});
    dMaxY = std::max({dMaxY, a.y, b.y});
    dLengths += std::hypot(b.x - a.x, b.y - a.y);
  }
  if (std::max({std::fabs(dMinX), std::fabs(dMinY), std::fabs(dMaxX), std::fabs(dMaxY)}) > kAheadLargest) {
    g.bWalkAll = true;
    return;
  }
  g.x0 = dMinX - kAheadMargin;
  g.y0 = dMinY - kAheadMargin;
  const double w = dMaxX - dMinX + 2 * kAheadMargin;
  const double h = dMaxY - dMinY + 2 * kAheadMargin;
  // About one truss to a cell, but no cell much shorter than a quarter of
  // an average truss, so a truss does not fill many cells.
  double dCell = std::max({std::sqrt(w * h / n), dLengths / n / 4, 1.0});
  while (std::ceil(w / dCell) * std::ceil(h / dCell) > 8.0 * n + 64) dCell *= 1.5;
  g.dCell = dCell;
  g.nx = std::max(1, static_cast<int>(std::ceil(w / dCell)));
  g.ny = std::max(1, static_cast<int>(std::ceil(h / dCell)));
  const auto cellOf = [&g](double v, double v0, int nCells) {
    return std::clamp(static_cast<int>(std::floor((v - v0) / g.dCell)), 0, nCells - 1);
  };
  const auto forCells = [&](const CRTruss& t, auto visit) {
    const CGPoint a = t.pntGetEnd(0), b = t.pntGetEnd(1);
    const int ix0 = cellOf(std::min(a.x, b.x) - kAheadMargin, g.x0, g.nx);
    const int ix1 = cellOf(std::max(a.x, b.x) + kAheadMargin, g.x0, g.nx);
    const int iy0 = cellOf(std::min(a.y, b.y) - kAheadMargin, g.y0, g.ny);
    const int iy1 = cellOf(std::max(a.y, b.y) + kAheadMargin, g.y0, g.ny);
    for (int iy = iy0; iy <= iy1; ++iy)
      for (int ix = ix0; ix <= ix1; ++ix) visit(iy * g.nx + ix);
  };
  g.starts.assign(static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny) + 1, 0);
  for (const CRTruss* t : g.trusses) forCells(*t, [&g](int k) { ++g.starts[static_cast<size_t>(k) + 1]; });
  for (size_t k = 1; k < g.starts.size(); ++k) g.starts[k] += g.starts[k - 1];
  g.items.resize(static_cast<size_t>(g.starts.back()));
  std::vector<int> fill(g.starts.begin(), g.starts.end() - 1);
  for (int i = 0; i < n; ++i)
    forCells(*g.trusses[static_cast<size_t>(i)], [&](int k) { g.items[static_cast<size_t>(fill[k]++)] = i; });
}

int CRTrussAheadIndex::nSearch(CGrid& g, const CGPoint& pnt, double dAngle, double& dBest) {
  int nBest = -1;
  if (++m_nQuery == 0) {
    // The count went round: no stamp of any grid may match a new query.
    for (auto& [nType, grid] : m_grids) std::fill(grid.stamps.begin(), grid.stamps.end(), 0u);
    m_nQuery = 1;
  }
  const auto offer = [&](int i) {
    double d = 0;
    if (!bAheadHit(*g.trusses[static_cast<size_t>(i)], pnt, dAngle, d)) return;
    if (nBest < 0 || d < dBest ||
        (d == dBest && g.places[static_cast<size_t>(i)] < g.places[static_cast<size_t>(nBest)])) {
      nBest = i;
      dBest = d;
    }
  };
  if (g.bWalkAll) {
    for (int i = 0; i < static_cast<int>(g.trusses.size()); ++i) offer(i);
    return nBest;
  }
  if (g.nx == 0) return -1;
  const double r = dDegToRad(dReduceAngle(dAngle));
  const double c = std::cos(r), s = std::sin(r);
  const double x1 = g.x0 + g.nx * g.dCell, y1 = g.y0 + g.ny * g.dCell;
  // The part of the line from just behind the point onwards within the grid.
  double tLo = -kAheadMargin, tHi = std::numeric_limits<double>::infinity();
  const auto clip = [&tLo, &tHi](double p, double d, double lo, double hi) {
    if (d == 0) return p >= lo && p <= hi;
    const double ta = (lo - p) / d, tb = (hi - p) / d;
    tLo = std::max(tLo, std::min(ta, tb));
    tHi = std::min(tHi, std::max(ta, tb));
    return tLo <= tHi;
  };
  if (!clip(pnt.x, c, g.x0, x1) || !clip(pnt.y, s, g.y0, y1)) return -1;
  const double inf = std::numeric_limits<double>::infinity();
  int ix = std::clamp(static_cast<int>(std::floor((pnt.x + tLo * c - g.x0) / g.dCell)), 0, g.nx - 1);
  int iy = std::clamp(static_cast<int>(std::floor((pnt.y + tLo * s - g.y0) / g.dCell)), 0, g.ny - 1);
  const int nStepX = c > 0 ? 1 : (c < 0 ? -1 : 0);
  const int nStepY = s > 0 ? 1 : (s < 0 ? -1 : 0);
  double tNextX = nStepX == 0 ? inf : (g.x0 + (ix + (nStepX > 0 ? 1 : 0)) * g.dCell - pnt.x) / c;
  double tNextY = nStepY == 0 ? inf : (g.y0 + (iy + (nStepY > 0 ? 1 : 0)) * g.dCell - pnt.y) / s;
  const double tStepX = nStepX == 0 ? inf : g.dCell / std::fabs(c);
  const double tStepY = nStepY == 0 ? inf : g.dCell / std::fabs(s);
  double tEnter = tLo;
  while (nBest < 0 || tEnter <= dBest + kAheadMargin) {
    const size_t k = static_cast<size_t>(iy) * static_cast<size_t>(g.nx) + static_cast<size_t>(ix);
    for (int j = g.starts[k]; j < g.starts[k + 1]; ++j) {
      const int i = g.items[static_cast<size_t>(j)];
      if (g.stamps[static_cast<size_t>(i)] == m_nQuery) continue;
      g.stamps[static_cast<size_t>(i)] = m_nQuery;
      offer(i);
    }
    if (tNextX < tNextY) {
      tEnter = tNextX;
      tNextX += tStepX;
      ix += nStepX;
      if (ix < 0 || ix >= g.nx) break;
    } else {
      tEnter = tNextY;
      tNextY += tStepY;
      iy += nStepY;
      if (iy < 0 || iy >= g.ny) break;
    }
    if (tEnter > tHi + kAheadMargin) break;
  }
  return nBest;
}

CRTruss* CRTrussAheadIndex::pFind(int nTypeIndex, const CGPoint& pnt, double dAngle) {
  const CRTrussAr* pAll = m_doc.pGetTrussAr();
  if (!pAll) return nullptr;
  if (!bAheadFinite(pnt) || !std::isfinite(dAngle) || std::fabs(pnt.x) > kAheadLargest ||
      std::fabs(pnt.y) > kAheadLargest)
    return pFindTrussAhead(m_doc, nTypeIndex, pnt, dAngle);
  if (!bSnapshotValid() || pAll->GetSize() - m_nCount > kAheadTail + m_nCount / 8) vTakeSnapshot();
  CGrid& g = rGrid(nTypeIndex);
  double dBest = 0;
  const int nBest = nSearch(g, pnt, dAngle, dBest);
  CRTruss* pBest = nBest >= 0 ? g.trusses[static_cast<size_t>(nBest)] : nullptr;
  // The trusses appended since come after every truss in the grid.
  for (int i = m_nCount; i < pAll->GetSize(); ++i) {
    auto* t = dynamic_cast<CRTruss*>(pAll->GetAt(i));
    double d = 0;
    if (!t || t->nGetTypeIndex(&m_doc) != nTypeIndex || !bAheadHit(*t, pnt, dAngle, d)) continue;
    if (!pBest || d < dBest) {
      pBest = t;
      dBest = d;
    }
  }
  return pBest;
}
