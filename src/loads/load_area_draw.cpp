// A load area in the plan: the polygon with its hatch, and the area's name
// centred above its first edge, reading from left to right.
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "loads/load_area.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/text_font.h"

void CRLoadArea::vOnAdd(CDocument* pDoc) {
  if (auto* pVog = dynamic_cast<CVogDoc*>(pDoc)) static_cast<CObArray&>(pVog->m_pData->m_LoadAreas1).Add(this);
}

void CRLoadArea::vOnRemove(CDocument* pDoc) {
  if (auto* pVog = dynamic_cast<CVogDoc*>(pDoc)) pVog->vRemoveLoadArea(this);
}

void CRLoadArea::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  CRPolygon::vDraw(pDC, pCtx, nMode, nPass);
  // The base class has drawn the polygon by now, so these returns drop just the name: without a
  // context, in mode 3, or on a hidden layer.
  if (!pCtx || nMode == 3 || !pCtx->bLayerVisible(nGetLayer())) return;
  if (m_sName.IsEmpty() || m_aVertices.GetSize() < 2) return;
  CDC& dc = pDC ? *pDC : pCtx->GetDC();
  const CGViewTransform& t = pCtx->GetTransform();
  const CGPoint a = m_aVertices[0];
  const CGPoint b = m_aVertices[1];
  // The height is given as 3 millimetres and turned into model units through the current
  // transform, because the text is placed and sized in model coordinates.
  const double dHeight = dMillimetresToModel(3, t);
  // The edge may have been drawn in either direction, so its angle is turned upright first;
  // otherwise an edge drawn from right to left would carry an upside-down name.
  const double dAngle = dUprightAngle(dGetDirection(a, b));
  const CFont font = vCreateTypeFont(dc, t, dHeight, dAngle, 0, 0, 2);
  const CFont oldFont = dc.SelectObject(font);
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));
  const UINT nOldAlign = dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
  pCtx->vDrawText(CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, 0), dHeight, dAngle, m_sName);
  // The device context belongs to the caller, so alignment, colour, background mode and font go
  // back to what they were; later drawing would otherwise inherit them.
  dc.SetTextAlign(nOldAlign);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(nOldBk);
  dc.SelectObject(oldFont);
}
