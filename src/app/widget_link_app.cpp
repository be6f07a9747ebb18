/*
 * Serves the dialog framework by passing its requests on to the option store, the main frame, the
 * application's document list and the active view. Nothing is cached: the application, the frame
 * and the view are fetched anew on each call that needs them, and while they do not exist the
 * answer is 0, false or no action. Commands go from each open document to its plan windows, at
 * once or through the event loop.
 */
#include "app/widget_link_app.h"

#include <QCursor>
#include <QPointer>
#include <QTimer>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "views/vogview.h"

namespace {

CMainFrame* pWidgetLinkAppMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

bool bIsOptionNumber(int nOption) { return nOption >= 0 && nOption < kOptionCount; }

}  // namespace

// The leading :: reaches the global function; without it the method would call itself. A number
// outside 0 to kOptionCount - 1 reads as false.
bool CRAppWidgetLink::bGetOption(int nOption) { return bIsOptionNumber(nOption) && ::bGetOption(nOption); }

void CRAppWidgetLink::vSetOption(int nOption, bool bValue) {
  if (bIsOptionNumber(nOption)) ::vSetOption(nOption, bValue);
}

int CRAppWidgetLink::nGetTestFlag(int nFlag) {
  CMainFrame* pFrame = pWidgetLinkAppMainFrame();
  return pFrame ? pFrame->m_TestFlags.nGet(nFlag) : 0;
}

void CRAppWidgetLink::vOpenInfoSettings(QWidget*) {
  if (CMainFrame* pFrame = pWidgetLinkAppMainFrame()) pFrame->vEditInfoSettings();
}

void CRAppWidgetLink::vSendToAllViews(bool bPost, UINT nMessage, std::uintptr_t wParam, std::intptr_t) {
  CMainFrame* pFrame = pWidgetLinkAppMainFrame();
  // A frame is only found through an existing application, so this test also covers pApp below.
  if (!pFrame || nMessage != kMsgCommand) return;
  // The command number sits in the low 16 bits: 0x1E130 gives 0xE130, which is 57648.
  const UINT nID = static_cast<UINT>(wParam & 0xFFFF);
  // Documents in the order they were opened, each with its windows in order.
  CVogApp* pApp = pGetVogApp();
  for (CVogDoc* pDoc : pApp->GetDocuments()) {
    for (CChildFrame* pChild : pFrame->GetChildFrames()) {
      if (pChild->GetActiveDocument() != pDoc) continue;
      if (!bPost) {
        pChild->bOnCommand(nID);
        continue;
      }
      // A window closed before the message arrives gets nothing.
      QTimer::singleShot(0, pChild, [pChild, nID]() { pChild->bOnCommand(nID); });
    }
  }
}

bool CRAppWidgetLink::bFindDocument(const CString& path, bool bActivate) {
  CVogApp* pApp = pGetVogApp();
  if (!pApp) return false;
  for (CVogDoc* pDoc : pApp->GetDocuments()) {
    // A project is known by its own path and by the package it came from.
    if (pDoc->GetPathName().CompareNoCase(path) != 0 && pApp->sGetOpenedPath(pDoc).CompareNoCase(path) != 0) continue;
    CMainFrame* pFrame = pApp->pGetMainFrame();
    if (bActivate && pFrame) {
      for (CChildFrame* pChild : pFrame->GetChildFrames()) {
        if (pChild->GetActiveDocument() != pDoc) continue;
        pFrame->vActivateFrame(pChild);
        pFrame->raise();
        break;
      }
    }
    // True means the document is open, even when it had no window to activate.
    return true;
  }
  return false;
}

// x and y are set whenever there is an active view, also when the cursor lies outside it and the
// answer is false.
bool CRAppWidgetLink::bCursorInView(double& x, double& y) {
  CVogView* pView = pGetActiveVogView();
  if (!pView) return false;
  const QPoint pixel = pView->viewport()->mapFromGlobal(QCursor::pos());
  const CPoint logical = pView->ptLogicalOf(pixel);
  const CGPoint pnt = pView->vToWorld(logical);
  x = pnt.x;
  y = pnt.y;
  CGRect visible = pView->vToWorldRect(pView->rcClientLogical());
  visible.vNormalize();
  return visible.bContains(pnt);
}
