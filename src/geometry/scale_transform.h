// CGScaleTransform: scaling about a centre by a factor, the value the scale
// command hands to CRObject::vTransform. It lives with the geometry so that
// every model library (walls, roofs, annotations) can take it.
#pragma once

#include "geometry/point.h"

class CGScaleTransform {
 public:
  CGScaleTransform(const CGPoint& centre, double dFactor) : m_centre(centre), m_dFactor(dFactor) {}

  // centre + (pnt - centre) * factor, on all three coordinates.
  CGPoint pntTransform(const CGPoint& pnt) const { return m_centre + (pnt - m_centre) * m_dFactor; }
  // Radii, widths, heights and text heights.
  double dScaleLength(double dLength) const { return m_dFactor * dLength; }

  CGPoint m_centre;
  double m_dFactor = 1.0;
};
