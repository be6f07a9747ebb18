// CVogDoc::vRecalc: the step table of the derived-data recalculation. The
// steps that belong to libraries above the document run through their
// services (document/doc_services.h); a step whose subsystem is absent is skipped.

#include "document/recalc.h"

#include <initializer_list>

#include "document/common.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/object.h"

namespace {

bool bIn(int nKind, std::initializer_list<ERecalcKind> kinds) {
  for (ERecalcKind k : kinds)
    if (k == nKind) return true;
  return false;
}

// Null entries and entries that are not a CRObject fail the cast and are skipped. The size is read
// again on each pass, so the loop follows an array that changes length during an update.
void vUpdateEach(CObArray* pArray) {
  if (!pArray) return;
  for (int i = 0; i < pArray->GetSize(); ++i)
    if (auto* p = dynamic_cast<CRObject*>(pArray->GetAt(i))) p->vUpdate();
}

}  // namespace

// Only kind 8 is ever changed: with file version 135 it becomes kind 0, with 136 it stays 8 and
// leaves out steps such as the roof surfaces and the load areas.
int nEffectiveRecalcKind(int nKind, int nVerToLoad) {
  return nKind == kRecalcAfterRead && nVerToLoad < kVerRecalcAfterReadIsPartial ? kRecalcAll : nKind;
}

// Expects the kind already passed through nEffectiveRecalcKind. Kind 7, for example, selects steps
// 1, 5, 10, 14 and 16. Kinds 1 and 12 appear in no list, so they run just the four unconditional
// steps. A new step needs a case here as well as in vRecalc, since an unlisted number returns
// false.
bool bRecalcStepRuns(int nStep, int nKind) {
  switch (nStep) {
    case kStepCollectDrawObjects:
    case kStepTrussLinks:
    case kStepBracesAndStrongbacks:
    case kStepModuleLines:
      return true;
    case kStepWalls:
      return bIn(nKind, {kRecalcAll, kRecalcWalls, kRecalcAfterRead});
    case kStepRoofSurfaces:
      return bIn(nKind, {kRecalcAll, kRecalcRoof});
    case kStepWallRanges:
      return bIn(nKind, {kRecalcAll, kRecalcWalls, kRecalcRoof, kRecalcAfterRead});
    case kStepSpaces:
      return bIn(nKind, {kRecalcAll, kRecalcRoof, kRecalcSpaces, kRecalcAfterRead});
    case kStepLoadAreas:
      return bIn(nKind, {kRecalcAll, kRecalcLoads});
    case kStepTrussesAroundOpenings:
      return bIn(nKind, {kRecalcAll, kRecalcRoof, kRecalcLoads});
    case kStepTrussPairs:
      return bIn(nKind, {kRecalcAll, kRecalcRoof, kRecalcLoads, kRecalcTrussPairs});
    case kStepRefitAfterUndo:
      // A full recalculation does not select this step; it refits the trusses inside step 7
      // instead.
      return nKind == kRecalcAfterUndo;
    case kStepInvalidMLines:
      return bIn(nKind, {kRecalcAll, kRecalcDimensionLines, kRecalcRoof, kRecalcAfterRead});
    case kStepGroupmarks:
      return bIn(nKind, {kRecalcAll, kRecalcLoads, kRecalcAfterRead, kRecalcGroupmarks});
    case kStep3DObjects:
      return bIn(nKind, {kRecalcAll, kRecalcRoof, kRecalcLoads, kRecalc3DObjects});
    case kStepHoistLoads:
      return bIn(nKind, {kRecalcAll, kRecalcRoof, kRecalcLoads, kRecalcAfterUndo});
    default:
      return false;
  }
}

void CDocRecalc::vRecalc(int nKind) {
  // Raised before any step and for every kind, even one that selects only the unconditional steps.
  vRaiseModelGeneration();
  const int kind = nEffectiveRecalcKind(nKind, Doc().m_nVerToLoad);
  CRProjectData& d = *m_pData;
  // Each service may be null, so every call through one of these pointers is tested first.
  auto* pWalls = pDocService<CRDocWallServices>();
  auto* pRoof = pDocService<CRDocRoofServices>();
  auto* pOpenings = pDocService<CRDocOpeningServices>();
  auto* pLoads = pDocService<CRDocLoadServices>();
  auto* pBracing = pDocService<CRDocBracingServices>();
  auto* pGeometry = pDocService<CRDocTrussGeometryServices>();
  auto* pLists = pDocService<CRDocTrussListServices>();
  auto* pAnnotation = pDocService<CRDocAnnotationServices>();
  auto* p3D = pDocService<CRDoc3DObjectServices>();
  auto* pModuleLines = pDocService<CRDocModuleLineServices>();
  // The loop over ascending step numbers sets the order of the work; the order of the cases in the
  // switch has no effect. Inserting a step means renumbering ERecalcStep and adjusting
  // kRecalcStepCount, or the last step is never reached.
  for (int step = 1; step <= kRecalcStepCount; ++step) {
    if (!bRecalcStepRuns(step, kind)) continue;
    switch (step) {
      case kStepCollectDrawObjects:
        d.vCollectDrawObjects();
        break;
      case kStepWalls:
        if (pWalls) pWalls->vUpdateWalls(Doc());
        break;
      case kStepRoofSurfaces:
        if (pRoof) pRoof->vUpdateRoofSurfaces(Doc());
        break;
      case kStepWallRanges:
        if (pWalls) pWalls->vUpdateWallRanges(Doc());
        break;
      case kStepSpaces:
        vUpdateEach(d.m_Spaces.pGetObArray());
        break;
      case kStepLoadAreas:
        vUpdateLoadAreas();
        break;
      case kStepTrussesAroundOpenings:
        // One step made of a fixed sequence: hoist loads are distributed, then trusses trimmed,
        // infills updated, side trusses matched and the trusses refitted. The shared-variant and
        // chamfer checks come after the refit, so they see its result. A missing service drops
        // just its own calls; the checks and the final rebuild of flagged trusses run regardless.
        if (pLoads) pLoads->vDistributeHoistLoads(Doc());
        if (pOpenings) pOpenings->vTrimTrussesAtOpenings(Doc());
        if (pBracing) pBracing->vUpdateInfills(Doc());
        if (pOpenings) pOpenings->vMatchSideTrusses(Doc());
        if (pGeometry) pGeometry->vRefitTrusses(Doc(), 0);
        d.vWarnSharedVariants();
        d.vCheckChamfers();
        if (pLists) pLists->vPlaceFullHeight(Doc());
        Doc().vRebuildFlaggedTrusses();
        break;
      case kStepTrussPairs:
        if (pLists) pLists->vUpdateTrussPairs(Doc());
        break;
      case kStepRefitAfterUndo:
        if (pGeometry) pGeometry->vRefitTrusses(Doc(), 10);
        break;
      case kStepTrussLinks:
        if (pLists) pLists->vRebuildTrussLinks(Doc());
        break;
      case kStepInvalidMLines:
        if (pAnnotation) pAnnotation->vRemoveInvalidMLines(Doc());
        break;
      case kStepGroupmarks:
        vUpdateGroupmarks();
        break;
      case kStep3DObjects:
        if (p3D) p3D->vUpdate3DObjects(Doc());
        break;
      case kStepBracesAndStrongbacks:
        if (pBracing) pBracing->vUpdateBracesAndStrongbacks(Doc());
        break;
      case kStepHoistLoads:
        vUpdateTimeCases();
        break;
      case kStepModuleLines:
        if (pModuleLines) pModuleLines->vRenumberModuleLines(Doc());
        break;
      default:
        break;
    }
  }
}

void CDocRecalc::vUpdateLoadAreas() {
  CRProjectData& d = *m_pData;
  // Emptying the combined list first keeps repeated runs from doubling it: lists of 3 and 2 areas
  // give 5 entries each time, those of m_LoadAreas1 in front.
  d.m_LoadAreas.RemoveAll();
  static_cast<CObArray&>(d.m_LoadAreas).Append(d.m_LoadAreas1);
  static_cast<CObArray&>(d.m_LoadAreas).Append(d.m_LoadAreas2);
  vUpdateEach(&d.m_LoadAreas);
}

void CDocRecalc::vDeleteGroupmarks() {
  CRGroupmarkTypedAr& marks = m_pData->m_Groupmarks;
  // The deletion leaves stale pointers in the array, so RemoveAll must follow before anything
  // reads it. Null entries are accepted.
  for (CObject* p : marks) vDeleteOwnedObject(p);
  marks.RemoveAll();
}

void CDocRecalc::vUpdateGroupmarks() {
  // With the setting off, existing marks are removed, not just left unrefreshed. With it on but no
  // service present, the current marks stay as they are.
  if (Doc().nGetCommonShort(kCommonShortGroupMarksOn) == 0) {
    vDeleteGroupmarks();
    return;
  }
  if (auto* p = pDocService<CRDocGroupmarkServices>()) p->vRebuildGroupmarks(Doc());
}

void CDocRecalc::vUpdateTimeCases() {
  if (auto* pLoads = pDocService<CRDocLoadServices>()) pLoads->vUpdateHoistLoads(Doc(), 0);
}
