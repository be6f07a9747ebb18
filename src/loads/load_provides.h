// What the loads library serves the trusses: once a project's trusses are
// read, the load areas take the trusses they exclude. The composition root
// installs it.
#pragma once

#include "truss/truss_services.h"

class CRLoadsAfterTrussRead final : public CRTrussReadServices {
 public:
  void vAfterReadTrusses(CVogDoc& doc) override;
};
