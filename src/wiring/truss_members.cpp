#include "wiring/truss_members.h"

#include "wiring/truss_seams.h"

#include <cmath>
#include <vector>

#include "bracing/brace_settings.h"
#include "document/doc_services.h"
#include "document/truss_queries.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "model/show_mode.h"
#include "opengl/outline_difference.h"
#include "opengl/scene_services.h"
#include "opengl/truss_3d.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_picture.h"
#include "truss/truss_services.h"

namespace {

// The edge lines along the two long sides of a truss.
void vEdgeLines(const CRTruss& t, CGLine edges[2]) {
  edges[0] = CGLine(t.pntGetSideEnd(-1, 0, 0), t.pntGetSideEnd(-1, 1, 0));
  edges[1] = CGLine(t.pntGetSideEnd(-1, 0, 2), t.pntGetSideEnd(-1, 1, 2));
}

bool bEdgesCross(const CRTruss& a, const CRTruss& b) {
  CGLine ea[2];
  CGLine eb[2];
  vEdgeLines(a, ea);
  vEdgeLines(b, eb);
  CGPoint x;
  for (const CGLine& l : ea)
    for (const CGLine& m : eb)
      if (l.bCrossing(m, x)) return true;
  return false;
}

class CRTrussGeometryForDocument final : public CRDocTrussGeometryServices {
 public:
  void vRefitTrusses(CVogDoc& doc, int nKind) override {
    if (CRTrussAr* pTrusses = doc.pGetTrussAr()) pTrusses->vRefit(doc, nKind);
  }
  bool bGetTrussPlace(CObject* p, CRTrussPlace& place) override {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    CGLine outer;
    if (!t || !t->bGetOuterLine(outer)) return false;
    place.dHeight[0] = t->m_dHeight[0];
    place.dHeight[1] = t->m_dHeight[1];
    place.dPlanWidth = t->dGetPlanWidth();
    place.pntStart = outer.m_pntStart;
    place.pntEnd = outer.m_pntEnd;
    return true;
  }
  // Rafters and lean-tos stack in array order; any other truss among the
  // visible trusses crossing it (itself included).
  bool bTrussStacking(CVogDoc& doc, CObject* p, bool bTop) override {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    const CRTrussAr* pTrusses = doc.pGetTrussAr();
    if (!pTrusses || pTrusses->IsEmpty()) return false;
    // Anything else the array holds stacks by its place in it, as rafters do.
    if (!t || t->bIsMainType1or2()) return (bTop ? pTrusses->GetAt(pTrusses->GetSize() - 1) : pTrusses->GetAt(0)) == p;
    CRTrussViewServices* pViews = TRService<CRTrussViewServices>::Get();
    std::vector<const CObject*> crossing;
    for (CObject* q : *pTrusses) {
      const auto* u = static_cast<const CRTruss*>(q);
      if (pViews && pViews->bLayerHiddenInActiveView(doc, u->nGetLayer())) continue;
      if (u == t || bEdgesCross(*t, *u)) crossing.push_back(q);
    }
    if (crossing.empty()) return false;
    return (bTop ? crossing.back() : crossing.front()) == p;
  }
  bool bTrussShown(const CObject* pShowMode, CObject* p) override {
    const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode);
    const auto* t = dynamic_cast<const CRTruss*>(p);
    return pShow && t && t->bIsShownIn(*pShow);
  }
  // A truss holds no object of the document's apart from those it owns and
  // frees itself (members, plates, its load container and infill sections).
  void vDropAttached(CVogDoc&) override {}
  void vDropPair(CVogDoc& doc, CObject* p) override {
    if (auto* t = dynamic_cast<CRTruss*>(p)) t->vDropPair(&doc);
  }
};

// Members less their cut-outs, through the GLU solid modeller of the 3-D code.
class CRTrussSolidsFromModeler final : public CRTrussSolidServices {
 public:
  bool bSubtract(const CGPointArray& outline, const std::vector<CGPointArray>& cutOuts, CGPointArray& result) override {
    std::vector<CGPointArray> loops;
    vOutlineDifferenceXZ(outline, cutOuts, loops);
    if (loops.size() != 1) return false;
    CGPointArray& loop = loops.front();
    double dArea = 0;
    const int n = outline.GetSize();
    for (int i = 0; i < n; ++i) dArea += outline[i].x * outline[(i + 1) % n].z - outline[(i + 1) % n].x * outline[i].z;
    if (dArea < 0) loop.vReverse();
    // The modeller works in the plane; points across it keep the outline's place.
    for (int i = 0; i < loop.GetSize(); ++i) {
      CGPoint& p = loop[i];
      p.y = outline[0].y;
      for (int k = 0; k < n; ++k)
        if (std::fabs(outline[k].x - p.x) < 0.01 && std::fabs(outline[k].z - p.z) < 0.01) {
          p = outline[k];
          break;
        }
    }
    result = loop;
    return true;
  }
};

// Pictures of trusses: the bracing boards' size from the project's brace
// settings.
class CRTrussPictureFromModel final : public CRTrussPictureServices {
 public:
  void vGetBoardSize(CVogDoc& doc, double& dThickness, double& dWidth) override {
    dThickness = dWidth = 0;
    if (const CRBraceSettings* p = doc.pGetBraceSettings()) p->vGetBoardSize(dThickness, dWidth);
  }
  // The variants the truss-link tables add wait for the mark lists; until
  // then a truss is linked to itself alone.
  void vGetLinkedNames(CVogDoc&, const CRTruss& truss, CStringArray& names) override {
    names.Add(truss.sGetDesignName().IsEmpty() ? truss.m_sMark : truss.sGetDesignName());
  }
};

}  // namespace

void vInstallTrussMemberServices() {
  ProvideService<CRTrussPictureServices, CRTrussPictureFromModel>();
  ProvideService<CRTrussSolidServices, CRTrussSolidsFromModeler>();
  ProvideService<CRSceneTrussServices, CRTrussesIn3D>();
  ProvideService<CRDocTrussGeometryServices, CRTrussGeometryForDocument>();
  vInstallTrussMeasureServices();
  vInstallTrussSeams();
}
