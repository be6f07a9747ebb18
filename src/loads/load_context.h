// Whether two look-alike trusses stand in the same load context, as far as
// the loads library keeps it: the loads handed to them by other trusses, the
// floor opening they carry, the hoist loads and load-area rows on them, and
// the design code's gable-wind setting.
#pragma once

#include <vector>

#include "truss/truss_services.h"

class CRHoistLoadData;
class CRTransferData;

class CRLoadContextForTrusses final : public CRTrussContextServices {
 public:
  bool bGableWind(CVogDoc& doc) override;
  bool bTransferDiffers(CVogDoc& doc, const CRTruss& a, const CRTruss& b) override;
  bool bFloorOpeningDiffers(CVogDoc& doc, const CRTruss& a, const CRTruss& b) override;
  bool bHoistLoadsDiffer(CVogDoc& doc, const CRTruss& a, const CRTruss& b) override;
  bool bLoadAreasDiffer(CVogDoc& doc, const CRTruss& a, const CRTruss& b) override;
};

// The transfer records a truss receives: its automatic incoming transfers,
// then the copies of the other trusses' manual transfers that name it.
void vGetReceivedTransfers(const CRTruss& truss, std::vector<const CRTransferData*>& out);
// The hoist-load records on a truss of every hoist load line whose side is 2
// or the key (any line for the key -1); none when the truss takes no hoist
// loads. Not owned: they live in the lines.
void vGetTrussHoistLoads(CVogDoc& doc, const CRTruss& truss, int nKey, std::vector<const CRHoistLoadData*>& out);
// Whether the support positions of a truss's design lie symmetric about its
// middle (at least two; more than four always count as symmetric).
bool bSymmetricSupports(const std::vector<double>& positions, double dLength);
