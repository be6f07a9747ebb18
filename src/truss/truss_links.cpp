/*
 * Keeps the variant counts in a list in the order they were made, with a hash index from mark to
 * list position for quick lookup. Variant indices sit in a separate map keyed by the truss's
 * address, and Serialize stores only the counts.
 */
#include "truss/truss_links.h"

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "truss/record_errors.h"
#include "truss/truss.h"

IMPLEMENT_SERIAL(CRTrussLinks, CObject, 1)

IMPLEMENT_DOC_RECORD(CRTrussLinks, pGetTrussLinks, m_pData->m_TrussLinks)

CString CRTrussLinks::sGetLinkedName(const CRTruss& truss) const {
  const int nIndex = nGetVariantIndex(&truss);
  // Mark T1 with count 3 and index 2 gives T1c; an unknown count or index gives the bare mark.
  if (nGetVariantCount(truss.m_sMark) > 1 && nIndex >= 0)
    return truss.m_sMark + CString(static_cast<CString::XCHAR>('a' + nIndex));
  return truss.m_sMark;
}

int CRTrussLinks::nGetVariantCount(const CString& sMark) const {
  const auto it = m_countIndex.find(sMark.str());
  return it == m_countIndex.end() ? -1 : m_aCounts[it->second].second;
}

void CRTrussLinks::vSetVariantCount(const CString& sMark, int nCount) {
  // The size taken before the append is the position the new entry gets. For a known mark, emplace
  // leaves the index alone.
  const auto [it, bNew] = m_countIndex.emplace(sMark.str(), m_aCounts.size());
  if (bNew)
    m_aCounts.emplace_back(sMark, nCount);
  else
    m_aCounts[it->second].second = nCount;
}

int CRTrussLinks::nGetVariantIndex(const CRTruss* pTruss) const {
  const auto it = m_mapVariant.find(pTruss);
  return it == m_mapVariant.end() ? -1 : it->second;
}

void CRTrussLinks::vSetVariantIndex(const CRTruss* pTruss, int nIndex) { m_mapVariant[pTruss] = nIndex; }

void CRTrussLinks::vClearMaps() {
  m_mapVariant.clear();
  m_aCounts.clear();
  m_countIndex.clear();
}

// Copies the marks and leaves the pending list filled; vClearPending empties it.
void CRTrussLinks::vTakePending(CStringArray& marks) const {
  for (const CString& s : m_asPending) marks.Add(s);
}

void CRTrussLinks::vAddPending(const CString& sMark) {
  for (const CString& s : m_asPending)
    if (s == sMark) return;
  m_asPending.Add(sMark);
}

void CRTrussLinks::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRTrussLinks", [&] {
    if (ar.IsStoring()) {
      ar << static_cast<int>(m_aCounts.size());
      for (const auto& [sMark, nCount] : m_aCounts) ar << sMark << nCount;
      return;
    }
    int n = 0;
    ar >> n;
    // Tested before the cast below, which would turn a negative count into a huge one.
    if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("truss links with %d marks", n));
    // Each entry: a text of at least its length byte, and the count.
    ar.CheckCount(static_cast<ULONGLONG>(n), 5);
    // Both go together, since the index holds positions in the list.
    m_aCounts.clear();
    m_countIndex.clear();
    for (int i = 0; i < n; ++i) {
      CString sMark;
      int nCount = 0;
      ar >> sMark >> nCount;
      vSetVariantCount(sMark, nCount);
    }
  });
}
