/*
 * Lays trusses on a roof surface with a macro picked in a dialog, as a chain of steps run by vDo.
 * A surface click first tries a direct build in nBuild; if that does not work out, the user may
 * enter points, from which vBuildFromPoints makes temporary roof planes and then calls nBuild on
 * them. The steps share the macro, the target surface and the entered points. m_nPntCount has to
 * stay equal to the length of m_apntPoints, so whatever drops points changes both.
 */
#include "building/cmd_truss_macro.h"

#include "building/shown_items.h"
#include "building/truss_macro_run.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "model/class_codes.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "util/format.h"
#include "util/log.h"
#include "views/vogview.h"
#include "walls/truss_macro_bas.h"
#include "widgets/picture_btn.h"
#include "widgets/status_bar.h"

IMPLEMENT_DYNAMIC(CRCmdTrussPlane, CRCommand)

namespace {

// The plain click of the surface picks.
constexpr UINT kTrussPlaneClick = 2;
// The point-buffer kinds of roof surfaces.
constexpr WORD kTrussPlaneSurfaceKindA = 8;
constexpr WORD kTrussPlaneSurfaceKindB = 9;
// The main frame's test flag whose values above 1 show the developer's trace boxes.
constexpr int kTrussPlaneTraceFlag = 40;
// Surfaces of this type (check box 1777 of the roof-plane dialog) take no truss macro.
constexpr int kSurfaceTypeNoMacro = 1;

// The boxes appear only when the host supplies a test-flag function and the flag is 2 or more.
void vTrussPlaneTrace(const char* psz) {
  const auto& fn = GetCommandHost().m_fnTestFlag;
  if (fn && fn(kTrussPlaneTraceFlag) > 1) nMessageBoxText(psz, MB_OK);
}

// The status bar's info pane stays hidden while a macro builds.
class CTrussPlaneInfoPaneOff {
 public:
  // These objects may nest: vBuildFromPoints holds one while nBuild makes another. The inner one
  // finds the pane already hidden and leaves it hidden; the outer one then restores the state from
  // before the build.
  CTrussPlaneInfoPaneOff() : m_pBar(CRStatusBar::pGetMain()) {
    if (m_pBar) {
      m_bWasVisible = m_pBar->bIsInfoVisible();
      m_pBar->vShowInfoPane(false);
    }
  }
  ~CTrussPlaneInfoPaneOff() {
    if (!m_pBar) return;
    m_pBar->vShowInfoPane(m_bWasVisible);
    m_pBar->vSetPaneText(0, CString());
  }
  CTrussPlaneInfoPaneOff(const CTrussPlaneInfoPaneOff&) = delete;
  CTrussPlaneInfoPaneOff& operator=(const CTrussPlaneInfoPaneOff&) = delete;

 private:
  CRStatusBar* m_pBar;
  bool m_bWasVisible = false;
};

// The document's roof planes set aside while temporary ones are built; put
// back whatever happens.
class CTrussPlaneAside {
 public:
  // Only the pointers move to m_saved, and the planes themselves live on. On destruction, whatever
  // is still in the document's list is taken out without being deleted, so the owner of temporary
  // planes must free them.
  explicit CTrussPlaneAside(CVogDoc& doc) : m_pPlanes(doc.pGetRoofPlaneAr()) {
    if (!m_pPlanes) return;
    m_saved.Append(*m_pPlanes);
    m_pPlanes->RemoveAll();
  }
  ~CTrussPlaneAside() {
    if (!m_pPlanes) return;
    m_pPlanes->RemoveAll();
    m_pPlanes->Append(m_saved);
  }
  CTrussPlaneAside(const CTrussPlaneAside&) = delete;
  CTrussPlaneAside& operator=(const CTrussPlaneAside&) = delete;

 private:
  CRRoofPlaneAr* m_pPlanes;
  CObArray m_saved;
};

void vTrussPlaneUpdateViews(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

}  // namespace

CRCmdTrussPlane::CRCmdTrussPlane(UINT nID) {
  vWriteLog(0, "CRCmdTrussPlane::CRCmdTrussPlane");
  m_nID = nID;
  // The trusses the macro lays must show.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) {
    bShowActiveItem(*pFrames, SHOW_TRUSSES);
    if (CVogDoc* p = pDoc()) pFrames->vUpdateAllViews(*p);
  }
  vShowTitle(nID);
  // The dialog opens from within the constructor, so the title and the truss display are set up
  // before it.
  vRunStep(EStep::kDialog);
}

CRCmdTrussPlane::~CRCmdTrussPlane() = default;

CVogDoc* CRCmdTrussPlane::pDoc() const { return pGetCommandDoc(); }

bool CRCmdTrussPlane::bInUse(UINT nID) const {
  if (nID == ID_CMD_ESCAPE) return true;
  if (nID == ID_CMD_STEP_BACK) return m_nStep >= static_cast<short>(EStep::kAskPoint);
  return false;
}

UINT CRCmdTrussPlane::nGetMessageID(UINT nID) const { return nID == ID_CMD_FUNCTION ? IDS_MACRO_FUNCTION_BUTTON : nID; }

// The kinds in the point buffer are shared state: they are cleared before the search so that no
// earlier filter counts, and again after it so that this one does not linger. The class code is
// tested as well, so a hit of another class gives null.
CRRoofSurface* CRCmdTrussPlane::pSurfaceAt(const CGPoint& pnt) const {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  if (!pBuffer) return nullptr;
  pBuffer->vClearKinds();
  pBuffer->vAddKind(kTrussPlaneSurfaceKindA);
  pBuffer->vAddKind(kTrussPlaneSurfaceKindB);
  CRObject* pObj = nullptr;
  short nCode = 0;
  const bool bFound = pBuffer->bFindObjAt(pnt, pObj, nCode);
  pBuffer->vClearKinds();
  return bFound && nCode == kClassRoofSurface ? dynamic_cast<CRRoofSurface*>(pObj) : nullptr;
}

void CRCmdTrussPlane::vAskSurface() {
  CVogView* pView = pActivePlanView();
  if (!pView || !pPlanLink()) return;
  CRInput* pInput = new CRInpPoint(IDS_TRUSS_PLANE_PROMPT_SURFACE, kTrussPlaneClick);
  // The function button, which starts the point entry by hand, is offered only when the macro can
  // work from points.
  if (m_pMacro && m_pMacro->nGetPointCount() > 0) pInput = new CRInpFunctionDecorator(pInput);
  pPlanLink()->vSetInput(pView, pInput, true);
  vGoTo(EStep::kSurface);
}

void CRCmdTrussPlane::vAskPoint() {
  CVogView* pView = pActivePlanView();
  if (!pView || !pPlanLink()) return;
  const CString sFormat = sLoadString(IDS_TRUSS_PLANE_PROMPT_POINT);
  // Numbers shown to the user start at 1: with two points entered the prompt asks for point 3. A
  // text without a percent sign falls back to the built-in format.
  const CString sPrompt = CString::Formatted(sFormat.Find('%') >= 0 ? sFormat.c_str() : "Point %d:", m_nPntCount + 1);
  pPlanLink()->vSetInput(pView, new CRInpPnt(sPrompt, kKindLength), true);
}

void CRCmdTrussPlane::vClosePicture() { m_wndPicture.reset(); }

void CRCmdTrussPlane::vDo() {
  vWriteLog(0, "CRCmdTrussPlane::vDo");
  CVogDoc* p = pDoc();
  switch (eGetStep<EStep>()) {
    case EStep::kDialog: {
      vTrussPlaneTrace("vSetMode");
      vTrussPlaneTrace("DoModal");
      std::unique_ptr<CRTrussMacroBas> pChosen;
      if (nRunTrussMacroDialog(p, 0, pChosen) != IDOK || !pChosen) {
        vEnd();
        return;
      }
      m_pMacro = std::move(pChosen);
      if (p) p->vSetChanged();
      vAskSurface();
      return;
    }
    case EStep::kSurface:
      vOnSurfaceClicked(LastEvent().pnt);
      return;
    case EStep::kManualSurface:
      vAskInput<CRInpPoint>(IDS_TRUSS_PLANE_PROMPT_SURFACE, kTrussPlaneClick);
      vGoTo(EStep::kManualSurfaceGiven);
      return;
    case EStep::kManualSurfaceGiven:
      m_pTargetSurface = pSurfaceAt(LastEvent().pnt);
      // The step does not change here, so after the message the next click is tried as a surface
      // again.
      if (!m_pTargetSurface) {
        nMessageBox(IDS_TRUSS_PLANE_NO_SURFACE, MB_OK);
        return;
      }
      vRunStep(EStep::kAskPoint);
      return;
    case EStep::kAskPoint:
      vAskPoint();
      vGoTo(EStep::kPointGiven);
      return;
    case EStep::kPointGiven: {
      const CGPoint pnt = LastEvent().pnt;
      m_apntPoints.push_back(pnt);
      ++m_nPntCount;
      vPutActiveInsertPnt(pnt);
      vStartBand(pnt);
      // For a macro that needs three points, counts 1 and 2 lead back to the prompt and count 3
      // starts the build.
      vRunStep(m_pMacro && m_nPntCount < m_pMacro->nGetPointCount() ? EStep::kAskPoint : EStep::kBuildFromPoints);
      return;
    }
    case EStep::kBuildFromPoints:
      vStopBand();
      vClosePicture();
      vBuildFromPoints();
      if (p) p->vRecalc(kRecalcLoads);
      // The surface and points are cleared but the macro stays, so the next surface can be clicked
      // without going through the dialog again.
      m_pTargetSurface = nullptr;
      m_nPntCount = 0;
      m_apntPoints.clear();
      vAskSurface();
      return;
  }
}

void CRCmdTrussPlane::vOnSurfaceClicked(const CGPoint& pnt) {
  CVogDoc* p = pDoc();
  CRRoofSurface* pSurface = pSurfaceAt(pnt);
  if (!p || !m_pMacro || !pSurface || pSurface->nGetSurfaceType() == kSurfaceTypeNoMacro) return;
  if (m_pMacro->bAcceptsSurface(*pSurface)) {
    m_pMacro->vSetSurface(pSurface);
    // The undo step is opened before the build changes anything and dropped again if nBuild does
    // not return 1, so a failed try leaves no empty step before the points are offered.
    vAddUndo();
    if (nBuild() == 1) {
      CObArray made;
      m_pMacro->vGetTrusses(made);
      bAskAtticBeams(*p, made);
      return;
    }
    p->vDropUndo();
  }
  m_pTargetSurface = pSurface;
  vStartPointEntry(false);
}

void CRCmdTrussPlane::vStartPointEntry(bool bForced) {
  // From kManualSurface on an entry is already running, so a further press of the function button
  // is ignored and does not wipe the points given so far.
  if (!m_pMacro || m_pMacro->nGetPointCount() <= 0 || m_nStep >= static_cast<short>(EStep::kManualSurface)) return;
  if (!bForced && nMessageBox(IDS_TRUSS_PLANE_ASK_POINTS, MB_YESNO) != IDYES) {
    m_pTargetSurface = nullptr;
    return;
  }
  if (CVogView* pView = pActivePlanView()) {
    m_wndPicture = std::make_unique<CRFloat>();
    if (!m_wndPicture->bCreate(pView, static_cast<UINT>(m_pMacro->nGetPictureId()))) m_wndPicture.reset();
  }
  m_nPntCount = 0;
  m_apntPoints.clear();
  // The function button comes without a clicked surface, so that route asks for one first. After a
  // surface click the target is already known and the points follow at once.
  vGoToQueued(bForced ? EStep::kManualSurface : EStep::kAskPoint);
}

void CRCmdTrussPlane::vOnFunction() { vStartPointEntry(true); }

int CRCmdTrussPlane::nBuild() {
  CVogDoc* p = pDoc();
  if (!p || !m_pMacro) return 0;
  const CTrussPlaneInfoPaneOff infoPane;
  // The first build passes null; later ones pass the macro itself as its own predecessor.
  // m_bFirstBuild is cleared only after a result of 1, and vAfterReload sets it again because the
  // earlier trusses may be gone.
  const int nResult = m_pMacro->vSetPrev(m_bFirstBuild ? nullptr : m_pMacro.get());
  m_pMacro->vEndRefresh();
  CObArray made;
  m_pMacro->vGetTrusses(made);
  m_pMacro->vBuild();
  vSettleMacroTrusses(*p, made, m_pMacro->m_bFitToLinks);
  if (nResult == 1) {
    m_bFirstBuild = false;
    p->vRecalc(kRecalcLoads);
    p->vSetChanged();
    vTrussPlaneUpdateViews(*p);
    if (CRKbpOrder* pOrder = p->pGetKbpOrder()) pOrder->vRebuild(p);
    return 1;
  }
  // A result other than 1 still counts as success unless the macro has m_bMustCreate set. A result
  // of 0 with the flag clear returns 1, so vOnSurfaceClicked keeps its undo step and does not ask
  // for points.
  return m_pMacro->m_bMustCreate ? 0 : 1;
}

void CRCmdTrussPlane::vBuildFromPoints() {
  CVogDoc* p = pDoc();
  if (!p || !m_pMacro || !m_pTargetSurface) return;
  const CTrussPlaneInfoPaneOff infoPane;
  vAddUndo();
  const double dLift = m_pTargetSurface->dGetBaseHeight(0);
  CObArray planes;
  {
    // The inner block sets how long the project's planes are away: the build sees only the
    // temporary planes, and the project's own return at the closing brace.
    const CTrussPlaneAside aside(*p);
    const bool bMade = m_pMacro->bCreatePlanes(m_apntPoints, m_pTargetSurface, planes);
    if (bMade && bAllPlanesValid(planes)) {
      CRRoofPlaneAr* pPlanes = p->pGetRoofPlaneAr();
      for (CObject* o : planes) {
        // The planes are raised by the base height of the clicked surface before they join the
        // document, so the recut and the build work at the final height.
        vLiftPlaneSurfaces(*o, dLift);
        if (pPlanes) pPlanes->Add(o);
      }
      if (pPlanes) pPlanes->vRecutSurfaces();
      auto* pFirst = static_cast<CRRoofPlane*>(planes[0]);
      m_pMacro->vSetSurface(pFirst->pGetSurface(0));
      nBuild();
      vUpdateDocSurfaces(*p);
      // The temporary planes go; the project's come back with the aside's end.
      if (pPlanes) pPlanes->RemoveAll();
    } else {
      p->vDropUndo();
    }
  }
  // Deleting waits until the aside has ended and the document's list no longer holds these planes.
  // The macro still points at a surface of the first one, so its surface is reset straight
  // afterwards.
  for (CObject* o : planes) delete o;
  m_pMacro->vSetSurface(nullptr);
}

// The target is a bare pointer that vBuildFromPoints reads after all points are in, so it must not
// be deleted in the meantime.
bool CRCmdTrussPlane::bMayDelete(CRObject* pObj) { return pObj != m_pTargetSurface; }

// Reloading replaces the project's objects, so both pointers to a surface are dropped beforehand.
void CRCmdTrussPlane::vBeforeReload() {
  m_pTargetSurface = nullptr;
  if (m_pMacro) m_pMacro->vSetSurface(nullptr);
}

void CRCmdTrussPlane::vAfterReload() {
  m_bFirstBuild = true;
  if (m_nStep < static_cast<short>(EStep::kAskPoint)) return;
  // The points were entered on a surface that the undo took.
  vStopBand();
  m_apntPoints.clear();
  m_nPntCount = 0;
  vRunStep(EStep::kManualSurface);
}

void CRCmdTrussPlane::vStepBack() {
  if (m_nStep < static_cast<short>(EStep::kAskPoint)) return;
  // With two points entered, stepping back leaves one, draws the band from it and asks for point 2
  // again. With none left to drop, it goes back to choosing the surface.
  if (m_nPntCount > 0) {
    m_apntPoints.pop_back();
    --m_nPntCount;
    if (m_nPntCount > 0)
      vStartBand(m_apntPoints.back());
    else
      vStopBand();
    vGoTo(EStep::kAskPoint);
  } else {
    vGoTo(EStep::kManualSurface);
    m_pTargetSurface = nullptr;
  }
  vDo();
}

// Escape works in two stages: during point entry it discards the points and asks for a surface
// again, and only from an earlier step does it end the command.
void CRCmdTrussPlane::vOnEscape() {
  if (m_nStep < static_cast<short>(EStep::kAskPoint)) {
    vClosePicture();
    vEnd();
    return;
  }
  vStopBand();
  m_apntPoints.clear();
  m_nPntCount = 0;
  vGoTo(EStep::kManualSurface);
  m_pTargetSurface = nullptr;
  vDo();
}

void CRCmdTrussPlane::vTerminate() {
  vClosePicture();
  vStopBand();
  m_pMacro.reset();
}

void vAddTrussMacroCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdTrussPlane>(table, ID_CMD_TRUSS_PLANE); }
