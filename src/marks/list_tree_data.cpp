#include "marks/list_tree_data.h"

#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "marks/quantities.h"
#include "truss/truss.h"

CObject* CRTrussTreeData::pGetFirst() const { return m_trusses.IsEmpty() ? nullptr : m_trusses[0]; }

CRTruss* CRTrussTreeData::pGetTruss() const { return static_cast<CRTruss*>(pGetFirst()); }

void CRTrussTreeData::vCollect(CObArray& selection, CObArray& preview) const {
  for (CObject* p : m_trusses) selection.Add(p);
  if (!m_trusses.IsEmpty()) preview.Add(m_trusses[0]);
}

int CRTrussTreeData::nGetCount(CVogDoc& doc) const { return nGetTotalQuantity(doc, m_trusses); }

bool CRTrussTreeData::bMarked(CVogDoc& doc) const {
  const int nTotal = nGetTotalQuantity(doc, m_trusses);
  for (CObject* p : m_trusses) {
    const auto* t = static_cast<CRTruss*>(p);
    if (t->bIsBasic()) continue;
    if (nTotal != nSumCountsOfMark(m_trusses, t->m_sMark, 0)) return true;
  }
  return false;
}

void CRTrussTreeData::vRemove(const CObject* pObject) {
  if (const int i = m_trusses.Find(pObject); i >= 0) m_trusses.RemoveAt(i);
}

int CRTrussTreeData::nCompare(const CRListTreeData& other) const {
  const CRTruss* a = pGetTruss();
  const CRTruss* b = other.pGetTruss();
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  return sNaturalKey(a->m_sDesignName).Compare(sNaturalKey(b->m_sDesignName));
}

bool CRTrussTreeData::bAllOfType(int nTypeIndex, CVogDoc& doc) const {
  if (m_trusses.IsEmpty()) return false;
  for (CObject* p : m_trusses)
    if (static_cast<CRTruss*>(p)->nGetTypeIndex(&doc) != nTypeIndex) return false;
  return true;
}

void CRTrussTreeData::vReplace(CObject* pOld, CObject* pNew) {
  for (CObject*& p : m_trusses)
    if (p == pOld) p = pNew;
}
