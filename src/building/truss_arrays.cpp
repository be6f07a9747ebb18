/*
 * Filters, searches and splices lists of trusses by comparing texts taken from them. CRKeyFilter
 * leaves the choice of text to a getter, while the free functions compare marks or design names
 * directly. Loops that remove entries run from the end, so that a removal does not shift the
 * entries still to be visited. bSpliceTail builds on nMatchTail and needs both its index and its
 * leftover list.
 */
#include "building/truss_arrays.h"

#include "platform/ini.h"
#include "truss/truss.h"
#include "truss/truss_links.h"

CString CRLittraGetter::sGetKey(const CRTruss& truss) const { return truss.m_sMark; }

CString CRVariantGetter::sGetKey(const CRTruss& truss) const {
  return m_pLinks ? m_pLinks->sGetLinkedName(truss) : truss.m_sMark;
}

int CRKeyFilter::nRemoveKey(const CString& sKey, int nIndex, CRTrussAr& trusses) const {
  int n = 0;
  for (int i = std::min(nIndex, trusses.GetSize()) - 1; i >= 0; --i)
    if (m_pGetter->sGetKey(*trusses.pGetTruss(i)).CompareNoCase(sKey) == 0) {
      trusses.RemoveAt(i);
      ++n;
    }
  return n;
}

void CRKeyFilter::vRemoveDuplicates(CRTrussAr& trusses) const {
  for (int i = trusses.GetSize() - 1; i > 0; --i) {
    const int nRemoved = nRemoveKey(m_pGetter->sGetKey(*trusses.pGetTruss(i)), i, trusses);
    // The kept truss has moved down by the number removed before it, and i must follow. With keys
    // A, B, a, B one B goes at i = 3 and i becomes 2; the loop step then reaches a.
    i -= nRemoved;
  }
}

int nFindLastMark(const CString& sMark, const CRTrussAr& trusses) {
  for (int i = trusses.GetSize() - 1; i >= 0; --i)
    if (trusses.pGetTruss(i)->m_sMark == sMark) return i;
  return -1;
}

bool bNoMarkBetween(const CRTrussAr& trusses, int a, int b, const CRTrussAr& other) {
  for (int i = 0; i < other.GetSize(); ++i) {
    const int n = nFindLastMark(other.pGetTruss(i)->m_sMark, trusses);
    // A mark that is not found gives -1, which stays out of the range as long as a is -1 or more.
    if (n > a && n < b) return false;
  }
  return true;
}

void vRemoveDuplicateDesigns(CRTrussAr& trusses) {
  for (int i = 0; i < trusses.GetSize(); ++i) {
    const CString sName = trusses.pGetTruss(i)->sGetDesignName();
    for (int j = trusses.GetSize() - 1; j > i; --j)
      if (trusses.pGetTruss(j)->sGetDesignName().CompareNoCase(sName) == 0) trusses.RemoveAt(j);
  }
}

void vDropDoneTransfers(CRTrussAr& trusses) {
  for (int i = trusses.GetSize() - 1; i >= 0; --i) {
    const CString sPath = trusses.pGetTruss(i)->sGetKbiPath();
    if (nGetIniInt("Load_Trans", "OK", 0, sPath) == 1) trusses.RemoveAt(i);
  }
}

int nFindMark(const CRTrussAr& trusses, const CString& sMark) {
  for (int i = 0; i < trusses.GetSize(); ++i)
    if (trusses.pGetTruss(i)->m_sMark.CompareNoCase(sMark) == 0) return i;
  return -1;
}

bool bMarkFree(const CRTruss& truss, const CRTrussAr& trusses) {
  if (trusses.GetSize() == 0) return true;
  int n = 0;
  for (int i = 0; i < trusses.GetSize(); ++i)
    if (trusses.pGetTruss(i)->m_sMark.CompareNoCase(truss.m_sMark) == 0) ++n;
  if (n > 1) return false;
  // With marks A, B, C a truss marked B passes and one marked C does not.
  return trusses.pGetTruss(trusses.GetSize() - 1)->m_sMark.CompareNoCase(truss.m_sMark) != 0;
}

int nMatchTail(const CRTrussAr* a1, const CRTrussAr* a2, CRTrussAr& out) {
  if (!a1 || !a2 || a1->GetSize() == 0 || a2->GetSize() == 0) return -1;
  // out must be a different array from a1 and a2, as it is emptied before their trusses are copied
  // and compared.
  out.RemoveAll();
  for (int i = 0; i < a2->GetSize(); ++i) out.Add(a2->GetAt(i));
  if (a1->pGetTruss(0)->m_sMark.CompareNoCase(a2->pGetTruss(0)->m_sMark) != 0) return -1;
  out.RemoveAt(0);
  int i = a1->GetSize() - 1;
  int j = out.GetSize() - 1;
  while (i >= 0 && j >= 0) {
    if (a1->pGetTruss(i)->m_sMark.CompareNoCase(out.pGetTruss(j)->m_sMark) != 0) return i;
    out.RemoveAt(j);
    --i;
    --j;
  }
  return i;
}

bool bSpliceTail(CRTrussAr& a1, const CRTrussAr& a2) {
  CRTrussAr tail;
  const int n = nMatchTail(&a1, &a2, tail);
  if (tail.GetSize() == 0 || n < 0) return false;
  // With a1 = A, B, E and a2 = A, C, D, E the tail is C, D and n is 1, so a1 becomes A, B, C, D,
  // E.
  for (int k = 0; k < tail.GetSize(); ++k) a1.InsertAt(n + 1 + k, tail.GetAt(k));
  return true;
}
