#include "commands/drag_rect.h"

#include <cmath>

#include "commands/xor_draw.h"
#include "geometry/plane.h"

CRDragRect::CRDragRect(const CGPoint& pntFix, const CGPoint& pntCur, double dAngle)
    : m_pntFix(pntFix), m_pntCur(pntCur), m_dAngle(dAngle) {
  const double a = dAngle * M_PI / 180.0;
  const CGPoint u(std::cos(a), std::sin(a));
  const CGPoint v(std::cos(a - M_PI / 2), std::sin(a - M_PI / 2));
  const CGPoint w(pntCur.x - pntFix.x, pntCur.y - pntFix.y);
  const double du = w.x * u.x + w.y * u.y;
  const double dv = w.x * v.x + w.y * v.y;
  m_pntCorner2 = CGPoint(pntFix.x + du * u.x, pntFix.y + du * u.y);
  m_pntCorner4 = CGPoint(pntFix.x + dv * v.x, pntFix.y + dv * v.y);
}

CGPoint CRDragRect::pntTurned() const {
  // Unturned, the moving corner stays exactly where it is.
  if (m_dAngle == 0) return m_pntCur;
  CGPoint turned;
  vRotateAbout(m_pntFix, m_pntCur, -m_dAngle, turned);
  return turned;
}

bool CRDragRect::bCrossing() const { return pntTurned().x < m_pntFix.x; }

CGRect CRDragRect::rcTurned() const {
  CGRect rect(m_pntFix, pntTurned());
  rect.vNormalize();
  return rect;
}

void CRDragRect::vPreview(bool bDashCrossing) const {
  // A crossing drag shows a broken line: dashes of the XOR pen (a black pen would leave the
  // picture unchanged under XOR, so its gaps would be all that shows).
  const int nStyle = bDashCrossing && bCrossing() ? PS_DASH : PS_SOLID;
  vDrawXorPolyline({m_pntFix, m_pntCorner2, m_pntCur, m_pntCorner4, m_pntFix}, nStyle);
}
