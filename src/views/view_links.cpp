// The plan views' services to the model, the drawing and the snapshot dialog.
#include "document/vogdoc.h"
#include "model/draw_link.h"
#include "model/view_link.h"
#include "platform/dc.h"
#include "views/view_provides.h"
#include "views/vogdc.h"
#include "views/vogview.h"
#include "widgets/small_dlgs.h"
#include "widgets/window_utils.h"

namespace {

bool g_bDeselecting = false;

class CRPlanViewLink : public CRViewLink {
 public:
  void vForEachPlanView(CDocument* pDoc, const FnDraw& fn) override {
    for (CVogView* pView : GetAllVogViews()) {
      if (static_cast<CDocument*>(pView->GetDocument()) != pDoc) continue;
      const CRDrawView view = pView->GetDrawView();
      pView->vWithClientDC([&](CDC& dc) { fn(dc, view); });
    }
  }
  // The 3-D view is not part of the program yet: there is no other view.
  void vRefreshOtherViews(CDocument*) override {}
  bool bWithEraseDC(const FnDraw& fn) override {
    CVogView* pView = pGetActiveVogView();
    if (!pView) return false;
    const CRDrawView view = pView->GetDrawView();
    CREraseDC dc(pView);
    fn(dc.dc(), view);
    return true;
  }
  void vWithClientDC(const CRDrawView& view, const std::function<void(CDC& dc)>& fn) override {
    if (view.m_pView) view.m_pView->vWithClientDC(fn);
  }
  void vRefreshDocViews(CDocument* pDoc) override {
    for (CVogView* pView : GetAllVogViews())
      if (static_cast<CDocument*>(pView->GetDocument()) == pDoc) pView->OnUpdate();
  }
  void vSetDeselecting(bool bDeselecting) override { g_bDeselecting = bDeselecting; }
};

// The active plan view and the main frame's transformation.
class CRViewDrawServices : public CRDrawViewServices {
 public:
  bool bGetActiveViewRect(CGRect& rect) override {
    CVogView* pView = pGetActiveVogView();
    if (!pView) return false;
    rect = pView->vToWorldRect(pView->rcClientLogical());
    return true;
  }
  const CGViewTransform* pGetFrameTransform() override { return pGetMainFrameTransform(); }
};

// The snapshot dialog starts with the scale the active plan view proposes;
// without one, the default printer's page gives it.
class CRViewCameraScale : public CRCameraScaleServices {
 public:
  int nProposeScale(const CGRect& area, int nOrientation) override {
    const CVogView* pView = pGetActiveVogView();
    if (pView) return pView->nGetCameraScale(area, nOrientation == 1);
    return nCameraScaleFor(area, rcGetPrintableArea(nOrientation == 1 ? 2 : 1));
  }
};

}  // namespace

bool bIsDeselecting() { return g_bDeselecting; }

CRViewLink& PlanViewLink() {
  static CRPlanViewLink s_link;
  return s_link;
}

CRDrawViewServices& PlanViewDrawServices() {
  static CRViewDrawServices s_services;
  return s_services;
}

CRCameraScaleServices& PlanViewCameraScale() {
  static CRViewCameraScale s_scale;
  return s_scale;
}
