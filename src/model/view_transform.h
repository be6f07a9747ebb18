// CGViewTransform: model millimetres (y up) to the logical units of a
// low-metric device context (0.1 mm of output per unit, y up) and back.
//
// Every plan view owns one for the screen and one for the printed page; the
// drawing context, the grid, the inputs and the printouts convert through it.
// Whenever a real becomes an integer it is truncated toward zero.
#pragma once

#include <cmath>
#include <limits>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "platform/types.h"

class CGViewTransform {
 public:
  double dScale = 0.1;       // logical units per model unit (0.1 = 1:100)
  double dPrintScale = 0.1;  // logical units per model unit on paper: 10 / drawing-scale denominator
  int nScrollMode = 1;       // the owning plan view's scroll mode (1 canvas, 0 free); never read here
  CGPoint pntOrigin;         // model point at the logical point (nOffsetX, -nOffsetY); x and y only
  int nOffsetX = 0;          // logical x of the model origin
  int nOffsetY = 0;          // logical y of the model origin, negated

  // Inline: the drawing context converts every point of a paint through it.
  CPoint vToDevice(const CGPoint& p) const {
    return CPoint(nTrunc((p.x - pntOrigin.x) * dScale) + nOffsetX, nTrunc((p.y - pntOrigin.y) * dScale) - nOffsetY);
  }
  CGPoint vToWorld(const CPoint& p) const;
  // vToWorld's x alone, by the same formula: a length measured on the device
  // (a label's text) is the difference of two of them.
  double dToWorldX(int x) const { return (x - nOffsetX) / dScale + pntOrigin.x; }
  // Left and right through the x formula, top and bottom through the y formula.
  CRect vToDeviceRect(const CGRect& rect) const;
  CGRect vToWorldRect(const CRect& rect) const;
  double dToWorldLength(double dLogical) const { return dLogical / dScale; }
  double dPixelsToModel(double dPixels) const { return dToWorldLength(dPixels); }
  int nToDeviceLength(double dModel) const;
  // The y is stored as given: callers pass the negated logical y they want the origin at.
  void vSetOffset(const CPoint& p);
  // Puts the model origin on the centre of a logical rectangle such as (0, 0, w, -h).
  void vCentreOn(const CRect& rect);
  void vSetPrintScale(double dDenominator, double dFactor);

  // Truncation toward zero, held inside the integer range so that a point far
  // outside any output cannot overflow.
  static int nTrunc(double d) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    // Inside the range the conversion itself truncates toward zero.
    if (d > kMin && d < kMax) return static_cast<int>(d);
    if (std::isnan(d)) return 0;
    return d >= kMax ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
};
