/*
 * Maps between model and logical coordinates by origin, scale and offset. The y offset is stored
 * negated, so it is subtracted towards the device and added on the way back; a round trip can lose
 * up to one logical unit to truncation.
 */
#include "model/view_transform.h"

CGPoint CGViewTransform::vToWorld(const CPoint& p) const {
  return CGPoint(dToWorldX(p.x), (p.y + nOffsetY) / dScale + pntOrigin.y, 0.0);
}

CRect CGViewTransform::vToDeviceRect(const CGRect& rect) const {
  return CRect(
      nTrunc((rect.left - pntOrigin.x) * dScale) + nOffsetX, nTrunc((rect.top - pntOrigin.y) * dScale) - nOffsetY,
      nTrunc((rect.right - pntOrigin.x) * dScale) + nOffsetX, nTrunc((rect.bottom - pntOrigin.y) * dScale) - nOffsetY);
}

CGRect CGViewTransform::vToWorldRect(const CRect& rect) const {
  CGRect r;
  r.left = (rect.left - nOffsetX) / dScale + pntOrigin.x;
  r.right = (rect.right - nOffsetX) / dScale + pntOrigin.x;
  r.top = (rect.top + nOffsetY) / dScale + pntOrigin.y;
  r.bottom = (rect.bottom + nOffsetY) / dScale + pntOrigin.y;
  return r;
}

int CGViewTransform::nToDeviceLength(double dModel) const { return nTrunc(dScale * dModel); }

void CGViewTransform::vSetOffset(const CPoint& p) {
  nOffsetX = p.x;
  nOffsetY = p.y;
}

// The rectangle (0, 0, 200, -100) gives the offsets 100 and 50, which is the logical point (100,
// -50).
void CGViewTransform::vCentreOn(const CRect& rect) {
  nOffsetX = rect.left + (rect.right - rect.left) / 2;
  nOffsetY = (rect.bottom - rect.top) / 2 - rect.bottom;
}

// Denominator 50 with factor 2 gives dScale 0.4 but dPrintScale 0.2: the factor enlarges only the
// former.
void CGViewTransform::vSetPrintScale(double dDenominator, double dFactor) {
  dScale = 10.0 * dFactor / dDenominator;
  dPrintScale = 10.0 / dDenominator;
}
