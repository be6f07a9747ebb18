#include "geometry/line_touch.h"

bool bCrossesOrTouches(const CGLine& seg, const CGLine& other, CGPoint& pnt) {
  if (seg.bCrossing(other, pnt)) return true;
  for (const CGPoint& end : {seg.m_pntStart, seg.m_pntEnd})
    if (other.dDistToSeg(end) <= 0.05) {
      pnt = end;
      return true;
    }
  return false;
}
