#include "commands/engine.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "commands/cmd_sel.h"
#include "commands/command.h"
#include "commands/input.h"
#include "commands/menu_ids.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "widgets/status_bar.h"

namespace {

FnAddUndo g_pfnAddUndo = nullptr;
FnRoofAreaAnalysis g_pfnRoofAreaAnalysis = nullptr;

// Common settings: the roof-surface colour mode and the floor mode (1: floor).
constexpr int kSettingSurfaceMode = 208;
constexpr int kSettingFloorMode = 245;

// The class code of the selection command (CRCmdSel).
constexpr short kCodeCmdSel = 69;

// The test flag that shows a trace box when the truss-plane command is cancelled.
constexpr int kTraceFlag = 40;

// Posted ids come before the next mouse or key event, as posted messages come
// before input: a step posted by a button press runs before the release is
// handled, so the release cannot change what the press left in the input.
class CRPostedFirst : public QObject {
 public:
  explicit CRPostedFirst(CRCommandEngine& engine) : m_engine(engine) {}

 protected:
  bool eventFilter(QObject* pReceiver, QEvent* pEvent) override {
    // The key-up of Esc in the plan view after a pop-up menu closed only ends that state.
    if (pEvent->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape &&
        m_engine.m_bMenuClosed) {
      CVogView* pView = pActivePlanView();
      if (pView && TRService<CRPlanLink>::Get()->bIsViewObject(pView, pReceiver)) m_engine.bEndClosedMenu();
    }
    switch (pEvent->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (m_engine.nPendingCount() > 0 && !m_bDraining) {
          m_bDraining = true;
          m_engine.nProcessPosted();
          m_bDraining = false;
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  CRCommandEngine& m_engine;
  bool m_bDraining = false;
};

}  // namespace

CVogView* pActivePlanView() {
  CRPlanLink* pLink = TRService<CRPlanLink>::Get();
  return pLink ? pLink->pGetActiveView() : nullptr;
}

CRCommandEngine& GetCommandEngine() {
  static CRCommandEngine s_engine;
  return s_engine;
}

CVogDoc* pGetCommandDoc() {
  if (CVogView* pView = pActivePlanView())
    if (CVogDoc* pDoc = TRService<CRPlanLink>::Get()->pGetDocument(pView)) return pDoc;
  return pGetCurrentDoc();
}

void vSetDocSelection(CVogDoc* pDoc, CRSelAr* pSelection) {
  if (!pDoc) {
    delete pSelection;
    return;
  }
  if (pDoc->m_pSelection != pSelection) delete pDoc->m_pSelection;
  pDoc->m_pSelection = pSelection;
}

FnRoofAreaAnalysis pSetRoofAreaAnalysisHook(FnRoofAreaAnalysis fn) {
  FnRoofAreaAnalysis pOld = g_pfnRoofAreaAnalysis;
  g_pfnRoofAreaAnalysis = fn;
  return pOld;
}

FnAddUndo pSetAddUndoHook(FnAddUndo fn) {
  FnAddUndo pOld = g_pfnAddUndo;
  g_pfnAddUndo = fn;
  return pOld;
}

void vAddDocUndo(CVogDoc* pDoc, UINT nID, int nKind) {
  if (pDoc && g_pfnAddUndo) g_pfnAddUndo(pDoc, nID, nKind);
}

CRCommandEngine::CRCommandEngine() : m_pCommand(new CRCommand) {}

CRCommandEngine::~CRCommandEngine() {
  delete m_pCommand;
  delete m_pReloadCommand;
}

void CRCommandEngine::vSetCommand(CRCommand* pCommand) {
  vEnsureInputFilter();
  delete m_pCommand;
  m_pCommand = pCommand ? pCommand : new CRCommand;
  CVogView* pView = pActivePlanView();
  m_pCommand->vSetView(pView);
  if (pView) {
    CRInput* pInput = TRService<CRPlanLink>::Get()->pGetInput(pView);
    if (pInput && pInput->bIsPntInput()) m_pCommand->vEnableMarker();
  }
}

CRCommand* CRCommandEngine::pSwapCommand(CRCommand* pCommand) {
  CRCommand* pOld = m_pCommand;
  m_pCommand = pCommand ? pCommand : new CRCommand;
  return pOld;
}

void CRCommandEngine::vEnsureInputFilter() {
  QCoreApplication* pApp = QCoreApplication::instance();
  if (!pApp || m_pInputFilter) return;
  m_pInputFilter = new CRPostedFirst(*this);
  m_pInputFilter->setParent(pApp);
  pApp->installEventFilter(m_pInputFilter);
}

void CRCommandEngine::vPostCommand(UINT nID) {
  m_posted.push_back(nID);
  vEnsureInputFilter();
  QCoreApplication* pApp = QCoreApplication::instance();
  if (m_bDrainScheduled || !pApp) return;
  m_bDrainScheduled = true;
  QTimer::singleShot(0, QCoreApplication::instance(), [this]() {
    m_bDrainScheduled = false;
    nProcessPosted();
  });
}

int CRCommandEngine::nProcessPosted() {
  int n = 0;
  while (!m_posted.empty()) {
    const UINT nID = m_posted.front();
    m_posted.pop_front();
    ++n;
    if (m_fnDispatch)
      m_fnDispatch(nID);
    else
      bOnCommand(nID);
  }
  return n;
}

bool CRCommandEngine::bOnCommand(UINT nID) {
  m_bMenuClosed = 0;
  switch (nID) {
    case ID_CMD_NEXT_STEP:
    case ID_CMD_RETURN:
    case ID_CMD_ESCAPE:
    case ID_CMD_STEP_BACK:
    case ID_CMD_TOGGLE:
    case ID_CMD_FUNCTION:
      vRunStep(nID);
      return true;
    case ID_COORD_ABSOLUTE:
      vSetCoordMode(0);
      return true;
    case ID_COORD_RELATIVE:
      vSetCoordMode(1);
      return true;
    case ID_COORD_POLAR:
      vSetCoordMode(2);
      return true;
    case ID_CMD_CANCEL:
      vCancelCommand();
      return true;
    case ID_CMD_CANCEL_ROOF_AREAS:
      vCancelCommand();
      if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && g_pfnRoofAreaAnalysis) g_pfnRoofAreaAnalysis(pDoc);
      return true;
    case ID_CMD_SELECT:
      vStartSelection();
      return true;
    case ID_SELECT_ALL:
    case ID_SELECT_ALL_TRUSSES:
      vSelectAllShown(nID == ID_SELECT_ALL_TRUSSES);
      return true;
    case ID_CMD_SELECT_AREA:
      m_pCommand->vTerminate();
      m_nSelMode = 2;
      vSetCommand(new CRCmdSelArea(ID_CMD_SELECT_AREA));
      return true;
    case ID_SURFACE_MODE_OFF:
    case ID_SURFACE_MODE_ON:
    case ID_SURFACE_MODE_SWITCH:
      if (CVogDoc* pDoc = pGetCommandDoc()) {
        int nMode = nID == ID_SURFACE_MODE_ON ? 1 : 0;
        if (nID == ID_SURFACE_MODE_SWITCH) nMode = pDoc->nGetCommonShort(kSettingSurfaceMode) == 1 ? 0 : 1;
        pDoc->vSetCommonShort(kSettingSurfaceMode, nMode);
      }
      return true;
    case ID_KIND_ALL:
      m_nKindFilter = 0;
      if (m_nPendingCommand) vPostCommand(m_nPendingCommand);
      return true;
    default:
      break;
  }
  if (const short nCode = nKindItemCode(nID)) {
    m_nKindFilter = nCode;
    if (m_nPendingCommand) vPostCommand(m_nPendingCommand);
    return true;
  }
  if (nID >= ID_BUILD_FIRST && nID <= ID_BUILD_LAST) {
    // The building commands of this range that have no command here yet run the inert command.
    vStartCommand(nID, false, []() { return new CRCommand; });
    return true;
  }
  return false;
}

void CRCommandEngine::vStartSelection() {
  m_pCommand->vTerminate();
  m_nSelMode = 1;
  vSetCommand(new CRCmdSel(ID_CMD_SELECT));
}

void CRCommandEngine::vSelectAllShown(bool bTrussesOnly) {
  if (nGetClassCode(m_pCommand) != kCodeCmdSel) vStartSelection();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  if (bTrussesOnly)
    pDoc->vSelectAllTrusses();
  else
    pDoc->vSelectAll();
  vRefreshDocViews(pDoc);
  vSelectInLists(pDoc);
}

void CRCommandEngine::vRunStep(UINT nID) {
  CRCommand* pCommand = m_pCommand;
  switch (nID) {
    case ID_CMD_NEXT_STEP:
      pCommand->vDo();
      break;
    case ID_CMD_RETURN:
      pCommand->vOnReturn();
      break;
    case ID_CMD_ESCAPE:
      pCommand->vOnEscape();
      break;
    case ID_CMD_STEP_BACK:
      pCommand->vStepBack();
      break;
    case ID_CMD_TOGGLE:
      pCommand->vSetToggle(pCommand->bGetToggle() ? 0 : 1);
      break;
    case ID_CMD_FUNCTION:
      if (CVogView* pView = pActivePlanView())
        if (CRInput* pInput = TRService<CRPlanLink>::Get()->pGetInput(pView)) pInput->vOnFunction();
      break;
    default:
      break;
  }
}

void CRCommandEngine::vSetCoordMode(int nMode) {
  m_pCommand->vSetCoordMode(nMode);
  if (CVogView* pView = pActivePlanView())
    if (CRInput* pInput = TRService<CRPlanLink>::Get()->pGetInput(pView)) pInput->vSetCoordMode(nMode);
  if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->m_nCoordMode = static_cast<short>(nMode);
}

void CRCommandEngine::vOnComboSelect() {
  m_pCommand->vOnComboSelect();
  if (m_pToolEntry) m_pToolEntry->vFocusCombo();
}

bool CRCommandEngine::bHandlesUpdate(UINT nID) const {
  switch (nID) {
    case ID_CMD_RETURN:
    case ID_CMD_ESCAPE:
    case ID_CMD_STEP_BACK:
    case ID_CMD_TOGGLE:
    case ID_COORD_ABSOLUTE:
    case ID_COORD_RELATIVE:
    case ID_COORD_POLAR:
    case ID_CMD_SELECT:
    case ID_CMD_SELECT_AREA:
    case ID_SURFACE_MODE_OFF:
    case ID_SURFACE_MODE_ON:
    case ID_SURFACE_MODE_SWITCH:
    case ID_CMD_CANCEL_ROOF_AREAS:
      return true;
    default:
      return nID >= ID_BUILD_FIRST && nID <= ID_BUILD_LAST;
  }
}

bool CRCommandEngine::bIsEnabled(UINT nID) const {
  switch (nID) {
    case ID_CMD_RETURN:
    case ID_CMD_ESCAPE:
    case ID_CMD_STEP_BACK:
    case ID_CMD_TOGGLE:
      return m_pCommand->bInUse(nID);
    case ID_COORD_ABSOLUTE:
    case ID_COORD_RELATIVE:
    case ID_COORD_POLAR:
    case ID_CMD_SELECT:
    case ID_CMD_SELECT_AREA:
      return pGetCommandDoc() != nullptr;
    case ID_SURFACE_MODE_OFF:
    case ID_SURFACE_MODE_ON:
    case ID_CMD_CANCEL_ROOF_AREAS: {
      const CVogDoc* pDoc = pGetCommandDoc();
      return pDoc && pDoc->nGetCommonShort(kSettingFloorMode) != 1;
    }
    case ID_SURFACE_MODE_SWITCH:
      return true;
    default:
      return nID >= ID_BUILD_FIRST && nID <= ID_BUILD_LAST;
  }
}

bool CRCommandEngine::bIsChecked(UINT nID) const {
  const CVogDoc* pDoc = pGetCommandDoc();
  switch (nID) {
    case ID_CMD_TOGGLE:
      return m_pCommand->bInUse(nID) && m_pCommand->bGetToggle();
    case ID_COORD_ABSOLUTE:
      return pDoc && pDoc->m_nCoordMode == 0;
    case ID_COORD_RELATIVE:
      return pDoc && pDoc->m_nCoordMode == 1;
    case ID_COORD_POLAR:
      return pDoc && pDoc->m_nCoordMode == 2;
    case ID_CMD_SELECT:
    case ID_CMD_SELECT_AREA:
    case ID_CMD_CANCEL_ROOF_AREAS:
      return pDoc && m_pCommand->m_nID == nID;
    case ID_SURFACE_MODE_OFF:
      return pDoc && pDoc->nGetCommonShort(kSettingSurfaceMode) == 0;
    case ID_SURFACE_MODE_ON:
    case ID_SURFACE_MODE_SWITCH:
      return pDoc && pDoc->nGetCommonShort(kSettingSurfaceMode) == 1;
    default:
      return nID >= ID_BUILD_FIRST && nID <= ID_BUILD_LAST && m_pCommand->m_nID == nID;
  }
}

bool CRCommandEngine::bEndClosedMenu() {
  if (!m_bMenuClosed) return false;
  CVogDoc* pDoc = pGetCommandDoc();
  CVogView* pView = pActivePlanView();
  if (pDoc && pDoc->m_pSelection) {
    if (pView) {
      TRService<CRPlanLink>::Get()->vWithClientDC(pView, [&](CDC& dc, const CRDrawView& view) {
        CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
        pDoc->m_pSelection->vDraw(&dc, &ctx, 0, 0);
      });
    }
    pDoc->m_pSelection->vRemoveAll();
  }
  m_bMenuClosed = 0;
  return true;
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
      TRService<CRPlanLink>::Get()->vWithClientDC(pView, [&](CDC& dc, const CRDrawView& view) {
        CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
        pDoc->m_pSelection->vDraw(&dc, &ctx, 0, 0);
      });
    }
    pDoc->m_pSelection->vRemoveAll();
  }
  if (pView) {
    TRService<CRPlanLink>::Get()->vSetInput(pView, new CRInput(true), true);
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
}

void CRCommandEngine::vBeforeReload() {
  m_pCommand->vBeforeReload();
  delete m_pReloadCommand;
  m_pReloadCommand = pSwapCommand(new CRCommand);
  m_pReloadView = pActivePlanView();
  m_pReloadInput =
      m_pReloadView ? TRService<CRPlanLink>::Get()->pSwapInput(m_pReloadView, new CRInput(false)) : nullptr;
}

void CRCommandEngine::vAfterReload() {
  if (!m_pReloadCommand) return;
  delete pSwapCommand(m_pReloadCommand);
  m_pReloadCommand = nullptr;
  if (CRPlanLink* pLink = TRService<CRPlanLink>::Get(); m_pReloadView && pLink)
    delete pLink->pSwapInput(m_pReloadView, m_pReloadInput);
  m_pReloadView = nullptr;
  m_pReloadInput = nullptr;
  m_pCommand->vAfterReload();
  if (m_pCommand->bNeedsRefresh()) m_pCommand->vRefresh();
}

void CRCommandEngine::vOnViewDeactivated() { m_pCommand->vOnDeactivate(); }

void CRCommandEngine::vOnViewActivated(CVogView* pView) {
  CVogView* pOwn = m_pCommand->pGetView();
  CRPlanLink* pLink = TRService<CRPlanLink>::Get();
  if (!pOwn || !pView || pOwn == pView || !pLink) return;
  // The command's window may have closed meanwhile: then it has no input to reset.
  if (pLink->bViewExists(pOwn)) pLink->vSetInput(pOwn, new CRInput(true), true);
  m_pCommand->vOnViewSwitch();
}

CString CRCommandEngine::sGetPrompt() const { return m_pToolEntry ? m_pToolEntry->sGetPromptText() : m_sPrompt; }

void CRCommandEngine::vSetPrompt(const CString& sText) {
  m_sPrompt = sText;
  if (m_pToolEntry) m_pToolEntry->vSetPromptText(sText);
}

void CRCommandEngine::vSetTitle(const CString& sMenuText) {
  m_sTitle = sMenuText;
  if (m_pToolEntry) m_pToolEntry->vSetPrompt(sMenuText);
}

void CRCommandEngine::vShowFunctionButton(bool bShow) {
  if (m_pToolEntry) m_pToolEntry->vShowButton(ID_CMD_FUNCTION, !bShow);
}

void CRCommandEngine::vSetPaneText(int nPane, const CString& sText) {
  if (nPane < 0 || nPane > 3) return;
  m_sPanes[nPane] = sText;
  // Kept here too, so a frame made later shows it.
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vSetPaneText(nPane, sText);
}

CString CRCommandEngine::sGetPaneText(int nPane) const {
  return nPane >= 0 && nPane <= 3 ? m_sPanes[nPane] : CString();
}

bool CRCommandEngine::bIsKeyDown(UINT nVirtualKey) const {
  if (m_fnKeyDown) return m_fnKeyDown(nVirtualKey);
  if (!QCoreApplication::instance()) return false;
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  switch (nVirtualKey) {
    case VK_MENU:
      return mods & Qt::AltModifier;
    case VK_SHIFT:
      return mods & Qt::ShiftModifier;
    case VK_CONTROL:
      return mods & Qt::ControlModifier;
    default:
      return false;
  }
}

CSize CRCommandEngine::szMainWindow() const {
  if (m_fnMainWindowSize) return m_fnMainWindowSize();
  if (auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance()))
    if (QWidget* pWindow = pApp->activeWindow())
      return CSize(pWindow->frameGeometry().width(), pWindow->frameGeometry().height());
  return CSize();
}

void CRCommandEngine::vSelectInLists(CVogDoc* pDoc) {
  // Waits for the list forms of the child frames (the truss list); until then nothing is shown there.
  if (m_fnSelectInLists && pDoc && pDoc->m_pSelection) m_fnSelectInLists(pDoc, *pDoc->m_pSelection);
}
