#include "marks/parallel_cut_index.h"

#include <algorithm>
#include <cmath>

#include "marks/kind_tests.h"
#include "model/obarray.h"
#include "truss/truss.h"

namespace {

// Directions are filed in steps of this many degrees, modulo 180; the
// identical search takes trusses within 0.005 degrees as parallel, so the
// step's neighbours on either side hold every such truss.
constexpr double kCutDirectionStep = 0.01;
constexpr int kCutDirections = 18000;
// Beyond this size coordinates leave too little precision: such trusses are
// offered to every question.
constexpr double kCutLargest = 1e8;

int nCutDirectionOf(double dAngle) {
  double a = std::fmod(dAngle, 180.0);
  if (a < 0) a += 180;
  return std::clamp(static_cast<int>(std::floor(a / kCutDirectionStep)), 0, kCutDirections - 1);
}

// The unit vector of a direction's middle angle.
void vCutDirectionAxis(int nDirection, double& ux, double& uy) {
  const double r = (nDirection + 0.5) * kCutDirectionStep * 3.14159265358979323846 / 180;
  ux = std::cos(r);
  uy = std::sin(r);
}

bool bCutUsable(double v) { return std::isfinite(v) && std::fabs(v) <= kCutLargest; }

}  // namespace

bool CRParallelCutIndex::bCurrent() const {
  const int n = m_trusses.GetSize();
  if (m_nCount < 0 || n != m_nCount) return false;
  return n == 0 || (m_trusses.GetAt(0) == m_pFirst && m_trusses.GetAt(n - 1) == m_pLast);
}

void CRParallelCutIndex::vBuild() {
  m_nCount = m_trusses.GetSize();
  m_pFirst = m_nCount > 0 ? m_trusses.GetAt(0) : nullptr;
  m_pLast = m_nCount > 0 ? m_trusses.GetAt(m_nCount - 1) : nullptr;
  m_directions.assign(kCutDirections, CDirection());
  m_always.clear();
  m_dRadius = 0;
  bool bOrigin = false;
  for (int i = 0; i < m_nCount; ++i) {
    const CRTruss* c = kinds::TrussOf(m_trusses.GetAt(i));
    if (!c) continue;
    const CGPoint a = c->pntGetEnd(0), b = c->pntGetEnd(1);
    const double dAngle = c->dGetAngle();
    if (!bCutUsable(a.x) || !bCutUsable(a.y) || !bCutUsable(b.x) || !bCutUsable(b.y) || !std::isfinite(dAngle)) {
      m_always.push_back(i);
      continue;
    }
    if (!bOrigin) {
      m_x0 = a.x;
      m_y0 = a.y;
      bOrigin = true;
    }
    m_dRadius = std::max({m_dRadius, std::hypot(a.x - m_x0, a.y - m_y0), std::hypot(b.x - m_x0, b.y - m_y0)});
    const int nDirection = nCutDirectionOf(dAngle);
    double ux = 0, uy = 0;
    vCutDirectionAxis(nDirection, ux, uy);
    const double pa = (a.x - m_x0) * ux + (a.y - m_y0) * uy;
    const double pb = (b.x - m_x0) * ux + (b.y - m_y0) * uy;
    m_directions[static_cast<size_t>(nDirection)].spans.push_back({std::min(pa, pb), std::max(pa, pb), i});
  }
  for (CDirection& d : m_directions) {
    if (d.spans.empty()) continue;
    std::sort(d.spans.begin(), d.spans.end(), [](const CSpan& x, const CSpan& y) { return x.dLow < y.dLow; });
    d.nLeaves = 1;
    while (d.nLeaves < static_cast<int>(d.spans.size())) d.nLeaves *= 2;
    d.maxHigh.assign(static_cast<size_t>(2 * d.nLeaves), -HUGE_VAL);
    for (size_t k = 0; k < d.spans.size(); ++k) d.maxHigh[static_cast<size_t>(d.nLeaves) + k] = d.spans[k].dHigh;
    for (int k = d.nLeaves - 1; k >= 1; --k)
      d.maxHigh[static_cast<size_t>(k)] =
          std::max(d.maxHigh[static_cast<size_t>(2 * k)], d.maxHigh[static_cast<size_t>(2 * k + 1)]);
  }
}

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
    // A span filed under a neighbouring step lies off the truss's own
    // direction by at most two steps, which moves a projection by that
    // angle times the distance from the origin; and the cut is found within
    // 0.05 of the segment.
    const double dSlack = 1 + (m_dRadius + std::hypot(mx, my)) * 3 * kCutDirectionStep * 3.14159265358979323846 / 180;
    const int nOwn = nCutDirectionOf(dAngle);
    for (const int nStep : {-1, 0, 1}) {
      const int nDirection = (nOwn + nStep + kCutDirections) % kCutDirections;
      const CDirection& d = m_directions[static_cast<size_t>(nDirection)];
      if (d.spans.empty()) continue;
      double ux = 0, uy = 0;
      vCutDirectionAxis(nDirection, ux, uy);
      const double q = mx * ux + my * uy;
      const auto end = std::upper_bound(d.spans.begin(), d.spans.end(), q + dSlack,
                                        [](double v, const CSpan& s) { return v < s.dLow; });
      vReport(d, 1, 0, d.nLeaves, static_cast<int>(end - d.spans.begin()), q - dSlack, places);
    }
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  for (const int i : places)
    if (CRTruss* c = kinds::TrussOf(m_trusses.GetAt(i))) out.push_back(c);
}
