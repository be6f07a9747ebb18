#include "bracing/brace_factory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

#include "bracing/battens.h"
#include "bracing/brace.h"
#include "bracing/brace_factories.h"
#include "bracing/brace_settings.h"
#include "bracing/bracing_data.h"
#include "bracing/joint_read_scope.h"
#include "bracing/sa_factories.h"
#include "document/vogdoc.h"
#include "exchange/kbw_joint.h"
#include "geometry/plane.h"
#include "marks/design_files.h"
#include "marks/support_search.h"
#include "model/obarray.h"
#include "platform/ini.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"
#include "walls/wall.h"

namespace {

// Abreast: the foot on the reference line within this of the reference point.
constexpr double kAbreast = 0.5;
// Accepted brace angles, degrees.
constexpr double kMinAngle = 35;
constexpr double kMaxAngle = 55;
// Trusses whose directions differ by more than this, in degrees, are not one
// row for the reach: their records are walked whole.
constexpr double kReachTurn = 1e-6;

// The foot of p on the line through ref at direction h lies on ref.
bool bAbreast(const CGPoint& p, const CGPoint& ref, double h) {
  const double ux = std::cos(h * dPI / 180), uy = std::sin(h * dPI / 180);
  const double t = (p.x - ref.x) * ux + (p.y - ref.y) * uy;
  return std::fabs(t * ux) < kAbreast && std::fabs(t * uy) < kAbreast;
}

double dAlongDir(const CGPoint& p, double d) { return p.x * std::cos(d * dPI / 180) + p.y * std::sin(d * dPI / 180); }

// The plan point of design coordinates (x, z) on a truss: from the design
// origin moved half the plan width sideways.
struct CRTrussFrame {
  CGPoint origin;
  double dDir = 0;
  explicit CRTrussFrame(const CRTruss& t) : dDir(t.dGetAngle()) {
    const CGPoint o = t.pntGetKbwOrigin(0, -1);
    vPolarPnt(o, t.dGetPlanWidth() / 2, dDir + 90, origin);
    origin.z = o.z;
  }
  CGPoint pnt(const CGPoint& design) const {
    CGPoint p;
    vPolarPnt(origin, design.x, dDir, p);
    p.z = origin.z + design.z;
    return p;
  }
};

CString sDesignName(const CRTruss& t) { return sBracingDesignName(t); }

bool bJoinsPlateJoints(const CRKbwJointAr& joints, const CRWeb& web) {
  const int n = static_cast<int>(joints.size());
  if (web.m_nJoint1 < 1 || web.m_nJoint1 > n || web.m_nJoint2 < 1 || web.m_nJoint2 > n) return false;
  return joints[web.m_nJoint1 - 1]->bIsPairedType(*joints[web.m_nJoint2 - 1]);
}

}  // namespace

CGPoint pntFromDesign(const CRTruss& t, const CGPoint& design) { return CRTrussFrame(t).pnt(design); }

CString sBracingDesignName(const CRTruss& t) { return t.sGetDesignName().IsEmpty() ? t.m_sMark : t.sGetDesignName(); }

void CRBracePair::vReverse() {
  std::swap(m_pnt0, m_pnt1);
  m_bReversed = !m_bReversed;
}

// ---------------------------------------------------------------- distribution

void CRComputeDistribution::vCompute(size_t nRecords, const std::vector<std::vector<int>>& lists,
                                     std::vector<int>& path) {
  path.clear();
  if (nRecords < 3) return;
  // The chain chosen is the first, in the order of the positions and their
  // lists, of those with the smallest total span. The smallest span from each
  // start to an end is found once, from the last start back, and the chain is
  // then followed from the front taking at each step the first brace that
  // keeps that smallest span; a search trying chain after chain grew with
  // the square of a long row's length.
  const int nCount = static_cast<int>(lists.size());
  m_memo.assign(lists.size(), kNoChain);
  for (int nStart = nCount - 1; nStart >= 0; --nStart) {
    int nBest = kNoChain;
    vForEachBrace(lists, nStart, [&](int, int, int nSpan) {
      nBest = std::min(nBest, nSpan);
      return false;
    });
    m_memo[static_cast<size_t>(nStart)] = nBest;
  }
  if (m_memo[0] >= m_nWorst) return;
  int nStart = 0;
  for (bool bOpen = true; bOpen;) {
    const int nWant = m_memo[static_cast<size_t>(nStart)];
    bOpen = false;
    vForEachBrace(lists, nStart, [&](int from, int to, int nSpan) {
      if (nSpan != nWant) return false;
      path.push_back(from);
      path.push_back(to);
      bOpen = !bIsEnd(to, nCount);
      nStart = to;
      return true;
    });
  }
}

template <class Visit>
void CRComputeDistribution::vForEachBrace(const std::vector<std::vector<int>>& lists, int nStart, Visit visit) const {
  const int nCount = static_cast<int>(lists.size());
  for (int from = nStart; from < nCount && from <= nStart + m_nStep; ++from) {
    if (bStopAt(from, nStart)) break;
    for (const int to : lists[static_cast<size_t>(from)]) {
      int nRest = 0;
      if (!bIsEnd(to, nCount)) {
        if (to <= nStart || to >= nCount) continue;
        nRest = m_memo[static_cast<size_t>(to)];
        if (nRest == kNoChain) continue;
      }
      if (visit(from, to, (to - from) + nRest)) return;
    }
  }
}

void vTallyValue(double x, std::vector<double>& values, std::vector<int>& counts) {
  for (size_t i = 0; i < values.size(); ++i)
    if (std::fabs(values[i] - x) <= 1) {
      ++counts[i];
      return;
    }
  values.push_back(x);
  counts.push_back(1);
}

double dGetRunSpacing(const CRBraceRun& run) {
  if (run.size() < 2) return 600;
  std::vector<double> values;
  std::vector<int> counts;
  for (size_t i = 0; i + 1 < run.size(); ++i) vTallyValue(run[i].m_pnt0.dDist2D(run[i + 1].m_pnt0), values, counts);
  size_t nBest = 0;
  for (size_t i = 1; i < values.size(); ++i)
    if (counts[i] > counts[nBest]) nBest = i;
  return values[nBest];
}

void vKeepNearest45(const std::vector<double>& angles, const std::vector<int>& positions, std::vector<int>& out) {
  out.clear();
  double dRef = 0;
  for (size_t i = 0; i < angles.size(); ++i) {
    const double e = std::fabs(angles[i] - 45);
    if (i == 0) {
      out.push_back(positions[i]);
      dRef = e;
    } else if (std::fabs(e - dRef) < 1) {
      out.push_back(positions[i]);
    } else if (e < dRef) {
      out.assign(1, positions[i]);
      dRef = e;
    }
  }
}

bool bGetRoofSlopeAt(const CVogDoc* pDoc, int, const CRTruss* pTruss1, const CRTruss* pTruss2, const CGPoint& start,
                     const CGPoint& end, double& dSlope) {
  const CRTruss* pRef = pTruss1 ? pTruss1 : pTruss2;
  double G = 0;
  if (pRef) {
    G = pRef->dGetAngle() + 90;
  } else {
    CRRoofSurface* a = pGetLowestSurfaceAt(pDoc, start);
    if (!a || a != pGetLowestSurfaceAt(pDoc, end)) return false;
    G = a->dGetAngle();
  }
  if (bIsOnPositiveSide(start, G + 90, end)) G += 180;
  CGPoint e;
  vRotateAbout(start, end, -G, e);
  const double vx = e.x - start.x, vy = e.y - start.y, vz = end.z - start.z;
  const double h = std::sqrt(vy * vy + vz * vz);
  dSlope = std::fabs(vx) < 0.0001 && h < 0.0001 ? 0 : dNormAngle360(std::atan2(h, vx) * 180 / dPI);
  return true;
}

// ---------------------------------------------------------------- factory base

CRBraceFactory::CRBraceFactory(CVogDoc* pDoc, int nBraceType, int nLayer)
    : m_nBraceType(nBraceType), m_pDoc(pDoc), m_nLayer(nLayer) {}

void CRBraceFactory::vAddBrace(CRBrace* pBrace) {
  pBrace->vClearManual();
  pBrace->vSetLayer(m_nLayer);
  pBrace->vAdd(m_pDoc);
}

bool CRBraceFactory::bCrossesOpening(const CGLine& line) const {
  CROpeningTypedAr* pOpenings = m_pDoc ? m_pDoc->pGetOpeningAr() : nullptr;
  if (!pOpenings) return false;
  for (int i = 0; i < pOpenings->GetSize(); ++i) {
    CROpening* o = pOpenings->GetAt(i);
    double dNear = 0, dFar = 0;
    if (o && !bSkipOpening(o) && o->bGetCutRange(line, dNear, dFar)) return true;
  }
  return false;
}

bool CRBraceFactory::bCrossesFireWall(const CGLine& line) const {
  CRWallAr* pWalls = m_pDoc ? m_pDoc->pGetWallAr() : nullptr;
  if (!pWalls) return false;
  for (int i = 0; i < pWalls->GetSize(); ++i) {
    CRWall* w = pWalls->pGetAt(i);
    CGPoint x;
    if (w && w->bIsFireWall() && w->lnGetLine().bCrossing(line, x)) return true;
  }
  return false;
}

void CRBraceFactory::vCollectWebPairs(const CRTrussGroup& group, int nKind, CRBraceRun& out) const {
  CRKbiRecords<CRWeb> webs(&vReadWebs);
  for (CRTruss* t : group) {
    if (!t) continue;
    const CString sName = sDesignName(*t);
    const std::vector<CRWeb>* pList = &webs.rGetOrLoad(sName, [&] { return m_pDoc->sGetKbiPath(sName); });
    if (pList->empty()) continue;
    const CRTrussFrame frame(*t);
    // The truss's joints, read at its first web of the kind.
    CRKbwJointAr storage;
    const CRKbwJointAr* pJoints = nullptr;
    for (const CRWeb& w : *pList) {
      if (w.m_nKind != nKind) continue;
      if (!pJoints) pJoints = &rReadJointsOnce(t->sGetKbiPath(m_pDoc), storage);
      CRBracePair r;
      r.m_pnt0 = frame.pnt(w.m_pnt1);
      r.m_pnt1 = frame.pnt(w.m_pnt2);
      r.m_pTruss = t;
      r.m_dDepth = w.m_nDepth;
      r.m_nRestraints = w.m_nRestraints;
      r.m_bJointFlag = bJoinsPlateJoints(*pJoints, w);
      out.push_back(r);
    }
  }
}

void CRBraceFactory::vCollectChordPairs(const CRTrussGroup& group, int nKind, CRBraceRun& out) const {
  CRKbiRecords<CRBraceChord> chords(&vReadBraceChords);
  for (CRTruss* t : group) {
    if (!t) continue;
    const CString sName = sDesignName(*t);
    const std::vector<CRBraceChord>* pList = &chords.rGetOrLoad(sName, [&] { return m_pDoc->sGetKbiPath(sName); });
    if (pList->empty()) continue;
    const CRTrussFrame frame(*t);
    for (const CRBraceChord& c : *pList) {
      if (c.m_nKind != nKind) continue;
      CRBracePair r;
      r.m_pnt0 = frame.pnt(c.m_pnt1);
      r.m_pnt1 = frame.pnt(c.m_pnt2);
      r.m_pTruss = t;
      // Chord lines carry no depth: braces from them take it from the design.
      r.m_nRestraints = c.m_nRestraints;
      out.push_back(r);
    }
  }
}

std::vector<CRBraceRun> CRBraceFactory::GroupRuns(const CRTrussGroup& group) {
  CRBraceRun records;
  vCollectPairs(group, records);
  std::vector<CRBraceRun> runs;
  vSplitIntoRuns(records, runs);
  return runs;
}

void CRBraceFactory::vSplitIntoRuns(CRBraceRun& records, std::vector<CRBraceRun>& runs) const {
  while (!records.empty()) {
    CRBraceRun run;
    run.push_back(records.front());
    records.erase(records.begin());
    const CRBracePair R = run.front();  // a copy: the run grows below
    const double h = R.m_pTruss ? R.m_pTruss->dGetAngle() : 0;
    // Records joining the run leave the rest in one pass afterwards: erasing
    // each on the spot moved the whole tail once per record.
    std::vector<bool> taken(records.size(), false);
    for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
      CRBracePair& E = records[i];
      if (bAbreast(E.m_pnt0, R.m_pnt0, h) && bAbreast(E.m_pnt1, R.m_pnt1, h)) {
      } else if (bAbreast(E.m_pnt0, R.m_pnt1, h) && bAbreast(E.m_pnt1, R.m_pnt0, h)) {
        std::swap(E.m_pnt0, E.m_pnt1);
      } else {
        continue;
      }
      run.push_back(E);
      taken[static_cast<size_t>(i)] = true;
    }
    size_t nKept = 0;
    for (size_t i = 0; i < records.size(); ++i)
      if (!taken[i]) records[nKept++] = records[i];
    records.resize(nKept);
    vSortRun(run, true);
    std::vector<CRBraceRun> pieces;
    vSplitRunAtGaps(run, pieces);
    runs.push_back(std::move(run));
    for (CRBraceRun& piece : pieces) runs.push_back(std::move(piece));
  }
}

void CRBraceFactory::vSortRun(CRBraceRun& run, bool bTurn) {
  if (run.empty()) return;
  const double d = (run.front().m_pTruss ? run.front().m_pTruss->dGetAngle() : 0) + 90;
  // With distinct places along the run every sort gives the one ascending
  // order; records sharing a place keep the order the exchange sort below
  // has always given them, so only then is it run.
  std::vector<std::pair<double, size_t>> keyed(run.size());
  for (size_t i = 0; i < run.size(); ++i) keyed[i] = {dAlongDir(run[i].m_pnt0, d), i};
  std::sort(keyed.begin(), keyed.end());
  bool bDistinct = true;
  for (size_t i = 0; i < keyed.size() && bDistinct; ++i)
    bDistinct = !std::isnan(keyed[i].first) && (i == 0 || keyed[i - 1].first < keyed[i].first);
  if (bDistinct) {
    CRBraceRun sorted;
    sorted.reserve(run.size());
    for (const auto& [dKey, i] : keyed) sorted.push_back(run[i]);
    run.swap(sorted);
  } else {
    for (size_t i = 0; i < run.size(); ++i)
      for (size_t j = i + 1; j < run.size(); ++j)
        if (dAlongDir(run[j].m_pnt0, d) < dAlongDir(run[i].m_pnt0, d)) std::swap(run[i], run[j]);
  }
  if (!bTurn) return;
  for (CRBracePair& r : run) {
    const double dz = r.m_pnt0.z - r.m_pnt1.z;
    if (dz > 1) {
      r.vReverse();
    } else if (std::fabs(dz) < 1 && r.m_pTruss &&
               r.m_pnt0.dDist2D(r.m_pTruss->pntGetEnd(1)) < r.m_pnt0.dDist2D(r.m_pTruss->pntGetEnd(0))) {
      r.vReverse();
    }
  }
}

void CRBraceFactory::vSplitRunAtGaps(CRBraceRun& run, std::vector<CRBraceRun>& runs) const {
  const double dLimit = dGetRunSpacing(run) + 100;
  std::vector<size_t> splits;
  for (size_t c = 0; c + 1 < run.size(); ++c) {
    const CGLine line(run[c].m_pnt0, run[c + 1].m_pnt0);
    if (run[c].m_pnt0.dDist2D(run[c + 1].m_pnt0) > dLimit || bCrossesFireWall(line)) splits.push_back(c);
  }
  for (auto it = splits.rbegin(); it != splits.rend(); ++it) {
    runs.emplace_back(run.begin() + static_cast<long>(*it) + 1, run.end());
    run.erase(run.begin() + static_cast<long>(*it) + 1, run.end());
  }
}

CRRunReach::CRRunReach(const CRBraceRun& run) {
  if (run.empty() || !run.front().m_pTruss) return;
  // Trusses of one row differ in direction only by rounding; the reach grows
  // by what that turn can move a point across the run's extent.
  const double dAngle = run.front().m_pTruss->dGetAngle();
  double dTurn = 0;
  for (const CRBracePair& r : run) {
    if (!r.m_pTruss) return;
    dTurn = std::max(dTurn, std::fabs(r.m_pTruss->dGetAngle() - dAngle));
  }
  if (!(dTurn <= kReachTurn)) return;
  CGPoint lo = run.front().m_pnt0, hi = lo;
  for (const CRBracePair& r : run)
    for (const CGPoint* p : {&r.m_pnt0, &r.m_pnt1}) {
      lo.x = std::min(lo.x, p->x);
      lo.y = std::min(lo.y, p->y);
      hi.x = std::max(hi.x, p->x);
      hi.y = std::max(hi.y, p->y);
    }
  m_dSlack = (dTurn * dPI / 180 * 1.01 + 1e-12) * std::hypot(hi.x - lo.x, hi.y - lo.y);
  // u along the trusses, w across them: the slope test measures its run
  // along w and its rise from the offset along u and the height.
  m_ux = std::cos(dAngle * dPI / 180);
  m_uy = std::sin(dAngle * dPI / 180);
  m_wx = -m_uy;
  m_wy = m_ux;
  m_along.reserve(run.size());
  for (size_t i = 0; i < run.size(); ++i) {
    const CGPoint& p = run[i].m_pnt1;
    const double u = p.x * m_ux + p.y * m_uy;
    if (i == 0) {
      m_dMinU = m_dMaxU = u;
      m_dMinZ = m_dMaxZ = p.z;
    }
    m_dMinU = std::min(m_dMinU, u);
    m_dMaxU = std::max(m_dMaxU, u);
    m_dMinZ = std::min(m_dMinZ, p.z);
    m_dMaxZ = std::max(m_dMaxZ, p.z);
    const double w = p.x * m_wx + p.y * m_wy;
    if (!std::isfinite(u) || !std::isfinite(w) || !std::isfinite(p.z)) return;
    m_along.emplace_back(w, static_cast<int>(i));
  }
  std::sort(m_along.begin(), m_along.end());
  m_bUsable = true;
}

void CRRunReach::vGetReachable(const CRBraceRun& run, int nPos, std::vector<int>& out) const {
  out.clear();
  const CGPoint& a = run[static_cast<size_t>(nPos)].m_pnt0;
  const double u = a.x * m_ux + a.y * m_uy, w = a.x * m_wx + a.y * m_wy;
  // A brace at kMinAngle or steeper runs along the run at most its rise
  // (sideways offset and height together) over tan(kMinAngle); both are
  // bounded by the extremes of the run's second points. The margin covers
  // rounding in the slope's own arithmetic.
  const double dSide = std::max(std::fabs(m_dMaxU - u), std::fabs(m_dMinU - u));
  const double dHigh = std::max(std::fabs(m_dMaxZ - a.z), std::fabs(m_dMinZ - a.z));
  const double dRise = std::hypot(dSide + m_dSlack, dHigh);
  const double dReach = dRise / std::tan(kMinAngle * dPI / 180) * (1 + 1e-6) + m_dSlack + 1;
  const auto lo = std::lower_bound(m_along.begin(), m_along.end(), std::make_pair(w - dReach, -1));
  for (auto it = lo; it != m_along.end() && it->first <= w + dReach; ++it)
    if (it->second >= nPos + 2) out.push_back(it->second);
  std::sort(out.begin(), out.end());
}

void CRBraceFactory::vGetCandidates(const CRBraceRun& run, int a, std::vector<double>& angles,
                                    std::vector<int>& positions, const CRRunReach* pReach) const {
  angles.clear();
  positions.clear();
  const CRBracePair& A = run[a];
  std::vector<int> reachable;
  const bool bReach = pReach && pReach->bUsable();
  if (bReach) pReach->vGetReachable(run, a, reachable);
  const int nCount = bReach ? static_cast<int>(reachable.size()) : static_cast<int>(run.size()) - (a + 2);
  for (int k = 0; k < nCount; ++k) {
    const int i = bReach ? reachable[static_cast<size_t>(k)] : a + 2 + k;
    const CRBracePair& B = run[i];
    double x = 0;
    if (!bGetRoofSlopeAt(m_pDoc, m_nBraceType, A.m_pTruss, B.m_pTruss, A.m_pnt0, B.m_pnt1, x)) continue;
    if (x < kMinAngle || x > kMaxAngle) continue;
    if (bCrossesOpening(CGLine(A.m_pnt0, B.m_pnt1))) continue;
    angles.push_back(x);
    positions.push_back(i);
  }
}

void CRBraceFactory::vCandidatesStrict(const CRBraceRun& run, int i, std::vector<int>& out,
                                       const CRRunReach* pReach) const {
  std::vector<double> angles;
  std::vector<int> positions;
  vGetCandidates(run, i, angles, positions, pReach);
  vKeepNearest45(angles, positions, out);
}

void CRBraceFactory::vCandidatesLoose(const CRBraceRun& run, int i, std::vector<int>& out,
                                      const CRRunReach* pReach) const {
  std::vector<double> angles;
  std::vector<int> positions;
  vGetCandidates(run, i, angles, positions, pReach);
  const int nLen = static_cast<int>(run.size());
  const bool bNearEnd = std::any_of(positions.begin(), positions.end(), [&](int p) { return p >= nLen - 2; });
  if (i <= 1 || bNearEnd)
    out = positions;
  else
    vKeepNearest45(angles, positions, out);
}

template <class Rule>
void CRBraceFactory::vDistributeWith(Rule rule, const CRBraceRun& run, CRComputeDistribution& d,
                                     CRBraceRun& chosen) const {
  if (run.size() <= 2) return;
  std::vector<std::vector<int>> lists(run.size());
  for (size_t i = 0; i < run.size(); ++i) rule(static_cast<int>(i), lists[i]);
  std::vector<int> path;
  d.vCompute(run.size(), lists, path);
  for (size_t k = 0; k + 1 < path.size(); k += 2) {
    chosen.push_back(run[path[k]]);
    chosen.push_back(run[path[k + 1]]);
  }
}

void CRBraceFactory::vDistribute(const CRBraceRun& run, CRComputeDistribution& d, CRBraceRun& chosen) const {
  chosen.clear();
  if (run.size() <= 2) return;
  const CRRunReach reach(run);
  const CRRunReach* p = &reach;
  vDistributeWith([&](int i, std::vector<int>& out) { vCandidatesStrict(run, i, out, p); }, run, d, chosen);
  if (chosen.empty())
    vDistributeWith([&](int i, std::vector<int>& out) { vCandidatesLoose(run, i, out, p); }, run, d, chosen);
}

void CRBraceFactory::vCreateBraces(const CRBraceRun& chosen) {
  for (size_t k = 0; k + 1 < chosen.size(); k += 2) {
    const CRBracePair& a = chosen[k];
    const CRBracePair& b = chosen[k + 1];
    auto* pBrace = new CRBrace(m_pDoc, m_nBraceType, a.m_pnt0, b.m_pnt1);
    pBrace->vSetDepth(a.m_dDepth, a.m_bReversed);
    pBrace->vBindEnd(0, a.m_pTruss);
    pBrace->vBindEnd(1, b.m_pTruss);
    vAddBrace(pBrace);
  }
}

void CRBraceFactory::vGenerate(CRTrussGroup& group, CObArray&) {
  const std::vector<CRBraceRun> runs = GroupRuns(group);
  for (const CRBraceRun& run : runs) {
    if (run.empty()) continue;
    CRComputeDistribution d(nGetBraceCount(), static_cast<int>(run.size()));
    CRBraceRun chosen;
    vDistribute(run, d, chosen);
    vCreateBraces(chosen);
  }
}

int CRChevronFactory::nGetBraceCount() const {
  const CRBraceSettings* p = m_pDoc ? m_pDoc->pGetBraceSettings() : nullptr;
  return p ? p->nGetChevronBraceStep() : 1;
}

// ---------------------------------------------------------------- driver

bool bBraceTypeAllowed(short nCode, int nType, bool bFloorMode) {
  if (nType == 5 || nType == 11) return true;
  if (bIsUkCode(nCode)) return true;
  if (nCode == 15) return nType != 0 && nType != 1;
  return bFloorMode;
}

bool bBraceTypeEnabled(CVogDoc* pDoc, int nType) {
  if (!pDoc) return false;
  const CRBraceSettings* p = pDoc->pGetBraceSettings();
  return bBraceTypeAllowed(pDoc->m_nDesignCode, nType, pDoc->bIsFloorMode()) && p && p->bIsAvailable(nType);
}

void vCreateBraceFactories(CVogDoc* pDoc, std::vector<std::unique_ptr<CRBraceFactory>>& out, int nLayer) {
  if (!pDoc) return;
  if (pDoc->bIsFloorMode()) {
    if (bBraceTypeEnabled(pDoc, 8)) out.push_back(std::make_unique<CRStrongbackFactory>(pDoc, nLayer));
    return;
  }
  // Under the SA code the tie-beam, SA rafter and web bracing factories take
  // the places of the ceiling, rafter and raking factories.
  const bool bSA = pDoc->m_nDesignCode == 15;
  if (!bSA && bBraceTypeEnabled(pDoc, 1)) out.push_back(std::make_unique<CRChevronFactory>(pDoc, nLayer));
  if (bBraceTypeEnabled(pDoc, 12)) out.push_back(std::make_unique<CRRunnerFactory>(pDoc, nLayer));
  if (bBraceTypeEnabled(pDoc, 3)) {
    if (bSA)
      out.push_back(std::make_unique<CRTieBeamFactory>(pDoc, nLayer));
    else
      out.push_back(std::make_unique<CRCeilingFactory>(pDoc, nLayer));
  }
  if (bBraceTypeEnabled(pDoc, 4)) {
    if (bSA)
      out.push_back(std::make_unique<CRRafterSAFactory>(pDoc, nLayer));
    else
      out.push_back(std::make_unique<CRRafterUKFactory>(pDoc, nLayer));
  }
  if (!bSA && bBraceTypeEnabled(pDoc, 0)) out.push_back(std::make_unique<CRLongitudinalFactory>(pDoc, nLayer));
  if (bBraceTypeEnabled(pDoc, 5)) out.push_back(std::make_unique<CRDesignFactory>(pDoc, nLayer));
  if (bBraceTypeEnabled(pDoc, 2)) {
    if (bSA)
      out.push_back(std::make_unique<CRWebBracingFactory>(pDoc, nLayer));
    else
      out.push_back(std::make_unique<CRRakingFactory>(pDoc, nLayer));
  }
}

void vGroupTrussesForBracing(const CObArray& trusses, std::vector<CRTrussGroup>& groups) {
  std::vector<CRTruss*> copy;
  for (CObject* o : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(o)) copy.push_back(t);
  while (!copy.empty()) {
    const CRTruss* pRef = copy.front();
    const double a = pRef->dGetAngle();
    const CGLine L = pRef->lnGetLine();
    CRTrussGroup& group = groups.emplace_back();
    // The rest keep their order; taken out one by one, each move shifted
    // all the later ones.
    std::vector<CRTruss*> rest;
    rest.reserve(copy.size());
    for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
      CRTruss* t = copy[i];
      const CGLine line = t->lnGetLine();
      const CGPoint mid((line.m_pntStart.x + line.m_pntEnd.x) / 2, (line.m_pntStart.y + line.m_pntEnd.y) / 2,
                        (line.m_pntStart.z + line.m_pntEnd.z) / 2);
      CGPoint foot;
      if (bParallel(t->dGetAngle(), a, 0.005) && L.bProject(mid, foot))
        group.push_back(t);
      else
        rest.push_back(t);
    }
    // A truss that does not lie along itself (its ends are no numbers) forms
    // a group of its own instead of being the reference for ever.
    if (group.empty()) {
      group.push_back(copy.front());
      rest.pop_back();
    }
    std::reverse(rest.begin(), rest.end());
    copy.swap(rest);
  }
}

bool bOmitFromUnbraced(const CRTruss* t) {
  return t && (CRTrussKind(t).bIs0Sub4() || t->bIsGirder() || t->m_nMainType == kMainTypeLadder);
}

void vGenerateBracing(CVogDoc* pDoc, CObArray& trusses, int nLayer) {
  if (!pDoc) return;
  const int nBefore = pDoc->pGetTrussAr() ? pDoc->pGetTrussAr()->GetSize() : 0;
  std::vector<CRTrussGroup> groups;
  vGroupTrussesForBracing(trusses, groups);
  std::vector<std::unique_ptr<CRBraceFactory>> factories;
  vCreateBraceFactories(pDoc, factories, nLayer);
  CObArray unbraced;
  {
    // The factories ask for every truss's supports: the trusses' plan
    // places are indexed once for the run (the factories move no truss;
    // the members they add are placed before they are added).
    const CRSupportSearchScope supportSearch(*pDoc);
    // Every truss and brace end asks for its design file's lines and joints:
    // each file is read once for the run (the factories write none).
    const CIniReadScope iniReads;
    const CRJointReadScope jointReads;
    for (auto& f : factories)
      for (CRTrussGroup& g : groups) f->vGenerate(g, unbraced);
    if (bBraceTypeEnabled(pDoc, 11)) vBattenRoofSurfaces(pDoc, trusses, nLayer);
  }
  trusses.RemoveAll();
  for (CObject* o : unbraced) trusses.Add(o);
  for (int i = trusses.GetSize() - 1; i >= 0; --i)
    if (bOmitFromUnbraced(dynamic_cast<CRTruss*>(trusses.GetAt(i)))) trusses.RemoveAt(i);
  // Struts and beams the SA factories added: their marks are new, so any
  // design files left under those names are stale; then read what is there.
  CObArray added;
  if (CRTrussAr* pAll = pDoc->pGetTrussAr())
    for (int i = nBefore; i < pAll->GetSize(); ++i) added.Add(pAll->GetAt(i));
  if (added.IsEmpty()) return;
  vDeleteTrussFiles(*pDoc, added);
  for (CObject* o : added)
    if (auto* t = dynamic_cast<CRTruss*>(o)) {
      t->vReadKbi(pDoc, true, 0);
      t->iReadDesignStatus(pDoc);
    }
}

bool bHasManualBraces(CVogDoc* pDoc) {
  CRBraceTypedAr* pBraces = pDoc ? pDoc->pGetBraceAr() : nullptr;
  if (!pBraces) return false;
  for (int i = 0; i < pBraces->GetSize(); ++i)
    if (pBraces->GetAt(i) && pBraces->GetAt(i)->bIsManual()) return true;
  return false;
}

void vDeleteBraces(CVogDoc* pDoc, bool bManual) {
  CRBraceTypedAr* pBraces = pDoc ? pDoc->pGetBraceAr() : nullptr;
  if (!pBraces) return;
  // The braces leave the list and the selection in one pass each: a brace
  // that looked for itself in the whole list, one by one, made clearing a
  // large project's bracing grow with the square of its braces.
  std::vector<CRBrace*> gone;
  std::unordered_set<const CObject*> goneSet;
  for (int i = pBraces->GetSize() - 1; i >= 0; --i) {
    CRBrace* b = pBraces->GetAt(i);
    if (b && !(b->bIsManual() && !bManual) && goneSet.insert(b).second) gone.push_back(b);
  }
  if (gone.empty()) return;
  if (CRSelAr* pSel = pDoc->m_pSelection)
    for (int k = pSel->GetSize() - 1; k >= 0; --k)
      if (goneSet.count(pSel->pGetObject(k))) pSel->vRemoveAt(k);
  int nKept = 0;
  for (int i = 0; i < pBraces->GetSize(); ++i) {
    CRBrace* b = pBraces->GetAt(i);
    if (!goneSet.count(b)) pBraces->SetAt(nKept++, b);
  }
  pBraces->SetSize(nKept);
  for (CRBrace* b : gone) {
    b->vRemove(pDoc);
    delete b;
  }
}
