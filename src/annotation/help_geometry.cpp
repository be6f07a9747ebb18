/*
 * Moves, draws, stores and registers three kinds of construction aid, with angles held in degrees.
 * Of the positions, only the space line's end point is derived: vUpdate finds it by sending a ray
 * against the roof surfaces, and drawing then just reads it, so vUpdate has to run after the line
 * or the roof changes. Drawing goes through the draw context, which also records geometry for
 * snapping; mode 1 lays a white line under the dashed one, and mode 3 records nothing. Adding and
 * removing go through two small helpers on the document's arrays, which link and unlink objects
 * but never delete them.
 */
#include "annotation/help_geometry.h"

#include <cmath>

#include "annotation/draw_object.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/command_ids.h"
#include "model/document_link.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

IMPLEMENT_SERIAL(CRHelpLine, CRObject, 1)
IMPLEMENT_SERIAL(CRSpaceLine, CRHelpLine, 1)
IMPLEMENT_SERIAL(CRHelpCircle, CGCircle, 1)
IMPLEMENT_SERIAL(CRHelpLineAr, CRObAr, 1)
IMPLEMENT_SERIAL(CRSpaceAr, CRObAr, 1)

IMPLEMENT_DOC_RECORD(CRHelpLineAr, pGetHelpLineAr, m_pData->m_HelpLines)
IMPLEMENT_DOC_RECORD(CRSpaceAr, pGetSpaceAr, m_pData->m_Spaces)

namespace {

// The search before adding keeps an object from standing in the array twice when it is added
// again. A document without such an array is passed over silently.
void vAddTo(CDocument* pDoc, ERDocArray eArray, CObject* pObj) {
  CObArray* pArray = pGetDocArray(pDoc, eArray);
  if (pArray && nFindPtr(*pArray, pObj) < 0) pArray->Add(pObj);
}

// Only the pointer leaves the array; the object itself lives on and still belongs to whoever
// removes it. An object that is not in the array changes nothing.
void vRemoveFrom(CDocument* pDoc, ERDocArray eArray, CObject* pObj) {
  CObArray* pArray = pGetDocArray(pDoc, eArray);
  const int nAt = pArray ? nFindPtr(*pArray, pObj) : -1;
  if (nAt >= 0) pArray->RemoveAt(nAt);
}

}  // namespace

namespace {

// How far a help line reaches each way, and a space line that meets no roof.
constexpr double kFar = 10'000'000'000.0;
// Ray hits closer than this to the start do not count.
constexpr double kMinRayHit = 0.001;
// Colours and point-buffer kinds of the help geometry.
constexpr int kHelpColour = 13;
constexpr WORD kKindHelpLine = 6;
constexpr WORD kKindSpaceLine = 16;
constexpr short kKindHelpCircle = 17;
// Dash and gap of an edited help line and help circle.
constexpr double kLineDash = 200;
constexpr double kCircleDash = 50;
// Pixel sizes: the space line's end X, the circle's centre cross and ticks.
constexpr int kEndCrossPixels = 4;
constexpr double kCentreCrossPixels = 6;
constexpr double kTickPixels = 10;
// Two division spans closer than this are one.
constexpr double kSameSpan = 0.01;

CPen HelpPen() { return CPen(PS_SOLID, 1, nGetColor(kHelpColour, false, -1)); }
CPen WhitePen() { return CPen(PS_SOLID, 1, RGB(255, 255, 255)); }

// p reflected about the line through pnt at the angle, its height kept.
CGPoint Mirrored(const CGPoint& pnt, double dAngle, const CGPoint& p) {
  // Turning p by twice the angle between it and the axis lands it on the other side at the same
  // distance. With the axis at 30 degrees and p seen at 50, the turn is 2 * (30 - 50) = -40, which
  // puts p at 10.
  CGPoint out;
  vRotateAbout(pnt, p, 2.0 * (dAngle - dGetDirection(pnt, p)), out);
  out.z = p.z;
  return out;
}

CGPoint Rotated(const CGPoint& centre, double dAngle, const CGPoint& p) {
  CGPoint out;
  vRotateAbout(centre, p, dAngle, out);
  out.z = p.z;
  return out;
}

// A point recorded into the view's point buffer as a zero-length segment
// without an object, when the context records at all.
void vRecordPoint(const CRDrawContext& ctx, int nMode, const CGPoint& p) {
  CRPntBuffer* pBuffer = ctx.GetView().m_pPntBuffer;
  // Mode 3 and DXF output leave the buffer untouched, so a picture drawn while dragging adds no
  // points to snap to.
  if (pBuffer && nMode != 3 && ctx.nGetOutputMode() != DRAWOUT_DXF) pBuffer->vAddSeg(kKindHelpCircle, nullptr, p, p);
}

}  // namespace

// ------------------------------------------------------------ help line

void CRHelpLine::vMove(double dx, double dy) {
  m_Pnt.x += dx;
  m_Pnt.y += dy;
}

void CRHelpLine::vMoveDir(double dAngle, double dDist) {
  // The height is put back after the call, so the move stays in plan whatever z the polar step
  // leaves in the point.
  const double z = m_Pnt.z;
  vPolarPnt(m_Pnt, dDist, dAngle, m_Pnt);
  m_Pnt.z = z;
}

void CRHelpLine::vRotate(const CGPoint& centre, double dAngle) {
  m_Pnt = Rotated(centre, dAngle, m_Pnt);
  // The sum is not reduced to one turn here, so repeated rotations can carry the angle past 360;
  // code that compares directions has to allow for that.
  dAng += dAngle;
}

void CRHelpLine::vMirror(const CGPoint& pnt, double dAngle) {
  m_Pnt = Mirrored(pnt, dAngle, m_Pnt);
  // This is 2 * dAngle - dAng, the reflected direction: a line at 30 degrees mirrored about an
  // axis at 45 becomes 60.
  dAng += 2.0 * (dAngle - dAng);
}

CRObject* CRHelpLine::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRHelpLine(m_Pnt, dAng); }

bool CRHelpLine::bAcceptsType(int nMode, short) const { return nMode == 0; }

void CRHelpLine::vDraw(CDC*, CRDrawContext* pCtx, short nMode, int) {
  if (!pCtx) return;
  CRDrawContext& ctx = *pCtx;
  if (!drawobj::bShown(ctx, *this, nMode)) return;
  CGPoint a;
  CGPoint b;
  // The infinite line is drawn as one segment between two points at kFar on either side of m_Pnt,
  // so its recorded ends are not meaningful points of the plan.
  vPolarPnt(m_Pnt, kFar, dAng, a);
  vPolarPnt(m_Pnt, kFar, dAng + 180.0, b);
  ctx.pSetObject(this, nMode);
  ctx.nSetColor(kKindHelpLine);
  ctx.nSetRecord(1);
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0, 1);
  if (nMode == 1) {
    // Recording is off for the white pass and on again before the dashed one, so the line enters
    // the buffer once and not twice.
    ctx.nSetRecord(0);
    ctx.vSelectPen(WhitePen());
    ctx.bDrawLine(a, b);
    ctx.vSetLineType(LINETYPE_DASHED, kLineDash, kLineDash, 0, 1);
    ctx.nSetRecord(1);
  }
  ctx.vSelectPen(HelpPen());
  if (nMode == 3) {
    ctx.nSetRecord(0);
    ctx.vSetLineType(LINETYPE_DASHED, kLineDash, kLineDash, 0, 1);
  }
  ctx.bDrawLine(a, b);
}

// ------------------------------------------------------------ space line

void CRSpaceLine::vMove(double dx, double dy) {
  CRHelpLine::vMove(dx, dy);
  // The end is carried along so that the drawing is right at once; the next vUpdate derives it
  // afresh from the roof.
  m_PntEnd.x += dx;
  m_PntEnd.y += dy;
}

void CRSpaceLine::vRotate(const CGPoint& centre, double dAngle) {
  CRHelpLine::vRotate(centre, dAngle);
  m_PntEnd = Rotated(centre, dAngle, m_PntEnd);
}

void CRSpaceLine::vMirror(const CGPoint& pnt, double dAngle) {
  CRHelpLine::vMirror(pnt, dAngle);
  m_PntEnd = Mirrored(pnt, dAngle, m_PntEnd);
}

CRObject* CRSpaceLine::pCopy(CObArray*, CObArray*, CObArray*) const {
  auto* p = new CRSpaceLine(m_Pnt, dAng, dSlope);
  // The constructor takes no end point, so it is handed over here; without it the copy would be
  // drawn to a default point until its first vUpdate.
  p->m_PntEnd = m_PntEnd;
  return p;
}

void CRSpaceLine::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  if (!pCtx) return;
  CRDrawContext& ctx = *pCtx;
  if (!ctx.bLayerVisible(nGetLayer())) return;
  ctx.pSetObject(this, nMode);
  ctx.nSetColor(kKindSpaceLine);
  ctx.nSetRecord(1);
  // The continuous type, so that the line does not take over whatever the
  // object drawn before left in the context.
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0, 1);
  if (nMode == 1) {
    ctx.vSelectPen(WhitePen());
    ctx.bDrawLine(m_Pnt, m_PntEnd);
    ctx.vSetLineType(LINETYPE_DASHED, kLineDash, kLineDash, 0, 1);
  }
  ctx.vSelectPen(HelpPen());
  if (nMode == 3) {
    ctx.nSetRecord(0);
    ctx.vSetLineType(LINETYPE_DASHED, kLineDash, kLineDash, 0, 1);
  }
  ctx.bDrawLine(m_Pnt, m_PntEnd);
  // The X below is drawn straight on the device context and not through the draw context, so DXF
  // output has to leave before it. Working in device units keeps it 4 pixels each way at any zoom.
  if (ctx.nGetOutputMode() == DRAWOUT_DXF) return;
  CDC& dc = pDC ? *pDC : ctx.GetDC();
  const CPoint e = ctx.GetTransform().vToDevice(m_PntEnd);
  constexpr int k = kEndCrossPixels;
  dc.MoveTo(e.x + k, e.y + k);
  dc.LineTo(e.x - k, e.y - k);
  dc.MoveTo(e.x - k, e.y + k);
  dc.LineTo(e.x + k, e.y - k);
}

void CRSpaceLine::vUpdate() {
  if (std::fabs(dAng) > 360.0) dAng = dReduceAngle(dAng);
  if (std::fabs(dSlope) > 360.0) dSlope = dReduceAngle(dSlope);
  const double a = dAng * M_PI / 180.0;
  const double s = dSlope * M_PI / 180.0;
  // A unit vector, so t below is a true length along the ray. At direction 0 and slope 30 it is
  // (0.866, 0, 0.5), and a hit at t = 2000 puts the end 1732 along and 1000 up.
  const CGPoint d(std::cos(s) * std::cos(a), std::cos(s) * std::sin(a), std::sin(s));
  // Starting at kFar serves two ends: the nearest hit wins by plain comparison, and a ray without
  // a hit gets its far end from the same formula.
  double dBest = kFar;
  CVogDoc* pDoc = pDocOf(*this);
  if (const CObArray* pPlanes = pDoc ? pDoc->m_RoofPlanes.pGetObArray() : nullptr)
    for (CObject* o : *pPlanes) {
      const auto* pPlane = dynamic_cast<const CRRoofPlane*>(o);
      // The test of pPlane in the loop condition skips entries that are not roof planes.
      for (int i = 0; pPlane && i < pPlane->nGetSurfaceCount(); ++i) {
        const CRRoofSurface* pSurface = pPlane->pGetSurface(i);
        double t = 0;
        // The lower limit drops hits behind the start as well as a surface on which the start
        // itself lies; otherwise a line begun on the roof would end where it starts.
        if (pSurface && pSurface->bRayHit(m_Pnt, d, t) && t >= kMinRayHit && t < dBest) dBest = t;
      }
    }
  m_PntEnd = CGPoint(m_Pnt.x + d.x * dBest, m_Pnt.y + d.y * dBest, m_Pnt.z + d.z * dBest);
  // A vertical line that meets the roof shrinks to that point; one that
  // meets nothing keeps its start instead of being lifted far away.
  if (dBest < kFar && m_Pnt.bSame2D(m_PntEnd)) m_Pnt.z = m_PntEnd.z;
}

// ------------------------------------------------------------ help circle

void CRHelpCircle::vRotate(const CGPoint& centre, double dAngle) {
  CGCircle::vRotate(centre, dAngle);
  // The angles are absolute plan directions, not relative to the circle, so they must turn even
  // when the circle is rotated about its own centre.
  for (int i = 0; i < m_DivAngles.GetSize(); ++i) m_DivAngles[i] += dAngle;
}

CRObject* CRHelpCircle::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRHelpCircle(*this); }

void CRHelpCircle::vDraw(CDC*, CRDrawContext* pCtx, short nMode, int) {
  if (!pCtx) return;
  CRDrawContext& ctx = *pCtx;
  if (!drawobj::bShown(ctx, *this, nMode)) return;
  const CGViewTransform& t = ctx.GetTransform();
  // Pixel sizes are converted to model lengths at the present scale, so the cross and the ticks
  // look equally large at any zoom.
  const double c6 = t.dPixelsToModel(kCentreCrossPixels);
  ctx.pSetObject(this, nMode);
  ctx.nSetColor(static_cast<WORD>(kKindHelpCircle));
  ctx.nSetRecord(1);
  if (nMode == 1) {
    ctx.nSetRecord(0);
    ctx.vSelectPen(WhitePen());
    ctx.vDrawCircle(m_pntCentre, m_dRadius, false);
    ctx.vSetLineType(LINETYPE_DASHED, kCircleDash, kCircleDash, 0, 1);
    ctx.nSetRecord(1);
  }
  ctx.vSelectPen(HelpPen());
  if (nMode == 3) ctx.nSetRecord(0);
  ctx.vDrawCircle(m_pntCentre, m_dRadius, false);
  // From here on the circle is no longer the current object: ticks and cross are only decoration,
  // and the points recorded for them carry no object.
  ctx.pSetObject(nullptr, nMode);
  ctx.nSetColor(0);
  const double dTick = t.dPixelsToModel(kTickPixels);
  for (int i = 0; i < m_DivAngles.GetSize(); ++i) {
    CGPoint in;
    CGPoint out;
    CGPoint on;
    // Each tick runs across the circle, from dTick inside to dTick outside. If 10 pixels make 20
    // units, a circle of radius 500 gets ticks from 480 to 520. The point on the circle itself is
    // what is recorded.
    vPolarPnt(m_pntCentre, m_dRadius - dTick, m_DivAngles[i], in);
    vPolarPnt(m_pntCentre, m_dRadius + dTick, m_DivAngles[i], out);
    vPolarPnt(m_pntCentre, m_dRadius, m_DivAngles[i], on);
    ctx.nSetRecord(0);
    ctx.bDrawLine(in, out);
    vRecordPoint(ctx, nMode, on);
  }
  // Back to a continuous line, so that the centre cross is not broken up by the dashes of mode 1.
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0, 1);
  ctx.nSetRecord(0);
  const CGPoint& c = m_pntCentre;
  ctx.bDrawLine(CGPoint(c.x + c6, c.y - c6, c.z), CGPoint(c.x - c6, c.y + c6, c.z));
  ctx.bDrawLine(CGPoint(c.x - c6, c.y - c6, c.z), CGPoint(c.x + c6, c.y + c6, c.z));
  vRecordPoint(ctx, nMode, c);
}

void CRHelpCircle::vSetDivisions(const CGPoint& p1, const CGPoint& p2, short n) {
  // The old divisions go first, so a count of 0 or less clears the circle.
  m_DivAngles.RemoveAll();
  if (n <= 0) return;
  const double a1 = dGetDirection(m_pntCentre, p1);
  double a2 = dGetDirection(m_pntCentre, p2);
  while (a2 < a1) a2 += 360.0;
  // The span now lies from 0 up to a full turn. Directions 350 and 10 give 370 - 350 = 20;
  // directions 10 and 350 give 340, which the next step turns into -20, so the marks then run
  // clockwise.
  double dSpan = a2 - a1;
  // Opposite points (within the tolerance) keep the counter-clockwise way, so
  // that rounding cannot turn the whole circle round.
  if (dSpan > 180.0 + kSameSpan) dSpan -= 360.0;
  int nParts = n;
  // Tested after the reduction, so that a second point a hair before the first also counts as the
  // same direction: 90 and 89.995 give 359.995, then -0.005, and so the whole circle.
  if (std::fabs(dSpan) < kSameSpan) {
    dSpan = 360.0;
  } else if (std::fabs(std::fabs(dSpan) - 180.0) < kSameSpan) {
    // Doubling both the parts and the span keeps the step: opposite points with n = 3 give 6 parts
    // over 360, still 60 degrees each.
    nParts *= 2;
    dSpan *= 2.0;
  }
  const double dStep = dSpan / nParts;
  // Both ends are included. Four parts from 350 to 10 give 350, 355, 360, 365 and 370; on a whole
  // circle the last angle falls on the first.
  for (int i = 0; i <= nParts; ++i) m_DivAngles.Add(a1 + i * dStep);
}

// ------------------------------------------------------------ the arrays

void CRHelpLine::vOnAdd(CDocument* pDoc) { vAddTo(pDoc, ERDocArray::helpLines, this); }
void CRHelpLine::vOnRemove(CDocument* pDoc) { vRemoveFrom(pDoc, ERDocArray::helpLines, this); }
// Overridden so that a space line goes into its own array and not into the help lines, as the
// inherited version would have it.
void CRSpaceLine::vOnAdd(CDocument* pDoc) { vAddTo(pDoc, ERDocArray::spaceLines, this); }
void CRSpaceLine::vOnRemove(CDocument* pDoc) { vRemoveFrom(pDoc, ERDocArray::spaceLines, this); }
void CRHelpCircle::vOnAdd(CDocument* pDoc) { vAddTo(pDoc, ERDocArray::helpCircles, this); }
void CRHelpCircle::vOnRemove(CDocument* pDoc) { vRemoveFrom(pDoc, ERDocArray::helpCircles, this); }

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CRHelpLine::Serialize(CArchive& ar) {
  m_Pnt.Serialize(ar);
  if (ar.IsStoring())
    ar << dAng;
  else
    ar >> dAng;
  if (ar.nGetVersion() >= kVerHelpLayer) drawobj::vSerializeLayer16(ar, *this);
}

void CRSpaceLine::Serialize(CArchive& ar) {
  // The base record ends with the layer where the version has one, so the slope comes after it.
  // Moving the slope forward would make stored projects unreadable.
  CRHelpLine::Serialize(ar);
  if (ar.IsStoring())
    ar << dSlope;
  else
    ar >> dSlope;
}

void CRHelpCircle::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  m_pntCentre.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dRadius;
    if (v >= kVerHelpCircleDivisions) {
      ar.WriteCount(static_cast<ULONGLONG>(m_DivAngles.GetSize()));
      for (int i = 0; i < m_DivAngles.GetSize(); ++i) ar << m_DivAngles[i];
    }
  } else {
    ar >> m_dRadius;
    // Cleared before the version test, so a record without divisions leaves none behind from an
    // earlier state of the object.
    m_DivAngles.RemoveAll();
    if (v >= kVerHelpCircleDivisions) {
      const ULONGLONG n = ar.ReadCount();
      // The count comes from the file, so it is checked against the element size before the loop
      // relies on it.
      ar.CheckCount(n, sizeof(double));
      for (ULONGLONG i = 0; i < n; ++i) {
        double d = 0;
        ar >> d;
        m_DivAngles.Add(d);
      }
    }
  }
  if (v >= kVerHelpLayer) drawobj::vSerializeLayer16(ar, *this);
}

// Space lines inherit this answer, since they do not override it.
bool CRHelpLine::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_PROPERTIES:
      return false;
    default:
      return CRObject::bKindOffers(nCmd);
  }
}

bool CRHelpCircle::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_SPLIT_CIRCLE:
      return true;
    case ID_PROPERTIES:
    case ID_EDIT_MOVE_ANGLED:
      return false;
    default:
      return CGCircle::bKindOffers(nCmd);
  }
}
