// CRDrawWnd: a small window that draws one truss in elevation: its supports,
// the outer roof and the ceiling it carries (the load lines of its two
// sides) and, once designed, its designed outline. Its owner fills the point
// lists and the text; the window only draws what it was given. Points use x
// across and z up (y is not used).
#pragma once

#include <QWidget>
#include <vector>

#include "geometry/point_array.h"
#include "platform/tstring.h"

class QPainter;

class CRDrawWnd : public QWidget {
  Q_OBJECT

 public:
  explicit CRDrawWnd(QWidget* pParent = nullptr);

  void vSetOrigin(double x, double z) {
    m_ptOrigin[0] = x;
    m_ptOrigin[1] = z;
  }
  QPoint pntToPixel(const CGPoint& p) const;
  // The scale and origin that centre the extent of supports and roof lines,
  // with at least 10 pixels to spare on the limiting side. False when no
  // list has two points (nothing but the frame is drawn).
  bool bFitScale(int nWidth, int nHeight);
  // Draws into any painter of that size.
  void vDraw(QPainter& painter, int nWidth, int nHeight);

  int m_iMode = 1;  // 0 text only; 1 supports and roof lines; 2 also the designed outline
  double m_dFact = 1;
  QPoint m_Point;
  CGPointArray m_arSupports;
  CGPointArray m_arOuter;
  CGPointArray m_arInner;
  CGPointArray m_arOutline;
  std::vector<short> m_arOutlineEnds;
  CString m_sText;
  short m_nPolygons = 0;
  double m_ptOrigin[2] = {0, 0};

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
};
