/*
 * Moves a view's insertion point and keeps its cross on screen in step, reaching the stored point
 * and the device context through the plan link. A move draws the cross twice, at the old place and
 * then at the new one. Without a view or a plan link nothing happens.
 */
#include "commands/insert_point.h"

#include <memory>

#include "commands/command_host.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "model/command_ids.h"
#include "model/draw_view.h"
#include "platform/dc.h"
#include "platform/string_ids.h"
#include "util/format.h"

namespace {

// The insertion cross's colour.
constexpr COLORREF kInsertColor = RGB(0, 255, 255);

}  // namespace

void vDrawInsertPnt(const CGPoint& pnt, CDC* pDC, CVogView* pView) {
  CRPlanLink* pLink = pPlanLink();
  if (!pDC || !pView || !pLink || !pLink->bShowsMarkers(pView)) return;
  const int nOldRop = pDC->SetROP2(R2_XORPEN);
  vDrawXorCross(*pDC, pLink->ptToScreen(pView, pnt), kInsertColor);
  pDC->SetROP2(nOldRop);
}

void vSetInsertPnt(CVogView* pView, const CGPoint& pnt) {
  CRPlanLink* pLink = pPlanLink();
  if (!pView || !pLink) return;
  // A reference to the link's own point, so the erasing draw must run before vSet overwrites the
  // old position.
  CGPoint& insert = pLink->InsertPnt(pView);
  pLink->vWithClientDC(pView, [&](CDC& dc, const CRDrawView&) {
    vDrawInsertPnt(insert, &dc, pView);
    insert.vSet(pnt.x, pnt.y, pnt.z);
    vDrawInsertPnt(insert, &dc, pView);
  });
  GetCommandHost().vSetPaneText(2, sLoadFormat(IDS_INSERT_POINT_FORMAT, pnt.x, pnt.y));
}

void vSetActiveInsertPnt(const CGPoint& pnt) { vSetInsertPnt(pActivePlanView(), pnt); }

void vPutActiveInsertPnt(const CGPoint& pnt) {
  CVogView* pView = pActivePlanView();
  // Call this only while no cross is on screen: the next move erases at the stored point, not
  // where a cross was drawn.
  if (CRPlanLink* pLink = pPlanLink(); pView && pLink) pLink->InsertPnt(pView) = pnt;
}
