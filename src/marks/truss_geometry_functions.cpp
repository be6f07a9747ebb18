/*
 * Answers plan geometry questions about trusses and roof surfaces: angles and lengths, the side or
 * end a point belongs to, and which trusses or surface lines a segment meets. The functions keep
 * no state between calls, and vSetEndHeights is the one place that writes to a truss. A truss is
 * read either by its axis (pntGetEnd, pntGetCentreEnd) or by its two faces, the side lines with
 * codes 0 and 2. The crossing tests build on each other: bIs7Or0Not23468 filters the kinds for
 * bCrossesOther and nCollectCrossingTrussesOfKind, which then turn to bEndOnFaces and
 * vCollectCrossingTrusses.
 */
#include "marks/truss_geometry_functions.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "marks/design_supports.h"
#include "marks/roof_queries.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"

namespace {

// Directions half a turn apart fold to the same value: -30 becomes 150, and 180 becomes 0. The
// last test also catches a tiny negative angle that rounds to 180 when 180 is added.
double dFolded(double a) {
  double d = dAngle180(a);
  if (d < 0) d += 180;
  return d >= 180 ? d - 180 : d;
}

}  // namespace

double dRunFromRise(double a, double b, double dPitch, double c) {
  const double r = dReduceAngle(dPitch) * dPI / 180;
  const double d = (b - a) / std::tan(r);
  // The share of c grows as the pitch flattens, so it is dropped once the sine is 0.01 or less.
  // With a rise of 100, a pitch of 30 and c = 10 the run is 173.2 + 20 = 193.2.
  return std::fabs(std::sin(r)) > 0.01 ? d + c / std::sin(r) : d;
}

// True when a halves the angle between c and b, whichever way the lines run. For a = 90, b = 120,
// c = 60 both turns are 30; b = 300 gives 210, which folds to 30 as well.
bool bSameTurn(double a, double b, double c) { return std::fabs(dFolded(b - a) - dFolded(a - c)) < 0.1; }

void vClipLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& q0, const CGPoint& q1, int nMode, CGPoint& a,
               CGPoint& b) {
  CGPoint x;
  if (!bSegIntersect(p0, p1, q0, q1, x)) {
    a = p0;
    // With a crossing, a mode other than 1 or 2 leaves a and b as the caller had them. In every
    // branch a may be the same object as p0 and b the same as p1, because neither is overwritten
    // before it is read.
    b = p1;
  } else if (nMode == 1) {
    a = p0;
    b = x;
  } else if (nMode == 2) {
    a = x;
    b = p1;
  }
}

int nSideOfFarEnd(const CRTruss& t, const CGPoint& a, const CGPoint& b, const CGPoint& c) {
  const CGPoint e0 = t.pntGetEnd(0), e1 = t.pntGetEnd(1);
  CGPoint x, foot;
  if (!bSegIntersect(e0, e1, a, b, x)) return 0;
  if (!bPerpFoot(e0, e1, c, foot) || foot.dDist2D(x) > 5) return 0;
  // The far end is measured from the crossing, not from C; when both ends are equally far, end 1
  // is taken.
  const CGPoint far = x.dDist2D(e0) > x.dDist2D(e1) ? e0 : e1;
  return bIsOnPositiveSide(a, dGetDirection(a, b), far) ? 2 : 1;
}

bool bEndOnFaces(const CRTruss& a, const CRTruss& b) {
  const CGPoint f0a = b.pntGetSideEnd(-1, 0, 0), f0b = b.pntGetSideEnd(-1, 1, 0);
  const CGPoint f2a = b.pntGetSideEnd(-1, 0, 2), f2b = b.pntGetSideEnd(-1, 1, 2);
  for (int n = 0; n < 2; ++n) {
    const CGPoint e = a.pntGetCentreEnd(n);
    if (bPntOnSeg(f2a, f2b, e, 0.05) || bPntOnSeg(f0a, f0b, e, 0.05)) return true;
  }
  return false;
}

bool bIs7Or0Not23468(const CRTruss& t) { return CRTrussKind(&t).bIs0Not23468or7(); }

bool bCrossesOther(const CRTruss& a, const CRTruss& b, const CGPoint& p, const CGPoint& q) {
  if (!bIs7Or0Not23468(b)) return false;
  CGPoint x;
  if (!bSegIntersect(b.pntGetEnd(0), b.pntGetEnd(1), p, q, x)) return false;
  // Only B's own links are read here, so a link stored on A alone does not rule the crossing out.
  if (b.pGetLink(0) == &a || b.pGetLink(1) == &a) return false;
  if (x.bSame2D(b.pntGetEnd(0)) || x.bSame2D(b.pntGetEnd(1))) return false;
  return !bEndOnFaces(a, b);
}

// The result counts from 1, while pntGetEnd counts from 0. A point equally far from both ends
// gives 2.
int nNearerEnd(const CRTruss& t, const CGPoint& pnt) {
  return pnt.dDist2D(t.pntGetEnd(0)) < pnt.dDist2D(t.pntGetEnd(1)) ? 1 : 2;
}

void vSetEndHeights(CRTruss& t, double d0, double d1) {
  t.m_dHeight[0] = d0;
  t.m_dHeight[1] = d1;
  t.m_bHeightSet[0] = 0;
  t.m_bHeightSet[1] = 0;
}

void vSetTrussEndHeights(CRTruss& t, double d) { vSetEndHeights(t, d, d); }

double dGetTrussBaseHeight(CVogDoc& doc, const CRTruss& truss) {
  if (truss.m_bCeilRelative) return truss.m_dCeilHeight;
  double dWall = 0;
  if (const CRWallAr* pWalls = doc.pGetWallAr(); pWalls && bGetNearestWall(doc, truss, *pWalls, dWall))
    return dWall + truss.m_dCeilHeight;
  return truss.m_dCeilHeight;
}

CGLine lnFindParallelOutlineEdge(const CGPoint& a, const CGPoint& b, const std::vector<CGPointArray>& polygons) {
  // Sides running the line's way within this many degrees count.
  constexpr double kAlongTolerance = 5.0;
  const double d = dGetDirection(a, b);
  bool bFound = false;
  double dBest = 0;
  // The line itself is the starting value, so a caller gets a-b back when no side qualifies.
  CGLine best(a, b);
  for (const CGPointArray& poly : polygons) {
    const int n = poly.GetSize();
    for (int i = 0; i < n; ++i) {
      const CGPoint& q = poly[i];
      const CGPoint& r = poly[(i + 1) % n];
      // Directions are compared, not just slopes, so a side running the opposite way is passed
      // over and the order of a polygon's corners matters.
      if (!bNearlyEqual(dGetDirection(q, r), d, kAlongTolerance)) continue;
      if (bIsOnPositiveSide(a, d, q) && !bPntOnSeg(a, b, q, 0.05)) continue;
      const CGPoint m((q.x + r.x) / 2, (q.y + r.y) / 2, (q.z + r.z) / 2);
      CGPoint f;
      if (!bPerpFoot(a, b, m, f)) continue;
      const double dDist = m.dDist2D(f);
      // bFound is needed because dBest starts at 0, which no distance could undercut.
      if (!bFound || dDist < dBest) {
        bFound = true;
        dBest = dDist;
        best = CGLine(q, r);
      }
    }
  }
  return best;
}

// For the same line and point the two functions give opposite codes, 0 and 2.
int nLeftCode(const CGLine& line, const CGPoint& pnt) { return line.bIsLeft(pnt) ? 0 : 2; }
int nRightCode(const CGLine& line, const CGPoint& pnt) { return line.bIsLeft(pnt) ? 2 : 0; }

double dGetSideOffset(const CRTruss& t) { return (t.dGetPlanWidth() - t.dGetThickness()) / 2; }

// Cuts behind the point count too, since the distance has no sign; pFindTrussAhead is the search
// that looks one way.
CRTruss* pFindTrussOnRay(CVogDoc* pDoc, const CObArray& trusses, int nTypeIndex, const CGPoint& pnt, double dAngle) {
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : trusses) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t || t->nGetTypeIndex(pDoc) != nTypeIndex) continue;
    CGPoint x;
    if (!bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), pnt, dAngle, x)) continue;
    const double d = pnt.dDist2D(x);
    if (!pBest || d < dBest) {
      pBest = t;
      dBest = d;
    }
  }
  return pBest;
}

CRTruss* pFindTrussAhead(CVogDoc& doc, int nTypeIndex, const CGPoint& pnt, double dAngle) {
  const CRTrussAr* pAll = doc.pGetTrussAr();
  if (!pAll) return nullptr;
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : *pAll) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t || t->nGetTypeIndex(&doc) != nTypeIndex) continue;
    CGPoint x;
    // The side test uses the line through the point square to the ray. For an angle of 90 that
    // line runs at 0, and its positive side is the one the ray points into.
    if (!bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), pnt, dAngle, x) || !bIsOnPositiveSide(pnt, dAngle - 90, x))
      continue;
    if (!pBest || pnt.dDist2D(x) < dBest) {
      pBest = t;
      dBest = pnt.dDist2D(x);
    }
  }
  return pBest;
}

bool bIsFreeType5(const CRTruss& truss, CVogDoc& doc) {
  if (truss.m_nMainType != kMainTypeInfill) return false;
  const CRTrussAr* pAll = doc.pGetTrussAr();
  if (!pAll) return true;
  for (CObject* p : *pAll) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (!t || t == &truss || t->m_nMainType == kMainTypeInfill) continue;
    // Links are checked from both trusses, as either may be the one that holds the link.
    const bool bLinked =
        t->pGetLink(0) == &truss || t->pGetLink(1) == &truss || truss.pGetLink(0) == t || truss.pGetLink(1) == t;
    CGPoint x;
    if (!bLinked && bSegIntersect(t->pntGetEnd(0), t->pntGetEnd(1), truss.pntGetEnd(0), truss.pntGetEnd(1), x))
      return false;
  }
  return true;
}

// The small step aside decides between surfaces that meet along the truss: a thickness of 45 moves
// the point 9 off the axis, towards the direction + 90.
CRRoofSurface* pGetSurfaceBeside(CVogDoc& doc, const CRTruss& truss) {
  CGPoint p;
  vPolarPnt(truss.pntGetEnd(0).vGetMid(truss.pntGetEnd(1)), 0.2 * truss.dGetThickness(), truss.dGetAngle() + 90, p);
  return pGetLowestSurfaceAt(doc, p);
}

double dSlopeLength(double dPlanLength, const CRRoofSurface& surface) {
  const double c = std::cos(dReduceAngle(surface.dGetPlaneAngle()) * dPI / 180);
  // A plane angle of 60 turns 1000 in plan into 2000. Near vertical the cosine approaches 0, so
  // the division is skipped.
  return std::fabs(c) < 0.001 ? dPlanLength : dPlanLength / c;
}

bool bRisesAway(const CRRoofSurface& surface, const CRTruss& truss, double dOffset) {
  const CGPoint a = truss.pntGetEnd(0);
  const CGPoint b = truss.pntGetEnd(1);
  const CGPoint m((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
  CGPoint near;
  CGPoint far;
  vPolarPnt(m, 50, truss.dGetAngle() + dOffset, near);
  vPolarPnt(m, 100, truss.dGetAngle() + dOffset, far);
  surface.vSetPointHeight(near);
  surface.vSetPointHeight(far);
  // Equal heights give false, so a level surface does not rise either way.
  return near.z < far.z;
}

CRRoofSurfaceLine* pFindSurfaceLineCrossedBy(CVogDoc& doc, const CGPoint& a0, const CGPoint& a1, const CGPoint& b0,
                                             const CGPoint& b1) {
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  for (CObject* o : surfaces) {
    // The cast is unchecked: it relies on vCollectSurfaces putting nothing but roof surfaces in
    // the list.
    const auto* s = static_cast<const CRRoofSurface*>(o);
    for (int i = 0; i < s->nGetLineCount(); ++i) {
      CRRoofSurfaceLine* l = s->pGetLine(i);
      CGPoint x;
      // Both segments must cut the same line, but they may do so at different points; x is not
      // used further.
      if (bSegIntersect(a0, a1, l->m_Pnt1, l->m_Pnt2, x) && bSegIntersect(b0, b1, l->m_Pnt1, l->m_Pnt2, x)) return l;
    }
  }
  return nullptr;
}

void lnBesideOuterLine(CGLine& out, const CRTruss& truss, const CGPoint& pnt) {
  const CGLine outer(pntGetOuterEnd(truss, 0), pntGetOuterEnd(truss, 1));
  const double d = outer.dGetDirection() + (outer.bIsLeft(pnt) ? 90 : -90);
  out = outer.vShift(dGetSideOffset(truss), d);
}

int vCollectCrossingTrusses(const CRTruss* pTruss, CObArray* pList) {
  CVogDoc* pDoc = pTruss ? pDocOf(*pTruss) : nullptr;
  if (!pTruss || !pList || !pDoc || !pDoc->pGetTrussAr()) return 0;
  const CRTruss& f = *pTruss;
  const CGPoint f2a = f.pntGetSideEnd(-1, 0, 2), f2b = f.pntGetSideEnd(-1, 1, 2);
  const CGPoint f0a = f.pntGetSideEnd(-1, 0, 0), f0b = f.pntGetSideEnd(-1, 1, 0);
  for (CObject* p : *pDoc->pGetTrussAr()) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t || t == &f || !pDoc->bPassesLayerTest(t) || !CRTrussKind(t).bIs0Not246or7()) continue;
    if (f.pGetLink(0) == t || f.pGetLink(1) == t) continue;
    const CGPoint e0 = t->pntGetCentreEnd(0), e1 = t->pntGetCentreEnd(1);
    const auto bAtAnEnd = [&](const CGPoint& x) { return x.bSame2D(e0) || x.bSame2D(e1); };
    CGPoint c;
    CGPoint d;
    const bool bFace2 = bSegIntersect(e0, e1, f2a, f2b, c);
    const bool bFace0 = bSegIntersect(e0, e1, f0a, f0b, d);
    // A truss that only reaches a face, ending on it, rests against F rather than crossing it.
    if ((bFace2 && (bFace0 || !bAtAnEnd(c))) || (!bFace2 && bFace0 && !bAtAnEnd(d))) pList->Add(t);
  }
  // Entries already in the list are counted: a list passed in with 3 trusses that gains 2 returns
  // 5.
  return pList->GetSize();
}

int nCollectCrossingTrussesOfKind(const CRTruss* pTruss, CObArray* pList) {
  return pTruss && bIs7Or0Not23468(*pTruss) ? vCollectCrossingTrusses(pTruss, pList) : 0;
}

void lnBetweenTrusses(CGLine& out, const CRTruss& a, const CRTruss& b, const CGPoint& pnt, double dOffset) {
  const CGLine la = a.lnGetOuterLineOrAxis();
  const CGPoint p = la.vGetFoot(pnt);
  const CGPoint q = b.lnGetOuterLineOrAxis().vGetFoot(pnt);
  const double dDir = dGetDirection(p, q);
  // With p at (0, 0), q at (100, 0) and A's midpoint at y = 500, the midpoint is on the positive
  // side, so the shift direction is -90 and a positive offset moves the line below y = 0.
  const double dShift = bIsOnPositiveSide(p, dDir, la.vGetMidPnt()) ? dDir - 90 : dDir + 90;
  out = CGLine(p, q);  // the feet keep their heights
  vPolarPnt(p, dOffset, dShift, out.m_pntStart);
  vPolarPnt(q, dOffset, dShift, out.m_pntEnd);
}
