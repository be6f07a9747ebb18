#include "widgets/fit_transform.h"

BOOL CGFitTransform::bFit(const CGRect& model, const CRect& pixels) {
  const double dW = model.right - model.left;
  const double dH = model.top - model.bottom;
  if (dW == 0.0 || dH == 0.0) return FALSE;
  const double w = pixels.right - pixels.left;
  const double h = pixels.bottom - pixels.top;
  // The smaller of the two ratios; the height's on a tie.
  m_dScale = (h * dW > w * dH) ? w / dW : h / dH;
  const int nCentreX = (pixels.left + pixels.right) / 2;
  const int nCentreY = (pixels.top + pixels.bottom) / 2;
  const double dModelX = model.left + dW * 0.5;
  const double dModelY = model.bottom + dH * 0.5;
  m_nXOffset = nCentreX - static_cast<int>(dModelX * m_dScale);
  m_nYOffset = nCentreY + static_cast<int>(dModelY * m_dScale);
  return TRUE;
}

CPoint CGFitTransform::ptToPixel(double x, double y) const {
  return CPoint(static_cast<int>(x * m_dScale) + m_nXOffset, m_nYOffset - static_cast<int>(y * m_dScale));
}
