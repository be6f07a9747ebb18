/*
 * Measures a project's roof lines, folds and walls, with separate helpers for areas, overlaps and
 * finding surfaces at a point. The line sums collect the counting surfaces, let these produce
 * common or edge lines, classify each line by slope, neighbours and walls, add its length in space
 * to one total and finally delete the lines. The fold functions go another way, through a triangle
 * mesh built from the same surfaces. Each sum clears its outputs first, so a document without roof
 * planes or walls gives zeros.
 */
#include "roof/roof_measure.h"

#include <cmath>
#include <vector>

#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/document_link.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_services.h"
#include "roof/roof_surface.h"
#include "roof/tri_mesh.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

// The cast is unchecked: the object passed must really be a roof surface.
CRRoofSurface* pMeasureSurf(CObject* p) { return static_cast<CRRoofSurface*>(p); }

// The main window's choice of measured lines to draw (1 ridges, 2 eaves
// lines, 3 both); 0 draws nothing.
constexpr int kTestFlagDebugLines = 59;
// A COLORREF keeps red in its lowest byte and blue in its third, hence the reversed look of these
// values.
constexpr COLORREF kDebugRed = 0x0000FF;
constexpr COLORREF kDebugGreen = 0x00FF00;
constexpr COLORREF kDebugBlue = 0xFF0000;

int nDebugLines() {
  CRDocShellServices* pShell = TRService<CRDocShellServices>::Get();
  return pShell ? pShell->nGetTestFlag(kTestFlagDebugLines) : 0;
}

// The surfaces the roof-line sums count: closed planes, surface type 0, not
// cut separately. pLast gets the last surface of the last closed plane.
void vCollectCounting(CVogDoc& doc, CObArray& out, CRRoofSurface** pLast = nullptr) {
  CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  if (!pPlanes) return;
  for (CObject* o : *pPlanes) {
    const auto* p = static_cast<CRRoofPlane*>(o);
    if (!p->bIsClosed()) continue;
    for (int i = 0; i < p->nGetSurfaceCount(); ++i) {
      CRRoofSurface* s = p->pGetSurface(i);
      // Set ahead of the filter, so pLast may be a surface that is not itself in the list.
      if (pLast) *pLast = s;
      if (s->m_nSurfaceType != 1 && !s->m_bCutSeparately) out.Add(s);
    }
  }
}

double dSlopeDeg(const CGPoint& a, const CGPoint& b) {
  const double l = a.dDist2D(b);
  // Without plan length there is no quotient to take, and the line is reported as level. Otherwise
  // the sign follows the rise from a to b: 1000 up over 1000 gives 45, the reverse gives -45.
  if (l < 0.001) return 0.0;
  return dRadToDeg(std::atan((b.z - a.z) / l));
}

// The point comes by value, so the caller's height is untouched.
double dMeasureHeightOn(const CRRoofSurface& s, CGPoint p) {
  s.vSetPointHeight(p);
  return p.z;
}

bool bParallel360(double a, double b) {
  // Differences near 0, 180 and 360 are the ones recognised; larger ones are not reduced, so both
  // angles should lie in one full turn.
  const double d = std::fabs(a - b);
  return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

// Some side of the surface's outline lies along the line a–b, heights included.
bool bLineAlongOutline(const CRRoofSurface& s, const CGPoint& a, const CGPoint& b) {
  const CGPointArray& p = s.rGetPolygon();
  const double dDir = ::dGetDirection(a, b);
  const double dLen = a.dDist2D(b);
  const auto heightAt = [&](const CGPoint& q) {
    if (dLen < 0.001) return a.z;
    // The height is interpolated by plan distance from a: with 0 at a, 1000 at b, a length of 2000
    // and c at 500, the line is at 250.
    return a.z + (b.z - a.z) * dProjectOnDir(a, dDir, q) / dLen;
  };
  for (int i = 0; i < p.GetSize(); ++i) {
    const CGPoint& c = p[i];
    const CGPoint d = p.vGetNext(i);
    if (c.dDist2D(d) < 0.001 || !bParallel360(::dGetDirection(c, d), dDir)) continue;
    // Both ends of the side must lie within 1 of the segment in plan, so a side may be shorter
    // than the line but may not run on past it.
    if (dDistToSeg(c, a, b) > 1.0 || dDistToSeg(d, a, b) > 1.0) continue;
    if (std::fabs(c.z - heightAt(c)) <= 1.0 && std::fabs(d.z - heightAt(d)) <= 1.0) return true;
  }
  return false;
}

void vBuildMesh(CVogDoc& doc, std::vector<CGTriEdge>& edges) {
  CObArray surfaces;
  vCollectCounting(doc, surfaces);
  CGTriMesh mesh;
  for (CObject* o : surfaces) {
    const CGPointArray& p = pMeasureSurf(o)->rGetPolygon();
    // A polygon needs three points for its plane.
    if (p.GetSize() < 3) continue;
    CGTriPolygon poly;
    for (const CGPoint& q : p) poly.vAddPoint(q);
    mesh.vAddPolygon(poly);
  }
  mesh.vBuildEdges(edges);
}

void vDeleteAll(CObArray& lines) {
  // The list owns these lines; RemoveAll by itself would drop the pointers and leak the objects.
  for (CObject* o : lines) delete o;
  lines.RemoveAll();
}

}  // namespace

// ---------------------------------------------------------------- areas and checks

double dPolygonArea(const CGPointArray& p) {
  const int n = p.GetSize();
  double s = 0.0;
  // Shoelace sum with a scale of one million: a rectangle of 2000 by 3000 sums to 12,000,000 and
  // gives 6. The absolute value makes the sense of rotation irrelevant, and an empty polygon gives
  // 0.
  for (int i = 0; i < n; ++i) s += (p.vGetNext(i).y - p.vGetPrev(i).y) * p[i].x;
  return std::fabs(s / 1000000.0 / 2.0);
}

bool bOutlinesDisjoint(const CRRoofSurface* pP, const CRRoofSurface* pQ) {
  const CGPointArray& p = pP->rGetPolygon();
  const CGPointArray& q = pQ->rGetPolygon();
  for (int i = 0; i < p.GetSize(); ++i) {
    const CGLine a(p[i], p.vGetNext(i));
    for (int j = 0; j < q.GetSize(); ++j) {
      const CGLine b(q[j], q.vGetNext(j));
      if (bParallel(a.dGetDirection(), b.dGetDirection(), 0.01)) continue;
      CGPoint x;
      // Only a crossing away from the ends of both sides counts, so surfaces that share corners or
      // whole sides pass. An outline lying wholly inside another has no crossing either; its
      // doubled area shows up in the sum bSurfacesTile makes.
      if (a.bCrossing(b, x) && !a.bIsEnd(x) && !b.bIsEnd(x)) return false;
    }
  }
  return true;
}

bool bSurfacesTile(const CObArray& planes) {
  for (CObject* o : planes) {
    const auto* pl = static_cast<CRRoofPlane*>(o);
    double dSum = 0.0;
    for (int i = 0; i < pl->nGetSurfaceCount(); ++i) {
      dSum += dPolygonArea(pl->pGetSurface(i)->rGetPolygon());
      for (int j = i + 1; j < pl->nGetSurfaceCount(); ++j)
        if (!bOutlinesDisjoint(pl->pGetSurface(i), pl->pGetSurface(j))) return false;
    }
    CGPointArray outline;
    pl->nGetPolygon(outline);
    // With no crossings, the surface areas must also add up to the plane's outline, within 1.0 in
    // the scaled unit of dPolygonArea. This reveals gaps and nested surfaces. An empty list of
    // planes counts as tiled.
    if (!bNearlyEqual(dPolygonArea(outline), dSum, 1.0)) return false;
  }
  return true;
}

void vGetSharedOutlinePoints(const CRRoofSurface* pA, const CRRoofSurface* pB, CGPointArray* pOut) {
  if (!pA || !pB || !pOut) return;
  CGPointArray a, b;
  pA->vGetPlaneOutline(a);
  pB->vGetPlaneOutline(b);
  // Matches are made in plan and appended with pA's heights; what pOut held before stays.
  for (const CGPoint& p : a)
    for (const CGPoint& q : b)
      if (p.bSame2D(q)) pOut->Add(p);
}

void vCollectUncutSurfaces(const CRRoofPlane* pPlane, CObArray& out) {
  CVogDoc* pDoc = pPlane ? pDocOf(*pPlane) : nullptr;
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  if (!pPlane || !pPlanes) return;
  for (CObject* o : *pPlanes) {
    const auto* p = static_cast<CRRoofPlane*>(o);
    // Only pointers are appended; the surfaces still belong to their planes.
    if (p != pPlane && !p->bIsCombined()) out.Append(p->m_aSurfaces);
  }
}

bool bFootOnSurfaceLine(const CGPoint& a, const CGPoint& b, const CRRoofSurface& surface, CGPoint& out) {
  const double l = a.dDist2D(b);
  if (l <= 0.0) return false;
  // All three parts are divided by the plan length, so t counts plan distance and the height
  // follows the slope. From (0,0,0) to (2000,0,1000) u is (1,0,0.5), and t = 500 gives
  // (500,0,250).
  const CGPoint u((b.x - a.x) / l, (b.y - a.y) / l, (b.z - a.z) / l);
  double t = 0.0;
  if (!surface.bRayHit(a, u, t)) return false;
  out = a + u * t;
  // The ray runs on past b, so a hit must still be checked against the segment. out is already
  // written when this check fails.
  return dDistToSeg(out, a, b) < 0.1;
}

bool CRRoofSurface::bHitSurfaceLine(const CGPoint& a, const CGPoint& b, CGPoint& out) const {
  for (int i = 0; i < nGetLineCount(); ++i) {
    // These are copies, because the touching case below sets heights on them and must not move the
    // surface's own lines.
    CGPoint p = pGetLine(i)->m_Pnt1;
    CGPoint q = pGetLine(i)->m_Pnt2;
    CGPoint x;
    if (bSegIntersect(a, b, p, q, x)) {
      vSetPointHeight(x);
      out = x;
      return true;
    }
    // Reached when no crossing was found: a or b may still rest on the line. The result is then
    // the higher end of that surface line, not the touching point. The first line that fits, in
    // line order, decides.
    if (bPntOnSeg(p, q, a, 0.05) || bPntOnSeg(p, q, b, 0.05)) {
      vSetPointHeight(p);
      vSetPointHeight(q);
      out = p.z > q.z ? p : q;
      return true;
    }
  }
  return false;
}

CRRoofSurfaceLine* CRRoofSurface::pFindSurfaceLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2,
                                                   const CGPoint& p3) const {
  for (int i = 0; i < nGetLineCount(); ++i) {
    CRRoofSurfaceLine* l = pGetLine(i);
    CGPoint x;
    // The same surface line must be cut by both segments, p0 to p1 and p2 to p3.
    if (bSegIntersect(p0, p1, l->m_Pnt1, l->m_Pnt2, x) && bSegIntersect(p2, p3, l->m_Pnt1, l->m_Pnt2, x)) return l;
  }
  return nullptr;
}

// ---------------------------------------------------------------- lookups

CRRoofSurface* pFindSurfaceAt(const CVogDoc* pDoc, const CGPoint& p, bool bOnOutline, const CRRoofSurface* pExcept) {
  CObArray found;
  vFindSurfacesAt(pDoc, p, found, bOnOutline);
  // Several surfaces may overlap at the point; the first in document order other than pExcept is
  // returned.
  for (CObject* o : found)
    if (o != pExcept) return pMeasureSurf(o);
  return nullptr;
}

void vFindSurfacesAt(const CVogDoc* pDoc, const CGPoint& p, CObArray& out, bool bOnOutline) {
  // The const_cast serves only to reach the getter; the planes are read, not changed.
  const CRRoofPlaneAr* pPlanes = pDoc ? const_cast<CVogDoc*>(pDoc)->pGetRoofPlaneAr() : nullptr;
  if (!pPlanes) return;
  for (CObject* o : *pPlanes) {
    const auto* pl = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < pl->nGetSurfaceCount(); ++i) {
      CRRoofSurface* s = pl->pGetSurface(i);
      if (s->rGetPolygon().GetSize() < 3) continue;
      // A positive result is inside and zero is on the outline, which bOnOutline lets in. Hits are
      // appended, so the caller must pass an empty list if it wants these alone.
      const int r = nPntInPoly(p, s->rGetPolygon(), 0.05);
      if (r > 0 || (bOnOutline && r == 0)) out.Add(s);
    }
  }
}

void vFindDistinctPair(const CObArray& a, const CObArray& b, CRRoofSurface*& pA, CRRoofSurface*& pB) {
  pA = nullptr;
  pB = nullptr;
  // The same surface can be in both lists. For {A} and {A, B} the pair is A and B; for {A} and {A}
  // both outputs stay null.
  for (CObject* x : a)
    for (CObject* y : b)
      if (x != y) {
        pA = pMeasureSurf(x);
        pB = pMeasureSurf(y);
        return;
      }
}

// ---------------------------------------------------------------- roof lines

int nClassifyCommonLine(CVogDoc* pDoc, const CRCommLine& line) {
  const CGPoint& a = line.m_pntStart;
  const CGPoint& b = line.m_pntEnd;
  // Result codes: 1 level, 2 valley, 3 hip, 0 not counted. Level lines are settled by slope alone:
  // a rise of 50 over 1000 is 2.86 degrees and gives 1.
  if (std::fabs(dSlopeDeg(a, b)) < 3.0) return 1;
  const CGPoint m = a.vGetMid(b);
  const double phi = ::dGetDirection(a, b);
  CGPoint r1 = m, l1 = m;
  // Two probes, 10 to either side of the middle and square to the line, show which way the roof
  // falls from it.
  vPolarPnt(m, 10.0, phi - 90.0, r1);
  vPolarPnt(m, 10.0, phi + 90.0, l1);
  CObArray right, left;
  vFindSurfacesAt(pDoc, r1, right, false);
  vFindSurfacesAt(pDoc, l1, left, false);
  if (right.GetSize() == 0 || left.GetSize() == 0) return 0;
  CRRoofSurface* p = nullptr;
  CRRoofSurface* q = nullptr;
  vFindDistinctPair(right, left, p, q);
  if (!p) return 0;
  const double hR = dMeasureHeightOn(*p, r1);
  const double hL = dMeasureHeightOn(*q, l1);
  const double hM = dMeasureHeightOn(*p, m);
  // Higher in the middle than at both probes, say 1000 against 995 and 994, is an outward fold. It
  // counts as a hip only if both surfaces have an outline side along the line.
  if (hM > hR && hM > hL) return bLineAlongOutline(*p, a, b) && bLineAlongOutline(*q, a, b) ? 3 : 0;
  // Lower in the middle is an inward fold. Both surfaces must agree there within 1, otherwise they
  // pass at different heights and do not meet in a valley.
  if (hM < hR && hM < hL) return std::fabs(dMeasureHeightOn(*p, m) - dMeasureHeightOn(*q, m)) <= 1.0 ? 2 : 0;
  return 0;
}

bool bLineOverWall(CVogDoc* pDoc, const CGPoint& a, const CGPoint& b) {
  CRWallAr* pWalls = pDoc ? pDoc->pGetWallAr() : nullptr;
  if (!pWalls) return false;
  const CGLine line(a, b);
  const double dDir = line.dGetDirection();
  const double dHalf = line.dLength2D() / 2.0;
  for (CObject* o : *pWalls) {
    const auto* w = static_cast<CRWall*>(o);
    if (!bParallel360(w->dGetAngle(), dDir)) continue;
    CGLine o1, o4;
    const CGLine f1(w->pntFace(0, 1, -1), w->pntFace(1, 1, -1));
    const CGLine f4(w->pntFace(0, 4, -1), w->pntFace(1, 4, -1));
    // Faces 1 and 4 must each run along at least half of the line: a line of 4000 needs 2000 on
    // both.
    if (!f1.bGetOverlap(line, o1) || o1.dLength2D() < dHalf) continue;
    if (!f4.bGetOverlap(line, o4) || o4.dLength2D() < dHalf) continue;
    const CGPoint mid = line.vGetMidPnt();
    const double d1 = dProjectOnDir(mid, dDir + 90.0, o1.vGetMidPnt());
    const double d4 = dProjectOnDir(mid, dDir + 90.0, o4.vGetMidPnt());
    // Offsets are signed, square to the line's direction, and the larger one decides. Offsets of
    // -200 and 20 give 20 and pass, while 200 and 20 give 200 and fail. Swapping a and b flips the
    // signs and can change the answer.
    const double d = std::max(d1, d4);
    if (d >= -50.1 && d <= 30.1) return true;
  }
  return false;
}

int nClassifyEdgeLine(CVogDoc* pDoc, const CRCommLine& line) {
  const CGPoint& a = line.m_pntStart;
  const CGPoint& b = line.m_pntEnd;
  if (std::fabs(dSlopeDeg(a, b)) < 3.0) return 1;
  const CGPoint m = a.vGetMid(b);
  CObArray at;
  vFindSurfacesAt(pDoc, m, at, true);
  for (CObject* o : at) {
    // The line's own surfaces always reach its middle and would rule out every edge. A different
    // surface within 0.5 of the line's height there means the roof carries on, so the line is not
    // counted.
    if (o == line.m_pSurface1 || o == line.m_pSurface2) continue;
    if (std::fabs(dMeasureHeightOn(*pMeasureSurf(o), m) - m.z) <= 0.5) return 0;
  }
  return bLineOverWall(pDoc, a, b) ? 3 : 2;
}

void vGetCommonLineLengths(CVogDoc& doc, double& dRidge, double& dValley, double& dHip) {
  dRidge = dValley = dHip = 0.0;
  CObArray rest;
  vCollectCounting(doc, rest);
  CObArray lines;
  while (rest.GetSize() > 0) {
    CRRoofSurface* s = pMeasureSurf(rest.GetAt(0));
    // Each surface leaves the list before it is compared with the rest, so a pair is examined once
    // and no common line is summed twice. Of three surfaces, the first meets two, the second one
    // and the third none.
    rest.RemoveAt(0);
    s->vGetCommonLines(rest, lines);
  }
  const int nDebug = nDebugLines();
  const bool bDrawRidges = nDebug == 1 || nDebug == 3;
  for (CObject* o : lines) {
    const auto* l = static_cast<CRCommLine*>(o);
    const double d = l->m_pntStart.dDist3D(l->m_pntEnd);
    switch (nClassifyCommonLine(&doc, *l)) {
      case 1:
        dRidge += d;
        if (bDrawRidges) vAddDebugLine(doc, l->m_pntStart, l->m_pntEnd, kDebugRed);
        break;
      case 2:
        dValley += d;
        break;
      case 3:
        dHip += d;
        break;
      default:
        break;
    }
  }
  vDeleteAll(lines);
}

void vAddDebugLine(CVogDoc& doc, const CGPoint& a, const CGPoint& b, COLORREF colour) {
  // Without the drawing service nothing is drawn and the sums are unaffected.
  if (CRRoofDrawingServices* p = TRService<CRRoofDrawingServices>::Get()) p->vAddDebugLine(doc, a, b, colour);
}

void vGetEdgeLineLengths(CVogDoc& doc, double& dEaves, double& dSloped, double& dVerge) {
  dEaves = dSloped = dVerge = 0.0;
  CObArray all;
  CRRoofSurface* pLast = nullptr;
  vCollectCounting(doc, all, &pLast);
  CObArray lines;
  // Here each surface gets the full list, itself included, unlike the shrinking list used for
  // common lines.
  for (CObject* o : all) pMeasureSurf(o)->vGetEdgeLines(all, lines);
  CVogDoc* pDoc = &doc;
  const int nDebug = nDebugLines();
  const bool bDraw = nDebug == 2 || nDebug == 3;
  for (CObject* o : lines) {
    const auto* l = static_cast<CRCommLine*>(o);
    const double d = l->m_pntStart.dDist3D(l->m_pntEnd);
    switch (nClassifyEdgeLine(pDoc, *l)) {
      case 1:
        dEaves += d;
        if (bDraw) vAddDebugLine(*pDoc, l->m_pntStart, l->m_pntEnd, kDebugRed);
        break;
      case 2:
        dSloped += d;
        if (bDraw) vAddDebugLine(*pDoc, l->m_pntStart, l->m_pntEnd, kDebugGreen);
        break;
      case 3: {
        dVerge += d;
        if (bDraw) vAddDebugLine(*pDoc, l->m_pntStart, l->m_pntEnd, kDebugBlue);
        // The verge ends over the eaves overhang, which the eaves already counted.
        const double dOver = pLast ? pLast->dGetOverhang(pDoc) : 0.0;
        // Dividing by the cosine turns the overhang into a length along the slope: 500 at 45
        // degrees takes 707.1 off.
        if (dOver > 0.0) dVerge -= dOver / std::cos(dDegToRad(std::fmod(pLast->dGetPlaneAngle(), 360.0)));
        break;
      }
      default:
        break;
    }
  }
  vDeleteAll(lines);
}

void vGetFoldLengths(CVogDoc& doc, double& dConvex, double& dConcave) {
  dConvex = dConcave = 0.0;
  std::vector<CGTriEdge> edges;
  vBuildMesh(doc, edges);
  for (const CGTriEdge& e : edges) {
    // Kinds are compared exactly here, whereas vCountFolds tests them as bits, so an edge of kind
    // 3 would enter both counts but neither length.
    if (e.nKind == 1) dConvex += e.dLength();
    if (e.nKind == 2) dConcave += e.dLength();
  }
}

// The concave count comes first here, while vGetFoldLengths puts convex first; both pairs share a
// type, so swapped arguments would still compile.
void vCountFolds(CVogDoc& doc, int& nConcave, int& nConvex) {
  nConcave = nConvex = 0;
  std::vector<CGTriEdge> edges;
  vBuildMesh(doc, edges);
  for (const CGTriEdge& e : edges) {
    if (e.nKind & 2) ++nConcave;
    if (e.nKind & 1) ++nConvex;
  }
}

void vGetWallLengths(CVogDoc& doc, double& dSide, double& dHead, double& dSupport, double& dInner, double& dOuter,
                     double& dFire) {
  dSide = dHead = dSupport = dInner = dOuter = dFire = 0.0;
  CRWallAr* pWalls = doc.pGetWallAr();
  if (!pWalls) return;
  for (CObject* o : *pWalls) {
    const auto* w = static_cast<CRWall*>(o);
    // The tests are independent, so one wall can add to several totals. Side, head and outer walls
    // add their top edge length, while support, inner and fire walls add the plan length.
    const double dPlan = w->lnGetLine().dLength2D();
    if (w->nGetWallRole() == 1) dSide += w->dGetTopEdgeLength();
    if (w->nGetWallRole() == 2) dHead += w->dGetTopEdgeLength();
    if (w->bIsSupport()) dSupport += dPlan;
    if (w->pGetWallType() && w->pGetWallType()->nGetKind() == CRWallType::kInner) dInner += dPlan;
    if (w->bIsOuterWall()) dOuter += w->dGetTopEdgeLength();
    if (w->bIsFireWall()) dFire += dPlan;
  }
}

// ---------------------------------------------------------------- triangle overlap

namespace {

double dSideOf(const CGPoint& a, const CGPoint& b, const CGPoint& p) {
  // Cross product in plan: positive left of a to b, negative right, zero on the line. For a (0,0),
  // b (10,0), p (0,5) it is 50.
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool bInTriangle(const CGPointArray& t, const CGPoint& p) {
  CGPointArray poly = t;
  return nPntInPoly(p, poly, 0.1) >= 0;
}

}  // namespace

void vTriangleOverlap(const CGPointArray& mine, const CGPointArray& theirs, CGPointArray& out) {
  // out is emptied before the inputs are read, so it must not be the same array as mine or theirs.
  // Inputs that are not triangles leave it empty.
  out.RemoveAll();
  if (mine.GetSize() != 3 || theirs.GetSize() != 3) return;
  const auto allIn = [](const CGPointArray& pts, const CGPointArray& tri) {
    for (const CGPoint& p : pts)
      if (!bInTriangle(tri, p)) return false;
    return true;
  };
  // Containment is settled before clipping, since a triangle strictly inside the other produces no
  // crossings and the count at the end would discard it.
  if (allIn(theirs, mine)) {
    out = theirs;
    return;
  }
  if (allIn(mine, theirs)) {
    out = mine;
    return;
  }
  // Their triangle clipped by the line of each of my sides, keeping the side of
  // my opposite corner.
  CGPointArray poly = theirs;
  int nCrossings = 0;
  for (int i = 0; i < 3 && poly.GetSize() > 0; ++i) {
    const CGPoint& a = mine[i];
    const CGPoint& b = mine[(i + 1) % 3];
    // Multiplying by the opposite corner's side makes the inner side positive whichever way round
    // mine runs.
    const double dKeep = dSideOf(a, b, mine[(i + 2) % 3]);
    CGPointArray next;
    for (int k = 0; k < poly.GetSize(); ++k) {
      const CGPoint& p = poly[k];
      const CGPoint q = poly.vGetNext(k);
      const double sp = dSideOf(a, b, p) * dKeep;
      const double sq = dSideOf(a, b, q) * dKeep;
      if (sp >= 0.0) next.Add(p);
      if ((sp > 0.0 && sq < 0.0) || (sp < 0.0 && sq > 0.0)) {
        // sp and sq grow in proportion to the distance from the line, so 30 and -10 give t = 0.75.
        // The new point's height is interpolated along their side. Points exactly on the line are
        // kept above and create no crossing.
        const double t = sp / (sp - sq);
        next.Add(p + (q - p) * t);
        ++nCrossings;
      }
    }
    poly = next;
  }
  // With fewer than two crossings the result is dropped and out stays empty.
  if (nCrossings > 1) out = poly;
}
