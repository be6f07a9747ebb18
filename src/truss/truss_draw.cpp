// Plan drawing of a truss: the draw entry point with its passes and modes,
// the status colours, the outline variants, the shapes of special kinds, and
// the symbols and labels around the outline.
//
// Members, joints, supports, end pieces and load-container markers come from
// the design program's data; while a truss holds none of them those parts
// draw nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_context_passes.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/plan_passes.h"
#include "model/show_mode.h"
#include "model/text_font.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "truss/ladder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_label_cache.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "truss/truss_services.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Below this size on the screen a support symbol shows as a dot.
constexpr double kSupportPointPixels = 2.0;

COLORREF nColor(int n) { return nGetColor(n, false, -1); }

using drawutil::pntMoved;

bool bSelectedLook(short nMode) { return nMode == 1 || nMode == 6; }

void vDrawEdges(CRDrawContext& ctx, const CGPoint* p, int n) {
  for (int i = 0; i < n; ++i) ctx.bDrawLine(p[i], p[(i + 1) % n]);
}

// The selected look of a polygon: filled white and its edges erased in white
// without recording, then drawn dashed 200/200 in black, recorded.
void vDrawHighlighted(CRDrawContext& ctx, const CGPoint* p, int n) {
  const short nOld = ctx.nSetRecord(0);
  ctx.vSelectPen(CPen(PS_NULL, 1, kWhite));
  ctx.vSelectBrush(CBrush(kWhite));
  ctx.vDrawPolygon(p, n);
  ctx.vSelectPen(CPen(PS_SOLID, 1, kWhite));
  vDrawEdges(ctx, p, n);
  ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
  ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
  ctx.nSetRecord(1);
  vDrawEdges(ctx, p, n);
  ctx.nSetRecord(nOld);
}

// An axis line dash-dot 200/75/50; the selected look erases it first.
void vDrawAxisLine(CRDrawContext& ctx, const CGPoint& a, const CGPoint& b, short nMode) {
  ctx.vSetLineType(LINETYPE_DASHDOT, 200, 75, 50);
  if (bSelectedLook(nMode)) {
    const short nOld = ctx.nSetRecord(0);
    ctx.vSelectPen(CPen(PS_SOLID, 1, kWhite));
    ctx.bDrawLine(a, b);
    ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
    ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
    ctx.nSetRecord(1);
    ctx.bDrawLine(a, b);
    ctx.nSetRecord(nOld);
    return;
  }
  ctx.bDrawLine(a, b);
}

// The closed edges of every polygon, or each filled.
void vDrawPolygons(CRDrawContext& ctx, const std::vector<CGPointArray>& polys, bool bFill) {
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  for (const CGPointArray& a : polys) {
    if (a.GetSize() < 2) continue;
    if (bFill)
      ctx.vDrawPolygon(a.GetData(), a.GetSize());
    else
      vDrawEdges(ctx, a.GetData(), a.GetSize());
  }
}

// Item 47 follows the plan view's own display settings, also when printing.
bool bChordOutlinesShown(const CRDrawContext& ctx) {
  if (const CRShowMode* pShow = ctx.GetView().m_pShowMode) return pShow->bIsOn(SHOW_CHORD_OUTLINES) != 0;
  return ctx.bIsShown(SHOW_CHORD_OUTLINES);
}

// The workstation's option flags live with the document's numbered settings.
bool bOption(int n) { return bGetOption(n); }

}  // namespace

bool bTrussesShown(const CRDrawContext& ctx) {
  return ctx.bIsShown(SHOW_TRUSSES) || ctx.bIsShown(SHOW_TRUSS_STANDARD) || ctx.bIsShown(SHOW_TRUSS_OUTLINES);
}

bool bTrussesShown3D(const CRShowMode& show) {
  return show.bIsOn(SHOW_TRUSSES) != 0 || show.bIsOn(SHOW_TRUSS_STANDARD) != 0;
}

bool CRTruss::bIsShownIn(const CRShowMode& show) const {
  return show.bIsOn(m_nMainType == kMainTypeWallPanel ? SHOW_TRUSS_STANDARD : SHOW_TRUSSES) != 0;
}

bool bChordSideShown(int v, int c) { return c != 3 && !(v != 0 && c != 0 && v != c); }

bool bShowCentreLines(const CRDrawContext& ctx, const CRTruss& truss) {
  if (truss.m_nMainType == kMainTypeInfill && truss.m_nSubType != 2) return ctx.bIsShown(SHOW_TYPE_5_CENTRE);
  if (truss.GetKind().bIs2Sub2()) return ctx.bIsShown(SHOW_TYPE_2_2_CENTRE);
  return ctx.bIsShown(SHOW_TRUSS_CENTRE);
}

bool bLadderInPass(int nPass, int nView) {
  return (nPass == kTrussPassLadderOutline && nView == 1) || (nPass == kTrussPassLadderCentre && nView == 2);
}

bool bFillOutlines(const CRDrawContext& ctx, short nMode) {
  return !(bOption(0) && ctx.GetTransform().dScale <= 0.2 && nMode != 2);
}

// ---------------------------------------------------------------- print colour

CRPrintColor* CRTruss::pGetPrintColor() { return &m_pLoads->m_PrintColor; }

CRPrintColor* CRTruss::pPrintColor() { return &m_pLoads->m_PrintColor; }

// ---------------------------------------------------------------- mark text and place

CString CRTruss::sGetMarkText() const {
  CString s = m_sDesignName;
  if (m_bGirder)
    if (const CVogDoc* pDoc = pDocOf(*this)) s = pDoc->sGetCommonString(kCommonTextGirderPrefix) + s;
  if (m_nPlies > 1) s = CString::Formatted("%dx%s", static_cast<int>(m_nPlies), s);
  return s;
}

CGPoint CRTruss::pntGetMarkAnchor() const {
  CGPoint p = pntGetCentreEnd(0);
  CGPoint q = pntGetCentreEnd(1);
  const double a = dUprightDir(p, q);
  if (std::fabs(std::remainder(a - dGetAngle(), 360.0)) > 90) std::swap(p, q);
  CGPoint pnt;
  switch (m_nMarkAnchor) {
    case 0:
      pnt = pntMoved(p, m_nMarkSide == 1 ? -100 : 100, a);
      break;
    case 1:
      pnt = p.vGetMid(q);
      break;
    case 2:
      pnt = pntMoved(q, m_nMarkSide == 1 ? 100 : -100, a);
      break;
    default:
      pnt = p;
      break;
  }
  const double w = m_nMainType == kMainTypeWindBrace ? m_dDepth : dGetPlanWidth();
  if (m_nMarkSide == 0) pnt = pntMoved(pnt, w / 2 + 100, a + 90);
  if (m_nMarkSide == 2) pnt = pntMoved(pnt, -(100 + w / 2), a + 90);
  return pnt;
}

CGPoint CRTruss::pntGetMarkOffset() const {
  CGPoint out;
  vRotateAbout(CGPoint(), m_pntMarkOffset, dUprightDir(m_pntEnd[0], m_pntEnd[1]), out);
  return out;
}

void CRTruss::vSetMarkOffset(const CGPoint& offset) {
  CGPoint stored;
  vRotateAbout(CGPoint(), offset, -dUprightDir(m_pntEnd[0], m_pntEnd[1]), stored);
  m_pntMarkOffset = stored.dLength2D() < 50 ? CGPoint() : stored;
}

CGPoint CRTruss::pntGetMarkPos() const { return pntGetMarkAnchor() + pntGetMarkOffset(); }

// ---------------------------------------------------------------- colours

void CRTruss::vGetDrawColors(const CRDrawContext& ctx, short nMode, int nPass, COLORREF& pen, COLORREF& brush) const {
  const bool bFill = ctx.GetTransform().dScale > 0.2 && nPass != 2;
  int nOutline = 4;
  int nFillColour = 6;
  if (nMode != 1 && ctx.bUseColours()) {
    int s = m_nDesignStatus;
    if (s > 1 && nMode == 2) s = 1;
    if (s != 0) {
      // Main type 9 is never designed under a code: it keeps a colour of its own.
      const CVogDoc* pDoc = pDocOf(*this);
      if (m_nMainType == kMainTypeWallPanel)
        s = -1;
      else if (!GetKind().bIsValidForCode(pDoc ? pDoc->m_nDesignCode : -2))
        s = 100;
    }
    switch (s) {
      case 0:
        nOutline = 5, nFillColour = 6;
        break;
      case 1:
        nOutline = 7, nFillColour = 8;
        break;
      case 2:
        nOutline = 9, nFillColour = 10;
        break;
      case 3: {
        int f[3] = {0, 0, 0};
        vGetFailFlags(pDocOf(*this), &f[0], &f[1], &f[2]);
        if (f[2] && !f[0] && !f[1])
          nOutline = 24, nFillColour = 25;
        else
          nOutline = 11, nFillColour = 12;
        break;
      }
      case 100:
        nOutline = 30, nFillColour = 31;
        break;
      case -1:
        nOutline = 32, nFillColour = 33;
        break;
      default:
        break;
    }
  }
  COLORREF outline = nColor(nOutline);
  COLORREF fill = nColor(nFillColour);
  if (nMode == 2 || ctx.bIsShown(SHOW_TRUSS_KIND_COLOURS)) {
    COLORREF kind = 0;
    CRTrussMarkServices* pMarks = TRService<CRTrussMarkServices>::Get();
    if (m_pLoads->m_PrintColor.bGetOwnColor() && ctx.bUseColours())
      outline = fill = m_pLoads->m_PrintColor.nGetColor();
    else if (pMarks && pMarks->bFormatColour(pDocOf(*this), m_nMainType, m_nSubType, kind))
      outline = fill = kind;
  }
  if (bFill) {
    pen = nColor(4);
    brush = fill;
  } else {
    pen = outline;
    brush = nColor(6);
  }
}

void CRTruss::vSelectDrawColors(CRDrawContext& ctx, short nMode, int nPass) const {
  COLORREF pen = 0;
  COLORREF brush = 0;
  vGetDrawColors(ctx, nMode, nPass, pen, brush);
  ctx.vSelectPen(CPen(PS_SOLID, 1, pen));
  ctx.vSelectBrush(CBrush(brush));
}

// ---------------------------------------------------------------- outline variants

void CRTruss::vDrawPlyLines(CRDrawContext& ctx) const {
  if (m_nPlies <= 1) return;
  ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
  for (int i = 0; i <= m_nPlies - 2; ++i) {
    CGPoint a;
    CGPoint b;
    vGetPlyLine(i, a, b);
    ctx.bDrawLine(a, b);
  }
}

void CRTruss::vDrawOutlinePolygon(CRDrawContext& ctx, short nMode, bool bFill, const CGPoint* p, int n) const {
  if (bSelectedLook(nMode)) {
    vDrawHighlighted(ctx, p, n);
    return;
  }
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  if (bFill)
    ctx.vDrawPolygon(p, n);
  else
    vDrawEdges(ctx, p, n);
  vDrawPlyLines(ctx);
}

void CRTruss::vDrawMemberOutlines(CRDrawContext& ctx, short nMode, bool bFill, int nSide) const {
  if (m_nDesignStatus <= 0) return;
  const std::vector<CGPointArray>& polys = PlanOutlines(pDocOf(*this), nSide);
  const short nOld = ctx.nSetRecord(1);
  if (bSelectedLook(nMode)) {
    for (const CGPointArray& a : polys)
      if (a.GetSize() >= 2) vDrawHighlighted(ctx, a.GetData(), a.GetSize());
  } else {
    vDrawPolygons(ctx, polys, bFill);
  }
  ctx.nSetRecord(nOld);
}

void CRTruss::vDrawMemberRects(CRDrawContext& ctx, short nMode, bool bFill, int nSide) const {
  if (m_nDesignStatus <= 0) return;
  const std::vector<CGPointArray>& rects = PlanRects(pDocOf(*this), nSide);
  const short nOld = ctx.nSetRecord(1);
  if (bSelectedLook(nMode)) {
    for (const CGPointArray& a : rects)
      if (a.GetSize() >= 2) vDrawHighlighted(ctx, a.GetData(), a.GetSize());
  } else {
    vDrawPolygons(ctx, rects, bFill);
    // The plies of each member are parted by lines along it.
    ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
    const double w = dGetPlanWidth() / std::max<int>(1, m_nPlies);
    const double a = dGetAngle() + 90;
    for (const CGPointArray& r : rects) {
      if (r.GetSize() < 4) continue;
      for (int j = 1; j < m_nPlies; ++j) ctx.bDrawLine(pntMoved(r[0], j * w, a), pntMoved(r[3], j * w, a));
    }
  }
  ctx.nSetRecord(nOld);
}

void CRTruss::vDrawMemberAxes(CRDrawContext& ctx, short nMode, int nSide) const {
  if (m_nDesignStatus <= 0) return;
  for (const CGPointArray& r : PlanRects(pDocOf(*this), nSide)) {
    if (r.GetSize() != 4) continue;
    vDrawAxisLine(ctx, r[0].vGetMid(r[3]), r[1].vGetMid(r[2]), nMode);
  }
}

void CRTruss::vDrawEndPiece(CRDrawContext& ctx, short nMode, bool bFill, const CGPoint p[4]) const {
  const short nOld = ctx.nGetRecord();
  if (bSelectedLook(nMode)) {
    ctx.nSetRecord(0);
    ctx.vSelectPen(CPen(PS_NULL, 1, kWhite));
    ctx.vSelectBrush(CBrush(kWhite));
    ctx.vDrawPolygon(p, 4);
    ctx.vSelectPen(CPen(PS_SOLID, 1, kWhite));
    vDrawEdges(ctx, p, 4);
    ctx.vSetLineType(LINETYPE_DASHED, 100, 70, 0);
    ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
    ctx.nSetRecord(1);
    ctx.bDrawLine(p[0], p[3]);
    ctx.bDrawLine(p[1], p[2]);
    ctx.bDrawLine(p[0], p[1]);
    ctx.bDrawLine(p[3], p[2]);
    ctx.nSetRecord(nOld);
    return;
  }
  ctx.vSetLineType(LINETYPE_DASHED, 100, 70, 0);
  if (bFill) {
    ctx.nSetRecord(0);
    ctx.vSelectPen(CPen(PS_NULL, 1, kWhite));
    ctx.vSelectBrush(CBrush(kWhite));
    ctx.vDrawPolygon(p, 4);
    ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    ctx.bDrawLine(p[0], p[3]);
    ctx.bDrawLine(p[1], p[2]);
    ctx.nSetRecord(1);
    ctx.vSetLineType(LINETYPE_DASHED, 100, 70, 0);
    ctx.bDrawLine(p[0], p[1]);
    ctx.bDrawLine(p[3], p[2]);
  } else {
    ctx.nSetRecord(1);
    vDrawEdges(ctx, p, 4);
  }
  vDrawPlyLines(ctx);
  ctx.nSetRecord(nOld);
}

void CRTruss::vDrawOutline(CRDrawContext& ctx, short nMode, int nPass) const {
  if (nPass == kTrussPassCentreLines) return;
  const bool bFill = bFillOutlines(ctx, nMode);
  const int v = ctx.nGetSetting(SHOW_VIEW_LEVEL);
  const bool bMembers = bChordOutlinesShown(ctx);
  // A designed truss seen from one side shows its members of that side only.
  if (m_nMainType != kMainTypeInfill && m_nDesignStatus > 0 && v > 0) {
    if (nMode != 6 && bMembers) vDrawMemberOutlines(ctx, nMode, bFill, v);
    vDrawMemberRects(ctx, nMode, bFill, v);
    return;
  }
  CGPoint p[6];
  const int n = nGetOutlinePoints(p);
  const short nOld = ctx.nSetRecord(1);
  if (nMode != 6 && bMembers) vDrawMemberOutlines(ctx, nMode, bFill, v);
  vDrawOutlinePolygon(ctx, nMode, bFill, p, n);
  ctx.nSetRecord(nOld);
  if (!ctx.bIsShown(SHOW_TRUSS_END_PIECES)) return;
  if (CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get())
    for (int nEnd = 0; nEnd < 2; ++nEnd) {
      CGPoint piece[4];
      if (pLoads->bGetEndPiece(*this, nEnd, piece)) vDrawEndPiece(ctx, nMode, bFill, piece);
    }
}

void CRTruss::vDrawCentreLines(CRDrawContext& ctx, short nMode, int nPass) const {
  if (nPass == kTrussPassOutline) return;
  const short nOld = ctx.nSetRecord(1);
  const int v = ctx.nGetSetting(SHOW_VIEW_LEVEL);
  if (m_nMainType != kMainTypeInfill && m_nDesignStatus >= 1 && v >= 1) {
    // One axis per ply along each member of the side shown.
    const double w = dGetPlanWidth() / std::max<int>(1, m_nPlies);
    const double a = dGetAngle() + 90;
    for (const CGPointArray& r : PlanRects(pDocOf(*this), v)) {
      if (r.GetSize() < 4) continue;
      for (int i = 1; i <= m_nPlies; ++i)
        vDrawAxisLine(ctx, pntMoved(r[0], i * w - w / 2, a), pntMoved(r[3], i * w - w / 2, a), nMode);
    }
  } else {
    for (int i = 0; i < m_nPlies; ++i)
      vDrawAxisLine(ctx, pntGetSideEndLinked(i, 0, 1), pntGetSideEndLinked(i, 1, 1), nMode);
  }
  vDrawMemberAxes(ctx, nMode, v);
  ctx.nSetRecord(nOld);
}

// ---------------------------------------------------------------- special kinds

void CRTruss::vDrawFilledOutline(CRDrawContext& ctx, short nMode) const {
  CGPoint p[6];
  const int n = nGetOutlinePoints(p);
  const short nOld = ctx.nSetRecord(1);
  if (nMode == 1 && m_aMarkedPnts.GetSize() == 0) ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
  ctx.vSelectBrush(CBrush(RGB(65, 65, 65)));
  ctx.vDrawPolygon(p, n);
  ctx.nSetRecord(nOld);
}

void CRTruss::vDrawBeam(CDC* pDC, CRDrawContext& ctx, short nMode) const {
  CGPoint p[6];
  const int n = nGetOutlinePoints(p);
  if (n < 4) return;
  const short nOld = ctx.nSetRecord(1);
  ctx.bDrawLine(p[0], p[1]);
  ctx.bDrawLine(p[2], p[3]);
  if (!bSelectedLook(nMode)) ctx.vSetLineType(LINETYPE_DASHDOTDOT, 200, 70, 55);
  ctx.bDrawLine(p[1], p[2]);
  ctx.bDrawLine(p[0], p[3]);
  vDrawPlyLines(ctx);
  if (bChordOutlinesShown(ctx)) vDrawMemberOutlines(ctx, nMode, bFillOutlines(ctx, nMode), 0);
  ctx.nSetRecord(nOld);
  m_pLoads->m_SteelBeamPlate.vDraw(*this, pDC, &ctx, nMode);
}

void CRTruss::vGetType4Depths(double g[4]) const {
  const int nKind45 = m_nSubType == 1 ? 45 : m_nSubType == 2 ? 43 : 36;
  const int nKind37 = m_nSubType == 1 ? 45 : m_nSubType == 2 ? 43 : 37;
  g[0] = g[1] = nGetDimensionValue(nKind45);
  g[2] = g[3] = nGetDimensionValue(nKind37);
}

void CRTruss::vDrawType4(CRDrawContext& ctx, short nMode) const {
  CGPoint p[4];
  vGetBasicOutline(p);
  if (nMode == 3) {
    vDrawEdges(ctx, p, 4);
    return;
  }
  double g[4];  // long sides g3, g4; ends g5, g6
  vGetType4Depths(g);
  const double g3 = g[0], g4 = g[1], g5 = g[2], g6 = g[3];
  const auto vShape = [&] {
    if (bIsUpright()) {
      if (bFillOutlines(ctx, nMode)) {
        if (nMode == 1)
          vDrawHighlighted(ctx, p, 4);
        else
          ctx.vDrawPolygon(p, 4);
      } else {
        vDrawEdges(ctx, p, 4);
      }
      return;
    }
    const double s[4] = {g4, 0, g3, 0};
    const double e[4] = {g3, 0, g4, 0};
    const double d[4] = {g5, g3, g6, g4};
    for (int i = 0; i < 4; ++i) {
      const CGPoint& P = p[i];
      const CGPoint& Q = p[(i + 1) % 4];
      const double a = dGetDirection(P, Q);
      const CGPoint A = pntMoved(P, s[i], a);
      const CGPoint B = pntMoved(Q, e[i], a + 180);
      const CGPoint C = pntMoved(B, d[i], a - 90);
      const CGPoint D = pntMoved(A, d[i], a - 90);
      if (nMode == 1) {
        ctx.bDrawLine(A, B);
        ctx.bDrawLine(C, D);
      } else {
        const CGPoint band[4] = {A, B, C, D};
        ctx.vDrawPolygon(band, 4);
      }
    }
  };
  if (nMode == 1) {
    const short nOld = ctx.nSetRecord(0);
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    vShape();
    ctx.nSetRecord(nOld);
    ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
    ctx.vSelectPen(CPen(PS_SOLID, 1, kWhite));
  } else {
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  }
  const short nOld = ctx.nSetRecord(1);
  vShape();
  if (!bIsUpright()) {
    ctx.nSetRecord(0);
    const WORD nOldColour = ctx.nSetColor(7);
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    vDrawType4Hatch(ctx, g3, g4, g5, g6);
    if (nMode == 1) {
      ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
      ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
      vDrawType4Hatch(ctx, g3, g4, g5, g6);
    }
    ctx.nSetColor(nOldColour);
  }
  ctx.nSetRecord(nOld);
}

void CRTruss::vDrawType4Hatch(CRDrawContext& ctx, double g3, double g4, double g5, double g6) const {
  const double d = dGetAngle();
  CGPoint a;
  CGPoint b;
  if (m_nSubType == 1 || m_nSubType == 2) {
    const double t = m_dTilt >= 0 ? 90 : -90;
    a = pntMoved(pntMoved(m_pntEnd[0], g5, d), g4, d + t);
    b = pntMoved(pntMoved(pntMoved(m_pntEnd[0], std::fabs(dSinDeg(m_dTilt)) * m_dDepth, d + t), g5, d), g3, d - t);
  } else {
    a = pntMoved(pntMoved(pntGetSideEnd(-1, 0, 0), g5, d), g4, d + 90);
    b = pntMoved(pntMoved(pntGetSideEnd(-1, 0, 2), g5, d), g3, d - 90);
  }
  const double dUsable = dGetOverallLength() - g5 - g6;
  const double dDepth = m_dDepth - g3 - g4;
  if (dUsable <= 0 || dDepth <= 0) return;
  const int n = static_cast<int>(std::min(dUsable / dDepth, 10000.0)) + 1;
  const double step = dUsable / n;
  CGPoint from = b;
  for (int k = 1; k <= n; ++k) {
    const CGPoint to = pntMoved(k % 2 ? a : b, k * step, d);
    ctx.bDrawLine(from, to);
    from = to;
  }
}

void CRTruss::vDrawCrossMarks(CRDrawContext& ctx, short nMode) const {
  const CGPoint m = m_pntEnd[0].vGetMid(m_pntEnd[1]);
  const double d = dGetAngle();
  const double l = ctx.GetTransform().dScale < 0.2 ? 250 : 200;
  const auto vX = [&] {
    for (const double a : {d + 45, d - 45}) ctx.bDrawLine(pntMoved(m, -l / 2, a), pntMoved(m, l / 2, a));
  };
  if (nMode == 1) {
    ctx.vSelectPen(CPen(PS_NULL, 1, kBlack));
    vX();
    ctx.vSelectPen(CPen(PS_SOLID, 1, kWhite));
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    vX();
    ctx.vSetLineType(LINETYPE_DASHED, 50, 50, 0);
    ctx.nSetRecord(1);
  }
  ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
  vX();
}

void CRTruss::vRecordType9(CRDrawContext& ctx) const {
  const double d = dGetAngle() - 90;
  const short nOldRecord = ctx.nSetRecord(1);
  const WORD nOldColour = ctx.nSetColor(29);
  ctx.vSelectPen(CPen(PS_SOLID, kInvisiblePenWidth, kBlack));
  ctx.bDrawLine(pntMoved(pntGetCentreEnd(0), 1, d), pntMoved(pntGetCentreEnd(1), 1, d));
  ctx.bDrawLine(pntMoved(pntGetSideEnd(-1, 0, 0), 1, d), pntMoved(pntGetSideEnd(-1, 1, 0), 1, d));
  ctx.nSetColor(nOldColour);
  ctx.nSetRecord(nOldRecord);
}

void CRTruss::vDrawType9(CRDrawContext& ctx, short nMode) const {
  if (!ctx.bIsShown(SHOW_TRUSS_OUTLINES)) return;
  std::vector<CRSideBox> boxes;
  if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
    pExchange->vGetPanelBoxes(*this, pDocOf(*this), boxes);
  const int v = ctx.nGetSetting(SHOW_VIEW_LEVEL);
  std::vector<CGPointArray> polys;
  for (CRSideBox& b : boxes)
    if (bChordSideShown(v, b.nSide)) polys.push_back(b.pnts);
  const COLORREF pen = nMode == 1 ? nColor(4) : kBlack;
  const COLORREF brush = nMode == 1 ? nColor(6) : nColor(8);
  ctx.vSelectPen(CPen(PS_NULL, 1, pen));
  ctx.vSelectBrush(CBrush(brush));
  if (nMode != 1)
    for (const CGPointArray& a : polys)
      if (a.GetSize() >= 3) ctx.vDrawPolygon(a.GetData(), a.GetSize());
  ctx.vSelectPen(CPen(PS_SOLID, 1, pen));
  for (const CGPointArray& a : polys) {
    if (a.GetSize() < 2) continue;
    if (nMode == 1)
      vDrawHighlighted(ctx, a.GetData(), a.GetSize());
    else
      vDrawEdges(ctx, a.GetData(), a.GetSize());
  }
}

// ---------------------------------------------------------------- symbols and labels

double dPixelsPerModelUnit(const CDC* pDC, const CRDrawContext& ctx) {
  if (!pDC) return 0;
  // Ten metres measured, so that the rounding of the device points stays far
  // below the answer's use (whether something spans a pixel or two).
  constexpr double kLength = 10000;
  const CGViewTransform& tf = ctx.GetTransform();
  // The answer depends on nothing but the view's transformation and the
  // device's mapping, which stay the same through a paint while every truss
  // asks: the last one is kept with what it was made from.
  struct CMeasure {
    double dScale, x, y;
    int nOffsetX, nOffsetY;
    CPoint windowOrg, viewportOrg;
    CSize windowExt, viewportExt;
    bool operator==(const CMeasure&) const = default;
  };
  const CMeasure measure{
      tf.dScale,           tf.pntOrigin.x,        tf.pntOrigin.y,      tf.nOffsetX,          tf.nOffsetY,
      pDC->GetWindowOrg(), pDC->GetViewportOrg(), pDC->GetWindowExt(), pDC->GetViewportExt()};
  [[gnu::tls_model("initial-exec")]] static thread_local std::optional<std::pair<CMeasure, double>> last;
  if (last && last->first == measure) return last->second;
  const CPoint a = pDC->LPtoDP(tf.vToDevice(CGPoint(0, 0, 0)));
  const CPoint b = pDC->LPtoDP(tf.vToDevice(CGPoint(kLength, 0, 0)));
  const double d = std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y)) / kLength;
  last.emplace(measure, d);
  return d;
}

namespace {

// A support symbol: a rectangle of the support width along the truss by the
// plan width across, with its diagonals, turned by the cosine and sine of the
// truss's direction; its long sides are picked. A symbol too small to be
// seen as one (bAsPoint) shows as one diagonal, a dot on the screen; it is
// picked as ever.
void vDrawSupportSymbol(const CRTruss& truss, CRDrawContext& ctx, const CGPoint& pnt, const CGCosSin& turn,
                        double dWidth, double dPlanWidth, bool bAsPoint) {
  const double s[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  // The corners turned about the origin as vRotateAbout turns them (the
  // cosine and sine asked for once a truss).
  CGPoint k[4];
  for (int i = 0; i < 4; ++i) {
    const double dx = s[i][0] * dWidth / 2;
    const double dy = s[i][1] * dPlanWidth / 2;
    const double ox = 0.0 + turn.c * dx - turn.s * dy;
    const double oy = 0.0 + turn.s * dx + turn.c * dy;
    k[i] = CGPoint(pnt.x + ox, pnt.y + oy, pnt.z);
  }
  const short nOld = ctx.nSetRecord(0);
  if (!bAsPoint) {
    vDrawEdges(ctx, k, 4);
    ctx.bDrawLine(k[1], k[3]);
  }
  ctx.bDrawLine(k[0], k[2]);
  // The two long sides pick the truss; they are not drawn.
  ctx.pSetObject(const_cast<CRTruss*>(&truss), 0);
  const WORD nOldColour = ctx.nSetColor(34);
  ctx.nSetRecord(1);
  ctx.vRecordSegment(k[0], k[1]);
  ctx.vRecordSegment(k[3], k[2]);
  ctx.nSetColor(nOldColour);
  ctx.nSetRecord(nOld);
}

}  // namespace

void CRTruss::vDrawSupports(CDC* pDC, CRDrawContext& ctx) const {
  if (m_nMainType == kMainTypeLadder || GetKind().bIsInfillPost()) return;
  const std::vector<CRSupportPos>& supports = PlanSupports(pDocOf(*this), ctx.nGetSetting(SHOW_VIEW_LEVEL));
  if (supports.empty()) return;
  ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
  // A symbol whose rectangle spans less than two pixels either way covers
  // no more pixels than its diagonal: the diagonal alone is drawn, as a
  // zoomed-out plan of thousands of trusses otherwise spends a fifth of its
  // paint on symbols nobody can see. A paint to a printer or a file keeps
  // every line.
  const int nOutput = ctx.nGetOutputMode();
  const bool bScreen = pDC && !pDC->IsPrinting() && nOutput != DRAWOUT_PRINT && nOutput != DRAWOUT_DXF;
  const double dPixels = bScreen ? dPixelsPerModelUnit(pDC, ctx) : 0;
  const double dPlanWidth = dGetPlanWidth();
  const CGCosSin turn = CosSinDeg(dGetAngle());
  for (const CRSupportPos& sup : supports) {
    const bool bAsPoint = dPixels > 0 && std::max(sup.dWidth, dPlanWidth) * dPixels < kSupportPointPixels;
    vDrawSupportSymbol(*this, ctx, sup.pnt, turn, sup.dWidth, dPlanWidth, bAsPoint);
  }
}

void CRTruss::vDrawPass7(CDC*, CRDrawContext&) const {}

void CRTruss::vDrawMarkers(CDC* pDC, CRDrawContext& ctx) const {
  if (m_nMainType != kMainTypeJoist || !pDocOf(*this) || !pDC) return;
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!pLoads) return;
  std::vector<CRLoadMarker> markers;
  pLoads->vGetLoadMarkers(*this, markers);
  // Pen widths are logical units too (see the mark label).
  const int w = std::max(1, nModelToPixelHeight(15, *pDC, ctx.GetTransform()));
  const CPen red(PS_SOLID, w, RGB(255, 0, 0));
  const CPen blue(PS_SOLID, w, RGB(0, 0, 255));
  const CPen oldPen = pDC->GetCurrentPen();
  const CBrush oldBrush = pDC->GetCurrentBrush();
  const short nOld = ctx.nSetRecord(0);
  CPen current = red;
  ctx.vSelectBrush(CBrush::Null());
  for (const CRLoadMarker& m : markers) {
    if (m.nKind == 1) continue;
    if (m.nKind == 2) current = red;
    if (m.nKind == 3) current = blue;
    ctx.vSelectPen(current);
    ctx.nSetRecord(0);
    ctx.vDrawCircle(m.pnt, 36, false);
    // The point picks the truss.
    const WORD nOldColour = ctx.nSetColor(30);
    ctx.vSelectPen(CPen(PS_SOLID, kInvisiblePenWidth, kBlack));
    ctx.nSetRecord(1);
    ctx.vDrawCircle(m.pnt, 0, false);
    ctx.nSetColor(nOldColour);
  }
  ctx.vSelectPen(oldPen);
  ctx.vSelectBrush(oldBrush);
  ctx.nSetRecord(nOld);
}

void CRTruss::vDrawJoints(CDC* pDC, CRDrawContext& ctx, short nMode) const {
  if (GetKind().bIsInfillPost() || m_nDesignStatus <= 0) return;
  if (!(ctx.bIsShown(SHOW_RAFTER_SPLICES) || ctx.bIsShown(SHOW_CEILING_SPLICES) || ctx.bIsShown(SHOW_RAFTER_JOINTS) ||
        ctx.bIsShown(SHOW_CEILING_JOINTS)))
    return;
  if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
    pExchange->vDrawJoints(*this, pDC, ctx, nMode);
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
}

namespace {

// Stores the value and answers whether it differs from the one kept.
template <typename T>
bool bLabelKeyChanged(T& kept, const T& now) {
  if (kept == now) return false;
  kept = now;
  return true;
}

// Whether the project's mark formats show the label of a kind, asked of the
// formats once a paint (drawing context) for each kind, and again only when
// another kind took its place among the sixteen kept: every label of a plan
// asks, and the formats do not change while a paint lasts.
bool bFormatShowsLabel(CRTrussMarkServices& marks, CVogDoc* pDoc, short nMain, short nSub, unsigned long long nPaint) {
  struct CAsked {
    unsigned long long nPaint = 0;
    const CVogDoc* pDoc = nullptr;
    short nMain = 0;
    short nSub = 0;
    bool bShows = false;
  };
  [[gnu::tls_model("initial-exec")]] static thread_local CAsked asked[16];
  CAsked& a = asked[(static_cast<unsigned>(nMain) * 7u + static_cast<unsigned>(nSub)) & 15u];
  if (nPaint != 0 && a.nPaint == nPaint && a.pDoc == pDoc && a.nMain == nMain && a.nSub == nSub) return a.bShows;
  const bool bShows = marks.bFormatShowsLabel(pDoc, nMain, nSub);
  a = CAsked{nPaint, pDoc, nMain, nSub, bShows};
  return bShows;
}

// Writes the values over the kept ones; true when any of them differed (bit
// for bit, so that a NaN never matches and is always worked out anew).
bool bLabelValuesChanged(double* kept, const double* now, int n) {
  if (std::memcmp(kept, now, sizeof(double) * static_cast<size_t>(n)) == 0) return false;
  std::memcpy(kept, now, sizeof(double) * static_cast<size_t>(n));
  return true;
}

}  // namespace

CRMarkLabelCache& MarkLabelCacheOf(const CRTruss& truss) {
  if (!truss.m_pMarkLabel) truss.m_pMarkLabel = std::make_unique<CRMarkLabelCache>();
  return *truss.m_pMarkLabel;
}

void vForgetMarkLabelCache(const CRTruss& truss) { truss.m_pMarkLabel.reset(); }

void CRTruss::vDrawMarkLabel(CDC* pDC, CRDrawContext& ctx, short nMode) const {
  CRTrussMarkServices* pMarks = TRService<CRTrussMarkServices>::Get();
  const bool bShown = ctx.bIsShown(SHOW_ALL_GROUP_MARKS) ||
                      (pMarks && bFormatShowsLabel(*pMarks, pDocOf(*this), m_nMainType, m_nSubType, ctx.nGetSerial()));
  const double h = m_dMarkTextHeight;
  if (!bShown || h == 0 || !pDC) return;
  CRMarkLabelCache& kept = MarkLabelCacheOf(*this);

  // The text, made again only when something it is made from differs.
  const CVogDoc* pDoc = pDocOf(*this);
  {
    const bool bFull = ctx.bIsShown(SHOW_FULL_MARK_TEXTS);
    const int nGroup = !m_pGroupmark ? -2 : !pDoc ? -1 : pDoc->nGetCommonShort(kCommonShortSharedMarks) < 1 ? 0 : 1;
    bool bChanged = !kept.bText;
    bChanged |= bLabelKeyChanged(kept.sDesignName, m_sDesignName);
    bChanged |= bLabelKeyChanged(kept.sMark, m_sMark);
    bChanged |= bLabelKeyChanged(kept.nPlies, static_cast<int>(m_nPlies));
    bChanged |=
        bLabelKeyChanged(kept.sPrefix, m_bGirder && pDoc ? pDoc->sGetCommonString(kCommonTextGirderPrefix) : CString());
    bChanged |= bLabelKeyChanged(kept.nGroup, nGroup);
    bChanged |= bLabelKeyChanged(kept.bFull, bFull);
    if (bChanged) {
      CString t = sGetMarkText();
      const int g = m_sMark.IsEmpty() ? -1 : t.Find(m_sMark);
      if (m_pGroupmark) {
        if (nGroup < 1 || g < 0)
          t.Empty();
        else
          t = t.Left(g) + (bFull ? t.Mid(g + m_sMark.GetLength()) : CString());
      } else if (g >= 0 && !bFull) {
        t = t.Left(g + m_sMark.GetLength());
      }
      kept.sText = t;
      kept.bText = true;
    }
  }
  const CString& t = kept.sText;
  if (t.IsEmpty()) return;

  // The ends the label runs along, exchanged to read upright.
  {
    const CGPoint e0 = pntGetLinkedEnd(0);
    const CGPoint e1 = pntGetLinkedEnd(1);
    const double d = dGetPlyOffset(-1, 1) - dGetSideWidth(m_nRefLine) + m_dRefOffset;
    const double ends[13] = {
        e0.x,          e0.y,          e0.z,          e1.x,          e1.y,          e1.z, m_pntEnd[0].x,
        m_pntEnd[0].y, m_pntEnd[0].z, m_pntEnd[1].x, m_pntEnd[1].y, m_pntEnd[1].z, d};
    if (bLabelValuesChanged(kept.ends, ends, 13) || !kept.bEnds) {
      CGPoint q = pntGetSideEndLinked(-1, 0, 1);
      CGPoint r = pntGetSideEndLinked(-1, 1, 1);
      const double a = dGetDirection(q, r);
      const double e = dUprightDir(q, r);
      if (std::fabs(e - a) > 90) std::swap(q, r);
      kept.q = q;
      kept.r = r;
      kept.e = e;
      kept.along = CosSinDeg(e);
      kept.up = CosSinDeg(e + 90);
      kept.down = CosSinDeg(e - 90);
      kept.bEnds = true;
      kept.bPlace = false;
    }
  }
  const CGPoint& q = kept.q;
  const CGPoint& r = kept.r;
  const double e = kept.e;

  const CGViewTransform& tf = ctx.GetTransform();
  const double c = dMillimetresToModel(h * 1.5, tf);
  const double gap = dMillimetresToModel(h * 0.3, tf);
  // The font of height c at the reading angle. Its height is in the device's
  // logical units, which the view's transformation gives: a printer or PDF
  // page maps them to its own, much finer, pixels, and a height measured in
  // device pixels would print the label that many times too large. It is
  // made once, at its angle: the angle does not change what a text measures.
  CFont oldFont = pDC->SelectObject(TypeFontOf(*pDC, tf, c, e, 0, 0, 2));
  const CSize size = pDC->GetTextExtent(t);
  const double W = dDeviceToWorld(size.cx, *pDC, tf);
  const double H = dDeviceToWorld(size.cy, *pDC, tf);
  const COLORREF oldText = pDC->SetTextColor(nMode == 6 || nMode == 8 ? RGB(255, 0, 0) : kBlack);
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const UINT oldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);

  const double dHalf = (m_nMainType == kMainTypeWindBrace ? m_dDepth : dGetPlanWidth()) / 2;
  const double place[10] = {W,
                            H,
                            c,
                            gap,
                            dHalf,
                            static_cast<double>(m_nMarkAnchor),
                            static_cast<double>(m_nMarkSide),
                            m_pntMarkOffset.x,
                            m_pntMarkOffset.y,
                            m_pntMarkOffset.z};
  if (bLabelValuesChanged(kept.place, place, 10) || !kept.bPlace) {
    // Moved along the kept angles: the operations of pntMoved and
    // vRotateAbout at the reading angle, in their order (the offset is
    // turned about the origin as vRotateAbout turns it), so the label lands
    // on the same point to the last bit, with the angle's cosine and sine
    // kept with the ends instead of asked for at each move.
    const auto moved = [](const CGPoint& from, double dDist, const CGCosSin& k) {
      return CGPoint(from.x + dDist * k.c, from.y + dDist * k.s, from.z);
    };
    CGPoint p;
    switch (m_nMarkAnchor) {
      case 0:
        p = m_nMarkSide == 1 ? moved(q, -(gap + W), kept.along) : moved(q, gap, kept.along);
        break;
      case 1:
        p = moved(q.vGetMid(r), -W / 2, kept.along);
        break;
      default:
        p = m_nMarkSide == 1 ? moved(r, gap, kept.along) : moved(r, -(gap + W), kept.along);
        break;
    }
    if (m_nMarkSide == 0) p = moved(p, dHalf + H, kept.up);
    if (m_nMarkSide == 1) p = moved(p, H / 2, kept.up);
    if (m_nMarkSide == 2) p = moved(p, -dHalf, kept.up);
    const double dx = m_pntMarkOffset.x;
    const double dy = m_pntMarkOffset.y;
    const CGPoint offset(0.0 + kept.along.c * dx - kept.along.s * dy, 0.0 + kept.along.s * dx + kept.along.c * dy, 0);
    kept.u = p + offset;
    kept.m = moved(kept.u, H / 2, kept.down);
    kept.mEnd = moved(kept.m, c, kept.along);
    kept.bPlace = true;
  }
  const CGPoint u = kept.u;
  const CGPoint m = kept.m;
  const CGPoint mEnd = kept.mEnd;

  // The label is picked by a kind-19 primitive along its middle.
  const WORD nOldColour = ctx.nSetColor(19);
  const short nOldRecord = ctx.nSetRecord(1);
  ctx.vRecordSegment(m, mEnd);
  ctx.nSetRecord(0);
  if (pDoc && m_pntMarkOffset.dLength2D() > pDoc->dGetCommonDouble(kCommonRealLeaderOffset))
    vDrawMarkLeader(ctx, u, W, H, e);
  ctx.vDrawText(u, c, e, t, W);
  ctx.nSetRecord(nOldRecord);
  ctx.nSetColor(nOldColour);
  pDC->SetTextAlign(oldAlign);
  pDC->SetBkMode(oldBk);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(std::move(oldFont));
}

void CRTruss::vDrawMarkLeader(CRDrawContext& ctx, const CGPoint& u, double W, double H, double e) const {
  const CGPoint anchor = pntGetMarkAnchor();
  const double frame[4][2] = {{W / 2, 0}, {W, -H / 2}, {W / 2, -H}, {0, -H / 2}};
  CGPoint best;
  double dBest = -1;
  for (const auto& f : frame) {
    const CGPoint m = pntMoved(pntMoved(u, f[0], e), -f[1], e - 90);
    const double dist = m.dDist2D(anchor);
    if (dBest < 0 || dist < dBest) {
      dBest = dist;
      best = m;
    }
  }
  const double dDir = dBest < 0.0001 ? 0 : dGetDirection(best, anchor);
  const short nOld = ctx.nSetRecord(0);
  ctx.vSelectPen(CPen(PS_SOLID, 1, nGetDefaultColor(4, false)));
  ctx.bDrawLine(anchor, pntMoved(best, 100, dDir));
  ctx.nSetRecord(nOld);
}

void CRTruss::vDrawDirection(CRDrawContext& ctx) const {
  if (GetKind().bIsInfillPost()) return;
  ctx.vSelectPen(CPen(PS_SOLID, 1, nColor(4)));
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  const double d = dGetAngle();
  const CGPoint p = pntMoved(pntGetCentreMid(), dGetPlanWidth() / 2, d - 90);
  const int v = ctx.nGetSetting(SHOW_SYMBOL_SIZE);
  const double dFactor = v >= 0 ? v / 10.0 + 1 : (3 - std::abs(v) / 10.0) * static_cast<double>(1.0f / 3.0f);
  const double s = dFactor * 120;
  const CGPoint q = pntMoved(p, s, d - 90 + 45);
  const CGPoint r = pntMoved(p, s, d - 90 - 45);
  const WORD nOld = ctx.nSetColor(9);
  ctx.bDrawLine(p, q);
  ctx.bDrawLine(q, r);
  ctx.bDrawLine(r, p);
  ctx.nSetColor(nOld);
}

void CRTruss::vDrawCCBand(CRDrawContext& ctx, short nMode) const {
  if (GetKind().bIsInfillPost() || nMode == 3 || !GetKind().bIsNot1or3or4or6or9()) return;
  const double dHalf = m_dCC / 2;
  const double a = dGetAngle();
  const CGPoint c[4] = {pntMoved(m_pntEnd[0], dHalf, a - 90), pntMoved(m_pntEnd[1], dHalf, a - 90),
                        pntMoved(m_pntEnd[1], dHalf, a + 90), pntMoved(m_pntEnd[0], dHalf, a + 90)};
  if (bSelectedLook(nMode)) {
    const short nOld = ctx.nSetRecord(0);
    ctx.vSelectPen(CPen(PS_SOLID, 1, kWhite));
    vDrawEdges(ctx, c, 4);
    ctx.nSetRecord(nOld);
    ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
  } else {
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  }
  ctx.vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
  const short nOld = ctx.nSetRecord(1);
  vDrawEdges(ctx, c, 4);
  ctx.nSetRecord(nOld);
}

bool CRTruss::bLadderSide() const {
  const CVogDoc* pDoc = pDocOf(*this);
  const CGPoint a = pntGetSideEnd(-1, 0, 1);
  const CGPoint b = pntGetSideEnd(-1, 1, 1);
  const CGPoint m = a.vGetMid(b);
  const double d = dGetAngle();
  double dPos = -1;
  double dNeg = -1;
  if (pDoc)
    if (const CRTrussAr* pTrusses = const_cast<CVogDoc*>(pDoc)->pGetTrussAr())
      for (CObject* pObj : *pTrusses) {
        const auto* o = static_cast<const CRTruss*>(pObj);
        if (o == this || o->m_nMainType == kMainTypeSpandrel || o->m_nMainType == kMainTypeJoist ||
            o->m_nMainType == kMainTypeWallPanel)
          continue;
        if (m_pPair && o->m_pPair == m_pPair) continue;
        const double r = std::fmod(std::fabs(o->dGetAngle() - d), 180.0);
        if (!(r < 0.005 || 180 - r < 0.005)) continue;
        bool bFarAbove = true;
        for (double h : m_dHeight)
          for (double k : o->m_dHeight) bFarAbove = bFarAbove && h - k > 1000;
        if (bFarAbove) continue;
        const CGLine side(o->pntGetSideEnd(-1, 0, 1), o->pntGetSideEnd(-1, 1, 1));
        const CGPoint foot = side.vGetFoot(m);
        if (side.dDistToSeg(foot) > 0.05) continue;
        const double dist = m.dDist2D(foot);
        double& best = bIsOnPositiveSide(a, d, foot) ? dPos : dNeg;
        if (best < 0 || dist < best) best = dist;
      }
  if (dPos < 0 && dNeg < 0) return true;
  const bool bPositive = dPos >= 0 && (dNeg < 0 || dPos < dNeg);
  return !bPositive;
}

void CRTruss::vDrawLadder(CRDrawContext& ctx, short nMode, int nView) const {
  if (GetKind().bIsInfillPost() || ctx.nGetSetting(SHOW_VIEW_LEVEL) == 1 || !m_bLadder || m_nLadderCount < 1) return;
  CVogDoc* pDoc = pDocOf(*this);
  CRLadder* pLadder = pDoc ? pDoc->pGetLadder(this) : nullptr;
  if (!pLadder) return;
  const short nOld = ctx.nSetRecord(nMode == 4 ? 1 : 0);
  if (nMode == 1)
    ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
  else
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  const bool bSide = bLadderSide();
  const CGPoint q = bSide ? pntGetSideEnd(-1, 0, 2) : pntGetSideEnd(-1, 1, 0);
  const CGPoint r = bSide ? pntGetSideEnd(-1, 1, 2) : pntGetSideEnd(-1, 0, 0);
  const double x = dGetAngle() + (bSide ? 90 : -90);
  vSelectDrawColors(ctx, nMode, nView);
  if (m_nDesignStatus > 0) {
    ctx.vSelectPen(CPen(PS_SOLID, 1, nColor(30)));
    ctx.vSelectBrush(CBrush(nColor(31)));
  }
  const double step = q.dDist2D(r) / m_nLadderCount;
  const double along = dGetDirection(q, r);
  for (int k = 0; k < m_nLadderCount; ++k)
    pLadder->vDraw(ctx, pDoc, pntMoved(q, k * step, along), pntMoved(q, (k + 1) * step, along), x);
  if (m_nDesignStatus > 0) vSelectDrawColors(ctx, nMode, nView);
  ctx.nSetRecord(nOld);
}

void CRTruss::vDrawType6(CRDrawContext& ctx, short nMode, int nView) const {
  if (ctx.nGetSetting(SHOW_VIEW_LEVEL) == 1) return;
  CVogDoc* pDoc = pDocOf(*this);
  CRLadder* pLadder = pDoc ? pDoc->pGetLadder(this) : nullptr;
  if (!pLadder) return;
  const short nOld = ctx.nSetRecord(1);
  if (nMode == 1) {
    ctx.vSelectPen(CPen(PS_SOLID, 1, kBlack));
    ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
  }
  vSelectDrawColors(ctx, nMode, nView);
  pLadder->vDraw(ctx, pDoc, m_pntEnd[0], m_pntEnd[1], dGetAngle() + 90);
  ctx.nSetRecord(nOld);
}

// ---------------------------------------------------------------- the entry point

UINT CRTruss::nGetDrawDescriptionId(int nPass) const {
  // Catalogue texts naming what a pass of the truss drawing writes (the DXF
  // layer of the export).
  if (nPass == 101) return IDS_DXF_TRUSS_DRAG;
  if (nPass == kTrussPassLadderOutline) return IDS_DXF_TRUSS_LADDER;
  if (nPass == kTrussPassMarks) return m_nMainType == kMainTypeInfill ? IDS_DXF_TRUSS_TYPE5_MARK : IDS_DXF_TRUSS_MARK;
  if (GetKind().bIs0Sub4()) return IDS_DXF_TRUSS_TYPE0_4;
  if (m_nMainType == kMainTypeInfill) return IDS_DXF_TRUSS_TYPE5;
  return IDS_DXF_TRUSS;
}

void CRTruss::vSetDrawDescription(CVogDoc* pDoc, int nPass) const {
  if (!pDoc) return;
  // A text the catalogue lacks leaves the description as it was.
  if (const char* psz = pszGetCatalogueText(nGetDrawDescriptionId(nPass))) pDoc->m_sDxfLayer = psz;
}

namespace {

constexpr unsigned nPassBit(int nPass) { return 1u << nPass; }

// The passes after the outline pass, among those a paint keeps lists for,
// in which CRTruss::vDraw may draw anything of this truss: it follows that
// function's rule pass by pass and is generous where a rule reads more than
// the truss and the settings (the ladder table, the load markers, the
// joints and infill parts of other libraries).
unsigned nTrussLaterPasses(const CRTruss& truss, const CRDrawContext& ctx, short nMode) {
  // The band is drawn in every pass but the marks' one, the load areas of a
  // truss being edited in every pass that gets past the switch.
  if (ctx.bIsShown(SHOW_TRUSS_CC_BAND) || nMode == 1) return ~0u;
  const short t = truss.m_nMainType;
  const bool bDesigned = truss.m_nDesignStatus > 0;
  const bool bInfillPost = truss.GetKind().bIsInfillPost();
  unsigned n = 0;
  if (bDesigned && ctx.bIsShown(SHOW_TRUSS_DETAIL)) n |= nPassBit(kTrussPassDetail);
  if (bDesigned && t == kMainTypeJoist) n |= nPassBit(kTrussPassMarkers);
  const bool bDirection = t != kMainTypeLadder && nMode != 9 && ctx.bIsShown(SHOW_TRUSS_DIRECTION);
  if (bDirection || (truss.bHasLadder() && truss.nGetLadderCount() >= 1))
    n |= nPassBit(kTrussPassLadderOutline) | nPassBit(kTrussPassLadderCentre);
  // The centre-line pass: what the main type draws in it, then the joints
  // and the infill parts of the types that get to them.
  const bool bCentre = bShowCentreLines(ctx, truss);
  bool bCentrePass = bDirection || t == kMainTypeWallPanel;
  if (t == kMainTypeBeam)
    bCentrePass |= !(ctx.bIsShown(SHOW_TYPE_2_OWN_STYLE) && truss.m_nSubType != 2) && bCentre;
  else if (t != kMainTypeRafter && t != kMainTypeWindBrace && t != kMainTypeLadder && t != kMainTypeWallPanel)
    bCentrePass |= bInfillPost || bCentre;
  if (t != kMainTypeWindBrace && t != kMainTypeLadder && t != kMainTypeWallPanel) {
    const bool bJoints = ctx.bIsShown(SHOW_RAFTER_SPLICES) || ctx.bIsShown(SHOW_CEILING_SPLICES) ||
                         ctx.bIsShown(SHOW_RAFTER_JOINTS) || ctx.bIsShown(SHOW_CEILING_JOINTS);
    bCentrePass |= nMode != 9 && bDesigned && !bInfillPost && bJoints;
    bCentrePass |= truss.m_aInfill.GetSize() > 0;
  }
  if (bCentrePass) n |= nPassBit(kTrussPassCentreLines);
  return n;
}

}  // namespace

void CRTruss::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (!pDC || !pCtx) return;
  CRDrawContext& ctx = *pCtx;
  // A truss the outline pass of a paint leaves out is left out of its later passes too.
  CRLaterPassLists* pLater = nPass == kTrussPassOutline ? ctx.pGetLaterPassLists() : nullptr;
  const auto vLeftOut = [&] {
    if (pLater) pLater->vNoteLeftOut(this);
  };
  const CRShowMode* pShow = ctx.pGetShowMode();
  if (!pShow || !bIsShownIn(*pShow)) return vLeftOut();
  if (nMode != 3 && !ctx.bLayerVisible(nGetLayer())) return vLeftOut();
  const CRTrussKind kind = GetKind();
  const int v = ctx.nGetSetting(SHOW_VIEW_LEVEL);
  const bool b59 = kind.bIs5Sub9();
  if (v == 2 && (kind.bIs5Side0() || b59)) return vLeftOut();
  if (v == 1 && (kind.bIs5Side1() || b59)) return vLeftOut();

  if (nMode == 3) {
    ctx.vSelectPen(CPen(PS_SOLID, 1, kWhite));
    ctx.nSetRecord(0);
    if (m_nMainType == kMainTypeWindBrace) {
      CGPoint p[4];
      vGetBasicOutline(p);
      vDrawEdges(ctx, p, 4);
    } else {
      ctx.bDrawLine(m_pntEnd[0], m_pntEnd[1]);
    }
    return;
  }
  if (nMode == 4) vSetDrawDescription(pDocOf(*this), nPass);
  if (pLater) pLater->vNote(this, nTrussLaterPasses(*this, ctx, nMode));
  // The plan shapes kept between paints are checked once in this context.
  struct CPaintScope {
    const CRTruss& t;
    unsigned long long nOld;
    CPaintScope(const CRTruss& truss, unsigned long long n) : t(truss), nOld(truss.m_nPaintSerial) {
      t.m_nPaintSerial = n;
    }
    ~CPaintScope() { t.m_nPaintSerial = nOld; }
  } paint(*this, ctx.nGetSerial());
  ctx.pSetObject(this, nMode);
  if (ctx.bIsShown(SHOW_TRUSS_CC_BAND) && nPass != kTrussPassMarks && nMode != 9) vDrawCCBand(ctx, nMode);
  if (ctx.bIsShown(SHOW_TRUSS_MARKS) && (nPass == kTrussPassMarks || nPass == kPassAll))
    vDrawMarkLabel(pDC, ctx, nMode);

  const bool bDesigned = m_nDesignStatus > 0;
  switch (nPass) {
    case kTrussPassMarks:
      return;
    case kTrussPassSupports:
      if (bDesigned && ctx.bIsShown(SHOW_SUPPORT_MARKS) && (ctx.GetView().bIsPainting() || nMode == 4))
        vDrawSupports(pDC, ctx);
      return;
    case kTrussPassDetail:
      if (bDesigned && ctx.bIsShown(SHOW_TRUSS_DETAIL) && ctx.GetView().bIsPainting()) vDrawPass7(pDC, ctx);
      return;
    case kTrussPassMarkers:
    case kPassAll:
      if (bDesigned) vDrawMarkers(pDC, ctx);
      if (nPass == kTrussPassMarkers) return;
      break;
    default:
      break;
  }

  if (nPass == kPassAll || nPass == kTrussPassOutline || nPass == kTrussPassCentreLines) {
    ctx.pSetObject(this, nMode);
    const WORD nOldColour = ctx.nSetColor(10);
    vSelectDrawColors(ctx, nMode, nPass);
    switch (m_nMainType) {
      case kMainTypeRafter:
        if (nPass != kTrussPassCentreLines) vDrawFilledOutline(ctx, nMode);
        break;
      case kMainTypeBeam:
        if (ctx.bIsShown(SHOW_TYPE_2_OWN_STYLE) && m_nSubType != 2) {
          if (nPass != kTrussPassCentreLines) vDrawBeam(pDC, ctx, nMode);
        } else if (bShowCentreLines(ctx, *this)) {
          vDrawCentreLines(ctx, nMode, nPass);
        } else {
          vDrawOutline(ctx, nMode, nPass);
        }
        break;
      case kMainTypeWindBrace:
        if (nPass != kTrussPassCentreLines) vDrawType4(ctx, nMode);
        ctx.nSetColor(nOldColour);
        return;
      case kMainTypeLadder:
        if (nPass != kTrussPassCentreLines) vDrawType6(ctx, nMode, bShowCentreLines(ctx, *this) ? 2 : 1);
        ctx.nSetColor(nOldColour);
        return;
      case kMainTypeWallPanel:
        if (ctx.bIsShown(SHOW_TRUSS_STANDARD)) {
          vDrawOutline(ctx, nMode, nPass);
          if (nPass != kTrussPassCentreLines) vRecordType9(ctx);
        }
        vDrawType9(ctx, nMode);
        ctx.nSetColor(nOldColour);
        return;
      default:
        if (GetKind().bIsInfillPost())
          vDrawCrossMarks(ctx, nMode);
        else if (bShowCentreLines(ctx, *this))
          vDrawCentreLines(ctx, nMode, nPass);
        else
          vDrawOutline(ctx, nMode, nPass);
        break;
    }
    // The tail: joints, then the infill sections' parts at this truss.
    if (nMode != 9) vDrawJoints(pDC, ctx, nMode);
    if (CRTrussBracingServices* pBracing = TRService<CRTrussBracingServices>::Get())
      for (CObject* pSection : m_aInfill)
        if (pSection) pBracing->vDrawInfillPart(*pSection, *this, pDC, ctx, nMode);
    ctx.nSetColor(nOldColour);
  }

  const bool bCentre = bShowCentreLines(ctx, *this);
  if (nPass == kPassAll)
    vDrawLadder(ctx, nMode, 0);
  else if (bLadderInPass(nPass, bCentre ? 2 : 1))
    vDrawLadder(ctx, nMode, bCentre ? 2 : 1);

  if (nMode == 1 && ctx.bIsShown(SHOW_LOAD_AREA_DATA))
    if (CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get())
      if (CVogDoc* pDoc = pDocOf(*this)) pLoads->vDrawLoadAreasOver(*pDoc, *this, pDC, ctx);

  if (m_nMainType == kMainTypeLadder) return;
  if (nMode != 9 && ctx.bIsShown(SHOW_TRUSS_DIRECTION)) vDrawDirection(ctx);
  if (nPass == 0 && bDesigned && ctx.GetView().bIsPainting()) {
    if (ctx.bIsShown(SHOW_SUPPORT_MARKS)) vDrawSupports(pDC, ctx);
    if (ctx.bIsShown(SHOW_TRUSS_DETAIL)) vDrawPass7(pDC, ctx);
  }
}

void CRTruss::vPrefetchPlanParts() const {
  if (!m_aChords.empty()) __builtin_prefetch(m_aChords.data());
  if (!m_aSupports.empty()) __builtin_prefetch(m_aSupports.data());
  if (m_aOutlinePnts.GetSize() > 0) __builtin_prefetch(&m_aOutlinePnts[0]);
}

void CRTruss::vPrefetchDraw(const CRDrawContext& ctx, int nPass) const {
  // Every line of the bytes from p on (a prefetch never faults).
  const auto ask = [](const void* p, size_t nBytes) {
    const auto nFrom = reinterpret_cast<std::uintptr_t>(p);
    for (std::uintptr_t n = nFrom & ~std::uintptr_t{63}; n < nFrom + nBytes; n += 64)
      __builtin_prefetch(reinterpret_cast<const void*>(n));
  };
  // What every pass reads: the kind, the design status, the kept plan's
  // first lines and what is kept of the side drawn.
  ask(&m_nMainType, 1);
  ask(&m_nDesignStatus, 1);
  ask(&m_PlanCache, 128);
  const CRPlanCache::CSide& side = m_PlanCache.Side(ctx.nGetSetting(SHOW_VIEW_LEVEL));
  ask(&side, 1);
  switch (nPass) {
    case kTrussPassOutline:
      // The first look of a paint checks the plan key against the ends,
      // heights, members, supports and cut outline, then draws the member
      // rectangles.
      ask(&m_nPaintSerial, 1);
      ask(&m_pntEnd[0], 1);
      ask(&m_dHeight[0], 1);
      ask(&m_aChords, 1);
      ask(&m_bOutlineValid, 1);
      ask(m_PlanCache.key.data(), m_PlanCache.key.size() * sizeof(double));
      vPrefetchPlanParts();
      ask(side.rects.data(), side.rects.size() * sizeof(CGPointArray));
      break;
    case kTrussPassMarks:
      ask(&m_sMark, 1);
      ask(&m_sDesignName, 1);
      ask(&m_nMarkAnchor, 1);
      ask(&m_dMarkTextHeight, 1);
      if (m_pMarkLabel) ask(m_pMarkLabel.get(), sizeof(CRMarkLabelCache));
      break;
    case kTrussPassSupports:
      ask(side.supports.data(), side.supports.size() * sizeof(CRSupportPos));
      break;
    default:
      break;
  }
}
