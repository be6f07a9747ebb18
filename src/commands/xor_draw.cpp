#include "commands/xor_draw.h"

#include <cstdlib>

#include "commands/plan_link.h"
#include "model/draw_view.h"

namespace {

CDC* g_pPaintDC = nullptr;

}  // namespace

CRPaintDCScope::CRPaintDCScope(CDC* pDC) : m_pOuter(g_pPaintDC) { g_pPaintDC = pDC; }

CRPaintDCScope::~CRPaintDCScope() { g_pPaintDC = m_pOuter; }

bool bWithXorDC(CVogView* pView, const std::function<void(CDC& dc, const FnToLogical& map)>& fn) {
  CRPlanLink* pLink = pPlanLink();
  if (!pView || !pLink) return false;
  const FnToLogical map = [pLink, pView](const CGPoint& p) { return pLink->ptToScreen(pView, p); };
  if (CDC* pDC = g_pPaintDC) {
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    const CPen old = pDC->SelectObject(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
    fn(*pDC, map);
    pDC->SelectObject(old);
    pDC->SetROP2(nOldRop);
    return true;
  }
  pLink->vWithEraseDC(pView, [&](CDC& dc, const CRDrawView&) { fn(dc, map); });
  return true;
}

void vDrawXorPolyline(const std::vector<CGPoint>& points, int nPenStyle, COLORREF color) {
  if (points.size() < 2) return;
  bWithXorDC(pActivePlanView(), [&](CDC& dc, const FnToLogical& map) {
    const CPen old = dc.SelectObject(CPen(nPenStyle, 1, color));
    dc.MoveTo(map(points.front()));
    for (size_t i = 1; i < points.size(); ++i) dc.LineTo(map(points[i]));
    dc.SelectObject(old);
  });
}

void vDrawXorCross(CDC& dc, CPoint p, COLORREF color) {
  CSize size(4, 4);
  dc.DPtoLP(&size);
  const int sx = std::abs(size.cx);
  const int sy = std::abs(size.cy);
  const CPen old = dc.SelectObject(CPen(PS_SOLID, 1, color));
  dc.MoveTo(p.x + sx, p.y + sy);
  dc.LineTo(p.x - sx, p.y - sy);
  dc.MoveTo(p.x - sx, p.y + sy);
  dc.LineTo(p.x + sx, p.y - sy);
  dc.SelectObject(old);
}
