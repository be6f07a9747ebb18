/*
 * Gathers the visible roof surfaces and walls and the project's truss lines in the constructor,
 * then tests the surfaces one by one for hip ends. vLookAll drives the run: it calls the looker's
 * own bLook, strikes out the neighbours of a match, and turns the outlines into truss areas at the
 * end. For triangular ends one shared bLook does the geometry and asks bFitsHipEnd for the kind,
 * while the louvre form replaces bLook. Surfaces and walls are held as plain pointers into the
 * document, so a looker must not be used after those objects are gone.
 */
#include "roof/roof_lookers.h"

#include <cmath>

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/common_settings.h"
#include "model/layers.h"
#include "model/object_queries.h"
#include "model/show_mode.h"
#include "platform/service.h"
#include "roof/louvre_hip_face.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_search.h"
#include "walls/wall.h"

namespace {

// The display item that shows every normal layer's objects.
constexpr int kLookersAllNormalLayers = 26;
// A crossing this close to a test segment's end does not block it.
constexpr double kEndClearance = 100.0;
// The test segment starts this far into the area.
constexpr double kInto = 100.0;
// Eaves ends this close in height are level; surfaces this close in height meet.
constexpr double kLookersLevel = 10.0;
// Base lines of one plane's ends facing the same way.
constexpr double kSameDirection = 0.02;

// The angle is in degrees from the x axis and the height stays: 100 at angle 90 adds 100 to y.
CGPoint pntLookerMoved(const CGPoint& p, double d, double dAngle) {
  const double a = dDegToRad(dAngle);
  return CGPoint(p.x + d * std::cos(a), p.y + d * std::sin(a), p.z);
}

// Two neighbouring points of one outline are neighbouring points of the other.
bool bShareEdge(const CGPointArray& a, const CGPointArray& b) {
  const int na = a.GetSize();
  const int nb = b.GetSize();
  for (int i = 0; i < na; ++i)
    for (int j = 0; j < nb; ++j) {
      // Corners are compared in plan, so outlines at different heights can still share an edge.
      // Both neighbours in b are tried because the two outlines may run round in opposite senses.
      if (!a[i].bSame2D(b[j])) continue;
      const CGPoint& an = a[(i + 1) % na];
      if (an.bSame2D(b[(j + 1) % nb]) || an.bSame2D(b[(j - 1 + nb) % nb])) return true;
    }
  return false;
}

// Opposite directions count as parallel: 359.99 and 180 differ by 179.99, which leaves 0.01 to 180
// and passes a tolerance of 0.02.
bool bParallelWithin(double a, double b, double tol) {
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return d <= tol || 180.0 - d <= tol;
}

}  // namespace

CRLooker::CRLooker(CVogDoc* pDoc) : m_pDoc(pDoc) {
  if (!pDoc) return;
  // The planes and walls the active window shows.
  CRLayerFilter filter;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get(); pFrames && pDoc->pGetLayers()) {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    pFrames->vGetFrameSettings(*pDoc, &pShowMode, &pLayer);
    const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode);
    filter.bAllNormalLayers = pShow && pShow->bIsOn(kLookersAllNormalLayers);
    filter.nCurrentLayer = pLayer ? *pLayer : 0;
    filter.pLayers = pDoc->pGetLayers();
  }
  CObArray shown;
  if (CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr()) vCollectVisible(filter, *pPlanes, shown);
  for (CObject* o : shown)
    if (auto* pPlane = dynamic_cast<CRRoofPlane*>(o))
      for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
        if (CRRoofSurface* s = pPlane->pGetSurface(i)) m_surfaces.push_back(s);
  shown.RemoveAll();
  if (CRWallAr* pWalls = pDoc->pGetWallAr()) vCollectVisible(filter, *pWalls, shown);
  for (CObject* o : shown)
    if (auto* w = dynamic_cast<CRWall*>(o)) m_walls.push_back(w);
  if (CRWallTrussServices* p = TRService<CRWallTrussServices>::Get()) p->vGetTrussLines(*pDoc, m_trusses);
}

void CRLooker::vDropSurface(const CRRoofSurface* pSurface) {
  // The entry is nulled and not erased, so indices held by a loop over the list stay valid.
  for (CRRoofSurface*& s : m_surfaces)
    if (s == pSurface) s = nullptr;
}

double CRLooker::dSpacing() const { return m_pDoc ? m_pDoc->dGetCommonDouble(kCommonRealTrussSpacing) : 0.0; }

bool CRLooker::bHasCrossingTrussOfKind(const CGPoint& a, const CGPoint& b, short nMain, short nSub) const {
  for (const CRWallTrussLine& t : m_trusses) {
    // A negative main type switches the kind test off; bHasCrossingTruss relies on this.
    if (nMain >= 0 && (t.nMainType != nMain || t.nSubType != nSub)) continue;
    CGPoint x;
    if (!bSegIntersect(t.a, t.b, a, b, x)) continue;
    if (x.dDist2D(a) >= kEndClearance && x.dDist2D(b) >= kEndClearance) return true;
  }
  return false;
}

bool CRLooker::bHasCrossingTruss(const CGPoint& a, const CGPoint& b) const {
  return bHasCrossingTrussOfKind(a, b, -1, -1);
}

bool CRLooker::bAreaFree(const CGPoint& M, double d) const {
  const CGPoint m = pntLookerMoved(M, kInto, d);
  // A spacing of 600 gives 900 each way, a test line of 1800. As crossings nearer than 100 to an
  // end are ignored, a truss blocks the area only within the middle 1600.
  const double r = 1.5 * dSpacing();
  return !bHasCrossingTruss(pntLookerMoved(m, r, d + 90), pntLookerMoved(m, r, d - 90));
}

void CRLooker::vLookAll(CRTrussAreaList& areas) {
  std::vector<CGPointArray> outlines;
  std::vector<CRRoofSurface*> found;
  for (size_t i = 0; i < m_surfaces.size(); ++i) {
    CRRoofSurface* s = m_surfaces[i];
    // Null entries were struck out by an earlier match.
    if (!s || s->nGetSurfaceType() == 1) continue;
    if (!bLook(*s, outlines)) continue;
    for (size_t k = 0; k < m_surfaces.size(); ++k) {
      CRRoofSurface* o = m_surfaces[k];
      if (!o || o == s) continue;
      if (bShareEdge(s->rGetPolygon(), o->rGetPolygon()) &&
          bParallelWithin(o->dGetAngle(), s->dGetAngle(), kSameDirection))
        m_surfaces[k] = nullptr;
    }
    found.push_back(s);
  }
  // found and outlines are paired by index, and the loop ends with the shorter list.
  for (size_t i = 0; i < found.size() && i < outlines.size(); ++i)
    areas.push_back(std::make_unique<CRTrussArea>(nGetAreaType(), found[i], outlines[i], m_pDoc));
}

// ---------------------------------------------------------------- hip ends

bool CRHipBaseLooker::bFirstSide(const CRRoofSurface& surface, const CGPoint& S, const CGPoint& E) {
  const CGPointArray& o = surface.rGetPolygon();
  // One matching corner is enough: the start on corner 0 or the end on corner 1.
  return o.GetSize() >= 2 && (bSamePlan(S, o[0]) || bSamePlan(E, o[1]));
}

bool CRHipBaseLooker::bSquareEnd(const CGPoint& S, const CGPoint& E, const CGPoint& A) {
  // The apex is dropped square onto the base line; if its foot falls on S or E, the triangle has a
  // right angle there.
  CGPoint f;
  bPerpFoot(S, E, A, f);
  return bSamePlan(f, S) || bSamePlan(f, E);
}

CRRoofSurface* CRLooker::pLowestSurfaceAt(const CGPoint& p) const {
  // This walks all roof planes of the document, not the visible ones in m_surfaces, so a hidden
  // surface can be the lowest.
  CRRoofPlaneAr* pPlanes = m_pDoc ? m_pDoc->pGetRoofPlaneAr() : nullptr;
  CRRoofSurface* pBest = nullptr;
  double dBest = 0;
  for (int i = 0; pPlanes && i < pPlanes->GetSize(); ++i) {
    const auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i));
    for (int k = 0; pPlane && k < pPlane->nGetSurfaceCount(); ++k) {
      CRRoofSurface* s = pPlane->pGetSurface(k);
      // Points on the outline count as inside. On equal heights the first surface met stays, as
      // the comparison below is strict.
      if (!s || s->rGetPolygon().GetSize() < 3 || nPntInPoly(p, s->rGetPolygon(), 0.05) < 0) continue;
      CGPoint q = p;
      s->vSetPointHeight(q);
      if (!pBest || q.z < dBest) pBest = s, dBest = q.z;
    }
  }
  return pBest;
}

bool CRHipBaseLooker::bOverAnotherSurface(CRRoofSurface& surface, const CGPoint& A) const {
  CRRoofSurface* pLow = pLowestSurfaceAt(A);
  // With no surface at A, or this one lowest, there is nothing beneath to stand over.
  if (!pLow || pLow == &surface) return false;
  CGPoint mine = A;
  CGPoint theirs = A;
  surface.vSetPointHeight(mine);
  pLow->vSetPointHeight(theirs);
  return std::fabs(mine.z - theirs.z) > kLookersLevel;
}

bool CRHipBaseLooker::bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) {
  const CGPointArray& o = surface.rGetPolygon();
  if (surface.nGetLineCount() != 3 || o.GetSize() < 3) return false;
  CGPoint S;
  CGPoint E;
  surface.vGetBaseStart(S);
  surface.bGetBaseEnd(E);
  const CGPoint A = o[2];
  if (std::fabs(S.z - E.z) > kLookersLevel) return false;
  if (!bFitsHipEnd(surface, S, E, A)) return false;
  const CGPoint M = S.vGetMid(E);
  // M and A must differ in plan before a direction between them is taken.
  if (M.bSame2D(A) || !bAreaFree(M, dGetDirection(M, A))) return false;
  CGPointArray out;
  out.Add(S);
  out.Add(E);
  out.Add(A);
  outlines.push_back(out);
  return true;
}

bool CRHipLooker::bFitsHipEnd(CRRoofSurface& surface, const CGPoint& S, const CGPoint& E, const CGPoint& A) {
  if (!bFirstSide(surface, S, E) || bSquareEnd(S, E, A)) return false;
  // With the flag clear, an apex over another surface is refused; with it set, such an apex is
  // required. The two settings therefore never accept the same triangle.
  return bOverAnotherSurface(surface, A) == (m_bFlag != 0);
}

bool CRDutchHipLooker::bFitsHipEnd(CRRoofSurface& surface, const CGPoint& S, const CGPoint& E, const CGPoint& A) {
  return !bFirstSide(surface, S, E) && !bSquareEnd(S, E, A);
}

bool CRMonoHipLooker::bFitsHipEnd(CRRoofSurface& surface, const CGPoint& S, const CGPoint& E, const CGPoint& A) {
  if (!bFirstSide(surface, S, E) || !bSquareEnd(S, E, A)) return false;
  // The test point lies halfway from the base line's middle to the apex, well inside the triangle.
  // For S (0,0), E (4000,0), A (0,3000) it is (1000,1500).
  return pLowestSurfaceAt(S.vGetMid(E).vGetMid(A)) == &surface;
}

bool CRLouvreHipLooker::bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) {
  // The offset counts by size, so a negative one of at least 1 also passes.
  if (surface.nGetLineCount() <= 3 || std::fabs(surface.m_dTopOffset) < 1) return false;
  CRLouvreHipFace face(m_pDoc);
  if (!face.bFind(surface)) return false;
  CGPoint S;
  CGPoint E;
  CGPoint C1;
  CGPoint C2;
  face.vGetCorners(S, E, C1, C2);
  // There is no single apex to aim at here, so the free test looks along the base direction plus
  // 90.
  if (!bAreaFree(S.vGetMid(E), dGetDirection(S, E) + 90)) return false;
  CGPointArray out;
  for (const CGPoint& p : {S, E, C1, C2}) out.Add(p);
  outlines.push_back(out);
  return true;
}
