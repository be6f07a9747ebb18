// What the bracing library serves the model: the corners of its cassettes
// for the references bound to them. The composition root installs it.
#pragma once

#include "model/model_services.h"

class CRCassettesForModel final : public CRModelCassetteServices {
 public:
  void vGetCassettePoint(const CRIDCassette& ref, CGPoint& pnt) override;
  int nGetCassettePointCount(const CRMeasObj& cassette) override;
};
