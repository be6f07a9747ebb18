#include "loads/time_case.h"

#include <algorithm>
#include <cmath>

#include "document/project_data.h"
#include "document/truss_sets.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_transfer.h"
#include "truss/truss.h"

IMPLEMENT_DYNCREATE(CRTimeCaseAr, CObject)

IMPLEMENT_DOC_RECORD(CRTimeCaseAr, pGetTimeCases, m_pData->m_TimeCases)

// ---------------------------------------------------------------- records

void CRTimeCasePointLoad::vSetShare(double dShare, const CRLoadTriple& triple) {
  dValue1 = triple.d1 * dShare;
  dValue2 = dShare * triple.d2;
  nRadius = static_cast<int>(std::sqrt(dShare) * 100);
}

CString CRTimeCasePointLoad::sGetText() const {
  const int nSide = pLine ? pLine->nSide : 0;
  const CString sName = pLine ? pLine->sName : CString();
  return CString::Formatted("%.2f,%.2f,%.2f,%d,%s", dPos, dValue1, dValue2, nSide, sName.c_str());
}

bool CRTimeCaseData::bSamePlace(const CRTimeCaseData& o) const { return pTruss == o.pTruss && pnt.bSame2D(o.pnt); }

void CRTimeCaseData::vAddLoad(double dShare, CRTimeCase& timeCase) const {
  const CGPoint end = pTruss ? lnOuterLineOf(*pTruss).m_pntStart : CGPoint();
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
    for (size_t i = next.size(); i-- > 0;) {
      CRTruss* t = next[i];
      const bool bAccepted = std::any_of(m_loads.begin(), m_loads.end(), [&](const auto& p) { return p->bCanAdd(t); });
      if (bHas(m_indirect, t) || !bAccepted) {
        next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      m_indirect.push_back(t);
      if (bHas(m_direct, t)) next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
    }
    frontier = std::move(next);
  }
}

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

bool CRTimeCase::bShareIndirect(const CRTimeCase& o) const {
  if (bShareLineSet(o)) return false;
  return std::any_of(m_indirect.begin(), m_indirect.end(), [&](CRTruss* p) { return bHas(o.m_indirect, p); });
}

bool CRTimeCase::bShareDirect(const CRTimeCase& o) const {
  if (m_nKind != 0 || o.m_nKind != 0 || bShareLineSet(o)) return false;
  if (std::none_of(m_direct.begin(), m_direct.end(), [&](CRTruss* p) { return bHas(o.m_direct, p); })) return false;
  for (const auto& p : m_loads)
    for (const auto& q : o.m_loads)
      if (p->pnt.bSame2D(q->pnt)) return false;
  return true;
}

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
  const size_t n = m_cases.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (m_cases[i]->bShareIndirect(*m_cases[j])) {
        std::unique_ptr<CRTimeCase> p = m_cases[i]->pMerge(*m_cases[j]);
        bAddUnique(p);
      }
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
  std::vector<CRTruss*> parallel;
  std::vector<CRTruss*> crossed;
  line.vSplitTrusses(pDoc, trusses, parallel, crossed);
  const CGLine seg = line.lnGetLine();
  CRTimeCaseDataAr mine;
  for (CRTruss* pTruss : crossed) {
    CGPoint x;
    if (!line.bGetCrossing(*pTruss, x)) continue;
    auto p = std::make_unique<CRTimeCaseData>();
    p->pnt = x;
    p->pTruss = pTruss;
    p->pLine = &line;
    mine.push_back(std::move(p));
  }
  for (CRTruss* pTruss : parallel) {
    CGLine overlap;
    if (!lnOuterLineOf(*pTruss).bGetOverlap(seg, overlap)) continue;
    std::vector<CGPoint> pnts;
    vDivideSegment(overlap, line.dGetSpacing(), pnts);
    for (const CGPoint& q : pnts) {
      auto p = std::make_unique<CRTimeCaseData>();
      p->pnt = q;
      p->pTruss = pTruss;
      p->pLine = &line;
      p->bAlong = true;
      mine.push_back(std::move(p));
    }
  }
  std::stable_sort(mine.begin(), mine.end(), [&](const auto& a, const auto& b) {
    return seg.m_pntStart.dDist2D(a->pnt) < seg.m_pntStart.dDist2D(b->pnt);
  });
  for (auto& p : mine) places.push_back(std::move(p));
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
    grow(chain.front().pLine->lnGetLine().m_pntEnd, true);
    grow(chain.front().pLine->lnGetLine().m_pntStart, false);

    CRTimeCaseDataAr places;
    for (const CRChainSortData& e : chain) {
      CRTimeCaseDataAr own;
      vDistributeTimeCases(*e.pLine, pDoc, trusses, own);
      if (e.bReversed) std::reverse(own.begin(), own.end());
      for (auto& p : own) places.push_back(std::move(p));
    }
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
      if (places[i]->pLine) places[i]->pLine->vGetShares(i == 0, i + 1 == n, e, d);
      places[i]->vAddLoad(e, *pCase);
      if (std::fabs(e - 1) > 0.01) {
        if (i > 0) places[i - 1]->vAddLoad(d, *pCase);
        if (i + 1 < n) places[i + 1]->vAddLoad(d, *pCase);
      }
      cases.m_cases.push_back(std::move(pCase));
    }
  }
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
    if (pSet->GetSize() > 0 && pSet->pGetLine(0)->nKind != 0) vBuildTimeCases(*pSet, &doc, *pTrusses, *pCases);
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
    if (bHas(m_indirect, const_cast<CRTruss*>(t))) s += sTransfer;
    if (!s.IsEmpty()) tasks.Add(s);
  }
}
