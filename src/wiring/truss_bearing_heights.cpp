/*
 * Works out a truss's bearing height from the ceiling of the supporting truss and registers this
 * as the service that answers such requests.
 */
#include "wiring/truss_bearing_heights.h"

#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "marks/outline_queries.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

namespace {

class CRCeilingHeightsForBearings final : public CRTrussBearingHeightServices {
 public:
  bool bGetBearingHeight(CVogDoc& doc, const CRTruss& truss, const CRTruss& supporting, double& dHeight) override {
    // The reference point lies the start extension before the outer end 0.
    CGPoint ref;
    vPolarPnt(pntGetOuterEnd(truss, 0), truss.m_dExtraLength, truss.dGetAngle() + 180, ref);
    double h = 0;
    if (!bGetCeilingHeight(doc, supporting, ref, truss.dGetAngle(), h, nullptr)) return false;
    // The answer is relative to the truss's own m_dHeight[0]: a ceiling at 2700 over 2400 gives
    // 300. When no ceiling is found, dHeight keeps its old value.
    dHeight = h - truss.m_dHeight[0];
    return true;
  }
};

}  // namespace

void vInstallTrussBearingHeightServices() {
  ProvideService<CRTrussBearingHeightServices, CRCeilingHeightsForBearings>();
}
