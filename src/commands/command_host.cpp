/*
 * Queues events for the current command and runs them in the order posted, each through the
 * installed dispatcher or, without one, through bOnEvent. A post starts a zero-delay timer that
 * empties the queue once control is back in the event loop; an application-wide event filter
 * empties it sooner when a mouse or key event arrives first. The free functions find the view,
 * snap buffer and project that commands work on. The rest keeps prompt, title and pane texts on
 * the host, so they outlast the widgets that show them.
 */
#include "commands/command_host.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "platform/keys.h"
#include "shell/current_doc.h"
#include "widgets/status_bar.h"

namespace {

FnAddUndo g_pfnAddUndo = nullptr;

// Posted events come before the next mouse or key event, as posted messages
// come before input: a step posted by a button press runs before the release
// is handled, so the release cannot change what the press left in the input.
class CRPostedFirst : public QObject {
 public:
  explicit CRPostedFirst(CRCommandHost& host) : m_host(host) {}

 protected:
  // Returns false on every path, so the receiver still gets its event, after the queue has been
  // emptied.
  bool eventFilter(QObject* pReceiver, QEvent* pEvent) override {
    // The key-up of Esc in the plan view after a pop-up menu closed only ends that state.
    if (pEvent->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape &&
        m_host.m_bMenuClosed) {
      CVogView* pView = pActivePlanView();
      // The receiver test leaves the closed-menu state alone when Esc is released in some other
      // window. pPlanLink() cannot be null here, because pActivePlanView found a view through it.
      if (pView && pPlanLink()->bIsViewObject(pView, pReceiver)) m_host.bEndClosedMenu();
    }
    switch (pEvent->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // If a posted step runs a nested event loop, that loop's input passes through here too;
        // m_bDraining keeps it from starting a second drain inside the first.
        if (m_host.nPendingCount() > 0 && !m_bDraining) {
          m_bDraining = true;
          m_host.nProcessPosted();
          m_bDraining = false;
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  CRCommandHost& m_host;
  bool m_bDraining = false;
};

}  // namespace

CVogView* pActivePlanView() {
  CRPlanLink* pLink = pPlanLink();
  return pLink ? pLink->pGetActiveView() : nullptr;
}

CRPntBuffer* pActivePntBuffer() {
  CVogView* pView = pActivePlanView();
  return pView ? pPlanLink()->pGetPntBuffer(pView) : nullptr;
}

// Falls back to the unsnapped point when there is no buffer or bSnapPnt answers false; only a true
// answer lets its output be used.
CGPoint pntSnappedToDrawing(const CGPoint& pnt) {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  CGPoint snapped;
  return pBuffer && pBuffer->bSnapPnt(pnt, snapped) ? snapped : pnt;
}

CVogDoc* pGetCommandDoc() {
  if (CVogDoc* pEnding = GetCommandHost().pGetEndingDoc()) return pEnding;
  if (CVogView* pView = pActivePlanView())
    if (CVogDoc* pDoc = pPlanLink()->pGetDocument(pView)) return pDoc;
  return pGetCurrentDoc();
}

// Takes ownership in every case: without a document the selection is deleted at once, so the
// caller must not use it afterwards.
void vSetDocSelection(CVogDoc* pDoc, CRSelAr* pSelection) {
  if (!pDoc) {
    delete pSelection;
    return;
  }
  // Setting the selection the document already holds must not delete it, or the next line would
  // store a dangling pointer.
  if (pDoc->m_pSelection != pSelection) delete pDoc->m_pSelection;
  pDoc->m_pSelection = pSelection;
}

// Returns the previous hook so that a caller can put it back; passing null turns recording off.
FnAddUndo pSetAddUndoHook(FnAddUndo fn) {
  FnAddUndo pOld = g_pfnAddUndo;
  g_pfnAddUndo = fn;
  return pOld;
}

void vAddDocUndo(CVogDoc* pDoc, UINT nID, int nKind) {
  if (pDoc && g_pfnAddUndo) g_pfnAddUndo(pDoc, nID, nKind);
}

bool bHasCommandDoc(UINT) { return pGetCommandDoc() != nullptr; }

bool bNotFloorMode(UINT) {
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc && pDoc->nGetCommonShort(kCommonShortFloorMode) != 1;
}

CRCommandHost::CRCommandHost() = default;

CRCommandHost::~CRCommandHost() = default;

void CRCommandHost::vEnsureInputFilter() {
  QCoreApplication* pApp = QCoreApplication::instance();
  if (!pApp || m_pInputFilter) return;
  m_pInputFilter = new CRPostedFirst(*this);
  m_pInputFilter->setParent(pApp);
  pApp->installEventFilter(m_pInputFilter);
}

void CRCommandHost::vPostEvent(const CRInputEvent& ev) {
  m_posted.push_back(ev);
  m_postedIds.push_back(ev.nID);
  vEnsureInputFilter();
  QCoreApplication* pApp = QCoreApplication::instance();
  // One timer serves a whole burst: three posts from one handler start one timer, whose drain runs
  // all three. Without an application the event stays queued until nProcessPosted is called.
  if (m_bDrainScheduled || !pApp) return;
  m_bDrainScheduled = true;
  QTimer::singleShot(0, pApp, [this]() {
    // Cleared before the drain, so a post made by a running handler can schedule a new timer. The
    // loop usually takes that event first, and the later timer finds an empty queue.
    m_bDrainScheduled = false;
    nProcessPosted();
  });
}

void CRCommandHost::vSendCommand(UINT nID) {
  const CRInputEvent ev = CRInputEvent::Command(nID);
  if (m_fnDispatch)
    m_fnDispatch(ev);
  else
    bOnEvent(ev);
}

int CRCommandHost::nProcessPosted() {
  int n = 0;
  while (!m_posted.empty()) {
    // Copied and removed from both queues before it is dispatched, so a handler may post, clear or
    // drain again without running this event twice. A single queued event whose handler posts one
    // more gives a result of 2.
    const CRInputEvent ev = m_posted.front();
    m_posted.pop_front();
    m_postedIds.pop_front();
    ++n;
    if (m_fnDispatch)
      m_fnDispatch(ev);
    else
      bOnEvent(ev);
  }
  return n;
}

void CRCommandHost::vClearPosted() {
  m_posted.clear();
  m_postedIds.clear();
}

bool CRCommandHost::bEndClosedMenu() {
  if (!m_bMenuClosed) return false;
  CVogDoc* pDoc = pGetCommandDoc();
  CVogView* pView = pActivePlanView();
  if (pDoc && pDoc->m_pSelection) {
    // Drawing comes before vRemoveAll, while the selection still lists its objects. Without an
    // active plan view it is emptied undrawn.
    if (pView) {
      pPlanLink()->vWithClientDC(pView, [&](CDC& dc, const CRDrawView& view) {
        CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
        pDoc->m_pSelection->vDraw(&dc, &ctx, 0, 0);
      });
    }
    pDoc->m_pSelection->vRemoveAll();
  }
  m_bMenuClosed = 0;
  return true;
}

// The bar's own text wins over the stored copy, so a change made in the field itself is seen here.
CString CRCommandHost::sGetPrompt() const { return m_pBar ? m_pBar->sGetPromptText() : m_sPrompt; }

void CRCommandHost::vSetPrompt(const CString& sText) {
  m_sPrompt = sText;
  if (m_pBar) m_pBar->vSetPromptText(sText);
}

void CRCommandHost::vSetTitle(const CString& sMenuText) {
  m_sTitle = sMenuText;
  // The bar's vSetPrompt fills the title field; the prompt field is filled by vSetPromptText.
  if (m_pBar) m_pBar->vSetPrompt(sMenuText);
}

void CRCommandHost::vShowFunctionButton(bool bShow) {
  // The bar's flag means hide, hence the negation: bShow true passes false.
  if (m_pBar) m_pBar->vShowButton(ID_CMD_FUNCTION, !bShow);
}

void CRCommandHost::vSetPaneText(int nPane, const CString& sText) {
  if (nPane < 0 || nPane > 3) return;
  m_sPanes[nPane] = sText;
  // Kept here too, so a frame made later shows it.
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vSetPaneText(nPane, sText);
}

CString CRCommandHost::sGetPaneText(int nPane) const { return nPane >= 0 && nPane <= 3 ? m_sPanes[nPane] : CString(); }

bool CRCommandHost::bIsKeyDown(UINT nVirtualKey) const {
  if (m_fnKeyDown) return m_fnKeyDown(nVirtualKey);
  if (!QCoreApplication::instance()) return false;
  // Asks for the modifier state at this moment, not the one recorded with the last event handled.
  // Other keys answer false unless a key source is installed.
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

CSize CRCommandHost::szMainWindow() const {
  if (m_fnMainWindowSize) return m_fnMainWindowSize();
  if (auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance()))
    if (QWidget* pWindow = pApp->activeWindow())
      return CSize(pWindow->frameGeometry().width(), pWindow->frameGeometry().height());
  return CSize();
}

void CRCommandHost::vSelectInLists(CVogDoc* pDoc) {
  // Waits for the list forms of the child frames (the truss list); until then nothing is shown there.
  if (m_fnSelectInLists && pDoc && pDoc->m_pSelection) m_fnSelectInLists(pDoc, *pDoc->m_pSelection);
}
