#include "geometry/space.h"

#include <cmath>

#include "geometry/plane.h"

void CRMathPlane::vSetRay(const CGPoint& p, const CGPoint& q) {
  m_Point = p;
  m_Normal = vUnitDir(p, q);
}

bool CRMathPlane::bIsAbove(const CGPoint& r) const { return m_Normal.dDot(r - m_Point) > -0.001; }

double CRMathPlane::dDistTo(const CGPoint& r) const {
  return std::fabs((r - m_Point).dDot(m_Normal)) / dVecLength(m_Normal);
}

CGPoint CRMathPlane::vProject(const CGPoint& r) const {
  return r - m_Normal * ((r - m_Point).dDot(m_Normal) / m_Normal.dDot(m_Normal));
}

bool CRMathPlane::bCutSegment(const CGLine& line, CGPoint& out) const {
  const CGPoint& start = line.m_pntStart;
  const CGPoint d = line.m_pntEnd - start;
  const double a = m_Normal.dDot(d);
  if (std::fabs(a) < 0.01) return false;
  const double t = m_Normal.dDot(m_Point - start) / a;
  if (t < 0.0 || t > 1.0) return false;
  out = start + d * t;
  return true;
}

CGQuaternion::CGQuaternion(double dAngle, const CGPoint& axis) {
  const double dHalf = dDegToRad(dReduceAngle(dAngle / 2.0));
  w = std::cos(dHalf);
  v = axis * std::sin(dHalf);
}

CGQuaternion CGQuaternion::operator*(const CGQuaternion& b) const {
  CGQuaternion q;
  q.w = w * b.w - v.dDot(b.v);
  q.v = b.v * w + v * b.w + v.vCross(b.v);
  return q;
}

CGQuaternion CGQuaternion::vInverse() const {
  const double n2 = w * w + v.dDot(v);
  CGQuaternion q;
  q.w = w / n2;
  q.v = v * (-1.0 / n2);
  return q;
}

CGPoint CGQuaternion::vRotate(const CGPoint& r) const {
  CGQuaternion p;
  p.v = r;
  return ((*this * p) * vInverse()).v;
}

double dVecLength(const CGPoint& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

CGPoint vUnitVector(const CGPoint& v) { return v * (1.0 / dVecLength(v)); }

CGPoint vUnitDir(const CGPoint& p, const CGPoint& q) { return vUnitVector(q - p); }

double dAngleXZ(const CGPoint& p, const CGPoint& q) {
  const double dx = q.x - p.x;
  const double dz = q.z - p.z;
  if (std::fabs(dx) < 0.0001 && std::fabs(dz) < 0.0001) return 0.0;
  return dNormAngle360(dRadToDeg(std::atan2(dz, dx)));
}

CGPoint vPlaneNormal3(const CGPoint& p, const CGPoint& q1, const CGPoint& q2) {
  const CGPoint n = (p - q1).vCross(p - q2);
  const double dLen = dVecLength(n);
  if (dLen < 0.0001) return CGPoint();
  return n * (1.0 / dLen);
}

CGPoint vPolyNormal(const CGPointArray& polygon) {
  CGPoint n;
  for (int i = 0; i < polygon.GetSize(); ++i) {
    const CGPoint& p = polygon[i];
    const CGPoint q = polygon.vGetNext(i);
    n.x += (p.y - q.y) * (p.z + q.z);
    n.y += (p.z - q.z) * (p.x + q.x);
    n.z += (p.x - q.x) * (p.y + q.y);
  }
  const double dLen = dVecLength(n);
  if (dLen < 0.0001) return CGPoint(1.0, 0.0, 0.0);  // no normal
  return n * (1.0 / dLen);
}

bool bPntOnSeg3D(const CGLine& line, const CGPoint& p) {
  const CGPoint& a = line.m_pntStart;
  const CGPoint& b = line.m_pntEnd;
  return bPntOnSeg(a, b, p, 0.05) && bPntOnSegXY(a.x, a.z, b.x, b.z, p.x, p.z, 0.05);
}

double dHeightOnLineAt(const CGPoint& p, const CGPoint& q, const CGPoint& r) {
  if (p.bSame2D(q)) return p.z;
  CGPoint turned;
  vRotateAbout(p, r, -dGetDirection(p, q), turned);
  const double dSlope = dRadToDeg(std::atan((q.z - p.z) / p.dDist2D(q)));
  CGPoint cross;
  bIntersectDir(CGPoint(p.x, p.z), dSlope, CGPoint(turned.x, p.z), 90.0, cross);
  return cross.y;
}

bool bLineMeetsPlane(const CGPoint& planePoint, const CGPoint& linePoint, const CGPoint& direction,
                     const CGPoint& normal, CGPoint& out) {
  const double a = normal.dDot(direction);
  if (std::fabs(a) < 0.001) return false;
  out = linePoint + direction * (normal.dDot(planePoint - linePoint) / a);
  return true;
}

CRMathPlane vAxisInPlane(const CRMathPlane& plane, const CGPoint& r) {
  CRMathPlane ray;
  ray.m_Point = plane.m_Point;
  ray.m_Normal = plane.m_Normal.vCross(r - plane.m_Point);
  return ray;
}

CGPoint vMeetPlane(const CRMathPlane& ray, const CRMathPlane& plane) {
  const CGPoint& o = ray.m_Point;
  const CGPoint& d = ray.m_Normal;
  const double t = plane.m_Normal.dDot(plane.m_Point - o) / d.dDot(plane.m_Normal);
  return o + d * t;
}

bool bHitTriangle(const CRMathPlane& ray, const CGPointArray& triangle, CGPoint& out) {
  if (triangle.GetSize() != 3) return false;
  const CGPoint& o = ray.m_Point;
  const CGPoint& d = ray.m_Normal;
  const CGPoint& t0 = triangle[0];
  const CGPoint e1 = triangle[1] - t0;
  const CGPoint e2 = triangle[2] - t0;
  const CGPoint n = e1.vCross(e2);
  if (dVecLength(n) < 1e-8) return false;
  const double b = n.dDot(d);
  if (std::fabs(b) < 1e-8) return false;
  const double t = -n.dDot(o - t0) / b;
  if (t < 0.0) return false;  // the triangle lies behind the origin
  const CGPoint x = o + d * t;
  out = x;
  const CGPoint w = x - t0;
  const double e12 = e1.dDot(e2);
  const double e11 = e1.dDot(e1);
  const double e22 = e2.dDot(e2);
  const double we1 = w.dDot(e1);
  const double we2 = w.dDot(e2);
  const double dDen = e12 * e12 - e11 * e22;
  const double s = (e12 * we2 - e22 * we1) / dDen;
  const double u = (e12 * we1 - e11 * we2) / dDen;
  if (s < 0.0 || s > 1.0) return false;
  return u >= 0.0 && s + u <= 1.0;
}

void vRotateAxis(int nAxis, const CGPoint& centre, const CGPoint& p, double dAngle, CGPoint& out) {
  if (nAxis < 0 || nAxis > 2) {
    out = p;
    return;
  }
  const double a = dDegToRad(dReduceAngle(dAngle));
  const double c = std::cos(a);
  const double s = std::sin(a);
  const CGPoint r = p - centre;
  CGPoint t;
  switch (nAxis) {
    case 0:
      t = CGPoint(r.x, c * r.y - s * r.z, s * r.y + c * r.z);
      break;
    case 1:
      t = CGPoint(c * r.x + s * r.z, r.y, -s * r.x + c * r.z);
      break;
    default:
      t = CGPoint(c * r.x - s * r.y, s * r.x + c * r.y, r.z);
      break;
  }
  out = centre + t;
}

namespace {

// Determinant of the 3x3 minor of m without row nRow and column nCol.
double dMinor3(const double m[16], int nRow, int nCol) {
  double a[9];
  int k = 0;
  for (int i = 0; i < 4; ++i) {
    if (i == nRow) continue;
    for (int j = 0; j < 4; ++j) {
      if (j == nCol) continue;
      a[k++] = m[i * 4 + j];
    }
  }
  return a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) + a[2] * (a[3] * a[7] - a[4] * a[6]);
}

double dCofactor(const double m[16], int nRow, int nCol) {
  const double d = dMinor3(m, nRow, nCol);
  return (nRow + nCol) % 2 == 0 ? d : -d;
}

}  // namespace

double dDet4(const double m[16]) {
  double d = 0.0;
  for (int j = 0; j < 4; ++j) d += m[j] * dCofactor(m, 0, j);
  return d;
}

bool bInvert4(const double m[16], double out[16]) {
  const double dDet = dDet4(m);
  if (dDet == 0.0) return false;
  double r[16];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r[i * 4 + j] = dCofactor(m, j, i) / dDet;
  }
  for (int i = 0; i < 16; ++i) out[i] = r[i];  // out may be m itself
  return true;
}
