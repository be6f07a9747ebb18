// Rubber-band tracers: small figures drawn in inverting mode on top of a
// window while the mouse is dragged; drawing one a second time at the same
// place removes it without repainting the window. All coordinates are the
// device context's logical coordinates.
//
// Calling order: create on button down and vDraw once to show; vTrackTo on
// every move; on button up vDraw once more to remove, read vGetOffset (or the
// corner), delete.
//
// On a live Qt widget nobody may paint outside a paint event, so
// CGTracerOverlay keeps the tracer and replays "draw, move, draw" inside the
// widget's painting: the view repaints the overlay and the figure shows where
// the tracer last put it.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/types.h"

class CDC;

class CGTracer {
 public:
  virtual ~CGTracer() = default;
  virtual void vTrackTo(CDC& dc, CPoint point) = 0;
  virtual void vDraw(CDC& dc) const = 0;
  virtual CSize vGetOffset() const = 0;
};

// A figure with a fixed anchor and a corner that follows the mouse.
class CGStationaryTracer : public CGTracer {
 public:
  explicit CGStationaryTracer(CPoint point) : m_anchor(point), m_corner(point) {}
  void vTrackTo(CDC& dc, CPoint point) override;
  CSize vGetOffset() const override { return CSize(m_corner.x - m_anchor.x, m_corner.y - m_anchor.y); }
  CPoint ptGetAnchor() const { return m_anchor; }
  CPoint ptGetCorner() const { return m_corner; }

 protected:
  CPoint m_anchor;
  CPoint m_corner;
};

// A rectangle stretched from the anchor to the corner (not normalised).
class CGRectTracer : public CGStationaryTracer {
 public:
  explicit CGRectTracer(CPoint point) : CGStationaryTracer(point) {}
  void vDraw(CDC& dc) const override;
};

// A rectangle moved with the mouse.
class CGMovingRectTracer : public CGTracer {
 public:
  CGMovingRectTracer(const CRect& rect, CPoint point) : m_rect(rect), m_start(point), m_last(point) {}
  void vTrackTo(CDC& dc, CPoint point) override;
  void vDraw(CDC& dc) const override;
  CSize vGetOffset() const override { return CSize(m_last.x - m_start.x, m_last.y - m_start.y); }
  const CRect& rcGetRect() const { return m_rect; }

 private:
  CRect m_rect;
  CPoint m_start;
  CPoint m_last;
};

// A transparent child laid over a view that shows one tracer. The view hands
// it the tracer on button down and moves it on every mouse move; the overlay
// repaints itself, drawing the figure once (inverting what lies below it in
// the widget's own painting).
class CGTracerOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit CGTracerOverlay(QWidget* pView);
  // Takes the tracer (nullptr ends the tracking and removes the figure).
  void vSetTracer(std::unique_ptr<CGTracer> pTracer);
  CGTracer* pGetTracer() const { return m_pTracer.get(); }
  void vTrackTo(CPoint point);
  // Ends the tracking; answers the tracer's offset ((0, 0) without one).
  CSize vFinish();

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  std::unique_ptr<CGTracer> m_pTracer;
};
