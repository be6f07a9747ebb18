#include "wiring/truss_marks_service.h"

#include "annotation/groupmark.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/placement_lookups.h"
#include "marks/quantities.h"
#include "model/plan_fingerprint.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

namespace {

// The project's mark formats when they hold the kind; the formats' getters
// refuse a kind outside their groups.
const CRFormats* pFormatsOfKind(CVogDoc* pDoc, short nMain, short nSub) {
  const CRFormats* pFormats = pDoc ? pDoc->pGetFormats() : nullptr;
  if (!pFormats || nMain < 0 || nMain >= CRFormats::kGroups || nSub < 0) return nullptr;
  return nSub < pFormats->nGetGroupSize(nMain) ? pFormats : nullptr;
}

class CRMarkListsForTrusses final : public CRTrussMarkServices {
 public:
  void vGroupmarkDrop(CObject& groupmark, CRTruss& truss) override {
    if (auto* pMark = dynamic_cast<CRGroupmark*>(&groupmark)) pMark->vRemoveTruss(&truss);
  }
  // Projects older than stored quantities: the trusses whose quantity is tied
  // to the plan take their mark's count.
  void vSetupQuantitiesByMark(CVogDoc& doc) override {
    if (CRTrussAr* pAll = doc.pGetAllTrusses()) vUpdateLockedQuantities(doc, *pAll);
  }
  bool bFormatShowsLabel(CVogDoc* pDoc, short nMain, short nSub) override {
    const CRFormats* pFormats = pFormatsOfKind(pDoc, nMain, nSub);
    return pFormats && pFormats->bShowMark(nMain, nSub);
  }
  bool bFormatColour(CVogDoc* pDoc, short nMain, short nSub, COLORREF& colour) override {
    const CRFormats* pFormats = pFormatsOfKind(pDoc, nMain, nSub);
    if (!pFormats || !pFormats->bHasOwnColor(nMain, nSub)) return false;
    colour = pFormats->nGetColor(nMain, nSub);
    return true;
  }
  void vAddFormatsPlanPrint(CVogDoc* pDoc, CRPlanFingerprint& print) override {
    const CRFormats* pFormats = pDoc ? pDoc->pGetFormats() : nullptr;
    print.vAdd(static_cast<std::uint64_t>(pFormats != nullptr));
    if (!pFormats) return;
    for (short nMain = 0; nMain < CRFormats::kGroups; ++nMain) {
      const int nCount = pFormats->nGetGroupSize(nMain);
      print.vAdd(static_cast<std::uint64_t>(nCount));
      for (short nSub = 0; nSub < nCount; ++nSub) {
        const bool bOwn = pFormats->bHasOwnColor(nMain, nSub);
        print.vAdd(static_cast<std::uint64_t>(pFormats->bShowMark(nMain, nSub)) << 1 | (bOwn ? 1 : 0));
        if (bOwn) print.vAdd(static_cast<std::uint64_t>(pFormats->nGetColor(nMain, nSub)));
      }
    }
  }
};

}  // namespace

void vInstallTrussMarkServices() {
  ProvideService<CRTrussMarkServices, CRMarkListsForTrusses>();
  // The truss met at an end and the roof surfaces around a truss, for its placement edges.
  ProvideService<CRTrussPlacementServices, CRPlacementLookups>();
}
