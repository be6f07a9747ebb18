/*
 * Draws roof surfaces and plane objects with OpenGL, measures their extents and works out a height
 * from a pitch. vDrawRoofSurface3D settles item, mode and transparency first, then sets the GL
 * state, then raises the points. For filled drawing it drops repeated points, removes spikes and
 * splits the outline at seams, in that order, before each piece is tessellated. Model points and
 * plane points travel as two arrays with matching indices, so a step that removes or splits one
 * does the same to the other.
 */
#include "opengl/roof_3d.h"

#include <GL/gl.h>

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "geometry/space.h"
#include "model/colors.h"
#include "model/show_mode.h"
#include "opengl/gl_draw.h"
#include "opengl/gl_state.h"
#include "opengl/pick.h"
#include "opengl/renderer.h"
#include "opengl/scene_services.h"
#include "opengl/tesselator.h"
#include "roof/old_plane.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

// A surface cut apart from the others is a virtual one: display item 41
// shows it, in colour 20.
bool bShownAsItem41(const CRRoofSurface& surface) { return surface.bCutSeparately(); }

CGPoint vRotZ(const CGPoint& d, double dDeg) {
  const double a = dDeg * dPI / 180.0;
  return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a), d.z};
}

CGPoint vRotX(const CGPoint& d, double dDeg) {
  const double a = dDeg * dPI / 180.0;
  return {d.x, d.y * std::cos(a) - d.z * std::sin(a), d.y * std::sin(a) + d.z * std::cos(a)};
}

double dCommonReal(const CVogDoc* pDoc, int n) { return pDoc ? pDoc->dGetCommonDouble(n) : 0.0; }
short nCommonShort(const CVogDoc* pDoc, int n) { return pDoc ? pDoc->nGetCommonShort(n) : 0; }
CString sCommonText(const CVogDoc* pDoc, int n) { return pDoc ? pDoc->sGetCommonString(n) : CString(); }

// Compares in plan: z is zeroed on copies, so a difference in height alone does not keep a point
// off the line.
bool bOnSegPlan(const CGPoint& a, const CGPoint& b, const CGPoint& p) {
  CGPoint a2 = a, b2 = b, p2 = p;
  a2.z = b2.z = p2.z = 0.0;
  return CGLine(a2, b2).bOnLine(p2);
}

}  // namespace

// Turns the base line onto the x direction about its start, then tilts back by the plane angle,
// which lays the surface flat. With the base along x from the origin and an angle of 30, (0,
// 0.866, 0.5) becomes (0, 1, 0). A surface without a base end gives the point back unchanged.
CGPoint pntToPlaneCoords(const CRRoofSurface& surface, const CGPoint& p) {
  CGPoint end;
  if (!surface.bGetBaseEnd(end)) return p;
  CGPoint start;
  surface.vGetBaseStart(start);
  const double dDir = dGetDirection(start, end);
  CGPoint d = vRotZ(p - start, -dDir);
  d = vRotX(d, -surface.m_dPlaneAngle);
  return start + d;
}

void vGlRoofPolygon(int nType, const CGPointArray& outline, const CRRoofSurface& surface) {
  if (outline.GetSize() < 2) return;
  if (nType == kDrawEdges) {
    vGlOutlineLines(outline);
    return;
  }
  if (nType != kDrawFilled) return;
  CRPolygonData data;
  data.m_pntOrigin = pntToPlaneCoords(surface, outline[0]);
  data.m_fnPlaneCoords = [&surface](const CGPoint& v) { return pntToPlaneCoords(surface, v); };
  CRTesselator& tess = rGetDrawTesselator();
  tess.vUseRoofVertex(true);
  // The solids use the same tesselator, so roof mode must be off again however this block is left.
  struct CBack {
    CRTesselator& t;
    ~CBack() { t.vUseRoofVertex(false); }
  } back{tess};
  tess.vTessellate(&data, outline, nullptr);
}

COLORREF nGetSurfaceColour(int nMode, const CVogDoc* pDoc, const CRRoofSurface& surface, bool bPlain) {
  if (nMode == kSurfaceOutline) {
    const int n = bShownAsItem41(surface) ? 20 : surface.m_nSurfaceType == 1 ? 27 : 3;
    return nGetColor(n, false, -1);
  }
  if (!bPlain) return RGB(255, 255, 255);
  if (surface.m_bOwnColour) return surface.m_crColour;
  if (!pDoc) return surface.m_crColour;
  return surface.m_nSurfaceType == 1 ? pDoc->m_clrTexture1 : pDoc->m_clrTexture2;
}

void vRemoveSpikes(CGPointArray& model, CGPointArray& plane) {
  auto remove = [&](int i) {
    model.RemoveAt(i);
    if (i < plane.GetSize()) plane.RemoveAt(i);
  };
  auto restore = [&](int i, const CGPoint& m, const CGPoint& p) {
    model.InsertAt(i, m);
    if (i <= plane.GetSize()) plane.InsertAt(i, p);
  };
  // One test: the other point (previous or second next) lies on the segment
  // from point i to the next one. With the previous point, point i is the
  // spike's tip; with the second next, the next point is (the outline runs
  // out to it and back), so that one goes: removing point i there would
  // leave the spike and cut a notch beside it.
  auto spike = [&](int i, bool bPrev) -> bool {
    const int n = model.GetSize();
    const CGPoint other = bPrev ? model.vGetPrev(i) : model.vGetPntWrap(i + 2);
    if (!bOnSegPlan(model[i], model.vGetNext(i), other)) return false;
    const int nTip = bPrev ? i : (i + 1) % n;
    const CGPoint m = model[nTip];
    const CGPoint p = nTip < plane.GetSize() ? plane[nTip] : CGPoint();
    remove(nTip);
    // When the tip tests as -1 against the outline that is left, the removal is undone and the
    // point after it goes instead. Either way exactly one model point has gone.
    if (nPntInPoly(m, model, 0.05) == -1) {
      restore(nTip, m, p);
      remove((nTip + 1) % n);
    }
    return true;
  };
  // A removal makes new neighbours, so the walk steps back one point to test them. Nothing is
  // removed below 4 points, and as each hit shortens the outline the loop ends.
  for (int i = 0; i < model.GetSize() && model.GetSize() >= 4;) {
    if (spike(i, true) || (model.GetSize() >= 4 && spike(i, false))) {
      i = i > 0 ? i - 1 : 0;
      continue;
    }
    ++i;
  }
}

// A seam is three points from a on, met again in reverse from b on. With n = 10, a = 1 and b = 6,
// points 1, 2, 3 equal 8, 7, 6; the outer piece is 0, 8, 9 and the inner one 3, 4, 5. Only the
// inner piece is searched again, and it is shorter than the outline, so the recursion ends.
// Without a seam the outline comes out whole.
void vSplitAtSeams(const CGPointArray& model, const CGPointArray& plane, std::vector<CGPointArray>& modelPieces,
                   std::vector<CGPointArray>& planePieces) {
  const int n = model.GetSize();
  auto same = [](const CGPoint& a, const CGPoint& b) { return a.bSame2D(b); };
  for (int a = 0; a + 2 < n; ++a)
    for (int b = n - 3; b > a; --b) {
      if (!(same(model[a], model[b + 2]) && same(model[a + 1], model[b + 1]) && same(model[a + 2], model[b]))) continue;
      // The two runs may share their turning point (b = a + 2) but not overlap further.
      if (b < a + 2) continue;
      CGPointArray m1, p1, m2, p2;
      for (int i = 0; i < a; ++i) {
        m1.Add(model[i]);
        if (i < plane.GetSize()) p1.Add(plane[i]);
      }
      for (int i = b + 2; i < n; ++i) {
        m1.Add(model[i]);
        if (i < plane.GetSize()) p1.Add(plane[i]);
      }
      for (int i = a + 2; i < b; ++i) {
        m2.Add(model[i]);
        if (i < plane.GetSize()) p2.Add(plane[i]);
      }
      modelPieces.push_back(m1);
      planePieces.push_back(p1);
      vSplitAtSeams(m2, p2, modelPieces, planePieces);
      return;
    }
  modelPieces.push_back(model);
  planePieces.push_back(plane);
}

void vDrawRoofSurface3D(CRRoofSurface& surface, CRRenderer& renderer, int nMode, int nRenderArg) {
  CRRoofPlane* pPlane = surface.pGetParent();
  if (!pPlane || !pPlane->bIsClosed() || surface.m_nBase1 < 0 || surface.m_nBase2 < 0) return;
  const bool bItem41 = bShownAsItem41(surface);
  const int nKind = surface.m_nSurfaceType;
  const int nItem = bItem41 ? 41 : nKind == 1 ? 51 : 7;
  if (!renderer.bShows(nItem)) return;
  const CGPointArray& outline = surface.rGetPolygon();
  if (outline.GetSize() == 0) return;
  const CVogDoc* pDoc = renderer.pGetDoc();
  const CString sProjectTexture = sCommonText(pDoc, nKind == 1 ? 16 : 7);
  // Both tests can only turn a mode into outline, and they come before colour, transparency and
  // drawing type, which depend on the final mode.
  if (!surface.m_bTexture && !surface.m_bOwnColour) nMode = kSurfaceOutline;
  if (sProjectTexture.IsEmpty() && surface.m_sTexture.IsEmpty()) nMode = kSurfaceOutline;

  bool bPlain = false;
  // The surface's own colour wins in both filled modes; otherwise plain needs a surface without
  // its own texture, a mode other than textured and a non-zero setting.
  if (nMode != kSurfaceOutline)
    bPlain = surface.m_bOwnColour || (surface.m_sTexture.IsEmpty() && nMode != kSurfaceTextured &&
                                      nCommonShort(pDoc, nKind == 1 ? 282 : 272) != 0);
  int nPercent = 0;
  if (nMode != kSurfaceOutline && !(nMode == kSurfaceTextured && surface.m_sTexture.IsEmpty()))
    nPercent = surface.m_bOwnTransparency ? surface.m_nTransparency
               : nMode == kSurfacePlain   ? nCommonShort(pDoc, 271)
                                          : 0;
  CRGlState state;
  if (nPercent > 0) vBeginTranslucent(state);
  const int nType = nMode == kSurfaceOutline ? kDrawEdges : kDrawFilled;
  const COLORREF cr = nGetSurfaceColour(nMode, pDoc, surface, bPlain);
  if (nMode == kSurfaceOutline || bPlain) {
    state.vDisable(GL_LIGHTING);
    state.vDisable(GL_TEXTURE_2D);
  }
  const bool bDump = nRenderArg == kSceneDump;
  if (bDump) vGlDumpString("$Plane\n");
  // A dump is tessellated even in outline mode, so from here on nDrawType decides how the points
  // are prepared and drawn.
  const int nDrawType = bDump ? kDrawFilled : nType;
  state.vDisable(GL_CULL_FACE);
  vGlColor4(cr, 1.0 - nPercent / 100.0);
  if (nMode != kSurfaceOutline && !surface.m_bOwnColour) renderer.vBindSurfaceTexture(surface);

  // Type 1 is lowered by the amount that the other types are raised.
  const double dRaise = dCommonReal(pDoc, 29) * (nKind == 1 ? -1.0 : 1.0);
  CGPointArray model, plane;
  for (int i = 0; i < outline.GetSize(); ++i) {
    CGPoint p = outline[i];
    p.z += dRaise;
    // Filled drawing drops a point that coincides in plan with the last kept one, and a last point
    // that repeats the first; edge drawing keeps every point.
    if (nDrawType == kDrawFilled && model.GetSize() > 0) {
      const CGPoint& prev = model[model.GetSize() - 1];
      if (p.bSame2D(prev)) continue;
    }
    if (nDrawType == kDrawFilled && i == outline.GetSize() - 1 && model.GetSize() > 0 && p.bSame2D(model[0])) continue;
    model.Add(p);
    plane.Add(pntToPlaneCoords(surface, p) - pntToPlaneCoords(surface, outline[0]));
  }
  if (nDrawType == kDrawFilled) {
    vRemoveSpikes(model, plane);
    // The normal is taken before the split, so one normal serves all the pieces.
    if (model.GetSize() > 2) vGlNormal(vPolyNormal(model));
    std::vector<CGPointArray> pieces, planePieces;
    vSplitAtSeams(model, plane, pieces, planePieces);
    for (const CGPointArray& piece : pieces) {
      nGlPolygon(piece);
      vGlRoofPolygon(kDrawFilled, piece, surface);
    }
    // Blending is off for these edges, so they stay opaque around a translucent fill.
    if (nMode == kSurfacePlain && bPlain && !bDump) {
      CRGlState noBlend;
      noBlend.vDisable(GL_BLEND);
      vGlOutlineLines(model);
    }
  } else {
    nGlPolygon(model);
    vGlRoofPolygon(kDrawEdges, model, surface);
  }
  if (bDump) vGlDumpString("\n");
}

// The outline is the two base ends followed by the plane's points, all raised by the same document
// setting. Mode 1 gives edges even when filling is asked for.
void vDrawPlane3D(const CRPlane& plane, CRRenderer& renderer, bool bFilled, int nMode) {
  const double dRaise = dCommonReal(renderer.pGetDoc(), 29);
  CGPointArray outline;
  CGPoint a = plane.m_pntBaseStart, b = plane.m_pntBaseEnd;
  a.z += dRaise;
  b.z += dRaise;
  outline.Add(a);
  outline.Add(b);
  for (int i = 0; i < plane.nGetPointCount(); ++i) {
    CGPoint p = plane.pntGetPoint(i);
    p.z += dRaise;
    outline.Add(p);
  }
  if (nMode == 1 || !bFilled) {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    vGlOutline(outline, kDrawEdges, 500.0);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
  } else {
    vGlOutline(outline, kDrawFilled, 500.0);
  }
}

void vGetExtent3D(const CRRoofSurface& surface, CRExtent3D& ext) {
  const CGPointArray& a = surface.rGetPolygon();
  for (int i = 0; i < a.GetSize(); ++i) ext.vOffer(a[i]);
}

void vGetExtent3D(const CRRoofPlane& plane, CRExtent3D& ext) {
  for (int i = 0; i < plane.nGetSurfaceCount(); ++i) vGetExtent3D(*plane.pGetSurface(i), ext);
}

void vGetExtent3D(const CRPlane& plane, CRExtent3D& ext) {
  ext.vOffer(plane.m_pntBaseStart);
  ext.vOffer(plane.m_pntBaseEnd);
  for (int i = 0; i < plane.nGetPointCount(); ++i) ext.vOffer(plane.pntGetPoint(i));
}

// Adds the rise over the distance and the thickness measured vertically: at 45 degrees, thickness
// 10, distance 100 and base 0 give 100 + 14.14. Within about 0.06 degrees of vertical the tangent
// and 1/cos grow without bound, so only base plus thickness is returned.
double dPitchHeight(double dPitch, double dThickness, double dDistance, double dBase) {
  const double r = dPitch * dPI / 180.0;
  if (std::fabs(std::cos(r)) < 0.001) return dBase + dThickness;
  return dBase + dDistance * std::tan(r) + dThickness / std::cos(r);
}
