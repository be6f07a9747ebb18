/*
 * Converts between world points and the indices of a rotated grid, in order to draw it, snap to it
 * and store it. A grid point is made by turning its steps by the angle and then adding the origin;
 * pntSnap and vDraw undo this by subtracting the origin first and turning by the negative angle.
 * vDraw derives an index range from the client rectangle, then draws lines or dots and feeds line
 * segments to the view's point buffer.
 */
#include "model/grid.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "geometry/plane.h"
#include "model/colors.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/version_gates.h"
#include "model/view_transform.h"
#include "platform/archive.h"
#include "platform/dc.h"

namespace {

// Rounds d to a multiple of c: truncation picks the multiple nearer zero, and a remainder above
// half a step moves one step outward. With c = 5, 7 stays at 5, while -8 first gives -5, is 3 away
// and becomes -10. An exact half goes toward zero; a c that is not positive leaves d alone.
double dSnapValue(double d, double c) {
  if (!(c > 0.0)) return d;
  const double e = c * std::trunc(d / c);
  if (std::fabs(e - d) > c / 2.0) return d < e ? e - c : e + c;
  return e;
}

// Limiting to half the int range keeps the cast defined and leaves room for the one-step margin
// vDraw adds.
int nClampIndex(double d) {
  if (std::isnan(d)) return 0;
  return static_cast<int>(
      std::clamp(std::trunc(d), static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

}  // namespace

void CRLayoutGrid::vSetOrigin(double x, double y) {
  m_dOriginX = x;
  m_dOriginY = y;
}

void CRLayoutGrid::vGetOrigin(double& x, double& y) const {
  x = m_dOriginX;
  y = m_dOriginY;
}

void CRLayoutGrid::vSetSpacing(double dx, double dy) {
  m_dSpacingX = dx;
  m_dSpacingY = dy;
}

void CRLayoutGrid::vGetSpacing(double& dx, double& dy) const {
  dx = m_dSpacingX;
  dy = m_dSpacingY;
}

void CRLayoutGrid::vGetMajorEvery(int& i, int& j) const {
  i = m_nMajorI;
  j = m_nMajorJ;
}

void CRLayoutGrid::vSetMajorEvery(int i, int j) {
  // vDraw takes remainders by these counts, so 0 must not get in.
  m_nMajorI = std::max(1, i);
  m_nMajorJ = std::max(1, j);
}

CGPoint CRLayoutGrid::pntGridPoint(int i, int j) const {
  double x = 0, y = 0;
  vRotateXY(0.0, 0.0, i * m_dSpacingX, j * m_dSpacingY, m_dAngle, x, y);
  return CGPoint(m_dOriginX + x, m_dOriginY + y, 0.0);
}

CGPoint CRLayoutGrid::pntSnap(const CGPoint& p) const {
  if (!bIsOn()) return p;
  double u = 0, v = 0;
  vRotateXY(0.0, 0.0, p.x - m_dOriginX, p.y - m_dOriginY, -m_dAngle, u, v);
  // Each axis is rounded separately in the grid's own unrotated frame, where the lines are
  // parallel to the axes.
  u = dSnapValue(u, m_dSpacingX);
  v = dSnapValue(v, m_dSpacingY);
  double x = 0, y = 0;
  vRotateXY(0.0, 0.0, u, v, m_dAngle, x, y);
  return CGPoint(m_dOriginX + x, m_dOriginY + y, 0.0);
}

void CRLayoutGrid::vDraw(CDC& dc, const CRect& rcClient, const CGViewTransform& transform,
                         const CRDrawView* pActiveView) const {
  if (!bIsOn()) return;
  if (!(m_dSpacingX > 0.0) || !(m_dSpacingY > 0.0)) return;
  // The tighter of the two major spacings decides whether the grid is too dense to show.
  const double dMajor = std::min(m_nMajorI * m_dSpacingX, m_nMajorJ * m_dSpacingY);
  CSize size(static_cast<int>(std::trunc(transform.dScale * dMajor + 0.5)), 0);
  dc.LPtoDP(&size);
  if (std::abs(size.cx) <= 10) return;
  if (pActiveView == nullptr) return;

  const CGRect rect = transform.vToWorldRect(rcClient);
  int iMin = INT_MAX, iMax = INT_MIN, jMin = INT_MAX, jMax = INT_MIN;
  const struct {
    double x, y;
    int di, dj;
  } corners[4] = {{rect.left, rect.top, -1, +1},
                  {rect.right, rect.top, +1, +1},
                  {rect.right, rect.bottom, +1, -1},
                  {rect.left, rect.bottom, -1, -1}};
  // A rotated grid can have its extreme indices at any corner, so all four are examined. At angle
  // 0, origin 0 and spacing 600, x from 0 to 6000 gives iMin = 0 - 1 = -1 and iMax = 10 + 1 = 11.
  for (const auto& c : corners) {
    double u = 0, v = 0;
    vRotateXY(0.0, 0.0, c.x - m_dOriginX, c.y - m_dOriginY, -m_dAngle, u, v);
    const int i = nClampIndex(u / m_dSpacingX) + c.di;
    const int j = nClampIndex(v / m_dSpacingY) + c.dj;
    iMin = std::min(iMin, i);
    iMax = std::max(iMax, i);
    jMin = std::min(jMin, j);
    jMax = std::max(jMax, j);
  }

  // A tiny spacing under a large major-every count passes the density test
  // above yet would ask for more lines than any screen has pixels: draw none.
  constexpr long long kMaxGridLines = 20000;
  if (static_cast<long long>(jMax) - jMin + (static_cast<long long>(iMax) - iMin) > kMaxGridLines && bIsLineStyle())
    return;

  const bool bPainting = pActiveView->bIsPainting();
  if (bIsLineStyle()) {
    const CPen majorPen(PS_SOLID, 1, nGetColor(26, false, -1));
    const CPen minorPen(PS_SOLID, 1, nGetColor(26, false, 120));
    const CPen oldPen = dc.GetCurrentPen();
    const auto line = [&](const CGPoint& a, const CGPoint& b, bool bMajor) {
      // Segments are recorded even when the view is not painting, so such a pass still supplies
      // snap candidates.
      if (pActiveView->m_pPntBuffer) pActiveView->m_pPntBuffer->vAddSeg(kPntKindGrid, nullptr, a, b);
      if (!bPainting) return;
      dc.SelectObject(bMajor ? majorPen : minorPen);
      dc.MoveTo(transform.vToDevice(a));
      dc.LineTo(transform.vToDevice(b));
    };
    for (int j = jMin; j < jMax; ++j) line(pntGridPoint(iMin, j), pntGridPoint(iMax, j), j % m_nMajorJ == 0);
    for (int i = iMin; i < iMax; ++i) line(pntGridPoint(i, jMin), pntGridPoint(i, jMax), i % m_nMajorI == 0);
    dc.SelectObject(oldPen);
    return;
  }
  // Dots put nothing in the point buffer, so without painting no work remains.
  if (!bPainting) return;
  // Dots stand only at major points: walk those alone (the same points as
  // testing every index, without the work of the minor ones).
  const auto firstMultiple = [](long long n, long long step) {
    // The remainder of a negative n is negative in C++, so it is shifted into 0 to step - 1. For n
    // = -7 and step 3, r is 2 and the result is -6.
    const long long r = ((n % step) + step) % step;
    return r == 0 ? n : n + (step - r);
  };
  // The 64-bit counters keep adding a large major count from overflowing; values below jMax and
  // iMax fit an int again.
  for (long long j = firstMultiple(jMin, m_nMajorJ); j < jMax; j += m_nMajorJ) {
    for (long long i = firstMultiple(iMin, m_nMajorI); i < iMax; i += m_nMajorI) {
      dc.InvertPixel(transform.vToDevice(pntGridPoint(static_cast<int>(i), static_cast<int>(j))));
    }
  }
}

void CRLayoutGrid::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << m_bOn << m_dOriginX << m_dOriginY << m_dSpacingX << m_dSpacingY << m_nMajorI << m_nMajorJ << m_dAngle;
    if (v >= kVerGridLineStyle) ar << m_bLineStyle;
    return;
  }
  BYTE nOn = 0;
  ar >> nOn >> m_dOriginX >> m_dOriginY >> m_dSpacingX >> m_dSpacingY >> m_nMajorI >> m_nMajorJ >> m_dAngle;
  m_bOn = nOn != 0 ? 1 : 0;
  // Passes the stored counts through the setter so that 0 or a negative number from a file becomes
  // 1.
  vSetMajorEvery(m_nMajorI, m_nMajorJ);
  // Older data has no such byte, and the line style keeps its present value.
  if (v >= kVerGridLineStyle) {
    BYTE nLines = 0;
    ar >> nLines;
    m_bLineStyle = nLines != 0 ? 1 : 0;
  }
}
