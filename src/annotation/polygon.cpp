/*
 * Keeps a closed polygon with outline, fill and hatching, and lets it be drawn, edited, split,
 * referenced and stored. The vertex array is the shared state: each edge runs from vertex i to
 * vertex (i + 1) % n, so the closing edge is implied, and selection and references name vertices
 * by index. vDraw either fills with a brush or goes through vDrawLineHatch, which has each hatch
 * family cut to the outline by vClipLine. Hatch angles are measured from the first edge, so the
 * hatching turns with the polygon. Several methods read vertices 0 and 1 directly and need both to
 * exist.
 */
#include "annotation/polygon.h"

#include <cmath>

#include "annotation/draw_object.h"
#include "annotation/shape_kind.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "geometry/scale_transform.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRPolygon, CRMeasObj, 1)
IMPLEMENT_DOC_RECORD(CRPolygon, pGetPolygonSettings, m_pData->m_PolygonSettings)

namespace {

// The direction from a to b; 0 when they lie within 0.0001 in x and y.
double dDirOrZero(const CGPoint& a, const CGPoint& b) {
  // Coincident points have no direction, so they get a fixed 0 instead of a computed angle.
  if (std::fabs(a.x - b.x) < 0.0001 && std::fabs(a.y - b.y) < 0.0001) return 0.0;
  return dGetDirection(a, b);
}

bool bSameDir(double a, double b) {
  // The second test handles the wrap at 360: 359.998 and 0.001 differ by 359.997, which is 0.003
  // from a full turn, so they count as the same.
  const double d = std::fabs(dNormAngle360(a) - dNormAngle360(b));
  return d < 0.005 || std::fabs(d - 360.0) < 0.005;
}

// Gives null unless the document's current selection is a point selection; the callers then select
// nothing.
CRSelPntAr* pPolygonPointSelection(CVogDoc* pDoc) {
  return pDoc ? dynamic_cast<CRSelPntAr*>(pDoc->m_pSelection) : nullptr;
}

}  // namespace

CRPolygon::CRPolygon() { vSetDefaults(); }

// The vertex list is the given points followed by the template's own vertices. The hatch families
// come with vCopyAttrs, so vSetDefaults is not needed here.
CRPolygon::CRPolygon(const CGPointArray& points, const CRPolygon& templ) {
  for (int i = 0; i < points.GetSize(); ++i) m_aVertices.Add(points[i]);
  for (int i = 0; i < templ.m_aVertices.GetSize(); ++i) m_aVertices.Add(templ.m_aVertices[i]);
  vCopyAttrs(templ);
}

// The base part is default-constructed; only the vertices and what vCopyAttrs lists are taken from
// the other polygon.
CRPolygon::CRPolygon(const CRPolygon& other) : CRMeasObj() {
  for (int i = 0; i < other.m_aVertices.GetSize(); ++i) m_aVertices.Add(other.m_aVertices[i]);
  vCopyAttrs(other);
}

void CRPolygon::vSetDefaults() {
  static const std::pair<int, std::vector<double>> kFamilies[] = {
      {HATCH_LINES_CROSS, {0.0, 90.0}}, {HATCH_LINES_DIAGCROSS, {45.0, -45.0}}, {HATCH_LINES_RISING, {45.0}},
      {HATCH_LINES_FALLING, {-45.0}},   {HATCH_LINES_PARALLEL, {0.0}},          {HATCH_LINES_PERPENDICULAR, {90.0}},
  };
  // Add appends, so without clearing first a second call would double the angles of each family.
  m_Patterns.clear();
  for (const auto& [nPattern, angles] : kFamilies) {
    CRCustomPattern& p = m_Patterns[nPattern];
    for (double a : angles) p.Add(a);
  }
}

// pCopy relies on this through the copy constructor, so an attribute added to the class has to be
// added here too or copies lose it. Vertices are left to the constructors.
void CRPolygon::vCopyAttrs(const CRPolygon& other) {
  m_nLineType = other.m_nLineType;
  m_nThickness = other.m_nThickness;
  m_fillColor = other.m_fillColor;
  m_nPattern = other.m_nPattern;
  m_nHatchLineType = other.m_nHatchLineType;
  m_nHatchThickness = other.m_nHatchThickness;
  m_bSnapToHatch = other.m_bSnapToHatch;
  m_dSpacing = other.m_dSpacing;
  m_PrintColor = other.m_PrintColor;
  m_Patterns = other.m_Patterns;
}

void CRPolygon::vSetSpacing(double dSpacing) {
  // A smaller value is ignored and the old spacing stays. vDrawHatchLines advances by this amount,
  // and a step of zero would never reach the end.
  if (dSpacing >= 0.9) m_dSpacing = dSpacing;
}

// Cuts the endless line through p at dAngle to the polygon and appends the pieces to out, which is
// not cleared. In a square from (0,0) to (10,10), p (0,4) and angle 0 give cuts at x 10 and 0,
// sorted to 0 and 10; their midpoint (5,4) is inside, so one piece results.
void CRPolygon::vClipLine(const CGPoint& p, double dAngle, bool bWithEdges, std::vector<CGLine>& out) const {
  const int n = m_aVertices.GetSize();
  std::vector<CGPoint> cuts;
  std::vector<CGLine> segs;
  for (int i = 0; i < n; ++i) {
    const CGPoint& a = m_aVertices[i];
    const CGPoint& b = m_aVertices[(i + 1) % n];
    CGPoint cut;
    if (CGLine(a, b).bCutByDir(p, dAngle, cut)) cuts.push_back(cut);
    if (bWithEdges) {
      // An edge lying along the line, in either direction and within 0.49 of p, counts as a piece
      // of its own. It is turned to run with dAngle, because the joining below compares starts
      // with ends.
      const double d = dGetDirection(a, b);
      if ((bSameDir(d, dAngle) || bSameDir(d, dAngle + 180.0)) && dDistToLine(a, b, p) < 0.49)
        segs.push_back(bSameDir(d, dAngle) ? CGLine(a, b) : CGLine(b, a));
    }
  }
  // Ascending along the direction from p.
  for (size_t i = 0; i < cuts.size(); ++i)
    for (size_t j = i + 1; j < cuts.size(); ++j)
      if (dProjectOnDir(p, dAngle, cuts[j]) < dProjectOnDir(p, dAngle, cuts[i])) std::swap(cuts[i], cuts[j]);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    // A line through a vertex can cut both adjoining edges at the same place; such pairs have no
    // length and are skipped.
    if (cuts[i].bSame2D(cuts[i + 1])) continue;
    // Testing the midpoint of each gap, rather than pairing cuts as in and out, stays right when a
    // vertex yields two cuts, and leaves out the notch of a concave outline.
    if (nPntInPoly(cuts[i].vGetMid(cuts[i + 1]), m_aVertices, 0.001) == 1) segs.emplace_back(cuts[i], cuts[i + 1]);
  }
  if (bWithEdges) {
    // Segments that touch become one.
    for (int l = static_cast<int>(segs.size()) - 1; l >= 0; --l) {
      for (int m = 0; m < l; ++m) {
        CGLine& L = segs[static_cast<size_t>(l)];
        CGLine& M = segs[static_cast<size_t>(m)];
        bool bRemoveL = false;
        bool bRemoveM = false;
        bool bDone = true;
        // End to start extends the lower piece: 0 to 5 and 5 to 8 become 0 to 8. The grown piece
        // is compared again when the outer loop comes down to it.
        if (M.m_pntEnd.bSame2D(L.m_pntStart)) {
          M.m_pntEnd = L.m_pntEnd;
          bRemoveL = true;
        } else if (L.m_pntEnd.bSame2D(M.m_pntStart)) {
          M.m_pntStart = L.m_pntStart;
          bRemoveL = true;
        } else if (M.m_pntStart.bSame2D(L.m_pntStart)) {
          // With a shared start, the piece contained in the other goes: of 0 to 5 and 0 to 8, the
          // first is dropped.
          if (L.bOnLine(M.m_pntEnd))
            bRemoveM = true;
          else if (M.bOnLine(L.m_pntEnd))
            bRemoveL = true;
        } else if (M.m_pntEnd.bSame2D(L.m_pntEnd)) {
          if (L.bOnLine(M.m_pntStart))
            bRemoveM = true;
          else if (M.bOnLine(L.m_pntStart))
            bRemoveL = true;
        } else {
          bDone = false;
        }
        if (bRemoveL) segs.erase(segs.begin() + l);
        // Removing m shifts the surviving L down to l - 1, exactly where the outer loop continues.
        // The break below is needed because L and M no longer refer to the same pieces after an
        // erase.
        if (bRemoveM) segs.erase(segs.begin() + m);
        if (bDone) break;
      }
    }
  }
  out.insert(out.end(), segs.begin(), segs.end());
}

bool CRPolygon::bGetSpan(double dAngle, CGLine& span) const {
  if (m_aVertices.GetSize() == 0) return false;
  const CGPoint& o = m_aVertices[0];
  // Zero is the projection of vertex 0 on itself, so it is a true starting value for both ends.
  // With vertices at x 10 and 0, starting from 10 and direction 0, the range is -10 to 0.
  double t1 = 0.0;
  double t2 = 0.0;
  for (int i = 0; i < m_aVertices.GetSize(); ++i) {
    const double t = dProjectOnDir(o, dAngle, m_aVertices[i]);
    t1 = std::min(t1, t);
    t2 = std::max(t2, t);
  }
  vPolarPntZ(o, t1, dAngle, span.m_pntStart);
  vPolarPntZ(o, t2, dAngle, span.m_pntEnd);
  return true;
}

void CRPolygon::vDrawHatchLines(CDC*, CRDrawContext* pCtx, double dAngle) {
  CGLine span;
  // The extent is taken across the hatch lines, because that is the direction in which they are
  // stepped.
  if (!bGetSpan(dAngle + 90.0, span)) return;
  const double w = span.m_pntStart.dDist2D(span.m_pntEnd);
  if (w <= m_dSpacing) return;
  const double dDir = dGetDirection(span.m_pntStart, span.m_pntEnd);
  // Lines start one spacing in from the polygon's extent, never on it: a width of 10 with spacing
  // 3 gives lines at 3, 6 and 9.
  for (double e = m_dSpacing; e < w; e += m_dSpacing) {
    CGPoint p;
    vPolarPntZ(span.m_pntStart, e, dDir, p);
    std::vector<CGLine> segs;
    vClipLine(p, dAngle, false, segs);
    for (const CGLine& s : segs) pCtx->bDrawSegment(s);
  }
}

void CRPolygon::vDrawLineHatch(CDC* pDC, CRDrawContext* pCtx) {
  CRDrawContext& ctx = *pCtx;
  const int n = m_aVertices.GetSize();
  // The outline comes first, while the pen and line type chosen by vDraw are still selected; the
  // hatch settings below replace them.
  for (int i = 0; i < n; ++i) ctx.bDrawLine(m_aVertices[i], m_aVertices[(i + 1) % n]);
  ctx.nSetRecord(m_bSnapToHatch ? 1 : 0);
  // Hatch lines take the fill colour in every mode.
  ctx.vSelectPen(CPen(PS_SOLID, nGetPenWidth(m_nHatchThickness, 0), m_fillColor));
  ctx.vUseLineType(m_nHatchLineType);
  if (n < 2) return;
  const double d = dDirOrZero(m_aVertices[0], m_aVertices[1]);
  const auto it = m_Patterns.find(m_nPattern);
  // A pattern without a family of angles leaves just the outline.
  if (it == m_Patterns.end()) return;
  // Angles add to the first edge's direction: a 45 degree family on an edge at 30 is drawn at 75.
  for (int i = 0; i < it->second.GetSize(); ++i) vDrawHatchLines(pDC, pCtx, it->second[i] + d);
}

void CRPolygon::vOnRemove(CDocument* pDoc) { drawobj::vRemove(pDoc, this); }
void CRPolygon::vOnAdd(CDocument* pDoc) { drawobj::vAdd(pDoc, this); }
void CRPolygon::vOnAddAlt(CDocument* pDoc) { drawobj::vAddAlt(pDoc, this); }
int CRPolygon::nProperties(CObArray* pSel) { return nRunAnnotationDialog(ERAnnotationDialog::polygon, pSel, this); }

void CRPolygon::vMovePnt(int nPnt, double dx, double dy) {
  // The index is not checked, so it must name an existing vertex.
  m_aVertices[nPnt].x += dx;
  m_aVertices[nPnt].y += dy;
}

void CRPolygon::vMove(double dx, double dy) {
  for (int i = 0; i < m_aVertices.GetSize(); ++i) vMovePnt(i, dx, dy);
}

void CRPolygon::vMoveDir(double dAngle, double dDist) {
  for (int i = 0; i < m_aVertices.GetSize(); ++i) vPolarPnt(m_aVertices[i], dDist, dAngle, m_aVertices[i]);
}

void CRPolygon::vGetExtent(CGExtent& extent) const {
  // Edges are straight, so the vertices alone bound the figure. The extent is added to, not reset.
  for (int i = 0; i < m_aVertices.GetSize(); ++i) {
    extent.m_X.vAdd(m_aVertices[i].x);
    extent.m_Y.vAdd(m_aVertices[i].y);
  }
}

void CRPolygon::vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) {
  vRotateAbout(centre, m_aVertices[nPnt], dAngle, m_aVertices[nPnt]);
}

void CRPolygon::vRotate(const CGPoint& centre, double dAngle) {
  for (int i = 0; i < m_aVertices.GetSize(); ++i) vRotatePnt(i, centre, dAngle);
}

void CRPolygon::vMirror(const CGPoint& pnt, double dAngle) {
  for (int i = 0; i < m_aVertices.GetSize(); ++i) {
    CGPoint& p = m_aVertices[i];
    // Mirroring is done as a rotation by twice the angle from the vertex to the axis: with the
    // axis at 90 and the vertex at 30, turning by 120 puts it at 150. Vertices keep their indices,
    // so the winding reverses.
    vRotateAbout(pnt, p, 2.0 * (dAngle - dDirOrZero(pnt, p)), p);
  }
}

CRObject* CRPolygon::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRPolygon(*this); }

void CRPolygon::vTransform(const CGScaleTransform& transform) {
  for (int i = 0; i < m_aVertices.GetSize(); ++i) m_aVertices[i] = transform.pntTransform(m_aVertices[i]);
}

void CRPolygon::vSelectPntsInRect(const CGRect& rect) {
  CRSelPntAr* pSel = pPolygonPointSelection(pDocOf(*this));
  if (!pSel) return;
  for (int i = 0; i < m_aVertices.GetSize(); ++i)
    if (rect.bContains(m_aVertices[i])) pSel->vAddPnt(this, i);
}

void CRPolygon::vSelectNearestPnt(const CGPoint& pnt) {
  CRSelPntAr* pSel = pPolygonPointSelection(pDocOf(*this));
  if (!pSel) return;
  // Each vertex that coincides with pnt is added, not just one; a point away from the vertices
  // selects nothing.
  for (int i = 0; i < m_aVertices.GetSize(); ++i)
    if (m_aVertices[i].bSame2D(pnt)) pSel->vAddPnt(this, i);
}

void CRPolygon::vGetPnt(int nPnt, CGPoint& pnt) const { pnt = m_aVertices[nPnt]; }

void CRPolygon::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  CRDrawContext& ctx = *pCtx;
  const COLORREF color = nMode == 3
                             ? RGB(255, 255, 255)
                             : m_PrintColor.nGetDrawColor(ctx.nColorFor(static_cast<WORD>(nGetColorIndex()), nMode));
  const drawobj::CRPens pens = drawobj::MakePens(m_nThickness, nMode, color);
  if (!drawobj::bShown(ctx, *this, nMode)) return;
  ctx.nSetRecord(1);
  ctx.nSetColor(25);
  ctx.pSetObject(this, nMode);
  CBrush brush = CBrush::Null();
  // The order has to match the pattern constants from HATCH_CROSS to HATCH_VERTICAL, since the
  // pattern's offset from HATCH_CROSS is the index.
  static const int kHatches[] = {HS_CROSS, HS_DIAGCROSS, HS_BDIAGONAL, HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL};
  if (m_nPattern == HATCH_SOLID || m_nPattern >= HATCH_LINES_DIAGCROSS)
    brush = CBrush(m_fillColor);
  else if (m_nPattern >= HATCH_CROSS && m_nPattern <= HATCH_VERTICAL)
    brush = CBrush(kHatches[m_nPattern - HATCH_CROSS], m_fillColor);
  const CBrush oldBrush = pDC->GetCurrentBrush();
  if (m_nPattern != HATCH_LINES_CROSS) ctx.vSelectBrush(brush);
  const bool bBrushFill = m_nPattern < HATCH_LINES_CROSS;
  // Transparent mode keeps GDI from painting the gaps of a hatched brush with the background
  // colour. The old mode is put back at the end, only where it was changed.
  const int nOldBkMode = bBrushFill ? pDC->SetBkMode(TRANSPARENT) : 0;
  const auto vFigure = [&] {
    if (bBrushFill)
      ctx.vDrawPolygon(m_aVertices.GetData(), m_aVertices.GetSize());
    else
      vDrawLineHatch(pDC, pCtx);
  };
  // Mode 1 draws the figure twice: a continuous white pass, then a dashed one over it, so the gaps
  // between dashes show white.
  if (nMode == 1) {
    ctx.nSetRecord(0);
    ctx.vSelectPen(pens.m_white);
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    vFigure();
    ctx.vSetLineType(LINETYPE_DASHED, 100, 100, 0);
  } else {
    ctx.vUseLineType(m_nLineType);
  }
  // Has to come after the first pass, because vDrawLineHatch leaves its hatch pen selected.
  ctx.vSelectPen(pens.m_draw);
  if (nMode == 3) ctx.nSetRecord(0);
  vFigure();
  ctx.vSelectBrush(oldBrush);
  if (bBrushFill) pDC->SetBkMode(nOldBkMode);
}

void CRPolygon::vSplit(CDocument*, const CGPoint& pnt) {
  const int n = m_aVertices.GetSize();
  for (int i = 0; i < n; ++i) {
    if (bPntOnSeg(m_aVertices[i], m_aVertices[(i + 1) % n], pnt, 0.05)) {
      // Index i + 1 puts the point between the edge's two ends; on the closing edge this is n, the
      // end of the array. The method returns at once, since n is out of date after the insertion.
      vInsertPnt(i + 1, pnt);
      return;
    }
  }
}

bool CRPolygon::bSplitPntWith(const CGLine& line, CGPoint& pnt) const {
  const int n = m_aVertices.GetSize();
  // The first crossed edge in vertex order decides. A crossing at an end of the line gives false,
  // though pnt has then been handed to bCrossing already.
  for (int i = 0; i < n; ++i)
    if (line.bCrossing(CGLine(m_aVertices[i], m_aVertices[(i + 1) % n]), pnt)) return !line.bIsEnd(pnt);
  return false;
}

bool CRPolygon::bCanSplitAt(const CGPoint& pnt) const {
  // Uses the same edge test and 0.05 tolerance as vSplit, so true means vSplit will find an edge
  // there.
  CGLine edge;
  return bGetSegment(pnt, edge);
}

void CRPolygon::vGetMidPnt(CGPoint& pnt) const { pnt = m_aVertices[0].vGetMid(m_aVertices[1]); }

double CRPolygon::dGetNormalAngle() const { return dGetDirection(m_aVertices[0], m_aVertices[1]) + 90.0; }

// Only vertices can be referenced; a point elsewhere on an edge gives null. The caller owns the
// new reference.
CRID* CRPolygon::pGetID(const CGPoint& pnt) {
  for (int i = 0; i < m_aVertices.GetSize(); ++i)
    if (m_aVertices[i].bSame2D(pnt)) return new CRIDPolygon(this, i);
  return nullptr;
}

bool CRPolygon::bGetSegment(const CGPoint& pnt, CGLine& line) const {
  const int n = m_aVertices.GetSize();
  for (int i = 0; i < n; ++i) {
    // At a shared corner the edge with the lower index is returned. When no edge is near enough,
    // line is left unchanged.
    if (bPntOnSeg(m_aVertices[i], m_aVertices[(i + 1) % n], pnt, 0.05)) {
      line = CGLine(m_aVertices[i], m_aVertices[(i + 1) % n]);
      return true;
    }
  }
  return false;
}

int CRPolygon::nGetColorIndex() const { return 35; }

void CRPolygon::vInsertPnt(int nIndex, const CGPoint& pnt) { m_aVertices.InsertAt(nIndex, pnt); }

void CRPolygon::Serialize(CArchive& ar) {
  if (ar.IsLoading()) m_aVertices.RemoveAll();
  m_aVertices.Serialize(ar);
  if (ar.IsStoring()) {
    // Fields are written in the order in which the loading branch reads them, so both branches
    // must change together. The hatch families are not stored; a loaded polygon has those of its
    // constructor.
    ar << static_cast<unsigned int>(m_fillColor) << m_nLineType << m_nThickness;
    drawobj::vSerializeLayer32(ar, *this);
    ar << m_nHatchLineType << m_nHatchThickness << m_nPattern;
  } else {
    ar >> m_fillColor >> m_nLineType >> m_nThickness;
    drawobj::vSerializeLayer32(ar, *this);
    ar >> m_nHatchLineType >> m_nHatchThickness >> m_nPattern;
  }
  drawobj::vSerializeBool32(ar, m_bSnapToHatch);
  m_PrintColor.Serialize(ar);
  // Spacing is in the file from version 453 on; reading an older one leaves the value the polygon
  // already has. The same test applies when storing, so older formats keep their layout.
  if (ar.nGetVersion() >= 453) {
    if (ar.IsStoring())
      ar << m_dSpacing;
    else
      ar >> m_dSpacing;
  }
}

bool CRPolygon::bKindOffers(UINT nCmd) const {
  // An answer for drawing shapes, yes or no, is final; the base class is asked only when there is
  // none.
  if (const std::optional<bool> bShape = DrawingShapeOffers(nCmd, true)) return *bShape;
  return CRMeasObj::bKindOffers(nCmd);
}
