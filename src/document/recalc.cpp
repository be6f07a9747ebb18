// CVogDoc::vRecalc: the step table of the derived-data recalculation. The
// steps that belong to libraries above the document run through their
// services (document/doc_services.h); a step whose subsystem is absent is skipped.

#include "document/recalc.h"

#include <initializer_list>

#include "document/common.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/object.h"

namespace {

bool bIn(int nKind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == nKind) return true;
  return false;
}

void vUpdateEach(CObArray* pArray) {
  if (!pArray) return;
  for (int i = 0; i < pArray->GetSize(); ++i)
    if (auto* p = dynamic_cast<CRObject*>(pArray->GetAt(i))) p->vUpdate();
}

}  // namespace

int nEffectiveRecalcKind(int nKind, int nVerToLoad) {
  return nKind == 8 && nVerToLoad < kVerRecalcAfterReadIsPartial ? 0 : nKind;
}

bool bRecalcStepRuns(int nStep, int nKind) {
  switch (nStep) {
    case kStepCollectDrawObjects:
    case kStepTrussLinks:
    case kStepBracesAndStrongbacks:
    case kStepModuleLines:
      return true;
    case kStepWalls:
      return bIn(nKind, {0, 2, 8});
    case kStepRoofSurfaces:
      return bIn(nKind, {0, 4});
    case kStepWallRanges:
      return bIn(nKind, {0, 2, 4, 8});
    case kStepSpaces:
      return bIn(nKind, {0, 4, 7, 8});
    case kStepLoadAreas:
      return bIn(nKind, {0, 5});
    case kStepTrussesAroundOpenings:
      return bIn(nKind, {0, 4, 5});
    case kStepTrussPairs:
      return bIn(nKind, {0, 4, 5, 11});
    case kStepRefitAfterUndo:
      return nKind == 10;
    case kStepInvalidMLines:
      return bIn(nKind, {0, 3, 4, 8});
    case kStepGroupmarks:
      return bIn(nKind, {0, 5, 8, 9});
    case kStep3DObjects:
      return bIn(nKind, {0, 4, 5, 13});
    case kStepHoistLoads:
      return bIn(nKind, {0, 4, 5, 10});
    default:
      return false;
  }
}

void CVogDoc::vRecalc(int nKind) {
  const int kind = nEffectiveRecalcKind(nKind, m_nVerToLoad);
  CRProjectData& d = *m_pData;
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
  for (int step = 1; step <= kRecalcStepCount; ++step) {
    if (!bRecalcStepRuns(step, kind)) continue;
    switch (step) {
      case kStepCollectDrawObjects:
        d.vCollectDrawObjects();
        break;
      case kStepWalls:
        if (pWalls) pWalls->vUpdateWalls(*this);
        break;
      case kStepRoofSurfaces:
        if (pRoof) pRoof->vUpdateRoofSurfaces(*this);
        break;
      case kStepWallRanges:
        if (pWalls) pWalls->vUpdateWallRanges(*this);
        break;
      case kStepSpaces:
        vUpdateEach(d.m_Spaces.pGetObArray());
        break;
      case kStepLoadAreas:
        vUpdateLoadAreas();
        break;
      case kStepTrussesAroundOpenings:
        if (pLoads) pLoads->vDistributeHoistLoads(*this);
        if (pOpenings) pOpenings->vTrimTrussesAtOpenings(*this);
        if (pBracing) pBracing->vUpdateInfills(*this);
        if (pOpenings) pOpenings->vMatchSideTrusses(*this);
        if (pGeometry) pGeometry->vRefitTrusses(*this, 0);
        d.vWarnSharedVariants();
        d.vCheckChamfers();
        if (pLists) pLists->vPlaceFullHeight(*this);
        vRebuildFlaggedTrusses();
        break;
      case kStepTrussPairs:
        if (pLists) pLists->vUpdateTrussPairs(*this);
        break;
      case kStepRefitAfterUndo:
        if (pGeometry) pGeometry->vRefitTrusses(*this, 10);
        break;
      case kStepTrussLinks:
        if (pLists) pLists->vRebuildTrussLinks(*this);
        break;
      case kStepInvalidMLines:
        if (pAnnotation) pAnnotation->vRemoveInvalidMLines(*this);
        break;
      case kStepGroupmarks:
        vUpdateGroupmarks();
        break;
      case kStep3DObjects:
        if (p3D) p3D->vUpdate3DObjects(*this);
        break;
      case kStepBracesAndStrongbacks:
        if (pBracing) pBracing->vUpdateBracesAndStrongbacks(*this);
        break;
      case kStepHoistLoads:
        if (pLoads) pLoads->vUpdateHoistLoads(*this, 0);
        break;
      case kStepModuleLines:
        if (pModuleLines) pModuleLines->vRenumberModuleLines(*this);
        break;
      default:
        break;
    }
  }
}

void CVogDoc::vUpdateLoadAreas() {
  CRProjectData& d = *m_pData;
  d.m_LoadAreas.RemoveAll();
  static_cast<CObArray&>(d.m_LoadAreas).Append(d.m_LoadAreas1);
  static_cast<CObArray&>(d.m_LoadAreas).Append(d.m_LoadAreas2);
  vUpdateEach(&d.m_LoadAreas);
}

void CVogDoc::vDeleteGroupmarks() {
  CRGroupmarkTypedAr& marks = m_pData->m_Groupmarks;
  for (CObject* p : marks) vDeleteOwnedObject(p);
  marks.RemoveAll();
}

void CVogDoc::vUpdateGroupmarks() {
  if (nGetCommonShort(kCommonGroupMarks) == 0) {
    vDeleteGroupmarks();
    return;
  }
  if (auto* p = pDocService<CRDocGroupmarkServices>()) p->vRebuildGroupmarks(*this);
}
