/*
 * Each list item keeps its own array of object pointers, and its answers to the list come from
 * that array. The first element speaks for the item: it supplies the name to sort by and, for
 * trusses, the preview. Removing or replacing an object changes the array at once, so later
 * counts, flags and comparisons follow it. Truss items cast their elements without a check, so
 * their array must hold trusses.
 */
#include "marks/list_tree_data.h"

#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "marks/quantities.h"
#include "model/object.h"
#include "truss/truss.h"

namespace {

// Of an item's array: a new object not yet there takes the old one's place;
// otherwise the old one goes, so that no object stands twice.
void vReplaceIn(CObArray& objects, CObject* pOld, CObject* pNew) {
  // An absent old object leaves the array as it is, even when a new one is given. In [A, B],
  // replacing A by C gives [C, B]; replacing A by B, or by null, gives [B].
  const int i = objects.Find(pOld);
  if (i < 0) return;
  if (pNew && objects.Find(pNew) < 0)
    objects[i] = pNew;
  else
    objects.RemoveAt(i);
}

CString sNameOf(const CObject* p) {
  const auto* o = dynamic_cast<const CRObject*>(p);
  return o ? o->sGetName() : CString();
}

}  // namespace

// Case is folded after padding, so b2 and B10 compare as B002 and B010 and the number decides, not
// the case of the letter.
int nCompareNatural(const CString& a, const CString& b) {
  CString ka = sNaturalKey(a), kb = sNaturalKey(b);
  ka.MakeUpper();
  kb.MakeUpper();
  const int n = ka.Compare(kb);
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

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
    // Basic trusses are not tested themselves. With a total of 5 and counts of mark T1 summing to
    // 3, the item is flagged at the first T1 truss.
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
  // An item without a truss sorts behind one that has a truss; two without are equal.
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  return nCompareNatural(a->m_sDesignName, b->m_sDesignName);
}

bool CRTrussTreeData::bAllOfType(int nTypeIndex, CVogDoc& doc) const {
  // Without this test an empty item would pass the loop and count as being of any type.
  if (m_trusses.IsEmpty()) return false;
  for (CObject* p : m_trusses)
    if (static_cast<CRTruss*>(p)->nGetTypeIndex(&doc) != nTypeIndex) return false;
  return true;
}

void CRTrussTreeData::vReplace(CObject* pOld, CObject* pNew) { vReplaceIn(m_trusses, pOld, pNew); }

void CRObjectTreeData::vCollect(CObArray& selection, CObArray&) const {
  for (CObject* p : m_objects) selection.Add(p);
}

void CRObjectTreeData::vRemove(const CObject* pObject) {
  if (const int i = m_objects.Find(pObject); i >= 0) m_objects.RemoveAt(i);
}

int CRObjectTreeData::nCompare(const CRListTreeData& other) const {
  // An empty item compares with an empty name and so sorts to the front, the reverse of an empty
  // truss item.
  return nCompareNatural(sNameOf(pGetFirst()), sNameOf(other.pGetFirst()));
}

void CRObjectTreeData::vReplace(CObject* pOld, CObject* pNew) { vReplaceIn(m_objects, pOld, pNew); }
