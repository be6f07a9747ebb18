// What the bracing library serves the document, the trusses and the 3-D
// scene: the braces' ends and the infill sections refreshed at every
// recalculation, the brace-shown test of the object sets, the sections'
// previews and commands, and the braces' solids in the scene.
#include <vector>

#include "annotation/mline.h"
#include "annotation/text.h"
#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/bracing_provides.h"
#include "bracing/cassette.h"
#include "bracing/cassette_list.h"
#include "bracing/infill.h"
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
#include "truss/truss_services.h"
#include "walls/opening.h"
#include "wiring/model_services.h"

namespace {

// Braces of this type are strongbacks laid across metal-web joists.
constexpr int kStrongbackBraceType = 8;

class CRBracingForDocument final : public CRDocBracingServices {
 public:
  void vUpdateInfills(CVogDoc& doc) override { vRegenerateInfill(doc); }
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

// What the trusses ask of the bracing: the bracing flag of a new truss, the
// preview of an infill section at its first truss, and the commands a
// section lets its trusses run.
class CRBracingForTrusses final : public CRTrussBracingServices {
 public:
  int nBraceFlag(CVogDoc& doc) override {
    const CRBraceSettings* p = doc.pGetBraceSettings();
    return p && p->m_bUkFlag ? 1 : 0;
  }
  void vDrawInfillPart(CObject& section, const CRTruss& truss, CDC* pDC, CRDrawContext& ctx, short) override {
    if (bInfillPartDrawn(section, truss)) static_cast<CRInfillSection&>(section).vDrawPreview(*pDocOf(truss), pDC, ctx);
  }
  // A section shows its preview at its first truss until that truss is designed.
  bool bInfillPartDrawn(CObject& section, const CRTruss& truss) override {
    const auto* s = dynamic_cast<const CRInfillSection*>(&section);
    return s && pDocOf(truss) && s->bIsFirstTruss(&truss) && !truss.bHasDesignStatus();
  }
  bool bInfillAllowsCommand(CObject& section, const CRTruss& truss, UINT nCmd) override {
    const auto* s = dynamic_cast<const CRInfillSection*>(&section);
    return s && s->bAllowCommand(nCmd, truss, pDocOf(truss));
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

// The cassettes and the text of the DXF export of chosen objects.
class CRCassetteExport final : public CRDocObjectExportServices {
 public:
  void vGetCassetteMembers(CObject* pObject, CObArray& trusses, CObArray& braces) override {
    const auto* pCassette = dynamic_cast<const CRCassette*>(pObject);
    if (!pCassette) return;
    trusses.Append(pCassette->m_aTrusses);
    braces.Append(pCassette->m_aBraces);
  }
  void vCreateCassetteDimensions(CObject* pObject, CObArray& lines) override {
    auto* pCassette = dynamic_cast<CRCassette*>(pObject);
    if (!pCassette) return;
    std::vector<CRMLine*> made;
    pCassette->vCreateDimensions(made);
    for (CRMLine* pLine : made) lines.Add(pLine);
  }
  CString sGetCassettesInfo(CVogDoc& doc, const CObArray& cassettes) override {
    return sGetCassetteList(doc, &cassettes, false);
  }
  void vDrawTextOnce(CDC* pDC, CRDrawContext& ctx, const CString& sText, const CGPoint& at, double dHeight,
                     const CString& sFont) override {
    CRText text;
    text.m_sText = sText;
    text.m_pntPos = at;
    text.m_dHeight = dHeight;
    text.m_nVAlign = TA_BOTTOM;
    text.m_sFont = sFont;
    text.vDraw(pDC, &ctx, 0, 0);
  }
};

}  // namespace

void vInstallBracingServices() {
  ProvideService<CRDocObjectExportServices, CRCassetteExport>();
  ProvideService<CRModelCassetteServices, CRCassettesForModel>();
  ProvideService<CRDocBracingServices, CRBracingForDocument>();
  ProvideService<CRSceneBracingServices, CRBracesIn3D>();
  ProvideService<CRTrussBracingServices, CRBracingForTrusses>();
  ProvideService<CRSceneCassetteServices, CRCassettesIn3D>();
  ProvideService<CROpeningTrussServices, CROpeningTrim>();
  ProvideService<CRDocOpeningServices, CROpeningsForDocument>();
}
