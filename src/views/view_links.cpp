#include "document/doc_links.h"
#include "document/vogdoc.h"
#include "model/draw_link.h"
#include "model/view_link.h"
#include "platform/dc.h"
#include "views/install.h"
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

// The document's answers, with the active plan view and its transformation.
class CRViewDrawLink : public CRDocDrawLink {
 public:
  bool bGetActiveViewRect(CGRect& rect) override {
    CVogView* pView = pGetActiveVogView();
    if (!pView) return false;
    rect = pView->vToWorldRect(pView->rcClientLogical());
    return true;
  }
  const CGViewTransform* pGetFrameTransform() override { return pGetMainFrameTransform(); }
};

}  // namespace

bool bIsDeselecting() { return g_bDeselecting; }

bool bHasCameraScaleProposer() {
  CameraScaleProposer previous = SetCameraScaleProposer(nullptr);
  const bool bHas = static_cast<bool>(previous);
  SetCameraScaleProposer(std::move(previous));
  return bHas;
}

void vInstallViews() {
  static CRPlanViewLink s_viewLink;
  static CRViewDrawLink s_drawLink;
  pSetViewLink(&s_viewLink);
  pSetDrawLink(&s_drawLink);
  vInstallCommandLink();
  // The snapshot dialog starts with the scale the active plan view proposes.
  SetCameraScaleProposer([](const CGRect& area, int nOrientation) {
    const CVogView* pView = pGetActiveVogView();
    if (pView) return pView->nGetCameraScale(area, nOrientation == 1);
    return nCameraScaleFor(area, rcGetPrintableArea(nOrientation == 1 ? 2 : 1));
  });
}
