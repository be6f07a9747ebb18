// The SA rafter factory: runs, the chains that continue them, the two
// distributions, and the braces, ties and supports it builds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "bracing/battens.h"
#include "bracing/brace.h"
#include "bracing/sa_factories.h"
#include "bracing/sa_geometry.h"
#include "bracing/sa_rules.h"
#include "bracing/wind_brace.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/roof_queries.h"
#include "marks/truss_geometry_functions.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "roof/surface_search.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"

using sa::dDir;
using sa::dHeightOn;
using sa::dRad;
using sa::lnFaceTowards;
using sa::lnOuter;
using sa::pntMid;
using sa::pntMoved;

namespace {

// The bound is exclusive in vBraceRun: a run with a bracing value of 449 gets rafter braces, one
// with 450 gets none and can only be given supports.
constexpr double kRafterHighBracing = 450;
// The bound is inclusive and switches three things together: the brace width, how vGetBraceLine
// places the brace's ends, and whether eave ties or a wall strut go with the brace. A span of 6600
// counts as small in all three places.
constexpr double kSmallSpan = 6600;
constexpr double kRafterBraceThickness = 38;
constexpr double kRafterNarrowWidth = 76;
constexpr double kWideWidth = 114;
constexpr double kWallStrutWidth = 228;
constexpr int kTieType = 2;
constexpr int kWallStrutType = 13;
constexpr int kFaceBraceType = 15;
// Eave ties only under a roof this far above the wall.
constexpr double kTieRoofGap = 200;
// The probe that looks for the neighbouring truss starts this far out.
constexpr double kProbe = 20;
// The costs of two candidate braces are the same within this.
constexpr double kCostTolerance = 0.01;
// The end of a strut line under the ridge is drawn back by this times the cosine of the pitch.
constexpr double kRidgeDrawBack = 70;
// Half of kWideWidth, the width vAddBattenBraces gives its braces. Change the two together, or the
// braces' ends are worked out for another width than the one built.
constexpr double kBattenBraceHalfWidth = 57;

bool bParallelTruss(const CRTruss& a, const CRTruss& b) {
  const double d = std::fabs(a.dGetAngle() - b.dGetAngle());
  return d < 0.005 || std::fabs(d - 180) < 0.005 || std::fabs(d - 360) < 0.005;
}

bool bIsSub2Carrier(const CRTruss& t) {
  return (t.m_nMainType == kMainTypeCommon || t.m_nMainType == kMainTypeInfill) && t.m_nSubType == 2;
}

// Of the surfaces at the point, the first whose slope runs along the direction.
CRRoofSurface* pGetSurfaceForDir(const CVogDoc* pDoc, const CGPoint& pnt, double dDirection) {
  // The surface's angle is turned by 90 before the comparison, so the caller passes the direction
  // of a line running up or down the slope. Where several surfaces match, the order in which the
  // search returned them decides. Null means that none matches.
  CObArray surfaces;
  vFindSurfacesAt(pDoc, pnt, surfaces, false);
  for (CObject* o : surfaces)
    if (auto* s = dynamic_cast<CRRoofSurface*>(o))
      if (bParallel(s->dGetAngle() + 90, dDirection, 0.005)) return s;
  return nullptr;
}

// Both ends take their height from the same surface, so the line follows one slope even where an
// end lies past a neighbouring surface. Without a surface the line keeps the heights it has.
void vRaiseOnto(const CRRoofSurface* s, CGLine& line) {
  if (!s) return;
  s->vSetPointHeight(line.m_pntStart);
  s->vSetPointHeight(line.m_pntEnd);
}

// Whether the candidate continues a chain from the current truss, whose outer
// line is given, in the direction x: it is parallel, its middle lies further
// along x and projects onto the outer line. dDist is that middle's distance
// from the outer line.
bool bContinuesChain(const CRTruss& c, const CRTruss& current, const CGLine& outer, double x, double& dDist) {
  if (&c == &current || !bParallelTruss(c, current)) return false;
  const CGPoint mid = c.lnGetLine().vGetMidPnt();
  // The dividing line runs through the outer line's start in the direction x - 90, so its positive
  // side is the one that x points to. This keeps a chain from turning back to trusses it has
  // already passed.
  if (!bIsOnPositiveSide(outer.m_pntStart, x - 90, mid)) return false;
  CGPoint foot;
  if (!outer.bProject(mid, foot)) return false;
  dDist = mid.dDist2D(foot);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- runs and chains

void CRRafterSAFactory::vGenerate(CRTrussGroup& group, CObArray& unbraced) {
  // The trusses are removed from a copy, so the caller's group stays whole. The loop runs from the
  // back because an erase shifts the later elements, which by then have been looked at.
  CRTrussGroup copy = group;
  for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
    const CRTruss* t = copy[static_cast<size_t>(i)];
    if (t && CRTrussKind(t).bIs0Sub238()) copy.erase(copy.begin() + i);
  }
  CRAlternativeFactory::vGenerate(copy, unbraced);
  // Finishing recalculates the document when members were added, which may
  // move trusses: the grid of trusses is made again when next asked. The
  // recalculation walks the whole document anyway.
  if (!added.Trusses().empty()) {
    m_pAhead.reset();
    vForgetChainCandidates();
  }
  added.vFinish();
}

// With the index on, it is made from the document at the first request and reused until vGenerate
// resets it. It therefore has to be reset whenever trusses may have moved. With the index off,
// each call searches the document anew.
CRTruss* CRRafterSAFactory::pTrussAhead(int nTypeIndex, const CGPoint& pnt, double dAngle) const {
  if (!m_bAheadIndexed) return pFindTrussAhead(*m_pDoc, nTypeIndex, pnt, dAngle);
  if (!m_pAhead) m_pAhead = std::make_unique<CRTrussAheadIndex>(*m_pDoc);
  return m_pAhead->pFind(nTypeIndex, pnt, dAngle);
}

void CRRafterSAFactory::vBraceRun(const CRBraceRun& run, CRBraceRun*, CObArray&) {
  // This comes first because it sets the span, the bracing value and the two chains that both
  // following steps read. Those steps do not exclude each other: a run can get rafter braces,
  // supports, both or neither.
  vPrepareRun(run);
  if (dBracingValue < kRafterHighBracing) vPlaceRafterBraces(run);
  if (bSpanOrBracingHigh(dSpanMax, dBracingValue)) nSupportByClass(run);
}

void CRRafterSAFactory::vPrepareRun(const CRBraceRun& run) {
  dSpanMax = dGetPairSpanMax(run, m_pDoc);
  dBracingValue = dGetPairBracingValue(run);
  // The factory is used for one run after another, and vFindChains appends to the chains or
  // returns early without touching them. Without clearing them here, the trusses of the previous
  // run would be counted for this one.
  arChainBefore.clear();
  arChainAfter.clear();
  if (m_bChainIndexed) {
    vFindChains(run, rChainCandidates());
    return;
  }
  // The plain way collects the same kind of trusses in the same document order as rChainCandidates
  // does. That order matters, because of equally near trusses the earlier one continues the chain.
  std::vector<CRTruss*> candidates;
  if (CRTrussAr* pAll = m_pDoc->pGetTrussAr())
    for (int i = 0; i < pAll->GetSize(); ++i)
      if (auto* t = dynamic_cast<CRTruss*>(pAll->GetAt(i)); t && CRTrussKind(t).bIs0Sub1()) candidates.push_back(t);
  vFindChains(run, candidates);
}

namespace {

// Coordinates beyond this, or cells beyond this many, leave the candidates
// to be walked one by one.
constexpr double kCandidateLargest = 1e8;
constexpr double kCandidateCells = 1e6;

// Packs a cell into one number that sorts by column first and by row within the column. Adding
// 2^31 keeps negative rows in order: in column 1, row -1 gives 6442450943 and row 0 gives
// 6442450944. The rows of a column are thus consecutive, which vCandidatesNear needs for its range
// walk. The row has to stay between -2^31 and 2^31 - 1, or it runs into the next column.
long long nCandidateKey(long long cx, long long cy) { return cx * 4294967296LL + (cy + 2147483648LL); }

}  // namespace

// Collects the carriers that may cross the truss, not those that do: the caller still tests the
// crossing. The cells hold the lines as they were when the index was made, so
// vForgetChainCandidates has to be called once trusses may have moved.
void CRRafterSAFactory::vCarriersNear(const CRTruss& truss, std::vector<CRTruss*>& out) {
  out.clear();
  CRTrussAr* pAll = m_pDoc->pGetTrussAr();
  const int n = pAll ? pAll->GetSize() : 0;
  // The index stays in use while the array has not shrunk, the first and last trusses it covered
  // are still in place, and few were appended since. With 800 trusses covered, up to 64 + 100 =
  // 164 appended ones are walked singly; one more causes a new index. The count is compared before
  // the last covered element is read, so that read stays inside the array.
  const bool bValid =
      m_nCarriersOf >= 0 && n >= m_nCarriersOf && n - m_nCarriersOf <= 64 + m_nCarriersOf / 8 &&
      (m_nCarriersOf == 0 || (pAll->GetAt(0) == m_pCarriersFirst && pAll->GetAt(m_nCarriersOf - 1) == m_pCarriersLast));
  if (!bValid) {
    m_carriers.clear();
    // The lines are filled in step with m_carriers, so a number returned by the cells is also the
    // place of the carrier in that list. An entry added to one without the other would shift the
    // results.
    std::vector<CGLine> lines;
    for (int i = 0; i < n; ++i)
      if (auto* t = dynamic_cast<CRTruss*>(pAll->GetAt(i)); t && bIsSub2Carrier(*t)) {
        m_carriers.push_back(t);
        lines.push_back(t->lnGetLine());
      }
    m_pCarrierCells = std::make_unique<CRSegmentCells>(lines);
    m_nCarriersOf = n;
    m_pCarriersFirst = n > 0 ? pAll->GetAt(0) : nullptr;
    m_pCarriersLast = n > 0 ? pAll->GetAt(n - 1) : nullptr;
  }
  std::vector<size_t> near;
  m_pCarrierCells->vNear(truss.lnGetLine(), near);
  for (const size_t i : near) out.push_back(m_carriers[i]);
  // Those appended since come after all the others.
  for (int i = m_nCarriersOf; i < n; ++i)
    if (auto* t = dynamic_cast<CRTruss*>(pAll->GetAt(i)); t && bIsSub2Carrier(*t)) out.push_back(t);
}

// Drops both the carriers and the chain candidates. The count of -1 means not yet read and fails
// both validity tests, whereas 0 stands for a document that was read and held no trusses. The cell
// size is kept, so refilled cells have the same size as before.
void CRRafterSAFactory::vForgetChainCandidates() {
  m_carriers.clear();
  m_pCarrierCells.reset();
  m_nCarriersOf = -1;
  m_candidates.clear();
  m_candidateCells.clear();
  m_nCandidatesInCells = 0;
  m_nCandidatesOf = -1;
}

// Returns the member list itself, brought up to date. vFollowChain recognises the list by its
// address to use the cells, so passing on a copy would silently switch to the full walk. Trusses
// appended to the document extend the list; an array that shrank or whose covered ends changed
// causes it to be read from the start.
const std::vector<CRTruss*>& CRRafterSAFactory::rChainCandidates() {
  CRTrussAr* pAll = m_pDoc->pGetTrussAr();
  const int n = pAll ? pAll->GetSize() : 0;
  const bool bValid = m_nCandidatesOf >= 0 && n >= m_nCandidatesOf &&
                      (m_nCandidatesOf == 0 ||
                       (pAll->GetAt(0) == m_pCandidatesFirst && pAll->GetAt(m_nCandidatesOf - 1) == m_pCandidatesLast));
  if (!bValid) vForgetChainCandidates();
  for (int i = std::max(m_nCandidatesOf, 0); i < n; ++i)
    if (auto* t = dynamic_cast<CRTruss*>(pAll->GetAt(i)); t && CRTrussKind(t).bIs0Sub1()) m_candidates.push_back(t);
  m_nCandidatesOf = n;
  m_pCandidatesFirst = n > 0 ? pAll->GetAt(0) : nullptr;
  m_pCandidatesLast = n > 0 ? pAll->GetAt(n - 1) : nullptr;
  // Candidates already placed keep their cells; the loop below adds the new ones. When nothing was
  // added, the sorted cells remain as they are.
  if (m_nCandidatesInCells < m_candidates.size()) {
    // Twice the truss spacing, but at least 1000: a spacing of 600 gives cells of 1200, one of 400
    // gives 1000. This matches the limit used by vFollowChain, so a search touches few cells
    // across the trusses.
    if (m_dCandidateCell <= 0)
      m_dCandidateCell = std::max(1000.0, 2 * m_pDoc->dGetCommonDouble(kCommonRealTrussSpacing));
    if (!(m_dCandidateCell < HUGE_VAL)) m_dCandidateCell = 1000;
    for (size_t i = m_nCandidatesInCells; i < m_candidates.size(); ++i) {
      const CGPoint m = m_candidates[i]->lnGetLine().vGetMidPnt();
      // A middle that cannot be placed in a cell goes into none: the
      // candidates are then walked one by one.
      if (!(std::fabs(m.x) <= kCandidateLargest && std::fabs(m.y) <= kCandidateLargest)) {
        m_candidateCells.clear();
        // This mark is larger than the number of candidates, so later calls do not try to fill the
        // cells again. It also differs from that number, which makes vCandidatesNear return the
        // whole list. vForgetChainCandidates sets it back to 0.
        m_nCandidatesInCells = SIZE_MAX;
        break;
      }
      m_candidateCells.emplace_back(nCandidateKey(static_cast<long long>(std::floor(m.x / m_dCandidateCell)),
                                                  static_cast<long long>(std::floor(m.y / m_dCandidateCell))),
                                    i);
    }
    if (m_nCandidatesInCells != SIZE_MAX) {
      // The new entries were put at the end, while vCandidatesNear searches by halves. Without the
      // sort it would miss candidates.
      std::sort(m_candidateCells.begin(), m_candidateCells.end());
      m_nCandidatesInCells = m_candidates.size();
    }
  }
  return m_candidates;
}

// Gives the indexes of the candidates whose cells touch the segment's bounding box, widened by the
// reach on all sides. Some of them may lie further away than the reach, so the caller has to
// measure the distance itself. When the cells cannot be used, the result is the complete list of
// indexes.
void CRRafterSAFactory::vCandidatesNear(const CGLine& segment, double dReach, std::vector<size_t>& out) const {
  out.clear();
  const double x0 = std::min(segment.m_pntStart.x, segment.m_pntEnd.x) - dReach;
  const double x1 = std::max(segment.m_pntStart.x, segment.m_pntEnd.x) + dReach;
  const double y0 = std::min(segment.m_pntStart.y, segment.m_pntEnd.y) - dReach;
  const double y1 = std::max(segment.m_pntStart.y, segment.m_pntEnd.y) + dReach;
  const double h = m_dCandidateCell;
  // The numbers of columns and rows are worked out in floating point, before the conversion to
  // integers, so a huge box is rejected rather than overflowing. With cells of 1200, a box from x
  // = -100 to 2500 covers the columns -1 to 2, which makes 4. Coordinates that are not a number
  // fail the comparisons and lead to the full list as well.
  const bool bCells =
      m_nCandidatesInCells == m_candidates.size() && h > 0 && std::fabs(x0) <= kCandidateLargest &&
      std::fabs(x1) <= kCandidateLargest && std::fabs(y0) <= kCandidateLargest && std::fabs(y1) <= kCandidateLargest &&
      (std::floor(x1 / h) - std::floor(x0 / h) + 1) * (std::floor(y1 / h) - std::floor(y0 / h) + 1) <= kCandidateCells;
  if (!bCells) {
    for (size_t i = 0; i < m_candidates.size(); ++i) out.push_back(i);
    return;
  }
  const long long cx0 = static_cast<long long>(std::floor(x0 / h)), cx1 = static_cast<long long>(std::floor(x1 / h));
  const long long cy0 = static_cast<long long>(std::floor(y0 / h)), cy1 = static_cast<long long>(std::floor(y1 / h));
  for (long long cx = cx0; cx <= cx1; ++cx) {
    // Index 0 makes the pair the smallest possible one with this key, so the search stops at the
    // first entry of the column's lowest row. From there the wanted rows follow one another up to
    // cy1.
    auto it = std::lower_bound(m_candidateCells.begin(), m_candidateCells.end(),
                               std::make_pair(nCandidateKey(cx, cy0), size_t{0}));
    for (; it != m_candidateCells.end() && it->first <= nCandidateKey(cx, cy1); ++it) out.push_back(it->second);
  }
  // The walk delivers cell by cell. Sorting restores the order of the candidate list, so that
  // equally near trusses are decided as in the full walk.
  std::sort(out.begin(), out.end());
}

void CRRafterSAFactory::vFindChains(const CRBraceRun& run, const std::vector<CRTruss*>& candidates) {
  if (run.empty()) return;
  CRTruss* pFirst = run.front().m_pTruss;
  CRTruss* pLast = run.back().m_pTruss;
  if (!pFirst || !pLast) return;
  // The direction x points from the first truss of the run towards the last. With a single truss
  // there is no such direction, and it is set by convention to 90 less than the truss's own: a
  // truss drawn at 90 gives x = 0, so the chain after lies at 0 and the chain before at 180.
  double x = 0;
  if (run.size() == 1)
    x = pFirst->lnGetLine().dGetDirection() - 90;
  else
    x = pFirst->lnGetLine().dNormalTowards(pLast->pntGetEnd(0));
  vFollowChain(pFirst, candidates, x + 180, arChainBefore);
  vFollowChain(pLast, candidates, x, arChainAfter);
}

// Goes from truss to truss, taking the nearest parallel one ahead until the next is further than
// twice the truss spacing, 1200 for a spacing of 600. The start truss is not put in the chain. The
// chain is ordered outwards: its front is the neighbour of the run and its back the furthest
// truss, which the positions and the supports rely on.
void CRRafterSAFactory::vFollowChain(CRTruss* pTruss, const std::vector<CRTruss*>& given, double x,
                                     std::vector<CRTruss*>& chain) const {
  const double dLimit = 2 * m_pDoc->dGetCommonDouble(kCommonRealTrussSpacing);
  const CRTruss* pCurrent = pTruss;
  // The cells belong to m_candidates, so the short way holds just for that very list. A negative,
  // infinite or undefined limit cannot bound a search and takes the full walk below.
  if (m_bChainIndexed && &given == &m_candidates && dLimit >= 0 && dLimit < HUGE_VAL) {
    // The next truss lies within the limit of the current one's outer line
    // when it is near enough to continue the chain at all: the nearest among
    // the candidates whose middles lie that near is the nearest of all
    // whenever it continues the chain.
    std::vector<size_t> near;
    std::vector<size_t> taken;
    while (pCurrent) {
      const CGLine outer = lnOuter(*pCurrent);
      // The extra 1 leaves room for rounding, so that a middle lying exactly at the limit is still
      // found. The true limit is applied further down to the nearest one.
      vCandidatesNear(outer, dLimit + 1, near);
      long nBest = -1;
      double dBest = 0;
      for (const size_t i : near) {
        double d = 0;
        if (std::find(taken.begin(), taken.end(), i) != taken.end() ||
            !bContinuesChain(*m_candidates[i], *pCurrent, outer, x, d))
          continue;
        if (nBest < 0 || d < dBest) nBest = static_cast<long>(i), dBest = d;
      }
      if (nBest < 0 || dBest > dLimit) break;
      CRTruss* pNext = m_candidates[static_cast<size_t>(nBest)];
      chain.push_back(pNext);
      taken.push_back(static_cast<size_t>(nBest));
      pCurrent = pNext;
    }
    return;
  }
  // A copy, because trusses already taken are erased from it. The erase keeps the order of the
  // others, and with it the choice between equally near ones.
  std::vector<CRTruss*> candidates = given;
  while (pCurrent) {
    const CGLine outer = lnOuter(*pCurrent);
    int nBest = -1;
    double dBest = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
      double d = 0;
      if (!bContinuesChain(*candidates[i], *pCurrent, outer, x, d)) continue;
      if (nBest < 0 || d < dBest) nBest = static_cast<int>(i), dBest = d;
    }
    if (nBest < 0 || dBest > dLimit) break;
    CRTruss* pNext = candidates[static_cast<size_t>(nBest)];
    chain.push_back(pNext);
    candidates.erase(candidates.begin() + nBest);
    pCurrent = pNext;
  }
}

// Spreads the positions evenly along L, with at most m per position. Without chains, L = 10000 and
// m = 4000 give n = 3 and s = 3333, with positions at 1667, 5000 and 8333. The early return keeps
// m from being zero in the division and makes sure that run[1] exists for the direction.
int CRRafterSAFactory::nPlaceRafterPositions(const CRBraceRun& run, double L, double m, CGPointArray& out) const {
  if (run.size() < 2 || m <= 0 || !run.front().m_pTruss || !run.back().m_pTruss) return 0;
  int k = 0;
  double dMargin = 0;
  // An end counts as continued when a chain follows it or when at least two sub type 2 carriers
  // are linked to its truss. In the second case nothing is added to the length, since reach gives
  // 0 for an empty chain.
  const auto extends = [](const std::vector<CRTruss*>& chain, const CRTruss& end) {
    if (!chain.empty()) return true;
    int n = 0;
    for (CObject* o : end.m_aLinkedBy)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && bIsSub2Carrier(*t)) ++n;
    return n >= 2;
  };
  const auto reach = [](const std::vector<CRTruss*>& chain, const CRTruss& end) {
    return chain.empty() ? 0.0 : lnOuter(*chain.back()).dDistToLine(lnOuter(end).m_pntStart);
  };
  const CRTruss& first = *run.front().m_pTruss;
  const CRTruss& last = *run.back().m_pTruss;
  if (extends(arChainBefore, first)) {
    L += reach(arChainBefore, first);
    k = 1;
    dMargin = m / 2;
  }
  if (extends(arChainAfter, last)) {
    L += reach(arChainAfter, last);
    k += 1;
    dMargin += m / 2;
  }
  const int n = static_cast<int>(std::ceil((L - dMargin) / m));
  if (n <= 0) return 0;
  // Each continued end adds half a spacing to the division. With chains at both ends, a total
  // length of 10000 and m = 4000, the margin is 4000, n = 2 and k = 2, so s = 20000 / 6 = 3333.
  // The positions then lie at 3333 and 6667 from the far end of the chain before. As n is at least
  // 1 here, the divisor is not zero.
  const double s = 2 * L / (k + 2 * n);
  CGPoint start = first.pntGetEnd(0);
  double dOffset = 0;
  if (!arChainBefore.empty()) {
    start = arChainBefore.back()->pntGetEnd(0);
    dOffset = s / 2;
  }
  const double a = dDir(run[0].m_pnt0, run[1].m_pnt0);
  for (int i = 0; i < n; ++i) out.Add(pntMoved(start, dOffset + s / 2 + i * s, a));
  return n;
}

// Counts the positions of the chain before, the run and the chain after as one row, divides it
// into n equal shares of f and aims a support at the middle of each share. A plan entry holds the
// bay, named by its first truss, and the truss for a second strut. With ten trusses of one
// position each, no chains and q = 4, n is 3 and f is 3.33; the targets 1.67, 5 and 8.33 give the
// bays 0, 3 and 7.
void CRRafterSAFactory::vDistributeSupports(const CRBraceRun& run, std::vector<std::pair<int, int>>& plan) {
  const int q = nGetCountsPerPosition(dSpanMax);
  if (q == 0) return;
  const int Cb = nGetTrussPositionCount(arChainBefore);
  const int Ca = nGetTrussPositionCount(arChainAfter);
  const int Cr = nGetPairPositionCount(run);
  const int nTotal = Cb + Cr + Ca;
  int n = static_cast<int>(std::ceil(static_cast<double>(nTotal) / q));
  if (n <= 0) return;
  const double f = static_cast<double>(nTotal) / n;
  if (f < 1) return;
  const int P = static_cast<int>(run.size());
  double g = Cb;
  double t = f / 2;
  int m = -1;
  // The first target already lies in the chain before the run. The first bay of the run takes it
  // over; a run of one truss has no bay, so the support is placed within the chain, provided that
  // has two trusses.
  if (g > t) {
    if (P < 2) {
      if (arChainBefore.size() >= 2) vSupportInChain(run, arChainBefore, t);
    } else {
      plan.emplace_back(0, 2);
      t += f;
      --n;
      m = 0;
    }
  }
  for (int i = 0; i < P && n > 0; ++i) {
    if (run[i].m_pTruss) g += nGetPositionCount(*run[i].m_pTruss);
    // The targets are sums of fractions such as 10 / 3, so a count that should equal the target
    // can miss it by rounding. The tolerance keeps the support from slipping to the next truss.
    if (!(g > t || std::fabs(g - t) < 0.0005)) continue;
    --n;
    if (P == 1) {
      // A single truss needs a partner from outside the run. The front of a chain is its direct
      // neighbour, and the chain before has precedence.
      CRTruss* pOther =
          !arChainBefore.empty() ? arChainBefore.front() : (!arChainAfter.empty() ? arChainAfter.front() : nullptr);
      if (pOther && run[0].m_pTruss) nSupportBetween(run, *run[0].m_pTruss, *pOther);
      t += f;
      break;
    }
    int h = nGetSecondBay(t, i);
    if (h < 0) h = 1;
    m = std::max(i - 1, 0);
    // The bay is the one that ends at truss i. A second truss past the end of the run is replaced
    // by i - 2, the one before the bay. For i = 0 or 1 that is negative, which nSupportByClass
    // takes as no second strut.
    plan.emplace_back(m, h < P ? h : i - 2);
    t += f;
  }
  // A support is still due and its target lies in the chain after the run. The last bay takes it
  // unless it, or a later index, was planned before; otherwise it goes into the chain. With two
  // trusses, P - 3 is -1 and there is no second strut.
  if (n > 0 && t < g + Ca) {
    if (m < P - 2 && P >= 2)
      plan.emplace_back(P - 2, P - 3);
    else if (arChainAfter.size() > 1)
      vSupportInChain(run, arChainAfter, t - g);
  }
}

// The distance x is counted in truss positions from the front of the chain. The truss at which the
// sum reaches x is paired with the next one outwards, or with the one before it at the chain's
// end. A chain of one truss has no pair, and an x beyond the chain's sum places nothing.
void CRRafterSAFactory::vSupportInChain(const CRBraceRun& run, const std::vector<CRTruss*>& chain, double x) {
  double dSum = 0;
  const int n = static_cast<int>(chain.size());
  for (int i = 0; i < n; ++i) {
    dSum += nGetPositionCount(*chain[static_cast<size_t>(i)]);
    if (dSum > x || std::fabs(dSum - x) < 0.0005) {
      const int j = i == n - 1 ? i - 1 : i + 1;
      if (j >= 0) nSupportBetween(run, *chain[static_cast<size_t>(i)], *chain[static_cast<size_t>(j)]);
      return;
    }
  }
}

// Plans the bays, then builds in each what the span class asks for: 0 a face brace, 1 batten
// braces, anything else struts. The second truss of a plan entry matters for struts alone. The
// result counts the bays handled, not the members built.
int CRRafterSAFactory::nSupportByClass(const CRBraceRun& run) {
  const int nClass = nGetSpanClass(dSpanMax, dBracingValue);
  std::vector<std::pair<int, int>> plan;
  vDistributeSupports(run, plan);
  const int P = static_cast<int>(run.size());
  int nMade = 0;
  for (const auto& [a, h] : plan) {
    if (a < 0 || a + 1 >= P) continue;
    CRTruss* A = run[a].m_pTruss;
    CRTruss* B = run[a + 1].m_pTruss;
    if (!A || !B) continue;
    ++nMade;
    if (nClass == 0) {
      nAddFaceBraceBetween(run, *A, *B);
    } else if (nClass == 1) {
      vAddBattenBracesBetween(run, *A, *B);
    } else {
      vAddStrutBetween(run, *A, *B);
      // The clear gap between the two trusses: the distance of their places less half of each
      // width. With a spacing of 600 and widths of 38 it is 562, so the second strut comes into
      // question for spans above 20 * 562 = 11240.
      const double dGap = run[a].m_pnt0.dDist2D(run[a + 1].m_pnt0) - (A->dGetPlanWidth() + B->dGetPlanWidth()) / 2;
      // The second strut is left out also when the bay index equals the
      // number of planned supports, as the design program's placements expect.
      if (20 * dGap < dSpanMax && h >= 0 && h < P && a != static_cast<int>(plan.size())) {
        CRTruss* C = run[h].m_pTruss;
        if (!C) continue;
        // The truss that comes earlier in the run is passed first, because the strut's line is
        // taken on the face of the first truss that looks at the second.
        if (a < h)
          vAddStrutBetween(run, *B, *C);
        else
          vAddStrutBetween(run, *C, *A);
      }
    }
  }
  return nMade;
}

// ---------------------------------------------------------------- rafter braces

double CRRafterSAFactory::dGetBraceWidth() const { return dSpanMax <= kSmallSpan ? kRafterNarrowWidth : kWideWidth; }

// Draws the brace from A's first point to B's second and then shifts the ends across the trusses
// by the members' widths. Without a truss on either record there is no direction to shift in, and
// the plain line is returned.
CGLine CRRafterSAFactory::vGetBraceLine(const CRBracePair& A, const CRBracePair& B) const {
  CGPoint p = A.m_pnt0;
  CGPoint q = B.m_pnt1;
  const double w = dGetBraceWidth();
  const CRTruss* pRef = A.m_pTruss ? A.m_pTruss : B.m_pTruss;
  if (!pRef) return CGLine(p, q);
  const double a = pRef->dGetAngle();
  // This is the direction across the truss that leads from B's end to A's. Both ends are moved
  // along it, so A's end moves away from B while B's end moves towards A. The direction dPQ below
  // is taken before the shifts, so both ends are treated with the same angle.
  const double o = bIsOnPositiveSide(q, a, p) ? a + 90 : a - 90;
  const double dPQ = dDir(p, q);
  if (A.m_pTruss && dSpanMax <= kSmallSpan) {
    p = pntMoved(p, A.m_pTruss->dGetPlanWidth() / 2, o);
    // Half the brace's width as it counts across the truss: nothing for a brace square to the
    // truss, the full half for one parallel to it. At 45 degrees a width of 76 gives 0.707 * 38 =
    // 26.9, added to half the truss's width.
    p = pntMoved(p, std::fabs(std::cos(dRad(dPQ - A.m_pTruss->dGetAngle()))) * w / 2, o);
  } else if (A.m_pTruss) {
    // With larger spans the end is set halfway between this truss and its neighbour on the outer
    // side. If there is no neighbour, it stays where it was.
    const CGPoint probe = pntMoved(p, kProbe, o);
    if (CRTruss* T = pTrussAhead(A.m_pTruss->nGetTypeIndex(m_pDoc), probe, o))
      p = pntMid(p, T->lnGetLine().vGetFoot(p));
  }
  if (B.m_pTruss)
    q = pntMoved(q, B.m_pTruss->dGetPlanWidth() / 2 + std::fabs(std::cos(dRad(dPQ - B.m_pTruss->dGetAngle()))) * w / 2,
                 o);
  return CGLine(p, q);
}

void CRRafterSAFactory::vCreateBraces(const CRBraceRun& chosen) {
  if (m_nBraceType != 4) {
    CRBraceFactory::vCreateBraces(chosen);
    return;
  }
  // The records come flat, two in a row for one brace. Writing k + 1 < size leaves out a last
  // record without a partner and also copes with an empty list, where size - 1 would wrap round.
  for (size_t k = 0; k + 1 < chosen.size(); k += 2)
    vMakeRafterBrace(vGetBraceLine(chosen[k], chosen[k + 1]), chosen[k]);
}

// Finds for each record but the last the later record with which the brace comes nearest to 45
// degrees; of equal ones the earlier stays. The list is one shorter than the run, and entry i is
// greater than i. The window just ends the search early where no later record can do better.
void CRRafterSAFactory::vFindPartners(const CRBraceRun& run, std::vector<size_t>& partners, bool bWindowed) {
  partners.clear();
  const size_t n = run.size();
  if (n < 2) return;
  // Places across the trusses (u) and along them (w), square to the first
  // record's truss; every other truss turned from it by at most dTurn.
  const double a0 = run[0].m_pTruss ? run[0].m_pTruss->dGetAngle() : 0;
  const double ux = std::cos(dRad(a0 + 90)), uy = std::sin(dRad(a0 + 90));
  const double wx = std::cos(dRad(a0)), wy = std::sin(dRad(a0));
  double dTurn = 0, dLargest = 0, dMinW = 0, dMaxW = 0;
  // One element more than there are records: the infinite last one is the neutral start for the
  // running minimum and maximum from the back.
  std::vector<double> u1(n), minU(n + 1, std::numeric_limits<double>::infinity()),
      maxU(n + 1, -std::numeric_limits<double>::infinity());
  for (size_t j = 0; j < n; ++j) {
    const CGPoint& p = run[j].m_pnt0;
    const CGPoint& q = run[j].m_pnt1;
    dTurn = std::max(dTurn, dAxisAngleDiff(run[j].m_pTruss ? run[j].m_pTruss->dGetAngle() : 0, a0));
    dLargest = std::max({dLargest, std::fabs(p.x), std::fabs(p.y), std::fabs(q.x), std::fabs(q.y)});
    u1[j] = q.x * ux + q.y * uy;
    const double w = q.x * wx + q.y * wy;
    dMinW = j == 0 ? w : std::min(dMinW, w);
    dMaxW = j == 0 ? w : std::max(dMaxW, w);
  }
  // After this loop minU[j] and maxU[j] bound the places of record j and of those after it. The
  // records need not be sorted along the run for the early stop to hold.
  for (size_t j = n; j-- > 0;) {
    minU[j] = std::min(minU[j + 1], u1[j]);
    maxU[j] = std::max(maxU[j + 1], u1[j]);
  }
  // Room for rounding in the places and the angles; with ends that are no
  // finite numbers every later record is tested.
  const double dSlack = 1e-6 * (1 + dLargest);
  const bool bBounded = bWindowed && std::isfinite(dSlack) && std::isfinite(dMinW) && std::isfinite(dMaxW);
  for (size_t i = 0; i + 1 < n; ++i) {
    const CGPoint& p = run[i].m_pnt0;
    const double u0 = p.x * ux + p.y * uy, w0 = p.x * wx + p.y * wy;
    // The furthest that a second point can lie from p along the trusses. Together with the least
    // distance across them it bounds how steep a later brace can be.
    const double dSpread = std::max(dMaxW - w0, w0 - dMinW) + dSlack;
    size_t nPartner = i + 1;
    double dNearest = 0;
    for (size_t j = i + 1; j < n; ++j) {
      if (bBounded && j > i + 1) {
        // Every record from j on lies at least this far along the run: its
        // brace lies no steeper across the trusses than this bound.
        const double dAcross = std::max(minU[j] - u0, u0 - maxU[j]) - dSlack;
        // Once the steepest brace still possible stays further below 45 than the best one found,
        // the rest can be skipped. With dNearest = 5, a spread of 5000 and 6000 across, the bound
        // is 39.8 degrees, below 40, and the search ends. The truss turn is added because the
        // bound is measured from the first record's truss.
        if (dAcross > 0 && dAtan2Deg(dSpread, dAcross) + dTurn + 1e-6 < 45 - dNearest) break;
      }
      const double d = std::fabs(dGetBraceSkew(run[i], run[j]) - 45);
      if (j == i + 1 || d < dNearest) nPartner = j, dNearest = d;
    }
    partners.push_back(nPartner);
  }
}

void CRRafterSAFactory::vGetBraceCandidates(const CRBraceRun& run, std::vector<CRResTrippel>& out) const {
  std::vector<size_t> partners;
  vFindPartners(run, partners);
  for (size_t i = 0; i < partners.size(); ++i)
    out.push_back({vGetBraceLine(run[i], run[partners[i]]), run[i], run[partners[i]]});
}

// Takes the candidate whose middle lies nearest to the position, measured across its truss. A
// later one has to be cheaper by more than the tolerance, so the order of the list counts: of the
// costs 100, 99.995 and 99.98 the first stays against the second and gives way to the third. The
// result points into the list and is good as long as that list is.
bool CRRafterSAFactory::bChooseBrace(const std::vector<CRResTrippel>& candidates, const CGPoint& pos,
                                     const CRResTrippel*& pBest) {
  pBest = nullptr;
  double dBest = 0;
  for (const CRResTrippel& c : candidates) {
    const double a = c.first.m_pTruss ? c.first.m_pTruss->dGetAngle() : 0;
    CGPoint g;
    if (!bIntersectDir(pos, a + 90, c.line.vGetMidPnt(), a, g)) continue;
    const double dCost = pos.dDist2D(g);
    if (pBest && dCost >= dBest - kCostTolerance) continue;
    pBest = &c;
    dBest = dCost;
  }
  return pBest != nullptr;
}

namespace {

// A candidate's cost at a position: how far across its truss the position
// lies from the candidate's middle; false where the two directions meet in
// no point (the candidate is passed over).
bool bBraceCost(const CRRafterSAFactory::CRResTrippel& c, const CGPoint& pos, double& dCost) {
  // The same cost as in bChooseBrace. The two have to stay alike, or the windowed choice and the
  // full walk would pick different braces.
  const double a = c.first.m_pTruss ? c.first.m_pTruss->dGetAngle() : 0;
  CGPoint g;
  if (!bIntersectDir(pos, a + 90, c.line.vGetMidPnt(), a, g)) return false;
  dCost = pos.dDist2D(g);
  return true;
}

// Coordinates beyond this leave too little precision for the window.
constexpr double kChoiceLargest = 1e8;

}  // namespace

CRRafterSAFactory::CRBraceChoice::CRBraceChoice(const std::vector<CRResTrippel>& candidates)
    : m_candidates(candidates) {
  if (candidates.empty()) return;
  // The first candidate's truss sets the frame in which the middles are sorted. Candidates with
  // turned trusses are allowed for by the smallest cosine and the largest sine of the turns.
  const double a0 = candidates[0].first.m_pTruss ? candidates[0].first.m_pTruss->dGetAngle() : 0;
  m_tx = std::cos(dRad(a0)), m_ty = std::sin(dRad(a0));
  m_nx = -m_ty, m_ny = m_tx;
  double dLargest = 0;
  m_across.reserve(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    const CRResTrippel& c = candidates[i];
    const double a = c.first.m_pTruss ? c.first.m_pTruss->dGetAngle() : 0;
    const double dTurn = dRad(dAxisAngleDiff(a, a0));
    m_dCosMin = std::min(m_dCosMin, std::cos(dTurn));
    m_dSinMax = std::max(m_dSinMax, std::sin(dTurn));
    const CGPoint m = c.line.vGetMidPnt();
    if (!std::isfinite(m.x) || !std::isfinite(m.y) || !std::isfinite(a)) m_bWalkAll = true;
    dLargest = std::max({dLargest, std::fabs(m.x), std::fabs(m.y)});
    const double t = m.x * m_tx + m.y * m_ty;
    m_dMinAlong = i == 0 ? t : std::min(m_dMinAlong, t);
    m_dMaxAlong = i == 0 ? t : std::max(m_dMaxAlong, t);
    m_across.emplace_back(m.x * m_nx + m.y * m_ny, i);
  }
  // A turn of more than 60 degrees makes the cost bound too weak to be of use, and huge
  // coordinates make it inexact. In both cases bChoose tests the whole list.
  if (dLargest > kChoiceLargest || m_dCosMin < 0.5) m_bWalkAll = true;
  std::sort(m_across.begin(), m_across.end());
  // Rounding in the crossings and the frames, with room to spare.
  m_dSlack = 1e-6 * (1 + dLargest);
}

// Comes to the same choice as bChooseBrace but works out the costs for candidates near the
// position alone. It starts with a window just wide enough for the nearest middle and widens it
// until the choice is certain.
bool CRRafterSAFactory::CRBraceChoice::bChoose(const CGPoint& pos, const CRResTrippel*& pBest) const {
  if (m_bWalkAll || !std::isfinite(pos.x) || !std::isfinite(pos.y) || std::fabs(pos.x) > kChoiceLargest ||
      std::fabs(pos.y) > kChoiceLargest)
    return bChooseBrace(m_candidates, pos, pBest);
  pBest = nullptr;
  if (m_across.empty()) return false;
  const double u = pos.x * m_nx + pos.y * m_ny;
  const double t = pos.x * m_tx + pos.y * m_ty;
  // A candidate whose middle lies r across from the position costs at least
  // r * cos - along * sin, less rounding.
  const double dLoss = std::max(std::fabs(t - m_dMinAlong), std::fabs(t - m_dMaxAlong)) * m_dSinMax + m_dSlack;
  const auto nearest = std::lower_bound(m_across.begin(), m_across.end(), std::make_pair(u, size_t{0}));
  double dRadius = HUGE_VAL;
  if (nearest != m_across.end()) dRadius = nearest->first - u;
  if (nearest != m_across.begin()) dRadius = std::min(dRadius, u - std::prev(nearest)->first);
  // The cost bound: every candidate at most dBound away may cost up to it.
  double dBound = dRadius * m_dCosMin + 2 * kCostTolerance + m_dSlack;
  std::vector<std::pair<size_t, double>> low;
  for (;;) {
    // The cost estimate turned round: a middle further across than this costs more than the bound
    // and can be left out.
    const double dReach = (dBound + dLoss) / m_dCosMin;
    const auto lo = std::lower_bound(m_across.begin(), m_across.end(), std::make_pair(u - dReach, size_t{0}));
    const auto hi = std::upper_bound(m_across.begin(), m_across.end(),
                                     std::make_pair(u + dReach, std::numeric_limits<size_t>::max()));
    // The window holds the whole list, so there is nothing left to save. This also ends the loop
    // when no candidate meets the position, since the bound keeps growing.
    if (lo == m_across.begin() && hi == m_across.end()) return bChooseBrace(m_candidates, pos, pBest);
    low.clear();
    for (auto it = lo; it != hi; ++it) {
      double dCost = 0;
      if (bBraceCost(m_candidates[it->second], pos, dCost) && dCost <= dBound) low.emplace_back(it->second, dCost);
    }
    // The window is ordered by place. Back in list order, the tolerance favours the earlier
    // candidate just as it does in bChooseBrace.
    std::sort(low.begin(), low.end());
    // Every candidate costing no more than the bound is in low; the first of
    // them beats whatever came before it when it is cheaper than the bound
    // by more than the tolerance, and nothing dearer can follow it.
    if (!low.empty() && low.front().second < dBound - kCostTolerance) break;
    dBound = 2 * dBound + 1;
  }
  double dBest = 0;
  for (const auto& [i, dCost] : low) {
    if (pBest && dCost >= dBest - kCostTolerance) continue;
    pBest = &m_candidates[i];
    dBest = dCost;
  }
  return pBest != nullptr;
}

bool CRRafterSAFactory::bFindBestBrace(const CRBraceRun& run, const CGPoint& pos, CGLine& line, CRBracePair& A,
                                       CRBracePair& B) const {
  if (run.size() < 2) return false;
  std::vector<CRResTrippel> candidates;
  vGetBraceCandidates(run, candidates);
  const CRResTrippel* pBest = nullptr;
  // On failure line, A and B are left as the caller passed them.
  if (!bChooseBrace(candidates, pos, pBest)) return false;
  line = pBest->line;
  A = pBest->first;
  B = pBest->second;
  return true;
}

void CRRafterSAFactory::vPlaceRafterBraces(const CRBraceRun& run) {
  CGPointArray positions;
  nPlaceRafterPositions(run, dGetPairRunLength(run), dGetPairRunLimit(*m_pDoc, run), positions);
  if (m_nBraceType != 4 || positions.GetSize() == 0) return;
  // The candidates do not depend on the position: one search per run.
  std::vector<CRResTrippel> candidates;
  vGetBraceCandidates(run, candidates);
  const CRBraceChoice choice(candidates);
  for (int i = 0; i < positions.GetSize(); ++i) {
    const CRResTrippel* pBest = nullptr;
    if (choice.bChoose(positions[i], pBest)) vMakeRafterBrace(pBest->line, pBest->first);
  }
}

// Builds the brace and then what goes with it at the eaves: ties to the neighbouring trusses for
// small spans, a wall strut for larger ones. A record without a truss gets the brace alone, since
// both helpers need the truss's direction and width.
void CRRafterSAFactory::vMakeRafterBrace(const CGLine& line, const CRBracePair& A) {
  auto* b = new CRBrace(m_pDoc, m_nBraceType, line.m_pntStart, line.m_pntEnd);
  b->vSetDepth(A.m_dDepth, A.m_bReversed);
  b->vSetSection(dGetBraceWidth(), kRafterBraceThickness);
  vAddBrace(b);
  if (!A.m_pTruss) return;
  if (dSpanMax <= kSmallSpan)
    vAddEaveTies(A);
  else
    vAddWallStrut(line, *A.m_pTruss);
}

void CRRafterSAFactory::vAddEaveTies(const CRBracePair& A) {
  const CRTruss& truss = *A.m_pTruss;
  CGPoint pt = A.m_pnt0;
  // The wall level: the first cut of each wall under the truss, the nearest to the point.
  bool bWall = false;
  double z1 = 0, dNearest = 0;
  if (CRWallAr* pWalls = m_pDoc->pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i) {
      CRWall* w = pWalls->pGetAt(i);
      CGPointArray cuts;
      if (!w || w->nCutLine(truss.pntGetEnd(0), truss.pntGetEnd(1), cuts, true, false) == 0 || cuts.IsEmpty()) continue;
      const double d = cuts[0].dDist2D(pt);
      if (!bWall || d < dNearest) bWall = true, dNearest = d, z1 = cuts[0].z;
    }
  // Trusses keep no fixed level of their own: without a wall there is no tie.
  if (!bWall) return;
  // The point is put at wall level before the roof is searched. The heights found below are
  // compared with this same level.
  pt.z = z1;
  CObArray surfaces;
  vFindSurfacesAt(m_pDoc, pt, surfaces, false);
  bool bRoof = false;
  double dLowest = 0;
  for (CObject* o : surfaces)
    if (auto* s = dynamic_cast<CRRoofSurface*>(o)) {
      const double h = dHeightOn(*s, pt);
      if (h > z1 && (!bRoof || h < dLowest)) bRoof = true, dLowest = h;
    }
  // With the wall at 2500, a roof at 2700 over the point gives no ties and one at 2701 does. The
  // lowest surface above the wall decides, so a higher roof over a low one has no influence.
  if (!bRoof || dLowest - z1 <= kTieRoofGap) return;
  const CGPoint m = lnOuter(truss).vGetMidPnt();
  const double h = truss.dGetPlanWidth() / 2;
  const double a = truss.dGetAngle();
  // Each side of the truss is handled alone, so an outer truss gets one tie. The tie runs level at
  // the wall's height, from the truss's face opposite the eave point to the facing side of the
  // neighbour.
  for (double d : {90.0, -90.0}) {
    const CGPoint s = pntMoved(m, h, a + d);
    CRTruss* pNext = pTrussAhead(truss.nGetTypeIndex(m_pDoc), s, a + d);
    if (!pNext) continue;
    CGPoint q;
    if (!bIntersectDir(pt, a + 90, s, a, q)) continue;
    q.z = pt.z;
    CGPoint r = lnFaceTowards(*pNext, q).vGetFoot(q);
    r.z = z1;
    auto* tie = new CRBrace(m_pDoc, kTieType, r, q);
    tie->vSetSection(kWideWidth, kRafterBraceThickness);
    vAddBrace(tie);
  }
}

// Places a level strut where the brace passes the wall, between the faces of the trusses on both
// sides of that point. Both have to be found and have to differ; otherwise nothing is built.
void CRRafterSAFactory::vAddWallStrut(const CGLine& braceLine, const CRTruss& truss) {
  CObArray walls;
  if (CRWallAr* pWalls = m_pDoc->pGetWallAr()) walls.Append(*pWalls);
  const CGPoint s = pntClipAtWall(braceLine, walls);
  const double a = truss.dGetAngle();
  const double o = bIsOnPositiveSide(braceLine.m_pntEnd, a + 90, s) ? a + 90 : a - 90;
  const int nType = truss.nGetTypeIndex(m_pDoc);
  CRTruss* T1 = pTrussAhead(nType, pntMoved(s, kProbe, o), o);
  if (!T1) return;
  CRTruss* T2 = pTrussAhead(nType, pntMoved(s, kProbe, o + 180), o + 180);
  if (!T2 || T2 == T1) return;
  const CGPoint F1 = lnFaceTowards(*T1, s).vGetFoot(s);
  const CGPoint F2 = lnFaceTowards(*T2, s).vGetFoot(s);
  double z = F2.z;
  CObArray surfaces;
  vFindSurfacesAt(m_pDoc, F2, surfaces, false);
  const CRRoofSurface* pLowest = nullptr;
  double y = 0;
  for (CObject* o2 : surfaces)
    if (auto* rs = dynamic_cast<CRRoofSurface*>(o2)) {
      const double h = dHeightOn(*rs, F2);
      // Surfaces more than 10 below the strut's end are passed over, and the lowest of the others
      // is taken as the roof.
      if (h > F2.z - 10 && (!pLowest || h < y)) pLowest = rs, y = h;
    }
  if (pLowest) {
    const int nEnd = F2.dDist2D(truss.pntGetEnd(0)) <= F2.dDist2D(truss.pntGetEnd(1)) ? 0 : 1;
    const double c = std::cos(dRad(pLowest->dGetPlaneAngle()));
    const double dHeel = truss.m_dHeelHeight[nEnd];
    // The division turns the heel height, taken square to the slope, into a vertical one. With the
    // roof at 3000, a heel of 100 and a pitch of 60 degrees the strut lies at 3000 - 200 = 2800.
    // For a nearly upright surface the cosine goes towards 0, and the heel is then subtracted
    // undivided.
    z = y - (std::fabs(c) >= 0.001 ? dHeel / c : dHeel);
  }
  CGPoint p0 = F2, p1 = F1;
  p0.z = p1.z = z;
  auto* strut = new CRBrace(m_pDoc, kWallStrutType, p0, p1);
  strut->vSetSection(kWallStrutWidth, kRafterBraceThickness);
  vAddBrace(strut);
}

// ---------------------------------------------------------------- supports

int CRRafterSAFactory::nSupportBetween(const CRBraceRun& run, CRTruss& A0, CRTruss& B0) {
  if (run.empty()) return 0;
  const CGPoint p = run.front().m_pnt0;
  std::vector<CRTruss*> carriers;
  // Finds the carrier whose crossing with T lies nearest to f. Both ways of collecting may deliver
  // trusses that do not cross, and the plain one also null entries, so the loop tests for all of
  // this. The shared list is overwritten by the second call.
  const auto crossingSub2 = [&](const CRTruss& T, const CGPoint& f) -> CRTruss* {
    if (CRTrussKind(&T).bIs0Sub0()) return nullptr;
    CRTruss* pBest = nullptr;
    double dBest = 0;
    if (m_bCarrierIndexed) {
      vCarriersNear(T, carriers);
    } else {
      carriers.clear();
      if (CRTrussAr* pAll = m_pDoc->pGetTrussAr())
        for (int i = 0; i < pAll->GetSize(); ++i) carriers.push_back(dynamic_cast<CRTruss*>(pAll->GetAt(i)));
    }
    for (CRTruss* t : carriers) {
      CGPoint x;
      if (!t || t == &T || !bIsSub2Carrier(*t) || !t->lnGetLine().bCrossing(T.lnGetLine(), x)) continue;
      const double d = x.dDist2D(f);
      if (!pBest || d < dBest) pBest = t, dBest = d;
    }
    return pBest;
  };
  CRTruss* A = &A0;
  CRTruss* B = &B0;
  const CGPoint fA = A->lnGetLine().vGetFoot(p);
  const CGPoint fB = B->lnGetLine().vGetFoot(p);
  CRTruss* t = pCommonTruss(crossingSub2(*A, fA), crossingSub2(*B, fB));
  if (!t) return 0;
  CGPoint cA, cB;
  const CGLine lt = t->lnGetLine();
  CGPoint start = fA;
  const bool bA = bIntersectDir(lt.m_pntStart, lt.dGetDirection(), fA, A->dGetAngle(), cA);
  const bool bB = bIntersectDir(lt.m_pntStart, lt.dGetDirection(), fB, B->dGetAngle(), cB);
  // Makes A the truss with the shorter way from its foot to the carrier: with 4000 on A and 3000
  // on B the two change places. Equal distances swap them too. The start has to move along, as the
  // line below is laid out from it.
  if (bA && bB && !(fB.dDist2D(cB) > fA.dDist2D(cA))) {
    start = fB;
    std::swap(A, B);
  }
  // The strut line: A's face towards B, from its end nearer the start to
  // the near long side of the carrying truss, begun at a wall when one cuts it.
  CGLine face = lnFaceTowards(*A, B->pntGetEnd(0));
  // The line has to begin at the end near the start, because the other end is replaced by the
  // crossing with the carrier and the wall cut replaces the beginning.
  if (face.m_pntEnd.dDist2D(start) < face.m_pntStart.dDist2D(start)) face = face.vGetReversed();
  const CGLine side = lnFaceTowards(*t, start);
  CGPoint end;
  if (!bIntersectDir(face.m_pntStart, face.dGetDirection(), side.m_pntStart, side.dGetDirection(), end))
    end = face.m_pntEnd;
  CGPoint begin = face.m_pntStart;
  CObArray walls;
  if (CRWallAr* pWalls = m_pDoc->pGetWallAr()) walls.Append(*pWalls);
  CGPoint cut;
  if (bFindWallCut(walls, face.m_pntStart, end, cut)) begin = cut;
  const CGLine line(begin, end);
  switch (nGetSpanClass(dSpanMax, dBracingValue)) {
    case 0:
      return nAddFaceBrace(line, *A, *B);
    case 1:
      vAddBattenBraces(line, *A, *B);
      return 1;
    default:
      return added.nAddStrutAndBeam(line, *A, *B);
  }
}

// Gives the line on A's face towards B, kept between the walls, cut at the ridge on the run's side
// and raised onto the roof. The ridge shortens it just where the two segments really cross. Face
// braces and batten braces use it when placed between trusses of the run.
CGLine CRRafterSAFactory::lnGetRoofLine(const CRBraceRun& run, const CRTruss& A, const CRTruss& B) const {
  const CGLine face = lnFaceTowards(A, lnOuter(B).m_pntStart);
  CGLine inner, extended;
  vFaceBetweenWalls(*m_pDoc, face.m_pntStart, face.m_pntEnd, 0, inner, extended);
  CGLine line = inner;
  const CRRoofSurface* s = pGetSurfaceForDir(m_pDoc, line.vGetMidPnt(), line.dGetDirection());
  if (const CRRoofSurfaceLine* pTop = s ? pGetHighestLevelLine(*s) : nullptr) {
    const CGLine top = pTop->vGetLine();
    CGPoint x;
    if (!run.empty() && bSegIntersect(line.m_pntStart, line.m_pntEnd, top.m_pntStart, top.m_pntEnd, x)) {
      CGPoint g;
      bPerpFoot(line.m_pntStart, line.m_pntEnd, pntMid(run.front().m_pnt0, run.front().m_pnt1), g);
      const CGPoint kept = line.m_pntStart.dDist2D(g) <= line.m_pntEnd.dDist2D(g) ? line.m_pntStart : line.m_pntEnd;
      line = CGLine(kept, x);
    }
  }
  // The surface is looked up again, as shortening has moved the line's middle and it may now lie
  // on another slope.
  vRaiseOnto(pGetSurfaceForDir(m_pDoc, line.vGetMidPnt(), line.dGetDirection()), line);
  return line;
}

// Differs from lnGetRoofLine in three ways: it takes the highest surface, it brings the line to
// the ridge even where the two do not yet meet, and it stops short of the ridge. The struts
// between trusses of the run are laid out along it.
CGLine CRRafterSAFactory::lnGetRoofLineAtRun(const CRBraceRun& run, const CRTruss& A, const CRTruss& B) const {
  const CGLine face = lnFaceTowards(A, lnOuter(B).m_pntStart);
  CGLine inner, extended;
  vFaceBetweenWalls(*m_pDoc, face.m_pntStart, face.m_pntEnd, 0, inner, extended);
  CGLine line = inner;
  const CRRoofSurface* s = pGetHighestSurfaceAt(*m_pDoc, line.vGetMidPnt());
  if (const CRRoofSurfaceLine* pTop = s ? pGetHighestLevelLine(*s) : nullptr) {
    const CGLine top = pTop->vGetLine();
    CGPoint g = line.vGetMidPnt();
    if (!run.empty()) bPerpFoot(line.m_pntStart, line.m_pntEnd, pntMid(run.front().m_pnt0, run.front().m_pnt1), g);
    const CGPoint kept = line.m_pntStart.dDist2D(g) <= line.m_pntEnd.dDist2D(g) ? line.m_pntStart : line.m_pntEnd;
    CGPoint x;
    // A face parallel to the ridge has no crossing with it: its far end
    // then comes to its middle.
    if (!bIntersectDir(line.m_pntStart, line.dGetDirection(), top.m_pntStart, top.dGetDirection(), x))
      x = line.vGetMidPnt();
    // Drawn back towards the end that is kept. The amount shrinks with the pitch: 70 on a flat
    // roof, 60.6 at 30 degrees and 35 at 60 degrees.
    x = pntMoved(x, kRidgeDrawBack * std::cos(dRad(s->dGetPlaneAngle())), dDir(x, kept));
    line = CGLine(kept, x);
  }
  CObArray walls;
  if (CRWallAr* pWalls = m_pDoc->pGetWallAr()) walls.Append(*pWalls);
  CGPoint cut;
  // Comes after the ridge step, since that step has made the kept end the start of the line. The
  // cut then shortens the line at that end.
  if (bFindWallCut(walls, line.m_pntStart, line.m_pntEnd, cut)) line.m_pntStart = cut;
  vRaiseOnto(pGetHighestSurfaceAt(*m_pDoc, line.vGetMidPnt()), line);
  return line;
}

void CRRafterSAFactory::vAddStrutBetween(const CRBraceRun& run, CRTruss& A, CRTruss& B) {
  added.nAddStrutAndBeam(lnGetRoofLineAtRun(run, A, B), A, B);
}

int CRRafterSAFactory::nAddFaceBraceBetween(const CRBraceRun& run, CRTruss& A, CRTruss& B) {
  return nAddFaceBrace(lnGetRoofLine(run, A, B), A, B);
}

int CRRafterSAFactory::nAddFaceBrace(const CGLine& line, const CRTruss& A, const CRTruss& B) {
  const CGPoint m = pntMid(A.lnGetLine().vGetMidPnt(), B.lnGetLine().vGetMidPnt());
  const CGLine onto = lnProjectOnLine(line.bIsLeft(m) ? lnOuter(A) : lnOuter(B), line);
  auto* b = new CRBrace(m_pDoc, kFaceBraceType, onto.m_pntStart, onto.m_pntEnd);
  b->vSetSection(kRafterNarrowWidth, kRafterBraceThickness);
  vAddBrace(b);
  return 1;
}

void CRRafterSAFactory::vAddBattenBracesBetween(const CRBraceRun& run, CRTruss& A, CRTruss& B) {
  vAddBattenBraces(lnGetRoofLine(run, A, B), A, B);
}

// Lays a zigzag of braces over the two trusses, one for every two successive batten positions. The
// slope between two battens is laid flat, the brace is worked out there, and its ends are then
// brought back to plan and height. Without a roof surface over the line's middle, or with fewer
// than two positions, nothing is built.
void CRRafterSAFactory::vAddBattenBraces(const CGLine& line, const CRTruss& A, const CRTruss& B) {
  const auto awayFrom = [](const CRTruss& t, const CRTruss& other) {
    // The added 180 gives the face turned away from the other truss, so that the braces reach
    // across the full width of both.
    const CGLine l = lnOuter(t);
    const double d = l.dNormalTowards(lnOuter(other).m_pntStart) + 180;
    return l.vShift(t.dGetPlanWidth() / 2, d);
  };
  CGLine face1 = awayFrom(A, B);
  CGLine face2 = awayFrom(B, A);
  CRRoofSurface* s = pGetHighestSurfaceAt(*m_pDoc, line.vGetMidPnt());
  if (!s) return;
  CObArray trusses;
  if (CRTrussAr* pAll = m_pDoc->pGetTrussAr()) trusses.Append(*pAll);
  CRBattenJob job(m_pDoc, trusses, m_nLayer);
  std::vector<CRBattenPosition> positions;
  job.vGetPositionsOn(*s, line, positions);
  // The image of a point under the turn and scale about M that takes P onto Q.
  const auto similar = [](const CGPoint& M, const CGPoint& P, const CGPoint& Q, const CGPoint& X) {
    // With P at a distance of 2 in direction 0 and Q at 3 in direction 90, X is turned by 90
    // degrees and moved out by a factor of 1.5. If P falls on M there is no scale to derive and
    // the distance is kept.
    const double dTurn = dRad(dDir(M, Q) - dDir(M, P));
    const double dP = M.dDist2D(P);
    const double f = dP > 0 ? M.dDist2D(Q) / dP : 1;
    const double dx = X.x - M.x, dy = X.y - M.y;
    return CGPoint(M.x + f * (dx * std::cos(dTurn) - dy * std::sin(dTurn)),
                   M.y + f * (dx * std::sin(dTurn) + dy * std::cos(dTurn)), M.z);
  };
  const auto side = [](const CGPoint& from, const CGPoint& to, const CGLine& face) {
    const double dBase = dDir(from, to);
    const CGPoint footOnFace = face.vGetFoot(to);
    const double n1 = face.dNormalTowards(to);
    const double n2 = CGLine(to, footOnFace).dNormalTowards(from);
    const bool bWithin = std::fabs(dAngle180(dBase + 90 - n1)) <= 90 && std::fabs(dAngle180(dBase + 90 - n2)) <= 90;
    return bWithin ? dBase + 90 : dBase - 90;
  };
  for (size_t i = 0; i + 1 < positions.size(); ++i) {
    CGPoint G = positions[i].m_pnt, H = positions[i + 1].m_pnt;
    s->vSetPointHeight(G);
    s->vSetPointHeight(H);
    const double dPlan = G.dDist2D(H);
    const double f = dAtan2Deg(H.z - G.z, dPlan);
    double e = 0;
    // If the two points coincide in plan they have no direction between them, and e stays 0.
    if (std::fabs(H.x - G.x) >= 0.0001 || std::fabs(H.y - G.y) >= 0.0001) e = dNormAngle360(dDir(G, H));
    // The second batten's place with the slope laid flat: 400 in plan and a rise of 300 put V at
    // 500 from G. Angles and widths of the brace are true in this plane, but not in plan.
    const CGPoint V = pntMoved(G, dDist3D(G, H), e);
    CGPoint W, X;
    // If the point does not project onto the face itself, its foot on the extended line is used,
    // so a batten just past the truss's end still gets its brace.
    if (!face1.bProject(G, W)) W = face1.vGetFoot(G);
    if (!face2.bProject(V, X)) X = face2.vGetFoot(V);
    const CGPoint M = pntMid(W, X);
    const double s1 = side(W, X, face1);
    const double s2 = side(X, W, face2);
    const CGPoint P1 = pntMoved(W, kBattenBraceHalfWidth, s1);
    const CGPoint P2 = pntMoved(X, kBattenBraceHalfWidth, s2);
    const double dHalf = positions[i].m_dWidth / 2;
    const CGPoint Q1 = pntMoved(W, dHalf, e);
    const CGPoint Q2 = pntMoved(X, dHalf, e + 180);
    CGPoint ends[2] = {similar(M, P1, Q1, W), similar(M, P2, Q2, X)};
    for (CGPoint& E : ends) {
      // From the slope laid flat back into plan.
      const double t = CGLine(G, V).vGetFoot(E).dDist2D(G);
      CGPoint onSlope;
      if (bIntersectDir(E, e, pntMoved(G, t * std::cos(dRad(f)), e), e + 90, onSlope)) E = onSlope;
      // The height is interpolated between the two battens and raised by the brace's thickness.
      // Dividing by the cosine makes that vertical: 38 / 0.8 = 47.5 for the slope above.
      E.z = dYAtX(0, G.z, dPlan, H.z, dProjectOnDir(G, e, E)) + kRafterBraceThickness / std::cos(dRad(f));
    }
    auto* b = new CRBrace(m_pDoc, m_nBraceType, ends[0], ends[1]);
    b->vSetSection(kWideWidth, kRafterBraceThickness);
    vAddBrace(b);
    // The next brace starts at the other truss, which makes the zigzag. Without the swap the
    // braces would all run the same way.
    std::swap(face1, face2);
  }
}
