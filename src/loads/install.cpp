#include "loads/install.h"

#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/metal_work.h"
#include "loads/wind_settings.h"
#include "truss/truss.h"
#include "truss/truss_hooks.h"

CRMetalWorkData* CVogDoc::pGetMetalWorkData() { return m_pData->m_MetalWork.pAs<CRMetalWorkData>(); }

namespace {

// The load areas name their excluded trusses by their place in the truss
// array, which is read after them: the places become trusses once it is there.
void vResolveLoadAreas(CVogDoc& doc) {
  const CObArray* pTrusses = doc.pGetTrussAr();
  for (const CObArray* pAreas : {&doc.m_pData->m_LoadAreas1, &doc.m_pData->m_LoadAreas2})
    for (CObject* p : *pAreas)
      if (auto* pArea = dynamic_cast<CRLoadArea*>(p)) pArea->vResolveExcluded(pTrusses);
}

}  // namespace

void vInstallLoads() {
  CRRecordFactory::vRegister("CRMetalWorkData", []() -> CObject* { return new CRMetalWorkData; });
  CRTrussHooks::Get().pfnAfterReadTrusses = &vResolveLoadAreas;
}
