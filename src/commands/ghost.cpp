/*
 * Objects are drawn displaced without changing their coordinates: a copy of the view gets a
 * shifted origin instead. Drawing goes to the caller's paint DC when there is one, otherwise to
 * the active plan view's erase DC. The pen mode is XOR, so repeating the same objects and offset
 * removes the ghost.
 */
#include "commands/ghost.h"

#include <algorithm>
#include <vector>

#include "commands/plan_link.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "model/object.h"
#include "model/view_transform.h"

namespace {

// The drawing mode of rubber-band drawing.
constexpr short kModeRubber = 3;

void vDrawShifted(CDC& dc, const CRDrawView& view, const CObArray& objects, const CGPoint& d) {
  if (!view.m_pTransform) return;
  // The same view with its model origin moved back by d draws every point at p + d.
  CGViewTransform shifted = *view.m_pTransform;
  // With origin 100 and d 30 the origin becomes 70: a point at 50 then lies at -20, as 80 did
  // before.
  shifted.pntOrigin.x -= d.x;
  shifted.pntOrigin.y -= d.y;
  CRDrawView ghostView = view;
  ghostView.m_pTransform = &shifted;
  ghostView.m_pPntBuffer = nullptr;
  const int nOldRop = dc.SetROP2(R2_XORPEN);
  {
    CRDrawContext ctx(dc, ghostView, kModeRubber, nullptr);
    for (int i = 0; i < objects.GetSize(); ++i)
      if (auto* pObj = static_cast<CRObject*>(objects.GetAt(i))) pObj->vDraw(&dc, &ctx, kModeRubber, 0);
  }
  dc.SetROP2(nOldRop);
}

}  // namespace

void vDrawGhost(const CObArray& objects, const CGPoint& d, CDC* pPaintDC, CRDrawContext* pPaintCtx) {
  if (objects.IsEmpty()) return;
  if (pPaintDC && pPaintCtx) {
    vDrawShifted(*pPaintDC, pPaintCtx->GetView(), objects, d);
    return;
  }
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return;
  pLink->vWithEraseDC(pView, [&](CDC& dc, const CRDrawView& view) { vDrawShifted(dc, view, objects, d); });
}

void vCollectObjects(const CRSelAr& sel, CObArray& out) {
  std::vector<CObject*> seen;
  for (int i = 0; i < sel.GetSize(); ++i) {
    CRObject* pObj = sel.pGetItem(i);
    // An object listed twice would be drawn twice in XOR and cancel itself out.
    if (!pObj || std::find(seen.begin(), seen.end(), pObj) != seen.end()) continue;
    seen.push_back(pObj);
    out.Add(pObj);
  }
}
