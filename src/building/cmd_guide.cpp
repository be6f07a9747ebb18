/*
 * Runs the building guide as a state machine: vDo looks at the current step, does its work and
 * names the step that follows. The dialog steps only collect macros in m_pWallMacro, m_pPlaneMacro
 * and m_TrussMacros; nothing is built until the outline has its point and angle. vPlaceMacros then
 * records one undo step, blocks undo and builds walls, roof and trusses, after which the height
 * steps fit the roof and vCreateTrusses finishes the trusses and allows undo again. Escape reads
 * the same step number to know how much must be taken back.
 */
#include "building/cmd_guide.h"

#include "building/cmd_plane_macro.h"
#include "building/shown_items.h"
#include "building/truss_macro_run.h"
#include "commands/build_tools.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "dialogs/plane_macro_dlg.h"
#include "dialogs/truss_macro_dlg.h"
#include "dialogs/wall_macro_dlg.h"
#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/roof_queries.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/obarray.h"
#include "opengl/roof_3d.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "roof/old_plane.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "util/log.h"
#include "views/vogview.h"
#include "walls/macro_manager.h"
#include "walls/truss_macro_bas.h"
#include "walls/wall_macro.h"
#include "widgets/menus.h"
#include "widgets/status_bar.h"

IMPLEMENT_DYNAMIC(CRCmdGuide, CRCommand)

namespace {

// The dialog kinds of the truss-macro steps.
constexpr int kGuideKindRoof = 1;
constexpr int kGuideKindFloor = 4;
constexpr int kGuideKindArea = 6;
// The main frame's test flag whose values above 1 show the developer's trace boxes.
constexpr int kGuideTraceFlag = 40;
// A clicked point this close to a surface's base line lies on its eaves.
constexpr double kGuideEavesReach = 1.0;

void vGuideTrace(const char* psz) {
  const auto& fn = GetCommandHost().m_fnTestFlag;
  // Flag values 0 and 1 stay silent, and so does a host without a test flag function.
  if (fn && fn(kGuideTraceFlag) > 1) nMessageBoxText(psz, MB_OK);
}

bool bGuideOnEavesEdge(const CRRoofSurface& surface, const CGPoint& pnt) {
  CGLine base;
  surface.vGetBaseLine(base);
  // The distance is measured to the base line as a segment, not as an endless line, and the limit
  // itself is outside: 0.9 counts as on the eaves, 1.0 does not.
  return base.dDistToSeg(pnt) < kGuideEavesReach;
}

void vGuideShowItem(int nItem) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) bShowActiveItem(*pFrames, nItem);
}

void vGuideUpdateViews(CVogDoc* pDoc) {
  if (!pDoc) return;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
}

}  // namespace

bool bIsEmptyProject(CVogDoc& doc) {
  // The casts bring the different array types to one pointer type so that they fit in one list. A
  // list that does not exist counts as empty.
  for (const CObArray* p :
       {static_cast<const CObArray*>(doc.pGetWallAr()), static_cast<const CObArray*>(doc.pGetRoofPlaneAr()),
        static_cast<const CObArray*>(doc.pGetPlaneAr()), static_cast<const CObArray*>(doc.pGetTrussAr()),
        static_cast<const CObArray*>(doc.pGetBasicTrussAr())})
    if (p && p->GetSize() > 0) return false;
  return true;
}

CRCmdGuide::CRCmdGuide(UINT nID) {
  vWriteLog(0, "CRCmdGuide::CRCmdGuide");
  m_nID = nID;
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) {
    // The pane's state is kept because vTerminate puts it back; the guide hides the pane for as
    // long as it runs.
    m_bInfoPane = pBar->bIsInfoVisible();
    pBar->vShowInfoPane(false);
  }
  vShowTitle(nID);
  vRunStep(EStep::kPrefs);
}

CRCmdGuide::~CRCmdGuide() = default;

CVogDoc* CRCmdGuide::pDoc() const { return pGetCommandDoc(); }

bool CRCmdGuide::bInUse(UINT nID) const {
  if (nID == ID_CMD_ESCAPE) return true;
  // Return counts only from the step where a point is awaited; before that the dialogs' own
  // buttons move the guide on.
  if (nID == ID_CMD_RETURN) return m_nStep >= static_cast<short>(EStep::kPointGiven);
  return false;
}

void CRCmdGuide::vNext(EStep eStep) { vGoToQueued(eStep); }

void CRCmdGuide::vRecalcKeep151(int nKind) {
  if (CVogDoc* p = pDoc()) vRecalcHolding151(*p, nKind);
}

bool CRCmdGuide::bMakesFloorAreas() const {
  if (!m_pWallMacro) return false;
  // A trial run: the areas are made only to see whether there are any, and go with this local
  // list. vTakeFloorAreas makes them again once the outline is placed.
  CRFloorAreaAr areas;
  m_pWallMacro->vCreateFloorAreas(pDoc(), areas);
  return !areas.empty();
}

void CRCmdGuide::vDo() {
  vWriteLog(0, "CRCmdGuide::vDo");
  CVogDoc* p = pDoc();
  CVogView* pView = pActivePlanView();
  switch (eGetStep<EStep>()) {
    case EStep::kPrefs:
      vPrefStep();
      return;
    case EStep::kTrussPrefs:
      vTrussPrefStep();
      return;
    case EStep::kWallMacro:
      vWallMacroStep();
      return;
    case EStep::kPlaneMacro:
      vPlaneMacroStep();
      return;
    // Three kinds of dialog share this step. Floor mode is tested first, so it wins over floor
    // macro mode; without a document the roof steps are taken.
    case EStep::kTrussMacros:
      if (p && p->bIsFloorMode())
        vFloorMacroStep();
      else if (p && bFloorMacroMode(*p))
        vAreaMacroStep();
      else
        vRoofMacroStep();
      return;
    case EStep::kPoint:
      if (pView && pPlanLink()) {
        pPlanLink()->vSetInput(pView, new CRInpPnt(IDS_GUIDE_PROMPT_POINT, kKindLength), true);
        m_pntPreview = pPlanLink()->InsertPnt(pView);
      }
      // The step moves on before the preview is shown, as vDraw repaints the outline only in
      // kPointGiven and kAngleGiven. In an empty project the first preview waits for a mouse move
      // or the given point.
      vGoTo(EStep::kPointGiven);
      if (p && !bIsEmptyProject(*p)) vShowPreview(true);
      return;
    case EStep::kPointGiven:
      // The preview is taken away while m_pntPreview still holds the point it was drawn at. The
      // view's old insert point is saved before it is overwritten, because Escape restores it.
      vShowPreview(false);
      m_pntPlace = LastEvent().pnt;
      if (pView && pPlanLink()) {
        m_pntSavedInsert = pPlanLink()->InsertPnt(pView);
        pPlanLink()->InsertPnt(pView) = m_pntPlace;
        pPlanLink()->vSetInput(pView, new CRInpAngle(IDS_GUIDE_PROMPT_ANGLE, kKindAngle, 0, m_pntPlace), true);
      }
      m_pntPreview = m_pntPlace;
      vGoTo(EStep::kAngleGiven);
      vShowPreview(true);
      return;
    case EStep::kAngleGiven:
      vPlaceMacros();
      return;
    case EStep::kHeightInput: {
      CRRoofSurface* s = m_pPlaneMacro ? m_pPlaneMacro->pGetFirstSurface() : nullptr;
      // Without a roof surface there is no height to ask for, so the guide goes straight to the
      // trusses.
      if (!s) {
        vRunStep(EStep::kTrusses);
        return;
      }
      if (pView && pPlanLink())
        pPlanLink()->vSetInput(
            pView, pNewPntOrHeightInput(p, IDS_GUIDE_PROMPT_PNT_OR_HEIGHT, s->dGetBaseHeight(0), s->pGetParent()),
            true);
      vGoTo(EStep::kHeightPoint);
      return;
    }
    case EStep::kHeightPoint:
      vHeightStep();
      return;
    case EStep::kHeightGiven:
      m_dHeight = LastEvent().dValue;
      vStopBand();
      if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vSetPaneText(0, CString());
      if (m_pPlaneMacro) {
        // The given height goes into the point first, since vMatchHeight fits the roof to that
        // point. The planes are then adjusted, the surfaces refreshed and the trusses attached,
        // and only after the roof recalculation are the truss macros checked for being out of
        // date.
        m_pntPlace.z = m_dHeight;
        m_pPlaneMacro->vMatchHeight(m_pntPlace);
        m_pPlaneMacro->vAdjustPlanes();
        m_pPlaneMacro->vRefreshSurfaces();
        m_pPlaneMacro->vAttachTrusses();
      }
      vRecalcKeep151(kRecalcRoof);
      vRefreshTrussMacros();
      vRunStep(EStep::kTrusses);
      return;
    case EStep::kTrusses:
      vCreateTrusses();
      return;
  }
}

// The preference steps belong to an empty project only; otherwise the guide
// goes on with the wall macro. Answers whether it went on.
bool CRCmdGuide::bSkipToWallMacro(CVogDoc* p) {
  // False also promises that p is not null, and both preference steps rely on this when they
  // dereference it afterwards.
  if (p && bIsEmptyProject(*p)) return false;
  vRunStep(EStep::kWallMacro);
  return true;
}

void CRCmdGuide::vPrefStep() {
  CVogDoc* p = pDoc();
  if (bSkipToWallMacro(p)) return;
  auto* pPrefs = TRService<CRGuidePrefServices>::Get();
  const int nEnd = pPrefs ? pPrefs->nRunPrefSheet(*p, sGetMenuText(ID_GUIDE_PREF_SHEET, 0)) : kIdGuideNext;
  if (nEnd == kIdGuideNext)
    vNext(EStep::kTrussPrefs);
  else
    vEnd();
}

void CRCmdGuide::vTrussPrefStep() {
  CVogDoc* p = pDoc();
  if (bSkipToWallMacro(p)) return;
  auto* pPrefs = TRService<CRGuidePrefServices>::Get();
  const int nEnd = pPrefs ? pPrefs->nRunTrussPref(*p, sGetMenuText(ID_TRUSS_PREFS, 0)) : kIdGuideNext;
  if (nEnd == kIdGuideNext) {
    vNext(EStep::kWallMacro);
  } else if (nEnd == kIdGuideBack) {
    // Back returns to the program preferences. For the end code that hands over to another
    // command, the guide is ended first and the command posted after it, so the two do not run at
    // once.
    vNext(EStep::kPrefs);
  } else if (nEnd == kGuidePrefEndToCommand) {
    vEnd();
    GetCommandHost().vPostCommand(ID_INPUT_TOOL);
  } else {
    vEnd();
  }
}

void CRCmdGuide::vWallMacroStep() {
  CVogDoc* p = pDoc();
  if (!p || !p->bEnsureWallType()) {
    vGuideTrace("Har inga v\xC3\xA4ggtyper");
    vEnd();
    return;
  }
  // A macro from an earlier pass is dropped before the dialog opens, so Back or Cancel leaves none
  // behind.
  m_pWallMacro.reset();
  CRWallMacroDlg dlg(p);
  dlg.vSetMode(1);
  dlg.vSetCanGoBack(bIsEmptyProject(*p));
  vGuideTrace("DoModal");
  dlg.DoModal();
  const int nEnd = dlg.nGetEndCode();
  // The unique_ptr takes over the chosen macro from the dialog. Only Next and Finish keep one.
  if (nEnd == kIdGuideNext || nEnd == kIdGuideFinish) m_pWallMacro.reset(dlg.pGetChosenMacro());
  if (nEnd == kIdGuideNext) {
    // Next depends on the mode. In floor mode, truss macros are asked for only if the outline
    // yields floor areas, otherwise the point comes next. Outside floor mode the plane macro
    // follows, unless floor macro mode is on without its area steps; then the floor areas decide
    // again. Finish skips all of this and goes to the point.
    EStep eNext = EStep::kPoint;
    if (p->bIsFloorMode())
      eNext = bMakesFloorAreas() ? EStep::kTrussMacros : EStep::kPoint;
    else if (!bFloorMacroMode(*p) || p->bGetCommonBool(kCommonBoolFloorMacroAreaSteps))
      eNext = EStep::kPlaneMacro;
    else
      eNext = bMakesFloorAreas() ? EStep::kTrussMacros : EStep::kPoint;
    vNext(eNext);
  } else if (nEnd == kIdGuideFinish) {
    vNext(EStep::kPoint);
  } else if (nEnd == kIdGuideBack) {
    vNext(EStep::kTrussPrefs);
  } else {
    vGuideTrace("Escaped");
    vEnd();
  }
}

void CRCmdGuide::vPlaneMacroStep() {
  const int nEnd = nRunGuidePlaneMacroDialog(pDoc(), m_pWallMacro.get(), m_pPlaneMacro);
  // The truss steps follow from the plane macro, so each visit to this dialog starts them from the
  // first area again.
  m_nTrussStep = 0;
  if (nEnd == kIdGuideNext) {
    vNext(EStep::kTrussMacros);
  } else if (nEnd == kIdGuideFinish) {
    vNext(EStep::kPoint);
  } else if (nEnd == kIdGuideBack) {
    m_pPlaneMacro.reset();
    vNext(EStep::kWallMacro);
  } else {
    vEnd();
  }
}

int CRCmdGuide::nTrussMacroDialog(int nKind, short nStep, short nSteps, int nArea) {
  std::unique_ptr<CRTrussMacroBas> pChosen;
  const int nWallMacroId = m_pWallMacro ? m_pWallMacro->nGetMacroId() : -1;
  const int nEnd = nRunTrussMacroDialog(pDoc(), nKind, pChosen, [&](CRTrussMacroDlg& dlg) {
    dlg.vSetStep(nStep, nSteps);
    dlg.m_nWallMacroId = nWallMacroId;
    // Only roof dialogs get the plane macro as part provider; floor and area dialogs run without
    // it.
    if (nKind == kGuideKindRoof && m_pPlaneMacro) dlg.vSetPartProvider(m_pPlaneMacro.get(), nArea);
  });
  // A negative area means the macro belongs to no roof area, as with the single dialog, which
  // passes -1.
  if (pChosen && nArea >= 0) pChosen->vSetArea(nArea, m_pPlaneMacro.get());
  // An entry is added however the dialog ended, even an empty one. The list thus grows by one for
  // each dialog shown, which the Back handling counts on, and code that walks it must allow for
  // null entries.
  m_TrussMacros.push_back(std::move(pChosen));
  return nEnd;
}

void CRCmdGuide::vDropLastTrussMacros(int nCount) {
  for (int i = 0; i < nCount && !m_TrussMacros.empty(); ++i) m_TrussMacros.pop_back();
}

// One truss-macro dialog of the given kind, then the placement point; Back
// returns to the wall macro.
void CRCmdGuide::vSingleMacroStep(int nKind) {
  // This is step 2 of 2, after the wall macro, so Next and Finish mean the same here.
  const int nEnd = nTrussMacroDialog(nKind, 2, 2, -1);
  if (nEnd == kIdGuideNext || nEnd == kIdGuideFinish) {
    vNext(EStep::kPoint);
  } else if (nEnd == kIdGuideBack) {
    // The dialog has added an entry even on Back, so the list is cleared before the wall macro is
    // asked again.
    m_TrussMacros.clear();
    vNext(EStep::kWallMacro);
  } else {
    vOnEscape();
  }
}

void CRCmdGuide::vFloorMacroStep() { vSingleMacroStep(kGuideKindFloor); }

void CRCmdGuide::vAreaMacroStep() {
  CVogDoc* p = pDoc();
  if (!p || !p->bGetCommonBool(kCommonBoolFloorMacroAreaSteps)) {
    vSingleMacroStep(kGuideKindArea);
    return;
  }
  vRoofMacroStep();
}

void CRCmdGuide::vRoofMacroStep() {
  CVogDoc* p = pDoc();
  std::vector<short> codes;
  if (m_pPlaneMacro) {
    std::vector<const CRTrussMacroBas*> chosen;
    // Empty entries are passed on as null so that each choice keeps its place. The steps are
    // worked out anew on every visit, so their number may change with what has been chosen so far.
    for (const auto& pMacro : m_TrussMacros) chosen.push_back(pMacro.get());
    m_pPlaneMacro->vGetGuideSteps(chosen, codes);
  }
  const int nCount = static_cast<int>(codes.size());
  // All areas have had their dialog, or there is no plane macro and so no area to ask about.
  if (m_nTrussStep >= nCount) {
    vRunStep(EStep::kPoint);
    return;
  }
  const int nKind = p && !p->bIsFloorMode() && bFloorMacroMode(*p) ? kGuideKindArea : kGuideKindRoof;
  // The wall and plane dialogs count as steps 1 and 2. With three areas the first truss dialog is
  // therefore step 3 of 5 and the last 5 of 5.
  const int nEnd = nTrussMacroDialog(nKind, static_cast<short>(m_nTrussStep + 3), static_cast<short>(nCount + 2),
                                     codes[static_cast<size_t>(m_nTrussStep)]);
  if (nEnd == kIdGuideNext) {
    ++m_nTrussStep;
    vNext(EStep::kTrussMacros);
  } else if (nEnd == kIdGuideFinish) {
    vNext(EStep::kPoint);
  } else if (nEnd == kIdGuideBack) {
    // Going back from the second area (step 1) leaves step 0, and both entries are dropped: the
    // one just added and the first area's. Going back from the first area gives -1, so the list is
    // emptied, the step set to 0 and the plane macro asked again.
    --m_nTrussStep;
    if (m_nTrussStep >= 0) {
      // This step's choice and the one before it: that step is asked again.
      vDropLastTrussMacros(2);
      vNext(EStep::kTrussMacros);
    } else {
      m_TrussMacros.clear();
      m_nTrussStep = 0;
      vNext(EStep::kPlaneMacro);
    }
  } else {
    vOnEscape();
  }
}

void CRCmdGuide::vTakeFloorAreas(bool bWalls) {
  CVogDoc* p = pDoc();
  if (!p || !m_pWallMacro) return;
  CRFloorAreaAr areas;
  CRTrussMacroList list;
  // The list only borrows the macros; m_TrussMacros still owns them.
  for (const auto& pMacro : m_TrussMacros) list.push_back(pMacro.get());
  if (bWalls)
    m_pWallMacro->vCreateWalls(p, areas, &list);
  else
    m_pWallMacro->vCreateFloorAreas(p, areas);
  // Areas and macros are paired by position, and the shorter list sets the end: with three areas
  // and two macros the third area gets none. An empty entry uses up its area.
  for (size_t i = 0; i < areas.size() && i < m_TrussMacros.size(); ++i)
    if (m_TrussMacros[i]) m_TrussMacros[i]->vSetFloorArea(areas[i]);
}

void CRCmdGuide::vLinkTrussMacros() { vLinkAndBuildTrussMacros(m_TrussMacros); }

void CRCmdGuide::vRefreshTrussMacros() {
  bool bStale = false;
  // One out-of-date macro is enough to rebuild all of them, since each is linked to the one before
  // it. Every macro's trusses are removed first, and only then is the chain built again.
  for (const auto& pMacro : m_TrussMacros) bStale = bStale || (pMacro && pMacro->bIsStale());
  if (bStale) {
    if (!m_TrussMacros.empty()) vGuideShowItem(SHOW_TRUSSES);
    for (const auto& pMacro : m_TrussMacros)
      if (pMacro) pMacro->vRemoveTrusses();
    vRefreshDocViews(pDoc());
    vLinkTrussMacros();
  }
  // This runs even when nothing was rebuilt, so each macro hears that the refresh is over.
  for (const auto& pMacro : m_TrussMacros)
    if (pMacro) pMacro->vEndRefresh();
}

void CRCmdGuide::vPlaceMacros() {
  CVogDoc* p = pDoc();
  // The preview must go before the angle changes, or the second drawing would not match the one on
  // the screen.
  vShowPreview(false);
  m_dAngle = LastEvent().dValue;
  if (!p || !m_pWallMacro) {
    vEnd();
    return;
  }
  m_pWallMacro->vSetAngle(m_dAngle);
  // The undo step is recorded before the first wall is placed, and undo then stays blocked while
  // the building is half made. vCreateTrusses, Escape or vTerminate allows it again.
  vAddUndo();
  vSetUndoAllowed(false);
  m_pWallMacro->vPlaceAt(m_pntPlace);
  vShowTitle(m_nID);
  if (m_pPlaneMacro) {
    vGuideShowItem(p->nGetCommonShort(kCommonShortSurfaceMode) == 1 ? SHOW_ROOF_CEILINGS : SHOW_ROOF_SURFACES);
    // The roof is built with the surface mode held at 0, and the project's own value is put back
    // straight afterwards. The line above chooses what to show from the real value, so it has to
    // come before this.
    const int nHeld = p->nGetCommonShort(kCommonShortSurfaceMode);
    p->vSetCommonShort(kCommonShortSurfaceMode, 0);
    m_pPlaneMacro->vBuildRoof();
    m_pPlaneMacro->vSetCurrentLayer();
    p->vSetCommonShort(kCommonShortSurfaceMode, nHeld);
    vRecalcKeep151(kRecalcRoof);
    if (!m_TrussMacros.empty()) vGuideShowItem(SHOW_TRUSSES);
    // The macros get their floor areas before vLinkTrussMacros builds the trusses on them.
    if (bFloorMacroMode(*p)) vTakeFloorAreas(true);
    vLinkTrussMacros();
    // A roof that needs no height ends the guide here, after a full recalculation and without the
    // height steps.
    if (m_pPlaneMacro->bNoHeight()) {
      p->vRecalc(kRecalcAll);
      p->vUpdateExtents();
      vEnd();
      vGuideUpdateViews(p);
      return;
    }
    // The height is asked at the wall macro's reference point.
    m_pWallMacro->pntToReference(m_pntPlace, p, m_pntPlace, m_dAngle);
    vPutActiveInsertPnt(m_pntPlace);
    vStartBand(m_pntPlace);
    vGoTo(EStep::kHeightInput);
    p->vUpdateExtents();
    GetCommandHost().vPostCommand(ID_ZOOM_EXTENTS);
    vPostNextStep();
    return;
  }
  // Without a plane macro there is no height question. Floor mode takes only the floor areas,
  // floor macro mode has the walls made along with them, and both go directly to the trusses. In
  // the remaining case the outline's walls are all there is to build, so undo is allowed again and
  // the guide ends.
  if (p->bIsFloorMode()) {
    vTakeFloorAreas(false);
  } else if (bFloorMacroMode(*p)) {
    vTakeFloorAreas(true);
  } else {
    p->vRecalc(kRecalcWalls);
    p->vUpdateExtents();
    GetCommandHost().vPostCommand(ID_ZOOM_EXTENTS);
    vSetUndoAllowed(true);
    vEnd();
    vGuideUpdateViews(p);
    return;
  }
  vLinkTrussMacros();
  p->vUpdateExtents();
  GetCommandHost().vPostCommand(ID_ZOOM_EXTENTS);
  vCreateTrusses();
}

void CRCmdGuide::vHeightStep() {
  CVogDoc* p = pDoc();
  const CRInputEvent& ev = LastEvent();
  CRRoofSurface* s = m_pPlaneMacro ? m_pPlaneMacro->pGetFirstSurface() : nullptr;
  double dTyped = 0.0;
  // A typed height needs no second question. The start of the first surface's base line stands in
  // for the clicked point: typing 2700 gives that start with z = 2700, and the roof is matched to
  // it at once. A click goes on below and asks for the height at the clicked point.
  if (bTypedHeight(ev, dTyped)) {
    if (s) s->vGetBaseStart(m_pntPlace);
    m_dHeight = dTyped;
    m_pntPlace.z = m_dHeight;
    if (m_pPlaneMacro) {
      // A typed height finishes the roof like a clicked one.
      m_pPlaneMacro->vMatchHeight(m_pntPlace);
      m_pPlaneMacro->vAdjustPlanes();
      m_pPlaneMacro->vRefreshSurfaces();
      m_pPlaneMacro->vAttachTrusses();
    }
    vRefreshTrussMacros();
    vRunStep(EStep::kTrusses);
    return;
  }
  m_pntPlace = ev.pnt;
  vPutActiveInsertPnt(m_pntPlace);
  vStartBand(m_pntPlace);
  CRRoofSurface* pUnder = p ? pGetFirstSurfaceAt(*p, m_pntPlace) : nullptr;
  // The pitch is that of the surface under the point, or the project's roof pitch when no surface
  // lies there.
  const double dPitch = pUnder ? pUnder->dGetPlaneAngle() : (p ? p->dGetCommonDouble(kCommonRealRoofPitch) : 0.0);
  const double dWall = dWallHeightAt(p, m_pntPlace);
  const bool bSkip = m_pPlaneMacro && m_pPlaneMacro->bSkipHeightMatch();
  double dDefault = 0.0;
  // The suggested height comes from the first source that applies: the plane macro's own height at
  // the point, the project's fixed roof height, or a height worked out from pitch, thickness and
  // wall height. A missing record service leaves the thickness at 0.
  if (bSkip) {
    dDefault = m_pPlaneMacro->dGetHeightAt(m_pntPlace);
  } else if (p && p->nGetCommonShort(kCommonShortFixedHeight) != 0) {
    dDefault = p->dGetCommonDouble(kCommonRealRoofHeight);
  } else {
    int nThickness = 0;
    if (auto* pRecords = TRService<CRDocDesignRecordServices>::Get(); pRecords && p)
      nThickness = pRecords->nGetDimensionValue(*p, 0);
    dDefault = dPitchHeight(dPitch, nThickness, 0, dWall);
  }
  vAskDecorated<CRInpFunctionDecorator, CRInpSurfHeight>(IDS_GUIDE_PROMPT_HEIGHT, kKindLength, dDefault, dPitch, dWall,
                                                         0);
  // The input function starts by itself unless the macro gave the height or the point lies on the
  // eaves of the surface under it. A point 0.5 from the base line does not start it; one 5 away
  // does.
  if (p && !bSkip && (!pUnder || !bGuideOnEavesEdge(*pUnder, m_pntPlace))) CRInput::vAutoFunction(p);
  vGoTo(EStep::kHeightGiven);
}

void CRCmdGuide::vCreateTrusses() {
  CVogDoc* p = pDoc();
  if (!p) {
    vEnd();
    return;
  }
  CObArray made;
  // True only if there are entries and each macro present fits its links. Empty entries are passed
  // over and do not change the answer.
  bool bAllMatch = !m_TrussMacros.empty();
  for (const auto& pMacro : m_TrussMacros) {
    if (!pMacro) continue;
    CObArray one;
    pMacro->vGetTrusses(one);
    made.Append(one);
    bAllMatch = bAllMatch && pMacro->m_bFitToLinks;
  }
  // The loads are recalculated before the trusses are settled, and only when all macros fit; the
  // full recalculation follows in either case.
  if (bAllMatch) vRecalcKeep151(kRecalcLoads);
  vSettleMacroTrusses(*p, made, bAllMatch);
  p->vRecalc(kRecalcAll);
  vGuideUpdateViews(p);
  vSetUndoAllowed(true);
  if (CRKbpOrder* pOrder = p->pGetKbpOrder()) pOrder->vRebuild(p);
  vStopBand();
  // New attic trusses that get beams become the selection of the
  // intermediate-beam command, which takes the guide's place; ending the
  // guide first would empty that selection.
  if (!bAskAtticBeams(*p, made)) vEnd();
}

void CRCmdGuide::vShowPreview(bool bShow) {
  // Showing and hiding draw the same picture, and the second drawing removes the first. A repeated
  // call must therefore do nothing, and the point and angle may change only while the preview is
  // hidden.
  if (bShow == m_bPreviewShown) return;
  CVogView* pView = pActivePlanView();
  if (!pView || !pPlanLink() || !m_pWallMacro) return;
  bool bDrawn = false;
  pPlanLink()->vWithEraseDC(pView, [this, &bDrawn](CDC& dc, const CRDrawView& view) {
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    m_pWallMacro->vDrawAt(&ctx, m_pntPreview);
    bDrawn = true;
  });
  // The flag changes only if the drawing took place; otherwise the next call would be out of step
  // with the screen.
  if (bDrawn) m_bPreviewShown = bShow;
}

void CRCmdGuide::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  // A repaint starts without the preview, so the flag is cleared first and set again only if the
  // outline is drawn below. Left set, it would make the next hide draw an outline instead of
  // removing one.
  m_bPreviewShown = false;
  if (!pDC || !pCtx || !m_pWallMacro || m_nStep < static_cast<short>(EStep::kPointGiven) ||
      m_nStep > static_cast<short>(EStep::kAngleGiven))
    return;
  const int nOldRop = pDC->SetROP2(R2_XORPEN);
  m_pWallMacro->vDrawAt(pCtx, m_pntPreview);
  m_bPreviewShown = true;
  pDC->SetROP2(nOldRop);
}

void CRCmdGuide::vOnMouseMove(UINT nFlags, CPoint point) {
  if (m_nStep < static_cast<short>(EStep::kPointGiven)) return;
  CRCommand::vOnMouseMove(nFlags, point);
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (m_nStep > static_cast<short>(EStep::kAngleGiven) || !pLink || !pView || !pLink->bHasFocus(pView) || !m_pWallMacro)
    return;
  // The old outline is removed before the cursor changes its angle or point, then drawn again in
  // the new position.
  vShowPreview(false);
  const CGPoint cursor = pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, point));
  if (eGetStep<EStep>() == EStep::kAngleGiven) {
    // The point is fixed in this step and the cursor only turns the outline. A cursor on the point
    // itself gives no direction, so the last angle is kept.
    if (!cursor.bSame2D(m_pntPreview)) m_pWallMacro->vSetAngle(dGetDirection(m_pntPreview, cursor));
  } else {
    m_pntPreview = cursor;
  }
  vShowPreview(true);
}

CString CRCmdGuide::sGetCoordText(const CGPoint& pnt, bool bThree) const {
  // From the angle step on, the coordinate text shows the direction from the outline's point to
  // the cursor instead of a position.
  if (m_nStep >= static_cast<short>(EStep::kAngleGiven))
    return CString::Formatted("%6.1f\xC2\xB0", dGetDirection(m_pntPreview, pnt));
  return CRCommand::sGetCoordText(pnt, bThree);
}

void CRCmdGuide::vOnEscape() {
  CVogDoc* p = pDoc();
  // Up to the awaited point nothing has been placed, so Escape ends the guide. While the angle is
  // awaited only the preview and the insert point need restoring, and the guide goes back to a
  // dialog.
  if (m_nStep <= static_cast<short>(EStep::kPointGiven)) {
    vShowPreview(false);
    vEnd();
    return;
  }
  vStopBand();
  vShowPreview(false);
  vPutActiveInsertPnt(m_pntSavedInsert);
  if (m_nStep >= static_cast<short>(EStep::kHeightInput) && p) {
    // The outline was placed: the placing is undone completely.
    p->vDropUndo();
    for (const auto& pMacro : m_TrussMacros)
      if (pMacro) pMacro->vRemoveTrusses();
    if (m_pPlaneMacro) m_pPlaneMacro->vRemovePlanes();
    if (m_pWallMacro) m_pWallMacro->nRemoveWalls();
    vSetUndoAllowed(true);
    p->vRecalc(kRecalcAll);
    vGuideUpdateViews(p);
  }
  if (m_pWallMacro) m_pWallMacro->vSetAngle(0);
  if (!m_TrussMacros.empty()) {
    // The last choice is dropped and its step asked again: after three areas answered with Next,
    // the step goes from 3 to 2 and the third area's dialog returns. With no truss macros the
    // guide falls back to the plane macro, or to the wall macro if there is none.
    m_TrussMacros.pop_back();
    if (m_nTrussStep > 0) --m_nTrussStep;
    vNext(EStep::kTrussMacros);
  } else {
    vNext(m_pPlaneMacro ? EStep::kPlaneMacro : EStep::kWallMacro);
  }
}

void CRCmdGuide::vTerminate() {
  // However the guide ends, the info pane gets back the state the constructor noted, and undo is
  // allowed again even if the guide stopped while it was blocked.
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vShowInfoPane(m_bInfoPane);
  vStopBand();
  vSetUndoAllowed(true);
}

void vAddGuideCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdGuide>(table, ID_BUILD_GUIDE); }
