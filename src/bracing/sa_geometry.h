// Small plan helpers the SA bracing factories share.
#pragma once

#include <cmath>

#include "bracing/sa_rules.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/point.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

namespace sa {

inline double dRad(double dDeg) { return dDeg * dPI / 180; }

// The point moved in plan by the distance in the direction; its z kept.
inline CGPoint pntMoved(const CGPoint& p, double dDist, double dAngle) {
  return CGPoint(p.x + dDist * std::cos(dRad(dAngle)), p.y + dDist * std::sin(dRad(dAngle)), p.z);
}

inline CGPoint pntMid(const CGPoint& a, const CGPoint& b) {
  return CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// The plan direction from a to b in degrees.
inline double dDir(const CGPoint& a, const CGPoint& b) { return dAtan2Deg(b.y - a.y, b.x - a.x); }

inline CGLine lnOuter(const CRTruss& t) { return t.lnGetOuterLineOrAxis(); }

inline double dHeightOn(const CRRoofSurface& s, const CGPoint& pnt) {
  CGPoint p = pnt;
  s.vSetPointHeight(p);
  return p.z;
}

// The truss's outer line moved half its plan width towards the point: the face looking at it.
inline CGLine lnFaceTowards(const CRTruss& t, const CGPoint& towards) {
  const CGLine l = lnOuter(t);
  return l.vShift(t.dGetPlanWidth() / 2, l.dNormalTowards(towards));
}

}  // namespace sa
