/*
 * Keeps a straight drawing line as two end points with a line type, thickness and print colour,
 * and edits, draws and stores it. Point indexes 0 for the start and 1 for the end run through
 * moving, rotating and selecting, and other indexes are ignored. Trimming, extending and splitting
 * change the ends in place; a split also adds a second line to the document. The point selection
 * methods reach the selection through the line's project and do nothing when there is none or when
 * it does not hold points.
 */
#include "annotation/line.h"

#include "annotation/draw_object.h"
#include "annotation/shape_kind.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/scale_transform.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/stdio_file.h"

IMPLEMENT_SERIAL(CRLine, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRLineAr, CRObAr, 1)

namespace {

// A line stores its line type and thickness from this file version on.
constexpr int kVerLineType = 123;

// The project's point selection, when the selection holds points.
CRSelPntAr* pPointSelectionOf(CVogDoc* pDoc) { return pDoc ? dynamic_cast<CRSelPntAr*>(pDoc->m_pSelection) : nullptr; }

void vMirrorPnt(const CGPoint& pnt, double dAngle, CGPoint& p) {
  // The turn is twice the angle from the point to the axis: with the axis at 45 degrees, a point
  // seen at 0 turns by 90 and ends up at 90.
  vRotateAbout(pnt, p, 2.0 * (dAngle - dGetDirection(pnt, p)), p);
}

}  // namespace

CRLine::CRLine() = default;

CRLine::CRLine(const CGPoint& start, const CGPoint& end) : CRLine(nullptr, start, end) {}

// The project's settings are read once, here; a later change of them does not touch lines that
// exist. Without a project the type is 0 and the thickness 1.
CRLine::CRLine(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end)
    : m_pntStart(start), m_pntEnd(end), m_nThickness(1) {
  vSetDoc(pDoc);
  m_nLineType = 0;
  if (pDoc) {
    m_nLineType = pDoc->nGetCommonShort(kCommonShortLineType);
    m_nThickness = pDoc->nGetCommonShort(kCommonShortLineThickness);
  }
}

// The base part starts fresh, so the layer and the marked points do not come along; whoever needs
// the layer on the copy sets it, as vSplit does.
CRLine::CRLine(const CRLine& other)
    : CRMeasObj(),
      m_pntStart(other.m_pntStart),
      m_pntEnd(other.m_pntEnd),
      m_nLineType(other.m_nLineType),
      m_nThickness(other.m_nThickness),
      m_PrintColor(other.m_PrintColor) {}

void CRLine::vSetPnts(const CGPoint& start, const CGPoint& end) {
  m_pntStart = start;
  m_pntEnd = end;
}

void CRLine::vGetPnts(CGPoint& start, CGPoint& end) const {
  start = m_pntStart;
  end = m_pntEnd;
}

void CRLine::vOnRemove(CDocument* pDoc) { drawobj::vRemove(pDoc, this); }
void CRLine::vOnAdd(CDocument* pDoc) { drawobj::vAdd(pDoc, this); }
void CRLine::vOnAddAlt(CDocument* pDoc) { drawobj::vAddAlt(pDoc, this); }

int CRLine::nProperties(CObArray* pSel) { return nRunAnnotationDialog(ERAnnotationDialog::line, pSel, this); }

void CRLine::vMovePnt(int nPnt, double dx, double dy) {
  CGPoint* p = nPnt == 0 ? &m_pntStart : nPnt == 1 ? &m_pntEnd : nullptr;
  if (!p) return;
  p->x += dx;
  p->y += dy;
}

void CRLine::vMove(double dx, double dy) {
  if (m_aMarkedPnts.GetSize() == 0) {
    vMovePnt(0, dx, dy);
    vMovePnt(1, dx, dy);
    return;
  }
  // Stretching: only the ends on marked points move.
  for (int i = 0; i < m_aMarkedPnts.GetSize(); ++i) {
    const CGPoint marked = m_aMarkedPnts[i];
    // With (100, 0) marked, moving the line (0, 0) to (100, 0) by (0, 50) leaves the start and
    // takes the end to (100, 50).
    if (m_pntStart.bSame2D(marked)) vMovePnt(0, dx, dy);
    if (m_pntEnd.bSame2D(marked)) vMovePnt(1, dx, dy);
  }
}

void CRLine::vMoveDir(double dAngle, double dDist) {
  vPolarPnt(m_pntStart, dDist, dAngle, m_pntStart);
  vPolarPnt(m_pntEnd, dDist, dAngle, m_pntEnd);
}

void CRLine::vGetExtent(CGExtent& extent) const {
  extent.m_X.vAdd(m_pntStart.x);
  extent.m_Y.vAdd(m_pntStart.y);
  extent.m_X.vAdd(m_pntEnd.x);
  extent.m_Y.vAdd(m_pntEnd.y);
}

void CRLine::vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) {
  if (nPnt == 0) vRotateAbout(centre, m_pntStart, dAngle, m_pntStart);
  if (nPnt == 1) vRotateAbout(centre, m_pntEnd, dAngle, m_pntEnd);
}

void CRLine::vRotate(const CGPoint& centre, double dAngle) {
  vRotatePnt(0, centre, dAngle);
  vRotatePnt(1, centre, dAngle);
}

void CRLine::vMirror(const CGPoint& pnt, double dAngle) {
  vMirrorPnt(pnt, dAngle, m_pntStart);
  vMirrorPnt(pnt, dAngle, m_pntEnd);
}

CRObject* CRLine::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRLine(*this); }

void CRLine::vTransform(const CGScaleTransform& transform) {
  m_pntStart = transform.pntTransform(m_pntStart);
  m_pntEnd = transform.pntTransform(m_pntEnd);
}

void CRLine::vSelectPntsInRect(const CGRect& rect) {
  CRSelPntAr* pSel = pPointSelectionOf(pDocOf(*this));
  if (!pSel) return;
  if (rect.bContains(m_pntStart)) pSel->vAddPnt(this, 0);
  if (rect.bContains(m_pntEnd)) pSel->vAddPnt(this, 1);
}

void CRLine::vSelectNearestPnt(const CGPoint& pnt) {
  CRSelPntAr* pSel = pPointSelectionOf(pDocOf(*this));
  if (!pSel) return;
  // At equal distances the end is chosen, because the comparison is strict.
  pSel->vAddPnt(this, pnt.dDist2D(m_pntStart) < pnt.dDist2D(m_pntEnd) ? 0 : 1);
}

void CRLine::vGetPnt(int nPnt, CGPoint& pnt) const {
  if (nPnt == 0) pnt = m_pntStart;
  if (nPnt == 1) pnt = m_pntEnd;
}

void CRLine::vExtendTo(const CGPoint& pnt, double dAngle, int nSide) {
  CGPoint x;
  // Without a crossing, as for parallel lines, the line stays as it is.
  if (!bIntersectDir(pnt, dAngle, m_pntStart, dGetAngle(), x)) return;
  // A crossing on the line itself means trimming, one beyond its ends means extending. Cutting (0,
  // 0) to (100, 0) at x = 60 with the start on the wanted side moves the end to (60, 0); otherwise
  // the start moves there.
  if (bPntOnSeg(m_pntStart, m_pntEnd, x, 0.05)) {
    // Trimming keeps the part on the given side of the cutting line.
    if (static_cast<int>(bIsOnPositiveSide(pnt, dAngle, m_pntStart)) == (nSide != 0))
      m_pntEnd = x;
    else
      m_pntStart = x;
    return;
  }
  // The end nearer to the cutting line is the one extended, measured against a stretch of 10000
  // from pnt in the given direction only. For a cut through (100, 0) at 90 degrees and a line from
  // (0, 50) to (60, 50), the distances are 100 and 40, so the end moves to (100, 50).
  CGPoint far;
  vPolarPntZ(pnt, 10000.0, dAngle, far);
  if (dDistToSeg(m_pntStart, pnt, far) < dDistToSeg(m_pntEnd, pnt, far))
    m_pntStart = x;
  else
    m_pntEnd = x;
}

void CRLine::vDraw(CDC*, CRDrawContext* pCtx, short nMode, int) {
  // The context is used at once, so callers must pass one.
  CRDrawContext& ctx = *pCtx;
  if (!drawobj::bShown(ctx, *this, nMode)) return;
  const COLORREF color = m_PrintColor.nGetDrawColor(ctx.nColorFor(16, nMode));
  const drawobj::CRPens pens = drawobj::MakePens(m_nThickness, nMode, color);
  ctx.nSetColor(static_cast<WORD>(nGetColorIndex()));
  ctx.nSetRecord(nMode == 0 || nMode == 1 || nMode == 100 ? 1 : 0);
  ctx.pSetObject(this, nMode);
  if (nMode == 1) {
    const double dLength = m_pntStart.dDist2D(m_pntEnd);
    // The dash follows the length so that short lines still show as dashed: 500 gives 100, 150
    // gives 10 and 15 gives 1.
    const double dDash = dLength > 200 ? 100 : dLength > 20 ? 10 : 1;
    drawobj::vWipeForEdit(ctx, pens, dDash, [&] { ctx.bDrawLine(m_pntStart, m_pntEnd); });
  } else if (nMode == 3) {
    ctx.vSelectPen(pens.m_white);
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  } else {
    ctx.vSelectPen(pens.m_draw);
    ctx.vUseLineType(m_nLineType);
  }
  ctx.bDrawLine(m_pntStart, m_pntEnd);
}

bool CRLine::bAcceptsType(int nMode, short) const { return nMode == 0; }

void CRLine::vSplit(CDocument* pDoc, const CGPoint& pnt) {
  CGPoint foot;
  if (!bPerpFoot(m_pntStart, m_pntEnd, pnt, foot)) return;
  // The copy has to be made before the end is moved, since it takes the old end from this line.
  // This line keeps start to foot, the copy gets foot to end. The limits of bCanSplitAt are not
  // tested again here.
  auto* pCopy = new CRLine(*this);
  pCopy->m_pntStart = foot;
  pCopy->vSetLayer(nGetLayer());
  m_pntEnd = foot;
  pCopy->vAdd(pDoc);
}

bool CRLine::bSplitPntWith(const CGLine& line, CGPoint& pnt) const {
  // The point counts only when the result is true; a crossing may be found and still be refused as
  // a place to split.
  if (!line.bCrossing(CGLine(m_pntStart, m_pntEnd), pnt)) return false;
  return bCanSplitAt(pnt);
}

bool CRLine::bCanSplitAt(const CGPoint& pnt) const {
  CGPoint foot;
  if (!bPerpFoot(m_pntStart, m_pntEnd, pnt, foot)) return false;
  // The foot must not fall on an end, or one part would have no length. On (0, 0) to (100, 0) the
  // point (40, 0.8) passes, (40, 3) is too far off, and (0, 0.5) has its foot on the start.
  return foot.dDist2D(pnt) <= 1.0 && !foot.bSame2D(m_pntStart) && !foot.bSame2D(m_pntEnd);
}

bool CRLine::bIsDrawObj() const { return true; }
CRPrintColor* CRLine::pGetPrintColor() { return &m_PrintColor; }
CRPrintColor* CRLine::pPrintColor() { return &m_PrintColor; }

// Marked points play no part here, unlike in vMove: both ends move.
void CRLine::vMoveBy(const CGPoint& delta) {
  m_pntStart += delta;
  m_pntEnd += delta;
}

void CRLine::vGetMidPnt(CGPoint& pnt) const {
  pnt = CGPoint((m_pntStart.x + m_pntEnd.x) / 2.0, (m_pntStart.y + m_pntEnd.y) / 2.0, 0.0);
}

double CRLine::dGetAngle() const { return dGetDirection(m_pntStart, m_pntEnd); }

void CRLine::vWriteMacro(CStdioFile& file) const {
  drawobj::vWriteLineTypeLine(file, m_nLineType, m_nThickness);
  // Coordinates are rounded to two decimals and heights are left out, so an end at x = 1234.567 is
  // written as 1234.57.
  file.WriteString(
      CString::Formatted("Line %.2f,%.2f,%.2f,%.2f\n", m_pntStart.x, m_pntStart.y, m_pntEnd.x, m_pntEnd.y));
}

CRID* CRLine::pGetID(const CGPoint& pnt) {
  // References number the ends 1 and 2, while the point methods use 0 and 1; the two must not be
  // mixed. The new object passes to the caller, and a point on neither end gives null.
  if (pnt.bSame2D(m_pntStart)) return new CRIDLine(this, 1);
  if (pnt.bSame2D(m_pntEnd)) return new CRIDLine(this, 2);
  return nullptr;
}

bool CRLine::bGetSegment(const CGPoint& pnt, CGLine& line) const {
  if (!bPntOnSeg(m_pntStart, m_pntEnd, pnt, 0.05)) return false;
  line = CGLine(m_pntStart, m_pntEnd);
  return true;
}

int CRLine::nGetColorIndex() const { return 14; }

void CRLine::Serialize(CArchive& ar) {
  // Writers use 262 and later; the gates hold in both directions so that every
  // version the reader takes can be written too.
  const int v = ar.nGetVersion();
  m_pntStart.Serialize(ar);
  m_pntEnd.Serialize(ar);
  // Older records hold neither value, and the members then keep what they had before reading.
  if (v >= kVerLineType) {
    if (ar.IsStoring())
      ar << m_nLineType << m_nThickness;
    else
      ar >> m_nLineType >> m_nThickness;
  }
  if (v >= kVerObjectLayer) drawobj::vSerializeLayer16(ar, *this);
  if (v >= kVerPrintColour) m_PrintColor.Serialize(ar);
}

void CRLineAr::Serialize(CArchive& ar) { drawobj::vSerializeCounted16<CRLine>(ar, *this); }

bool CRLine::bKindOffers(UINT nCmd) const {
  // A definite answer for drawing shapes, even a refusal, is final; only an empty one passes the
  // question on to the base class.
  if (const std::optional<bool> bShape = DrawingShapeOffers(nCmd, true)) return *bShape;
  return CRMeasObj::bKindOffers(nCmd);
}
