/*
 * Runs the zoom and pan drags and the growing point list on the active plan view, reached through
 * the plan link. The two drag tools take the press point when built and decide the outcome in
 * vOnButtonUp: zoom acts there at once, while pan only settles an origin that vTerminate then
 * applies. The point list has to keep its stored points, the XOR lines on screen, the band's start
 * and the view's insertion point in step, so changes to it go through vAddPnt, vStepBack and
 * vClearPnts.
 */
#include "commands/temp_tools.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "commands/command_host.h"
#include "commands/drag_rect.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "model/command_ids.h"
#include "model/view_transform.h"

namespace {

// The click distance of the zoom tool is the main window's larger side divided by this.
constexpr int kClickDivisor = 80;

}  // namespace

CRCmdButton::CRCmdButton(CRCommand* pSuspended) : m_pSuspended(pSuspended) {
  if (pSuspended) {
    m_pToggle = pSuspended->m_pToggle;
    m_nID = pSuspended->m_nID;
  }
}

bool CRCmdButton::bInUse(UINT nID) const { return m_pSuspended && m_pSuspended->bInUse(nID); }

CRCmdZoom::CRCmdZoom(const CGPoint& pnt, CRCommand* pSuspended) : CRCmdButton(pSuspended), m_pntPress(pnt) {
  m_bSnap = 0;
  vStartBand(pnt);
  const CSize size = GetCommandHost().szMainWindow();
  // The tolerance grows with the window: 1600 by 900 gives 1600 / 80 = 20 pixels.
  m_nClickDist = std::max(size.cx, size.cy) / kClickDivisor;
}

void CRCmdZoom::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  CRDragRect(m_pntFix, m_pntCur).vPreview(false);
}

void CRCmdZoom::vOnDeactivate() { GetCommandHost().vEndTempTool(); }

void CRCmdZoom::vOnButtonUp(UINT, CPoint logical) {
  // The band ends before the early returns, so none of them leaves it running.
  vStopBand();
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView || !bCursorInView()) return;
  // The press is kept as a model point and the release arrives in logical units; both become
  // pixels, the unit of m_nClickDist.
  const CPoint press = pLink->ptPixelOf(pView, pLink->ptToScreen(pView, m_pntPress));
  const CPoint release = pLink->ptPixelOf(pView, logical);
  // Both axes must stay within the distance. With 20, a release 20 pixels right and 5 down is
  // still a click, while 21 right zooms.
  if (std::abs(press.x - release.x) <= m_nClickDist && std::abs(press.y - release.y) <= m_nClickDist) {
    m_bClick = 1;
    return;
  }
  // The rectangle the band showed, up to where the button came up.
  pLink->vZoomRect(pView, CRDragRect(m_pntPress, pLink->pntToWorld(pView, logical)).rcTurned());
}

CRCmdPan::CRCmdPan(const CGPoint& pnt, CRCommand* pSuspended) : CRCmdButton(pSuspended), m_pntPress(pnt) {
  m_bSnap = 0;
  if (CVogView* pView = pActivePlanView()) {
    // The origin at the press is the base from which the moves and the release are reckoned.
    m_pntOrigin = pPlanLink()->Transform(pView).pntOrigin;
    pPlanLink()->vDrawQuick(pView);
  }
}

void CRCmdPan::vOnMouseMove(UINT, CPoint point) {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return;
  if (!pLink->rcClientPixels(pView).PtInRect(point)) {
    // Outside the client area the picture stays where the last move left it, until the cursor
    // comes back in.
    pLink->vCaptureMouse(pView, false);
    return;
  }
  pLink->vCaptureMouse(pView, true);
  CGViewTransform& transform = pLink->Transform(pView);
  // The starting origin goes back in before converting, so that d is the whole way from the press
  // point and moves don't add up. With origin x 100, press at 40 and cursor now at 55, d.x is 15
  // and the origin becomes 85.
  transform.pntOrigin = m_pntOrigin;
  const CGPoint d = transform.vToWorld(pLink->ptLogicalOf(pView, point)) - m_pntPress;
  transform.pntOrigin = CGPoint(m_pntOrigin.x - d.x, m_pntOrigin.y - d.y, m_pntOrigin.z);
  pLink->vDrawQuick(pView);
}

void CRCmdPan::vOnButtonUp(UINT, CPoint logical) {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return;
  pLink->vCaptureMouse(pView, false);
  // Released outside the view: the origin stays the starting one, so the pan is undone.
  if (!bCursorInView()) return;
  CGViewTransform& transform = pLink->Transform(pView);
  // The last move left a shifted origin in the transform; measuring with it would give a wrong
  // distance.
  transform.pntOrigin = m_pntOrigin;
  const CGPoint d = transform.vToWorld(logical) - m_pntPress;
  m_pntOrigin = CGPoint(m_pntOrigin.x - d.x, m_pntOrigin.y - d.y, m_pntOrigin.z);
}

// Applies whatever origin m_pntOrigin holds: the one settled by a release inside the view,
// otherwise the starting one, which takes back the quick-drawn shift.
void CRCmdPan::vTerminate() {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return;
  pLink->Transform(pView).pntOrigin = m_pntOrigin;
  pLink->vRedraw(pView);
}

CRCmdPnts::CRCmdPnts() {
  if (CVogView* pView = pActivePlanView()) m_pntStart = pPlanLink()->InsertPnt(pView);
}

bool CRCmdPnts::bInUse(UINT nID) const { return nID == ID_CMD_STEP_BACK && m_aPnts.GetSize() > 0; }

void CRCmdPnts::vAddPnt(const CGPoint& pnt) {
  // The new segment needs the previous last point, so it is drawn before pnt is added.
  if (m_aPnts.GetSize() > 0) vDrawXorLine(m_aPnts[m_aPnts.GetSize() - 1], pnt);
  vStartBand(pnt);
  m_aPnts.Add(pnt);
  if (CVogView* pView = pActivePlanView()) vSetInsertPnt(pView, pnt);
}

void CRCmdPnts::vClearPnts(bool bErase) {
  CVogView* pView = pActivePlanView();
  if (!pView) return;
  vStopBand();
  // A second XOR pass removes the lines, so this must run while the points are still stored. A
  // single point has no line to erase.
  if (bErase && m_aPnts.GetSize() > 1) {
    std::vector<CGPoint> points;
    for (int i = 0; i < m_aPnts.GetSize(); ++i) points.push_back(m_aPnts[i]);
    vDrawXorPolyline(points);
  }
  m_aPnts.RemoveAll();
  vSetInsertPnt(pView, m_pntStart);
}

void CRCmdPnts::vStepBack() {
  const int n = static_cast<int>(m_aPnts.GetSize());
  CVogView* pView = pActivePlanView();
  if (n == 0) return;
  // The only point has no segment behind it, so just the band and the insertion point are reset.
  if (n == 1) {
    vStopBand();
    m_aPnts.RemoveAll();
    if (pView) vSetInsertPnt(pView, m_pntStart);
    return;
  }
  const CGPoint last = m_aPnts[n - 1];
  const CGPoint prev = m_aPnts[n - 2];
  m_aPnts.RemoveAt(n - 1);
  if (pView) vSetInsertPnt(pView, prev);
  // Drawing the segment again in XOR erases it. With points A, B, C the line from B to C goes and
  // the band starts from B.
  vDrawXorLine(prev, last);
  vStartBand(prev);
}

void CRCmdPnts::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  if (m_aPnts.GetSize() < 2 || !pActivePlanView()) return;
  const CRPaintDCScope paint(pDC);
  std::vector<CGPoint> points;
  for (int i = 0; i < m_aPnts.GetSize(); ++i) points.push_back(m_aPnts[i]);
  vDrawXorPolyline(points);
}
