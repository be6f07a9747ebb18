#include "opengl/opening_3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <limits>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/polygon.h"
#include "model/display_items.h"
#include "opengl/gl_draw.h"
#include "opengl/gl_state.h"
#include "opengl/renderer.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "walls/opening.h"

namespace {

constexpr COLORREF kGlass = RGB(70, 105, 140);
constexpr COLORREF kFrame = RGB(40, 40, 40);
constexpr COLORREF kHatch = RGB(150, 90, 40);
constexpr COLORREF kFloorOpening = RGB(200, 30, 30);
// The pane lies this far above the roof face, so it is not lost in it.
constexpr double kAboveRoof = 15.0;

// The highest roof surface over the plan point lifts it; false when none lies over it.
bool bLiftOntoRoof(CVogDoc& doc, CGPoint& p) {
  CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  if (!pPlanes) return false;
  bool bFound = false;
  double dTop = 0.0;
  for (int i = 0; i < pPlanes->GetSize(); ++i) {
    const CRRoofPlane* pPlane = pPlanes->pGetAt(i);
    for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k) {
      const CRRoofSurface* s = pPlane->pGetSurface(k);
      if (s->rGetPolygon().GetSize() < 3 || nPntInPoly(p, s->rGetPolygon(), 1.0) < 0) continue;
      CGPoint q(p.x, p.y, 0.0);
      s->vSetPointHeight(q);
      if (!bFound || q.z > dTop) dTop = q.z;
      bFound = true;
    }
  }
  if (bFound) p.z = dTop;
  return bFound;
}

// Whether the truss's plan line runs through or along the outline.
bool bUnder(const CRTruss& t, const CGPointArray& outline) {
  for (int n = 0; n < 2; ++n)
    if (nPntInPoly(t.m_pntEnd[n], outline, 1.0) >= 0) return true;
  const CGLine axis(t.m_pntEnd[0], t.m_pntEnd[1]);
  for (int i = 0; i < outline.GetSize(); ++i) {
    CGPoint x;
    if (axis.bCrossing(CGLine(outline[i], outline.vGetPntWrap(i + 1)), x)) return true;
  }
  return false;
}

// The level of the trusses the opening passes: a floor opening the top of its
// floor trusses, a ceiling hatch the top of the bottom chords; their seat
// height when their members are not known. False when no such truss lies under it.
bool bGetTrussLevel(CVogDoc& doc, const CROpening& opening, double& dLevel) {
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return false;
  const bool bFloor = opening.bIsFloorOpening();
  double dSum = 0.0;
  int nCount = 0;
  for (int i = 0; i < pTrusses->GetSize(); ++i) {
    const CRTruss& t = *pTrusses->pGetTruss(i);
    if (!opening.bAcceptsTrussKind(t.m_nMainType, t.m_nSubType, true) || !bUnder(t, opening.m_aOutline)) continue;
    double dTop = 0.0;
    if (t.m_nDesignStatus > 0 && t.bLoadMembers(&doc) && !t.m_aChords.empty()) {
      // The top of the whole truss, or of its lowest member.
      double dLowest = std::numeric_limits<double>::max();
      double dLowestTop = 0.0;
      double dHighest = std::numeric_limits<double>::lowest();
      for (const auto& c : t.m_aChords) {
        const CRChordPolygon& poly = c->m_polyDesign;
        if (poly.nGetCount() == 0) continue;
        double lo = poly.pntGetAt(0).z;
        double hi = lo;
        for (int k = 1; k < poly.nGetCount(); ++k) {
          lo = std::min(lo, poly.pntGetAt(k).z);
          hi = std::max(hi, poly.pntGetAt(k).z);
        }
        dHighest = std::max(dHighest, hi);
        // Of the members that come down to the seat (the bottom chord and
        // the heels of the top chords), the flattest.
        if (lo < dLowest - 1.0 || (lo < dLowest + 1.0 && hi < dLowestTop)) {
          dLowest = std::min(lo, dLowest);
          dLowestTop = hi;
        }
      }
      if (dHighest > std::numeric_limits<double>::lowest())
        dTop = t.pntGetKbwOrigin(2, -1).z + (bFloor ? dHighest : dLowestTop) - t.m_dHeight[0];
    }
    dSum += (t.m_dHeight[0] + t.m_dHeight[1]) / 2.0 + dTop;
    ++nCount;
  }
  if (nCount == 0) return false;
  dLevel = dSum / nCount;
  return true;
}

void vLines(const CGPointArray& c, bool bDiagonal02, bool bDiagonal13) {
  vGlBegin(kGlLines);
  for (int i = 0; i < 4; ++i) {
    vGlVertex(c[i]);
    vGlVertex(c[(i + 1) % 4]);
  }
  if (bDiagonal02) {
    vGlVertex(c[0]);
    vGlVertex(c[2]);
  }
  if (bDiagonal13) {
    vGlVertex(c[1]);
    vGlVertex(c[3]);
  }
  vGlEnd();
}

// The corners counter-clockwise seen from above, so the face points up.
CGPointArray Upwards(const CGPointArray& c) {
  CGPointArray q = c;
  const double a = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
  if (a < 0) q.vReverse();
  return q;
}

}  // namespace

bool bGetOpeningCorners3D(CVogDoc& doc, const CROpening& opening, CGPointArray& out) {
  out.RemoveAll();
  if (opening.m_aOutline.GetSize() != 4) return false;
  const bool bOnRoof = !opening.bIsFloorOpening() && opening.bUsesSideA();
  double dLevel = 0.0;
  if (!bOnRoof && !bGetTrussLevel(doc, opening, dLevel)) dLevel = 0.0;
  for (int i = 0; i < 4; ++i) {
    CGPoint p = opening.m_aOutline[i];
    p.z = dLevel;
    if (bOnRoof) {
      if (bLiftOntoRoof(doc, p))
        p.z += kAboveRoof;
      else if (!bGetTrussLevel(doc, opening, p.z))
        p.z = 0.0;
    }
    out.Add(p);
  }
  return true;
}

void vDrawOpening3D(CROpening& opening, CRRenderer& renderer, int nType) {
  CVogDoc* pDoc = renderer.pGetDoc();
  CGPointArray c;
  if (!pDoc || !bGetOpeningCorners3D(*pDoc, opening, c)) return;
  const bool bDump = nType == kSceneDump;
  const bool bWindow = !opening.bIsFloorOpening() && opening.bUsesSideA();
  if (bDump)
    vGlDumpString(opening.bIsFloorOpening() ? "$Opening floor\n" : bWindow ? "$Opening roof\n" : "$Opening ceiling\n");
  CRGlState state;
  state.vDisable(GL_TEXTURE_2D);
  state.vDisable(GL_LIGHTING);
  state.vDisable(GL_CULL_FACE);
  state.vEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -2.0f);
  // The pane of a roof window and the leaf of a hatch are filled; a floor
  // opening is a hole, shown by its outline alone.
  if (!opening.bIsFloorOpening() && nType != kSceneFast) {
    const CGPointArray face = Upwards(c);
    vGlColor(bWindow ? kGlass : kHatch);
    vGlNormal3(face[0], face[1], face[2]);
    vGlOutline(face, kDrawFilled, 1.0);
  }
  if (!bDump) {
    glLineWidth(2.0f);
    vGlColor(opening.bIsFloorOpening() ? kFloorOpening : kFrame);
    // The diagonals as the plan draws them: 0-2 for the top chords, 1-3 for
    // the bottom chords; the window's pane shows without them.
    vLines(c, !bWindow && opening.bUsesSideA(), !bWindow && opening.bUsesSideB());
    glLineWidth(1.0f);
  }
  if (bDump) vGlDumpString("\n");
}
