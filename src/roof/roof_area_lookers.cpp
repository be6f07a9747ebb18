// The lookers beyond the hip ends: polygonal hips, corners, valleys and runs.
#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/truss_main_types.h"
#include "roof/roof_lookers.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_search.h"
#include "walls/wall.h"

namespace {

// Truss kinds the lookers tell apart: plain trusses and the trusses that
// stand in a valley or beside a hip (main type 0, sub-types 0 and 4), and the
// main type of girders.
constexpr short kMainPlain = kMainTypeCommon;
constexpr short kSubPlain = 0;
constexpr short kSubValley = 4;
constexpr short kMainGirder = kMainTypeBeam;
// The truss-format type of a hip truss.
constexpr int kTypeIndexHip = 1;
// A run is only worth offering when it holds more than one spacing.
constexpr double kRunClearance = 110.0;
// Crossings of a run's two bounds closer than this are one place.
constexpr double kSamePlace = 100.0;
// Directions square or parallel within this (degrees).
constexpr double kSquare = 0.005;

// True when p coincides in plan with a corner of s; heights are ignored.
bool bRoofAreaLookersHolds(const CRRoofSurface& s, const CGPoint& p) {
  for (const CGPoint& o : s.rGetPolygon())
    if (bSamePlan(o, p)) return true;
  return false;
}

// The polygon size is tested too, because callers read corner 2 as the apex.
bool bTriangle(const CRRoofSurface& s) { return s.nGetLineCount() == 3 && s.rGetPolygon().GetSize() >= 3; }

CGPoint pntBaseStart(const CRRoofSurface& s) {
  CGPoint p;
  s.vGetBaseStart(p);
  return p;
}

CGPoint pntBaseEnd(const CRRoofSurface& s) {
  CGPoint p;
  s.bGetBaseEnd(p);
  return p;
}

// f starts as p, so the result is defined even if bPerpFoot leaves it unset.
CGPoint pntFoot(const CGPoint& a, const CGPoint& b, const CGPoint& p) {
  CGPoint f = p;
  bPerpFoot(a, b, p, f);
  return f;
}

// The line through p at the direction, reaching from the line through a
// square to it to the line through b square to it.
void vSpanBetween(const CGPoint& p, double dDirection, const CGPoint& a, const CGPoint& b, CGPoint& from, CGPoint& to) {
  vPolarPnt(p, dProjectOnDir(p, dDirection, a), dDirection, from);
  vPolarPnt(p, dProjectOnDir(p, dDirection, b), dDirection, to);
}

// The segment a-b crosses the line (its ends included), or the two lines meet
// within 1 of both.
bool bMeets(const CGPoint& a, const CGPoint& b, const CGLine& line, CGPoint& x) {
  // The true crossing is tried first; the looser test below also accepts a segment that stops just
  // short of the line.
  if (bSegIntersect(a, b, line.vGetPnt(0), line.vGetPnt(1), x)) return true;
  if (!bIntersectLinesXY(a.x, a.y, b.x, b.y, line.vGetPnt(0).x, line.vGetPnt(0).y, line.vGetPnt(1).x, line.vGetPnt(1).y,
                         x.x, x.y))
    return false;
  return dDistToSeg(x, a, b) <= 1.0 && line.dDistToSeg(x) <= 1.0;
}

}  // namespace

// ---------------------------------------------------------------- polygonal hips

bool CRPolyHipLooker::bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) {
  // Collects the triangles that share this one's apex by stepping from base line to base line,
  // first forward and then, if the ring stays open, backward. The base corners become the outline.
  // Faces are dropped from the search only once an outline exists, so a failed look leaves them
  // available.
  if (!m_pDoc || !bTriangle(surface)) return false;
  // A hip truss already through the face: its area is filled.
  for (const CRWallTrussLine& t : m_trusses) {
    if (t.nTypeIndex != kTypeIndexHip) continue;
    CGPoint x;
    const CRRoofSurfaceLine* l2 = surface.pGetLine(1);
    const CRRoofSurfaceLine* l3 = surface.pGetLine(2);
    if (l2 && l3 && bSegIntersect(t.a, t.b, l2->m_Pnt1, l2->m_Pnt2, x) &&
        bSegIntersect(t.a, t.b, l3->m_Pnt1, l3->m_Pnt2, x))
      return false;
  }
  // Corners 0 and 1 belong to the base line, which leaves corner 2 as the apex.
  const CGPoint apex = surface.rGetPolygon()[2];
  // The members are reset for each look; m_points starts with both base ends and gains one point
  // per further face.
  m_fan.assign(1, &surface);
  m_points.RemoveAll();
  m_points.Add(pntBaseStart(surface));
  m_points.Add(pntBaseEnd(surface));
  m_pStartBound = nullptr;
  m_pEndBound = nullptr;
  const auto inFan = [&](const CRRoofSurface* s) { return std::find(m_fan.begin(), m_fan.end(), s) != m_fan.end(); };
  bool bClosed = false;
  for (CRRoofSurface* pCur = &surface;;) {
    // Steps to the face that shares the current base end. A missing neighbour means the eaves are
    // not continuous, and the look fails.
    CRRoofSurface* pNext = pGetSurfaceAtBasePnt(*m_pDoc, pntBaseEnd(*pCur), pCur);
    if (!pNext) return false;
    if (!bTriangle(*pNext)) {
      // The first face that is no triangle ends the fan. It serves as the bound if it reaches the
      // apex; otherwise the last triangle does.
      m_pEndBound = bRoofAreaLookersHolds(*pNext, apex) ? pNext : m_fan.back();
      break;
    }
    // Meeting a collected face again closes the ring. This also ends the loop, since every other
    // pass adds a new face or leaves.
    if (inFan(pNext)) {
      bClosed = true;
      break;
    }
    if (!pNext->rGetPolygon()[2].bSame2D(apex)) return false;
    m_fan.push_back(pNext);
    m_points.Add(pntBaseEnd(*pNext));
    pCur = pNext;
  }
  if (bClosed) {
    if (!bSplitClosedFan(apex, outlines)) return false;
  } else {
    // The same walk backward from the starting face. Faces and points go in at the front, so both
    // lists stay in eaves order.
    for (CRRoofSurface* pCur = m_fan.front();;) {
      CRRoofSurface* pPrev = pGetSurfaceAtBasePnt(*m_pDoc, pntBaseStart(*pCur), pCur);
      if (!pPrev) return false;
      if (!bTriangle(*pPrev)) {
        m_pStartBound = bRoofAreaLookersHolds(*pPrev, apex) ? pPrev : m_fan.front();
        break;
      }
      // The forward walk found an open end, so coming back to a collected face here is a
      // contradiction and fails the look.
      if (inFan(pPrev) || !pPrev->rGetPolygon()[2].bSame2D(apex)) return false;
      m_fan.insert(m_fan.begin(), pPrev);
      m_points.InsertAt(0, pntBaseStart(*pPrev));
      pCur = pPrev;
    }
    // A single triangle is no polygonal hip.
    if (m_fan.size() < 2) return false;
    // A bound that reaches the apex extends the outline to the foot of the apex on its base line,
    // unless the outline already starts there.
    if (bRoofAreaLookersHolds(*m_pStartBound, apex)) {
      const CGPoint f = pntFoot(pntBaseStart(*m_pStartBound), pntBaseEnd(*m_pStartBound), apex);
      if (!bSamePlan(f, m_points[0])) m_points.InsertAt(0, f);
    }
    if (bRoofAreaLookersHolds(*m_pEndBound, apex)) {
      const CGPoint f = pntFoot(pntBaseStart(*m_pEndBound), pntBaseEnd(*m_pEndBound), apex);
      if (!bSamePlan(f, m_points[m_points.GetSize() - 1])) m_points.Add(f);
    }
    outlines.push_back(m_points);
  }
  for (CRRoofSurface* s : m_fan) vDropSurface(s);
  return true;
}

// Halves a closed ring with a line through the apex parallel to the first face's base, and
// outlines the half holding that face. In a regular hexagon the line passes through two corners,
// so the half has three faces and the outline four points. In a regular octagon it cuts two faces
// in the middle, giving five faces and six points.
bool CRPolyHipLooker::bSplitClosedFan(const CGPoint& apex, std::vector<CGPointArray>& outlines) {
  const CRRoofSurface& first = *m_fan.front();
  const CGPoint S0 = pntBaseStart(first);
  const double d = dGetDirection(S0, pntBaseEnd(first));
  const bool bS0Left = bIsOnPositiveSide(apex, d, S0);
  // Where the split line meets a face's base line, behind (-1) or ahead (1) of the apex.
  const auto meet = [&](const CRRoofSurface& s, int nSide, CGPoint& x) {
    const CGPoint a = pntBaseStart(s);
    const CGPoint b = pntBaseEnd(s);
    if (!bCutSegByDir(a, b, apex, d, x)) return false;
    // The cut direction is unbounded both ways, so the hit must also lie on the requested side of
    // the apex.
    if (!bSameAngle(dGetDirection(apex, x), nSide < 0 ? dNormAngle360(d + 180) : dNormAngle360(d), kSquare))
      return false;
    // A hit on a corner belongs to two faces. The one whose other end lies on the first face's
    // side is taken, so the kept half gains no face from beyond the line.
    if (bSamePlan(x, a)) return bIsOnPositiveSide(apex, d, b) == bS0Left;
    if (bSamePlan(x, b)) return bIsOnPositiveSide(apex, d, a) == bS0Left;
    return true;
  };
  int i1 = -1;
  int i2 = -1;
  CGPoint x1;
  CGPoint x2;
  for (size_t i = 0; i < m_fan.size() && i1 < 0; ++i)
    if (meet(*m_fan[i], -1, x1)) i1 = static_cast<int>(i);
  for (size_t i = 0; i < m_fan.size() && i2 < 0; ++i)
    if (meet(*m_fan[i], 1, x2)) i2 = static_cast<int>(i);
  if (i1 < 0 || i2 < 0) return false;
  // The fan from F1 round to F2.
  std::vector<CRRoofSurface*> turned;
  const int n = static_cast<int>(m_fan.size());
  // The index wraps past the end of the fan: with six faces, i1 = 5 and i2 = 1 give faces 5, 0, 1.
  for (int k = 0; k < n; ++k) {
    CRRoofSurface* s = m_fan[static_cast<size_t>((i1 + k) % n)];
    turned.push_back(s);
    if (s == m_fan[static_cast<size_t>(i2)]) break;
  }
  m_pStartBound = turned.front();
  m_pEndBound = turned.back();
  const CGPoint mid = S0.vGetMid(pntBaseEnd(first));
  const bool bMidLeft = bIsOnPositiveSide(apex, d, mid);
  CGPointArray out;
  // Skips a point equal to the last one, as happens when the line cuts exactly at a corner.
  const auto add = [&](const CGPoint& p) {
    if (out.GetSize() == 0 || !bSamePlan(out[out.GetSize() - 1], p)) out.Add(p);
  };
  add(x1);
  for (size_t k = 0; k < turned.size(); ++k) {
    const CGPoint s = pntBaseStart(*turned[k]);
    // The first face may begin beyond the split line; its start is then left out and x1 stands in
    // for it. A start within 1 of the line is kept.
    if (k == 0 && bIsOnPositiveSide(apex, d, s) != bMidLeft && dDistToLine(apex, x2, s) > 1.0) continue;
    add(s);
  }
  add(x2);
  outlines.push_back(out);
  return true;
}

// ---------------------------------------------------------------- corners

bool CRCornerLooker::bFindCorner(CRRoofSurface& A) {
  // Finds two pairs of faces meeting at an angle and fills the shared corner members: m_b and m_c
  // are the two points where the runs join, m_I and m_K the feet of m_c on the first faces' base
  // lines, and m_V the next point along a line from m_c. These hold usable values only when it
  // returns true.
  if (!m_pDoc) return false;
  CRRoofSurface* B = pGetNeighbourSurface(*m_pDoc, A);
  if (!B) return false;
  CRRoofSurface* C = nullptr;
  CRRoofSurface* D = nullptr;
  if (bFindSurfacePairAt(*m_pDoc, &A, B, pntBaseStart(A), pntBaseEnd(*B), C, D)) {
    m_b = pntBaseStart(A);
    m_c = pntBaseEnd(*B);
    // Whichever run A belongs to, the order comes out the same: the first run ends at m_b and the
    // second starts there, index 0 holds the faces at m_b and index 1 those at m_c.
    m_pRun1[0] = C, m_pRun1[1] = D;
    m_pRun2[0] = &A, m_pRun2[1] = B;
  } else if (bFindSurfacePairAt(*m_pDoc, &A, B, pntBaseEnd(A), pntBaseStart(*B), C, D)) {
    m_b = pntBaseEnd(A);
    m_c = pntBaseStart(*B);
    m_pRun1[0] = &A, m_pRun1[1] = B;
    m_pRun2[0] = C, m_pRun2[1] = D;
  } else {
    return false;
  }
  // Parallel runs continue each other and form no corner.
  if (bParallel(m_pRun1[0]->dGetAngle(), m_pRun2[0]->dGetAngle(), kSquare) ||
      bParallel(m_pRun1[1]->dGetAngle(), m_pRun2[1]->dGetAngle(), kSquare))
    return false;
  m_I = pntFoot(pntBaseStart(*m_pRun1[0]), m_b, m_c);
  m_K = pntFoot(m_b, pntBaseEnd(*m_pRun2[0]), m_c);
  // The first run's first face rises from b, the second run's second face from c.
  CGPoint top;
  // Of the first call just the success counts; the second also supplies m_V.
  if (!bNextPointOnLines(*m_pRun1[0], m_b, top) || !bNextPointOnLines(*m_pRun2[1], m_c, m_V)) return false;
  // The derived looker decides whether the turn between the runs suits it.
  return bFitsCornerAngle(dGetDirection(m_I, m_b), dGetDirection(m_b, m_K));
}

void CRCornerLooker::vDropCornerSurfaces() {
  for (CRRoofSurface* s : {m_pRun1[0], m_pRun1[1], m_pRun2[0], m_pRun2[1]}) vDropSurface(s);
}

bool CRCornerLooker::bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) {
  // A truss already crossing between the two corner points means the corner is filled.
  if (!bFindCorner(surface) || bHasCrossingTruss(m_c, m_b)) return false;
  vDropCornerSurfaces();
  CGPointArray out;
  for (const CGPoint& p : {m_I, m_b, m_K, m_c}) out.Add(p);
  outlines.push_back(out);
  return true;
}

// Accepts a right-angled turn to either side within 0.1 degrees: directions 0 and 270 differ by 90
// once normalised.
bool CRHipcornerLooker::bFitsCornerAngle(double dFirst, double dSecond) {
  return std::fabs(std::fabs(dAngle180(dFirst - dSecond)) - 90.0) <= 0.1;
}

// The exact complement of the hip corner test, so a given turn suits one of the two and not both.
bool CRDoglegLooker::bFitsCornerAngle(double dFirst, double dSecond) {
  return std::fabs(std::fabs(dAngle180(dFirst - dSecond)) - 90.0) > 0.1;
}

bool CRCornerValleyLooker::bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) {
  if (!bFindCorner(surface)) return false;
  // The probes for existing trusses run through the middle of c to V, one along each run, and
  // reach from c to b.
  const CGPoint M = m_c.vGetMid(m_V);
  CGPoint a1;
  CGPoint a2;
  CGPoint b1;
  CGPoint b2;
  vSpanBetween(M, dGetDirection(m_b, m_K), m_c, m_b, a1, a2);
  vSpanBetween(M, dGetDirection(m_I, m_b), m_c, m_b, b1, b2);
  const bool bAlongK = bHasCrossingTrussOfKind(a1, a2, kMainPlain, kSubPlain);
  const bool bAlongI = bHasCrossingTrussOfKind(b1, b2, kMainPlain, kSubPlain);
  // Exactly one run must already carry plain trusses through the corner. With none or both it is
  // undecided which side the valley fills.
  if (bAlongK == bAlongI) return false;
  // Valley trusses on the other run mean this area is filled.
  if (bAlongK ? bHasCrossingTrussOfKind(b1, b2, kMainPlain, kSubValley)
              : bHasCrossingTrussOfKind(a1, a2, kMainPlain, kSubValley))
    return false;
  vDropCornerSurfaces();
  CGPointArray out;
  // The triangle lies on the run without plain trusses, between c, V and that run's foot.
  if (!bAlongK)
    for (const CGPoint& p : {m_K, m_c, m_V}) out.Add(p);
  else
    for (const CGPoint& p : {m_c, m_I, m_V}) out.Add(p);
  outlines.push_back(out);
  return true;
}

// ---------------------------------------------------------------- valleys

bool CRValleyLooker::bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) {
  // Builds the triangle between the valley corner P and two points V1 and V2 along C's eaves. Face
  // B may be missing; A then stands for both sides. The later tests reject valleys that are
  // filled, covered by a lower roof, or of the kind the flag excludes.
  if (!m_pDoc) return false;
  CRRoofSurface* A = &surface;
  CRRoofSurface* B = nullptr;
  CRRoofSurface* C = nullptr;
  vFindValleyPair(*m_pDoc, A, B, C);
  if (!C) return false;
  CGPoint P;
  if (!bGetValleyCorner(A, B, C, P)) return false;
  const CGPoint cS = pntBaseStart(*C);
  const CGPoint cE = pntBaseEnd(*C);
  CGPoint V1;
  CGPoint V2;
  const bool bA = bSegIntersect(pntBaseStart(*A), pntBaseEnd(*A), cS, cE, V1);
  bool bB = true;
  const CRRoofSurfaceLine* pLineA = nullptr;
  const CRRoofSurfaceLine* pLineB = nullptr;
  if (B) {
    bB = bSegIntersect(pntBaseStart(*B), pntBaseEnd(*B), cS, cE, V2);
    pLineA = pGetSlopedLineNear(P, *A);
    pLineB = pGetSlopedLineNear(P, *B);
    // If B has no sloped line at P, the corner as seen from B is tried. It supplies the line
    // alone; P stays the outline's corner.
    if (!pLineB) {
      CGPoint Q;
      if (bGetValleyCorner(B, A, C, Q)) pLineB = pGetSlopedLineNear(Q, *B);
    }
  } else {
    // A lone face: the valley ends on C's eaves square below the corner, and
    // A's lines at the corner that rise most and least stand for the two sides.
    V2 = pntFoot(cS, cE, P);
    // The lines are ranked by the height difference between their ends, not by their angle.
    CGMaxValue<double, const CRRoofSurfaceLine*> steepest;
    CGMinValue<double, const CRRoofSurfaceLine*> flattest;
    for (int i = 0; i < A->nGetLineCount(); ++i) {
      const CRRoofSurfaceLine* l = A->pGetLine(i);
      if (!l || (!bSamePlan(l->m_Pnt1, P) && !bSamePlan(l->m_Pnt2, P))) continue;
      steepest.vOffer(std::fabs(l->m_Pnt1.z - l->m_Pnt2.z), l);
      flattest.vOffer(std::fabs(l->m_Pnt1.z - l->m_Pnt2.z), l);
    }
    pLineA = steepest.m_Item;
    pLineB = flattest.m_Item;
  }
  if (!pLineA || !pLineB) return false;
  const auto farEnd = [&](const CRRoofSurfaceLine* l) { return bSamePlan(l->m_Pnt1, P) ? l->m_Pnt2 : l->m_Pnt1; };
  // When an eaves line misses C's and the surfaces do not meet through the plane either, the far
  // ends of the lines at P replace the eaves points. For a lone face V2 stays the foot found
  // above.
  if ((!bA && !bSurfacesMeetThroughPlane(*A, *C)) || (B && !bB && !bSurfacesMeetThroughPlane(*B, *C))) {
    V1 = farEnd(pLineA);
    if (B) V2 = farEnd(pLineB);
  }
  // Gives the outline a fixed turning sense. A and B change places with their points, so a lone
  // face can end up in B with A null.
  if (CGLine(V1, P).bIsLeft(V2)) {
    std::swap(V1, V2);
    std::swap(A, B);
  }
  const CGPoint mid = V1.vGetMid(V2);
  // A valley truss between the corner and the middle of the base means the valley is filled.
  if (bHasCrossingTrussOfKind(P, mid, kMainPlain, kSubValley)) return false;
  CGPoint foot;
  // The foot of P may miss the base V1 to V2 by up to 1; beyond that the triangle leans too far
  // and is refused.
  if (!bPerpFoot(V1, V2, P, foot) && dDistToSeg(foot, V1, V2) > 1.0) return false;
  // After the exchange a lone face may stand on the other side.
  const CRRoofSurface* pFace = A ? A : B;
  // The valley's own faces are the lowest at the eaves of the face.
  if (const CRRoofSurfaceLine* pLow = pGetLowestLevelLine(*pFace)) {
    // Another surface lower than all three here means this valley does not lie directly on the
    // eaves. Finding no surface at all is accepted.
    const CRRoofSurface* pLowest = pLowestSurfaceAt(pLow->m_Pnt1.vGetMid(pLow->m_Pnt2));
    if (pLowest && pLowest != A && pLowest != B && pLowest != C) return false;
  }
  // The flag tells valleys whose ridge runs on over C from the others.
  const CGPointArray& o = pFace->rGetPolygon();
  const int n = o.GetSize();
  bool bRidgeOverC = false;
  for (int i = 0; i < n; ++i) {
    if (!bSamePlan(o[i], P)) continue;
    const CGPoint* pX = nullptr;
    // The ridge end is the polygon neighbour of P at P's height within 1, the next corner being
    // tried before the previous one. Without one the flag stays false.
    if (std::fabs(o[(i + 1) % n].z - P.z) <= 1.0)
      pX = &o[(i + 1) % n];
    else if (std::fabs(o[(i - 1 + n) % n].z - P.z) <= 1.0)
      pX = &o[(i - 1 + n) % n];
    if (pX) {
      const CRRoofSurface* pLow = nullptr;
      double dLow = 0;
      CRRoofPlaneAr* pPlanes = m_pDoc->pGetRoofPlaneAr();
      // Looks through every plane's surfaces of type 0 that contain the ridge end and keeps the
      // one with the least height there.
      for (int k = 0; pPlanes && k < pPlanes->GetSize(); ++k)
        for (int j = 0; j < pPlanes->pGetAt(k)->nGetSurfaceCount(); ++j) {
          const CRRoofSurface* s = pPlanes->pGetAt(k)->pGetSurface(j);
          if (!s || s->nGetSurfaceType() != 0 || nPntInPoly(*pX, s->rGetPolygon(), 0.05) < 0) continue;
          CGPoint q = *pX;
          s->vSetPointHeight(q);
          if (!pLow || q.z < dLow) pLow = s, dLow = q.z;
        }
      bRidgeOverC = pLow == C;
    }
    break;
  }
  // A set flag takes just the valleys whose ridge ends over C, a clear one just the rest, so no
  // valley suits both settings.
  if (bRidgeOverC != (m_bFlag != 0)) return false;
  CGPointArray out;
  for (const CGPoint& p : {V1, V2, P}) out.Add(p);
  outlines.push_back(out);
  return true;
}

// ---------------------------------------------------------------- runs

bool CRRunLooker::bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) {
  const CRRoofSurfaceLine* pTop = pGetHighestLevelLine(surface);
  if (!pTop) return false;
  const CGLine top(pTop->m_Pnt1, pTop->m_Pnt2);
  // The second probe runs halfway up the face. The base's end is paired with the top line's start,
  // so the probe has the top line's direction when that line runs against the base.
  const CGLine middle(pntBaseEnd(surface).vGetMid(top.vGetPnt(0)), pntBaseStart(surface).vGetMid(top.vGetPnt(1)));
  CGLine p;
  CGLine q;
  bool bFound = false;
  // Each search tries the top line before the middle one, and the first hit ends the loop; a later
  // bRunFits failure does not resume it.
  for (int n = 0; n < nSearchCount() && !bFound; ++n)
    bFound = bSearch(surface, n, top, p, q) || bSearch(surface, n, middle, p, q);
  if (!bFound || !bRunFits(p, q)) return false;
  if (bCutsBackLonger()) {
    // A reference, so the cut below changes p or q itself; equal lengths choose p.
    CGLine& longer = p.dLength2D() >= q.dLength2D() ? p : q;
    const CGLine& shorter = &longer == &p ? q : p;
    CGPoint f0;
    CGPoint f1;
    // The longer line is trimmed to the stretch opposite the shorter: one from 0 to 10000 beside
    // one from 2000 to 7000 becomes 2000 to 7000. If either foot fails it keeps its length.
    if (bPerpFoot(longer.vGetPnt(0), longer.vGetPnt(1), shorter.vGetPnt(0), f0) &&
        bPerpFoot(longer.vGetPnt(0), longer.vGetPnt(1), shorter.vGetPnt(1), f1)) {
      // The cut-back line keeps its own direction.
      if (dProjectOnDir(longer.vGetPnt(0), longer.dGetDirection(), f0) >
          dProjectOnDir(longer.vGetPnt(0), longer.dGetDirection(), f1))
        std::swap(f0, f1);
      longer = CGLine(f0, f1);
    }
  }
  outlines.push_back(pMakeRunOutline(p, q));
  return true;
}

bool CRRunLooker::bRunFits(const CGLine& p, const CGLine& q) const {
  // At a spacing of 600 the bounds must lie at least 710 apart. A plain truss between their
  // midpoints then means the run is filled.
  if (p.dDistToLine(q.vGetPnt(0)) < dSpacing() + kRunClearance) return false;
  return !bHasCrossingTrussOfKind(p.vGetMidPnt(), q.vGetMidPnt(), kMainPlain, kSubPlain);
}

CGPointArray CRRunLooker::pMakeRunOutline(const CGLine& p, const CGLine& q) {
  CGPointArray out;
  out.Add(p.vGetPnt(0));
  out.Add(p.vGetPnt(1));
  CGPoint x;
  // If the joins from start to end cross each other, the bounds run the same way and q is added in
  // reverse. From (0,0)-(10,0) and (0,5)-(10,5) this gives (0,0), (10,0), (10,5), (0,5), an
  // outline that does not cross itself.
  const bool bCross = bSegIntersect(p.vGetPnt(0), q.vGetPnt(1), p.vGetPnt(1), q.vGetPnt(0), x);
  out.Add(q.vGetPnt(bCross ? 1 : 0));
  out.Add(q.vGetPnt(bCross ? 0 : 1));
  return out;
}

// Gathers outer walls square to the probe with their distance from its start. The order is 0 for
// each, as walls are not looked up again by it.
void CRRunLooker::vSquareWalls(const CGLine& probe, std::vector<Crossing>& out) const {
  const double d = probe.dGetDirection();
  for (const CRWall* w : m_walls) {
    if (!w->bIsOuterWall()) continue;
    const CGLine l = lnGetWallLine(*w);
    CGPoint x;
    if (!bPerpendicular(l.dGetDirection(), d, kSquare) || !bMeets(l.vGetPnt(0), l.vGetPnt(1), probe, x)) continue;
    out.push_back({l, dProjectOnDir(probe.vGetPnt(0), d, x), 0});
  }
}

void CRRunLooker::vSquareTrusses(const CGLine& probe, short nMain, short nSub, std::vector<Crossing>& out) const {
  const double d = probe.dGetDirection();
  for (size_t i = 0; i < m_trusses.size(); ++i) {
    const CRWallTrussLine& t = m_trusses[i];
    // A negative main type accepts every truss, and a negative sub-type every truss of the main
    // type.
    if (nMain >= 0 && (t.nMainType != nMain || (nSub >= 0 && t.nSubType != nSub))) continue;
    CGPoint x;
    if (!bPerpendicular(dGetDirection(t.a, t.b), d, kSquare) || !bMeets(t.a, t.b, probe, x)) continue;
    // The order is the truss's index in m_trusses, through which bSearch gets back to its record.
    out.push_back({CGLine(t.a, t.b), dProjectOnDir(probe.vGetPnt(0), d, x), static_cast<int>(i)});
  }
}

bool CRGableToGableLooker::bSearch(CRRoofSurface& surface, int, const CGLine& probe, CGLine& p, CGLine& q) {
  // A triangular face has no run between two gables.
  if (surface.nGetLineCount() <= 3) return false;
  const double d = probe.dGetDirection();
  // The probe's middle divides the walls into a start side and an end side; a crossing exactly
  // there counts for the end.
  const double dMiddle = 0.5 * probe.dLength2D();
  const CRWall* pSide[2] = {nullptr, nullptr};
  double dKept[2] = {0, 0};
  for (const CRWall* w : m_walls) {
    if (!w->bIsOuterWall()) continue;
    const CGLine l = lnGetWallLine(*w);
    CGPoint x;
    if (!bMeets(l.vGetPnt(0), l.vGetPnt(1), probe, x)) continue;
    const double dAlong = dProjectOnDir(probe.vGetPnt(0), d, x);
    const int k = dAlong < dMiddle ? 0 : 1;
    // A wall takes the side's place when it crosses nearer the middle than
    // the kept wall's start lies.
    if (!pSide[k] || std::fabs(dAlong - dMiddle) < std::fabs(dKept[k] - dMiddle)) {
      pSide[k] = w;
      dKept[k] = dProjectOnDir(probe.vGetPnt(0), d, l.vGetPnt(0));
    }
  }
  // A run needs a wall on both sides.
  if (!pSide[0] || !pSide[1]) return false;
  p = lnGetWallLine(*pSide[0]);
  q = lnGetWallLine(*pSide[1]);
  return true;
}

namespace {

// Of neighbours in order along the probe, the pair with the largest gap (the
// first on a tie); false with fewer than two.
template <class Crossing>
bool bWidestGap(std::vector<Crossing>& list, Crossing& first, Crossing& second) {
  if (list.size() < 2) return false;
  // The gaps are measured between neighbours, so the list must be sorted first. Crossings at 0,
  // 600, 4000 and 4600 give the pair 600 and 4000.
  std::stable_sort(list.begin(), list.end(), [](const Crossing& a, const Crossing& b) { return a.dAlong < b.dAlong; });
  size_t best = 0;
  for (size_t i = 1; i + 1 < list.size(); ++i)
    if (list[i + 1].dAlong - list[i].dAlong > list[best + 1].dAlong - list[best].dAlong) best = i;
  first = list[best];
  second = list[best + 1];
  // The pair in the order of the truss list.
  if (second.nOrder < first.nOrder) std::swap(first, second);
  return true;
}

}  // namespace

// The first search takes the widest gap between plain trusses. The second adds girders and
// requires the gap to have a plain truss on one side and a girder on the other.
bool CRHipToHipLooker::bSearch(CRRoofSurface&, int nSearch, const CGLine& probe, CGLine& p, CGLine& q) {
  std::vector<Crossing> list;
  if (nSearch == 0) {
    vSquareTrusses(probe, kMainPlain, kSubPlain, list);
    Crossing a;
    Crossing b;
    if (!bWidestGap(list, a, b)) return false;
    if (m_trusses[static_cast<size_t>(a.nOrder)].bTypeCode160 && m_trusses[static_cast<size_t>(b.nOrder)].bTypeCode160)
      return false;
    // bRunFits tests the same distance, but refusing here lets bLook go on to the next probe or
    // search.
    if (a.line.dDistToLine(b.line.vGetPnt(0)) < dSpacing() + kRunClearance) return false;
    p = a.line;
    q = b.line;
    return true;
  }
  vSquareTrusses(probe, kMainPlain, kSubPlain, list);
  vSquareTrusses(probe, kMainGirder, -1, list);
  Crossing a;
  Crossing b;
  if (!bWidestGap(list, a, b)) return false;
  const short nMainA = m_trusses[static_cast<size_t>(a.nOrder)].nMainType;
  const short nMainB = m_trusses[static_cast<size_t>(b.nOrder)].nMainType;
  // Equal main types leave no single girder to replace.
  if (nMainA == nMainB) return false;
  // The girder gives way to the valley truss beside it, nearest its start.
  Crossing& girder = nMainA == kMainGirder ? a : b;
  const CGPoint start = girder.line.vGetPnt(0);
  const CRWallTrussLine* pBeside = nullptr;
  double dBest = 0;
  for (const CRWallTrussLine& t : m_trusses) {
    if (t.nMainType != kMainPlain || t.nSubType != kSubValley) continue;
    if (!bParallel(dGetDirection(t.a, t.b), girder.line.dGetDirection(), kSquare)) continue;
    // The distance is measured from the girder's start to the unbounded line of each parallel
    // valley truss.
    const double dd = dDistToLine(t.a, t.b, start);
    if (!pBeside || dd < dBest) pBeside = &t, dBest = dd;
  }
  if (!pBeside) return false;
  // Written through the reference, so a and b keep their order.
  girder.line = CGLine(pBeside->a, pBeside->b);
  p = a.line;
  q = b.line;
  return true;
}

// Pairs the outer wall nearest an end of the probe with the truss nearest that same end. The
// second search applies where a girder crosses the probe, and then takes valley trusses instead of
// plain ones.
bool CRGableToTrussLooker::bSearch(CRRoofSurface&, int nSearch, const CGLine& probe, CGLine& p, CGLine& q) {
  const double dLength = probe.dLength2D();
  std::vector<Crossing> walls;
  std::vector<Crossing> trusses;
  vSquareWalls(probe, walls);
  if (nSearch == 0) {
    vSquareTrusses(probe, kMainPlain, kSubPlain, trusses);
  } else {
    std::vector<Crossing> girders;
    vSquareTrusses(probe, kMainGirder, -1, girders);
    if (girders.empty()) return false;
    vSquareTrusses(probe, kMainPlain, kSubValley, trusses);
  }
  // The nearest of a list to an end of the probe: its distance, or -1.
  const auto nearest = [&](const std::vector<Crossing>& list, bool bStart, const Crossing*& pOut) {
    pOut = nullptr;
    double dBest = -1;
    for (const Crossing& c : list) {
      const double dd = bStart ? c.dAlong : dLength - c.dAlong;
      if (!pOut || dd < dBest) pOut = &c, dBest = dd;
    }
    return dBest;
  };
  const Crossing* pWallStart = nullptr;
  const Crossing* pWallEnd = nullptr;
  const double dStart = nearest(walls, true, pWallStart);
  const double dEnd = nearest(walls, false, pWallEnd);
  // Both lookups use the same list, so testing one pointer covers both.
  if (!pWallStart) return false;
  // With a probe of 10000 and walls at 200 and 9900, the distances are 200 and 100 and the end
  // wall wins. A tie also goes to the end.
  const bool bAtStart = dStart < dEnd;
  const Crossing* pWall = bAtStart ? pWallStart : pWallEnd;
  const Crossing* pTruss = nullptr;
  nearest(trusses, bAtStart, pTruss);
  if (!pTruss) return false;
  if (!bParallel(pWall->line.dGetDirection(), pTruss->line.dGetDirection(), kSquare)) return false;
  // A truss standing at the wall leaves no run between them.
  if (std::fabs(pWall->dAlong - pTruss->dAlong) < kSamePlace) return false;
  p = pWall->line;
  q = pTruss->line;
  return true;
}
