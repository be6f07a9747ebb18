// Metal work in the plan: where each mark of a hanger or a support sits beside
// its truss, whether a support belongs where the design program put it, the
// marks drawn with their leaders, and the search for the mark under a point.
#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "loads/metal_work.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/text_font.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

// Picking a metal-work mark finds its truss.
constexpr short kMetalWorkMarkKind = 24;
// Common settings: the marks' text height in millimetres, the offset beyond
// which a dragged mark gets a leader, and the switches of classes 1, 6 and 3.
constexpr int kShortShowClass1 = 115;
constexpr int kShortShowClass6 = 116;
constexpr int kShortShowClass3 = 117;

// A point of the truss's design frame in the plan: x along the truss from its
// design origin, y across it (positive to the left), z above the origin.
CGPoint pntFrame(const CRTruss& truss, double x, double y, double z) {
  const CGPoint o = truss.pntGetKbwOriginMid();
  const double a = dDegToRad(truss.dGetAngle());
  return CGPoint(o.x + x * std::cos(a) - y * std::sin(a), o.y + x * std::sin(a) + y * std::cos(a), o.z + z);
}

double dAcross(const CRTruss& truss) { return truss.dGetPlanWidth() / 2 + 5; }

// The current document's metal-work list of a truss's design name.
const CRMetalWorkList* pListOf(CVogDoc& doc, const CRTruss& truss) {
  CRMetalWorkData* pData = doc.pGetMetalWorkData();
  return pData ? pData->pFind(truss.sGetDesignName()) : nullptr;
}

struct CRMarkStyle {
  UINT nAlign = TA_LEFT | TA_TOP;
  bool bRight = false;
};

// One mark: its text, the pick primitive along it and, when it was dragged
// far enough, a leader back to where it belongs.
void vDrawMark(CDC& dc, CRDrawContext& ctx, const CRTruss& truss, const CString& sText, const CGPoint& base,
               const CGPoint& offset, const CRMarkStyle& style, double H) {
  const CGViewTransform& t = ctx.GetTransform();
  const double a = truss.dGetAngle();
  const CGPoint at = base + offset;
  const UINT nOldAlign = dc.SetTextAlign(style.nAlign);
  ctx.vDrawText(at, H, a, sText);
  dc.SetTextAlign(nOldAlign);
  if (CRPntBuffer* pBuffer = ctx.GetView().m_pPntBuffer) {
    // Along the text, so that a mark of a turned truss is picked where it reads.
    const double W = dDeviceToWorld(dc.GetTextExtent(sText).cx, dc, t);
    CGPoint end;
    vPolarPnt(at, W, style.bRight ? a + 180 : a, end);
    pBuffer->vAddKind4(kMetalWorkMarkKind, const_cast<CRTruss*>(&truss), at, end);
  }
  CVogDoc* pDoc = pDocOf(truss);
  if (!pDoc || offset.dLength2D() <= pDoc->dGetCommonDouble(kCommonRealLeaderOffset)) return;
  const CGPoint box[4] = {CGPoint(at.x + 5, at.y), CGPoint(at.x + 10, at.y - 2), CGPoint(at.x + 5, at.y - 4),
                          CGPoint(at.x, at.y - 2)};
  const CGPoint* pBest = &box[0];
  for (const CGPoint& p : box)
    if (p.dDist2D(base) < pBest->dDist2D(base)) pBest = &p;
  CGPoint end = *pBest;
  if (pBest->dDist2D(base) > 0.0001) vPolarPnt(*pBest, 100, dGetDirection(*pBest, base), end);
  const short nOldRecord = ctx.nSetRecord(0);
  ctx.vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  ctx.bDrawLine(base, end);
  ctx.nSetRecord(nOldRecord);
}

bool bAngleInRange(double a, double lo, double hi) { return a >= lo && a <= hi; }

}  // namespace

// ---------------------------------------------------------------- display rules

bool CRMetalWork::bClassShown(const CVogDoc& doc) const {
  auto& d = const_cast<CVogDoc&>(doc);
  switch (nGetClass()) {
    case 1:
      return d.nGetCommonShort(kShortShowClass1) != 0;
    case 3:
      return d.nGetCommonShort(kShortShowClass3) != 0;
    case 6:
      return d.nGetCommonShort(kShortShowClass6) != 0;
    default:
      return true;
  }
}

// ---------------------------------------------------------------- mark points

CGPoint CRMetalWork::pntGetMarkPos(const CRTruss& truss, int) const {
  return pntFrame(truss, dPos - (truss.dGetThickness() / 2 + 5), -dAcross(truss), 0);
}

CGPoint CRMetalSupport::pntGetMarkPos(const CRTruss& truss, int nPiece) const {
  return pntFrame(truss, dPos + dWidth / 2, nPiece == 0 ? dAcross(truss) : -dAcross(truss), 0);
}

// ---------------------------------------------------------------- position checks

bool CRMetalWork::bCheckPosition(const CRTruss&, const CRMetalWorkList&) const { return true; }

bool CRMetalSupport::bCheckPosition(const CRTruss& truss, const CRMetalWorkList& list) const {
  if (!truss.bNoTransferNear(pntFrame(truss, dPos, 0, 0))) return false;
  for (const auto& p : list)
    if (p.get() != this && p->bIsMasonry() && std::fabs(p->dPos - dPos) <= 0.1 && std::fabs(p->dLevel - dLevel) <= 0.1)
      return false;
  return true;
}

bool CRMetalMasonry::bCheckPosition(const CRTruss& truss, const CRMetalWorkList&) const {
  CVogDoc* pDoc = pDocOf(truss);
  if (!pDoc) return false;
  return bWallCarriesSegment(*pDoc, pntFrame(truss, dPos - dWidth / 2, 0, dLevel),
                             pntFrame(truss, dPos + dWidth / 2, 0, dLevel));
}

bool bWallCarriesSegment(CVogDoc& doc, const CGPoint& a, const CGPoint& b) {
  const CObArray* pWalls = doc.pGetWallAr();
  if (!pWalls) return false;
  for (CObject* p : *pWalls) {
    auto* pWall = dynamic_cast<CRWall*>(p);
    if (!pWall) continue;
    CGPoint c[4];
    pWall->vGetCorners(CRWall::kWholeWall, c, -1);
    for (int k = 0; k < 4; ++k) {
      const CGLine edge(c[k], c[(k + 1) % 4]);
      if (edge.dDistToSeg(a) <= 0.5 && edge.dDistToSeg(b) <= 0.5) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- nearest mark

bool CRMetalWork::bFindNearest(const CRTruss& truss, const CGPoint& pnt, double& dDist, int& nPiece) const {
  const CGPoint at = pntGetMarkPos(truss, -1) + truss.pntGetMetalMarkOffset(this, -1);
  const double d = at.dDist2D(pnt);
  if (d > dDist) return false;
  dDist = d;
  nPiece = -1;
  return true;
}

bool CRMetalSupport::bFindNearest(const CRTruss& truss, const CGPoint& pnt, double& dDist, int& nPiece) const {
  bool bFound = false;
  // A support has two mark places; more pieces than two share them, and
  // their offsets would be another work's.
  const int nPieces = std::min(nCount, 2);
  for (int k = 0; k < nPieces; ++k) {
    const CGPoint at = pntGetMarkPos(truss, k) + truss.pntGetMetalMarkOffset(this, k);
    const double d = at.dDist2D(pnt);
    if (d > dDist) continue;
    dDist = d;
    nPiece = k;
    bFound = true;
  }
  return bFound;
}

// ---------------------------------------------------------------- drawing

void CRMetalWork::vDraw(CDC* pDC, CRDrawContext& ctx, const CRTruss& truss, const CRMetalWorkList&) const {
  if (!bShownIn(ctx.nGetSetting(SHOW_VIEW_LEVEL))) return;
  CVogDoc* pDoc = pDocOf(truss);
  CDC& dc = pDC ? *pDC : ctx.GetDC();
  const CGViewTransform& t = ctx.GetTransform();
  const double H = dMillimetresToModel((pDoc ? pDoc->dGetCommonDouble(kCommonRealMetalMarkTextHeight) : 2.5) * 1.5, t);
  const double a = truss.dGetAngle();
  CRMarkStyle style;
  style.bRight = !bAngleInRange(a, 0, 180);
  style.nAlign = (style.bRight ? TA_RIGHT : TA_LEFT) | (a >= 90 && a < 270 ? TA_TOP : TA_BASELINE);
  const CFont font = vCreateTypeFont(dc, t, H, a, 0, 0, 2);
  const CFont oldFont = dc.SelectObject(font);
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc.SetTextColor(RGB(0, 0, 0));
  vDrawMark(dc, ctx, truss, sName, pntGetMarkPos(truss, -1), truss.pntGetMetalMarkOffset(this, -1), style, H);
  dc.SetTextColor(oldColour);
  dc.SetBkMode(nOldBk);
  dc.SelectObject(oldFont);
}

void CRMetalSupport::vDraw(CDC* pDC, CRDrawContext& ctx, const CRTruss& truss, const CRMetalWorkList& list) const {
  if (!bShownIn(ctx.nGetSetting(SHOW_VIEW_LEVEL)) || !bCheckPosition(truss, list)) return;
  CVogDoc* pDoc = pDocOf(truss);
  CDC& dc = pDC ? *pDC : ctx.GetDC();
  const CGViewTransform& t = ctx.GetTransform();
  const double H = dMillimetresToModel((pDoc ? pDoc->dGetCommonDouble(kCommonRealMetalMarkTextHeight) : 2.5) * 1.5, t);
  const double a = truss.dGetAngle();
  const bool bLeft = bAngleInRange(a, 0, 180);
  const UINT nVertical = a > 90.1 && a < 269.9 ? TA_TOP : TA_BOTTOM;
  const CFont font = vCreateTypeFont(dc, t, H, a, 0, 0, 2);
  const CFont oldFont = dc.SelectObject(font);
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc.SetTextColor(RGB(0, 0, 0));
  // Marks after the second fall on the first two places again: two are
  // drawn, so that a damaged count cannot keep the plan drawing for ever.
  const int nMarks = std::min(nCount, 2);
  for (int j = 0; j < nMarks; ++j) {
    const bool bOdd = (j % 2) != 0;
    const int nPiece = bOdd ? 0 : 1;
    const int nOffsetPiece = !bOdd && nCount > 1 ? 1 : 0;
    CRMarkStyle style;
    style.bRight = bOdd ? bLeft : !bLeft;  // the odd marks read the other way
    style.nAlign = (style.bRight ? TA_RIGHT : TA_LEFT) | nVertical;
    vDrawMark(dc, ctx, truss, sName, pntGetMarkPos(truss, nPiece), truss.pntGetMetalMarkOffset(this, nOffsetPiece),
              style, H);
  }
  dc.SetTextColor(oldColour);
  dc.SetBkMode(nOldBk);
  dc.SelectObject(oldFont);
}

void vDrawTrussMetalWork(CVogDoc& doc, CDC* pDC, CRDrawContext& ctx, const CRTruss& truss) {
  const CRMetalWorkList* pList = pListOf(doc, truss);
  if (!pList) return;
  for (const auto& p : *pList)
    if (p->bClassShown(doc)) p->vDraw(pDC, ctx, truss, *pList);
}
