#include "commands/engine.h"

#include "commands/build_tools.h"
#include "commands/clipboard.h"
#include "commands/cmd_3d_object.h"
#include "commands/cmd_arc.h"
#include "commands/cmd_camera.h"
#include "commands/cmd_circle.h"
#include "commands/cmd_distance.h"
#include "commands/cmd_group.h"
#include "commands/cmd_help_lines.h"
#include "commands/cmd_layout_grid.h"
#include "commands/cmd_line.h"
#include "commands/cmd_mline.h"
#include "commands/cmd_move_multi.h"
#include "commands/cmd_polygon.h"
#include "commands/cmd_rectangle.h"
#include "commands/cmd_section.h"
#include "commands/cmd_sel.h"
#include "commands/cmd_split.h"
#include "commands/cmd_symbol.h"
#include "commands/cmd_text.h"
#include "commands/cmd_wall_dims.h"
#include "commands/command.h"
#include "commands/context_menu.h"
#include "commands/edit_commands.h"
#include "commands/input.h"
#include "commands/menu_rules.h"
#include "commands/plan_link.h"
#include "commands/surface_mode.h"
#include "document/doc_frames.h"
#include "document/undo.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "roof/roof_plane.h"
#include "util/format.h"
#include "util/log.h"
#include "walls/wall.h"

namespace {

FnRoofAreaAnalysis g_pfnRoofAreaAnalysis = nullptr;

// The test flag that shows a trace box when the truss-plane command is cancelled.
constexpr int kTraceFlag = 40;

}  // namespace

CRCommandEngine& GetCommandEngine() {
  static CRCommandEngine s_engine;
  return s_engine;
}

CRCommandHost& GetCommandHost() { return GetCommandEngine(); }

FnRoofAreaAnalysis pSetRoofAreaAnalysisHook(FnRoofAreaAnalysis fn) {
  FnRoofAreaAnalysis pOld = g_pfnRoofAreaAnalysis;
  g_pfnRoofAreaAnalysis = fn;
  return pOld;
}

namespace {

// The trusses by roof areas look for areas between the walls and under the
// roof planes: without both, or in floor mode, there is nothing to look at.
bool bRoofAreasRunnable(UINT nID) {
  if (!bNotFloorMode(nID)) return false;
  CVogDoc* pDoc = pGetCommandDoc();
  return pDoc->pGetWallAr() && pDoc->pGetWallAr()->GetSize() > 0 && pDoc->pGetRoofPlaneAr() &&
         pDoc->pGetRoofPlaneAr()->GetSize() > 0;
}

}  // namespace

CRCommandEngine::CRCommandEngine() {
  m_pCommand = new CRCommand;
  vAddStepCommands(m_table);
  vAddInputCommands(m_table);
  vAddSelectionCommands(m_table);
  vAddEditCommands(m_table);
  vAddLineCommands(m_table);
  vAdd3DObjectCommands(m_table);
  vAddGroupCommands(m_table);
  vAddMLineCommands(m_table);
  vAddPolygonCommand(m_table);
  vAddTextCommand(m_table);
  vAddArcCommand(m_table);
  vAddRectangleCommand(m_table);
  vAddLayoutGridCommand(m_table);
  vAddRoofSectionCommand(m_table);
  vAddHelpLineCommands(m_table);
  vAddWallDimCommand(m_table);
  vAddSplitCommand(m_table);
  vAddSymbolCommands(m_table);
  vAddMoveMultiCommand(m_table);
  vAddDistanceCommand(m_table);
  vAddCameraCommand(m_table);
  vAddCircleCommands(m_table);
  vAddKindCommands(m_table);
  vAddSurfaceModeCommands(m_table);
  m_table.vAdd(ID_CMD_CANCEL, [this](const CRInputEvent&) { vCancelCommand(); });
  m_table.vAdd(
      ID_CMD_CANCEL_ROOF_AREAS,
      [this](const CRInputEvent&) {
        vCancelCommand();
        if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && g_pfnRoofAreaAnalysis) g_pfnRoofAreaAnalysis(pDoc);
      },
      &bRoofAreasRunnable, &bIsCurrentCommand);
  m_table.vSetReason(ID_CMD_CANCEL_ROOF_AREAS, [](UINT nID) {
    return pGetCommandDoc() && !bRoofAreasRunnable(nID) ? sLoadString(IDS_ROOF_AREAS_NEED_ROOF) : CString();
  });
  // When the object menus offer the commands of this library.
  vAddEditMenuRules(GetMenuRules());
  vAddGroupMenuRules(GetMenuRules());
  vAddMLineMenuRules(GetMenuRules());
  // Last: the tools of the range that have a command of their own come before it.
  vAddBuildTools(m_table);
}

CRCommandEngine::~CRCommandEngine() {
  delete m_pCommand;
  delete m_pReloadCommand;
}

void CRCommandEngine::vSetCommand(CRCommand* pCommand) {
  vEnsureInputFilter();
  // A command replaced while it holds undo back (its object half entered and
  // then left as it was) gives the permission up with its end; a command
  // taking over that holds it already (it cleared it while being made) keeps it.
  const bool bReleased = m_pCommand && m_pCommand->bHoldsUndo() && !(pCommand && pCommand->bHoldsUndo());
  delete m_pCommand;
  if (bReleased)
    if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->m_bUndoAllowed = 1;
  m_pCommand = pCommand ? pCommand : new CRCommand;
  CVogView* pView = pActivePlanView();
  m_pCommand->vSetView(pView);
  if (pView) {
    CRInput* pInput = pPlanLink()->pGetInput(pView);
    if (pInput && pInput->bIsPntInput()) m_pCommand->vEnableMarker();
  }
}

CRCommand* CRCommandEngine::pSwapCommand(CRCommand* pCommand) {
  CRCommand* pOld = m_pCommand;
  m_pCommand = pCommand ? pCommand : new CRCommand;
  return pOld;
}

void CRCommandEngine::vEndTempTool() {
  if (CVogView* pView = pActivePlanView())
    if (CRInput* pInput = pPlanLink()->pGetInput(pView)) pInput->vEndTempTool();
}

namespace {

// What went wrong, as the user is told; empty for a fault that has told the
// user itself (dialog data validation).
bool bFaultText(const std::exception_ptr& pFault, CString& sText) {
  try {
    std::rethrow_exception(pFault);
  } catch (const CUserException&) {
    return false;
  } catch (const CException& e) {
    e.GetErrorMessage(sText);
  } catch (const std::exception& e) {
    sText = e.what();
  } catch (...) {
  }
  if (sText.IsEmpty()) sText = "an error of an unknown kind";
  return true;
}

// The counter of the events being routed, kept right when a step throws.
class CREventDepth {
 public:
  explicit CREventDepth(int& nDepth) : m_nDepth(nDepth) { ++m_nDepth; }
  ~CREventDepth() { --m_nDepth; }
  CREventDepth(const CREventDepth&) = delete;
  CREventDepth& operator=(const CREventDepth&) = delete;

 private:
  int& m_nDepth;
};

}  // namespace

bool CRCommandEngine::bOnEvent(const CRInputEvent& ev) {
  m_bMenuClosed = 0;
  if (m_nEventDepth > 0) {
    const CREventDepth depth(m_nEventDepth);
    return m_table.bRun(ev);
  }
  CVogDoc* pDoc = pGetCommandDoc();
  const void* pMark = pDoc ? pDoc->m_pData->m_Undo.pGetMark() : nullptr;
  try {
    const CREventDepth depth(m_nEventDepth);
    return m_table.bRun(ev);
  } catch (...) {
    vEndFaultedCommand(std::current_exception(), pDoc, pMark);
    return true;
  }
}

void CRCommandEngine::vEndFaultedCommand(const std::exception_ptr& pFault, CVogDoc* pDoc, const void* pUndoMark) {
  CString sWhat;
  const bool bTell = bFaultText(pFault, sWhat);
  vWriteLog(kLogLevelHigh, "A command step failed: " + sWhat);
  // The command ends. Its own ending may fail as well; what it posted was its own.
  try {
    m_pCommand->vTerminate();
  } catch (...) {
    vWriteLog(kLogLevelHigh, "The failed command could not end cleanly");
  }
  vClearPosted();
  vSetCommand(nullptr);
  try {
    vCancelCommand();
  } catch (...) {
    vSetCommand(nullptr);
  }
  // The step's undo points are taken back in the project it began in, when that is still open.
  int nTaken = 0;
  bool bRestored = true;
  if (pDoc && pDoc == pGetCommandDoc()) {
    pDoc->m_bUndoAllowed = 1;
    try {
      nTaken = pDoc->m_pData->m_Undo.nUndoToMark(pUndoMark);
      if (nTaken > 0) pDoc->vAfterUndo();
    } catch (...) {
      bRestored = false;
      vWriteLog(kLogLevelHigh, "The failed step could not be taken back");
    }
    if (nTaken == 0 || !bRestored)
      if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  }
  if (!bTell) return;
  CString sText;
  sText.Format(nTaken > 0 && bRestored ? IDS_COMMAND_FAULT_UNDONE : IDS_COMMAND_FAULT_KEPT, sWhat);
  nMessageBoxText(sText, MB_OK | MB_ICONWARNING);
}

void CRCommandEngine::vCancelCommand() {
  if (m_pCommand->m_nID == ID_CMD_TRUSS_PLANE && m_fnTestFlag && m_fnTestFlag(kTraceFlag) > 1)
    nMessageBoxText("Avbryter kommandot");
  m_pCommand->vTerminate();
  m_nSelMode = 0;
  CVogDoc* pDoc = pGetCommandDoc();
  CVogView* pView = pActivePlanView();
  if (pDoc && pDoc->m_pSelection && pDoc->m_pSelection->GetSize() > 0) {
    m_bMenuClosed = 0;
    if (pView) {
      pPlanLink()->vWithClientDC(pView, [&](CDC& dc, const CRDrawView& view) {
        CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
        pDoc->m_pSelection->vDraw(&dc, &ctx, 0, 0);
      });
    }
    pDoc->m_pSelection->vRemoveAll();
  }
  if (pView) {
    pPlanLink()->vSetInput(pView, new CRInput(true), true);
    vSetCommand(new CRCmdSel(ID_CMD_SELECT));
  }
}

void CRCommandEngine::vStartCommand(UINT nID, bool bRestarting, const std::function<CRCommand*()>& fnCreate) {
  if (!bRestarting && m_pCommand->m_nID == nID) return;
  m_pCommand->vTerminate();
  vSetCommand(fnCreate());
}

void CRCommandEngine::vOnClose() {
  m_pCommand->vOnClose();
  vSetCommand(new CRCommand);
  // The paste buffer belongs to the main window that closes.
  GetPasteBuffer().vClear();
}

void CRCommandEngine::vBeforeReload() {
  m_pCommand->vBeforeReload();
  delete m_pReloadCommand;
  m_pReloadCommand = pSwapCommand(new CRCommand);
  m_pReloadView = pActivePlanView();
  m_pReloadInput = m_pReloadView ? pPlanLink()->pSwapInput(m_pReloadView, new CRInput(false)) : nullptr;
}

void CRCommandEngine::vAfterReload() {
  if (!m_pReloadCommand) return;
  delete pSwapCommand(m_pReloadCommand);
  m_pReloadCommand = nullptr;
  if (CRPlanLink* pLink = pPlanLink(); m_pReloadView && pLink) delete pLink->pSwapInput(m_pReloadView, m_pReloadInput);
  m_pReloadView = nullptr;
  m_pReloadInput = nullptr;
  m_pCommand->vAfterReload();
  if (m_pCommand->bNeedsRefresh()) m_pCommand->vRefresh();
}

void CRCommandEngine::vOnViewDeactivated() { m_pCommand->vOnDeactivate(); }

void CRCommandEngine::vOnViewActivated(CVogView* pView) {
  CVogView* pOwn = m_pCommand->pGetView();
  CRPlanLink* pLink = pPlanLink();
  if (!pOwn || !pView || pOwn == pView || !pLink) return;
  // The command's window may have closed meanwhile: then it has no input to reset.
  if (pLink->bViewExists(pOwn)) pLink->vSetInput(pOwn, new CRInput(true), true);
  m_pCommand->vOnViewSwitch();
}

// Defined beside the commands it ends (the host's own file knows none of them).
void CRCommandHost::vTerminateIn(CRCommand& command, CVogDoc& doc) {
  // Restored also when the command throws while it ends.
  struct CREndingDocRestore {
    CVogDoc*& rEnding;
    CVogDoc* pOuter;
    ~CREndingDocRestore() { rEnding = pOuter; }
  } restore{m_pEndingDoc, m_pEndingDoc};
  m_pEndingDoc = &doc;
  command.vTerminate();
}
