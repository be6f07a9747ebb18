// The document's accessors of records whose classes the document cannot see
// and which no model library defines for itself: the production-list
// settings, the design program's order of marks, and the metal works and
// joints kept per design name.
#include "wiring/doc_record_accessors.h"

#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "exchange/kbw_joint_data.h"
#include "loads/metal_work.h"

namespace {

// The order of marks has no run-time class of its own; the document's slot
// holds it through this.
class CRKbpOrderRecord : public CObject, public CRKbpOrder {};

}  // namespace

IMPLEMENT_DOC_RECORD(CRPlmData, pGetProdListSettings, m_pData->m_ProdList)
IMPLEMENT_DOC_RECORD(CRKbpOrder, pGetKbpOrder, m_pData->m_KbpOrder)

// The records are kept per design name: the first metal work and the first
// joint read for the name stand for it.
CRMetalWork* CDocRecords::pFindMetalWork(const CString& sName) {
  auto* pData = m_pData->m_MetalWork.pAs<CRMetalWorkData>();
  CRMetalWorkList* pList = pData ? pData->pFind(sName) : nullptr;
  return pList && !pList->empty() ? pList->front().get() : nullptr;
}

CRKbwJoint* CDocRecords::pFindKbwJoint(const CString& sName) {
  auto* pData = m_pData->m_KbwJoints.pAs<CRKbwJointData>();
  CRKbwJointAr* pJoints = pData ? pData->pFind(sName) : nullptr;
  return pJoints && !pJoints->empty() ? pJoints->front().get() : nullptr;
}

void vRegisterDocRecordClasses() {
  CRRecordFactory::vRegister("CRPlmData", []() -> CObject* { return new CRPlmData; });
  CRRecordFactory::vRegister("CRKbpOrder", []() -> CObject* { return new CRKbpOrderRecord; });
  CRRecordFactory::vRegister("CRKbwJointData", []() -> CObject* { return new CRKbwJointData; });
}
