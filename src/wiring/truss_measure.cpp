// The annotations' measure points for the points of trusses.
#include "annotation/mpoint.h"
#include "platform/service.h"
#include "truss/truss_services.h"
#include "wiring/truss_members.h"

namespace {

class CRMeasurePointsForTrusses final : public CRTrussMeasureServices {
 public:
  CObject* pNewBoundMeasurePoint(CRID* pRef) override {
    auto* pPoint = new CRMPointEnd(pRef);
    if (pPoint->bIsBound()) return pPoint;
    // The measure point deletes its reference, which unbinds it from the truss.
    delete pPoint;
    return nullptr;
  }
};

}  // namespace

void vInstallTrussMeasureServices() { ProvideService<CRTrussMeasureServices, CRMeasurePointsForTrusses>(); }
