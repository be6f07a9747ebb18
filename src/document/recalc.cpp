// CVogDoc::vRecalc: the step table of the derived-data recalculation. The
// steps that belong to libraries above the document run through their seams
// (document/doc_seams.h); an empty seam skips its step.

#include "document/recalc.h"

#include <initializer_list>

#include "document/common.h"
#include "document/doc_seams.h"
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
  const CRDocSeams& s = CRDocSeams::Get();
  const int kind = nEffectiveRecalcKind(nKind, m_nVerToLoad);
  CRProjectData& d = *m_pData;
  const auto run = [](CRDocSeams::PFN_DOC pfn, CVogDoc& doc) {
    if (pfn) pfn(doc);
  };
  for (int step = 1; step <= kRecalcStepCount; ++step) {
    if (!bRecalcStepRuns(step, kind)) continue;
    switch (step) {
      case kStepCollectDrawObjects:
        d.vCollectDrawObjects();
        break;
      case kStepWalls:
        run(s.pfnUpdateWalls, *this);
        break;
      case kStepRoofSurfaces:
        run(s.pfnUpdateRoofSurfaces, *this);
        break;
      case kStepWallRanges:
        run(s.pfnUpdateWallRanges, *this);
        break;
      case kStepSpaces:
        vUpdateEach(d.m_Spaces.pGetObArray());
        break;
      case kStepLoadAreas:
        vUpdateLoadAreas();
        break;
      case kStepTrussesAroundOpenings:
        run(s.pfnDistributeHoistLoads, *this);
        run(s.pfnTrimTrussesAtOpenings, *this);
        run(s.pfnUpdateInfills, *this);
        run(s.pfnMatchSideTrusses, *this);
        if (s.pfnRefitTrusses) s.pfnRefitTrusses(*this, 0);
        d.vWarnSharedVariants();
        d.vCheckChamfers();
        run(s.pfnPlaceFullHeight, *this);
        vRebuildFlaggedTrusses();
        break;
      case kStepTrussPairs:
        run(s.pfnUpdateTrussPairs, *this);
        break;
      case kStepRefitAfterUndo:
        if (s.pfnRefitTrusses) s.pfnRefitTrusses(*this, 10);
        break;
      case kStepTrussLinks:
        run(s.pfnRebuildTrussLinks, *this);
        break;
      case kStepInvalidMLines:
        run(s.pfnRemoveInvalidMLines, *this);
        break;
      case kStepGroupmarks:
        vUpdateGroupmarks();
        break;
      case kStep3DObjects:
        run(s.pfnUpdate3DObjects, *this);
        break;
      case kStepBracesAndStrongbacks:
        run(s.pfnUpdateBracesAndStrongbacks, *this);
        break;
      case kStepHoistLoads:
        if (s.pfnUpdateHoistLoads) s.pfnUpdateHoistLoads(*this, 0);
        break;
      case kStepModuleLines:
        run(s.pfnRenumberModuleLines, *this);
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
  if (const auto pfn = CRDocSeams::Get().pfnRebuildGroupmarks) pfn(*this);
}
