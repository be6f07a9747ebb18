/*
 * Turns a group of trusses into braces in three ways. CRAlternativeFactory tries each run by
 * itself and, when nothing can be chosen, through a row joined from the runs that continue it. The
 * longitudinal, runner and strongback factories reduce each truss to a list of points, which
 * vChainAll links across the trusses and cuts at wide gaps and fire walls; each remaining piece of
 * two or more points becomes one straight brace. CRDesignFactory gathers restrained webs and chord
 * lines, groups those standing abreast, pairs them and lets vCreateDesignBraces place the braces.
 * Points and records are used up as chains and runs form, so their order decides which one starts
 * a chain or run.
 */
#include "bracing/brace_factories.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/bracing_data.h"
#include "bracing/exchange_order.h"
#include "bracing/joint_read_scope.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "truss/strongback_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "walls/opening.h"

namespace {

// Continuing runs: the next run's first record lies this near across.
constexpr double kContinueReach = 1300;
constexpr double kFactoriesSamePoint = 0.5;
// Chains: points within this in height, at the chain's direction within this
// many degrees, and cut where they lie farther apart than the truss spacing
// plus this.
constexpr double kChainHeight = 200;
constexpr double kChainAngle = 0.1;
constexpr double kChainGapExtra = 300;
constexpr int kRunnerChordPlane = 1;
constexpr int kStrongbackChordPlane = 2;
constexpr int kFactoriesPlanOnlyStrongback = 3;

// Compares each axis by itself and ignores height: a point off by 0.4 in both x and y still counts
// as the same, although it is about 0.57 away.
bool bSame2D(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) <= kFactoriesSamePoint && std::fabs(a.y - b.y) <= kFactoriesSamePoint;
}

// The position of p along direction d, measured from the origin; for d = 90 it is simply p.y.
double dAlong(const CGPoint& p, double d) { return p.x * std::cos(d * dPI / 180) + p.y * std::sin(d * dPI / 180); }

// The crossing of the (extended) segment a-b with the line through p at the angle.
bool bCrossAt(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dAngle, CGPoint& out) {
  // The second point only gives the line its direction, one unit on from p. The result carries
  // height 0, so callers may use it for plan comparisons only.
  const CGPoint q(p.x + std::cos(dAngle * dPI / 180), p.y + std::sin(dAngle * dPI / 180), p.z);
  double x = 0, y = 0;
  if (!bIntersectLinesXY(a.x, a.y, b.x, b.y, p.x, p.y, q.x, q.y, x, y)) return false;
  out = CGPoint(x, y, 0);
  return true;
}

// The plan direction from a to b in [0, 360); 0 for coinciding points.
double dDirection360(const CGPoint& a, const CGPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  // Coinciding points have no direction, and the 0 returned for them is a real angle too:
  // bJoinsChain therefore links such points only when its own direction is near 0, 180 or 360.
  if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001) return 0;
  double e = std::atan2(dy, dx) * 180 / dPI;
  if (e < 0) e += 360;
  return e;
}

}  // namespace

// Trusses are added in the order of their first record; records without a truss are passed over,
// and a truss already in the list from an earlier run is not added again.
void vAddRunTrusses(const CRBraceRun& run, CObArray& list) {
  for (const CRBracePair& r : run)
    if (r.m_pTruss && list.Find(r.m_pTruss) < 0) list.Add(r.m_pTruss);
}

// ---------------------------------------------------------------- distribution with limits

CRComputeDistributionEx::CRComputeDistributionEx(int nStep, const CRBraceRun& run, const CRBraceRun& other)
    : CRComputeDistribution(nStep, static_cast<int>(run.size())) {
  // Positions are looked up in the run being braced, not in the other one. If the other run's
  // trusses stand at 4 to 7 here, bStopAt gives up the start at position 4 and bIsEnd accepts an
  // end from position 5 on.
  m_nFirst = other.empty() ? -1 : nFindTruss(run, other.front().m_pTruss);
  m_nLast = other.empty() ? -1 : nFindTruss(run, other.back().m_pTruss);
  // The row may have been reversed by vOrderBySegment, so the other run's first truss can stand
  // behind its last one; the swap keeps m_nFirst the smaller. A truss that is not found counts as
  // -1 and so ends up in m_nFirst.
  if (m_nLast < m_nFirst) std::swap(m_nFirst, m_nLast);
}

int CRComputeDistributionEx::nFindTruss(const CRBraceRun& run, const CRTruss* pTruss) {
  for (size_t i = 0; i < run.size(); ++i)
    if (run[i].m_pTruss == pTruss) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- alternative family

int CRAlternativeFactory::nGetBraceCount() const {
  // Without a document or its brace settings the step is 2.
  const CRBraceSettings* p = m_pDoc ? m_pDoc->pGetBraceSettings() : nullptr;
  return p ? p->nGetAltBraceStep() : 2;
}

void CRAlternativeFactory::vGenerate(CRTrussGroup& group, CObArray& unbraced) {
  const std::vector<CRBraceRun> runs = GroupRuns(group);
  std::vector<CRBraceRun> alternatives;
  // All runs are offered here, before bUseRun is asked, so a run that is not braced itself can
  // still lengthen the row of another. The result has one entry per run at the same index, which
  // the loop below relies on.
  vFindAlternatives(runs, alternatives);
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].empty() || !bUseRun(runs[i])) continue;
    vBraceRun(runs[i], alternatives[i].empty() ? nullptr : &alternatives[i], unbraced);
  }
}

// Grows a row from each run not yet used by adding runs at its back or front. If run 1 continues
// run 0 and run 2 continues run 1, the entries become 0+1+2, empty, empty: the row belongs to the
// run that started it, and the runs it took in get no row of their own.
void CRAlternativeFactory::vFindAlternatives(const std::vector<CRBraceRun>& runs,
                                             std::vector<CRBraceRun>& alternatives) const {
  alternatives.clear();
  std::vector<bool> used(runs.size(), false);
  for (size_t a = 0; a < runs.size(); ++a) {
    CRBraceRun alt;
    if (!used[a])
      for (size_t j = 0; j < runs.size(); ++j) {
        if (j == a || used[j]) continue;
        const CRBraceRun& J = runs[j];
        if (!alt.empty()) {
          // Once the row has begun, the test is against its present ends, so a run can attach to
          // one that was added just before.
          if (bContinues(alt, J)) {
            alt.insert(alt.end(), J.begin(), J.end());
            used[j] = true;
          } else if (bContinues(J, alt)) {
            alt.insert(alt.begin(), J.begin(), J.end());
            used[j] = true;
          }
        } else if (bContinues(runs[a], J)) {
          alt = runs[a];
          alt.insert(alt.end(), J.begin(), J.end());
          used[a] = used[j] = true;
        } else if (bContinues(J, runs[a])) {
          alt = J;
          alt.insert(alt.end(), runs[a].begin(), runs[a].end());
          used[a] = used[j] = true;
        }
      }
    // Pushed for used and unmatched runs as well, as an empty row, to keep the indexes in step
    // with the runs.
    alternatives.push_back(std::move(alt));
  }
}

bool CRAlternativeFactory::bContinues(const CRBraceRun& A, const CRBraceRun& B) {
  if (A.empty() || B.empty()) return false;
  const CRBracePair& L = A.back();
  const CRBracePair& F = B.front();
  if (!CRTrussKind(L.m_pTruss).bIs0Sub13458() && !CRTrussKind(F.m_pTruss).bIs0Sub13458()) return false;
  // Both ends of A's last record are carried square across onto the line of B's first record. With
  // A's record from (0,0) to (4000,0) and B's from (0,600) to (3000,600), s is (0,600) and t is
  // (4000,600): s meets B's start, t misses its end, and B continues A.
  const double d = dGetDirection(L.m_pnt0, L.m_pnt1);
  CGPoint s, t;
  if (!bCrossAt(F.m_pnt0, F.m_pnt1, L.m_pnt0, d + 90, s)) return false;
  // The reach is measured at the start point only; the distance at the other end is not tested.
  if (s.dDist2D(L.m_pnt0) > kContinueReach) return false;
  if (!bCrossAt(F.m_pnt0, F.m_pnt1, L.m_pnt1, d + 90, t)) return false;
  // The comparison of two truth values acts as an exclusive or: records that match at both ends,
  // or at neither, do not continue each other.
  return bSame2D(s, F.m_pnt0) != bSame2D(t, F.m_pnt1);
}

// Tells whether the row's start points fail to line up: the last record's start is carried square
// onto the first record's line and must meet its start. For a first record (0,0)-(4000,0) and a
// last one (1000,900)-(4000,900) the foot is (1000,0), so the row needs turning. An empty row does
// not; one without a crossing does.
bool CRAlternativeFactory::bNeedsTurn(const CRBraceRun& run) {
  if (run.empty()) return false;
  const CRBracePair& F = run.front();
  const CRBracePair& L = run.back();
  CGPoint x;
  if (!bCrossAt(F.m_pnt0, F.m_pnt1, L.m_pnt0, dGetDirection(F.m_pnt0, F.m_pnt1) + 90, x)) return true;
  return !bSame2D(x, F.m_pnt0);
}

void CRAlternativeFactory::vTurnAll(CRBraceRun& run) {
  for (CRBracePair& r : run) r.vReverse();
}

void CRAlternativeFactory::vOrderBySegment(CRBraceRun& run) {
  if (run.empty()) return;
  const double dFirst = run.front().m_pnt0.dDist2D(run.front().m_pnt1);
  const double dLast = run.back().m_pnt0.dDist2D(run.back().m_pnt1);
  // Rows whose first and last segments are equally long are reversed too, since only a strictly
  // longer last segment keeps the order.
  if (dLast > dFirst) return;
  std::reverse(run.begin(), run.end());
}

// The run is tried alone first, and the joined row comes into play only when that chooses nothing.
// The row is changed in place by the turn and the reordering. If the row fails as well, the
// trusses reported are those of the run, not those of the whole row.
void CRAlternativeFactory::vBraceRun(const CRBraceRun& run, CRBraceRun* pAlternative, CObArray& unbraced) {
  const int nStep = nGetBraceCount();
  CRComputeDistribution d(nStep, static_cast<int>(run.size()));
  CRBraceRun chosen;
  vDistribute(run, d, chosen);
  if (chosen.empty() && pAlternative) {
    CRBraceRun& alt = *pAlternative;
    if (bNeedsTurn(alt)) vTurnAll(alt);
    vOrderBySegment(alt);
    // Must be built after the row is reordered, because it stores positions within the row; the
    // limits come from the original run, so the braces have to serve that stretch.
    CRComputeDistributionEx ex(nStep, alt, run);
    vDistribute(alt, ex, chosen);
  }
  // What stays unbraced is reported, except the floor joists.
  if (chosen.empty() && !run.empty() && run.front().m_pTruss && run.front().m_pTruss->m_nMainType != kMainTypeJoist)
    vAddRunTrusses(run, unbraced);
  vCreateBraces(chosen);
}

// An absent opening is not skipped.
bool CRRafterUKFactory::bSkipOpening(CROpening* pOpening) const { return pOpening && !pOpening->bUsesSideA(); }

bool CRRafterUKFactory::bUseRun(const CRBraceRun& run) const {
  // The run is judged by its first truss alone; a run without one is let through.
  if (run.empty() || !run.front().m_pTruss) return true;
  return CRTrussKind(run.front().m_pTruss).bIsNot0Sub1or5();
}

bool CRCeilingFactory::bSkipOpening(CROpening* pOpening) const { return pOpening && !pOpening->bUsesSideB(); }

void CRCeilingFactory::vGenerate(CRTrussGroup& group, CObArray&) {
  // The base method reports into this local list, which is dropped, so the caller's list stays
  // untouched.
  CObArray dropped;
  CRAlternativeFactory::vGenerate(group, dropped);
}

// ---------------------------------------------------------------- chain family

void CRLongitudinalFactory::vGenerate(CRTrussGroup& group, CObArray&) {
  std::vector<CRJointChain> chains;
  vBuildChains(group, chains);
  for (const CRJointChain& chain : chains) vCreateChainBrace(chain);
}

void CRLongitudinalFactory::vCollectJointPairs(const CRKbwJointAr& joints, const CRTruss& truss, CRJointChain& list) {
  // The place of the design's origin on this truss; together with the truss angle it lets each
  // joint work out its own point, so the joints can be shared by trusses of the same design.
  const CGPoint origin = pntFromDesign(truss, CGPoint(0, 0, 0));
  const double a = truss.dGetAngle();
  for (const auto& j : joints) {
    if (!j || !j->bIsBraced()) continue;
    CRJointPair e;
    e.m_dPlaneAngle = j->dGetBraceValue();
    // The joint's longitudinal brace lies in the chord plane its side names.
    e.m_nChordPlane = j->nGetSide();
    e.m_pnt = j->pntGetBracePoint(origin, a);
    list.push_back(e);
  }
}

void CRLongitudinalFactory::vBuildChains(const CRTrussGroup& group, std::vector<CRJointChain>& chains) const {
  std::map<CString, CRKbwJointAr> joints;
  for (CRTruss* t : group) {
    const CString sName = t ? sBracingDesignName(*t) : CString();
    // Each design is read once however many trusses use it. The entry is created by the read
    // itself, so a design that yields no joints is not read again either.
    if (t && m_pDoc && joints.find(sName) == joints.end()) vReadKbwJoints(m_pDoc->sGetKbiPath(sName), joints[sName]);
  }
  std::vector<CRJointChain> lists;
  for (CRTruss* t : group) {
    // The list is added before any check, so list k belongs to truss k of the group even when it
    // stays empty. Chains join points of different lists, which keeps two points of one truss from
    // being linked.
    CRJointChain& list = lists.emplace_back();
    if (!t) continue;
    auto it = joints.find(sBracingDesignName(*t));
    if (it != joints.end()) vCollectJointPairs(it->second, *t, list);
  }
  // The first truss sets the direction for the whole group: chains run at right angles to it.
  if (!group.empty() && group.front()) vChainAll(group.front()->dGetAngle() + 90, lists, chains);
}

void CRLongitudinalFactory::vChainAll(double x, std::vector<CRJointChain>& lists,
                                      std::vector<CRJointChain>& chains) const {
  std::vector<CRJointChain> built;
  vBuildAllChains(x, lists, built);
  // The chains are cut only after all are built, so a point cut off from one chain is not offered
  // to another.
  for (const CRJointChain& chain : built) vSplitChain(chain, chains);
}

namespace {

// Whether P joins a chain through S at the direction x.
bool bJoinsChain(const CRJointPair& S, const CRJointPair& P, double x) {
  // Height is compared with the chain's starting point, not with the neighbour, so a chain cannot
  // climb step by step; two joined points may still differ by up to 400 from each other.
  if (std::fabs(P.m_pnt.z - S.m_pnt.z) > kChainHeight) return false;
  // The direction to P is in [0, 360) while x may exceed 360, as a truss angle plus 90 can. For x
  // = 390, a point at 30 gives 360 and one at 210 gives 180; both lie on the line, on opposite
  // sides of S.
  const double f = std::fabs(dDirection360(S.m_pnt, P.m_pnt) - x);
  return f < kChainAngle || std::fabs(f - 180) < kChainAngle || std::fabs(f - 360) < kChainAngle;
}

// Coordinates beyond this leave too little precision for the index.
constexpr double kChainLargest = 1e8;

// One point of the lists: its list, its place in the list, and where it
// lies: across the direction (w) and its height's band of kChainHeight.
struct CChainPoint {
  size_t k;
  size_t j;
  long nBand;
  double w;
};

}  // namespace

void CRLongitudinalFactory::vBuildAllChains(double x, std::vector<CRJointChain>& lists,
                                            std::vector<CRJointChain>& built, bool bIndexed) {
  // u is the position along the direction and w the position across it. For x = 90 they are y and
  // -x, so points in one line across the trusses share nearly the same w.
  const double c = std::cos(x * dPI / 180), s = std::sin(x * dPI / 180);
  std::vector<CChainPoint> points;
  double dMinU = HUGE_VAL, dMaxU = -HUGE_VAL, dMinW = HUGE_VAL, dMaxW = -HUGE_VAL, dLargest = 0;
  for (size_t k = 0; k < lists.size() && bIndexed; ++k)
    for (size_t j = 0; j < lists[k].size(); ++j) {
      const CGPoint& p = lists[k][j].m_pnt;
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) bIndexed = false;
      dLargest = std::max({dLargest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
      const double u = p.x * c + p.y * s, w = p.y * c - p.x * s;
      dMinU = std::min(dMinU, u), dMaxU = std::max(dMaxU, u);
      dMinW = std::min(dMinW, w), dMaxW = std::max(dMaxW, w);
      points.push_back({k, j, 0, w});
    }
  // Values that are not finite would upset the sort's ordering, and very large ones the precision
  // of w and the conversion to a band number, so such input takes the plain walk over all points.
  if (!bIndexed || dLargest > kChainLargest || !std::isfinite(x)) {
    for (size_t i = 0; i < lists.size(); ++i)
      for (int j = static_cast<int>(lists[i].size()) - 1; j >= 0; --j) {
        CRJointChain chain;
        // The search starts at list i + 1, so nothing is erased from list i while the start point
        // is still referred to there; the start itself is removed afterwards, and only if a chain
        // came about.
        if (!bBuildChain(lists[i][static_cast<size_t>(j)], x, lists, i + 1, chain)) continue;
        built.push_back(std::move(chain));
        lists[i].erase(lists[i].begin() + j);
      }
    return;
  }
  // Rounding down rather than towards zero keeps heights just below 0 apart from those above: -50
  // falls in band -1 and 150 in band 0.
  for (CChainPoint& q : points) q.nBand = static_cast<long>(std::floor(lists[q.k][q.j].m_pnt.z / kChainHeight));
  // The points ordered by band, then across; each list's points by place.
  std::vector<size_t> order(points.size());
  for (size_t n = 0; n < order.size(); ++n) order[n] = n;
  std::sort(order.begin(), order.end(), [&points](size_t a, size_t b) {
    return points[a].nBand != points[b].nBand ? points[a].nBand < points[b].nBand : points[a].w < points[b].w;
  });
  // Turns a list and a place into an index of points, which were added in that same order. Lists
  // of 2, 0 and 3 points give 0, 2, 2, 5, so the second point of the last list is number 3.
  std::vector<size_t> firstOf(lists.size() + 1, 0);
  for (size_t k = 0; k < lists.size(); ++k) firstOf[k + 1] = firstOf[k] + lists[k].size();
  std::vector<char> taken(points.size(), 0);
  // A point joining S lies within 0.1 degrees of the line through S at x,
  // no farther from S than the lists reach: that far across at most.
  const double dCone = std::sin((kChainAngle + 0.001) * dPI / 180);
  // Rounding, and points that coincide (their direction is taken as 0).
  const double dSlack = 1e-3 + 1e-6 * dLargest;
  std::vector<size_t> joined;
  for (size_t i = 0; i < lists.size(); ++i)
    for (size_t j = lists[i].size(); j-- > 0;) {
      const size_t nS = firstOf[i] + j;
      if (taken[nS]) continue;
      const CRJointPair& S = lists[i][j];
      const CChainPoint& q = points[nS];
      const double u = S.m_pnt.x * c + S.m_pnt.y * s;
      // The distance from S to any point is at most the longest way along plus the whole width
      // across. With S at one end of lists 20000 long and 8000 wide, the reach is 28000 times sin
      // 0.101°, about 49. It may be too generous but must not be too small, or the index would
      // miss points the plain walk finds.
      const double dReach = dCone * (std::max(std::fabs(u - dMinU), std::fabs(u - dMaxU)) + (dMaxW - dMinW)) + dSlack;
      joined.clear();
      // Heights within 200 of each other lie at most one band apart, for example 199 and 399 in
      // bands 0 and 1; the second band on each side is a margin for rounding.
      for (long nBand = q.nBand - 2; nBand <= q.nBand + 2; ++nBand) {
        const auto below = [&points](size_t a, const std::pair<long, double>& key) {
          return points[a].nBand != key.first ? points[a].nBand < key.first : points[a].w < key.second;
        };
        // Jumps to the first point of the band that is not left of the reach; the loop then runs
        // until the band or the reach ends.
        auto it = std::lower_bound(order.begin(), order.end(), std::make_pair(nBand, q.w - dReach), below);
        for (; it != order.end() && points[*it].nBand == nBand && points[*it].w <= q.w + dReach; ++it) {
          const CChainPoint& p = points[*it];
          // The index only narrows the choice and bJoinsChain decides. Points of the same or an
          // earlier list are refused, as are those already in a chain, so no point serves two
          // chains.
          if (p.k > i && !taken[*it] && bJoinsChain(S, lists[p.k][p.j], x)) joined.push_back(*it);
        }
      }
      // A start without partners is not marked as taken and so stays in its list.
      if (joined.empty()) continue;
      // In bBuildChain's order: by list, each list from its last point.
      std::sort(joined.begin(), joined.end(), [&points](size_t a, size_t b) {
        return points[a].k != points[b].k ? points[a].k < points[b].k : points[a].j > points[b].j;
      });
      CRJointChain chain(1, S);
      for (const size_t n : joined) {
        chain.push_back(lists[points[n].k][points[n].j]);
        taken[n] = 1;
      }
      // List i is not searched by later starts; the mark keeps the start out of what is left in
      // the lists below.
      taken[nS] = 1;
      vSortChain(chain, x);
      built.push_back(std::move(chain));
    }
  // The lists keep the points no chain took, as the plain walk leaves them.
  for (size_t k = 0; k < lists.size(); ++k) {
    CRJointChain rest;
    for (size_t j = 0; j < lists[k].size(); ++j)
      if (!taken[firstOf[k] + j]) rest.push_back(lists[k][j]);
    lists[k].swap(rest);
  }
}

bool CRLongitudinalFactory::bBuildChain(const CRJointPair& S, double x, std::vector<CRJointChain>& lists, size_t b,
                                        CRJointChain& chain) {
  chain.assign(1, S);
  for (size_t k = b; k < lists.size(); ++k) {
    CRJointChain& list = lists[k];
    for (int j = static_cast<int>(list.size()) - 1; j >= 0; --j) {
      const CRJointPair& P = list[static_cast<size_t>(j)];
      if (bJoinsChain(S, P, x)) {
        // P refers into the list, so it has to be copied before the erase. Walking from the back
        // leaves the places still to be visited unchanged.
        chain.push_back(P);
        list.erase(list.begin() + j);
      }
    }
  }
  // With S alone nothing was taken from the lists, so the caller can leave S where it is.
  if (chain.size() < 2) {
    chain.clear();
    return false;
  }
  vSortChain(chain, x);
  return true;
}

// Puts the points in order of their position along x, so that neighbours in the chain are
// neighbours in space. vSplitChain depends on this when it measures gaps, and the brace when it
// takes the first and last point as its ends.
void CRLongitudinalFactory::vSortChain(CRJointChain& chain, double x) {
  std::vector<double> keys(chain.size());
  for (size_t i = 0; i < chain.size(); ++i) keys[i] = dAlong(chain[i].m_pnt, x);
  vOrderAsExchange(chain, std::move(keys));
}

void CRLongitudinalFactory::vSplitChain(const CRJointChain& chain, std::vector<CRJointChain>& chains) const {
  // With a spacing of 600 the limit is 900: points at 0, 600, 1200, 2400 and 3000 are cut between
  // 1200 and 2400. Without a document the spacing counts as 0 and the limit is 300.
  const double dLimit = (m_pDoc ? m_pDoc->dGetCommonDouble(kCommonRealTrussSpacing) : 0) + kChainGapExtra;
  size_t nFrom = 0;
  for (size_t i = 0; i < chain.size(); ++i)
    if (i + 1 == chain.size() || chain[i].m_pnt.dDist2D(chain[i + 1].m_pnt) > dLimit) {
      vSplitChainAtFireWalls(
          CRJointChain(chain.begin() + static_cast<long>(nFrom), chain.begin() + static_cast<long>(i) + 1), chains);
      nFrom = i + 1;
    }
}

void CRLongitudinalFactory::vSplitChainAtFireWalls(const CRJointChain& chain, std::vector<CRJointChain>& chains) const {
  size_t nFrom = 0;
  for (size_t i = 0; i < chain.size(); ++i)
    if (i + 1 == chain.size() || bCrossesFireWall(CGLine(chain[i].m_pnt, chain[i + 1].m_pnt))) {
      // A piece may hold a single point, for instance between two fire walls; it is passed on, and
      // vCreateChainBrace drops it.
      chains.emplace_back(chain.begin() + static_cast<long>(nFrom), chain.begin() + static_cast<long>(i) + 1);
      nFrom = i + 1;
    }
}

void CRLongitudinalFactory::vCreateChainBrace(const CRJointChain& chain) {
  if (chain.size() < 2) return;
  // The brace runs straight between the end points, and the points between them do not bend it.
  // Its plane is that of the first point.
  auto* pBrace = new CRBrace(m_pDoc, m_nBraceType, chain.front().m_pnt, chain.back().m_pnt);
  pBrace->vSetPlane(chain.front().m_dPlaneAngle, chain.front().m_nChordPlane);
  vAddBrace(pBrace);
}

void CRRunnerFactory::vCollectRunnerPairs(const std::vector<CRBraceRunner>& runners, const CRTruss& truss,
                                          CRJointChain& list) {
  for (const CRBraceRunner& r : runners) {
    CRJointPair e;
    e.m_dPlaneAngle = r.m_dPlaneAngle;
    e.m_nChordPlane = kRunnerChordPlane;
    // Runner points lie in the plane of the design, so their y is set to 0 before the truss places
    // them.
    e.m_pnt = pntFromDesign(truss, CGPoint(r.m_pnt.x, 0, r.m_pnt.z));
    e.m_dWidth = r.m_dWidth;
    e.m_dThickness = r.m_dThickness;
    list.push_back(e);
  }
}

void CRRunnerFactory::vBuildChains(const CRTrussGroup& group, std::vector<CRJointChain>& chains) const {
  CRKbiRecords<CRBraceRunner> runners(&vReadBraceRunners);
  std::vector<CRJointChain> lists;
  for (CRTruss* t : group) {
    CRJointChain& list = lists.emplace_back();
    if (!t || !m_pDoc) continue;
    const CString sName = sBracingDesignName(*t);
    vCollectRunnerPairs(runners.rGetOrLoad(sName, [&] { return m_pDoc->sGetKbiPath(sName); }), *t, list);
  }
  if (!group.empty() && group.front()) vChainAll(group.front()->dGetAngle() + 90, lists, chains);
}

void CRRunnerFactory::vCreateChainBrace(const CRJointChain& chain) {
  if (chain.size() < 2) return;
  auto* pBrace = new CRBrace(m_pDoc, m_nBraceType, chain.front().m_pnt, chain.back().m_pnt);
  pBrace->vSetPlane(chain.front().m_dPlaneAngle, chain.front().m_nChordPlane);
  // The section comes from the first runner of the chain; differing sizes further along have no
  // effect.
  pBrace->vSetSection(chain.front().m_dWidth, chain.front().m_dThickness);
  vAddBrace(pBrace);
}

void CRStrongbackFactory::vBuildChains(const CRTrussGroup& group, std::vector<CRJointChain>& chains) const {
  std::vector<CRJointChain> lists;
  for (CRTruss* t : group) {
    CRJointChain& list = lists.emplace_back();
    const CRTrussLoads* pLoads = t ? t->pGetLoads() : nullptr;
    if (!pLoads) continue;
    for (const CRStrongbackData& r : pLoads->m_aStrongbacks) {
      if (r.m_nState == kFactoriesPlanOnlyStrongback) continue;
      CRJointPair e;
      e.m_dPlaneAngle = t->dGetAngle();
      // The point is taken as it stands, whereas joints and runners are first placed through their
      // truss.
      e.m_pnt = r.m_pnt;
      e.m_nChordPlane = kStrongbackChordPlane;
      list.push_back(e);
    }
  }
  if (!group.empty() && group.front()) vChainAll(group.front()->dGetAngle() + 90, lists, chains);
}

// ---------------------------------------------------------------- design factory

namespace {

constexpr int kDesignBraceType = 5;
constexpr int kRestraintChordKind = 2;
constexpr double kDesignHeightReach = 100;
constexpr double kAlongReach = 50;
constexpr double kAbreastReach = 0.5;

// The foot of p on the line through a at the direction, at p's height.
CGPoint pntFootOnDir(const CGPoint& a, double dDir, const CGPoint& p) {
  const double ux = std::cos(dDir * dPI / 180), uy = std::sin(dDir * dPI / 180);
  const double t = (p.x - a.x) * ux + (p.y - a.y) * uy;
  return CGPoint(a.x + t * ux, a.y + t * uy, p.z);
}

CGPoint pntMovedDir(const CGPoint& p, double dDist, double dDir) {
  return CGPoint(p.x + dDist * std::cos(dDir * dPI / 180), p.y + dDist * std::sin(dDir * dPI / 180), p.z);
}

// p stands abreast of ref when its foot on the line through ref at h is ref itself. For h = 0 and
// ref (1000,0), the point (1000.3,2400) has its foot at (1000.3,0), within 0.5, and is abreast
// however far across it lies.
bool bAbreastOf(const CGPoint& p, const CGPoint& ref, double h) { return bSame2D(pntFootOnDir(ref, h, p), ref); }

}  // namespace

double dGetCrossingTrussAngle(CVogDoc* pDoc, const CGLine& line) {
  const CObArray* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (pTrusses)
    for (CObject* o : *pTrusses) {
      auto* t = dynamic_cast<CRTruss*>(o);
      CGPoint x;
      if (t && t->lnGetLine().bCrossing(line, x)) return t->dGetAngle();
    }
  return 90;
}

// The member between A and B of the truss, its ends and width, come from the
// truss's member search, which waits for the truss members' exchange data;
// until then no member is found: the width is 0 and A and B stay.
static double dSnapToMember(const CRTruss&, CGPoint&, CGPoint&) { return 0; }

void vGetDesignBraceOffset(const CRTruss* pTruss, CGPoint& A, CGPoint& B, double& dSlope, CGPoint& offset) {
  offset = CGPoint(0, 0, 0);
  if (!pTruss) {
    // Without a truss the full plan distance is the run, so the slope never points backwards.
    dSlope = dGetDirectionXY(0, 0, A.dDist2D(B), B.z - A.z);
    return;
  }
  const double w = dSnapToMember(*pTruss, A, B);
  const double a = pTruss->dGetAngle();
  // Along the truss from A to B's foot, and up from A to B.
  const double dAlongTruss = (B.x - A.x) * std::cos(a * dPI / 180) + (B.y - A.y) * std::sin(a * dPI / 180);
  // The run along the truss keeps its sign, so a B behind A gives a slope pointing backwards. Any
  // shift across the truss is left out: from (0,0,0) to (1000,600,1000) at truss angle 0 the slope
  // is 45.
  dSlope = dGetDirectionXY(A.x, A.z, A.x + dAlongTruss, B.z);
  const double h = w / 2;
  const double c = std::cos(dReduceAngle(dSlope - 90) * dPI / 180);
  const double ar = dReduceAngle(a) * dPI / 180;
  offset = CGPoint(std::cos(ar) * c * h, std::sin(ar) * c * h, std::sin(dReduceAngle(dSlope - 90) * dPI / 180) * h);
}

void vCreateDesignBraces(CVogDoc* pDoc, int nCount, CGPoint A, CGPoint B, CRTruss* pTrussA, CRTruss* pTrussB,
                         int nLayer, std::vector<CRBrace*>& out) {
  CRTruss* T = pTrussA ? pTrussA : pTrussB;
  double b = T ? T->dGetAngle() : dGetCrossingTrussAngle(pDoc, CGLine(A, B));
  double dSlope = 0;
  CGPoint offset;
  vGetDesignBraceOffset(T, A, B, dSlope, offset);
  const double dAcrossAngle = dSlope + 180;
  // The foot of B on the line through A at the truss angle. How far B lies from it tells a brace
  // along one member from braces across several trusses.
  const CGPoint P = pntFootOnDir(A, b, B);
  // Aims the direction from A towards B's foot, so that the steps below go the right way even if B
  // lies against the truss angle. When the two coincide there is no such direction and the truss
  // angle stays.
  if (!bSame2D(P, A)) b = dGetDirection(A, P);
  std::vector<std::pair<CGLine, double>> lines;
  // In this case a single brace is made, whatever nCount says.
  if (P.dDist2D(B) < kAlongReach) {
    CGPoint Q = pntFootOnDir(B, b, A);
    Q.z = A.z;
    double dAngle = 0;
    // Q and B coincide in plan when the member stands upright; the plane angle then turns by 90
    // instead of lying at 0 or 180.
    if (bSame2D(Q, B))
      dAngle = offset.y < 0 ? 90 : -90;
    else
      dAngle = offset.z > 0 ? 0 : 180;
    lines.emplace_back(CGLine(Q + offset, B + offset), dAngle);
  } else if (nCount >= 1) {
    // Dividing by nCount + 1 leaves the ends free. Two braces on a length of 3000 with a rise of
    // 1500 stand at 1000 and 2000 along, raised by 500 and 1000.
    const double dStep = A.dDist2D(P) / (nCount + 1);
    const double dRise = (B.z - A.z) / (nCount + 1);
    for (int k = 1; k <= nCount; ++k) {
      CGPoint R = pntMovedDir(A, k * dStep, b);
      // Carries the brace square across to the line through B; both ends then get the same height,
      // so each brace lies level.
      CGPoint S = pntFootOnDir(B, b, R);
      R.z = S.z = A.z + k * dRise;
      lines.emplace_back(CGLine(R + offset, S + offset), dAcrossAngle);
    }
  }
  for (const auto& [line, dAngle] : lines) {
    auto* pBrace = new CRBrace(pDoc, kDesignBraceType, line.m_pntStart, line.m_pntEnd);
    pBrace->vSetPlane(dAngle, 0);
    pBrace->vSetLayer(nLayer);
    pBrace->vUpdateEnds();
    // The new braces pass to the caller through the list; vCreateBraces hands them on to
    // vAddBrace.
    out.push_back(pBrace);
  }
}

void CRDesignFactory::vCollectPairs(const CRTrussGroup& group, CRBraceRun& out) {
  // Web records come first, and vSplitIntoDesignRuns starts each run from the front record, so
  // where a web and a chord record match, the web sets the direction of the run.
  vCollectWebRecords(group, out);
  vCollectChordRecords(group, out);
}

void CRDesignFactory::vCollectWebRecords(const CRTrussGroup& group, CRBraceRun& out) const {
  if (!m_pDoc) return;
  CRKbiRecords<CRWeb> webs(&vReadWebs);
  for (CRTruss* t : group) {
    if (!t) continue;
    const CString sName = sBracingDesignName(*t);
    const std::vector<CRWeb>* pList = &webs.rGetOrLoad(sName, [&] { return m_pDoc->sGetKbiPath(sName); });
    for (const CRWeb& w : *pList) {
      if (w.m_nRestraints <= 0) continue;
      CRBracePair r;
      r.m_pnt0 = pntFromDesign(*t, w.m_pnt1);
      r.m_pnt1 = pntFromDesign(*t, w.m_pnt2);
      r.m_pTruss = t;
      r.m_dDepth = w.m_nDepth;
      r.m_nRestraints = w.m_nRestraints;
      out.push_back(r);
    }
  }
}

void CRDesignFactory::vCollectChordRecords(const CRTrussGroup& group, CRBraceRun& out) const {
  if (!m_pDoc) return;
  CRKbiRecords<CRBraceChord> chords(&vReadBraceChords);
  for (CRTruss* t : group) {
    if (!t) continue;
    const CString sName = sBracingDesignName(*t);
    // The list is shared by the trusses of one design, so its end points are replaced once, in
    // design coordinates; the second loop then places them for each truss.
    if (chords.pFind(sName)) continue;
    const CString sPath = m_pDoc->sGetKbiPath(sName);
    std::vector<CRBraceChord>& list = chords.rLoad(sName, sPath);
    // Restraint lines name their joints: their ends are the joints' places.
    CRKbwJointAr storage;
    const CRKbwJointAr& joints = rReadJointsOnce(sPath, storage);
    const int n = static_cast<int>(joints.size());
    for (CRBraceChord& c : list) {
      if (c.m_nKind != kRestraintChordKind) continue;
      // Joint numbers count from 1. A number out of range or an empty joint leaves the line's own
      // end point as read.
      if (c.m_nJoint1 >= 1 && c.m_nJoint1 <= n && joints[c.m_nJoint1 - 1])
        c.m_pnt1 = joints[c.m_nJoint1 - 1]->pntGetPoint(CGPoint(0, 0, 0), 0);
      if (c.m_nJoint2 >= 1 && c.m_nJoint2 <= n && joints[c.m_nJoint2 - 1])
        c.m_pnt2 = joints[c.m_nJoint2 - 1]->pntGetPoint(CGPoint(0, 0, 0), 0);
    }
  }
  for (CRTruss* t : group) {
    const std::vector<CRBraceChord>* pList = t ? chords.pFind(sBracingDesignName(*t)) : nullptr;
    if (!pList) continue;
    for (const CRBraceChord& c : *pList) {
      if (c.m_nKind != kRestraintChordKind || c.m_nRestraints == 0) continue;
      CRBracePair r;
      r.m_pnt0 = pntFromDesign(*t, c.m_pnt1);
      r.m_pnt1 = pntFromDesign(*t, c.m_pnt2);
      r.m_pTruss = t;
      r.m_nRestraints = c.m_nRestraints;
      out.push_back(r);
    }
  }
}

void CRDesignFactory::vSplitIntoDesignRuns(CRBraceRun& records, std::vector<CRBraceRun>& runs) const {
  while (!records.empty()) {
    CRBraceRun run;
    run.push_back(records.front());
    records.erase(records.begin());
    // A copy, because run grows below and a reference to its first record could be left dangling.
    const CRBracePair R = run.front();
    const double h = R.m_pTruss ? R.m_pTruss->dGetAngle() : 0;
    for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
      CRBracePair& E = records[static_cast<size_t>(i)];
      if (E.m_nRestraints != R.m_nRestraints) continue;
      const auto near = [](const CGPoint& p, const CGPoint& q) { return std::fabs(p.z - q.z) < kDesignHeightReach; };
      if (bAbreastOf(E.m_pnt0, R.m_pnt0, h) && bAbreastOf(E.m_pnt1, R.m_pnt1, h) && near(E.m_pnt0, R.m_pnt0) &&
          near(E.m_pnt1, R.m_pnt1)) {
      } else if (bAbreastOf(E.m_pnt0, R.m_pnt1, h) && bAbreastOf(E.m_pnt1, R.m_pnt0, h) && near(E.m_pnt0, R.m_pnt1) &&
                 near(E.m_pnt1, R.m_pnt0)) {
        // Turns the record to run the same way as the first one. vCreateBraces takes the start of
        // one record and the end of another, and these must lie at opposite ends of the member.
        std::swap(E.m_pnt0, E.m_pnt1);
      } else {
        continue;
      }
      run.push_back(E);
      records.erase(records.begin() + i);
    }
    vSortRun(run, false);
    std::vector<CRBraceRun> pieces;
    // The run is sorted before it is cut; what remains in run is passed on first, then the pieces.
    // vPairRun later takes the first and last record as the ends of the row.
    vSplitRunAtGaps(run, pieces);
    runs.push_back(std::move(run));
    for (CRBraceRun& piece : pieces) runs.push_back(std::move(piece));
  }
}

// Fills a flat list read two by two. Five records give one pair, first and last, and so braces
// across the row; two records give a, a, b, b, and so one brace along each member.
void CRDesignFactory::vPairRun(const CRBraceRun& run, CRBraceRun& pairs) {
  if (run.size() >= 3) {
    pairs.push_back(run.front());
    pairs.push_back(run.back());
    return;
  }
  for (const CRBracePair& r : run) {
    pairs.push_back(r);
    pairs.push_back(r);
  }
}

void CRDesignFactory::vCreateBraces(const CRBraceRun& pairs) {
  for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
    const CRBracePair& a = pairs[k];
    const CRBracePair& b = pairs[k + 1];
    std::vector<CRBrace*> braces;
    // The diagonal from the start of a to the end of b spans the row. For a record paired with
    // itself both points lie on one member. The count of a stands for the row, since
    // vSplitIntoDesignRuns joins only records with equal counts.
    vCreateDesignBraces(m_pDoc, a.m_nRestraints, a.m_pnt0, b.m_pnt1, a.m_pTruss, b.m_pTruss, m_nLayer, braces);
    for (CRBrace* p : braces) vAddBrace(p);
  }
}

void CRDesignFactory::vGenerate(CRTrussGroup& group, CObArray&) {
  CRBraceRun records;
  vCollectPairs(group, records);
  std::vector<CRBraceRun> runs;
  vSplitIntoDesignRuns(records, runs);
  for (const CRBraceRun& run : runs) {
    CRBraceRun pairs;
    vPairRun(run, pairs);
    vCreateBraces(pairs);
  }
}
