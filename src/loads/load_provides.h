// What the loads library serves the trusses: once a project's trusses are
// read, the load areas take the trusses they exclude. The composition root
// installs it.
#pragma once

#include "document/doc_services.h"
#include "truss/truss_services.h"

class CRLoadsAfterTrussRead final : public CRTrussReadServices {
 public:
  void vAfterReadTrusses(CVogDoc& doc) override;
};

// What the loads library serves the document's recalculation: the hoist
// loads distributed over the project's trusses, and the load areas' cases
// read again for a new design code. The composition root installs it.
class CRLoadsForDocument final : public CRDocLoadServices {
 public:
  void vDistributeHoistLoads(CVogDoc& doc) override;
  void vUpdateHoistLoads(CVogDoc& doc, int nMode) override;
  void vReloadLoadAreaLoads(CVogDoc& doc) override;
  int nGetTimeCaseCount(CVogDoc& doc) override;
  void vDrawTimeCase(CVogDoc& doc, int n, CDC* pDC, CRDrawContext* pCtx) override;
};
