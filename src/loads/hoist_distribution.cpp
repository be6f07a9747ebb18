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
#include "geometry/plane.h"
#include "loads/end_supports.h"
#include "loads/hoist_line.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_pair.h"

namespace {

// Two ends of lines meet when they coincide within 0.5 in x and y.
bool bMeets(const CGLine& line, const CGPoint& pnt) { return line.bIsEnd(pnt); }

CGPoint pntFarEnd(const CGLine& line, const CGPoint& near) {
  return line.m_pntStart.bSame2D(near) ? line.m_pntEnd : line.m_pntStart;
}

// The segment crosses the other within both, or one of its ends lies on the other.
bool bCrossesLine(const CGLine& seg, const CGLine& other, CGPoint& pnt) {
  if (seg.bCrossing(other, pnt)) return true;
  for (const CGPoint& end : {seg.m_pntStart, seg.m_pntEnd})
    if (other.dDistToSeg(end) <= 0.05) {
      pnt = end;
      return true;
    }
  return false;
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

// ---------------------------------------------------------------- tests of a truss

bool CRHoistLoadLine::bIsCandidate(CVogDoc* pDoc, const CRTruss& truss) const {
  if (!truss.m_bHoistLoads) return false;
  if (pDoc && pDoc->nGetCommonShort(266) == 0 && truss.nGetLayer() != nGetLayer()) return false;
  const CRTrussKind kind = truss.GetKind();
  const short nMain = kind.nGetMain();
  if (nMain == 3 || nMain == 4 || nMain == 6 || nMain == 7 || nMain == 9) return false;
  if (nMain == 0 && kind.nGetSub() == 4) return false;
  if (nMain == 5 && kind.nGetSub() == 16) return true;
  if (nMain == 5 && !(nSide == 0 ? kind.bIs5Side0() : kind.bIs5Side1())) return false;
  if (const CRTrussPair* pPair = truss.pGetPair(); pPair && pPair->bIsSecond(&truss)) return nSide == 1;
  return true;
}

bool CRHoistLoadLine::bGetCrossing(const CRTruss& truss, CGPoint& pnt) const {
  const CGLine seg = lnGetLine();
  return bCrossesLine(seg, lnOuterLineOf(truss), pnt) || bCrossesLine(seg, lnFaceLine(truss, 0), pnt) ||
         bCrossesLine(seg, lnFaceLine(truss, 2), pnt);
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
    for (CObject* p : trusses) {
      const auto* pOther = dynamic_cast<const CRTruss*>(p);
      CGPoint x;
      if (pOther && pOther->pGetPair() == pPair && pPair->bIsSecond(pOther) &&
          lnGetLine().bCrossing(pOther->lnGetLine(), x))
        return false;
    }
  }
  if (truss.GetKind().bIs0Sub3or8() && nSide == 0)
    return lnOuterLineOf(truss).m_pntStart.dDist2D(pnt) <= truss.dGetSpacing();
  return true;
}

void CRHoistLoadLine::vSplitTrusses(CVogDoc* pDoc, const CObArray& trusses, std::vector<CRTruss*>& parallel,
                                    std::vector<CRTruss*>& crossed) const {
  for (CObject* p : trusses) {
    auto* pTruss = dynamic_cast<CRTruss*>(p);
    if (!pTruss || !bIsCandidate(pDoc, *pTruss)) continue;
    if (bIsParallel(*pTruss))
      parallel.push_back(pTruss);
    else if (bIsCrossed(*pTruss, trusses))
      crossed.push_back(pTruss);
  }
  // Ordered by the distance of their outer-line crossing from the line's start
  // (selection by exchange, so equal distances keep their order).
  const CGLine seg = lnGetLine();
  std::vector<double> dist;
  for (CRTruss* pTruss : crossed) {
    CGPoint x;
    dist.push_back(seg.bCrossing(lnOuterLineOf(*pTruss), x) ? seg.m_pntStart.dDist2D(x) : 0.0);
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
      for (CObject* q : trusses) {
        const auto* pTruss = dynamic_cast<const CRTruss*>(q);
        if (!pTruss) continue;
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
