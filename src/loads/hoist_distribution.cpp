// The distribution of a hoist load line onto the trusses it meets: a point
// load on every truss it crosses (the line load of the stretches half-way to
// the neighbouring crossings, and beyond the outermost crossings the load up
// to the next truss along the chain) and a distributed load on every truss
// that runs along it.
#include <algorithm>
#include <cmath>
#include <functional>

#include "document/common.h"
#include "document/vogdoc.h"
#include "geometry/line_touch.h"
#include "geometry/plane.h"
#include "loads/end_supports.h"
#include "loads/hoist_line.h"
#include "model/common_settings.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_pair.h"

namespace {

// Two ends of lines meet when they coincide within 0.5 in x and y.
bool bMeets(const CGLine& line, const CGPoint& pnt) { return line.bIsEnd(pnt); }

CGPoint pntFarEnd(const CGLine& line, const CGPoint& near) {
  return line.m_pntStart.bSame2D(near) ? line.m_pntEnd : line.m_pntStart;
}

// The point at a plan distance from the line's start towards its end.
CGPoint pntAlong(const CGLine& line, double d) {
  const double dLen = line.dLength2D();
  if (dLen == 0) return line.m_pntStart;
  const CGPoint v = line.m_pntEnd - line.m_pntStart;
  return line.m_pntStart + CGPoint(v.x * d / dLen, v.y * d / dLen, v.z * d / dLen);
}

// A stretch of the chain beyond a line end: the stretch, its line and the
// truss that ends it (none: it runs to a free end).
struct CRIntervalData {
  CGLine stretch;
  const CRHoistLoadLine* pLine = nullptr;
  const CRTruss* pTruss = nullptr;
};

}  // namespace

CGLine lnOuterLineOf(const CRTruss& truss) {
  CGLine line;
  if (truss.bGetOuterLine(line)) return line;
  return truss.lnGetLine();
}

// ---------------------------------------------------------------- chains

CGPoint CRHoistLoadLineAr::pntGetStart() const {
  if (GetSize() == 0) return CGPoint();
  const CGLine first = pGetLine(0)->lnGetLine();
  if (GetSize() == 1) return first.m_pntStart;
  return pGetLine(1)->lnGetLine().bIsEnd(first.m_pntStart) ? first.m_pntEnd : first.m_pntStart;
}

double CRHoistLoadLineAr::dLength() const {
  double d = 0;
  for (int i = 0; i < GetSize(); ++i) d += pGetLine(i)->lnGetLine().dLength2D();
  return d;
}

double CRHoistLoadLineAr::dDistAlong(const CGPoint& pnt) const {
  double dSum = 0;
  CGPoint cur = pntGetStart();
  for (int i = 0; i < GetSize(); ++i) {
    const CGLine line = pGetLine(i)->lnGetLine();
    if (line.bOnLine(pnt)) return dSum + cur.dDist2D(pnt);
    dSum += line.dLength2D();
    cur = line.m_pntStart.bSame2D(cur) ? line.m_pntEnd : line.m_pntStart;
  }
  return dSum;
}

std::vector<std::unique_ptr<CRHoistLoadLineAr>> vGroupHoistLinesByName(const CObArray& lines) {
  std::vector<CRHoistLoadLine*> remaining;
  for (CObject* p : lines)
    if (auto* pLine = dynamic_cast<CRHoistLoadLine*>(p)) remaining.push_back(pLine);
  std::vector<std::unique_ptr<CRHoistLoadLineAr>> groups;
  while (!remaining.empty()) {
    auto group = std::make_unique<CRHoistLoadLineAr>();
    group->Add(remaining.front());
    remaining.erase(remaining.begin());
    for (bool bFound = true; bFound;) {
      bFound = false;
      for (int i = static_cast<int>(remaining.size()) - 1; i >= 0 && !bFound; --i)
        for (int k = 0; k < group->GetSize(); ++k)
          if (remaining[i]->sName.CompareNoCase(group->pGetLine(k)->sName) == 0) {
            group->Add(remaining[i]);
            remaining.erase(remaining.begin() + i);
            bFound = true;
            break;
          }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

void vDivideSegment(const CGLine& segment, double dSpacing, std::vector<CGPoint>& points) {
  const double dLen = segment.dLength2D();
  points.push_back(segment.m_pntStart);
  if (dLen <= 0) return;
  const double n = dSpacing > 0 ? std::floor(dLen / dSpacing) : 0;
  // A segment shorter than the tolerance of a whole spacing has no step in
  // between: n would be 0 and the step L / n a division by zero.
  if (n < 1 && dLen < 0.1) {
    points.push_back(segment.m_pntEnd);
    return;
  }
  const double dStep = std::fabs(n * dSpacing - dLen) < 0.1 ? dLen / n : dLen / (n + 1);
  const int nSteps = static_cast<int>(std::lround(dLen / dStep));
  for (int k = 1; k < nSteps; ++k) points.push_back(pntAlong(segment, k * dStep));
  points.push_back(segment.m_pntEnd);
}

// ---------------------------------------------------------------- the trusses near a line

namespace {
// The index living now; an index made while another lives hides it.
const CRHoistTrussIndex* g_pHoistIndex = nullptr;
// A box over more grid cells than this is kept in a list of its own.
constexpr long long kHoistMaxCellsPerBox = 4096;
}  // namespace

CRHoistTrussIndex::CRHoistTrussIndex(const CObArray& trusses)
    : m_pArray(&trusses), m_nSize(static_cast<size_t>(trusses.GetSize())), m_pOuter(g_pHoistIndex) {
  double dSum = 0;
  for (CObject* p : trusses) {
    auto* pTruss = dynamic_cast<CRTruss*>(p);
    if (!pTruss) continue;
    const CGLine lines[] = {pTruss->lnGetLine(), lnOuterLineOf(*pTruss), lnFaceLine(*pTruss, 0),
                            lnFaceLine(*pTruss, 2)};
    CBox b{lines[0].m_pntStart.x, lines[0].m_pntStart.y, lines[0].m_pntStart.x, lines[0].m_pntStart.y};
    for (const CGLine& l : lines)
      for (const CGPoint& e : {l.m_pntStart, l.m_pntEnd}) {
        b.x0 = std::min(b.x0, e.x);
        b.y0 = std::min(b.y0, e.y);
        b.x1 = std::max(b.x1, e.x);
        b.y1 = std::max(b.y1, e.y);
      }
    // A truss lying along a line counts up to half its plan width and 0.9
    // off it; a crossing or touching end within 0.05.
    const double r = std::fabs(pTruss->dGetPlanWidth()) / 2 + 1;
    b = {b.x0 - r, b.y0 - r, b.x1 + r, b.y1 + r};
    if (!(std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1))) {
      m_huge.push_back(m_trusses.size());
    }
    m_trusses.push_back(pTruss);
    m_boxes.push_back(b);
    if (std::isfinite(b.x1 - b.x0) && std::isfinite(b.y1 - b.y0)) dSum += std::max(b.x1 - b.x0, b.y1 - b.y0);
  }
  // Cells about the size of a typical truss keep both the cells per truss
  // and the trusses per cell small.
  if (!m_trusses.empty()) m_dCell = std::max(500.0, dSum / static_cast<double>(m_trusses.size()));
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    if (!m_huge.empty() && std::binary_search(m_huge.begin(), m_huge.end(), i)) continue;
    long long i0 = 0, j0 = 0, i1 = 0, j1 = 0;
    vCells(m_boxes[i], i0, j0, i1, j1);
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > kHoistMaxCellsPerBox) {
      m_huge.insert(std::upper_bound(m_huge.begin(), m_huge.end(), i), i);
      continue;
    }
    for (long long a = i0; a <= i1; ++a)
      for (long long c = j0; c <= j1; ++c) m_grid[(a << 32) ^ (c & 0xffffffffLL)].push_back(i);
  }
  g_pHoistIndex = this;
}

CRHoistTrussIndex::~CRHoistTrussIndex() { g_pHoistIndex = m_pOuter; }

const CRHoistTrussIndex* CRHoistTrussIndex::pFor(const CObArray& trusses) {
  for (const CRHoistTrussIndex* p = g_pHoistIndex; p; p = p->m_pOuter)
    if (p->m_pArray == &trusses) return p->m_nSize == static_cast<size_t>(trusses.GetSize()) ? p : nullptr;
  return nullptr;
}

void CRHoistTrussIndex::vCells(const CBox& b, long long& i0, long long& j0, long long& i1, long long& j1) const {
  // Far coordinates are held to a range whose cells still fit the keys.
  const auto cell = [&](double d) {
    return static_cast<long long>(std::floor(std::clamp(d / m_dCell, -1.0e9, 1.0e9)));
  };
  i0 = cell(b.x0);
  j0 = cell(b.y0);
  i1 = cell(b.x1);
  j1 = cell(b.y1);
}

void CRHoistTrussIndex::vNear(const CGLine& segment, std::vector<CRTruss*>& out) const {
  out.clear();
  const CBox q{std::min(segment.m_pntStart.x, segment.m_pntEnd.x), std::min(segment.m_pntStart.y, segment.m_pntEnd.y),
               std::max(segment.m_pntStart.x, segment.m_pntEnd.x), std::max(segment.m_pntStart.y, segment.m_pntEnd.y)};
  long long i0 = 0, j0 = 0, i1 = 0, j1 = 0;
  vCells(q, i0, j0, i1, j1);
  std::vector<size_t> found(m_huge);
  const auto bMeetsBox = [&](const CBox& m) { return m.x1 >= q.x0 && m.x0 <= q.x1 && m.y1 >= q.y0 && m.y0 <= q.y1; };
  if (!(std::isfinite(q.x0) && std::isfinite(q.y0) && std::isfinite(q.x1) && std::isfinite(q.y1)) ||
      (i1 - i0 + 1) * (j1 - j0 + 1) > static_cast<long long>(m_grid.size()) + kHoistMaxCellsPerBox) {
    // A line over more cells than the grid holds looks at every box.
    for (size_t k = 0; k < m_boxes.size(); ++k)
      if (bMeetsBox(m_boxes[k])) found.push_back(k);
  } else {
    // Only the cells along the line: a long diagonal line passes few of the
    // cells of its box.
    const double dx = segment.m_pntEnd.x - segment.m_pntStart.x;
    const double dy = segment.m_pntEnd.y - segment.m_pntStart.y;
    const double dLen = std::hypot(dx, dy);
    for (long long a = i0; a <= i1; ++a)
      for (long long c = j0; c <= j1; ++c) {
        if (dLen > 0) {
          // The distance of the cell's centre from the line, against half its diagonal.
          const double cx = (static_cast<double>(a) + 0.5) * m_dCell;
          const double cy = (static_cast<double>(c) + 0.5) * m_dCell;
          const double d = std::fabs((cx - segment.m_pntStart.x) * dy - (cy - segment.m_pntStart.y) * dx) / dLen;
          if (d > m_dCell * 0.7072) continue;
        }
        const auto it = m_grid.find((a << 32) ^ (c & 0xffffffffLL));
        if (it == m_grid.end()) continue;
        for (size_t k : it->second)
          if (bMeetsBox(m_boxes[k])) found.push_back(k);
      }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.reserve(found.size());
  for (size_t k : found) out.push_back(m_trusses[k]);
}

void vHoistTrussesNear(const CObArray& trusses, const CGLine& segment, std::vector<CRTruss*>& out) {
  if (const CRHoistTrussIndex* pIndex = CRHoistTrussIndex::pFor(trusses)) {
    pIndex->vNear(segment, out);
    return;
  }
  out.clear();
  for (CObject* p : trusses)
    if (auto* pTruss = dynamic_cast<CRTruss*>(p)) out.push_back(pTruss);
}

// ---------------------------------------------------------------- tests of a truss

bool CRHoistLoadLine::bIsCandidate(CVogDoc* pDoc, const CRTruss& truss) const {
  if (!truss.m_bHoistLoads) return false;
  if (pDoc && pDoc->nGetCommonShort(kCommonShortHoistAllLayers) == 0 && truss.nGetLayer() != nGetLayer()) return false;
  const CRTrussKind kind = truss.GetKind();
  const short nMain = kind.nGetMain();
  if (nMain == kMainTypeRoofCutBeam || nMain == kMainTypeWindBrace || nMain == kMainTypeLadder ||
      nMain == kMainTypeSpandrel || nMain == kMainTypeWallPanel)
    return false;
  if (nMain == kMainTypeCommon && kind.nGetSub() == 4) return false;
  if (nMain == kMainTypeInfill && kind.nGetSub() == 16) return true;
  if (nMain == kMainTypeInfill && !(nSide == 0 ? kind.bIs5Side0() : kind.bIs5Side1())) return false;
  if (const CRTrussPair* pPair = truss.pGetPair(); pPair && pPair->bIsSecond(&truss)) return nSide == 1;
  return true;
}

bool CRHoistLoadLine::bGetCrossing(const CRTruss& truss, CGPoint& pnt) const {
  const CGLine seg = lnGetLine();
  return bCrossesOrTouches(seg, lnOuterLineOf(truss), pnt) || bCrossesOrTouches(seg, lnFaceLine(truss, 0), pnt) ||
         bCrossesOrTouches(seg, lnFaceLine(truss, 2), pnt);
}

bool CRHoistLoadLine::bIsParallel(const CRTruss& truss, CGLine* pOverlap) const {
  const double d = std::fabs(truss.dGetAngle() - dGetAngle());
  if (!(d < 0.01 || std::fabs(d - 180) < 0.01 || std::fabs(d - 360) < 0.01)) return false;
  const CGLine outer = lnOuterLineOf(truss);
  CGLine overlap;
  if (!outer.bGetOverlap(lnGetLine(), overlap)) return false;
  // How far the truss lies off the line is measured to the common part on
  // the line itself (the overlap above lies on the truss).
  CGLine onLine;
  if (!lnGetLine().bGetOverlap(outer, onLine)) return false;
  if (onLine.dDistToLine(outer.m_pntStart) >= truss.dGetPlanWidth() / 2 + 0.9) return false;
  if (pOverlap) *pOverlap = overlap;
  return true;
}

bool CRHoistLoadLine::bIsCrossed(const CRTruss& truss, const CObArray& trusses) const {
  CGPoint pnt;
  if (!bGetCrossing(truss, pnt)) return false;
  if (const CRTrussPair* pPair = truss.pGetPair(); pPair && pPair->bIsFirst(&truss) && nSide == 1) {
    std::vector<CRTruss*> near;
    vHoistTrussesNear(trusses, lnGetLine(), near);
    for (const CRTruss* pOther : near) {
      CGPoint x;
      if (pOther->pGetPair() == pPair && pPair->bIsSecond(pOther) && lnGetLine().bCrossing(pOther->lnGetLine(), x))
        return false;
    }
  }
  if (truss.GetKind().bIs0Sub3or8() && nSide == 0)
    return lnOuterLineOf(truss).m_pntStart.dDist2D(pnt) <= truss.dGetSpacing();
  return true;
}

void CRHoistLoadLine::vSplitTrusses(CVogDoc* pDoc, const CObArray& trusses, std::vector<CRTruss*>& parallel,
                                    std::vector<CRTruss*>& crossed) const {
  const CGLine seg = lnGetLine();
  std::vector<CRTruss*> near;
  vHoistTrussesNear(trusses, seg, near);
  for (CRTruss* pTruss : near) {
    if (!bIsCandidate(pDoc, *pTruss)) continue;
    if (bIsParallel(*pTruss))
      parallel.push_back(pTruss);
    else if (bIsCrossed(*pTruss, trusses))
      crossed.push_back(pTruss);
  }
  // Ordered by the distance of their outer-line crossing from the line's
  // start, by selection with exchange. Distinct distances have one order,
  // which a sort finds in n log n; only equal distances need the exchanges
  // themselves, which place equals as they do.
  std::vector<double> dist;
  for (CRTruss* pTruss : crossed) {
    CGPoint x;
    dist.push_back(seg.bCrossing(lnOuterLineOf(*pTruss), x) ? seg.m_pntStart.dDist2D(x) : 0.0);
  }
  std::vector<size_t> order(crossed.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dist[a] < dist[b]; });
  const bool bEqualDistances = std::adjacent_find(order.begin(), order.end(), [&](size_t a, size_t b) {
                                 return dist[a] == dist[b];
                               }) != order.end();
  if (!bEqualDistances) {
    std::vector<CRTruss*> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(crossed[i]);
    crossed = std::move(sorted);
    return;
  }
  for (size_t i = 0; i < crossed.size(); ++i)
    for (size_t j = i + 1; j < crossed.size(); ++j)
      if (dist[j] < dist[i]) {
        std::swap(dist[i], dist[j]);
        std::swap(crossed[i], crossed[j]);
      }
}

// ---------------------------------------------------------------- loads

double CRHoistLoadLine::dIntensityAt(const CGPoint& pnt, const CRHoistLoadLineAr& chain) const {
  const double dStart = lvStart.d3;
  const double dEnd = lvEnd.d3;
  if (std::fabs(dStart - dEnd) < 0.0005) return dStart;
  return dYAtX(0, dStart, chain.dLength(), dEnd, chain.dDistAlong(pnt));
}

double CRHoistLoadLine::dLoadOf(const CGLine& stretch, const CRHoistLoadLineAr& chain) const {
  return stretch.dLength2D() * (dIntensityAt(stretch.m_pntStart, chain) + dIntensityAt(stretch.m_pntEnd, chain)) / 2 /
         1000;
}

double CRHoistLoadLine::dEndShare(CVogDoc* pDoc, const CObArray& trusses, const CRHoistLoadLineAr& chain,
                                  const CGPoint& crossing, bool bAtEnd) const {
  const CGLine seg = lnGetLine();
  std::vector<CRIntervalData> intervals;
  intervals.push_back({CGLine(crossing, bAtEnd ? seg.m_pntEnd : seg.m_pntStart), this, nullptr});

  const CObArray* pLines = pDoc ? pDoc->pGetHoistLoadLineAr() : nullptr;
  const auto bTaken = [&](const CRHoistLoadLine* p) {
    return std::any_of(intervals.begin(), intervals.end(), [&](const CRIntervalData& i) { return i.pLine == p; });
  };
  // Every adjoining line is followed up to the nearest truss it meets, or
  // beyond its far end when it meets none. The point is taken by value: it
  // may come from an interval, and the intervals grow on the way.
  std::function<void(CGPoint)> vContinue = [&](const CGPoint pnt) {
    if (!pLines) return;
    for (CObject* p : *pLines) {
      const auto* pOther = dynamic_cast<const CRHoistLoadLine*>(p);
      if (!pOther || pOther == this || !bMeets(pOther->lnGetLine(), pnt) || bTaken(pOther)) continue;
      const CGLine other = pOther->lnGetLine();
      const CRTruss* pNearest = nullptr;
      double dBest = 0;
      CGPoint near;
      std::vector<CRTruss*> nearOther;
      vHoistTrussesNear(trusses, other, nearOther);
      for (const CRTruss* pTruss : nearOther) {
        CGLine overlap;
        CGPoint x;
        double d = 0;
        CGPoint at;
        if (pOther->bIsParallel(*pTruss, &overlap)) {
          d = overlap.dDistToSeg(pnt);
          at = pnt.dDist2D(overlap.m_pntStart) <= pnt.dDist2D(overlap.m_pntEnd) ? overlap.m_pntStart : overlap.m_pntEnd;
        } else if (other.bCrossing(lnOuterLineOf(*pTruss), x)) {
          d = x.dDist2D(pnt);
          at = x;
        } else {
          continue;
        }
        if (!pNearest || d < dBest) {
          pNearest = pTruss;
          dBest = d;
          near = at;
        }
      }
      const CGLine stretch(pnt, pNearest ? near : pntFarEnd(other, pnt));
      if (stretch.dLength2D() >= 0.1) intervals.push_back({stretch, pOther, pNearest});
      if (!pNearest) vContinue(pntFarEnd(other, pnt));
    }
  };
  vContinue(intervals.front().stretch.m_pntEnd);

  double dTotal = 0;
  for (const CRIntervalData& i : intervals) dTotal += i.stretch.dLength2D();
  const bool bHalf = intervals.back().pTruss != nullptr;
  const double dHalf = bHalf ? dTotal / 2 : dTotal;

  double dLoad = 0;
  double dWalked = 0;
  for (const CRIntervalData& i : intervals) {
    const double dLen = i.stretch.dLength2D();
    if (dWalked + dLen < dHalf - 1) {
      dLoad += dLoadOf(i.stretch, chain);
      dWalked += dLen;
      continue;
    }
    if (!bHalf) {
      dLoad += dLoadOf(i.stretch, chain);
    } else {
      const CGLine piece(i.stretch.m_pntStart, pntAlong(i.stretch, dHalf - dWalked));
      dLoad += dLoadOf(piece, chain);
    }
    break;
  }
  return dLoad;
}

void CRHoistLoadLine::vDistribute(CVogDoc* pDoc, const CObArray& trusses, const CRHoistLoadLineAr& chain) {
  vClearRecords();
  std::vector<CRTruss*> parallel;
  std::vector<CRTruss*> crossed;
  vSplitTrusses(pDoc, trusses, parallel, crossed);

  const auto vCopyLineData = [&](CRHoistLoadData& r) {
    r.nSide = nSide;
    r.nKind = nKind;
    r.dPointLoad1 = lvStart.d1;
    r.dPointLoad2 = lvStart.d2;
    r.dShare = dShare;
    r.bFullShareStart = bFullShareStart;
    r.bFullShareEnd = bFullShareEnd;
  };

  const CGLine seg = lnGetLine();
  for (CRTruss* pTruss : parallel) {
    const CGLine r = lnOuterLineOf(*pTruss);
    CGLine s;
    if (!r.bGetOverlap(seg, s)) continue;
    auto pRecord = std::make_unique<CRParallelLoadData>();
    pRecord->dPos = r.m_pntStart.dDist2D(s.m_pntStart);
    pRecord->dPos2 = r.m_pntStart.dDist2D(s.m_pntEnd);
    pRecord->dValue = dIntensityAt(s.m_pntStart, chain);
    pRecord->dValue2 = dIntensityAt(s.m_pntEnd, chain);
    if (!bSameAngle(r.dGetDirection(), seg.dGetDirection(), 0.005)) {
      std::swap(pRecord->dPos, pRecord->dPos2);
      std::swap(pRecord->dValue, pRecord->dValue2);
    }
    vCopyLineData(*pRecord);
    vSetRecord(pTruss, std::move(pRecord));
  }

  std::vector<CGPoint> pnts;
  for (CRTruss* pTruss : crossed) {
    CGPoint x;
    if (!bGetCrossing(*pTruss, x)) x = seg.m_pntStart;
    pnts.push_back(x);
  }
  const size_t n = crossed.size();
  for (size_t i = 0; i < n; ++i) {
    const CGPoint& p = pnts[i];
    auto pRecord = std::make_unique<CRHoistLoadData>();
    double dValue = 0;
    dValue += i > 0 ? dLoadOf(CGLine(CGLine(pnts[i - 1], p).vGetMidPnt(), p), chain)
                    : dEndShare(pDoc, trusses, chain, p, false);
    dValue += i + 1 < n ? dLoadOf(CGLine(CGLine(pnts[i + 1], p).vGetMidPnt(), p), chain)
                        : dEndShare(pDoc, trusses, chain, p, true);
    pRecord->dValue = dValue;
    pRecord->dPos = lnOuterLineOf(*crossed[i]).m_pntStart.dDist2D(p);
    pRecord->bEndTruss = i == 0 || i + 1 == n;
    vCopyLineData(*pRecord);
    vSetRecord(crossed[i], std::move(pRecord));
  }
}

void CRHoistLoadLine::vGetShares(bool bFirst, bool bLast, double& e, double& d) const {
  double c = dShare;
  if ((bFirst && bFullShareStart) || (bLast && bFullShareEnd)) c = 1;
  d = (1 - c) / 2;
  e = c;
  if (bFirst != bLast) e = 1 - d;
  if (bFirst && bLast) e = 1;
}
