/*
 * Finds the trusses of a list that may run parallel to a given one and be cut across its middle,
 * without testing every pair. vBuild files each usable truss under its angle as an interval of
 * projections on that direction, sorts the directions by angle modulo 180 and lays a tree of
 * maxima over the intervals. vCandidates rebuilds when bCurrent sees a change, finds the nearby
 * directions by binary search and lets vReport collect the places whose interval holds the
 * projected middle. The answer errs towards too many trusses, so the exact test stays with the
 * caller.
 */
#include "marks/parallel_cut_index.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "marks/kind_tests.h"
#include "model/obarray.h"
#include "truss/truss.h"

namespace {

// The identical search takes trusses within 0.005 degrees as parallel; the
// angles looked at reach a little further.
constexpr double kCutAngleReach = 0.006;
// Beyond this size coordinates leave too little precision: such trusses are
// offered to every question.
constexpr double kCutLargest = 1e8;
constexpr double kCutDegree = 3.14159265358979323846 / 180;

// fmod keeps the sign of its argument, hence the correction: 210 gives 30, and -30 gives 150. A
// tiny negative angle can round up to 180 itself, which is why the ranges asked later include 180.
double dCutMod180(double dAngle) {
  const double a = std::fmod(dAngle, 180.0);
  return a < 0 ? a + 180 : a;
}

bool bCutUsable(double v) { return std::isfinite(v) && std::fabs(v) <= kCutLargest; }

}  // namespace

// A count of -1 means never built. An empty list is current once built, and its first and last
// entries are not read.
bool CRParallelCutIndex::bCurrent() const {
  const int n = m_trusses.GetSize();
  if (m_nCount < 0 || n != m_nCount) return false;
  return n == 0 || (m_trusses.GetAt(0) == m_pFirst && m_trusses.GetAt(n - 1) == m_pLast);
}

void CRParallelCutIndex::vBuild() {
  m_nCount = m_trusses.GetSize();
  m_pFirst = m_nCount > 0 ? m_trusses.GetAt(0) : nullptr;
  m_pLast = m_nCount > 0 ? m_trusses.GetAt(m_nCount - 1) : nullptr;
  m_directions.clear();
  m_always.clear();
  m_dRadius = 0;
  bool bOrigin = false;
  std::unordered_map<double, size_t> byAngle;
  for (int i = 0; i < m_nCount; ++i) {
    const CRTruss* c = kinds::TrussOf(m_trusses.GetAt(i));
    if (!c) continue;
    const CGPoint a = c->pntGetEnd(0), b = c->pntGetEnd(1);
    const double dAngle = c->dGetAngle();
    if (!bCutUsable(a.x) || !bCutUsable(a.y) || !bCutUsable(b.x) || !bCutUsable(b.y) || !std::isfinite(dAngle)) {
      m_always.push_back(i);
      continue;
    }
    // End 0 of the first usable truss becomes the origin. Projections are taken relative to it,
    // which keeps them small and precise when the plan lies far from zero.
    if (!bOrigin) {
      m_x0 = a.x;
      m_y0 = a.y;
      bOrigin = true;
    }
    m_dRadius = std::max({m_dRadius, std::hypot(a.x - m_x0, a.y - m_y0), std::hypot(b.x - m_x0, b.y - m_y0)});
    // Adding 0.0 turns -0 into +0. For an angle already filed, emplace changes nothing and
    // it->second is the place of its existing direction.
    const auto [it, bNew] = byAngle.emplace(dAngle + 0.0, m_directions.size());
    if (bNew) {
      CDirection d;
      d.dAngle = dAngle;
      d.dMod = dCutMod180(dAngle);
      d.ux = std::cos(dAngle * kCutDegree);
      d.uy = std::sin(dAngle * kCutDegree);
      m_directions.push_back(std::move(d));
    }
    CDirection& d = m_directions[it->second];
    // With the origin at (1000, 0) and angle 0, ends (2000, 500) and (5000, 500) give the span
    // 1000 to 4000; the offset across the direction drops out.
    const double pa = (a.x - m_x0) * d.ux + (a.y - m_y0) * d.uy;
    const double pb = (b.x - m_x0) * d.ux + (b.y - m_y0) * d.uy;
    d.spans.push_back({std::min(pa, pb), std::max(pa, pb), i});
  }
  // Sorting moves the directions, so the places held in byAngle are no longer valid from here on.
  std::sort(m_directions.begin(), m_directions.end(),
            [](const CDirection& x, const CDirection& y) { return x.dMod < y.dMod; });
  for (CDirection& d : m_directions) {
    std::sort(d.spans.begin(), d.spans.end(), [](const CSpan& x, const CSpan& y) { return x.dLow < y.dLow; });
    // The leaf count is rounded up to a power of two: 3 spans get 4 leaves in an array of 8, with
    // the root at 1 and the leaves at 4 to 7. The spare leaf keeps minus infinity and never wins a
    // maximum.
    d.nLeaves = 1;
    while (d.nLeaves < static_cast<int>(d.spans.size())) d.nLeaves *= 2;
    d.maxHigh.assign(static_cast<size_t>(2 * d.nLeaves), -HUGE_VAL);
    for (size_t k = 0; k < d.spans.size(); ++k) d.maxHigh[static_cast<size_t>(d.nLeaves) + k] = d.spans[k].dHigh;
    // Runs from the bottom up, because node k needs its children 2k and 2k + 1 finished.
    for (int k = d.nLeaves - 1; k >= 1; --k)
      d.maxHigh[static_cast<size_t>(k)] =
          std::max(d.maxHigh[static_cast<size_t>(2 * k)], d.maxHigh[static_cast<size_t>(2 * k + 1)]);
  }
}

// Skips a whole subtree when it starts at or after nEnd or when its largest dHigh is too small, so
// a leaf is reached only if its span passes both limits. Places come out in order of dLow, not of
// the list.
void CRParallelCutIndex::vReport(const CDirection& d, int nNode, int nLo, int nHi, int nEnd, double dAtLeast,
                                 std::vector<int>& out) {
  // Spans [nLo, nHi) under the node; only those before nEnd count.
  if (nLo >= nEnd || d.maxHigh[static_cast<size_t>(nNode)] < dAtLeast) return;
  if (nHi - nLo == 1) {
    out.push_back(d.spans[static_cast<size_t>(nLo)].nPlace);
    return;
  }
  const int nMid = (nLo + nHi) / 2;
  vReport(d, 2 * nNode, nLo, nMid, nEnd, dAtLeast, out);
  vReport(d, 2 * nNode + 1, nMid, nHi, nEnd, dAtLeast, out);
}

// Appends to out without clearing it. A truss that is itself in the list is among its own
// candidates.
void CRParallelCutIndex::vCandidates(const CRTruss& truss, std::vector<CRTruss*>& out) {
  if (!bCurrent()) vBuild();
  std::vector<int> places(m_always);
  const CGPoint a = truss.pntGetEnd(0), b = truss.pntGetEnd(1);
  const double mx = (a.x + b.x) / 2 - m_x0, my = (a.y + b.y) / 2 - m_y0;
  const double dAngle = truss.dGetAngle();
  if (!bCutUsable(mx) || !bCutUsable(my) || !std::isfinite(dAngle)) {
    // A truss without a number for its middle: every truss is offered.
    places.clear();
    for (int i = 0; i < m_nCount; ++i) places.push_back(i);
  } else {
    const double dOwn = dCutMod180(dAngle);
    const double dReach = m_dRadius + std::hypot(mx, my);
    const auto vAsk = [&](const CDirection& d) {
      // Measures the short way round: 179.998 against 0.001 differs by 179.997, which becomes
      // 0.003 and is within reach.
      double dDiff = std::fabs(dOwn - d.dMod);
      dDiff = std::min(dDiff, 180 - dDiff);
      if (dDiff > kCutAngleReach) return;
      // Along another angle a span shifts by at most the difference times
      // its distance from the middle; the cut is found within 0.05 of the
      // segment, and rounding stays far below a millimetre.
      const double dSlack = 1 + (dDiff * kCutDegree + 1e-9) * dReach;
      const double q = mx * d.ux + my * d.uy;
      // Spans before end start at or below q + dSlack; vReport then drops those that finish below
      // q - dSlack.
      const auto end = std::upper_bound(d.spans.begin(), d.spans.end(), q + dSlack,
                                        [](double v, const CSpan& sp) { return v < sp.dLow; });
      vReport(d, 1, 0, d.nLeaves, static_cast<int>(end - d.spans.begin()), q - dSlack, places);
    };
    // The angles near the truss's own, and across 0 and 180 degrees.
    const auto vAskFrom = [&](double dFrom, double dTo) {
      auto it = std::lower_bound(m_directions.begin(), m_directions.end(), dFrom,
                                 [](const CDirection& d, double v) { return d.dMod < v; });
      for (; it != m_directions.end() && it->dMod <= dTo; ++it) vAsk(*it);
    };
    vAskFrom(dOwn - kCutAngleReach, dOwn + kCutAngleReach);
    // For an own angle of 0.002 the first range is -0.004 to 0.008, and this one adds 179.996 to
    // 180.
    if (dOwn - kCutAngleReach < 0) vAskFrom(180 + dOwn - kCutAngleReach, 180);
    if (dOwn + kCutAngleReach >= 180) vAskFrom(0, dOwn + kCutAngleReach - 180);
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  for (const int i : places)
    if (CRTruss* c = kinds::TrussOf(m_trusses.GetAt(i))) out.push_back(c);
}
