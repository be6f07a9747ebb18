// What the walls library serves the libraries below it. The composition root
// installs it (src/wiring/).
#pragma once

#include "model/model_services.h"

// Wall references of the model (CRIDWall).
class CRWallsForModel final : public CRModelWallServices {
 public:
  // The corner for the side, corner and layer selectors.
  void vGetWallPoint(const CRIDWall& ref, CGPoint& pnt) override;
};

// Opening references of the model (CRIDOpening).
class CROpeningsForModel final : public CRModelOpeningServices {
 public:
  // The outline corner the reference names.
  void vGetOpeningPoint(const CRIDOpening& ref, CGPoint& pnt) override;
};
