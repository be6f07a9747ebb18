// How a wall draws itself in the plan (screen, paper and DXF) and reports its extent.
#include <cmath>
#include <utility>
#include <vector>

#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/rect.h"
#include "model/display_items.h"
#include "model/document_link.h"
#include "model/draw_context.h"
#include "model/plan_passes.h"
#include "model/show_mode.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

// The main frame's test flag that marks walls needing gable straps.
constexpr int kTestFlagStrapWalls = 23;

// Without a document or a catalogue text the layer name set before stays in force.
void vSelectDxfLayer(CVogDoc* pDoc, UINT nId) {
  const char* psz = pszGetCatalogueText(nId);
  if (pDoc && psz) pDoc->m_sDxfLayer = psz;
}

}  // namespace

// Takes part numbers 1 to 3, while vDrawParts takes the bits 1, 2 and 4; vDraw translates, so part
// 3 here becomes bit 4 there. The outline and the layers also need the general wall switch, but
// the axis depends on its own switch alone.
bool CRWall::bShowsWallPart(const CRShowMode* pShow, int n) {
  if (!pShow) return false;
  switch (n) {
    case 1:
      return pShow->bIsOn(SHOW_WALL_OUTSIDE) && pShow->bIsOn(SHOW_WALLS);
    case 2:
      return pShow->bIsOn(SHOW_WALL_SUPPORT) && pShow->bIsOn(SHOW_WALLS);
    case 3:
      return pShow->bIsOn(SHOW_WALL_REFERENCE) != 0;
    default:
      return false;
  }
}

void CRWall::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (!pCtx) return;
  // Mode 3 paints over the axis in white and ends before the layer and show-mode tests, so it also
  // works for a wall that is hidden at the moment. The record setting goes to 0 for this one line
  // and is then put back.
  if (nMode == 3) {
    pCtx->vSelectPen(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
    const short nWas = pCtx->nSetRecord(0);
    pCtx->bDrawLine(PntStart, PntEnd);
    pCtx->nSetRecord(nWas);
    return;
  }
  if (!pCtx->bLayerVisible(nGetLayer())) return;
  const CRShowMode* pShow = pCtx->pGetShowMode();
  const bool bDxf = pCtx->nGetOutputMode() == DRAWOUT_DXF;
  // kPassAll runs through the four steps in this order, so the axis and the joint marks land on
  // top of the fills. A single pass value picks one step.
  if (bShowsWallPart(pShow, 1) && (nPass == kPassAll || nPass == kWallPassOutline)) {
    if (bDxf) vSelectDxfLayer(pDocOf(*this), IDS_DXF_WALL_OUTLINE);
    vDrawParts(pDC, pCtx, 1, nMode);
  }
  if (bShowsWallPart(pShow, 2) && (nPass == kPassAll || nPass == kWallPassLayers)) {
    if (bDxf) vSelectDxfLayer(pDocOf(*this), IDS_DXF_WALL_LAYERS);
    vDrawParts(pDC, pCtx, 2, nMode);
  }
  if (bShowsWallPart(pShow, 3) && (nPass == kPassAll || nPass == kWallPassAxis)) {
    if (bDxf) vSelectDxfLayer(pDocOf(*this), IDS_DXF_WALL_AXIS);
    vDrawParts(pDC, pCtx, 4, nMode);
  }
  // The plan view asks for the T-joint marks in a pass of their own, and only
  // while its switch for them is on.
  if ((nPass == kPassAll || nPass == kWallPassJoints) && pShow && pShow->bIsOn(SHOW_WALLS) &&
      pShow->bIsOn(SHOW_WALL_END_DETAILS))
    vDrawAbutMarks(pDC, pCtx, nMode);
}

// Gives one rectangle for each counted layer with a thickness above zero and each end whose link
// type is 3. Example: a wall at angle 0 starts at x = 0 with a layer of t = 100 between y = 50 and
// y = -50. The faces widen by 0.1 * t to 60 and -60 and the length runs t both ways, giving x from
// -100 to 100 and y from -60 to 60.
void CRWall::vGetAbutMarkRects(std::vector<CGRect>& out) {
  out.clear();
  if (!m_pWallType) return;
  const double a = dDegToRad(dGetAngle());
  const CGPoint along(std::cos(a), std::sin(a), 0);
  const CGPoint across(std::sin(a), -std::cos(a), 0);  // towards dGetAngle() - 90
  for (int k = 0; k < nCountedLayers(); ++k) {
    const double t = m_pWallType->dGetLayerThickness(k);
    if (t <= 0) continue;
    for (int nEnd = 0; nEnd < 2; ++nEnd) {
      if (nGetLinkType(nEnd) != 3 || !pGetLink(nEnd)) continue;
      CGPoint c[4];
      vGetCorners(kLayer, c, k);
      // The corner farther towards dGetAngle() - 90 moves on that way, the
      // other the opposite way: the circle takes in the layer's width.
      CGPoint p = nEnd == 0 ? c[0] : c[3];
      CGPoint q = nEnd == 0 ? c[1] : c[2];
      const auto side = [&](const CGPoint& x) { return x.x * across.x + x.y * across.y; };
      if (side(p) < side(q)) std::swap(p, q);
      p = p + across * (0.1 * t);
      q = q - across * (0.1 * t);
      // The rectangle starts as one of the four points to be included, so nothing outside them
      // enters it.
      CGRect r(p + along * t, p + along * t);
      for (const CGPoint& e : {p, q})
        for (const double f : {t, -t}) r.vInclude(e + along * f);
      out.push_back(r);
    }
  }
}

void CRWall::vDrawAbutMarks(CDC* pDC, CRDrawContext* pCtx, int nMode) {
  if (!pCtx || nMode == DRAWOUT_PRINT || nMode == DRAWOUT_DXF || pCtx->nGetOutputMode() == DRAWOUT_DXF) return;
  const CRShowMode* pShow = pCtx->pGetShowMode();
  if (!pShow || (!pShow->bIsOn(SHOW_WALL_OUTSIDE) && !pShow->bIsOn(SHOW_WALL_SUPPORT))) return;
  std::vector<CGRect> rects;
  vGetAbutMarkRects(rects);
  if (rects.empty()) return;
  CDC& dc = pDC ? *pDC : pCtx->GetDC();
  // The device context is borrowed, so the pen and brush found in it are kept and selected again
  // after the loop.
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
  const CBrush oldBrush = dc.SelectObject(CBrush::Null());
  for (const CGRect& r : rects) dc.Ellipse(pCtx->GetTransform().vToDeviceRect(r));
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

void CRWall::vDrawParts(CDC* /*pDC*/, CRDrawContext* pCtx, int nParts, int nMode) {
  const int nKind = m_pWallType ? m_pWallType->nGetKind() : 0;
  // Later choices win: a wall of kind 1 starts with 23, becomes 28 when m_bSupport is off, and
  // becomes 2 under the test flag with trusses alongside. Kind 2 keeps 18 even without m_bSupport.
  WORD nColor = nKind == 1 ? 23 : nKind == 2 ? 18 : 1;
  if (!m_bSupport && nKind != 2) nColor = 28;
  // Under test flag 23 walls with trusses running beside them stand out.
  if (auto* pShell = TRService<CRDocShellServices>::Get(); pShell && pShell->nGetTestFlag(kTestFlagStrapWalls) > 0)
    if (CVogDoc* pDoc = pDocOf(*this); pDoc && nParallelTrussSides(*pDoc) > 0) nColor = 2;
  const CRPrintColor& own = m_PrintColor.bGetOwnColor() || !m_pWallType ? m_PrintColor : m_pWallType->rGetPrintColor();
  const COLORREF fill = own.nGetDrawColor(nColor);
  const CBrush white(RGB(255, 255, 255));
  const CBrush filled(fill);
  const CPen nullPen(PS_NULL, 1, RGB(0, 0, 0));
  const CPen linePen(PS_SOLID, 1, RGB(0, 0, 0));
  const CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  const CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255));
  const CPen grey(PS_SOLID, 1, RGB(128, 128, 128));
  pCtx->pSetObject(this, nMode);
  for (int nPart : {1, 2, 4}) {
    if (!(nParts & nPart)) continue;
    if (nPart == 4) {
      pCtx->nSetColor(5);
      pCtx->vSelectPen(red);
      pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
      CGPoint a = PntStart;
      CGPoint b = PntEnd;
      a.z = dGetEndHeight(0, 1);
      b.z = dGetEndHeight(1, 1);
      // In mode 1 a solid white line goes down first, so the gaps between the red dashes show
      // white instead of whatever was drawn there.
      if (nMode == 1) {
        pCtx->vSelectPen(whitePen);
        pCtx->bDrawLine(a, b);
        pCtx->vSelectPen(red);
        pCtx->vSetLineType(LINETYPE_DASHED, 200, 200, 0);
      }
      pCtx->nSetRecord(1);
      pCtx->bDrawLine(a, b);
      pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
      continue;
    }
    pCtx->nSetColor(nPart == 1 ? 1 : 2);
    pCtx->vSelectBrush(nPart == 1 ? white : filled);
    // The outline takes one round with index -1. The layers run from 0, so a wall without a type
    // has none to draw.
    const int nMode2 = nPart == 1 ? kWholeWall : kLayer;
    const int nFrom = nPart == 1 ? -1 : 0;
    const int nTo = nPart == 1 ? 0 : nGetLayerCount();
    for (int idx = nFrom; idx < nTo; ++idx) {
      CGPoint c[4];
      vGetCorners(nMode2, c, idx);
      const auto top = [&](CGPoint p) {
        p.z = dGetHeightAt(1, p);
        return p;
      };
      // An open wall gets no fill and no end lines, just its two long sides, dashed, on the first
      // round. The return leaves the whole method, so an axis bit in the same call would not be
      // reached; vDraw passes one bit per call and still gets its axis.
      if (bOpen) {
        if (nMode != DRAWOUT_PRINT && pCtx->bIsShown(SHOW_WALL_OPENINGS)) {
          pCtx->vSelectPen(grey);
          pCtx->vSetLineType(LINETYPE_DASHED, 200, 200, 0);
          pCtx->bDrawLine(top(c[0]), top(c[3]));
          pCtx->bDrawLine(top(c[1]), top(c[2]));
          pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
        }
        return;
      }
      pCtx->nSetRecord(0);
      // The fill has no edge of its own. Sides and ends follow as separate lines, because
      // bEndLineVisible can leave an end line out at a joint.
      pCtx->vSelectPen(nullPen);
      if (idx == 1 && m_pWallType && !m_pWallType->bSecondLayerCounts()) pCtx->vSelectBrush(white);
      pCtx->vDrawPolygon(c, 4);
      pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
      if (nMode == 1) {
        pCtx->vSelectPen(whitePen);
        pCtx->bDrawLine(c[3], c[0]);
        pCtx->bDrawLine(c[1], c[2]);
        pCtx->vSetLineType(LINETYPE_DASHED, 200, 200, 0);
      }
      pCtx->nSetRecord(1);
      pCtx->vSelectPen(linePen);
      pCtx->bDrawLine(top(c[1]), top(c[2]));
      pCtx->bDrawLine(top(c[3]), top(c[0]));
      if (bEndLineVisible(0)) pCtx->bDrawLine(top(c[0]), top(c[1]));
      if (bEndLineVisible(1)) pCtx->bDrawLine(top(c[2]), top(c[3]));
      pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    }
  }
}

void CRWall::vGetExtent(CGExtent& extent) const {
  CGPoint c[4];
  // vGetCorners is not const, as it fills the corner cache and can release a T-joint; hence the
  // cast.
  const_cast<CRWall*>(this)->vGetCorners(kWholeWall, c, -1);
  for (const CGPoint& p : c) {
    extent.m_X.vAdd(p.x);
    extent.m_Y.vAdd(p.y);
  }
}
