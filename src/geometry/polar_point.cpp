#include "geometry/polar_point.h"

#include "geometry/plane.h"

CGPoint pntPolarAtHeight(const CGPoint& p, double dDist, double dAngle) {
  CGPoint out = p;
  vPolarPnt(p, dDist, dAngle, out);
  return out;
}
