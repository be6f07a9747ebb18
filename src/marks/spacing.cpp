/*
 * Measures and sets the spacing of parallel trusses. One group of functions reads a spacing, from
 * a whole row or from the nearest truss on either side; another shifts the inner trusses of a row
 * to equal gaps and stores the rounded gap as their C/C. Rows are ordered along the first truss's
 * angle less 90 before gaps are taken, so a row is expected to be parallel. A separate test judges
 * attic trusses by two common settings and the trusses themselves.
 */
#include "marks/spacing.h"

#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/kind_tests.h"
#include "marks/truss_order.h"
#include "model/common_settings.h"
#include "truss/truss.h"

namespace {

using kinds::TrussOf;

constexpr int kCodeSa = 15;

CGPoint Centre(const CRTruss& t, int nEnd) { return t.pntGetCentreEnd(nEnd); }

}  // namespace

double dGetTrussSpacing(const CVogDoc* pDoc, const CObArray& trusses) {
  if (trusses.GetSize() < 2) return pDoc ? pDoc->dGetCommonDouble(kCommonRealTrussSpacing) : 0.0;
  CObArray row;
  // The sort works on a copy, so the caller's order stays as it was.
  row.Append(trusses);
  vSortTrussesAlong(TrussOf(row[0])->dGetAngle() - 90, row);
  std::vector<std::pair<double, int>> bins;
  for (int i = 0; i + 1 < row.GetSize(); ++i) {
    const CRTruss& a = *TrussOf(row[i]);
    const double d = dDistToLine(Centre(a, 0), Centre(a, 1), Centre(*TrussOf(row[i + 1]), 0));
    bool bPut = false;
    // A bin keeps the first gap put in it as its value: gaps 600, 600.5 and 1200 give (600, 2) and
    // (1200, 1), so 600 is returned. On a tie the bin opened first wins.
    for (auto& bin : bins)
      if (std::fabs(bin.first - d) <= 1) {
        ++bin.second;
        bPut = true;
        break;
      }
    if (!bPut) bins.emplace_back(d, 1);
  }
  const std::pair<double, int>* pBest = &bins.front();
  for (const auto& bin : bins)
    if (bin.second > pBest->second) pBest = &bin;
  return pBest->first;
}

double dGetTrussSpacing(CVogDoc& doc, const CObArray& trusses) {
  return dGetTrussSpacing(static_cast<const CVogDoc*>(&doc), trusses);
}

bool bGetFacingNeighbours(const CRTruss& t, const CObArray& candidates, CRTruss*& pPositive, CRTruss*& pNegative) {
  const CGPoint r = t.pntGetEnd(0), s = t.pntGetEnd(1);
  const double d = dGetDirection(r, s);
  CRTruss* best[2] = {nullptr, nullptr};
  double dBest[2] = {0, 0};
  for (CObject* p : candidates) {
    CRTruss* c = TrussOf(p);
    if (!c || c == &t || (c->m_nMainType == kMainTypeInfill && !bIsSub0or13(c->m_nSubType))) continue;
    if (!bParallel(c->dGetAngle(), d, 0.005)) continue;
    const CGPoint m = c->pntGetEnd(0).vGetMid(c->pntGetEnd(1));
    CGPoint foot;
    if (!bPerpFoot(r, s, m, foot)) continue;
    const double dist = m.dDist2D(foot);
    const int k = bIsOnPositiveSide(r, d, m) ? 0 : 1;
    if (!best[k] || dist < dBest[k]) {
      best[k] = c;
      dBest[k] = dist;
    }
  }
  // The output pointers are left alone unless both sides are found.
  if (!best[0] || !best[1]) return false;
  pPositive = best[0];
  pNegative = best[1];
  return true;
}

double dGetFacingSpacing(const CRTruss& t, const CObArray& candidates) {
  CRTruss* a = nullptr;
  CRTruss* b = nullptr;
  if (!bGetFacingNeighbours(t, candidates, a, b)) return t.dGetCC();
  const CGPoint c0 = Centre(t, 0), c1 = Centre(t, 1);
  return (dDistToLine(c0, c1, Centre(*a, 0)) + dDistToLine(c0, c1, Centre(*b, 0))) / 2;
}

// 620 becomes 650, 600.5 stays at 600, and 612 under code 15 becomes 620.
double dRoundUpSpacing(double dSpacing, int nDesignCode) {
  const double step = nDesignCode == kCodeSa ? 10 : 50;
  const double below = std::floor(dSpacing / step) * step;
  return dSpacing - below > 0.9 ? below + step : below;
}

void vMoveTrussThrough(CRTruss& t, const CGPoint& pnt) {
  const CGLine outer = t.lnGetOuterLineOrAxis();
  // Both ends get the same shift, from the foot to the point, so length and direction stay.
  const CGPoint foot = outer.vGetFoot(pnt);
  const double dx = pnt.x - foot.x, dy = pnt.y - foot.y;
  for (short n = 0; n < 2; ++n) {
    CGPoint e = t.pntGetEnd(n);
    e.x += dx;
    e.y += dy;
    t.vSetEnd(n, e);
  }
}

void vSpaceEvenly(CVogDoc& doc, CObArray& trusses) {
  const int n = trusses.GetSize();
  if (n < 2) return;
  const double dE = TrussOf(trusses[0])->dGetAngle() - 90;
  // This reorders the caller's own array. The targets below use the same direction dE, so they run
  // from the first truss towards the last.
  vSortTrussesAlong(dE, trusses);
  const CGLine first = TrussOf(trusses[0])->lnGetOuterLineOrAxis();
  const CGPoint lastStart = TrussOf(trusses[n - 1])->lnGetOuterLineOrAxis().m_pntStart;
  // Positions use the exact gap and just the C/C is rounded: four trusses over 1900 give e =
  // 633.33, targets at 633.33 and 1266.67, and a C/C of 650 (640 under code 15). The first and
  // last keep their place and C/C.
  const double e = first.dDistToLine(lastStart) / (n - 1);
  const double dCC = dRoundUpSpacing(e, doc.m_nDesignCode);
  for (int i = 1; i + 1 < n; ++i) {
    CGPoint target;
    vPolarPnt(first.m_pntStart, i * e, dE, target);
    CRTruss* t = TrussOf(trusses[i]);
    vMoveTrussThrough(*t, target);
    t->m_dCC = dCC;
  }
}

double dDivideSegment(const CGPoint& a, const CGPoint& b, double dMaxStep, CGPointArray& out) {
  const double L = a.dDist2D(b);
  int nParts = 1;
  if (dMaxStep > 0) {
    const int f = static_cast<int>(std::floor(L / dMaxStep));
    // The tolerance avoids an extra part for a tiny rest: 900.05 by 300 gives 3 parts of about
    // 300.02, while 1000 by 300 gives 4 of 250.
    nParts = std::fabs(f * dMaxStep - L) <= 0.1 ? f : f + 1;
    // A length near zero gives f = 0; one part keeps the division below valid.
    if (nParts < 1) nParts = 1;
  }
  const double step = L / nParts;
  const double dir = dGetDirection(a, b);
  out.Add(a);
  for (int k = 1; k < nParts; ++k) {
    CGPoint p;
    vPolarPnt(a, k * step, dir, p);
    out.Add(p);
  }
  out.Add(b);
  return step;
}

bool bAllAtticTrusses(CVogDoc& doc, const CObArray& trusses) {
  // Unless the spacing is at least 601 or the inter-joists setting is 1, the trusses are not
  // looked at.
  if (doc.dGetCommonDouble(kCommonRealTrussSpacing) < 601 && doc.nGetCommonShort(kCommonShortInterJoists) != 1)
    return false;
  if (trusses.IsEmpty()) return false;
  for (CObject* p : trusses)
    if (!TrussOf(p)->bIsAtticTruss()) return false;
  return true;
}

bool bIsAtticTrussForSpacing(CVogDoc& doc, CRTruss& truss) {
  CObArray one;
  one.Add(&truss);
  return bAllAtticTrusses(doc, one);
}
