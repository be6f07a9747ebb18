/*
 * Moves, turns, mirrors and stores a circle by working on its centre alone; the radius only
 * matters for the extent and the stored record.
 */
#include "model/circle.h"

#include "geometry/plane.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CGCircle, CRMeasObj, 1)

void CGCircle::vMove(double dx, double dy) {
  m_pntCentre.x += dx;
  m_pntCentre.y += dy;
}

void CGCircle::vMoveDir(double dAngle, double dDist) { vPolarPnt(m_pntCentre, dDist, dAngle, m_pntCentre); }

void CGCircle::vGetExtent(CGExtent& extent) const {
  extent.m_X.vAdd(m_pntCentre.x - m_dRadius);
  extent.m_Y.vAdd(m_pntCentre.y - m_dRadius);
  extent.m_X.vAdd(m_pntCentre.x + m_dRadius);
  extent.m_Y.vAdd(m_pntCentre.y + m_dRadius);
}

void CGCircle::vRotate(const CGPoint& centre, double dAngle) { vRotateAbout(centre, m_pntCentre, dAngle, m_pntCentre); }

void CGCircle::vMirror(const CGPoint& pnt, double dAngle) {
  const double a = dGetDirection(pnt, m_pntCentre);
  // Mirroring is a turn about a point of the axis by twice the angle from centre to axis: a centre
  // at 30 degrees and an axis at 90 turn by 120, to 150.
  vRotateAbout(pnt, m_pntCentre, 2.0 * (dAngle - a), m_pntCentre);
}

void CGCircle::Serialize(CArchive& ar) {
  m_pntCentre.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dRadius << static_cast<WORD>(nGetLayer());
  } else {
    WORD nLayer = 0;  // the layer is read unsigned
    ar >> m_dRadius >> nLayer;
    vSetLayer(nLayer);
  }
}
