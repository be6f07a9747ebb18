/*
 * Works out the heights at which a truss's two ends stand and the piece of a plan line that lies
 * on another truss. vUpdateHeights writes only ends whose height is not set by hand: posts go
 * through bGetPostBase and then bGetPostTop, other trusses through the roof cuts that
 * vPickEndHeights reduces to one height per end. The post searches share the helpers for
 * neighbours and crossing trusses, and read their heights through bGetDesignedHeightAt.
 * bGetRestSegment stands apart and changes no truss; vGetSupports uses its segment as a support.
 */
#include "marks/end_heights.h"

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/point_array.h"
#include "marks/heights.h"
#include "marks/kind_tests.h"
#include "marks/load_lines.h"
#include "marks/outline_queries.h"
#include "marks/roof_queries.h"
#include "marks/truss_searches.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/chord.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"

namespace {

using kinds::bIsKind;
// A nonzero flag marks a height fixed for that end; vUpdateHeights must leave such an end alone.
bool bFollowsRoof(const CRTruss& t, int nEnd) { return t.m_bHeightSet[nEnd] == 0; }
CGPoint pntMid(const CRTruss& t) { return t.m_pntEnd[0].vGetMid(t.m_pntEnd[1]); }

// A height the roof gives again replaces the stored one only when it differs
// by more than rounding: a project read back keeps its heights as saved.
void vTakeHeight(CRTruss& t, int nEnd, double dHeight) {
  if (std::fabs(t.m_dHeight[nEnd] - dHeight) > 0.001) t.m_dHeight[nEnd] = dHeight;
}

// The surface writes the height into the point it is given, so a copy keeps the caller's z intact.
double dHeightOn(const CRRoofSurface& s, const CGPoint& p) {
  CGPoint q = p;
  s.vSetPointHeight(q);
  return q.z;
}

// The lowest (bLowest) or highest designed height over the point among the
// trusses; false when none of them answers.
bool bExtremeDesignedHeight(CVogDoc& doc, const CObArray& trusses, const CGPoint& p, bool bLowest, double& dOut,
                            const CRTruss** ppWhich = nullptr, double dLimit = 0, bool bLimited = false) {
  bool bAny = false;
  for (CObject* o : trusses) {
    const auto* t = dynamic_cast<const CRTruss*>(o);
    double h = 0;
    if (!t || !bGetDesignedHeightAt(doc, *t, p, h)) continue;
    if (bLimited && h > dLimit) continue;
    // dOut is first compared once bAny is true, so it may come in unset. The strict comparison
    // keeps the earlier truss on a tie, and a false result leaves dOut as it was.
    if (!bAny || (bLowest ? h < dOut : h > dOut)) {
      dOut = h;
      if (ppWhich) *ppWhich = t;
      bAny = true;
    }
  }
  return bAny;
}

// Where the segment a-b meets the edge e0-e1: a crossing, an end of a-b on
// the edge, or an end of the edge on a-b.
bool bMeetsEdge(const CGPoint& a, const CGPoint& b, const CGPoint& e0, const CGPoint& e1, CGPoint& x) {
  if (bSegIntersect(a, b, e0, e1, x)) return true;
  // Touching within 0.05 counts as meeting; x is then the touching end itself rather than a
  // computed crossing.
  for (const CGPoint* p : {&a, &b})
    if (bPntOnSeg(e0, e1, *p, 0.05)) {
      x = *p;
      return true;
    }
  for (const CGPoint* p : {&e0, &e1})
    if (bPntOnSeg(a, b, *p, 0.05)) {
      x = *p;
      return true;
    }
  return false;
}

}  // namespace

// Turns the point into the truss's own direction, so that x is the distance along the truss from
// its origin, and takes the highest chord top there. Chord heights are relative to the origin,
// whose z is added once at the end. When no chord covers x the answer is false and dHeight is
// unchanged.
bool bGetDesignedHeightAt(CVogDoc& doc, const CRTruss& t, const CGPoint& pnt, double& dHeight) {
  const CGPoint origin = t.pntGetKbwOrigin(1, -1);
  CGPoint q;
  vRotateAbout(origin, pnt, -t.dGetAngle(), q);
  const double x = q.x - origin.x;
  // The members have to be loaded before the loop reads the chords.
  t.bLoadMembers(&doc);
  bool bAny = false;
  for (const auto& c : t.m_aChords) {
    double z = 0;
    if (!c || !c->bGetTopAt(x, z)) continue;
    if (!bAny || z > dHeight) dHeight = z;
    bAny = true;
  }
  if (bAny) dHeight += origin.z;
  return bAny;
}

// A negative nSub searches all trusses; otherwise only infill trusses of that sub-type count.
// Results are appended in the order of the candidates.
void vGetTouchingParallel(CVogDoc& doc, const CRTruss& t, short nSub, CObArray& out) {
  const CRTrussAr* pAll = doc.pGetTrussAr();
  if (!pAll) return;
  CObArray candidates;
  if (nSub >= 0)
    pGetTrussesOfType(*pAll, kMainTypeInfill, nSub, candidates);
  else
    for (CObject* o : *pAll) candidates.Add(o);
  const CGPoint m = pntMid(t);
  for (CObject* o : candidates) {
    const auto* u = dynamic_cast<const CRTruss*>(o);
    if (!u || u == &t || !bParallel(u->dGetAngle(), t.dGetAngle(), 0.005)) continue;
    CGPoint f;
    if (!bPerpFoot(u->m_pntEnd[0], u->m_pntEnd[1], m, f)) continue;
    // The limit is exclusive: with a thickness of 50 and a plan width of 100, a foot 149 away is
    // beside the truss and one 150 away is not.
    if (m.dDist2D(f) < t.dGetThickness() + u->dGetPlanWidth()) out.Add(o);
  }
}

void vGetDesignedTrussesCrossing(const CObArray& trusses, const CRTruss* pSkip, const CGPoint& a, const CGPoint& b,
                                 CObArray& out) {
  for (CObject* o : trusses) {
    const auto* t = dynamic_cast<const CRTruss*>(o);
    CGPoint x;
    if (!t || t == pSkip || !t->bHasDesignStatus()) continue;
    if (bSegIntersect(t->m_pntEnd[0], t->m_pntEnd[1], a, b, x)) out.Add(o);
  }
}

// The sources are tried in a fixed order and the first that answers wins, so moving a step changes
// which neighbour carries the post.
bool bGetPostBase(CVogDoc& doc, const CRTruss& t, double& dBase) {
  // An end that does not follow the roof stands where it is set.
  if (!bFollowsRoof(t, 0)) {
    dBase = t.m_dHeight[0];
    return true;
  }
  // A wall under the post carries it at the wall's top.
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (CObject* o : *pWalls) {
      auto* w = dynamic_cast<CRWall*>(o);
      CGPointArray cuts;
      if (w && w->nCutLine(t.m_pntEnd[0], t.m_pntEnd[1], cuts, true, false) > 0) {
        dBase = w->dGetEndHeight(0, 1);
        return true;
      }
    }
  const CGPoint m = pntMid(t);
  // A floor beside it (kind (5, 12)): the lowest one there.
  CObArray floors;
  vGetTouchingParallel(doc, t, 12, floors);
  const CRTruss* pFloor = nullptr;
  double h = 0;
  // The designed height h only chooses the floor; the post stands on that floor's stored height at
  // end 0.
  if (bExtremeDesignedHeight(doc, floors, m, true, h, &pFloor)) {
    dBase = pFloor->m_dHeight[0];
    return true;
  }
  // Designed trusses under it: the highest that stays below the roof there.
  CObArray crossing;
  if (const CRTrussAr* pAll = doc.pGetTrussAr())
    vGetDesignedTrussesCrossing(*pAll, &t, t.m_pntEnd[0], t.m_pntEnd[1], crossing);
  if (crossing.GetSize() > 0) {
    // With the lowest roof at 3000 here, trusses up to 2950 qualify and the highest of them wins.
    // If none does, or there is no roof, the next call takes the highest without a limit.
    if (const CRRoofSurface* s = pGetLowestSurfaceAt(doc, m))
      if (bExtremeDesignedHeight(doc, crossing, m, false, dBase, nullptr, dHeightOn(*s, m) - 50, true)) return true;
    if (bExtremeDesignedHeight(doc, crossing, m, false, dBase)) return true;
  }
  // Any truss standing beside it.
  CObArray beside;
  vGetTouchingParallel(doc, t, -1, beside);
  for (CObject* o : beside) {
    const auto* u = static_cast<const CRTruss*>(o);
    if (bIsKind(*u, kMainTypeInfill, 12)) {
      dBase = u->m_dHeight[0];
      return true;
    }
  }
  // Without a kind 12 neighbour, the first truss found decides alone, even if it gives no height
  // and a later one would.
  if (beside.GetSize() > 0) return bGetDesignedHeightAt(doc, *static_cast<const CRTruss*>(beside[0]), m, dBase);
  return false;
}

bool bGetPostTop(CVogDoc& doc, const CRTruss& t, double dBase, double& dTop) {
  if (!bFollowsRoof(t, 1)) {
    dTop = t.m_dHeight[1];
    return true;
  }
  const CGPoint m = pntMid(t);
  CObArray ceilings;
  vGetTouchingParallel(doc, t, 11, ceilings);
  if (bExtremeDesignedHeight(doc, ceilings, m, false, dTop)) return true;
  const CRRoofSurface* s = pGetLowestSurfaceAt(doc, m);
  if (!s) {
    // The top is overwritten with 0 even on failure, so callers must check the result before using
    // it.
    dTop = 0;
    return false;
  }
  dTop = dHeightOn(*s, m);
  // The lower roof meets the base: the post reaches up to the upper roof.
  if (dTop - dBase <= 50)
    if (const CRRoofSurface* u = pGetHighestSurfaceAt(doc, m)) dTop = dHeightOn(*u, m);
  return true;
}

// Expects the points in pairs, each pair one piece of roof, with x along the truss. Finds the
// height at the smallest and the largest x. With no points both heights stay at 1000000, so the
// caller has to make sure there are some.
void vPickEndHeights(const CGPointArray& w, bool bHigherEndWins, double& hStart, double& hEnd) {
  double xMin = 10000000;
  double xMax = -10000000;
  hStart = 1000000;
  hEnd = 1000000;
  bool bStartFlat = false;
  bool bEndFlat = false;
  for (int i = 0; i < w.GetSize(); ++i) {
    const CGPoint& p = w[i];
    // i ^ 1 pairs 0 with 1 and 2 with 3. A last point without a partner is paired with itself and
    // so counts as flat.
    const CGPoint& partner = w[(i ^ 1) < w.GetSize() ? (i ^ 1) : i];
    // A point whose partner lies within 1 in height belongs to a flat piece.
    const bool bFlat = std::fabs(p.z - partner.z) <= 1;
    if (p.x < xMin - 0.1) {
      xMin = p.x;
      hStart = p.z;
      bStartFlat = bFlat;
    } else if (std::fabs(p.x - xMin) <= 0.1) {
      // Points within 0.1 of the outermost x compete: a sloping piece beats a flat one whatever
      // their heights, and between equals the lower wins. For sloping pieces starting at x 0 with
      // z 2500 and at x 0.05 with z 2400, the start becomes 2400.
      if (bStartFlat && bFlat) {
        hStart = std::min(hStart, p.z);
      } else if (!bFlat && (bStartFlat || p.z < hStart)) {
        hStart = p.z;
        bStartFlat = false;
      }
    }
    if (p.x > xMax + 0.1) {
      xMax = p.x;
      hEnd = p.z;
      bEndFlat = bFlat;
    } else if (std::fabs(p.x - xMax) <= 0.1) {
      if (bEndFlat && bFlat) {
        // bHigherEndWins matters only between two sloping pieces: of 2400 and 2600 it picks 2600,
        // without it 2400. Flat pieces still give the lower height.
        hEnd = std::min(hEnd, p.z);
      } else if (!bFlat && (bEndFlat || (bHigherEndWins ? p.z > hEnd : p.z < hEnd))) {
        hEnd = p.z;
        bEndFlat = false;
      }
    }
  }
}

void vUpdateHeights(CVogDoc& doc, CRTruss& t) {
  if (CRTrussKind(&t).bIsInfillPost()) {
    double dBase = 0;
    double dTop = 0;
    // The base is stored before the top is sought, because bGetPostTop compares the roof with the
    // height now held at end 0.
    if (bFollowsRoof(t, 0) && bGetPostBase(doc, t, dBase)) vTakeHeight(t, 0, dBase);
    if (bFollowsRoof(t, 1) && bGetPostTop(doc, t, t.m_dHeight[0], dTop)) vTakeHeight(t, 1, dTop);
    return;
  }
  CGPoint s[2];
  CRRoofSurfaceLine* pLine = nullptr;
  vGetSurfaceCutEnds(doc, t, s[0], s[1], pLine);
  // Moves the start outwards, away from the other end. Two coinciding ends give no direction to
  // move in.
  if (t.m_dExtraLength != 0 && !s[0].bSame2D(s[1])) vPolarPnt(s[0], t.m_dExtraLength, dGetDirection(s[1], s[0]), s[0]);
  // An end on a roof line takes the height of that line's surface.
  bool bSet[2] = {false, false};
  for (int e = 0; e < 2; ++e) {
    if (!bFollowsRoof(t, e) || !t.bLinkUsed(e) || t.m_nLinkType[e] < 100) continue;
    const auto* pRoofLine = dynamic_cast<const CRRoofSurfaceLine*>(t.m_pLink[e]);
    const CRRoofSurface* pSurface = pRoofLine ? pRoofLine->pGetSurface() : nullptr;
    // A vertical surface has no single height over a plan point, so the end is left to the roof
    // cuts below.
    if (!pSurface || std::fabs(pSurface->dGetPlaneAngle() - 90) < 0.005) continue;
    vTakeHeight(t, e, dHeightOn(*pSurface, s[e]));
    bSet[e] = true;
  }
  CGPointArray w;
  if (const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
    for (CObject* o : *pPlanes)
      if (const auto* pl = dynamic_cast<const CRRoofPlane*>(o)) pl->vGetSegmentCrossings(s[0], s[1], w);
  // Heights taken from roof lines above remain; the other ends keep their stored values.
  if (w.GetSize() < 2) return;
  if (!pLine) {
    // Pieces of roof that reach the base segment's ends reach the truss's own ends.
    const CGLine line(s[0], s[1]);
    CGPoint e[2];
    for (int n = 0; n < 2; ++n)
      if (!line.bProject(t.pntGetRectSidePnt(-1, n, 1), e[n])) e[n] = s[n];
    vPolarPnt(e[0], -t.m_dExtraLength, t.dGetAngle(), e[0]);
    for (int n = 0; n < 2; ++n) {
      // s[0] must be moved before the loop below, which turns all points about it.
      vMoveEnds(s[n], e[n], w);
      s[n] = e[n];
    }
  }
  // Turning the points makes x run along the truss, which vPickEndHeights needs; the height is
  // carried over by hand.
  for (int i = 0; i < w.GetSize(); ++i) {
    CGPoint q;
    vRotateAbout(s[0], w[i], -t.dGetAngle(), q);
    q.z = w[i].z;
    w[i] = q;
  }
  double hStart = 0;
  double hEnd = 0;
  vPickEndHeights(w, CRTrussKind(&t).bIs0Sub2() || CRTrussKind(&t).bIs5Sub2(), hStart, hEnd);
  if (bFollowsRoof(t, 0) && !bSet[0]) vTakeHeight(t, 0, hStart);
  if (bFollowsRoof(t, 1) && !bSet[1]) vTakeHeight(t, 1, hEnd);
}

// Finds the part c-d of the line a-b that lies on truss s. Girders and rafters fill z with their
// own heights, the others with 0, to which vGetSupports adds the lowest bearing. c and d may have
// been written even when the answer is false.
bool bGetRestSegment(CVogDoc& doc, const CRTruss& s, const CRTruss* pT, const CGPoint& a, const CGPoint& b, CGPoint& c,
                     CGPoint& d) {
  if (!bHeightsCompatible(&s, pT)) return false;
  if (pT && CRTrussKind(pT).bIs0Sub4() &&
      (CRTrussKind(&s).bIs0Sub2() || CRTrussKind(&s).bIs0Sub3() || CRTrussKind(&s).bIs0Sub8() ||
       CRTrussKind(&s).bIs5Sub2()))
    if (const CRTrussAr* pAll = doc.pGetTrussAr()) {
      // An on-top truss placed before its carrier does not rest on it.
      for (CObject* o : *pAll) {
        // Project order decides: meeting s first ends the search and lets the test go on.
        if (o == &s) break;
        if (o == pT) return false;
      }
    }
  if (s.m_nMainType == kMainTypeRafter) {
    CGPoint p[4];
    s.vGetEnclosingRect(p);
    for (int i = 0; i < 4; ++i) {
      // First looks for a crossing of two opposite edges. If only one is met, the line ends
      // inside, and the piece up to its nearer end must reach pT's thickness less 1: for 50, a
      // piece of 49 is enough.
      if (!bMeetsEdge(a, b, p[i], p[(i + 1) % 4], c)) continue;
      if (bMeetsEdge(a, b, p[(i + 2) % 4], p[(i + 3) % 4], d)) {
        c.z = d.z = s.m_dHeight[0];
        return true;
      }
      d = c.dDist2D(a) <= c.dDist2D(b) ? a : b;
      if (!pT || c.dDist2D(d) + 1 >= pT->dGetThickness()) {
        c.z = d.z = s.m_dHeight[0];
        return true;
      }
    }
    return false;
  }
  // Corners: end 0 side 0, end 0 side 2, end 1 side 2, end 1 side 0.
  CGPoint p[4] = {s.pntGetOutlineSideEnd(0, 0), s.pntGetOutlineSideEnd(0, 2), s.pntGetOutlineSideEnd(1, 2),
                  s.pntGetOutlineSideEnd(1, 0)};
  const CRSteelBeamPlate* pPlate = CRTrussKind(&s).bIs2Sub1() ? s.pGetSteelBeamPlate() : nullptr;
  if (pPlate && !pPlate->bIsUsed()) pPlate = nullptr;
  if (pPlate) pPlate->vNarrowOutline(p);
  CGPoint x0;
  CGPoint x2;
  const bool b0 = bSegIntersect(a, b, p[0], p[3], x0);
  const bool b2 = bSegIntersect(a, b, p[1], p[2], x2);
  if (!b0 && !b2) return false;
  const bool bGirder = s.m_nMainType == kMainTypeBeam || CRTrussKind(&s).bIs5Sub3();
  bool bEndRule = false;
  if (b0 && b2) {
    // Both crossings within 0.5 of a corner do not count as resting on the truss.
    if ((x0.dDist2D(p[0]) <= 0.5 || x0.dDist2D(p[3]) <= 0.5) && (x2.dDist2D(p[1]) <= 0.5 || x2.dDist2D(p[2]) <= 0.5))
      return false;
    c = x0;
    d = x2;
  } else {
    const CGPoint& x = b0 ? x0 : x2;
    const bool bANear = a.dDist2D(x) < b.dDist2D(x);
    const CGPoint& nearEnd = bANear ? a : b;
    const CGPoint& farEnd = bANear ? b : a;
    // Only one long side is crossed. The segment then starts at the line's near end and is given
    // the full plan width of s, unless s is a girder and that end lies more than 5 from the
    // crossing.
    if (!bGirder || nearEnd.dDist2D(x) <= 5) {
      c = nearEnd;
      vPolarPnt(nearEnd, s.dGetPlanWidth(), dGetDirection(nearEnd, farEnd), d);
      bEndRule = bGirder;
    } else {
      // The line passes further over the girder, so the segment runs from the girder's end edge
      // nearer the crossing, or from the line's own end if that edge is missed, to the crossing.
      const bool bEnd0 = x.dDist2D(p[1]) < x.dDist2D(p[2]);
      const CGPoint& e0 = bEnd0 ? p[0] : p[2];
      const CGPoint& e1 = bEnd0 ? p[1] : p[3];
      if (!bSegIntersect(a, b, e0, e1, c)) c = nearEnd;
      d = x;
    }
  }
  if (bGirder) {
    c.z = s.m_dHeight[0];
    d.z = s.m_dHeight[1];
    if (pPlate) {
      c.z += pPlate->m_dHeight;
      d.z += pPlate->m_dHeight;
    }
    if (CRTrussKind(&s).bIs5Sub3()) {
      c.z += nGetDimValue(s, 4, 8);
      d.z += nGetDimValue(s, 4, 8);
    }
  } else {
    c.z = d.z = 0;
  }
  double h = 0;
  // For a line ending at a girder's side, the girder's ceiling height replaces the end heights set
  // above; if none is found, those stay.
  if (bEndRule && bGetCeilingHeight(doc, s, a, dGetDirection(a, b), h, pT)) c.z = d.z = h;
  return true;
}
