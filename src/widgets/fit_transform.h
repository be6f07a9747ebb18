// Maps model coordinates into a pixel rectangle so that a model rectangle
// fills it as far as possible without distortion, centred, with the model's
// y axis pointing up (the area-shape preview button draws with it).
#pragma once

#include "geometry/rect.h"
#include "platform/types.h"

class CGFitTransform {
 public:
  // FALSE, and nothing changed, when the model rectangle has no width or no
  // height. The model rectangle has y up, the pixel rectangle y down.
  BOOL bFit(const CGRect& model, const CRect& pixels);
  CPoint ptToPixel(double x, double y) const;

  double dGetScale() const { return m_dScale; }
  int nGetXOffset() const { return m_nXOffset; }
  int nGetYOffset() const { return m_nYOffset; }

 private:
  double m_dScale = 1.0;  // pixels per model unit
  int m_nXOffset = 0;     // pixel x of model x = 0
  int m_nYOffset = 0;     // pixel y of model y = 0
};
