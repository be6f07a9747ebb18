#include "marks/change_set.h"

#include "document/vogdoc.h"
#include "marks/mark_lookup.h"

IMPLEMENT_SERIAL(CRTrussChangeSet, CObject, 1)

IMPLEMENT_DOC_RECORD(CRTrussChangeSet, pGetKbwQueue, m_pData->m_KbwQueue)

void CRTrussChangeSet::vClear() {
  m_changed.RemoveAll();
  m_carried.RemoveAll();
}

void CRTrussChangeSet::vAddChanged(CVogDoc*, CRTruss* pTruss) {
  if (!pTruss || !pTruss->bIsGirder() || pTruss->m_nMainType == 5) return;
  if (m_changed.Find(pTruss) < 0) m_changed.Add(pTruss);
}

void CRTrussChangeSet::vAddCarried(CVogDoc* pDoc) {
  if (!pDoc || !pDoc->pGetTrussAr()) return;
  for (CObject* p : m_changed) {
    if (!p) continue;
    CObArray carried;
    static_cast<CRTruss*>(p)->vGetCarriedTrusses(*pDoc->pGetTrussAr(), carried);
    for (CObject* c : carried)
      if (m_carried.Find(c) < 0) m_carried.Add(c);
  }
}

void CRTrussChangeSet::vGetCarriedMarks(CStringArray& marks) const { vGetMarks(m_carried, marks); }

void CRTrussChangeSet::vGetCarriedByMark(const CString& sMark, CRTrussAr& trusses) const {
  vGetTrussesByMark(m_carried, sMark, trusses);
}

void CRTrussChangeSet::vTrace(CVogDoc* pDoc, CStringArray& lines) const {
  const CRTrussAr* pAll = pDoc ? pDoc->pGetTrussAr() : nullptr;
  for (const CRTrussAr* pList : {&m_changed, &m_carried})
    for (CObject* p : *pList) {
      const auto* t = static_cast<const CRTruss*>(p);
      lines.Add(CString::Formatted("\t%s, #%d", t->m_sDesignName.c_str(), pAll ? pAll->Find(p) : -1));
    }
}
