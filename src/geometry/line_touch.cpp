#include "geometry/line_touch.h"

#include <cmath>

bool bCrossesOrTouches(const CGLine& seg, const CGLine& other, CGPoint& pnt) {
  if (seg.bCrossing(other, pnt)) return true;
  for (const CGPoint& end : {seg.m_pntStart, seg.m_pntEnd})
    if (other.dDistToSeg(end) <= 0.05) {
      pnt = end;
      return true;
    }
  return false;
}

bool bRaySegmentParams(const CGPoint& o, double dx, double dy, const CGPoint& a, const CGPoint& b, double& t,
                       double& u) {
  const double ex = b.x - a.x;
  const double ey = b.y - a.y;
  const double den = dx * ey - dy * ex;
  if (std::fabs(den) < 1e-12) return false;
  const double wx = a.x - o.x;
  const double wy = a.y - o.y;
  t = (wx * ey - wy * ex) / den;
  u = (wx * dy - wy * dx) / den;
  return true;
}
