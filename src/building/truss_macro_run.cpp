/*
 * Serves commands that make trusses and roof planes from macros: it runs the macro dialogs, builds
 * macros in a chain and brings the document up to date afterwards. The two dialog functions hand
 * the chosen macro to the caller through a unique_ptr, which is empty when nothing was chosen.
 * Several of the other steps depend on the project's common settings, which can skip them.
 */
#include "building/truss_macro_run.h"

#include "commands/command_host.h"
#include "commands/inputs.h"
#include "dialogs/plane_macro_dlg.h"
#include "dialogs/truss_macro_dlg.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "marks/design_files.h"
#include "marks/rename_marks.h"
#include "marks/roof_queries.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "walls/truss_macro_bas.h"
#include "walls/wall_macro.h"

namespace {

// Settings of the project that the macro commands read.
constexpr double kMacroRunAtticHeight = 601.0;

}  // namespace

int nRunTrussMacroDialog(CVogDoc* pDoc, int nMode, std::unique_ptr<CRTrussMacroBas>& pChosen,
                         const std::function<void(CRTrussMacroDlg&)>& prepare) {
  CRTrussMacroDlg dlg(pDoc);
  dlg.vSetMode(nMode);
  if (prepare) prepare(dlg);
  const int nResult = static_cast<int>(dlg.DoModal());
  // The dialog's own end code wins; the result of DoModal counts only when that code is 0.
  const int nEnd = dlg.nGetEndCode() != 0 ? dlg.nGetEndCode() : nResult;
  pChosen.reset(dlg.pGetChosen());
  return nEnd;
}

void vSettleMacroTrusses(CVogDoc& doc, const CObArray& trusses, bool bFitAndMatch) {
  if (trusses.IsEmpty()) return;
  if (bFitAndMatch && doc.nGetCommonShort(kCommonShortMatchNewTrusses) != 0) {
    for (CObject* p : trusses)
      if (auto* t = dynamic_cast<CRTruss*>(p)) t->vFitToLinks(&doc);
    CObArray all;
    if (CObArray* pAll = doc.pGetTrussAr()) all.Append(*pAll);
    vApplyTrussMatching(doc, trusses, all);
  }
  // The files must go before the trusses are read again, or the reads could still find them.
  vDeleteTrussFiles(doc, trusses);
  for (CObject* p : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(p)) {
      t->vReadKbi(&doc, true, 0);
      t->iReadDesignStatus(&doc);
    }
}

bool bAllPlanesValid(const CObArray& planes) {
  if (planes.IsEmpty()) return false;
  for (CObject* p : planes) {
    const auto* pPlane = dynamic_cast<const CRRoofPlane*>(p);
    if (!pPlane || !pPlane->bIsClosed()) return false;
  }
  return true;
}

void vLiftPlaneSurfaces(CObject& plane, double dHeight) {
  auto* pPlane = dynamic_cast<CRRoofPlane*>(&plane);
  if (!pPlane) return;
  for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) {
    CRRoofSurface* s = pPlane->pGetSurface(i);
    if (!s) continue;
    // The height is added, not set: 2500 with 100 gives 2600, and a second call gives 2700.
    for (int nEnd = 0; nEnd < 2; ++nEnd) s->vSetBaseHeight(nEnd, s->dGetBaseHeight(nEnd) + dHeight);
  }
}

void vUpdateDocSurfaces(CVogDoc& doc) {
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  for (CObject* p : surfaces)
    if (auto* s = dynamic_cast<CRRoofSurface*>(p)) s->vUpdate();
  doc.vRecalc(kRecalcDimensionLines);
}

bool bAskAtticBeams(CVogDoc& doc, const CObArray& trusses) {
  // All three settings must allow the question; a truss spacing of 600 ends here, 601 goes on.
  if (doc.nGetCommonShort(kCommonShortAtticTrusses) == 0 || doc.nGetCommonShort(kCommonShortInterJoists) == 0 ||
      doc.dGetCommonDouble(kCommonRealTrussSpacing) < kMacroRunAtticHeight)
    return false;
  CObArray attic;
  for (CObject* p : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(p); t && t->bIsAtticTruss()) attic.Add(t);
  if (attic.IsEmpty() || nMessageBox(IDS_MACRO_ATTIC_BEAMS, MB_YESNO) == IDNO) return false;
  if (doc.m_pSelection) {
    doc.m_pSelection->vDeselectAll();
    // The selection holds just the attic trusses before ID_INTER_BEAMS is posted. True tells that
    // the command was posted, not that it has finished.
    for (CObject* p : attic) doc.m_pSelection->Add(p);
  }
  vRefreshDocViews(&doc);
  GetCommandHost().vPostCommand(ID_INTER_BEAMS);
  return true;
}

int nRunGuidePlaneMacroDialog(CVogDoc* pDoc, CRWallMacroBas* pWallMacro, std::unique_ptr<CRPlaneMacroBas>& pChosen) {
  pChosen.reset();
  CRPlaneMacroDlg dlg(pDoc);
  dlg.vSetGuide(pWallMacro);
  dlg.DoModal();
  pChosen.reset(dlg.pGetChosenMacro());
  // The macro keeps a pointer to the guide, so the guide must live for as long as the macro uses
  // it.
  if (pChosen) pChosen->m_pWallMacro = pWallMacro;
  return dlg.nGetEndCode();
}

void vLinkAndBuildTrussMacros(const std::vector<std::unique_ptr<CRTrussMacroBas>>& macros) {
  CRTrussMacroBas* pPrev = nullptr;
  for (const auto& pMacro : macros) {
    if (!pMacro) continue;
    // The link is set before vBuild, so that a macro can reach the one before it, which is already
    // built. Empty entries are skipped: in A, null, B the one before B is A.
    pMacro->vSetPrev(pPrev);
    pMacro->vBuild();
    pPrev = pMacro.get();
  }
}

void vRecalcHolding151(CVogDoc& doc, int nKind) {
  // The setting is 0 only during the recalculation; its earlier value, whatever it was, is then
  // put back.
  const int nHeld = doc.nGetCommonShort(kCommonShortHoistLoadsUpdate);
  doc.vSetCommonShort(kCommonShortHoistLoadsUpdate, 0);
  doc.vRecalc(nKind);
  doc.vSetCommonShort(kCommonShortHoistLoadsUpdate, nHeld);
}

CRInpPntOrHeight* pNewPntOrHeightInput(CVogDoc* pDoc, UINT nPrompt, double dValue, const CRRoofPlane* pPlane) {
  double dStart = 0;
  double dEnd = 0;
  // The two eaves heights are passed on only when document and plane are given and the plane
  // yields them. The new object belongs to the caller.
  if (pDoc && pPlane && bGetEavesHeights(*pDoc, *pPlane, dStart, dEnd))
    return new CRInpPntOrHeight(nPrompt, kKindLength, dValue, dStart, dEnd);
  return new CRInpPntOrHeight(nPrompt, kKindLength, dValue);
}
