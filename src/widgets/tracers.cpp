/*
 * Figures dragged with the mouse are outlined in inverting mode, so each vTrackTo draws at the old
 * place to erase, changes its state and draws again at the new place. This works only if the
 * figure was already drawn once before the first vTrackTo. The overlay keeps one tracer, moves it
 * against a device that draws nothing, and leaves the visible drawing to its own paint event.
 */
#include "widgets/tracers.h"

#include <QEvent>
#include <QPainter>

#include "platform/dc.h"
#include "platform/dc_record.h"
#include "platform/qt/qpainter_dc.h"

namespace {

// Draws the closed outline in inverting mode with the context's current pen.
void vDrawInverted(CDC& dc, const CPoint (&points)[5]) {
  // R2_NOT ignores the pen's colour and inverts the pixels below; the old mode is put back so that
  // later drawing on this context is unaffected.
  const int nOldRop = dc.SetROP2(R2_NOT);
  dc.Polyline(points, 5);
  dc.SetROP2(nOldRop);
}

}  // namespace

void CGStationaryTracer::vTrackTo(CDC& dc, CPoint point) {
  vDraw(dc);
  m_corner = point;
  vDraw(dc);
}

void CGRectTracer::vDraw(CDC& dc) const {
  const CPoint points[5] = {m_anchor, CPoint(m_anchor.x, m_corner.y), m_corner, CPoint(m_corner.x, m_anchor.y),
                            m_anchor};
  vDrawInverted(dc, points);
}

void CGMovingRectTracer::vTrackTo(CDC& dc, CPoint point) {
  vDraw(dc);
  // The shift is measured from the last point, not the start: with m_last.x 5, a move to x 8 adds
  // 3 to both left and right, which keeps the size.
  const int dx = point.x - m_last.x;
  const int dy = point.y - m_last.y;
  m_rect.left += dx;
  m_rect.right += dx;
  m_rect.top += dy;
  m_rect.bottom += dy;
  m_last = point;
  vDraw(dc);
}

void CGMovingRectTracer::vDraw(CDC& dc) const {
  const CPoint points[5] = {CPoint(m_rect.left, m_rect.top), CPoint(m_rect.right, m_rect.top),
                            CPoint(m_rect.right, m_rect.bottom), CPoint(m_rect.left, m_rect.bottom),
                            CPoint(m_rect.left, m_rect.top)};
  vDrawInverted(dc, points);
}

CGTracerOverlay::CGTracerOverlay(QWidget* pView) : QWidget(pView) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  if (pView) {
    setGeometry(pView->rect());
    pView->installEventFilter(this);
  }
  raise();
  show();
}

void CGTracerOverlay::vSetTracer(std::unique_ptr<CGTracer> pTracer) {
  m_pTracer = std::move(pTracer);
  update();
}

void CGTracerOverlay::vTrackTo(CPoint point) {
  if (!m_pTracer) return;
  // The figure is drawn in the next paint from scratch, so moving it here
  // only needs its state: a device that draws nothing takes the two draws.
  CNullDC dc;
  m_pTracer->vTrackTo(dc, point);
  update();
}

CSize CGTracerOverlay::vFinish() {
  // The offset must be read before reset() destroys the tracer that holds it.
  const CSize offset = m_pTracer ? m_pTracer->vGetOffset() : CSize();
  m_pTracer.reset();
  update();
  return offset;
}

void CGTracerOverlay::paintEvent(QPaintEvent*) {
  if (!m_pTracer) return;
  QPainter painter(this);
  CQPainterDC dc(painter);
  m_pTracer->vDraw(dc);
}

bool CGTracerOverlay::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == parent() && pEvent->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(pWatched, pEvent);
}
