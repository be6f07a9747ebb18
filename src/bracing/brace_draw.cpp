// A brace in the plan: its axis (or zig-zag path) in the type's colour and
// line type, the restraint strap's end tick, and its name along the axis.
#include <cmath>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/cassette.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/text_font.h"

namespace {

// Colour index of braces in the view's point buffer.
constexpr WORD kBraceColorIndex = 21;
// Label extents recorded for picking.
constexpr short kBraceLabelKind = 23;
// Serves as both pattern lengths of the dashed line type, in modes 1 and 3 alike.
constexpr double kDash = 200;
// Length of the restraint strap's end piece.
constexpr double kStrapEnd = 150;

}  // namespace

void CRBrace::vOnAdd(CDocument* pDoc) {
  if (auto* pVog = dynamic_cast<CVogDoc*>(pDoc))
    if (CRBraceTypedAr* pBraces = pVog->pGetBraceAr()) pBraces->Add(this);
}

// Takes the brace out of the document's lists without deleting it. A document of another class is
// left alone.
void CRBrace::vOnRemove(CDocument* pDoc) {
  auto* pVog = dynamic_cast<CVogDoc*>(pDoc);
  if (!pVog) return;
  // Runs from the back because RemoveAt shifts the later entries down; this way no entry is
  // skipped, and a brace listed twice loses both entries.
  if (CRBraceTypedAr* pBraces = pVog->pGetBraceAr())
    for (int i = pBraces->GetSize() - 1; i >= 0; --i)
      if (pBraces->GetAt(i) == this) pBraces->RemoveAt(i);
  // Cassettes keep their own lists, so without this pass one could still name a brace the document
  // no longer holds.
  if (CRCassetteAr* pCassettes = pVog->pGetCassetteAr())
    for (int i = 0; i < pCassettes->GetSize(); ++i)
      if (CRCassette* c = pCassettes->pGetCassette(i)) c->vRemoveBrace(this);
}

void CRBrace::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  if (!pCtx) return;
  CRDrawContext& ctx = *pCtx;
  // Mode 3 draws even on a hidden layer, but the type and chord filters below still apply to it.
  if (nMode != 3 && !ctx.bLayerVisible(nGetLayer())) return;
  CVogDoc* pDoc = pDocOf(*this);
  const CRBraceSettings* pSettings = pDoc ? pDoc->pGetBraceSettings() : nullptr;
  const CRBraceSettings s = pSettings ? *pSettings : CRBraceSettings();
  // A type outside 0 to 16 takes the shown flag and colour of type 0, which keeps the settings
  // lookups in range. m_nType itself stays unchanged.
  const int nType = m_nType >= 0 && m_nType < kBraceTypes ? m_nType : 0;
  if (!ctx.bIsShown(SHOW_BRACING_ALL_TYPES) && !s.bGetShown(nType)) return;
  if (!bPassesChordFilter(ctx.nGetSetting(SHOW_VIEW_LEVEL))) return;

  const int nWidth = nGetPenWidth(m_nLineThickness, nMode);
  const COLORREF colour = s.nGetColour(nType);
  const CPen pen(PS_SOLID, nWidth, colour);
  const CPen white(PS_SOLID, nWidth, RGB(255, 255, 255));
  ctx.nSetColor(kBraceColorIndex);
  ctx.nSetRecord(nMode == 0 || nMode == 1 ? 1 : 0);
  ctx.pSetObject(this, nMode);
  // The white stroke has to come first: it covers the solid line, so the gaps of the dashes drawn
  // next show white. Recording is off for that stroke only.
  if (nMode == 1) {
    const short nOld = ctx.nSetRecord(0);
    ctx.vSelectPen(white);
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    ctx.bDrawLine(m_pntStart, m_pntEnd);
    ctx.nSetRecord(nOld);
    ctx.vSelectPen(pen);
    ctx.vSetLineType(LINETYPE_DASHED, kDash, kDash, 0);
  } else if (nMode == 3) {
    ctx.vSelectPen(white);
    ctx.vSetLineType(LINETYPE_DASHED, kDash, kDash, 0);
  } else {
    ctx.vSelectPen(pen);
    // A line type removed since the brace was drawn leaves the pattern as it is.
    if (nMode == 0 || nMode == 2 || nMode == 4) ctx.vUseLineType(m_nLineType);
  }

  // A path needs two points to give a line, and n points give n - 1 lines; with fewer the plain
  // axis is drawn.
  if (m_nType == 15 && m_aZigzag.GetSize() > 1) {
    for (int i = 0; i + 1 < m_aZigzag.GetSize(); ++i) ctx.bDrawLine(m_aZigzag[i], m_aZigzag[i + 1]);
  } else {
    ctx.bDrawLine(m_pntStart, m_pntEnd);
  }
  if (m_nType == 9) {
    CGPoint tick;
    vPolarPnt(m_pntStart, kStrapEnd, dGetAngle() + 90, tick);
    // The tick starts level with the brace's start, so it takes that height.
    tick.z = m_pntStart.z;
    ctx.bDrawLine(m_pntStart, tick);
  }

  if (!m_sName.IsEmpty() && nMode != 1 && nMode != 3) {
    CDC& dc = pDC ? *pDC : ctx.GetDC();
    const CGViewTransform& t = ctx.GetTransform();
    const double H = dMillimetresToModel(s.m_dTextHeight * 1.5, t);
    const double dAngle = dUprightAngle(dGetAngle());
    CGPoint mark = pntMid();
    mark.x += m_pntMarkOffset.x;
    mark.y += m_pntMarkOffset.y;
    CGPoint at = mark;
    // The label slides along the axis only. With ends (0, 0) and (4000, 0) and offset (500, 300),
    // mark is (2500, 300) and the label stands at (2500, 0). Ends that coincide in plan give no
    // direction, so the offset point is used as it is.
    if (!m_pntStart.bSame2D(m_pntEnd)) bPerpFoot(m_pntStart, m_pntEnd, mark, at);
    const CFont font = vCreateTypeFont(dc, t, H, dAngle, 0, 0, 2);
    CFont oldFont = dc.SelectObject(font);
    const UINT nOldAlign = dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
    const int nOldBk = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(colour);
    // Measured only now, because the extent depends on the font selected above.
    const double W = dDeviceToWorld(dc.GetTextExtent(m_sName).cx, dc, t);
    if (nMode == 0 && ctx.GetView().m_pPntBuffer) {
      CGPoint a, b;
      vPolarPnt(at, W / 2, dAngle + 180, a);
      vPolarPnt(at, W / 2, dAngle, b);
      ctx.GetView().m_pPntBuffer->vAddKind4(kBraceLabelKind, this, a, b);
    }
    ctx.vDrawText(at, H, dAngle, m_sName);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(nOldBk);
    dc.SetTextAlign(nOldAlign);
    // The old font goes back before the local one is destroyed, as a GDI font must not be deleted
    // while selected.
    dc.SelectObject(oldFont);
  }
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
}
