// The load of an area at a plan point: one flagged vertex gives a uniform
// load, two a load that varies along the line between them, more on one line
// a piecewise linear load along it, and any other set mean value coordinates
// over the polygon of the flagged vertices.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "geometry/plane.h"
#include "loads/load_area.h"

namespace {

constexpr double kPi = 3.14159265359;

double dTanHalf(double dDeg) {
  double dHalf = std::fmod(dDeg / 2, 360.0);
  return std::tan(dHalf * kPi / 180);
}

}  // namespace

bool CRLoadAreaData::bLessFwd(const CRLoadAreaData& a, const CRLoadAreaData& b) { return a.bLess(b); }

void vSortLoadAreaRecords(std::vector<CRLoadAreaData>& records) {
  std::stable_sort(records.begin(), records.end(), CRLoadAreaData::bLessFwd);
}

double CRLoadArea::dGetLoadAt(const CGPoint& pnt, int nCase) const {
  if (nCase < 0 || nCase >= static_cast<int>(m_aCases.size())) return 0;
  const CRLoadInfo& info = m_aCases[static_cast<size_t>(nCase)];
  const int nVertices = m_aVertices.GetSize();
  if (nVertices < 3) return 0;
  std::vector<int> flagged;
  for (int i = 0; i < nVertices && i < m_abVertexSet.GetSize(); ++i)
    if (m_abVertexSet[i]) flagged.push_back(i);
  const auto value = [&](int i) { return i < info.m_adValues.GetSize() ? info.m_adValues[i] : 0.0; };
  const size_t j = flagged.size();
  if (j == 0) return 0;
  if (j == 1) return value(flagged[0]);
  const CGPoint a = m_aVertices[flagged[0]];
  if (j == 2) {
    const CGPoint b = m_aVertices[flagged[1]];
    const double t = dProjectOnDir(a, dGetDirection(a, b), pnt);
    return dYAtX(0, value(flagged[0]), a.dDist2D(b), value(flagged[1]), t);
  }
  // All flagged vertices on one line through the first two?
  const double dDir = dGetDirection(a, m_aVertices[flagged[1]]);
  bool bOneLine = true;
  for (size_t k = 1; k < j && bOneLine; ++k) {
    const CGPoint& v = m_aVertices[flagged[k]];
    const double d = std::fabs(v.x - a.x) < 0.0001 && std::fabs(v.y - a.y) < 0.0001 ? 0.0 : dGetDirection(a, v);
    const double diff = std::fabs(d - dDir);
    bOneLine = diff < 0.005 || std::fabs(diff - 180) < 0.005 || std::fabs(diff - 360) < 0.005 ||
               (std::fabs(v.x - a.x) < 0.0001 && std::fabs(v.y - a.y) < 0.0001);
  }
  if (bOneLine) {
    std::vector<std::pair<double, double>> along;  // projection, value
    for (int i : flagged) along.emplace_back(dProjectOnDir(a, dDir, m_aVertices[i]), value(i));
    std::stable_sort(along.begin(), along.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    const double t = dProjectOnDir(a, dDir, pnt);
    size_t k = 0;
    while (k < along.size() && along[k].first < t) ++k;
    size_t lo = 0;
    size_t hi = 1;
    if (k == along.size()) {
      lo = along.size() - 2;
      hi = along.size() - 1;
    } else if (k > 0) {
      lo = k - 1;
      hi = k;
    }
    return dYAtX(along[lo].first, along[lo].second, along[hi].first, along[hi].second, t);
  }
  // Mean value coordinates over the polygon of the flagged vertices.
  std::vector<double> angles(j);
  for (size_t k = 0; k < j; ++k) {
    const CGPoint& f = m_aVertices[flagged[k]];
    const CGPoint& g = m_aVertices[flagged[(k + 1) % j]];
    if (pnt.bSame2D(f)) return value(flagged[k]);
    if (bPntOnSeg(f, g, pnt, 0.05))
      return dYAtX(0, value(flagged[k]), f.dDist2D(g), value(flagged[(k + 1) % j]), f.dDist2D(pnt));
    angles[k] = dGetDirection(pnt, g) - dGetDirection(pnt, f);
  }
  double dSumW = 0;
  double dSum = 0;
  for (size_t k = 0; k < j; ++k) {
    const double w = (dTanHalf(angles[(k + j - 1) % j]) + dTanHalf(angles[k])) / pnt.dDist2D(m_aVertices[flagged[k]]);
    dSumW += w;
    dSum += w * value(flagged[k]);
  }
  // Where the weights cancel the value is not defined; such a point carries none.
  if (dSumW == 0 || !std::isfinite(dSum / dSumW)) return 0;
  return dSum / dSumW;
}

double CRLoadArea::dGetTotalLoadAt(const CGPoint& pnt) const {
  double d = 0;
  for (size_t c = 0; c < m_aCases.size(); ++c)
    if (m_aCases[c].bHasValues()) d += dGetLoadAt(pnt, static_cast<int>(c));
  return d;
}

double CRLoadArea::dIntegrateLoad(const CGPoint& p1, const CGPoint& p2, int nCase) const {
  const CGPoint m((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2);
  const double h = p1.dDist2D(m) / 1000;
  const double l1 = dGetLoadAt(p1, nCase);
  const double lm = dGetLoadAt(m, nCase);
  const double l2 = dGetLoadAt(p2, nCase);
  return ((l2 + lm) / 2 + (lm + l1) / 2) * h;
}
