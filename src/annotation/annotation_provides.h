// What the annotation library serves the libraries below it. The composition
// root installs it (src/wiring/).
#pragma once

#include "model/model_services.h"

// Arc and rectangle references of the model, and the test of the group
// helpers whether a dimension line is bound to a set of objects.
class CRAnnotationForModel final : public CRModelAnnotationServices {
 public:
  void vGetArcPoint(const CRIDArc& ref, CGPoint& pnt) override;
  void vGetRectangleCorner(const CRIDRectangle& ref, CGPoint& pnt) override;
  // CRMLine::bRefersTo with every measure point required.
  bool bMLineBoundTo(const CRObject* pMLine, const CRObAr& set) override;
};
