// Bevels of the placement edges of a truss: from a line, from an angle
// relative to the truss, and from the outline points of an end.
#include "truss/avf_info.h"

#include <cmath>

#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/point.h"

double dFoldAngle(double dAngle) { return dAngleHalfTurn(dAngle); }

// The angle may come in unnormalised, as the difference of two directions: 90 gives d = 0, 270 and
// -90 give 180, and 450 and -270 give 360, so all of them count as square.
bool bSquareAngle(double dAngle) {
  const double d = std::fabs(dAngle - 90);
  return std::fabs(d) < 0.09 || std::fabs(d - 180) < 0.09 || std::fabs(d - 360) < 0.09;
}

namespace {

// 0 below 90, 1 below 180, 2 below 270, 3 otherwise (after [0, 360)).
int nQuadrant(double dAngle) {
  const double a = dNormAngle360(dAngle);
  return a < 90 ? 0 : a < 180 ? 1 : a < 270 ? 2 : 3;
}

}  // namespace

void CRAvfInfo::vEqualize() {
  dOffset = 0;
  bOffsetValid = false;
  // The front angle wins when both are beyond 0.1. When neither is, both stay as they are, even if
  // they differ slightly.
  if (std::fabs(dFrontAngle) > 0.1)
    dBackAngle = dFrontAngle;
  else if (std::fabs(dBackAngle) > 0.1)
    dFrontAngle = dBackAngle;
}

bool CRAvfInfo::bSetOffset(const CGLine& line, const CGPoint& pnt) {
  const bool bLeft = bIsOnPositiveSide(line.m_pntStart, line.dGetDirection(), pnt);
  const double d = line.dDistToLine(pnt);
  dOffset = bLeft ? d : -d;
  bOffsetValid = true;
  return bLeft;
}

bool CRAvfInfo::bSetFromLine(const CGPoint& a, const CGPoint& b, double dTrussAngle) {
  const double c = dFoldAngle(dGetDirection(a, b) - dTrussAngle);
  // The test comes before the first assignment, so a square line leaves the record untouched.
  if (bSquareAngle(c)) return false;
  // With the truss at 0, a line at 120 gives a back angle of 30 and a line at 60 a front angle of
  // 30.
  if (c > 90) {
    dFrontAngle = 0;
    dBackAngle = c - 90;
  } else {
    dFrontAngle = 90 - c;
    dBackAngle = 0;
  }
  dOffset = 0;
  bOffsetValid = false;
  return true;
}

void CRAvfInfo::vSetBevelStart(double dAngle) {
  const double d = dFoldAngle(dAngle);
  const int q = nQuadrant(dAngle);
  // Folding makes opposite directions alike: 120 and 300 both fold to 120 and set the front angle
  // to 30, while 60 and 240 set the back angle to 30. The other field keeps its value, so callers
  // clear both beforehand.
  if (q == 1 || q == 3)
    dFrontAngle = d - 90;
  else
    dBackAngle = 90 - d;
}

void CRAvfInfo::vSetBevelEnd(double dAngle) {
  const double d = dFoldAngle(dAngle);
  const int q = nQuadrant(dAngle);
  if (q == 1 || q == 3)
    dBackAngle = d - 90;
  else
    dFrontAngle = 90 - d;
}

namespace {

bool bSetFromOutline(CRAvfInfo& r, const CGPoint* p, int n, double t, void (CRAvfInfo::*pSetBevel)(double)) {
  if (n == 2) {
    const double c = dGetDirection(p[0], p[1]) - t;
    if (bSquareAngle(c)) return false;
    // The setter writes just one of the two angles; the other must not keep an old value.
    r.dFrontAngle = r.dBackAngle = 0;
    (r.*pSetBevel)(c);
    r.dOffset = 0;
    r.bOffsetValid = false;
    return true;
  }
  if (n != 3) return false;
  const double c = dGetDirection(p[0], p[1]) - t;
  // Both outer points are measured towards the middle point p[1]. If both edges lead to the same
  // field, the second one stands.
  const double e = dGetDirection(p[2], p[1]) - t;
  r.dFrontAngle = r.dBackAngle = 0;
  if (!bSquareAngle(c)) (r.*pSetBevel)(c);
  if (!bSquareAngle(e)) (r.*pSetBevel)(e);
  // The apex p1 measured across the truss from the middle of the end's width.
  CGPoint apexBase;
  // The two lines are perpendicular, so they meet: apexBase lies across the truss from p[0], level
  // with p[2]. With t = 0, p[0] = (0,0), p[1] = (50,30) and p[2] = (0,100), it is (0,100), the
  // foot (0,30), the middle (0,50) and the distance 20.
  bIntersectDir(p[0], t + 90, p[2], t, apexBase);
  const CGPoint foot = CGLine(p[0], apexBase).vGetFoot(p[1]);
  const CGPoint mid = p[0].vGetMid(apexBase);
  const double d = mid.dDist2D(foot);
  r.dOffset = bIsOnPositiveSide(mid, t, p[1]) ? d : -d;
  r.bOffsetValid = true;
  return true;
}

}  // namespace

bool CRAvfInfo::bSetFromOutlineStart(const CGPoint* pPnts, int nCount, double dTrussAngle) {
  return bSetFromOutline(*this, pPnts, nCount, dTrussAngle, &CRAvfInfo::vSetBevelStart);
}

bool CRAvfInfo::bSetFromOutlineEnd(const CGPoint* pPnts, int nCount, double dTrussAngle) {
  return bSetFromOutline(*this, pPnts, nCount, dTrussAngle, &CRAvfInfo::vSetBevelEnd);
}
