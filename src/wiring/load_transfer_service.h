// What the trusses' recalculation asks of the load transfer and of the marks'
// quantities, served by the loads and marks libraries together.
#pragma once

#include "truss/truss_services.h"
#include "truss/truss_stage_services.h"

class CRLoadTransferForTrusses final : public CRTrussTransferServices {
 public:
  void vSetLockedQuantities(CVogDoc& doc, const CObArray& trusses) override;
  // The trusses keep no outer-support mode yet: the bearing patterns of a
  // mark are left as they are until they do.
  void vComputeOuterSupports(CVogDoc& doc, const CObArray& trusses) override;
  bool bGetOuterEndOnAxis(const CRTruss& truss, int nEnd, CGPoint& out) override;
  void vTakeLoadLine(CVogDoc& doc, CRTruss& truss) override;
  void vAssignSupports(CVogDoc& doc, CRTruss& truss) override;
  void vCollectTransfers(CVogDoc& doc, CRTruss& truss) override;
  bool bTransfersDiffer(CVogDoc& doc, const CRTruss& truss) override;
  void vClearTransfer(CRTruss& truss) override;
};

// The load transfer's stages begun and ended by the trusses' recalculation.
class CRLoadStagesForTrusses final : public CRTrussStageServices {
 public:
  void vBeginStage(CVogDoc& doc, int nStage) override;
  void vEndStages(CVogDoc& doc) override;
};

// The end supports of a truss found whenever it is fitted to its links.
class CREndSupportsForTrusses final : public CRTrussEndSupportServices {
 public:
  void vFindEndSupports(CVogDoc& doc, CRTruss& truss) override;
};
