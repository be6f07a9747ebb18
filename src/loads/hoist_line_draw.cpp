// A hoist load line in the plan: the line, and its name as a label that reads
// from left to right, placed along and across the line as its settings say.
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "loads/hoist_line.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/text_font.h"

// The base class draws the line first, so it appears even when the label is skipped. The label
// needs a draw context, a visible layer, a name and any mode but 3.
void CRHoistLoadLine::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  CRLine::vDraw(pDC, pCtx, nMode, nPass);
  if (!pCtx || nMode == 3 || !pCtx->bLayerVisible(nGetLayer()) || sName.IsEmpty()) return;
  CVogDoc* pDoc = pDocOf(*this);
  const CRHoistLineSettings* pSettings = pDoc ? pDoc->pGetHoistLineSettings() : nullptr;
  const CRHoistLineSettings defaults;
  const CRHoistLineSettings& s = pSettings ? *pSettings : defaults;
  if (s.dTextHeight == 0) return;

  CDC& dc = pDC ? *pDC : pCtx->GetDC();
  const CGViewTransform& t = pCtx->GetTransform();
  CGPoint a = m_pntStart;
  CGPoint b = m_pntEnd;
  const double dUp = dUprightDir(a, b);
  // Folds the angle between reading direction and line into 0 to 180: 340 becomes 20 and the ends
  // stay, while 180 swaps them. From here on a is the end where reading starts.
  double dDiff = std::fabs(std::fmod(dUp - dGetAngle(), 360.0));
  if (dDiff > 180) dDiff = 360 - dDiff;
  if (dDiff > 90) std::swap(a, b);

  const double H = dMillimetresToModel(1.5 * s.dTextHeight, t);
  const double g = dMillimetresToModel(0.3 * s.dTextHeight, t);
  const CFont measuring = vCreateTextFont(dc, t, H, 0.0, 0, 0, false, "Arial");
  // The caller's font is kept from this first selection; the second one would hand back the
  // measuring font.
  CFont oldFont = dc.SelectObject(measuring);
  const CSize extent = dc.GetTextExtent(sName);
  const double W = dDeviceToWorld(extent.cx, dc, t);
  const double T = dDeviceToWorld(extent.cy, dc, t);
  const CFont font =
      vCreateTextFont(dc, t, H, dUp, 0, 0, false, s.sFontFace.IsEmpty() ? CString("Arial") : s.sFontFace);
  dc.SelectObject(font);
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));

  CGPoint at = nTextAlong == 0 ? a : nTextAlong == 2 ? b : CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  const bool bInLine = nTextAcross == 1;
  // In line, the label stands clear beyond the end; otherwise it starts g inside it. With W = 30
  // and g = 2 at the start, that is -32 or 2; in the middle -15.
  double dAlong = 0;
  if (nTextAlong == 0)
    dAlong = bInLine ? -W - g : g;
  else if (nTextAlong == 1)
    dAlong = -W / 2;
  else if (nTextAlong == 2)
    dAlong = bInLine ? g : -W - g;
  // Measured at right angles to the reading direction: T lifts the text above the line, half of it
  // centres it, 0 lets it hang under.
  const double dAcross = nTextAcross == 0 ? T : nTextAcross == 1 ? T / 2 : 0;
  vPolarPnt(at, dAlong, dUp, at);
  vPolarPnt(at, dAcross, dUp + 90, at);
  pCtx->vDrawText(at, H, dUp, sName);

  dc.SetTextColor(oldColor);
  dc.SetBkMode(nOldBk);
  dc.SelectObject(oldFont);
}
