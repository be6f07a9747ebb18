/*
 * Drags the label of a brace. Each step starts from the mark offset saved at construction and
 * takes delta as the whole movement since then, so repeated calls do not add up. Drawing the
 * outline leaves the brace untouched, while dropping the label stores a new offset. The saved
 * offset is not overwritten, so it can still be put back after a drop or after the reset to zero.
 */
#include "bracing/brace_mover.h"

#include "bracing/brace.h"
#include "geometry/plane.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/view_link.h"
#include "model/view_transform.h"
#include "platform/dc.h"

CRMoveBrace::CRMoveBrace(CRBrace& brace) : m_pBrace(&brace), m_pntSaved(brace.pntGetMarkOffset()) {}

CGPoint CRMoveBrace::pntLabelAt(const CGPoint& delta) const {
  CGPoint mark = m_pBrace->pntMid();
  mark.x += m_pntSaved.x + delta.x;
  mark.y += m_pntSaved.y + delta.y;
  CGPoint at = mark;
  // A vertical brace has no line in plan to drop a foot on, so its label stays at the displaced
  // mark.
  if (!m_pBrace->m_pntStart.bSame2D(m_pBrace->m_pntEnd)) bPerpFoot(m_pBrace->m_pntStart, m_pBrace->m_pntEnd, mark, at);
  return at;
}

void CRMoveBrace::vDrawDrag(const CGPoint& delta) {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink) return;
  const CGPoint at = pntLabelAt(delta);
  const double dAngle = dUprightAngle(m_pBrace->dGetAngle());
  const CString sLabel = m_pBrace->sGetName();
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    if (!view.m_pTransform) return;
    const CGViewTransform& t = *view.m_pTransform;
    const CSize size = dc.GetTextExtent(sLabel);
    const double w = dDeviceToWorld(size.cx, dc, t) / 2;
    const double h = dDeviceToWorld(size.cy, dc, t) / 2;
    CGPoint along1, along2;
    vPolarPnt(at, w, dAngle + 180, along1);
    vPolarPnt(at, w, dAngle, along2);
    CGPoint corners[4];
    vPolarPnt(along1, h, dAngle - 90, corners[0]);
    vPolarPnt(along2, h, dAngle - 90, corners[1]);
    vPolarPnt(along2, h, dAngle + 90, corners[2]);
    vPolarPnt(along1, h, dAngle + 90, corners[3]);
    const CPoint first = t.vToDevice(corners[0]);
    dc.MoveTo(first.x, first.y);
    // Index 4 wraps round to corner 0, which closes the outline.
    for (int i = 1; i <= 4; ++i) {
      const CPoint p = t.vToDevice(corners[i % 4]);
      dc.LineTo(p.x, p.y);
    }
  });
}

void CRMoveBrace::vDragTo(const CGPoint& delta) {
  // The offset is stored as dragged, not as the foot on the brace's line that pntLabelAt works
  // out.
  m_pBrace->vSetMarkOffset(m_pntSaved + delta);
  m_pBrace->vUpdateEnds();
}

void CRMoveBrace::vRestore() { m_pBrace->vSetMarkOffset(m_pntSaved); }

void CRMoveBrace::vSetDefault() { m_pBrace->vSetMarkOffset(CGPoint()); }

CRObject* CRMoveBrace::pGetObject() { return m_pBrace; }

CGMoveObject* CRBrace::pCreateSymbMover(const CGPoint&) { return new CRMoveBrace(*this); }
