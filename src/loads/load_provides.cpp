#include "loads/load_provides.h"

#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/time_case.h"
#include "truss/truss.h"

// The load areas name their excluded trusses by their place in the truss
// array, which is read after them: the places become trusses once it is there.
void CRLoadsAfterTrussRead::vAfterReadTrusses(CVogDoc& doc) {
  const CObArray* pTrusses = doc.pGetTrussAr();
  for (const CObArray* pAreas : {&doc.m_pData->m_LoadAreas1, &doc.m_pData->m_LoadAreas2})
    for (CObject* p : *pAreas)
      if (auto* pArea = dynamic_cast<CRLoadArea*>(p)) pArea->vResolveExcluded(pTrusses);
}

// Every hoist load line distributes its loads over the project's trusses
// within its chain of equal names.
void CRLoadsForDocument::vDistributeHoistLoads(CVogDoc& doc) {
  CRHoistLoadLineAr* pLines = doc.pGetHoistLoadLineAr();
  const CObArray* pTrusses = doc.pGetTrussAr();
  if (!pLines || !pTrusses) return;
  for (const auto& chain : vGroupHoistLinesByName(*pLines))
    for (int i = 0; i < chain->GetSize(); ++i) chain->pGetLine(i)->vDistribute(&doc, *pTrusses, *chain);
}

// After undo and after opening the loads are distributed again and the time
// cases rebuilt. The mode tells whether designs may be reset for changed
// cases; the trusses keep no list of their cases yet, so none is reset.
void CRLoadsForDocument::vUpdateHoistLoads(CVogDoc& doc, int) {
  vDistributeHoistLoads(doc);
  vRebuildTimeCases(doc);
}

void CRLoadsForDocument::vReloadLoadAreaLoads(CVogDoc& doc) {
  if (CRLoadAreaTypedAr* pAreas = doc.pGetLoadAreaAr())
    for (int i = 0; i < pAreas->GetSize(); ++i)
      if (CRLoadArea* pArea = pAreas->GetAt(i)) pArea->vResetLoadCases(&doc);
}
