// What the bracing library serves the document and the 3-D scene: the braces'
// ends refreshed at every recalculation, the brace-shown test of the object
// sets, and the braces' solids in the scene.
#include <vector>

#include "bracing/brace.h"
#include "bracing/bracing_provides.h"
#include "bracing/opening_trim.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "loads/strongbacks.h"
#include "model/model_services.h"
#include "opengl/brace_3d.h"
#include "opengl/cassette_3d.h"
#include "opengl/scene_services.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "walls/opening.h"
#include "wiring/model_services.h"

namespace {

// Braces of this type are strongbacks laid across metal-web joists.
constexpr int kStrongbackBraceType = 8;

class CRBracingForDocument final : public CRDocBracingServices {
 public:
  // Regenerating the members of changed infill sections waits for the infill
  // member creation; until then the sections keep the members they have.
  void vUpdateInfills(CVogDoc&) override {}
  void vUpdateBracesAndStrongbacks(CVogDoc& doc) override {
    std::vector<CGLine> strongbacks;
    if (CRBraceTypedAr* pBraces = doc.pGetBraceAr())
      for (int i = 0; i < pBraces->GetSize(); ++i)
        if (CRBrace* b = pBraces->GetAt(i)) {
          b->vUpdateEnds();
          if (b->m_nType == kStrongbackBraceType) strongbacks.push_back(b->lnGetAxis());
        }
    // Every joist's strongback points follow the strongbacks of the plan and
    // the design program's positions.
    if (CRTrussAr* pTrusses = doc.pGetTrussAr())
      for (CObject* p : *pTrusses)
        if (auto* t = dynamic_cast<CRTruss*>(p)) CRStrongbacks::vUpdate(doc, *t, strongbacks);
  }
  bool bBraceShown(CVogDoc&, CObject* pBrace) override {
    const auto* b = dynamic_cast<const CRBrace*>(pBrace);
    return b && b->bTypeShown();
  }
};

// Every opening, in the order of the opening array, trims the trusses around
// it; after the infill sections are rebuilt every opening matches its edge
// trusses to their neighbours.
class CROpeningsForDocument final : public CRDocOpeningServices {
 public:
  void vTrimTrussesAtOpenings(CVogDoc& doc) override {
    CROpeningTypedAr* pOpenings = doc.pGetOpeningAr();
    for (int i = 0; pOpenings && i < pOpenings->GetSize(); ++i)
      if (CROpening* p = pOpenings->GetAt(i)) p->vTrimTrusses(&doc);
  }
  void vMatchSideTrusses(CVogDoc& doc) override {
    CROpeningTypedAr* pOpenings = doc.pGetOpeningAr();
    for (int i = 0; pOpenings && i < pOpenings->GetSize(); ++i)
      if (CROpening* p = pOpenings->GetAt(i)) p->vMatchSideTrusses(&doc);
  }
};

class CRBracesIn3D final : public CRSceneBracingServices {
 public:
  void vDrawBraces(CRRenderer& r, int nType) override { vRenderBraces3D(r, nType); }
};

class CRCassettesIn3D final : public CRSceneCassetteServices {
 public:
  void vDrawCassettes(CRRenderer& r, int nType) override { vRenderCassettes3D(r, nType); }
};

}  // namespace

void vInstallBracingServices() {
  ProvideService<CRModelCassetteServices, CRCassettesForModel>();
  ProvideService<CRDocBracingServices, CRBracingForDocument>();
  ProvideService<CRSceneBracingServices, CRBracesIn3D>();
  ProvideService<CRSceneCassetteServices, CRCassettesIn3D>();
  ProvideService<CROpeningTrussServices, CROpeningTrim>();
  ProvideService<CRDocOpeningServices, CROpeningsForDocument>();
}
