// What the command engine needs of the plan views, which live in the library
// above it: the active view, its input, its conversions between client
// pixels, logical units and model points, its point buffer, insertion point
// and transformation, the mouse capture and cursor, zooming, quick drawing
// and device contexts on it.
//
// The plan-view library provides the link and the composition root installs
// it. Without it there is no plan view: every mouse, band and marker routine
// of the engine does nothing.
#pragma once

#include <functional>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "platform/service.h"
#include "platform/types.h"

class CDC;
class CGViewTransform;
class CRInput;
class CRPntBuffer;
class CVogDoc;
class CVogView;
struct CRDrawView;

// Cursor shapes an input sets on the view.
enum class ECursor { kArrow, kCross };

class CRPlanLink {
 public:
  static constexpr const char* kServiceName = "commands <- plan views";
  virtual ~CRPlanLink() = default;

  // The active plan view, or null.
  virtual CVogView* pGetActiveView() = 0;
  // Whether the view still exists (a command may outlive the window it was bound to).
  virtual bool bViewExists(CVogView* pView) = 0;
  // Whether an event receiver is the view or its drawing area.
  virtual bool bIsViewObject(CVogView* pView, const void* pReceiver) = 0;
  virtual CVogDoc* pGetDocument(CVogView* pView) = 0;
  // The view's current input (never null while the view lives).
  virtual CRInput* pGetInput(CVogView* pView) = 0;
  // CVogView::vSetInput: the marker follows the point inputs; null installs a plain input.
  virtual void vSetInput(CVogView* pView, CRInput* pInput, bool bDelete) = 0;
  // Replaces the input without telling the command and without deleting the
  // old one (the undo reload detaches and restores the input this way).
  virtual CRInput* pSwapInput(CVogView* pView, CRInput* pInput) = 0;

  // A client pixel in the view's logical units, and back.
  virtual CPoint ptLogicalOf(CVogView* pView, CPoint pixel) = 0;
  virtual CPoint ptPixelOf(CVogView* pView, CPoint logical) = 0;
  // A logical point as a model point, and back (CVogView::vToWorld, vToScreen).
  virtual CGPoint pntToWorld(CVogView* pView, CPoint logical) = 0;
  virtual CPoint ptToScreen(CVogView* pView, const CGPoint& pnt) = 0;
  // The client area in pixels, from (0, 0).
  virtual CRect rcClientPixels(CVogView* pView) = 0;
  virtual bool bHasFocus(CVogView* pView) = 0;
  // The cursor in client pixels of the view.
  virtual CPoint ptCursor(CVogView* pView) = 0;
  virtual void vCaptureMouse(CVogView* pView, bool bCapture) = 0;
  virtual void vSetCursor(CVogView* pView, ECursor eCursor) = 0;
  // The keyboard focus goes to the view.
  virtual void vSetFocus(CVogView* pView) = 0;

  virtual CRPntBuffer* pGetPntBuffer(CVogView* pView) = 0;
  virtual CGPoint& InsertPnt(CVogView* pView) = 0;
  virtual CGViewTransform& Transform(CVogView* pView) = 0;
  // The marker flag: the view shows its band, markers and insertion cross.
  virtual bool bShowsMarkers(CVogView* pView) = 0;

  // CVogView::vZoomRect: remembers the view, zooms to the model rectangle and redraws.
  virtual void vZoomRect(CVogView* pView, const CGRect& rect) = 0;
  // The document's main passes in the fast output mode, on the view's picture.
  virtual void vDrawQuick(CVogView* pView) = 0;
  // Renders the picture anew at the next paint (the whole window, erased).
  virtual void vRedraw(CVogView* pView) = 0;

  using FnDraw = std::function<void(CDC& dc, const CRDrawView& view)>;
  // A client device context on the view prepared like the paint's.
  virtual void vWithClientDC(CVogView* pView, const FnDraw& fn) = 0;
  // The erase context on the view: prepared, white one-pixel pen, XOR.
  virtual void vWithEraseDC(CVogView* pView, const FnDraw& fn) = 0;
};

// The plan views' link as installed, or null before it is.
CRPlanLink* pPlanLink();
// The active plan view through the link; null without a link.
CVogView* pActivePlanView();
// The snap points recorded for the active plan view; null without a view.
CRPntBuffer* pActivePntBuffer();
// The recorded point of the active plan view that pnt snaps to; pnt itself
// when none is near (or there is no view).
CGPoint pntSnappedToDrawing(const CGPoint& pnt);
