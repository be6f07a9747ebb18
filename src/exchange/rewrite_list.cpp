/*
 * Keeps the marks of changed trusses in a name list it only refers to, and works that list off
 * through the exchange driver on request.
 */
#include "exchange/rewrite_list.h"

#include "document/vogdoc.h"
#include "exchange/design_job.h"
#include "model/common_settings.h"
#include "truss/truss.h"

void CRRewriteList::vAddTruss(const CRTruss& truss) { m_names.vAdd(truss.m_sMark); }

void CRRewriteList::vRemoveTruss(const CRTruss& truss) {
  // Repeats until bRemove reports nothing more to remove, so a mark listed twice is gone as well.
  while (m_names.bRemove(truss.m_sMark)) {
  }
}

// Call this while the truss still carries its old mark, because that mark is the one looked up.
void CRRewriteList::vRename(const CRTruss& truss, const CString& sNewMark) { m_names.vCarry(truss.m_sMark, sNewMark); }

void vCarryPendingName(CRPendingNames& names, const CRTruss& truss, const CString& sName) {
  names.vCarry(truss.m_sMark, sName);
}

void CRRewriteList::vRewrite(CVogDoc& doc) {
  if (m_names.bTakeSkipOnce()) return;
  // Writing a truss takes its mark off the list: work through a copy.
  const CStringArray marks = m_names.GetNames();
  const short nOld = doc.nGetCommonShort(kCommonShortNoPendingLoadsWarning);
  doc.vSetCommonShort(kCommonShortNoPendingLoadsWarning, 1);
  if (const CObArray* pAll = doc.pGetAllTrusses())
    for (int i = 0; i < marks.GetSize(); ++i)
      for (CObject* p : *pAll) {
        auto* t = dynamic_cast<CRTruss*>(p);
        if (t && t->m_sMark == marks[i] && t->bHasDesignStatus()) {
          CRKbwAutoNew::vWriteFilesOf(&doc, t, 0);
          // The scan for this mark ends at its first truss with design status.
          break;
        }
      }
  // This also drops marks for which no truss with design status was found.
  m_names.vRemoveAll();
  doc.vSetCommonShort(kCommonShortNoPendingLoadsWarning, nOld);
}
