// The document's accessors of records whose classes the document cannot see
// and which no model library defines for itself: the grid printout's layout in
// the production-list slot, the design program's order of marks, and the
// metal works and joints kept per design name.
#include "wiring/doc_record_accessors.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "exchange/kbw_joint_data.h"
#include "loads/metal_work.h"
#include "truss/plm_layout.h"

namespace {

// The order of marks has no run-time class of its own; the document's slot
// holds it through this.
class CRKbpOrderRecord : public CObject, public CRKbpOrder {};

}  // namespace

IMPLEMENT_DOC_RECORD(CRPlmLayout, pGetProdListSettings, m_pData->m_ProdList)
IMPLEMENT_DOC_RECORD(CRKbpOrder, pGetKbpOrder, m_pData->m_KbpOrder)

std::vector<std::unique_ptr<CRMetalWork>>* CDocRecords::pFindMetalWork(const CString& sDesignName) {
  auto* pData = m_pData->m_MetalWork.pAs<CRMetalWorkData>();
  return pData ? pData->pFind(sDesignName) : nullptr;
}

std::vector<std::unique_ptr<CRKbwJoint>>* CDocRecords::pFindKbwJoint(const CString& sDesignName) {
  auto* pData = m_pData->m_KbwJoints.pAs<CRKbwJointData>();
  return pData ? pData->pFind(sDesignName) : nullptr;
}

void vRegisterDocRecordClasses() {
  CRRecordFactory::vRegister("CRKbpOrder", []() -> CObject* { return new CRKbpOrderRecord; });
  CRRecordFactory::vRegister("CRKbwJointData", []() -> CObject* { return new CRKbwJointData; });
}
