#include "loads/load_provides.h"

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/time_case.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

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
  // The trusses stand still while the lines distribute: each line looks only
  // at the trusses near it.
  const CRHoistTrussIndex index(*pTrusses);
  for (const auto& chain : vGroupHoistLinesByName(*pLines))
    for (int i = 0; i < chain->GetSize(); ++i) chain->pGetLine(i)->vDistribute(&doc, *pTrusses, *chain);
}

// The loads distributed again and the time cases rebuilt; every truss then
// takes the positions of the cases that touch it. After undo and after
// opening (mode 1) the lists are only set; otherwise a designed truss whose
// list changed has the designs of its mark reset.
void CRLoadsForDocument::vUpdateHoistLoads(CVogDoc& doc, int nMode) {
  const int nCasesBefore = nGetTimeCaseCount(doc);
  vDistributeHoistLoads(doc);
  // The trusses make their own load lines again just before the time cases
  // are rebuilt from them, so no time case keeps a line that is gone.
  CRRecordSlot& own = doc.m_pData->m_HoistLoadLines2;
  own.vDeleteObjects();
  if (CObArray* pOwn = own.pGetObArray(); pOwn && doc.pGetTrussAr())
    for (CObject* p : *doc.pGetTrussAr())
      if (auto* t = dynamic_cast<CRTruss*>(p)) t->vCreateRovingLoadLines(&doc, pOwn);
  vRebuildTimeCases(doc);
  doc.vShowTimeCaseCount(nCasesBefore);
  CRTimeCaseAr* pCases = doc.pGetTimeCases();
  const CObArray* pTrusses = doc.pGetTrussAr();
  if (!pCases || !pTrusses) return;
  std::vector<CRTruss*> changed;
  for (CObject* p : *pTrusses) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t || !t->pGetLoads()) continue;
    const std::vector<const CRTruss*> one = {t};
    std::vector<unsigned> cases;
    for (int i = 0; i < pCases->nGetSize(); ++i)
      if (pCases->GetAt(i).bTouches(one)) cases.push_back(static_cast<unsigned>(i));
    if (t->pGetLoads()->bSetTimeCases(nMode != 0, cases) && t->m_nDesignStatus > 1) changed.push_back(t);
  }
  for (CRTruss* t : changed)
    for (CObject* p : *pTrusses)
      if (auto* o = dynamic_cast<CRTruss*>(p); o && o->m_sMark.CompareNoCase(t->m_sMark) == 0)
        o->vInvalidateDesign(&doc, nullptr);
}

void CRLoadsForDocument::vReloadLoadAreaLoads(CVogDoc& doc) {
  if (CRLoadAreaTypedAr* pAreas = doc.pGetLoadAreaAr())
    for (int i = 0; i < pAreas->GetSize(); ++i)
      if (CRLoadArea* pArea = pAreas->GetAt(i)) pArea->vResetLoadCases(&doc);
}

int CRLoadsForDocument::nGetTimeCaseCount(CVogDoc& doc) {
  const CRTimeCaseAr* pCases = doc.pGetTimeCases();
  return pCases ? pCases->nGetSize() : 0;
}

void CRLoadsForDocument::vDrawTimeCase(CVogDoc& doc, int n, CDC* pDC, CRDrawContext* pCtx) {
  CRTimeCaseAr* pCases = doc.pGetTimeCases();
  if (!pCases || !pCtx || n < 1 || n > pCases->nGetSize()) return;
  pCases->GetAt(n - 1).vDraw(pDC, *pCtx);
}
