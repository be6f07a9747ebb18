/*
 * Paints one truss in elevation, scaled to the size the painter is given. vDraw first has
 * bFitScale derive m_dFact and m_Point from the point lists, then sends the line points through
 * pntToPixel. The mapping therefore holds only for the size last fitted, and changed lists show at
 * the next repaint.
 */
#include "dialogs/truss_sheet/truss_draw_wnd.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/qt/ddx.h"

CRDrawWnd::CRDrawWnd(QWidget* pParent) : QWidget(pParent) { vSetDlgCtrlId(this, 1); }

// Model z grows upwards and pixel y downwards, hence the minus. With m_dFact 0.02 and m_Point (10,
// 80), the point x 10000, z 2000 lands on pixel (210, 40).
QPoint CRDrawWnd::pntToPixel(const CGPoint& p) const {
  return QPoint(m_Point.x() + static_cast<int>(m_dFact * p.x), m_Point.y() - static_cast<int>(m_dFact * p.z));
}

bool CRDrawWnd::bFitScale(int w, int h) {
  if (m_arOuter.GetSize() < 2 && m_arInner.GetSize() < 2 && m_arSupports.GetSize() < 2) return false;
  // The extent starts as the origin itself, so x 0, z 0 stays in the picture even for lines that
  // lie away from it. The outline is not measured.
  double dLeft = 0, dRight = 0, dBottom = 0, dTop = 0;
  for (const CGPointArray* pArray : {&m_arSupports, &m_arOuter, &m_arInner})
    for (int i = 0; i < pArray->GetSize(); ++i) {
      const CGPoint& p = pArray->GetAt(i);
      p.vTrace();
      dLeft = std::min(dLeft, p.x);
      dRight = std::max(dRight, p.x);
      dBottom = std::min(dBottom, p.z);
      dTop = std::max(dTop, p.z);
    }
  for (int i = 0; i < m_arOutline.GetSize(); ++i) m_arOutline[i].vTrace();
  const double dx = dRight - dLeft, dz = dTop - dBottom;
  // Everything at the origin: one model unit per pixel, centred.
  if (dx <= 0 && dz <= 0)
    m_dFact = 1;
  else if (dx * h > dz * w)
    m_dFact = (w - 20) / dx;
  else
    m_dFact = (h - 20) / dz;
  // A limiting side of 20 pixels or less gives a zero or negative scale, which would collapse or
  // mirror the drawing.
  if (!std::isfinite(m_dFact) || m_dFact <= 0) m_dFact = 1;
  m_Point = QPoint(w / 2 - static_cast<int>((dLeft + dx / 2) * m_dFact),
                   static_cast<int>((dBottom + dz / 2) * m_dFact) + h / 2);
  return true;
}

void CRDrawWnd::vDraw(QPainter& painter, int w, int h) {
  painter.setPen(QPen(Qt::black));
  painter.setBrush(Qt::white);
  painter.drawRect(0, 0, w - 1, h - 1);
  if (!bFitScale(w, h)) return;
  painter.drawText(10, 10 + painter.fontMetrics().ascent(), QString::fromUtf8(m_sText.c_str()));
  if (m_iMode < 1) return;
  const QPen olive(QColor(128, 128, 0), 1);
  const QPen blue(QColor(0, 0, 255), 1);
  const QBrush yellow(QColor(255, 255, 128));
  if (m_iMode == 2) {
    painter.setPen(olive);
    painter.setBrush(yellow);
    int nFirst = 0;
    // An end is the index of a polygon's last point, inclusive: ends 3 and 7 give the points 0 to
    // 3 and 4 to 7. Counts that do not match the lists only cut the drawing short.
    for (int n = 0; n < m_nPolygons && n < static_cast<int>(m_arOutlineEnds.size()); ++n) {
      QPolygon poly;
      for (int i = nFirst; i <= m_arOutlineEnds[n] && i < m_arOutline.GetSize(); ++i) {
        CGPoint p = m_arOutline[i];
        // Outline points are relative to m_ptOrigin, while supports and roof lines are used as
        // they stand.
        p.x += m_ptOrigin[0];
        p.z += m_ptOrigin[1];
        poly << pntToPixel(p);
      }
      painter.drawPolygon(poly);
      nFirst = m_arOutlineEnds[n] + 1;
    }
  }
  painter.setPen(blue);
  for (int i = 0; i + 1 < m_arSupports.GetSize(); i += 2) {
    const CGPoint a = m_arSupports[i], b = m_arSupports[i + 1];
    CGPoint aDown = a, bDown = b;
    // The legs are 120 model units long, so they shrink with the scale: at 0.02 they are two
    // pixels.
    aDown.z -= 120;
    bDown.z -= 120;
    painter.drawLine(pntToPixel(a), pntToPixel(b));
    painter.drawLine(pntToPixel(b), pntToPixel(bDown));
    painter.drawLine(pntToPixel(a), pntToPixel(aDown));
  }
  for (int i = 0; i + 1 < m_arOuter.GetSize(); i += 2)
    painter.drawLine(pntToPixel(m_arOuter[i]), pntToPixel(m_arOuter[i + 1]));
  painter.setPen(QPen(QColor(128, 128, 255), 1));
  for (int i = 0; i + 1 < m_arInner.GetSize(); i += 2)
    painter.drawLine(pntToPixel(m_arInner[i]), pntToPixel(m_arInner[i + 1]));
}

void CRDrawWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  vDraw(painter, width(), height());
}
