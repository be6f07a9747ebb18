#include "geometry/plane.h"

#include "geometry/point_array.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Half the length of the helper lines that turn a point and a direction into
// two points.
constexpr double kDirLineLength = 50000.0;

}  // namespace

double dNormAngle360(double dAngle) {
  if (!std::isfinite(dAngle)) return dAngle;  // would never leave the loops
  // Far out, subtracting 360 no longer changes the number; whole turns go first.
  if (std::fabs(dAngle) > 1e6) dAngle = std::fmod(dAngle, 360.0);
  while (dAngle < 0.0) dAngle += 360.0;
  while (dAngle >= 360.0) dAngle -= 360.0;
  return dAngle;
}

double dAngle180(double dAngle) {
  if (!std::isfinite(dAngle)) return dAngle;
  if (std::fabs(dAngle) > 1e6) dAngle = std::fmod(dAngle, 360.0);
  while (dAngle > 180.0) dAngle -= 360.0;
  while (dAngle < -180.0) dAngle += 360.0;
  return dAngle;
}

double dAngleHalfTurn(double dAngle) {
  const double a = dAngle180(dAngle);
  if (a >= 180.0) return a - 180.0;
  if (a < 0.0) return a + 180.0;
  return a;
}

double dGetDirectionXY(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001) return 0.0;
  return dNormAngle360(dRadToDeg(std::atan2(dy, dx)));
}

double dGetDirection(const CGPoint& from, const CGPoint& to) { return dGetDirectionXY(from.x, from.y, to.x, to.y); }

double dReduceAngle(double dAngle) {
  if (dAngle > 360.0 || dAngle < -360.0) return dAngle - std::trunc(dAngle / 360.0) * 360.0;
  return dAngle;
}

bool bNearlyEqual(double a, double b, double tol) { return std::fabs(a - b) < tol; }

bool bParallel(double a, double b, double tol) {
  const double d = std::fabs(a - b);
  return d < tol || std::fabs(d - 180.0) < tol || std::fabs(d - 360.0) < tol;
}

bool bSameAngle(double a, double b, double tol) {
  const double d = std::fabs(a - b);
  return d < tol || std::fabs(d - 360.0) < tol;
}

bool bPerpendicular(double a, double b, double tol) {
  return bSameAngle(a, b + 90.0, tol) || bSameAngle(a, b - 90.0, tol);
}

bool bParallelSegs(const CGPoint& p1, const CGPoint& p2, const CGPoint& q1, const CGPoint& q2, double tol) {
  const double d = std::fabs(dGetDirection(p1, p2) - dGetDirection(q1, q2));
  return d < tol || std::fabs(d - 360.0) < tol || std::fabs(d - 180.0) < tol;
}

double dUprightAngle(double a) {
  const double dRad = dDegToRad(dReduceAngle(a));
  const double c = std::cos(dRad);
  if (c < -0.01) return a - 180.0;
  if (c > 0.01) return a;
  return std::sin(dRad) > 0.0 ? a : a - 180.0;
}

double dUprightDir(const CGPoint& p, const CGPoint& q) { return dUprightAngle(dGetDirection(p, q)); }

int nRound(double x) {
  // A value no int can hold (or NaN) is held at the int range instead of being undefined.
  if (std::isnan(x)) return 0;
  const double r = x > 0.0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

double dDistXY(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double dDistXYParts(double x1, double y1, double x2, double y2, double& dx, double& dy) {
  dx = std::fabs(x1 - x2);
  dy = std::fabs(y1 - y2);
  return dDistXY(x1, y1, x2, y2);
}

double dDist2DParts(const CGPoint& p, const CGPoint& q, double& dx, double& dy) {
  return dDistXYParts(p.x, p.y, q.x, q.y, dx, dy);
}

double dDist3DXYZ(double x1, double y1, double z1, double x2, double y2, double z2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

double dDist3D(const CGPoint& p, const CGPoint& q) { return dDist3DXYZ(p.x, p.y, p.z, q.x, q.y, q.z); }

double dDistToSeg(const CGPoint& p, const CGPoint& a, const CGPoint& b) {
  CGPoint f;
  bPerpFoot(a, b, p, f);
  const double dLen = a.dDist2D(b);
  if (f.dDist2D(a) < dLen && f.dDist2D(b) < dLen) return p.dDist2D(f);
  return std::min(p.dDist2D(a), p.dDist2D(b));
}

double dDistToLine(const CGPoint& a, const CGPoint& b, const CGPoint& p) {
  CGPoint f;
  bPerpFoot(a, b, p, f);
  return p.dDist2D(f);
}

double dSegSegDist(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2) {
  CGPoint x;
  if (bSegIntersect(a1, a2, b1, b2, x)) return 0.0;
  return std::min({dDistToSeg(a1, b1, b2), dDistToSeg(a2, b1, b2), dDistToSeg(b1, a1, a2), dDistToSeg(b2, a1, a2)});
}

bool bBetween(double a, double b, double v, double tol) {
  return (a - tol <= v && v <= b + tol) || (b - tol <= v && v <= a + tol);
}

bool bNearBox(const CGPoint& p, const CGPoint& q, double tol) {
  return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
}

bool bPntOnSegXY(double x1, double y1, double x2, double y2, double px, double py, double tol) {
  if (px < std::min(x1, x2) - tol || px > std::max(x1, x2) + tol) return false;
  if (py < std::min(y1, y2) - tol || py > std::max(y1, y2) + tol) return false;
  return dDistToSeg(CGPoint(px, py), CGPoint(x1, y1), CGPoint(x2, y2)) < tol;
}

bool bPntOnSeg(const CGPoint& a, const CGPoint& b, const CGPoint& p, double tol) {
  return bPntOnSegXY(a.x, a.y, b.x, b.y, p.x, p.y, tol);
}

void vLineCoeffs(double x1, double y1, double x2, double y2, double& m, double& k) {
  m = (y2 - y1) / (x2 - x1);
  k = y1 - x1 * m;
}

double dYAtX(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x1 - x2) < 0.01) return (y1 + y2) / 2.0;
  double m = 0.0;
  double k = 0.0;
  vLineCoeffs(x1, y1, x2, y2, m, k);
  return m * x + k;
}

double dProjectOnDir(const CGPoint& origin, double dAngle, const CGPoint& p) {
  CGPoint r;
  vRotateAbout(origin, p, -dAngle, r);
  return r.x - origin.x;
}

bool bProjectsBetween(const CGPoint& p, const CGPoint& a, const CGPoint& b) {
  const double dDir = dGetDirection(a, b);
  CGPoint pr;
  CGPoint br;
  vRotateAbout(a, p, -dDir, pr);
  vRotateAbout(a, b, -dDir, br);
  return a.x <= pr.x && pr.x <= br.x;
}

bool bIsOnPositiveSide(const CGPoint& origin, double dAngle, const CGPoint& p) {
  const double n = dDegToRad(dReduceAngle(dAngle - 90.0));
  double c = std::cos(n);
  double s = std::sin(n);
  // With pi taken as 3.14159265359 a quarter turn leaves a cosine or sine of
  // about 1e-13 instead of 0, which would put points on an axis-parallel line
  // on one side. Such remainders are taken as the 0 they stand for.
  if (std::fabs(c) < 1e-12) c = 0.0;
  if (std::fabs(s) < 1e-12) s = 0.0;
  return c * (origin.x - p.x) + s * (origin.y - p.y) > 0.0;
}

bool bPerpFootXY(double x1, double y1, double x2, double y2, double px, double py, double& fx, double& fy) {
  const double tol = (std::fabs(x1 - x2) > 1e9 || std::fabs(y1 - y2) > 1e9) ? 0.001 : 0.00001;
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  double dFx = 0.0;
  double dFy = 0.0;
  if (std::fabs(y2 - y1) <= tol) {
    dFx = px;
    dFy = y1;
  } else if (std::fabs(x2 - x1) <= tol) {
    dFx = x1;
    dFy = py;
  } else {
    const double m = (y2 - y1) / (x2 - x1);
    const double k = y1 - m * x1;
    dFx = (py + px / m - k) / (m + 1.0 / m);
    dFy = k + m * dFx;
  }
  fx = dFx;
  fy = dFy;
  return x1 - tol <= dFx && dFx <= x2 + tol && std::min(y1, y2) - tol <= dFy && dFy <= std::max(y1, y2) + tol;
}

bool bPerpFoot(const CGPoint& a, const CGPoint& b, const CGPoint& p, CGPoint& out) {
  return bPerpFootXY(a.x, a.y, b.x, b.y, p.x, p.y, out.x, out.y);
}

bool bIntersectLinesXY(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y) {
  const double d = (y1 - y2) * (x3 - x4) - (x1 - x2) * (y3 - y4);
  const bool bBothHorizontal = std::fabs(y1 - y2) < 0.001 && std::fabs(y3 - y4) < 0.001;
  const bool bBothVertical = std::fabs(x1 - x2) < 0.001 && std::fabs(x3 - x4) < 0.001;
  if (std::fabs(d) <= 0.01 || bBothHorizontal || bBothVertical) {
    x = (x1 + x3) / 2.0;
    y = (y1 + y3) / 2.0;
    return false;
  }
  const double a = x1 * y2 - y1 * x2;
  const double b = x3 * y4 - y3 * x4;
  // d above is the negative of the usual determinant; both numerators follow suit.
  const double dx = (a * (x3 - x4) - (x1 - x2) * b) / -d;
  const double dy = (a * (y3 - y4) - (y1 - y2) * b) / -d;
  x = dx;
  y = dy;
  return true;
}

bool bSegIntersectXY(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
                     double& y) {
  double ix = 0.0;
  double iy = 0.0;
  const bool bFound = bIntersectLinesXY(x1, y1, x2, y2, x3, y3, x4, y4, ix, iy);
  x = ix;
  y = iy;
  if (!bFound) return false;
  const auto bWithin = [ix, iy](double ax, double ay, double bx, double by) {
    const double dLen = dDistXY(ax, ay, bx, by);
    const double d1 = dDistXY(ax, ay, ix, iy);
    const double d2 = dDistXY(bx, by, ix, iy);
    return !(d1 > dLen + 0.0005 || d2 > dLen + 0.0005 || std::fabs(dLen - d2 - d1) > 0.0005);
  };
  return bWithin(x1, y1, x2, y2) && bWithin(x3, y3, x4, y4);
}

bool bSegIntersect(const CGPoint& p1, const CGPoint& p2, const CGPoint& q1, const CGPoint& q2, CGPoint& out) {
  return bSegIntersectXY(p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y, out.x, out.y);
}

bool bCrossDirs(double x1, double y1, double dAngle1, double x2, double y2, double dAngle2, double& x, double& y) {
  const double r1 = dDegToRad(dReduceAngle(dAngle1));
  const double r2 = dDegToRad(dReduceAngle(dAngle2));
  return bIntersectLinesXY(x1, y1, x1 + kDirLineLength * std::cos(r1), y1 + kDirLineLength * std::sin(r1), x2, y2,
                           x2 + kDirLineLength * std::cos(r2), y2 + kDirLineLength * std::sin(r2), x, y);
}

bool bIntersectDir(const CGPoint& p, double dAngle1, const CGPoint& q, double dAngle2, CGPoint& out) {
  return bCrossDirs(p.x, p.y, dAngle1, q.x, q.y, dAngle2, out.x, out.y);
}

bool bSegCrossRay(double x1, double y1, double x2, double y2, double px, double py, double dAngle, double& x,
                  double& y) {
  const double r = dDegToRad(dReduceAngle(dAngle));
  return bSegIntersectXY(x1, y1, x2, y2, px, py, px + kDirLineLength * std::cos(r), py + kDirLineLength * std::sin(r),
                         x, y);
}

bool bCutSegByDir(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dAngle, CGPoint& out) {
  if (!bIntersectDir(a, dGetDirection(a, b), p, dAngle, out)) return false;
  return bPntOnSeg(a, b, out, 0.05);
}

bool bCollinearOverlap(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2, CGPoint& out1,
                       CGPoint& out2) {
  const double dDir = dGetDirection(a1, a2);
  CGPoint f1;
  CGPoint f2;
  const bool bIn1 = bPerpFoot(a1, a2, b1, f1);
  const bool bIn2 = bPerpFoot(a1, a2, b2, f2);
  CGPoint r1;
  CGPoint r2;
  if (bIn1 && bIn2) {
    r1 = f1;
    r2 = f2;
  } else if (bIn2) {
    if (bIsOnPositiveSide(f2, dDir + 90.0, f1)) {
      r1 = a1;
      r2 = f2;
    } else {
      r1 = f2;
      r2 = a2;
    }
  } else if (bIn1) {
    if (bIsOnPositiveSide(f1, dDir + 90.0, f2)) {
      r1 = a1;
      r2 = f1;
    } else {
      r1 = f1;
      r2 = a2;
    }
  } else if (dDistToSeg(a1, f1, f2) < 0.1 && dDistToSeg(a2, f1, f2) < 0.1) {
    r1 = a1;
    r2 = a2;
  } else {
    return false;
  }
  out1 = r1;
  out2 = r2;
  return true;
}

void vPickCandidate(const CGPoint& p, const CGPoint& q, const CGPoint& a, const CGPoint& b, CGPoint& out) {
  CGPoint ca = a;
  CGPoint cb = b;
  if (p.dDist2D(cb) < p.dDist2D(ca)) std::swap(ca, cb);
  const CGPoint& pick = cb.dDist2D(q) > ca.dDist2D(p) ? ca : cb;
  out.x = pick.x;
  out.y = pick.y;
}

const CGCosSin& CosSinDeg(double dAngle) {
  // Initial-exec: the slots are reached from the thread's own block, not
  // through a call to look them up at every use; the library is linked at
  // start-up, never opened later.
  struct CKept {
    CGCosSin slots[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    int nNext = 0;
  };
  [[gnu::tls_model("initial-exec")]] static thread_local CKept kept;
  for (const CGCosSin& k : kept.slots)
    if (std::memcmp(&k.dAngle, &dAngle, sizeof dAngle) == 0) return k;
  CGCosSin& k = kept.slots[kept.nNext];
  kept.nNext = (kept.nNext + 1) & 3;
  const double r = dDegToRad(dReduceAngle(dAngle));
  k = {dAngle, std::cos(r), std::sin(r)};
  return k;
}

void vRotateXY(double cx, double cy, double px, double py, double dAngle, double& x, double& y) {
  const CGCosSin& k = CosSinDeg(dAngle);
  const double c = k.c;
  const double s = k.s;
  const double dx = px - cx;
  const double dy = py - cy;
  x = cx + c * dx - s * dy;
  y = cy + s * dx + c * dy;
}

void vRotateAbout(const CGPoint& centre, const CGPoint& p, double dAngle, CGPoint& out) {
  double x = 0.0;
  double y = 0.0;
  vRotateXY(centre.x, centre.y, p.x, p.y, dAngle, x, y);
  out.x = x;
  out.y = y;
}

void vPolarPnt(const CGPoint& p, double dist, double dAngle, CGPoint& out) {
  double x = 0.0;
  double y = 0.0;
  vRotateXY(p.x, p.y, p.x + dist, p.y, dAngle, x, y);
  out.x = x;
  out.y = y;
}

void vAddRectFromCorner(const CGPoint& corner, double dWidth, double dLength, double dAngle, CGPointArray& out) {
  CGPoint p1 = corner;
  CGPoint p2 = corner;
  CGPoint p3 = corner;
  vPolarPnt(corner, dWidth, dAngle, p1);
  vPolarPnt(p1, dLength, dAngle + 90.0, p2);
  vPolarPnt(corner, dLength, dAngle + 90.0, p3);
  out.Add(corner);
  out.Add(p1);
  out.Add(p2);
  out.Add(p3);
}
