// The roof's debug lines as drawn lines of the document.
#pragma once

#include "roof/roof_services.h"

class CRAnnotationForRoof final : public CRRoofDrawingServices {
 public:
  // A line of thickness 1 in its own colour; a coloured line over a line of
  // its own colour already there (either way round) is drawn 5 thick.
  void vAddDebugLine(CVogDoc& doc, const CGPoint& a, const CGPoint& b, COLORREF colour) override;
  CGMoveObject* pNewMoveArrow(CRRoofSurface& surface, const CGPoint& pnt) override;
};
