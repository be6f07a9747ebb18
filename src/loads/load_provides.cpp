#include "loads/load_provides.h"

#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "truss/truss.h"

// The load areas name their excluded trusses by their place in the truss
// array, which is read after them: the places become trusses once it is there.
void CRLoadsAfterTrussRead::vAfterReadTrusses(CVogDoc& doc) {
  const CObArray* pTrusses = doc.pGetTrussAr();
  for (const CObArray* pAreas : {&doc.m_pData->m_LoadAreas1, &doc.m_pData->m_LoadAreas2})
    for (CObject* p : *pAreas)
      if (auto* pArea = dynamic_cast<CRLoadArea*>(p)) pArea->vResolveExcluded(pTrusses);
}
