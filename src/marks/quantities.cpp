/*
 * Counts the trusses of a mark and shares the mark's quantity out over them. CRQuantityDist does
 * the sharing: the constructor reads the plies, vDistribute fills m_counts place for place with
 * the list, and the lookups read it, so they answer 0 until vDistribute has run. The quantity
 * queries gather the trusses of the same mark, distribute the mark's quantity over them and add up
 * only the shares asked for. The locked and variant functions work the other way and write
 * quantities into the trusses.
 */
#include "marks/quantities.h"

#include <algorithm>

#include "document/vogdoc.h"
#include "marks/kind_tests.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/truss_searches.h"
#include "model/common_settings.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_links.h"
#include "truss/truss_small_ops.h"

namespace {
using kinds::TrussOf;
}  // namespace

int nSumCountsOfMark(const CObArray& trusses, const CString& sMark, short nGroup) {
  int n = 0;
  for (CObject* p : trusses) {
    const CRTruss* t = TrussOf(p);
    if (!t || t->m_sMark.CompareNoCase(sMark) != 0) continue;
    if (nGroup > 0 && t->m_nGroup != nGroup) continue;
    n += t->nGetCount();
  }
  return n;
}

// An entry that is no truss still gets a 1, so that m_plies keeps the same places as the list. The
// lower limit of 1 also matters to vDistribute, whose loops end only because each share reduces
// the total.
CRQuantityDist::CRQuantityDist(const CObArray* pTrusses) : m_pTrusses(pTrusses) {
  if (!m_pTrusses) return;
  for (CObject* p : *m_pTrusses) {
    const CRTruss* t = TrussOf(p);
    m_plies.push_back(t ? std::max(1, t->nGetCount()) : 1);
  }
}

// Plies {2, 1, 1} and a total of 7: the round of 4 gives {2, 1, 1} and leaves 3, the round of the
// one-ply trusses makes {2, 2, 2} and leaves 1, and the last loop ends at {2, 3, 2}. A total of 0
// or less leaves every count at 0.
void CRQuantityDist::vDistribute(int nTotal) {
  const size_t n = m_plies.size();
  m_counts.assign(n, 0);
  if (n == 0) return;
  // Only the first truss is asked whether overrides apply; nTotal is then ignored. The entries are
  // used without a null check here, so the list must hold trusses only.
  if (n > 1 && TrussOf((*m_pTrusses)[0])->bHasCountOverride()) {
    for (size_t i = 0; i < n; ++i) m_counts[i] = TrussOf((*m_pTrusses)[static_cast<int>(i)])->nGetCountOverride();
    return;
  }
  const int nMax = *std::max_element(m_plies.begin(), m_plies.end());
  for (int j = nMax; j >= 1; --j) {
    // The sum is 0 when no truss has as few as j plies; the loop below must then be skipped, or it
    // would never end.
    int nSum = 0;
    for (size_t i = 0; i < n; ++i) nSum += m_plies[i] <= j ? m_plies[i] : 0;
    while (nTotal > 0 && nSum != 0 && nTotal >= nSum)
      for (size_t i = 0; i < n && nTotal >= 1; ++i)
        if (m_plies[i] <= j) {
          m_counts[i] += m_plies[i];
          nTotal -= m_plies[i];
        }
  }
  // Without a one-ply truss a remainder may split a ply set: {2, 3} with a total of 10 reaches {6,
  // 3} with 1 left, and the first truss takes it for {7, 3}.
  const bool bThin = std::any_of(m_plies.begin(), m_plies.end(), [](int p) { return p < 2; });
  while (nTotal > 0)
    for (size_t i = 0; i < n && nTotal >= 1; ++i) {
      if (bThin && m_plies[i] >= 2) continue;
      const int nGive = bThin ? m_plies[i] : std::max(1, std::min(m_plies[i], nTotal));
      m_counts[i] += nGive;
      nTotal -= nGive;
    }
}

// The size check covers a call before vDistribute. For a truss without a document bVisibleOnly has
// no effect.
int CRQuantityDist::nSumForDesign(const CRTruss* t, bool bSameGroup, bool bVisibleOnly) const {
  if (!t || !m_pTrusses || m_counts.size() < static_cast<size_t>(m_pTrusses->GetSize())) return 0;
  CVogDoc* pDoc = pDocOf(*t);
  int nSum = 0;
  for (int i = 0; i < m_pTrusses->GetSize(); ++i) {
    CRTruss* c = TrussOf((*m_pTrusses)[i]);
    if (!c || c->sGetDesignName().CompareNoCase(t->sGetDesignName()) != 0) continue;
    if (bSameGroup && sGetSubGroup(*c).CompareNoCase(sGetSubGroup(*t)) != 0) continue;
    if (bVisibleOnly && pDoc && !pDoc->bPassesLayerTest(c)) continue;
    nSum += m_counts[static_cast<size_t>(i)];
  }
  return nSum;
}

// Compares pointers, so t must be the very object in the list.
int CRQuantityDist::nGetCountOf(const CRTruss* t) const {
  if (!m_pTrusses) return 0;
  for (int i = 0; i < m_pTrusses->GetSize() && static_cast<size_t>(i) < m_counts.size(); ++i)
    if ((*m_pTrusses)[i] == t) return m_counts[static_cast<size_t>(i)];
  return 0;
}

std::vector<int> QuantityShares(const CObArray& trusses, int nTotal) {
  CRQuantityDist dist(&trusses);
  dist.vDistribute(nTotal);
  return dist.Counts();
}

void vGetTrussesOfGroup(const CObArray& trusses, short nGroup, CObArray& out) {
  for (CObject* p : trusses) {
    const CRTruss* t = TrussOf(p);
    if (t && (t->bIsBasic() || t->m_nGroup == nGroup)) out.Add(p);
  }
}

// With groups in use each truss's own lock decides, and it takes the count of its group. Without
// groups the lock of the mark's first truss decides for all of them.
void vUpdateLockedQuantities(CVogDoc& doc, const CObArray& trusses) {
  CStringArray marks;
  vGetMarks(trusses, marks);
  const bool bGroups = doc.nGetCommonShort(kCommonShortGroupsInUse) != 0;
  for (const CString& sMark : marks) {
    CObArray same;
    vGetTrussesByMark(trusses, sMark, same);
    if (same.IsEmpty()) continue;
    if (bGroups) {
      // Groups count from 1, since nSumCountsOfMark takes 0 as no group filter.
      for (short g = 1; g <= doc.nGetCommonShort(kCommonShortGroupCount); ++g) {
        const int v = nSumCountsOfMark(trusses, sMark, g);
        for (CObject* p : same)
          if (TrussOf(p)->bQuantityLocked() && TrussOf(p)->m_nGroup == g) TrussOf(p)->m_nQuantity = v;
      }
    } else if (TrussOf(same[0])->bQuantityLocked()) {
      const int v = nSumCountsOfMark(trusses, sMark, 0);
      for (CObject* p : same) TrussOf(p)->m_nQuantity = v;
    }
  }
}

// Distributes over all trusses of the mark in the group, not just those passed in. A quantity of
// 10 over five one-ply trusses gives 2 each; asked for two of them, with a multiplier of 3, the
// result is 4 * 3 = 12.
int nGetGroupQuantity(CVogDoc& doc, const CObArray& trusses) {
  if (trusses.IsEmpty()) return 0;
  const CRTruss* pFirst = TrussOf(trusses[0]);
  const int q = pFirst->nGetQuantity(false, 0);
  if (q < 0) return -1;
  CObArray candidates;
  if (doc.nGetCommonShort(kCommonShortGroupsInUse) != 0)
    vGetTrussesOfGroup(*doc.pGetAllTrusses(), pFirst->m_nGroup, candidates);
  else
    candidates = *doc.pGetAllTrusses();
  CObArray same;
  vGetTrussesByMark(candidates, pFirst->m_sMark, same);
  CRQuantityDist dist(&same);
  dist.vDistribute(q);
  int nSum = 0;
  for (CObject* p : trusses) nSum += dist.nGetCountOf(TrussOf(p));
  return nSum * doc.nGetCommonShort(kCommonShortQuantityMultiplier);
}

// Basic trusses are taken out first and counted once, because vSplitByGroups would put them into
// every group. Works on a copy, from the back, so that removing an entry does not shift those
// still to be visited.
int nGetTotalQuantity(CVogDoc& doc, const CObArray& trusses) {
  CObArray rest = trusses;
  int nSum = 0;
  for (int i = rest.GetSize() - 1; i >= 0; --i)
    if (TrussOf(rest[i])->bIsBasic()) {
      nSum += TrussOf(rest[i])->nGetQuantity(true, 0);
      rest.RemoveAt(i);
    }
  const short nGroups =
      doc.nGetCommonShort(kCommonShortGroupsInUse) != 0 ? doc.nGetCommonShort(kCommonShortGroupCount) : 0;
  std::vector<CObArray> parts;
  vSplitByGroups(nGroups, rest, parts);
  for (const CObArray& part : parts) nSum += nGetGroupQuantity(doc, part);
  return nSum;
}

void vSplitByGroups(int nGroups, const CObArray& trusses, std::vector<CObArray>& out) {
  if (nGroups <= 0) {
    out.emplace_back();
    out.back().Append(trusses);
    return;
  }
  for (int g = 1; g <= nGroups; ++g) {
    out.emplace_back();
    vGetTrussesOfGroup(trusses, static_cast<short>(g), out.back());
  }
}

int nGetVariantQuantity(CVogDoc& doc, const CRTruss& truss, bool bSameSubGroup, bool bShownOnly) {
  const int q = truss.nGetQuantity(false, 0);
  if (q < 0) return -1;
  CObArray same;
  vGetTrussesByMark(*doc.pGetAllTrusses(), truss.m_sMark, same);
  CRQuantityDist dist(&same);
  dist.vDistribute(q);
  return dist.nSumForDesign(&truss, bSameSubGroup, bShownOnly);
}

// Without a link table only the truss itself takes the quantity.
void vSetVariantQuantities(CVogDoc& doc, CRTruss& truss, int nQuantity) {
  CObArray variants;
  if (CRTrussLinks* pLinks = doc.pGetTrussLinks())
    vGetVariantTrusses(doc, *pLinks, truss, variants, false);
  else
    variants.Add(&truss);
  for (CObject* p : variants) TrussOf(p)->m_nQuantity = nQuantity;
}

// Must run while m_nPlies still holds the old value. With 2 plies, an override of 6 and 3 new
// plies, the override becomes 3 * (6 / 2) = 9 and a quantity of 10 becomes 13. The division drops
// a remainder, so the new override is a whole multiple of the new plies.
void vScaleCountOverride(CVogDoc& doc, CRTruss& truss, int nNewPlies) {
  if (!truss.bHasCountOverride()) return;
  const int q = truss.nGetQuantity(false, 0);
  const int o = truss.nGetCountOverride();
  const int nPlies = std::max<int>(truss.m_nPlies, 1);
  const int nNew = nNewPlies * (o / nPlies);
  truss.vSetCountOverride(nNew);
  vSetVariantQuantities(doc, truss, q + nNew - o);
}

// Here 0 is a group of its own and only a negative nCurrentGroup means no filter, unlike in
// nSumCountsOfMark.
int nCountMarkInScope(CVogDoc& doc, const CString& sMark, bool bAllLayers, int nCurrentGroup) {
  CRTrussAr* pAll = doc.pGetAllTrusses();
  if (!pAll) return 0;
  int n = 0;
  for (CObject* o : *pAll) {
    const auto* t = dynamic_cast<const CRTruss*>(o);
    if (!t || (!bAllLayers && !bIsShownInActiveWindow(doc, o))) continue;
    const auto* pBasic = dynamic_cast<const CRBasicTruss*>(t);
    if (nCurrentGroup >= 0) {
      if (pBasic ? pBasic->nGetGroupCount(nCurrentGroup) == 0 : t->m_nGroup != nCurrentGroup) continue;
    }
    if (t->m_sMark.CompareNoCase(sMark) != 0) continue;
    n += pBasic && nCurrentGroup >= 0 ? pBasic->nGetGroupCount(nCurrentGroup) : t->nGetCount();
  }
  return n;
}
