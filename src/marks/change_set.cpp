/*
 * Collects the girders that were changed and the trusses they carry, so that the carried ones can
 * be looked up by mark and both groups written to the log. Changed girders have to be added before
 * vAddCarried runs, because it derives the carried set from them. Both sets grow until vClear.
 */
#include "marks/change_set.h"

#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "model/truss_main_types.h"
#include "util/log.h"

IMPLEMENT_DYNCREATE(CRTrussChangeSet, CObject)
IMPLEMENT_DOC_RECORD(CRTrussChangeSet, pGetKbwQueue, m_pData->m_KbwQueue)

namespace {

// Compares pointers, so two trusses with the same mark count as different.
bool bHolds(const CObArray& array, const CObject* p) {
  for (int i = 0; i < array.GetSize(); ++i)
    if (array.GetAt(i) == p) return true;
  return false;
}

int nIndexOf(const CObArray* pArray, const CObject* p) {
  if (!pArray) return -1;
  for (int i = 0; i < pArray->GetSize(); ++i)
    if (pArray->GetAt(i) == p) return i;
  return -1;
}

}  // namespace

void CRTrussChangeSet::vClear() {
  m_Changed.RemoveAll();
  m_Carried.RemoveAll();
}

void CRTrussChangeSet::vAddChanged(CVogDoc*, CRTruss* pTruss) {
  // An infill truss is left out even when it is a girder.
  if (!pTruss || !pTruss->bIsGirder() || pTruss->m_nMainType == kMainTypeInfill) return;
  if (!bHolds(m_Changed, pTruss)) m_Changed.Add(pTruss);
}

// Goes one level down: a carried truss that is itself a girder is not followed unless it is in
// m_Changed. Repeated calls add only what is new, and a truss carried by two changed girders is
// entered once.
void CRTrussChangeSet::vAddCarried(CVogDoc* pDoc) {
  CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return;
  for (int i = 0; i < m_Changed.GetSize(); ++i) {
    const CRTruss* pGirder = m_Changed.pGetTruss(i);
    if (!pGirder) continue;
    CObArray carried;
    pGirder->vGetCarriedTrusses(*pTrusses, carried);
    for (int j = 0; j < carried.GetSize(); ++j)
      if (carried.GetAt(j) && !bHolds(m_Carried, carried.GetAt(j))) m_Carried.Add(carried.GetAt(j));
  }
}

void CRTrussChangeSet::vGetCarriedMarks(CStringArray& marks) const { vGetMarks(m_Carried, marks); }

void CRTrussChangeSet::vGetCarriedByMark(const CString& sMark, CRTrussAr& trusses) const {
  vGetTrussesByMark(m_Carried, sMark, trusses);
}

void CRTrussChangeSet::vGetTraceLines(CVogDoc* pDoc, CStringArray& lines) const {
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  for (const CRTrussAr* pArray : {&m_Changed, &m_Carried})
    for (int i = 0; i < pArray->GetSize(); ++i) {
      const CRTruss* pTruss = pArray->pGetTruss(i);
      if (!pTruss) continue;
      // The number is the position in the project's truss array, or -1 without a document or when
      // the truss is not in that array.
      lines.Add(CString::Formatted("\t%s, #%d", pTruss->sGetDesignName().c_str(), nIndexOf(pTrusses, pTruss)));
    }
}

void CRTrussChangeSet::vTrace(CVogDoc* pDoc) const {
  CStringArray lines;
  vGetTraceLines(pDoc, lines);
  for (int i = 0; i < lines.GetSize(); ++i) vWriteLog(kLogLevelHigh, lines[i]);
}
