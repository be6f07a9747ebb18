/*
 * Keeps marks in the order they were added; direct and carried additions pass the same duplicate
 * check.
 */
#include "document/pending_names.h"

#include "document/vogdoc.h"

IMPLEMENT_DYNCREATE(CRPendingNames, CObject)
IMPLEMENT_DOC_RECORD(CRPendingNames, pGetPendingList, m_pData->m_PendingNames)

void CRPendingNames::vAdd(const CString& sMark) {
  if (!bContains(sMark)) m_asNames.Add(sMark);
}

bool CRPendingNames::bRemove(const CString& sMark) {
  for (int i = 0; i < m_asNames.GetSize(); ++i)
    if (m_asNames[i] == sMark) {
      // vAdd lets no mark in twice, so the scan can stop at the first match.
      m_asNames.RemoveAt(i);
      return true;
    }
  return false;
}

bool CRPendingNames::bContains(const CString& sMark) const {
  for (int i = 0; i < m_asNames.GetSize(); ++i)
    if (m_asNames[i] == sMark) return true;
  return false;
}

void CRPendingNames::vCarry(const CString& sFrom, const CString& sTo) {
  // sFrom stays listed: carrying A to B leaves both, and repeating it changes nothing.
  if (bContains(sFrom)) vAdd(sTo);
}
