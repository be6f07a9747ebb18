/*
 * Orients a floor area's base line so that the reference point lies on its left, and shifts the
 * line or the point square to it.
 */
#include "walls/floor_area.h"

#include "geometry/plane.h"

CRFloorArea* CRFloorArea::pSet(const CGLine& line, const CGPoint& pntRef, CRWall* pOwner) {
  m_line = line;
  if (!m_line.bIsLeft(pntRef)) m_line = CGLine(line.m_pntEnd, line.m_pntStart);
  m_pntRef = pntRef;
  m_pOwner = pOwner;
  m_dReal = 0.0;
  return this;
}

void CRFloorArea::vOffsetLine(double d) {
  const double dAngle = m_line.dNormalTowards(m_pntRef);
  // The steps keep each point's height.
  CGPoint a = m_line.m_pntStart;
  CGPoint b = m_line.m_pntEnd;
  vPolarPnt(m_line.m_pntStart, d, dAngle, a);
  vPolarPnt(m_line.m_pntEnd, d, dAngle, b);
  m_line = CGLine(a, b);
}

void CRFloorArea::vMoveRef(double d) {
  CGPoint p = m_pntRef;
  // The normal points from the line to the point, so the half turn leads back towards the line.
  vPolarPnt(m_pntRef, d, m_line.dNormalTowards(m_pntRef) + 180.0, p);
  m_pntRef = p;
}
