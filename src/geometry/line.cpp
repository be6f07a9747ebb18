/*
 * Gives a line between two points its measures, tests and constructions, mostly by handing both
 * ends to the plan functions of plane.h. Height enters only in a few places, such as the slope,
 * the height at a point and distances along the line in space. The half plane at the end records
 * on construction which side a reference point lies on and compares later points with that.
 */
#include "geometry/line.h"

#include <cmath>

#include "geometry/plane.h"
#include "platform/exceptions.h"

CGPoint CGLine::vGetPnt(int i) const {
  if (i == 0) return m_pntStart;
  if (i == 1) return m_pntEnd;
  throw CInvalidArgException(CString::Formatted("CGLine: end point %d does not exist", i));
}

void CGLine::vSetPnt(int i, const CGPoint& p) {
  if (i == 0) {
    m_pntStart = p;
  } else if (i == 1) {
    m_pntEnd = p;
  } else {
    throw CInvalidArgException(CString::Formatted("CGLine: end point %d does not exist", i));
  }
}

CGPoint CGLine::vGetMidPnt() const { return m_pntStart.vGetMid(m_pntEnd); }

CString CGLine::sFormat(int n) const {
  const CGPoint& a = m_pntStart;
  const CGPoint& b = m_pntEnd;
  switch (n) {
    case 1:
      return CString::Formatted("%.2f - %.2f", a.x, b.x);
    case 2:
      return CString::Formatted("%.2f, %.2f - %.2f, %.2f", a.x, a.y, b.x, b.y);
    case 3:
      return CString::Formatted("%.2f, %.2f, %.2f - %.2f, %.2f, %.2f", a.x, a.y, a.z, b.x, b.y, b.z);
    default:
      return CString();
  }
}

double CGLine::dLength2D() const { return m_pntStart.dDist2D(m_pntEnd); }

double CGLine::dLength3D() const { return dDist3D(m_pntStart, m_pntEnd); }

// The leading :: is needed: without it the name finds this member, which takes no arguments.
double CGLine::dGetDirection() const { return ::dGetDirection(m_pntStart, m_pntEnd); }

double CGLine::dSlope() const {
  const double dLen = dLength2D();
  // Too short in plan to divide by, the line counts as vertical and gives 90 whichever end is
  // higher. Otherwise the sign follows the direction: a rise of 3 over 3 gives 45, a fall of 3
  // gives -45.
  if (dLen < 0.1) return 90.0;
  return dRadToDeg(std::atan((m_pntEnd.z - m_pntStart.z) / dLen));
}

double CGLine::dPosOf(const CGPoint& p) const { return dProjectOnDir(m_pntStart, dGetDirection(), p); }

double CGLine::dHeightAt(const CGPoint& p) const {
  const double dLen = dLength2D();
  // With practically no plan length there is no position to interpolate at, so the mean height
  // stands in.
  if (dLen < 0.01) return (m_pntStart.z + m_pntEnd.z) / 2.0;
  // Heights 10 and 20 on a length of 100 give 12.5 for a point 25 along.
  return dYAtX(0.0, m_pntStart.z, dLen, m_pntEnd.z, dPosOf(p));
}

double CGLine::dDistToSeg(const CGPoint& p) const { return ::dDistToSeg(p, m_pntStart, m_pntEnd); }

double CGLine::dDistToLine(const CGPoint& p) const { return ::dDistToLine(m_pntStart, m_pntEnd, p); }

bool CGLine::bOnLine(const CGPoint& p) const { return bPntOnSeg(m_pntStart, m_pntEnd, p, 0.05); }

bool CGLine::bIsEnd(const CGPoint& p) const { return p.bSame2D(m_pntStart) || p.bSame2D(m_pntEnd); }

bool CGLine::bSame2D(const CGLine& other) const {
  // Start is compared with start and end with end, so the same line drawn backwards does not
  // match.
  return m_pntStart.bSame2D(other.m_pntStart) && m_pntEnd.bSame2D(other.m_pntEnd);
}

bool CGLine::bIsLeft(const CGPoint& p) const { return bIsOnPositiveSide(m_pntStart, dGetDirection(), p); }

double CGLine::dNormalTowards(const CGPoint& p) const {
  // The result is not reduced to one turn: direction 10 with p on the right gives -80.
  return bIsLeft(p) ? dGetDirection() + 90.0 : dGetDirection() - 90.0;
}

bool CGLine::bParallel(const CGLine& other) const {
  return bParallelSegs(m_pntStart, m_pntEnd, other.m_pntStart, other.m_pntEnd, 0.005);
}

bool CGLine::bCrossing(const CGLine& other, CGPoint& out) const {
  return bSegIntersect(m_pntStart, m_pntEnd, other.m_pntStart, other.m_pntEnd, out);
}

bool CGLine::bProject(const CGPoint& p, CGPoint& out) const {
  const double dZ = p.z;  // out may be p itself
  const bool bOnSegment = bPerpFoot(m_pntStart, m_pntEnd, p, out);
  if (bOnSegment) out.z = dZ;
  return bOnSegment;
}

CGPoint CGLine::vGetFoot(const CGPoint& p) const {
  CGPoint foot;
  // The answer of bProject is dropped; a caller who must know whether p falls on the segment
  // should call bProject itself.
  bProject(p, foot);
  return foot;
}

bool CGLine::bCutByDir(const CGPoint& p, double dAngle, CGPoint& out) const {
  return bCutSegByDir(m_pntStart, m_pntEnd, p, dAngle, out);
}

CGPoint CGLine::vGetCutDir(const CGPoint& p, double dAngle) const {
  CGPoint cut;
  // As in vGetFoot, whether the cut exists is known only through bCutByDir.
  bCutByDir(p, dAngle, cut);
  return cut;
}

bool CGLine::bGetOverlap(const CGLine& other, CGLine& out) const {
  return bCollinearOverlap(m_pntStart, m_pntEnd, other.m_pntStart, other.m_pntEnd, out.m_pntStart, out.m_pntEnd);
}

CGPoint CGLine::vPntAtDist(double d) const {
  const double dLen = dLength3D();
  // A line without length has only its start to offer.
  if (dLen == 0.0) return m_pntStart;
  // d is measured in space and not limited to the line: from (0, 0, 0) to (3, 4, 0), d = 10 gives
  // (6, 8, 0), and a negative d lies before the start.
  const CGPoint v = m_pntEnd - m_pntStart;
  return m_pntStart + CGPoint(v.x * d / dLen, v.y * d / dLen, v.z * d / dLen);
}

CGLine CGLine::vShift(double d, double dAngle) const {
  // Begins as a copy, so whatever vPolarPnt leaves unwritten keeps this line's values.
  CGLine shifted(*this);
  vPolarPnt(m_pntStart, d, dAngle, shifted.m_pntStart);
  vPolarPnt(m_pntEnd, d, dAngle, shifted.m_pntEnd);
  return shifted;
}

// A positive d moves the line towards the side p lies on, a negative one away from it.
CGLine CGLine::vParallelTowards(double d, const CGPoint& p) const { return vShift(d, dNormalTowards(p)); }

CGHalfPlane::CGHalfPlane(const CGPoint& origin, double dAngle, const CGPoint& reference)
    : m_pntOrigin(origin), m_dAngle(dAngle), m_nSide(bIsOnPositiveSide(origin, dAngle, reference) ? 1 : 0) {}

bool CGHalfPlane::bSameSide(const CGPoint& q) const {
  // The same test as in the constructor, so a point on the boundary is judged alike in both
  // places.
  return (bIsOnPositiveSide(m_pntOrigin, m_dAngle, q) ? 1 : 0) == m_nSide;
}
