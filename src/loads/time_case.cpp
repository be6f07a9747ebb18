/*
 * Works out where the moving loads of hoist lines can stand and turns each such place into a case
 * of point loads on trusses. vRebuildTimeCases drives it: lines are grouped into sets,
 * vBuildTimeCases joins touching lines into chains, asks each line for its places along its
 * length, and makes one case per place, with shares for the neighbouring places. vUpdateTrusses
 * then spreads a case over the load transfer, and vMerge reads those truss lists to combine cases,
 * so it has to run last. Cases point to their line set by address, so CRTimeCaseAr keeps the sets
 * in m_chains beside the cases. vWriteExchange later prints a case as numbered text lines.
 */
#include "loads/time_case.h"

#include <algorithm>
#include <cmath>

#include "document/project_data.h"
#include "document/truss_sets.h"
#include "document/vogdoc.h"
#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "loads/hoist_line.h"
#include "loads/load_transfer.h"
#include "truss/truss.h"

IMPLEMENT_DYNCREATE(CRTimeCaseAr, CObject)

IMPLEMENT_DOC_RECORD(CRTimeCaseAr, pGetTimeCases, m_pData->m_TimeCases)

// ---------------------------------------------------------------- records

void CRTimeCasePointLoad::vSetShare(double dShare, const CRLoadTriple& triple) {
  // The root makes the marker's area follow the share: 0.25 gives radius 50, a quarter of the area
  // of a full load's 100. The cast cuts off decimals, so 0.5 gives 70. The share must not be
  // negative.
  dValue1 = triple.d1 * dShare;
  dValue2 = dShare * triple.d2;
  nRadius = static_cast<int>(std::sqrt(dShare) * 100);
}

// A load without a line still gives five fields, with side 0 and an empty name last.
CString CRTimeCasePointLoad::sGetText() const {
  const int nSide = pLine ? pLine->nSide : 0;
  const CString sName = pLine ? pLine->sName : CString();
  return CString::Formatted("%.2f,%.2f,%.2f,%d,%s", dPos, dValue1, dValue2, nSide, sName.c_str());
}

bool CRTimeCaseData::bSamePlace(const CRTimeCaseData& o) const { return pTruss == o.pTruss && pnt.bSame2D(o.pnt); }

// Position and truss are those of this place, also when it is added to a neighbour's case as a
// side share. The load comes from the virtual pNewLoad, so a roving place hands on its excluded
// trusses. Without a line both values and the radius stay 0.
void CRTimeCaseData::vAddLoad(double dShare, CRTimeCase& timeCase) const {
  const CGPoint end = pTruss ? pntGetOuterEndOnSide(*pTruss, 0, -1) : CGPoint();
  std::unique_ptr<CRTimeCasePointLoad> p = pNewLoad();
  if (pLine) p->vSetShare(dShare, pLine->lvStart);
  p->dPos = end.dDist2D(pnt);
  p->pTruss = pTruss;
  p->pLine = pLine;
  p->pnt = pnt;
  timeCase.m_loads.push_back(std::move(p));
}

// ---------------------------------------------------------------- cases

namespace {

// T is deduced from both arguments, so list and item must agree on const; that is why callers cast
// a truss pointer before asking.
template <class T>
bool bHas(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

bool CRTimeCase::bTouches(const std::vector<const CRTruss*>& trusses) const {
  for (const CRTruss* p : trusses)
    if (bHas(m_direct, const_cast<CRTruss*>(p)) || bHas(m_indirect, const_cast<CRTruss*>(p))) return true;
  return false;
}

void CRTimeCase::vGetLoadsOn(const std::vector<const CRTruss*>& trusses,
                             std::vector<const CRTimeCasePointLoad*>& out) const {
  for (const auto& p : m_loads)
    if (bHas(trusses, static_cast<const CRTruss*>(p->pTruss))) out.push_back(p.get());
}

// Only adds and never clears, so a second run on unchanged loads and links finds its trusses
// listed already and stops after the first ring.
void CRTimeCase::vUpdateTrusses() {
  for (const auto& p : m_loads)
    if (p->pTruss && !bHas(m_direct, p->pTruss)) m_direct.push_back(p->pTruss);
  // The trusses the load travels on to through the load transfer, ring by
  // ring: each ring holds only trusses not reached before, so it ends.
  std::vector<CRTruss*> frontier = m_direct;
  for (;;) {
    std::vector<CRTruss*> next;
    for (CRTruss* t : frontier) vGetTransferNeighbours(*t, next);
    if (next.empty()) break;
    // Runs from the back so that erasing leaves the indexes still to visit intact. If a truss
    // occurs twice in a ring, the later entry is listed and the earlier one is then found in
    // m_indirect and dropped.
    for (size_t i = next.size(); i-- > 0;) {
      CRTruss* t = next[i];
      // One accepting load is enough. A plain load accepts any truss, so with links A-B-C a load
      // on A reaches B and C; a roving load on A accepts only trusses linked to A itself, so C is
      // refused.
      const bool bAccepted = std::any_of(m_loads.begin(), m_loads.end(), [&](const auto& p) { return p->bCanAdd(t); });
      if (bHas(m_indirect, t) || !bAccepted) {
        next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      m_indirect.push_back(t);
      // A direct truss reached through a link counts as indirect too, but leaves the ring because
      // the search already started from it.
      if (bHas(m_direct, t)) next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
    }
    frontier = std::move(next);
  }
}

// Compares points only: trusses, values and shares play no part. Two cases without loads count as
// the same.
bool CRTimeCase::bSame(const CRTimeCase& o) const {
  if (m_loads.size() != o.m_loads.size()) return false;
  for (const auto& p : m_loads)
    if (std::none_of(o.m_loads.begin(), o.m_loads.end(), [&](const auto& q) { return p->pnt.bSame2D(q->pnt); }))
      return false;
  return true;
}

bool CRTimeCase::bShareLineSet(const CRTimeCase& o) const {
  return std::any_of(m_lineSets.begin(), m_lineSets.end(), [&](const auto* p) { return bHas(o.m_lineSets, p); });
}

// Cases of one line set are alternative positions of the same load, so they are not combined with
// each other.
bool CRTimeCase::bShareIndirect(const CRTimeCase& o) const {
  if (bShareLineSet(o)) return false;
  return std::any_of(m_indirect.begin(), m_indirect.end(), [&](CRTruss* p) { return bHas(o.m_indirect, p); });
}

// Limited to crossing cases of kind 0. A single common load point rules the pair out, even if
// their other points differ.
bool CRTimeCase::bShareDirect(const CRTimeCase& o) const {
  if (m_nKind != 0 || o.m_nKind != 0 || bShareLineSet(o)) return false;
  if (std::none_of(m_direct.begin(), m_direct.end(), [&](CRTruss* p) { return bHas(o.m_direct, p); })) return false;
  for (const auto& p : m_loads)
    for (const auto& q : o.m_loads)
      if (p->pnt.bSame2D(q->pnt)) return false;
  return true;
}

// The result has kind 0 even if a part had kind 1, so it can take part in the direct pass of
// vMerge. Truss lists are joined without removing repeats, which is enough for membership tests.
// pClone keeps a roving load's type and exclusions, and both source cases stay as they are.
std::unique_ptr<CRTimeCase> CRTimeCase::pMerge(const CRTimeCase& o) const {
  auto p = std::make_unique<CRTimeCase>(0);
  for (const CRTimeCase* c : {this, &o}) {
    p->m_direct.insert(p->m_direct.end(), c->m_direct.begin(), c->m_direct.end());
    p->m_indirect.insert(p->m_indirect.end(), c->m_indirect.begin(), c->m_indirect.end());
    p->m_lineSets.insert(p->m_lineSets.end(), c->m_lineSets.begin(), c->m_lineSets.end());
    for (const auto& l : c->m_loads) p->m_loads.push_back(l->pClone());
  }
  return p;
}

// Takes ownership only when it returns true; on false the caller still holds the case, and it is
// dropped with the caller's pointer.
bool CRTimeCaseAr::bAddUnique(std::unique_ptr<CRTimeCase>& pCase) {
  for (const auto& p : m_cases)
    if (p->bSame(*pCase)) return false;
  m_cases.push_back(std::move(pCase));
  return true;
}

void CRTimeCaseAr::vUpdateTrusses() {
  for (auto& p : m_cases) p->vUpdateTrusses();
}

void CRTimeCaseAr::vMerge() {
  // The count is fixed before the pass, so cases merged here are not combined again through
  // indirect trusses.
  const size_t n = m_cases.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (m_cases[i]->bShareIndirect(*m_cases[j])) {
        std::unique_ptr<CRTimeCase> p = m_cases[i]->pMerge(*m_cases[j]);
        bAddUnique(p);
      }
  // Here the list may grow while it is walked, so merged cases can merge further. Take A, B and C
  // from three sets, on one truss at different points: j = 0 adds A+B and A+C, j = 1 adds B+C and
  // A+B+C, and at j = 2 C with A+B is refused as a duplicate. It ends because a merged case
  // carries the line sets of both parts and cannot join a case sharing one.
  for (size_t j = 0; j < m_cases.size(); ++j) {
    const size_t nAtStart = m_cases.size();
    for (size_t k = j + 1; k < nAtStart; ++k)
      if (m_cases[j]->bShareDirect(*m_cases[k])) {
        std::unique_ptr<CRTimeCase> p = m_cases[j]->pMerge(*m_cases[k]);
        bAddUnique(p);
      }
  }
}

// ---------------------------------------------------------------- building

void vDistributeTimeCases(const CRHoistLoadLine& line, CVogDoc* pDoc, const CObArray& trusses,
                          CRTimeCaseDataAr& places) {
  line.vDistributeTimeCases(pDoc, trusses, places);
}

void CRHoistLoadLine::vDistributeTimeCases(CVogDoc* pDoc, const CObArray& trusses, CRTimeCaseDataAr& places) const {
  std::vector<CRTruss*> parallel;
  std::vector<CRTruss*> crossed;
  vSplitTrusses(pDoc, trusses, parallel, crossed);
  const CGLine seg = lnGetLine();
  // Collected apart so that the sort touches this line's places only and leaves the order of those
  // already in the output. vBuildTimeCases depends on the order from start to end when it reverses
  // a line and picks neighbours.
  CRTimeCaseDataAr mine;
  vTimeCasesCrossing(crossed, mine);
  for (CRTruss* pTruss : parallel) vTimeCasesAlong(pDoc, *pTruss, mine);
  std::stable_sort(mine.begin(), mine.end(), [&](const auto& a, const auto& b) {
    return seg.m_pntStart.dDist2D(a->pnt) < seg.m_pntStart.dDist2D(b->pnt);
  });
  for (auto& p : mine) places.push_back(std::move(p));
}

void CRHoistLoadLine::vTimeCasesCrossing(const std::vector<CRTruss*>& crossed, CRTimeCaseDataAr& places) const {
  const CGLine seg = lnGetLine();
  for (CRTruss* pTruss : crossed) {
    CGPoint x;
    // The truss is skipped only when both tests fail; the second is tried when the line does not
    // cross the truss's outer line.
    if (!seg.bCrossing(lnOuterLineOf(*pTruss), x) && !bGetCrossing(*pTruss, x)) continue;
    std::unique_ptr<CRTimeCaseData> p = pNewTimeCaseData();
    p->pnt = x;
    p->pTruss = pTruss;
    p->pLine = this;
    places.push_back(std::move(p));
  }
}

void CRHoistLoadLine::vTimeCasesAlong(CVogDoc* pDoc, CRTruss& truss, CRTimeCaseDataAr& places) const {
  CGLine overlap;
  if (!lnOuterLineOf(truss).bGetOverlap(lnGetLine(), overlap)) return;
  std::vector<CGPoint> pnts;
  vGetLoadPoints(pDoc, overlap, pnts);
  for (const CGPoint& q : pnts) {
    std::unique_ptr<CRTimeCaseData> p = pNewTimeCaseData();
    p->pnt = q;
    p->pTruss = &truss;
    p->pLine = this;
    // Makes the case built on this place one of kind 1, which keeps it out of bShareDirect.
    p->bAlong = true;
    places.push_back(std::move(p));
  }
}

void CRHoistLoadLine::vGetLoadPoints(CVogDoc*, const CGLine& segment, std::vector<CGPoint>& points) const {
  vDivideSegment(segment, dGetSpacing(), points);
}

std::unique_ptr<CRTimeCaseData> CRHoistLoadLine::pNewTimeCaseData() const { return std::make_unique<CRTimeCaseData>(); }

// ---------------------------------------------------------------- roving lines

bool CRTimeCaseRovingLoad::bContains(const CRTruss* pOther) const {
  return !m_aExcluded.empty() && pOther != pTruss &&
         std::find(m_aExcluded.begin(), m_aExcluded.end(), pOther) != m_aExcluded.end();
}

// Asks for the links afresh on each call, so the answer follows the current load transfer. A load
// without a truss accepts none.
bool CRTimeCaseRovingLoad::bCanAdd(const CRTruss* pOther) const {
  if (!pTruss) return false;
  std::vector<CRTruss*> linked;
  vGetTransferNeighbours(*pTruss, linked);
  return std::find(linked.begin(), linked.end(), pOther) != linked.end() && !bContains(pOther);
}

// The list is copied at this moment, so exclusions must be complete before vAddLoad is called;
// vBuildTimeCases distributes the places first for that reason.
std::unique_ptr<CRTimeCasePointLoad> CRTimeCaseRovingData::pNewLoad() const {
  auto p = std::make_unique<CRTimeCaseRovingLoad>();
  p->m_aExcluded = m_aExcluded;
  return p;
}

std::unique_ptr<CRTimeCaseData> CRRovingLoadLine::pNewTimeCaseData() const {
  return std::make_unique<CRTimeCaseRovingData>();
}

void CRRovingLoadLine::vDistributeTimeCases(CVogDoc* pDoc, const CObArray& trusses, CRTimeCaseDataAr& places) const {
  // Marks where this line's places begin, so that places already in the list are neither compared
  // nor given exclusions.
  const size_t nFirst = places.size();
  CRHoistLoadLine::vDistributeTimeCases(pDoc, trusses, places);
  if (!m_pTruss || places.size() == nFirst) return;
  // A truss linked by load transfer takes the load only from the place
  // nearest to where it crosses this truss.
  const CGLine own = lnOuterLineOf(*m_pTruss);
  std::vector<CRTruss*> linked;
  vGetTransferNeighbours(*m_pTruss, linked);
  for (CRTruss* pLinked : linked) {
    const CGLine other = lnOuterLineOf(*pLinked);
    CGPoint x;
    // With no crossing there is no nearest place, so nothing is excluded and the linked truss
    // stays open to each place.
    if (!bIntersectDir(own.m_pntStart, own.dGetDirection(), other.m_pntStart, other.dGetDirection(), x)) continue;
    size_t nNearest = nFirst;
    // With places at 0, 600 and 1200 and a crossing at 700, the one at 600 keeps the linked truss
    // and the other two exclude it. On a tie the earlier place wins.
    for (size_t i = nFirst + 1; i < places.size(); ++i)
      if (places[i]->pnt.dDist2D(x) < places[nNearest]->pnt.dDist2D(x)) nNearest = i;
    for (size_t i = nFirst; i < places.size(); ++i)
      if (i != nNearest) places[i]->vAddTruss(pLinked);
  }
}

void CRRovingLoadLine::vGetLoadPoints(CVogDoc* pDoc, const CGLine& segment, std::vector<CGPoint>& points) const {
  std::vector<CGPoint> pnts;
  vDivideSegment(segment, dGetSpacing(), pnts);
  if (pnts.size() < 2 || !m_pTruss) {
    points.insert(points.end(), pnts.begin(), pnts.end());
    return;
  }
  const double dDir = segment.dGetDirection();
  // An end near a joint stands on it; the point next to it keeps half the
  // joint's width off it, on the segment.
  const auto moved = [&](CGPoint& end, double dBack, CGPoint& joint) {
    // Starts as the segment's end and is moved onto the joint by the next call; without a joint in
    // reach the end itself stays unchanged.
    joint = end;
    const double c = dNearTransferJoint(*m_pTruss, pDoc, joint);
    if (c <= 0) return false;
    CGPoint q;
    vPolarPnt(joint, dBack < 0 ? -c : c, dDir, q);
    end = segment.vGetFoot(q);
    return true;
  };
  CGPoint first = pnts.front();
  CGPoint last = pnts.back();
  CGPoint S;
  CGPoint E;
  const bool bEnd = moved(last, -1, E);
  const bool bStart = moved(first, 1, S);
  // With no joint near either end both end points are dropped, so a division of just two points
  // yields none.
  if (!bEnd && !bStart) {
    points.insert(points.end(), pnts.begin() + 1, pnts.end() - 1);
    return;
  }
  // The spacing is worked out anew between the shifted ends, and only then does an end with a
  // joint move onto it. For a joint 90 wide at 2400 the division runs to 2355 and its last point
  // then becomes 2400. An end without a joint loses its point.
  std::vector<CGPoint> again;
  vDivideSegment(CGLine(first, last), dGetSpacing(), again);
  if (bEnd)
    again.back() = E;
  else
    again.pop_back();
  if (bStart)
    again.front() = S;
  else if (!again.empty())
    again.erase(again.begin());
  points.insert(points.end(), again.begin(), again.end());
}

// The nearest joint is picked first and then tested, so a farther one is not tried if it fails. A
// width of 90 reaches 135 and returns 45. Only x and y move; z is kept, and on -1 the point is
// untouched.
double dNearTransferJoint(const CRTruss& truss, CVogDoc* pDoc, CGPoint& pnt) {
  std::vector<CRSupportPos> joints;
  truss.vGetSupportPositions(pDoc, 0, joints);
  const CRSupportPos* pNearest = nullptr;
  for (const CRSupportPos& j : joints)
    if (!pNearest || j.pnt.dDist2D(pnt) < pNearest->pnt.dDist2D(pnt)) pNearest = &j;
  if (!pNearest || pNearest->dWidth <= 0 || pNearest->pnt.dDist2D(pnt) > 1.5 * pNearest->dWidth) return -1;
  pnt.x = pNearest->pnt.x;
  pnt.y = pNearest->pnt.y;
  return pNearest->dWidth / 2;
}

void vBuildTimeCases(const CRHoistLoadLineAr& set, CVogDoc* pDoc, const CObArray& trusses, CRTimeCaseAr& cases) {
  struct CRChainSortData {
    const CRHoistLoadLine* pLine;
    bool bReversed;
  };
  std::vector<const CRHoistLoadLine*> remaining;
  for (int i = 0; i < set.GetSize(); ++i) remaining.push_back(set.pGetLine(i));
  const size_t nBefore = cases.m_cases.size();
  while (!remaining.empty()) {
    std::vector<CRChainSortData> chain{{remaining.front(), false}};
    remaining.erase(remaining.begin());
    // Follows the lines from one open end, taking the first remaining line that touches it and
    // going on from that line's other end. A line is reversed if it is met at its end going
    // forward, or at its start going backward. The scan restarts after each find because the erase
    // shifts the indexes.
    const auto grow = [&](CGPoint cur, bool bForward) {
      for (bool bFound = true; bFound;) {
        bFound = false;
        for (size_t i = 0; i < remaining.size(); ++i) {
          const CGLine l = remaining[i]->lnGetLine();
          if (!l.bIsEnd(cur)) continue;
          const bool bAtEnd = l.m_pntEnd.bSame2D(cur);
          const bool bAtStart = l.m_pntStart.bSame2D(cur);
          const CRChainSortData e{remaining[i], bForward ? bAtEnd : bAtStart};
          cur = bAtStart ? l.m_pntEnd : l.m_pntStart;
          if (bForward)
            chain.push_back(e);
          else
            chain.insert(chain.begin(), e);
          remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
          bFound = true;
          break;
        }
      }
    };
    // Forward must come first: it appends at the back, so the front is still the seed line when
    // the second call reads its start. In a closed loop the forward run uses up the lines and the
    // second finds nothing.
    grow(chain.front().pLine->lnGetLine().m_pntEnd, true);
    grow(chain.front().pLine->lnGetLine().m_pntStart, false);

    CRTimeCaseDataAr places;
    for (const CRChainSortData& e : chain) {
      CRTimeCaseDataAr own;
      vDistributeTimeCases(*e.pLine, pDoc, trusses, own);
      if (e.bReversed) std::reverse(own.begin(), own.end());
      for (auto& p : own) places.push_back(std::move(p));
    }
    // Two lines that meet on a truss can both make a place there. The later copy goes, as it would
    // otherwise give a second case and take a neighbour's share at the same point.
    for (size_t i = places.size(); i-- > 1;)
      for (size_t k = 0; k < i; ++k)
        if (places[k]->bSamePlace(*places[i])) {
          places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
    const size_t n = places.size();
    for (size_t i = 0; i < n; ++i) {
      auto pCase = std::make_unique<CRTimeCase>(places[i]->bAlong ? 1 : 0);
      double e = 1;
      double d = 0;
      // The first and last place of the chain are told apart because one neighbour is missing
      // there. For shares e = 0.5 and d = 0.25, a middle place gives three loads of 0.5, 0.25 and
      // 0.25: its own, the previous and the next. A share within 0.01 of 1 leaves the neighbours
      // out.
      if (places[i]->pLine) places[i]->pLine->vGetShares(i == 0, i + 1 == n, e, d);
      places[i]->vAddLoad(e, *pCase);
      if (std::fabs(e - 1) > 0.01) {
        if (i > 0) places[i - 1]->vAddLoad(d, *pCase);
        if (i + 1 < n) places[i + 1]->vAddLoad(d, *pCase);
      }
      cases.m_cases.push_back(std::move(pCase));
    }
  }
  // Starts at nBefore because earlier cases belong to other sets. The address of the set serves as
  // its identity in bShareLineSet, so the set must outlive the cases.
  for (size_t i = nBefore; i < cases.m_cases.size(); ++i) {
    cases.m_cases[i]->vAddLineSet(&set);
    cases.m_cases[i]->vUpdateTrusses();
  }
}

void vRebuildTimeCases(CVogDoc& doc) {
  CRTimeCaseAr* pCases = doc.pGetTimeCases();
  CRHoistLoadLineAr* pLines = doc.pGetHoistLoadLineAr();
  const CObArray* pTrusses = doc.pGetTrussAr();
  if (!pCases || !pLines || !pTrusses) return;
  pCases->vRemoveAll();
  pCases->m_chains = vGroupHoistLinesByName(*pLines);
  for (const auto& chain : pCases->m_chains)
    if (chain->GetSize() > 0 && chain->pGetLine(0)->nKind != 0) vBuildTimeCases(*chain, &doc, *pTrusses, *pCases);
  // The trusses' own load lines, one per truss (or per design that carries
  // no load over), as one more set.
  if (const CObArray* pOwn = doc.m_pData->m_HoistLoadLines2.pGetObArray(); pOwn && !pOwn->IsEmpty()) {
    auto pSet = std::make_unique<CRHoistLoadLineAr>();
    vCollectDistinctLoadLines(*pOwn, *pTrusses, *pSet);
    vBuildTimeCases(*pSet, &doc, *pTrusses, *pCases);
    // Moving the pointer leaves the set at its address, so the pointers the new cases hold to it
    // stay valid.
    pCases->m_chains.push_back(std::move(pSet));
  }
  pCases->vUpdateTrusses();
  pCases->vMerge();
}

// ---------------------------------------------------------------- the design program's lines

namespace {

// The trusses ordered by the index of their first load in the list; a truss
// without a load counts as the number of loads. Ties keep their order.
std::vector<const CRTruss*> OrderedByFirstLoad(const std::vector<const CRTruss*>& trusses,
                                               const std::vector<const CRTimeCasePointLoad*>& loads) {
  // Returning the load count for a truss without loads places it behind those that have one.
  const auto first = [&](const CRTruss* t) {
    for (size_t i = 0; i < loads.size(); ++i)
      if (loads[i]->pTruss == t) return i;
    return loads.size();
  };
  std::vector<const CRTruss*> out = trusses;
  std::stable_sort(out.begin(), out.end(), [&](const CRTruss* a, const CRTruss* b) { return first(a) < first(b); });
  return out;
}

}  // namespace

void CRTimeCase::vWriteExchange(CVogDoc& doc, const std::vector<const CRTruss*>& design,
                                const std::vector<const CRTruss*>& receivers, CStringArray& points,
                                CStringArray& tasks) const {
  std::vector<const CRTimeCasePointLoad*> loads;
  vGetLoadsOn(design, loads);
  for (const CRTimeCasePointLoad* p : loads) points.Add(p->sGetText());

  // The loads are searched as well, so a truss under a load counts even if vUpdateTrusses has not
  // run.
  const auto bLoaded = [&](const CRTruss* t) {
    if (bHas(m_direct, const_cast<CRTruss*>(t)) || bHas(m_indirect, const_cast<CRTruss*>(t))) return true;
    return std::any_of(m_loads.begin(), m_loads.end(), [&](const auto& p) { return p->pTruss == t; });
  };
  CStringArray pairs;
  for (size_t i = 0; i < receivers.size(); ++i) {
    const CRTruss* r = receivers[i];
    std::vector<const CRTruss*> same;
    if (const CObArray* pAll = doc.pGetTrussAr())
      for (CObject* p : *pAll)
        if (const auto* t = dynamic_cast<const CRTruss*>(p);
            t && t->sGetDesignName().CompareNoCase(r->sGetDesignName()) == 0)
          same.push_back(t);
    int k = 0;
    for (const CRTruss* t : OrderedByFirstLoad(same, loads)) {
      // Unloaded trusses use up no number. If a design holds U without load and then the loaded
      // receivers R1 and R2, the pairs are 1,1 and 2,2, and the text becomes |1,1,2,2.
      const int n = bLoaded(t) ? ++k : -1;
      if (t == r && n >= 1) pairs.Add(CString::Formatted("%d,%d", static_cast<int>(i) + 1, n));
    }
  }
  CString sTransfer;
  for (int i = 0; i < pairs.GetSize(); ++i) sTransfer += (i == 0 ? "|" : ",") + pairs[i];

  for (const CRTruss* t : OrderedByFirstLoad(design, loads)) {
    CString s;
    for (size_t i = 0; i < loads.size(); ++i)
      if (loads[i]->pTruss == t) s += (s.IsEmpty() ? "" : ",") + CString::Formatted("%d", static_cast<int>(i) + 1);
    // A truss with loads 1 and 3 that is also indirect gives 1,3|1,1,2,2; without own loads the
    // line starts at the bar. A truss with neither gets no line.
    if (bHas(m_indirect, const_cast<CRTruss*>(t))) s += sTransfer;
    if (!s.IsEmpty()) tasks.Add(s);
  }
}
