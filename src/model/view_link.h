// What the object base and the selections need of the views and the main
// frame, which live in libraries above the model: drawing on the plan views
// outside a paint pass (selection marks, deselection), the refresh of the
// other views and the main frame's deselecting flag.
//
// The plan-view library provides the link and the composition root installs
// it. Without it there is no view to draw on: the selections still change, and
// nothing is drawn.
#pragma once

#include <functional>

#include "platform/service.h"

class CDC;
class CDocument;
struct CRDrawView;

class CRViewLink {
 public:
  static constexpr const char* kServiceName = "model <- plan views";
  virtual ~CRViewLink() = default;

  using FnDraw = std::function<void(CDC& dc, const CRDrawView& view)>;
  // Calls fn for every plan view (CVogView) of the document with a client
  // device context that the view has prepared for drawing.
  virtual void vForEachPlanView(CDocument* pDoc, const FnDraw& fn) = 0;
  // Posts command 32987 to every view of the document that is not a plan view
  // (the 3-D view) and invalidates it, background erased.
  virtual void vRefreshOtherViews(CDocument* pDoc) = 0;
  // Calls fn with the erase context of the active plan view (CREraseDC: a
  // prepared client device context, XOR, white pen one pixel wide) and that
  // view; false when there is no active plan view.
  virtual bool bWithEraseDC(const FnDraw& fn) = 0;
  // Calls fn with a prepared client device context of the plan view of a drawing pass.
  virtual void vWithClientDC(const CRDrawView& view, const std::function<void(CDC& dc)>& fn) = 0;
  // Sends command 32987 to the drawing view of every child frame of the document
  // and repaints the frame, background erased (all views: plan and 3-D).
  virtual void vRefreshDocViews(CDocument* /*pDoc*/) {}
  // The main frame's deselecting flag (CMainFrame::m_bDeselecting).
  virtual void vSetDeselecting(bool bDeselecting) = 0;
};
