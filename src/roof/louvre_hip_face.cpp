/*
 * Recognises a roof face by its outline and finds the roof lines around it by casting rays. bFind
 * first checks that the outline leads from the base end over two corners back to the base start,
 * then sends three rays through pNearestSurface. That search runs over the surface lines of the
 * whole document, so results depend on the current roof planes. The lines found are borrowed
 * pointers into those surfaces.
 */
#include "roof/louvre_hip_face.h"

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line_touch.h"
#include "geometry/plane.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

// Ends of a level line differ in height by no more than this.
constexpr double kLevel = 10.0;

CGPoint pntMovedBy(const CGPoint& p, double d, double dAngle) {
  const double a = dDegToRad(dAngle);
  return CGPoint(p.x + d * std::cos(a), p.y + d * std::sin(a), p.z);
}

// Where the ray from p at the direction meets the segment a-b: its distance.
bool bRayMeets(const CGPoint& p, double dDirection, const CGPoint& a, const CGPoint& b, double& dDist) {
  const double a0 = dDegToRad(dDirection);
  const double dx = std::cos(a0);
  const double dy = std::sin(a0);
  double t = 0;
  double u = 0;
  if (!bRaySegmentParams(p, dx, dy, a, b, t, u) || t < 0 || u < -1e-9 || u > 1 + 1e-9) return false;
  dDist = t;
  return true;
}

bool bIsLevel(const CRRoofSurfaceLine& l) { return std::fabs(l.m_Pnt1.z - l.m_Pnt2.z) <= kLevel; }

}  // namespace

CRRoofSurface* pNearestSurface(CVogDoc* pDoc, const CGPoint& pnt, double dDirection, CRRoofSurfaceLine** ppLine) {
  if (ppLine) *ppLine = nullptr;
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (int i = 0; pPlanes && i < pPlanes->GetSize(); ++i) {
    const CRRoofPlane* pPlane = pPlanes->pGetAt(i);
    for (int k = 0; pPlane && k < pPlane->nGetSurfaceCount(); ++k) {
      CRRoofSurface* s = pPlane->pGetSurface(k);
      for (int n = 0; s && n < s->nGetLineCount(); ++n) {
        CRRoofSurfaceLine* l = s->pGetLine(n);
        double d = 0;
        if (!l || !bRayMeets(pnt, dDirection, l->m_Pnt1, l->m_Pnt2, d)) continue;
        // With a best of 120, a line at 119.9997 is ignored and one at 119.9 replaces it, so among
        // practically equal hits the first found stays.
        if (pBest && d >= dBest - 0.0005) continue;
        pBest = s;
        dBest = d;
        if (ppLine) *ppLine = l;
      }
    }
  }
  return pBest;
}

bool CRLouvreHipFace::bMoreThanThreeLines(const CRRoofSurface& surface) { return surface.nGetLineCount() > 3; }

bool CRLouvreHipFace::bFind(const CRRoofSurface& surface) {
  m_pSideLine = m_pBackLine = m_pFrontLine = nullptr;
  CGPoint S;
  CGPoint E;
  surface.vGetBaseStart(S);
  surface.bGetBaseEnd(E);
  const CGPointArray& outline = surface.rGetPolygon();
  const int n = outline.GetSize();
  if (n <= 3) return false;
  // The corners after E in the outline's order, and back to S after two.
  int iE = -1;
  for (int i = 0; i < n && iE < 0; ++i)
    if (outline[i].bSame2D(E)) iE = i;
  if (iE < 0) return false;
  // With four corners and E at index 1, C1 is 2, C2 is 3 and S must be 0; the modulo wraps the
  // count.
  const CGPoint C1 = outline[(iE + 1) % n];
  const CGPoint C2 = outline[(iE + 2) % n];
  if (!outline[(iE + 3) % n].bSame2D(S)) return false;
  m_pntStart = S;
  m_pntEnd = E;
  m_pntThird = C1;
  m_pntFourth = C2;
  const double d = dGetDirection(S, E);
  m_dDirection = d;
  CRRoofSurfaceLine* l = nullptr;
  // For a base (0,0)-(1000,0) this ray starts near (991,49) and runs along the base direction. If
  // the nearest line is not level the side line stays null; no farther line is tried.
  pNearestSurface(m_pDoc, pntMovedBy(E, 50, d + 100), d, &l);
  if (l && bIsLevel(*l)) m_pSideLine = l;
  l = nullptr;
  pNearestSurface(m_pDoc, pntMovedBy(S, 50, d + 80), d + 180, &l);
  if (l && bIsLevel(*l)) m_pBackLine = l;
  pNearestSurface(m_pDoc, pntMovedBy(S.vGetMid(E), 10, d + 90), d - 90, &m_pFrontLine);
  return m_pSideLine && m_pBackLine && m_pFrontLine;
}
