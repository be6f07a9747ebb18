#include "geometry/rect.h"

#include <cmath>
#include <utility>

#include "platform/archive.h"

IMPLEMENT_SERIAL(CGRect, CObject, 1)

CGPoint CGRect::vGetCentre() const {
  return {left + std::fabs(right - left) / 2.0, bottom + std::fabs(top - bottom) / 2.0, 0.0};
}

void CGRect::vInclude(const CGPoint& p) {
  if (p.x < left) left = p.x;
  if (p.x > right) right = p.x;
  if (p.y > top) top = p.y;
  if (p.y < bottom) bottom = p.y;
}

void CGRect::vInflate(double dx, double dy) {
  left -= dx;
  right += dx;
  top += dy;
  bottom -= dy;
}

void CGRect::vNormalize() {
  if (top < bottom) std::swap(top, bottom);
  if (right < left) std::swap(left, right);
}

void CGRect::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << left << right << top << bottom;
  } else {
    ar >> left >> right >> top >> bottom;
  }
}
