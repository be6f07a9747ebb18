#include "annotation/movers.h"

#include <cmath>

#include "annotation/annotation_services.h"
#include "annotation/group.h"
#include "annotation/groupmark.h"
#include "annotation/mline.h"
#include "annotation/text.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/document_link.h"
#include "model/draw_context.h"
#include "model/draw_link.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/pick_snap.h"
#include "model/point_buffer.h"
#include "model/view_link.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

namespace {

// The drawing mode of rubber-band drawing: whatever the layer, nothing recorded.
constexpr short kModeRubber = 3;

// Draws the object in XOR on the active plan view.
void vDrawXor(CRObject& obj) {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink) return;
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    CRDrawView ghost = view;
    ghost.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, ghost, kModeRubber, nullptr);
    obj.vDraw(&dc, &ctx, kModeRubber, 0);
  });
}

// The active plan view's point buffer, for the drop onto another dimension line.
CRPntBuffer* pActiveBuffer() {
  CRPntBuffer* pBuffer = nullptr;
  if (CRViewLink* pLink = TRService<CRViewLink>::Get())
    pLink->bWithEraseDC([&](CDC&, const CRDrawView& view) { pBuffer = view.m_pPntBuffer; });
  return pBuffer;
}

}  // namespace

// CRMoveTrussmark

CRMoveTrussmark::CRMoveTrussmark(CRTruss& truss) : m_pTruss(&truss), m_pntSaved(truss.pntGetMarkOffset()) {}

void CRMoveTrussmark::vDrawDrag(const CGPoint& delta) {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink) return;
  const CGPoint centre = m_pTruss->pntGetMarkAnchor() + m_pntSaved + delta;
  const CString sLabel = m_pTruss->sGetDesignName();
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    if (!view.m_pTransform) return;
    const CSize size = dc.GetTextExtent(sLabel);
    const double w = dDeviceToWorld(size.cx, dc, *view.m_pTransform);
    const double h = dDeviceToWorld(size.cy, dc, *view.m_pTransform);
    const CGViewTransform& t = *view.m_pTransform;
    const CPoint a = t.vToDevice(CGPoint(centre.x - w / 2, centre.y + h / 2, 0));
    const CPoint b = t.vToDevice(CGPoint(centre.x + w / 2, centre.y - h / 2, 0));
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.LineTo(a.x, b.y);
    dc.LineTo(a.x, a.y);
  });
}

void CRMoveTrussmark::vDragTo(const CGPoint& delta) {
  // An offset shorter than 50 puts the mark back on its anchor (the truss's rule).
  m_pTruss->vSetMarkOffset(m_pntSaved + delta);
  m_pTruss->vUpdate();
}

void CRMoveTrussmark::vRestore() { m_pTruss->vSetMarkOffset(m_pntSaved); }

void CRMoveTrussmark::vSetDefault() { m_pTruss->vSetMarkOffset(CGPoint()); }

CRObject* CRMoveTrussmark::pGetObject() { return m_pTruss; }

// CRMoveMetalWork

CRMoveMetalWork::CRMoveMetalWork(CRTruss& truss, CObject& item, int nIndex)
    : m_pItem(&item), m_nIndex(nIndex), m_pTruss(&truss), m_pntSaved(truss.pntGetMetalMarkOffset(&item, nIndex)) {}

void CRMoveMetalWork::vDragTo(const CGPoint& delta) {
  m_pTruss->vSetMetalMarkOffset(m_pItem, m_nIndex, m_pntSaved + delta);
}

void CRMoveMetalWork::vRestore() { m_pTruss->vSetMetalMarkOffset(m_pItem, m_nIndex, m_pntSaved); }

void CRMoveMetalWork::vSetDefault() { m_pTruss->vSetMetalMarkOffset(m_pItem, m_nIndex, CGPoint()); }

CRObject* CRMoveMetalWork::pGetObject() { return m_pTruss; }

// CRMoveSnapObject

bool CRMoveSnapObject::bFreeDrag() {
  CRAnnotationKeyServices* pKeys = TRService<CRAnnotationKeyServices>::Get();
  return pKeys != nullptr && pKeys->bIsCtrlDown();
}

// CRMoveText

// The point-buffer kind of the texts' lines.
constexpr short kTextPrimitiveKind = 15;

CRMoveText::CRMoveText(CRText& text) : m_pText(&text), m_pntSaved(text.m_pntPos) {}

double CRMoveText::dTextPickDistance(CDocument* pDoc) {
  int dx = 0;
  int dy = 0;
  CRPickMode* pPick = pGetDocPickMode(pDoc);
  if (!pPick) return 1000.0;
  // The box follows the active view's zoom; without a view it stays as it was.
  pPick->vUpdatePickBox();
  if (!pPick->bGetPickBox(dx, dy)) return 1000.0;
  return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

CGPoint CRMoveText::pntAligned(const CGPoint& target, CRPntBuffer* pBuffer, bool bFree, double dPickDist) {
  if (bFree) return target;
  if (!m_pAlignObj && pBuffer) {
    pBuffer->vClearKinds();
    pBuffer->vAddKind(kTextPrimitiveKind);
    CRObject* pObj = nullptr;
    short nCode = 0;
    const bool bFound = pBuffer->bFindObjAt(target, pObj, nCode);
    pBuffer->vClearKinds();
    auto* pOther = dynamic_cast<CRText*>(pObj);
    if (bFound && pOther && pOther != m_pText) m_pAlignObj = pOther;
  }
  auto* pAlign = dynamic_cast<CRText*>(m_pAlignObj);
  if (!pAlign) return target;
  const CGPoint& q = pAlign->m_pntPos;
  // The target moved onto the vertical or the horizontal through the other text.
  const double dToVertical = std::fabs(target.x - q.x);
  const double dToHorizontal = std::fabs(target.y - q.y);
  const bool bVertical = dToVertical <= dToHorizontal;
  const double d = bVertical ? dToVertical : dToHorizontal;
  if (d < dPickDist) return bVertical ? CGPoint(q.x, target.y, target.z) : CGPoint(target.x, q.y, target.z);
  m_pAlignObj = nullptr;
  return target;
}

CGPoint CRMoveText::pntDragged(const CGPoint& delta) {
  return pntAligned(m_pntSaved + delta, pActiveBuffer(), bFreeDrag(), dTextPickDistance(m_pText->pGetDoc()));
}

void CRMoveText::vDrawDrag(const CGPoint& delta) {
  m_pText->vSetRefPnt(pntDragged(delta));
  vDrawXor(*m_pText);
}

void CRMoveText::vDragTo(const CGPoint& delta) { m_pText->vSetRefPnt(pntDragged(delta)); }

void CRMoveText::vRestore() { m_pText->vSetRefPnt(m_pntSaved); }

CRObject* CRMoveText::pGetObject() { return m_pText; }

// CRMoveMLine

CRMoveMLine::CRMoveMLine(CRMLine& line, const CGPoint& pntPicked) : m_pLine(&line), m_pntPicked(pntPicked) {
  line.vGetMidPnt(m_pntSaved);
}

CGPoint CRMoveMLine::pntPlace(const CGPoint& delta) const {
  if (bFreeDrag()) return m_pntPicked + delta;
  return m_pLine->pntGetPlacePnt(pActiveBuffer(), m_pntPicked + delta);
}

void CRMoveMLine::vDrawDrag(const CGPoint& delta) {
  m_pLine->vSetRefPnt(pntPlace(delta));
  vDrawXor(*m_pLine);
}

void CRMoveMLine::vDragTo(const CGPoint& delta) { m_pLine->vPlaceAt(pntPlace(delta)); }

void CRMoveMLine::vRestore() { m_pLine->vSetRefPnt(m_pntSaved); }

CRObject* CRMoveMLine::pGetObject() { return m_pLine; }

// The objects' movers.

CGMoveObject* CRText::pCreateSymbMover(const CGPoint&) { return new CRMoveText(*this); }

CGMoveObject* CRMLine::pCreateSymbMover(const CGPoint& pnt) { return new CRMoveMLine(*this, pnt); }

// CRMoveGroupmarkLine

CRMoveGroupmarkLine::CRMoveGroupmarkLine(CRGroupmark& mark, const CGPoint& pntPicked)
    : m_pMark(&mark), m_pntSaved(mark.pntGetLineOffset()), m_pntPicked(pntPicked) {
  CGPoint s;
  CGPoint e;
  mark.vGetMarkLine(nullptr, nullptr, s, e);
  m_pntLineStart = s - m_pntSaved;
}

CGPoint CRMoveGroupmarkLine::pntDragged(const CGPoint& delta) const {
  return m_pMark->pntAlignLine(m_pntPicked + delta, pActiveBuffer());
}

void CRMoveGroupmarkLine::vDrawDrag(const CGPoint& delta) {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink) return;
  CGPoint s;
  CGPoint e;
  m_pMark->vGetMarkLine(nullptr, nullptr, s, e);
  const double a = dGetDirection(s, e);
  const CGPoint p = pntDragged(delta);
  CGPoint s2;
  CGPoint e2;
  bIntersectDir(s, a + 90.0, p, a, s2);
  bIntersectDir(e, a + 90.0, p, a, e2);
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    if (!view.m_pTransform) return;
    const CPoint ds = view.m_pTransform->vToDevice(s2);
    const CPoint de = view.m_pTransform->vToDevice(e2);
    dc.MoveTo(ds.x, ds.y);
    dc.LineTo(de.x, de.y);
  });
}

void CRMoveGroupmarkLine::vDragTo(const CGPoint& delta) { m_pMark->vSetLineOffset(pntDragged(delta) - m_pntLineStart); }

void CRMoveGroupmarkLine::vRestore() { m_pMark->vSetLineOffset(m_pntSaved); }

void CRMoveGroupmarkLine::vSetDefault() { m_pMark->m_dLineOffset = 0; }

CRObject* CRMoveGroupmarkLine::pGetObject() { return m_pMark; }

// CRMoveGroupmarkText

CRMoveGroupmarkText::CRMoveGroupmarkText(CRGroupmark& mark) : m_pMark(&mark), m_pntSaved(mark.pntGetLabelOffset()) {}

void CRMoveGroupmarkText::vDrawDrag(const CGPoint& delta) {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink) return;
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    CRDrawView ghost = view;
    ghost.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, ghost, kModeRubber, nullptr);
    m_pMark->vDrawLabelBox(dc, ctx, delta, false);
  });
}

void CRMoveGroupmarkText::vDragTo(const CGPoint& delta) { m_pMark->vSetLabelOffset(m_pntSaved + delta); }

void CRMoveGroupmarkText::vRestore() { m_pMark->vSetLabelOffset(m_pntSaved); }

void CRMoveGroupmarkText::vSetDefault() { m_pMark->m_pntLabelOffset = CGPoint(); }

CRObject* CRMoveGroupmarkText::pGetObject() { return m_pMark; }

// CRMoveArrow

CRMoveArrow::CRMoveArrow(CRRoofSurface& surface, const CGPoint& pntPicked)
    : m_pSurface(&surface), m_nArrow(surface.nNearestSymbol(pntPicked)) {
  m_pntSaved = Offset();
}

CGPoint& CRMoveArrow::Offset() { return m_nArrow == 1 ? m_pSurface->m_pntSlopeOffset : m_pSurface->m_pntPitchOffset; }

void CRMoveArrow::vDrawDrag(const CGPoint& delta) {
  Offset() = m_pntSaved + delta;
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink) return;
  // Ceiling surfaces (type 1) are drawn in their own colour.
  const int nColour = m_pSurface->nGetSurfaceType() == 1 ? 27 : 3;
  const CPen pen(PS_SOLID, 1, nGetColor(nColour, true, -1));
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    CRDrawView ghost = view;
    ghost.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, ghost, kModeRubber, nullptr);
    m_pSurface->vDrawSymbols(&dc, &ctx, kModeRubber, m_nArrow + 1, pen);
  });
}

void CRMoveArrow::vDragTo(const CGPoint& delta) {
  Offset() = m_pntSaved + delta;
  m_pSurface->vUpdate();
}

void CRMoveArrow::vRestore() { Offset() = m_pntSaved; }

void CRMoveArrow::vSetDefault() { Offset() = CGPoint(); }

CRObject* CRMoveArrow::pGetObject() { return m_pSurface; }

// CRMoveGroupObject

CRMoveGroupObject::CRMoveGroupObject(CRGroupObject& group, const CGPoint& pntPicked)
    : m_pGroup(&group), m_pntPicked(pntPicked) {
  group.vGetMidPnt(m_pntRef);
}

void CRMoveGroupObject::vDragTo(const CGPoint& delta) {
  m_pGroup->vSetRefPnt(CGPoint(delta.x - m_pntApplied.x, delta.y - m_pntApplied.y, 0));
  m_pntApplied = CGPoint(delta.x, delta.y, 0);
}

void CRMoveGroupObject::vDrawDrag(const CGPoint& delta) {
  vDragTo(delta);
  vDrawXor(*m_pGroup);
}

void CRMoveGroupObject::vRestore() {
  m_pGroup->vSetRefPnt(CGPoint(-m_pntApplied.x, -m_pntApplied.y, 0));
  m_pntApplied = CGPoint();
}

CRObject* CRMoveGroupObject::pGetObject() { return m_pGroup; }

CGMoveObject* CRGroupObject::pCreateSymbMover(const CGPoint& pnt) { return new CRMoveGroupObject(*this, pnt); }
