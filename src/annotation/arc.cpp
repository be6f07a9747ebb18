/*
 * Implements the arcs and circles of the plan: moving and mirroring, drawing, macro output and
 * archive storage. An arc stores only two points and a signed radius; bGetGeometry derives the
 * centre at each drawing, so moves, rotations and mirrors touch just the points. Drawing first
 * settles colour and pens, then sets the context's record, colour and object state, and only then
 * traces the figure. Storage is gated by the archive's version, and fields must be read in the
 * order they are written.
 */
#include "annotation/arc.h"

#include <algorithm>
#include <cmath>

#include "annotation/draw_object.h"
#include "annotation/line_type.h"
#include "annotation/shape_kind.h"
#include "document/vogdoc.h"
#include "geometry/circle.h"
#include "geometry/plane.h"
#include "geometry/scale_transform.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/stdio_file.h"

IMPLEMENT_SERIAL(CRArc, CRMeasObj, 1)
// Recorded under the circle geometry so that circle references read it back.
IMPLEMENT_SERIAL(CRCircle, CGCircle, 1)

namespace {

// File versions of the arc's and the circle's stored forms.
constexpr int kVerArcLayer = 248;
constexpr int kVerCircleFill = 237;      // filled flag and fill colour
constexpr int kVerCircleLineType = 238;  // line type and thickness

// Mirrors p across the line through pnt by turning it about pnt by twice the gap between the
// line's angle and the point's own direction. For a line at 90 degrees and a point at 30, the turn
// is 120 and the point ends at 150.
void vReflect(const CGPoint& pnt, double dAngle, CGPoint& p) {
  // A point within 0.0001 of the axis point in both coordinates has no meaningful direction, so 0
  // stands in for it; turning it about a point this close barely moves it.
  const bool bAtPoint = std::fabs(p.x - pnt.x) < 0.0001 && std::fabs(p.y - pnt.y) < 0.0001;
  const double a = bAtPoint ? 0.0 : dGetDirection(pnt, p);
  vRotateAbout(pnt, p, 2.0 * (dAngle - a), p);
}

}  // namespace

// ------------------------------------------------------------------- CRArc

CRArc::CRArc(const CRArc& other)
    : CRMeasObj(),
      m_pntFirst(other.m_pntFirst),
      m_pntSecond(other.m_pntSecond),
      m_dRadius(other.m_dRadius),
      m_nLineType(other.m_nLineType),
      m_nThickness(other.m_nThickness),
      m_PrintColor(other.m_PrintColor) {}

// The centre helper is given a non-negative radius in both calls. For a negative stored radius the
// end points are swapped instead, which picks the centre on the other side of the chord and so the
// larger arc.
bool CRArc::bGetGeometry(CGPoint& centre, CGPoint& second, double& dRadius) const {
  dRadius = std::fabs(m_dRadius);
  second = m_pntSecond;
  // Ends farther apart than the diameter lie on no common circle of this radius. With radius 5 and
  // ends 12 apart, the second is placed 10 from the first in the same direction, giving a half
  // circle; the stored point stays as it is.
  if (m_pntFirst.dDist2D(m_pntSecond) > 2.0 * dRadius)
    vPolarPntZ(m_pntFirst, 2.0 * dRadius, dGetDirection(m_pntFirst, m_pntSecond), second);
  if (m_dRadius > 0) return bArcCentre(m_pntFirst, second, m_dRadius, centre);
  return bArcCentre(second, m_pntFirst, -m_dRadius, centre);
}

void CRArc::vOnRemove(CDocument* pDoc) { drawobj::vRemove(pDoc, this); }
void CRArc::vOnAdd(CDocument* pDoc) { drawobj::vAdd(pDoc, this); }
void CRArc::vOnAddAlt(CDocument* pDoc) { drawobj::vAddAlt(pDoc, this); }
int CRArc::nProperties(CObArray* pSel) { return nRunAnnotationDialog(ERAnnotationDialog::arc, pSel, this); }

void CRArc::vMove(double dx, double dy) { vMoveBy(CGPoint(dx, dy, 0)); }

void CRArc::vGetExtent(CGExtent& extent) const {
  for (const CGPoint* p : {&m_pntFirst, &m_pntSecond}) {
    extent.m_X.vAdd(p->x);
    extent.m_Y.vAdd(p->y);
  }
}

void CRArc::vRotate(const CGPoint& centre, double dAngle) {
  vRotateAbout(centre, m_pntFirst, dAngle, m_pntFirst);
  vRotateAbout(centre, m_pntSecond, dAngle, m_pntSecond);
}

// The radius keeps its sign, since the mirror image of a smaller arc is still the smaller arc;
// only the ends trade places.
void CRArc::vMirror(const CGPoint& pnt, double dAngle) {
  CGPoint first = m_pntFirst;
  CGPoint second = m_pntSecond;
  vReflect(pnt, dAngle, first);
  vReflect(pnt, dAngle, second);
  // A reflection turns the sense of rotation: the points change roles.
  m_pntFirst = second;
  m_pntSecond = first;
}

CRObject* CRArc::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRArc(*this); }

void CRArc::vTransform(const CGScaleTransform& transform) {
  m_pntFirst = transform.pntTransform(m_pntFirst);
  m_pntSecond = transform.pntTransform(m_pntSecond);
  m_dRadius = transform.dScaleLength(m_dRadius);
}

void CRArc::vDraw(CDC*, CRDrawContext* pCtx, short nMode, int) {
  CRDrawContext& ctx = *pCtx;
  if (!drawobj::bShown(ctx, *this, nMode)) return;
  COLORREF color = m_PrintColor.nGetDrawColor(ctx.nColorFor(22, nMode));
  // Mode 3 paints white whatever the print colour, and it is tested first, so it also wins when
  // the context uses no colours.
  if (nMode == 3)
    color = RGB(255, 255, 255);
  else if (!ctx.bUseColours())
    color = RGB(0, 0, 0);
  const drawobj::CRPens pens = drawobj::MakePens(m_nThickness, nMode, color);
  ctx.nSetRecord(1);
  ctx.nSetColor(26);
  ctx.pSetObject(this, nMode);
  CGPoint centre;
  CGPoint second;
  double r = 0;
  const bool bArc = bGetGeometry(centre, second, r);
  // One figure serves both the wipe and the final drawing, so the two trace the same path. When no
  // arc exists it draws nothing, although the context's state is still set.
  const auto vFigure = [&] {
    if (bArc) ctx.vDrawArc(centre, r, second, m_pntFirst);
  };
  // In mode 1 the wipe leaves its dashed line type selected for the real drawing, so the arc's own
  // line type is applied only in the other modes.
  if (nMode == 1)
    drawobj::vWipeForEdit(ctx, pens, 100, vFigure);
  else
    ctx.vUseLineType(m_nLineType);
  ctx.vSelectPen(pens.m_draw);
  // This overrides the record flag set above, so the mode 3 figure is drawn unrecorded.
  if (nMode == 3) ctx.nSetRecord(0);
  vFigure();
}

void CRArc::vMoveBy(const CGPoint& delta) {
  m_pntFirst += delta;
  m_pntSecond += delta;
}

// Half the chord over the radius is the sine of half the angle. A chord of 10 with radius 10 gives
// asin(0.5) = 30, hence 60 degrees; with radius -10 the result is 300.
double CRArc::dGetIncludedAngle() const {
  const double dChord = m_pntFirst.dDist2D(m_pntSecond);
  const double dRadius = std::fabs(m_dRadius);
  if (dRadius < 1e-9 || dChord < 1e-9) return 0.0;
  // The cap at 1 keeps asin within its domain when the chord exceeds the diameter, giving a half
  // angle of 90 instead of NaN.
  const double dHalf = std::asin(std::min(1.0, dChord / (2.0 * dRadius))) * 180.0 / M_PI;
  return m_dRadius > 0 ? 2.0 * dHalf : 360.0 - 2.0 * dHalf;
}

void CRArc::vWriteMacro(CStdioFile& file) const {
  drawobj::vWriteLineTypeLine(file, m_nLineType, m_nThickness);
  // The reader takes the fifth value as the included angle: the radius follows
  // from it and the chord, so it is written with the digits that keep the radius.
  file.WriteString(CString::Formatted("Arc %.2f,%.2f,%.2f,%.2f,%.9f\n", m_pntSecond.x, m_pntSecond.y, m_pntFirst.x,
                                      m_pntFirst.y, dGetIncludedAngle()));
}

// Only the end points can be referenced, and the first wins when both match. The reference is
// newly allocated for the caller; null means the point is at neither end.
CRID* CRArc::pGetID(const CGPoint& pnt) {
  if (pnt.bSame2D(m_pntFirst)) return new CRIDArc(this, 0);
  if (pnt.bSame2D(m_pntSecond)) return new CRIDArc(this, 1);
  return nullptr;
}

void CRArc::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  m_pntFirst.Serialize(ar);
  m_pntSecond.Serialize(ar);
  if (ar.IsStoring()) {
    // The trailing 0 fills the reserved slot that the reading branch consumes and drops. Both
    // sides must keep it, or the layer and print colour after it would be read from the wrong
    // place.
    ar << m_dRadius << m_nLineType << m_nThickness << 0;
  } else {
    int nReserved = 0;
    ar >> m_dRadius >> m_nLineType >> m_nThickness >> nReserved;
  }
  // Below a gate the archive holds no such field and the member keeps its current value. A version
  // 250 archive carries the layer but not the print colour.
  if (v >= kVerArcLayer) drawobj::vSerializeLayer32(ar, *this);
  if (v >= kVerPrintColour) m_PrintColor.Serialize(ar);
}

// ----------------------------------------------------------------- CRCircle

CRCircle::CRCircle(const CRCircle& other)
    : CGCircle(other),
      m_nLineType(other.m_nLineType),
      m_nThickness(other.m_nThickness),
      m_bFilled(other.m_bFilled),
      m_fillColor(other.m_fillColor),
      m_PrintColor(other.m_PrintColor) {}

void CRCircle::vOnRemove(CDocument* pDoc) { drawobj::vRemove(pDoc, this); }
void CRCircle::vOnAdd(CDocument* pDoc) { drawobj::vAdd(pDoc, this); }
void CRCircle::vOnAddAlt(CDocument* pDoc) { drawobj::vAddAlt(pDoc, this); }
int CRCircle::nProperties(CObArray* pSel) { return nRunAnnotationDialog(ERAnnotationDialog::circle, pSel, this); }
CRObject* CRCircle::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRCircle(*this); }

void CRCircle::vTransform(const CGScaleTransform& transform) {
  m_pntCentre = transform.pntTransform(m_pntCentre);
  m_dRadius = transform.dScaleLength(m_dRadius);
}

void CRCircle::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  CRDrawContext& ctx = *pCtx;
  COLORREF color = m_PrintColor.nGetDrawColor(ctx.nColorFor(17, nMode));
  if (!ctx.bUseColours()) color = RGB(0, 0, 0);
  const drawobj::CRPens pens = drawobj::MakePens(m_nThickness, nMode, color);
  if (!drawobj::bShown(ctx, *this, nMode)) return;
  ctx.nSetRecord(1);
  ctx.nSetColor(18);
  ctx.pSetObject(this, nMode);
  // The brush in use is saved here and selected again after drawing, so this circle's fill does
  // not carry over to whatever is drawn next.
  const CBrush oldBrush = pDC->GetCurrentBrush();
  ctx.vSelectBrush(m_bFilled ? CBrush(m_fillColor) : CBrush::Null());
  if (nMode == 1) {
    // The wipe traces the outline only; the fill comes with the final drawing below.
    drawobj::vWipeForEdit(ctx, pens, 100, [&] { ctx.vDrawCircle(m_pntCentre, m_dRadius, false); });
  } else {
    ctx.vUseLineType(m_nLineType);
  }
  ctx.vSelectPen(pens.m_draw);
  if (nMode == 3) ctx.nSetRecord(0);
  ctx.vDrawCircle(m_pntCentre, m_dRadius, m_bFilled != 0);
  ctx.vSelectBrush(oldBrush);
}

void CRCircle::vWriteMacro(CStdioFile& file) const {
  CRLineTypeValues values;
  CVogDoc* pDoc = pDocOf(*this);
  // Without a document, or when it does not know the line type, default values are written, so the
  // macro line still has its five fields.
  if (!pDoc || !bGetDocLineTypeValues(*pDoc, m_nLineType, values)) values = CRLineTypeValues();
  file.WriteString(CString::Formatted("LineType %i, %i, %.2f, %.2f, %.2f\n", values.nType,
                                      nGetMacroThickness(m_nThickness), static_cast<double>(values.nDash),
                                      static_cast<double>(values.nGap), static_cast<double>(values.nDot)));
  file.WriteString(CString::Formatted("Circle %.2f,%.2f,%.2f\n", m_pntCentre.x, m_pntCentre.y, m_dRadius));
}

CRID* CRCircle::pGetID(const CGPoint&) { return new CRIDCircle(this); }

void CRCircle::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  CGCircle::Serialize(ar);
  if (v >= kVerCircleFill) {
    drawobj::vSerializeBool32(ar, m_bFilled);
    if (ar.IsStoring())
      ar << static_cast<unsigned int>(m_fillColor);
    else
      ar >> m_fillColor;
  }
  // The fill and the line type arrived one version apart: a version 237 archive has a fill, but a
  // newly created circle read from it keeps line type 0 and thickness 1.
  if (v >= kVerCircleLineType) {
    if (ar.IsStoring())
      ar << m_nLineType << m_nThickness;
    else
      ar >> m_nLineType >> m_nThickness;
  }
  if (v >= kVerPrintColour) m_PrintColor.Serialize(ar);
}

bool CRCircle::bKindOffers(UINT nCmd) const {
  // An answer from the shape rules is final, even when it is false; only an empty result passes
  // the question on to the base class.
  if (const std::optional<bool> bShape = DrawingShapeOffers(nCmd, false)) return *bShape;
  return CGCircle::bKindOffers(nCmd);
}

bool CRArc::bKindOffers(UINT nCmd) const {
  if (const std::optional<bool> bShape = DrawingShapeOffers(nCmd, false)) return *bShape;
  return CRMeasObj::bKindOffers(nCmd);
}
