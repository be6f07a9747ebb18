// What the command engine needs of the plan views (commands/plan_link.h),
// served by CVogView.
#include <QCursor>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "commands/engine.h"
#include "commands/input.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "platform/dc.h"
#include "views/view_provides.h"
#include "views/vogdc.h"
#include "views/vogview.h"

namespace {

// Holds no state of its own: the view comes in with the call, so one instance serves the open plan
// views together. Apart from bViewExists, the methods that take a view use it without a null
// check.
class CRPlanViewCommandLink : public CRPlanLink {
 public:
  CVogView* pGetActiveView() override { return ::pGetActiveVogView(); }
  // Only compares addresses and never dereferences pView, so a pointer kept from earlier can be
  // tested here before it is used in another call.
  bool bViewExists(CVogView* pView) override {
    const std::vector<CVogView*>& views = GetAllVogViews();
    return std::find(views.begin(), views.end(), pView) != views.end();
  }
  CVogDoc* pGetDocument(CVogView* pView) override { return pView->GetDocument(); }
  CRInput* pGetInput(CVogView* pView) override { return pView->pGetInput(); }
  void vSetInput(CVogView* pView, CRInput* pInput, bool bDelete) override { pView->vSetInput(pInput, bDelete); }
  // Unlike vSetInput, this leaves the old input undeleted and hands it back, so the caller has to
  // keep it or dispose of it. Passing null installs a plain CRInput, which keeps m_pInput from
  // becoming null.
  CRInput* pSwapInput(CVogView* pView, CRInput* pInput) override {
    CRInput* pOld = pView->m_pInput;
    pView->m_pInput = pInput ? pInput : new CRInput(false);
    return pOld;
  }
  // Events may arrive at the view or at its viewport, so both count. The casts to QObject matter
  // because the addresses are compared as void pointers: pReceiver must itself stem from a QObject
  // pointer.
  bool bIsViewObject(CVogView* pView, const void* pReceiver) override {
    return pReceiver == static_cast<const QObject*>(pView) ||
           pReceiver == static_cast<const QObject*>(pView->viewport());
  }
  CPoint ptLogicalOf(CVogView* pView, CPoint pixel) override { return pView->ptLogicalOf(QPoint(pixel.x, pixel.y)); }
  // Logical y grows upwards and pixel y downwards, hence the minus sign. At 0.5 pixels per unit,
  // logical (100, -40) gives pixel (50, 20); in canvas mode with the scroll bars at 10 and 5 it
  // gives (40, 15).
  CPoint ptPixelOf(CVogView* pView, CPoint logical) override {
    const double d = pView->dPixelsPerLogical();
    int x = static_cast<int>(std::lround(logical.x * d));
    int y = static_cast<int>(std::lround(-logical.y * d));
    if (pView->m_Transform.nScrollMode == SCROLL_CANVAS) {
      x -= pView->horizontalScrollBar()->value();
      y -= pView->verticalScrollBar()->value();
    }
    return CPoint(x, y);
  }
  CGPoint pntToWorld(CVogView* pView, CPoint logical) override { return pView->vToWorld(logical); }
  CPoint ptToScreen(CVogView* pView, const CGPoint& pnt) override { return pView->vToScreen(pnt); }
  CRect rcClientPixels(CVogView* pView) override {
    return CRect(0, 0, pView->viewport()->width(), pView->viewport()->height());
  }
  bool bHasFocus(CVogView* pView) override { return pView->hasFocus() || pView->viewport()->hasFocus(); }
  // In viewport pixels; negative or beyond the client size when the cursor is outside the view.
  CPoint ptCursor(CVogView* pView) override {
    const QPoint p = pView->viewport()->mapFromGlobal(QCursor::pos());
    return CPoint(p.x(), p.y());
  }
  // A grab sends the mouse events to the viewport until it is released, so a call with true needs
  // a later one with false.
  void vCaptureMouse(CVogView* pView, bool bCapture) override {
    if (bCapture)
      pView->viewport()->grabMouse();
    else
      pView->viewport()->releaseMouse();
  }
  void vSetCursor(CVogView* pView, ECursor eCursor) override {
    pView->viewport()->setCursor(eCursor == ECursor::kCross ? Qt::CrossCursor : Qt::ArrowCursor);
  }
  void vSetFocus(CVogView* pView) override { pView->setFocus(); }
  CRPntBuffer* pGetPntBuffer(CVogView* pView) override { return &pView->m_PntBuffer; }
  CGPoint& InsertPnt(CVogView* pView) override { return pView->m_pntInsert; }
  CGViewTransform& Transform(CVogView* pView) override { return pView->m_Transform; }
  bool bShowsMarkers(CVogView* pView) override { return pView->m_bScreen; }
  void vZoomRect(CVogView* pView, const CGRect& rect) override { pView->vZoomToRect(rect); }
  void vDrawQuick(CVogView* pView) override {
    pView->vWithClientDC([pView](CDC& dc) { pView->vDrawQuick(dc); });
  }
  void vRedraw(CVogView* pView) override { pView->vRedraw(); }
  // The lambda holds fn and view by reference, so it has to run before this method returns.
  void vWithClientDC(CVogView* pView, const FnDraw& fn) override {
    const CRDrawView view = pView->GetDrawView();
    pView->vWithClientDC([&](CDC& dc) { fn(dc, view); });
  }
  // The erase DC lives only for this call; fn must not keep the reference it gets.
  void vWithEraseDC(CVogView* pView, const FnDraw& fn) override {
    const CRDrawView view = pView->GetDrawView();
    CREraseDC dc(pView);
    fn(dc.dc(), view);
  }
};

}  // namespace

// Created at the first call and kept until the program ends; callers share it and must not delete
// it.
CRPlanLink& PlanViewCommandLink() {
  static CRPlanViewCommandLink s_link;
  return s_link;
}
