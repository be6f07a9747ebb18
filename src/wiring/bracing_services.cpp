// What the bracing library serves the document and the 3-D scene: the braces'
// ends refreshed at every recalculation, the brace-shown test of the object
// sets, and the braces' solids in the scene.
#include "bracing/brace.h"
#include "bracing/bracing_provides.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/model_services.h"
#include "opengl/brace_3d.h"
#include "opengl/cassette_3d.h"
#include "opengl/scene_services.h"
#include "platform/service.h"
#include "wiring/model_services.h"

namespace {

class CRBracingForDocument final : public CRDocBracingServices {
 public:
  // Regenerating the members of changed infill sections waits for the infill
  // member creation; until then the sections keep the members they have.
  void vUpdateInfills(CVogDoc&) override {}
  void vUpdateBracesAndStrongbacks(CVogDoc& doc) override {
    if (CRBraceTypedAr* pBraces = doc.pGetBraceAr())
      for (int i = 0; i < pBraces->GetSize(); ++i)
        if (CRBrace* b = pBraces->GetAt(i)) b->vUpdateEnds();
  }
  bool bBraceShown(CVogDoc&, CObject* pBrace) override {
    const auto* b = dynamic_cast<const CRBrace*>(pBrace);
    return b && b->bTypeShown();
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
}
