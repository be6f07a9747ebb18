// CGCircle: the circle geometry shared by the drawn circle and the help
// circle of the plan, a centre and a radius on a measurable object. It moves,
// rotates, mirrors and stores itself; drawing, property dialogs, copying and
// adding to the document belong to its subclasses. No operation changes the
// centre's z.
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"
#include "model/meas_obj.h"

class CGCircle : public CRMeasObj {
  DECLARE_SERIAL(CGCircle)

 public:
  // Centre at the origin, radius 0; reading fills both.
  CGCircle() = default;
  CGCircle(const CGPoint& centre, double dRadius) : m_pntCentre(centre), m_dRadius(dRadius) {}
  // Centre and radius only; the layer is not copied.
  CGCircle(const CGCircle& other) : CRMeasObj(), m_pntCentre(other.m_pntCentre), m_dRadius(other.m_dRadius) {}

  // Marked points play no part: the whole circle moves.
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  // x - r and x + r to the x keeper, y - r and y + r to the y keeper.
  void vGetExtent(CGExtent& extent) const override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;

  // Centre (stored point), radius (double), layer (16 bits); no version gates.
  void Serialize(CArchive& ar) override;

  CGPoint m_pntCentre;
  double m_dRadius = 0.0;
};
