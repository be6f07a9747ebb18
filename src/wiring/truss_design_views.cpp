#include "wiring/truss_design_views.h"

#include <algorithm>

#include "bracing/opening_trim.h"
#include "document/vogdoc.h"
#include "marks/end_heights.h"
#include "marks/kind_tests.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_section.h"
#include "truss/truss_services.h"

namespace {

class CRTrussTopHeightFromDesign final : public CRTrussTopHeightServices {
 public:
  // A post-like truss (5, 10) reaches from its base up to the top its design
  // is made for: the ceiling beside it or the roof over its middle, or its
  // own end-1 height when that end does not follow the roof.
  bool bGetTopHeight(const CRTruss& truss, CVogDoc* pDoc, double& dHeight) override {
    if (!pDoc) pDoc = pDocOf(truss);
    if (!pDoc || truss.m_nMainType != kMainTypeInfill || truss.m_nSubType != 10) return false;
    double dBase = 0;
    return bGetPostBase(*pDoc, truss, dBase) && bGetPostTop(*pDoc, truss, dBase, dHeight);
  }
  // The design program's own data: the highest point of the returned members
  // above the design origin.
  bool bGetTopHeightAlt(const CRTruss& truss, CVogDoc* pDoc, bool, double& dHeight) override {
    if (!pDoc) pDoc = pDocOf(truss);
    if (!truss.bLoadMembers(pDoc)) return false;
    bool bAny = false;
    double dTop = 0;
    for (const auto& c : truss.m_aChords) {
      if (!c) continue;
      CGPointArray pnts;
      c->vAddShapePoints(pnts);
      for (int i = 0; i < pnts.GetSize(); ++i) {
        dTop = bAny ? std::max(dTop, pnts[i].z) : pnts[i].z;
        bAny = true;
      }
    }
    if (!bAny) return false;
    dHeight = truss.pntGetKbwOrigin(0, -1).z + dTop;
    return true;
  }
};

// The cut members are the lines the truss writes for a section line of
// another truss: distances along the section line from its start, heights
// above its start (the roof section's line lies at height 0).
class CRTrussSectionCutsFromMembers final : public CRTrussSectionServices {
 public:
  void vGetSectionCuts(const CRTruss& truss, CVogDoc* pDoc, const CGLine& section, CStringArray& out) override {
    if (!pDoc) pDoc = pDocOf(truss);
    truss.vWriteMemberLines(pDoc, section, out);
  }
};

// A joist is as deep as its stack: its depth dimensions (the first of groups
// 3, 1, 2 that is set, and group 4) and the depth its joist height code adds.
// Any other kind answers 0.
class CRJoistDepthFromDimensions final : public CRJoistDepthServices {
 public:
  double dGetJoistDepth(const CRTruss& truss) override {
    if (truss.m_nMainType != kMainTypeJoist && truss.m_nMainType != kMainTypeFloorTruss) return 0;
    return dGetStackHeight(truss);
  }
};

}  // namespace

void vInstallTrussDesignViewServices() {
  ProvideService<CRJoistDepthServices, CRJoistDepthFromDimensions>();
  ProvideService<CRTrussTopHeightServices, CRTrussTopHeightFromDesign>();
  ProvideService<CRTrussSectionServices, CRTrussSectionCutsFromMembers>();
}
