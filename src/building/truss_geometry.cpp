/*
 * Works out where a truss goes and how high it lies from the walls, trusses and roof surfaces
 * around it. Two kinds of side number meet here: nWallSideOfLine tells where a wall's body lies,
 * with 0 for no match, while nSideOfWalls and nGetReferenceSide answer a reference line, with 1
 * when no wall decides. The height functions read the truss's links, so these must be set before
 * vSetFloorHeights or vTakeSupportHeights is called. vSplitCrossingTrusses works on the document's
 * own trusses, while vSplitAtCrossings only edits a list of points.
 */
#include "building/truss_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bracing/opening_trim.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/truss_searches.h"
#include "platform/collections.h"
#include "platform/exceptions.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"

namespace {

constexpr double kTrussGeometryParallel = 0.005;
constexpr double kOnLine = 0.05;

bool bTrussGeometryParallel(double a, double b) {
  // Directions 180 or 360 apart count as parallel: 359.998 against 0 leaves 179.998, which is
  // 0.002 short of 180 and passes.
  double d = std::fmod(std::fabs(a - b), 180.0);
  return d < kTrussGeometryParallel || 180.0 - d < kTrussGeometryParallel;
}

bool bSamePlanPoint(const CGPoint& a, const CGPoint& b) { return a.bSame2D(b); }

}  // namespace

int nWallSideOfLine(const CRWall& wall, const CGPoint& a, const CGPoint& b) {
  if (bSamePlanPoint(a, b)) return 0;
  const double dLine = dGetDirection(a, b);
  if (!bTrussGeometryParallel(dLine, wall.dGetAngle())) return 0;
  // The whole wall's faces (its reference sides 0 and 2), then each layer's two faces.
  struct Face {
    int nLayer, nSide, nOther;
  };
  // The first face that matches decides, so the faces of the whole wall (layer -1) are tried
  // before those of the layers.
  std::vector<Face> faces = {{-1, 0, 2}, {-1, 2, 0}};
  for (int n = 0; n < wall.nGetLayerCount(); ++n) {
    faces.push_back({n, 0, 1});
    faces.push_back({n, 1, 0});
  }
  for (const Face& face : faces) {
    {
      const int nLayer = face.nLayer;
      const int nSide = face.nSide;
      const CGPoint f0 = wall.pntFace(0, nSide, nLayer);
      const CGPoint f1 = wall.pntFace(1, nSide, nLayer);
      // One of the two must lie wholly on the other. A line from 0 to 5 and a face from 3 to 8
      // only overlap, so such a face is passed over.
      const bool bFaceOnLine = bPntOnSeg(a, b, f0, kOnLine) && bPntOnSeg(a, b, f1, kOnLine);
      const bool bLineOnFace = bPntOnSeg(f0, f1, a, kOnLine) && bPntOnSeg(f0, f1, b, kOnLine);
      if (!bFaceOnLine && !bLineOnFace) continue;
      // The body lies where the wall's axis midpoint lies, seen from the face.
      const CGPoint mid((wall.PntStart.x + wall.PntEnd.x) / 2, (wall.PntStart.y + wall.PntEnd.y) / 2);
      const CGPoint fm((f0.x + f1.x) / 2, (f0.y + f1.y) / 2);
      CGPoint body = mid;
      if (mid.bSame2D(fm)) {
        // A face on the axis: the other face shows the body.
        const CGPoint o0 = wall.pntFace(0, face.nOther, nLayer);
        const CGPoint o1 = wall.pntFace(1, face.nOther, nLayer);
        body = CGPoint((o0.x + o1.x) / 2, (o0.y + o1.y) / 2);
      }
      return bIsOnPositiveSide(a, dLine, body) ? 1 : 2;
    }
  }
  return 0;
}

bool bWallRunsAlong(const CRWall& wall, const CGPoint& a, const CGPoint& b) {
  if (bSamePlanPoint(a, b) || !bTrussGeometryParallel(dGetDirection(a, b), wall.dGetAngle())) return false;
  // A wall 200 thick gives 100 here, and the tests below add 0.05 more. kOnLine is the least
  // value, for a very thin wall.
  const double dTol = std::max(kOnLine, std::fabs(wall.pntFace(0, 0, -1).dDist2D(wall.pntFace(0, 2, -1))) / 2);
  CGPoint f;
  const CGPoint s = wall.PntStart;
  const CGPoint e = wall.PntEnd;
  // Being near the line of the axis is not enough: at least one of A and B must also have its
  // perpendicular foot on the axis.
  return dDistToLine(s, e, a) <= dTol + kOnLine && dDistToLine(s, e, b) <= dTol + kOnLine &&
         (bPerpFoot(s, e, a, f) || bPerpFoot(s, e, b, f));
}

int nSideOfWalls(const CObArray& walls, const CGPoint& a, const CGPoint& b) {
  for (CObject* o : walls) {
    const auto* w = dynamic_cast<const CRWall*>(o);
    if (!w) continue;
    const int n = nWallSideOfLine(*w, a, b);
    if (n == 1) return 2;
    if (n == 2) return 0;
  }
  return 1;
}

int nSideOfWallAlong(const CObArray& walls, const CGPoint& a, const CGPoint& b) {
  for (CObject* o : walls) {
    const auto* w = dynamic_cast<const CRWall*>(o);
    if (!w || !bWallRunsAlong(*w, a, b)) continue;
    // A line drawn against the wall's angle gets the opposite answer from one drawn with it, and
    // direction 2 turns the answer round once more.
    const bool f = bSameAngle(w->dGetAngle(), dGetDirection(a, b), kTrussGeometryParallel);
    if (w->nGetDir() == 2) return f ? 2 : 0;
    return f ? 0 : 2;
  }
  return 1;
}

int nGetReferenceSide(const CObArray& walls, short nMain, short nSub, const CGPoint& a, const CGPoint& b) {
  if (CRTrussKind(nMain, nSub).bIs5Sub18() || nMain == kMainTypeRimJoist) return nSideOfWallAlong(walls, a, b);
  if (nMain == kMainTypeWindBrace) return 0;
  const int r = nSideOfWalls(walls, a, b);
  if (r == 1) return 1;
  // These two kinds take the opposite line: 2 - r exchanges 0 and 2.
  return (nMain == kMainTypeSpandrel || nMain == kMainTypeWallPanel) ? 2 - r : r;
}

void vSplitAtCrossings(const CObArray& trusses, bool bAll, CGPointArray& pnts) {
  if (pnts.GetSize() < 2) return;
  // Copies, not references, because the entries change and move below while distances are still
  // measured from the original ends.
  const CGPoint d = pnts[0];
  const CGPoint e = pnts[1];
  for (CObject* o : trusses) {
    const auto* t = dynamic_cast<const CRTruss*>(o);
    if (!t || (!bAll && t->m_nMainType != kMainTypeJoist)) continue;
    CGPoint r;
    CGPoint s;
    bool bR = bSegIntersect(d, e, t->pntGetSideEnd(0, 0, 0), t->pntGetSideEnd(0, 1, 0), r);
    bool bS = bSegIntersect(d, e, t->pntGetSideEnd(0, 0, 2), t->pntGetSideEnd(0, 1, 2), s);
    if (!bR && !bS) continue;
    if (bR != bS) {
      // One face crossed: the line ends inside the truss; that end stands in
      // for the missing crossing, so the part inside is cut away.
      const CGPoint a0 = t->pntGetSideEnd(0, 0, 0), a1 = t->pntGetSideEnd(0, 1, 0);
      const CGPoint b0 = t->pntGetSideEnd(0, 0, 2), b1 = t->pntGetSideEnd(0, 1, 2);
      const double w = dDistToLine(a0, a1, b0);
      const auto inside = [&](const CGPoint& p) {
        // Between the faces the two distances add up to the width w, such as 10 + 35 for a width
        // of 45; outside they add up to more.
        return std::fabs(dDistToLine(a0, a1, p) + dDistToLine(b0, b1, p) - w) < 0.01;
      };
      (bR ? s : r) = inside(d) ? d : e;
    }
    // r becomes the face crossing on D's side.
    if (s.dDist2D(d) < r.dDist2D(d) && s.dDist2D(e) > r.dDist2D(e)) {
      std::swap(r, s);
      // The flags move with the points, so that each still tells whether its own point is a real
      // crossing.
      std::swap(bR, bS);
    }
    for (int i = 0; i < pnts.GetSize(); ++i) {
      CGPoint& p = pnts[i];
      // Even entries start a piece on D's side and odd ones end it. A start between r and s moves
      // on to s, and an end between them moves back to r.
      if (i % 2 == 0) {
        if (p.dDist2D(e) <= r.dDist2D(e) && p.dDist2D(e) > s.dDist2D(e)) p = s;
      } else if (p.dDist2D(d) <= s.dDist2D(d) && p.dDist2D(d) > r.dDist2D(d)) {
        p = r;
      }
    }
    // Only a truss crossed at both faces can cut a piece in two. With D at 0, E at 100 and faces
    // at 40 and 45, the pair 0, 100 becomes 0, 40, 45, 100.
    if (bR && bS)
      for (int i = 0; i + 1 < pnts.GetSize(); i += 2)
        if (pnts[i].dDist2D(d) <= r.dDist2D(d) && pnts[i + 1].dDist2D(e) <= s.dDist2D(e)) {
          pnts.InsertAt(i + 1, r);
          pnts.InsertAt(i + 2, s);
          break;
        }
  }
  // Trimming can leave a piece shorter than 1.0 or with its end nearer D than its start. Such
  // pairs go, and the list may end up empty.
  for (int i = pnts.GetSize() - 2; i >= 0; i -= 2) {
    const CGPoint& a = pnts[i];
    const CGPoint& b = pnts[i + 1];
    if (a.dDist2D(b) < 1.0 || b.dDist2D(d) < a.dDist2D(d)) pnts.RemoveAt(i, 2);
  }
}

double dGetArrowAngle(const CRTruss& last, const CObArray& crossed) {
  const double a = last.dGetAngle();
  const CGPoint p = last.pntGetEnd(0);
  double l = 0;
  double t = 0;
  for (CObject* o : crossed) {
    const auto* c = dynamic_cast<const CRTruss*>(o);
    if (!c) continue;
    CGPoint x;
    if (!bIntersectDir(c->pntGetEnd(0), c->dGetAngle(), p, a, x)) continue;
    l += bIsOnPositiveSide(p, a, c->pntGetEnd(0)) ? x.dDist2D(c->pntGetEnd(0)) : x.dDist2D(c->pntGetEnd(1));
    t += c->pntGetEnd(0).dDist2D(c->pntGetEnd(1));
  }
  // A crossed truss 10000 long with 7000 on the positive side gives 7000 > 5000 and the arrow at a
  // + 90. An even split, or no crossing at all, gives a - 90.
  return l > t / 2 ? a + 90 : a - 90;
}

bool bAsksForCrossed(short nMain, short nSub) {
  return nMain == kMainTypeSpandrel ||
         (nMain == kMainTypeCommon && nSub != 2 && nSub != 3 && nSub != 4 && nSub != 6 && nSub != 8);
}

// Wider than bAsksForCrossed: sub-types 3 and 8 of the common type can be crossed but do not ask
// themselves.
bool bCountsAsCrossed(short nMain, short nSub) {
  return nMain == kMainTypeSpandrel || (nMain == kMainTypeCommon && nSub != 2 && nSub != 4 && nSub != 6);
}

namespace {

// The axes cross away from both trusses' ends (a truss that only meets the
// other at an end does not cross it).
bool bAxesCross(const CRTruss& a, const CRTruss& b, CGPoint& x) {
  if (!bSegIntersect(a.pntGetEnd(0), a.pntGetEnd(1), b.pntGetEnd(0), b.pntGetEnd(1), x)) return false;
  constexpr double kEnd = 1.0;
  for (int e = 0; e < 2; ++e)
    if (x.dDist2D(a.pntGetEnd(e)) < kEnd || x.dDist2D(b.pntGetEnd(e)) < kEnd) return false;
  return true;
}

}  // namespace

// Adds to out without emptying it first; a truss whose kind does not ask leaves it untouched.
int vGetCrossedTrusses(const CObArray& trusses, const CRTruss& truss, CObArray& out) {
  if (!bAsksForCrossed(truss.m_nMainType, truss.m_nSubType)) return 0;
  int n = 0;
  for (CObject* o : trusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    if (!t || t == &truss || !bCountsAsCrossed(t->m_nMainType, t->m_nSubType)) continue;
    CGPoint x;
    if (!bAxesCross(truss, *t, x)) continue;
    out.Add(t);
    ++n;
  }
  return n;
}

int vSplitCrossingTrusses(CVogDoc& doc, const CRTruss& truss) {
  CObArray* pAll = doc.pGetTrussAr();
  if (!pAll) return 0;
  CObArray crossed;
  for (CObject* o : *pAll) {
    auto* t = dynamic_cast<CRTruss*>(o);
    CGPoint x;
    // Gathered first, so that the document's own list is not being walked while pSplitAt works.
    // Unlike in vGetCrossedTrusses, the kind of truss plays no part.
    if (t && t != &truss && bAxesCross(truss, *t, x)) crossed.Add(t);
  }
  int n = 0;
  for (CObject* o : crossed) {
    auto* t = static_cast<CRTruss*>(o);
    CGPoint a, b;
    const double dAxis = t->dGetAngle();
    if (!bIntersectDir(t->pntGetEnd(0), dAxis, truss.pntGetSideEnd(0, 0, 0), truss.dGetAngle(), a) ||
        !bIntersectDir(t->pntGetEnd(0), dAxis, truss.pntGetSideEnd(0, 0, 2), truss.dGetAngle(), b))
      continue;
    if (b.dDist2D(t->pntGetEnd(0)) < a.dDist2D(t->pntGetEnd(0))) std::swap(a, b);
    if (t->pSplitAt(&doc, a, b)) ++n;
  }
  return n;
}

namespace {

// The nearest line of the plane's surfaces that the ray from p at the angle
// cuts (1,000,000 long, the cut on both segments); false when none does.
bool bNearestSurfaceLineOnRay(const CRRoofPlane& plane, const CGPoint& p, double dAngle, CGPoint& a, CGPoint& b) {
  CGPoint far;
  vPolarPnt(p, 1000000.0, dAngle, far);
  double dBest = -1;
  for (int i = 0; i < plane.nGetSurfaceCount(); ++i) {
    const CRRoofSurface* s = plane.pGetSurface(i);
    for (int k = 0; s && k < s->nGetLineCount(); ++k) {
      const CRRoofSurfaceLine* l = s->pGetLine(k);
      CGPoint x;
      if (!l || !bSegIntersect(p, far, l->m_Pnt1, l->m_Pnt2, x)) continue;
      const double d = p.dDist2D(x);
      if (dBest >= 0 && d >= dBest) continue;
      dBest = d;
      a = l->m_Pnt1;
      b = l->m_Pnt2;
    }
  }
  return dBest >= 0;
}

// Not the same as kMainTypeJoist: this is main type 5 with sub-type 15, while that constant is a
// main type of its own.
bool bIsJoist(const CRTruss& t) { return CRTrussKind(&t).bIs5Sub15(); }

double dFloorDepth(const CRTruss& t) {
  CRJoistDepthServices* p = TRService<CRJoistDepthServices>::Get();
  return p ? p->dGetJoistDepth(t) : 0.0;
}

void vSetBothHeights(CRTruss& t, double h) {
  for (int e = 0; e < 2; ++e) {
    t.m_dHeight[e] = h;
    t.m_bHeightSet[e] = 0;
  }
}

}  // namespace

// Looks outwards from P to the plane's outline, then back inwards from there to the first surface
// line on each side. Start and end are where the line through P, square to the surface's
// direction, meets those two lines.
bool vSpanSurfaceAt(const CRRoofSurface& surface, const CGPoint& p, CGPoint& start, CGPoint& end) {
  const CRRoofPlane* pPlane = surface.pGetParent();
  if (!pPlane) return false;
  const double a = surface.dGetAngle();
  CGPointArray outline;
  pPlane->nGetPolygon(outline);
  const int n = outline.GetSize();
  bool bLeft = false, bRight = false;
  CGPoint left, right;
  for (int i = 0; i < n && n > 1; ++i) {
    CGPoint x;
    if (!bCutSegByDir(outline[i], outline[(i + 1) % n], p, a + 90.0, x)) continue;
    const bool bOnLeft = bIsOnPositiveSide(p, a, x);
    bool& bHave = bOnLeft ? bLeft : bRight;
    CGPoint& best = bOnLeft ? left : right;
    // An outline that folds back can be cut several times on one side; the cut nearest P wins.
    if (!bHave || p.dDist2D(x) < p.dDist2D(best)) best = x;
    bHave = true;
  }
  if (!bLeft || !bRight) return false;
  CGPoint la, lb, ra, rb;
  // The positive side lies at a + 90, so the way back from left is a - 90 and the way back from
  // right is a + 90.
  if (!bNearestSurfaceLineOnRay(*pPlane, left, a - 90.0, la, lb)) return false;
  if (!bNearestSurfaceLineOnRay(*pPlane, right, a + 90.0, ra, rb)) return false;
  CGPoint q;
  vPolarPnt(p, 1000.0, a + 90.0, q);
  CGPoint s(0, 0, p.z), e(0, 0, p.z);
  bIntersectLinesXY(la.x, la.y, lb.x, lb.y, p.x, p.y, q.x, q.y, s.x, s.y);
  bIntersectLinesXY(ra.x, ra.y, rb.x, rb.y, p.x, p.y, q.x, q.y, e.x, e.y);
  if (p.dDist2D(s) > p.dDist2D(e)) std::swap(s, e);
  start = s;
  end = e;
  return true;
}

CRTruss* pFindFloorSupport(const CRTruss& truss) {
  const bool bFloorKind = truss.m_nMainType == kMainTypeJoist || bIsJoist(truss);
  for (int e = 0; e < 2; ++e) {
    const short nType = truss.nGetLinkType(e);
    // The link must be in use and its type neither 0 nor 100 or more. End 0 is tried first and
    // wins when both ends qualify.
    if (truss.nGetLinkUsed(e) != 1 || nType == 0 || nType >= 100) continue;
    auto* pLinked = dynamic_cast<CRTruss*>(truss.pGetLink(e));
    if (!pLinked) continue;
    if (pLinked->m_nMainType == kMainTypeJoist || (bIsJoist(*pLinked) && bFloorKind)) return pLinked;
  }
  return nullptr;
}

void vSetFloorHeights(CVogDoc& doc, CRTruss& truss) {
  const CRTruss* pSupport = pFindFloorSupport(truss);
  double h = 0;
  if (pSupport && pSupport->m_nMainType == kMainTypeJoist) {
    // A kMainTypeJoist support at 2700 with a depth of 300 puts a truss of type 5/15 at 2400 and
    // others at 2700. The other way round, a 5/15 support at 2400 puts a kMainTypeJoist truss 300
    // deep at 2700.
    h = pSupport->m_dHeight[0];
    if (bIsJoist(truss)) h -= dFloorDepth(*pSupport);
  } else if (pSupport) {
    if (truss.m_nMainType == kMainTypeJoist)
      h = pSupport->m_dHeight[0] + dFloorDepth(truss);
    else if (bIsJoist(truss))
      h = pSupport->m_dHeight[0];
    else
      return;
  } else {
    // The project's joist height; a project without one leaves the heights.
    // A joist's own offset below it has no rule yet: it counts as 0.
    try {
      h = doc.dGetJoistValue();
    } catch (const CInvalidArgException&) {
      return;
    }
  }
  vSetBothHeights(truss, h);
}

void vTakeSupportHeights(CVogDoc& doc, CRTruss& truss) {
  if (bIsFloorType(truss.m_nMainType, truss.m_nSubType)) {
    vSetFloorHeights(doc, truss);
    return;
  }
  for (int e = 0; e < 2; ++e) {
    const auto* pLinked = truss.nGetLinkUsed(e) == 1 ? dynamic_cast<const CRTruss*>(truss.pGetLink(e)) : nullptr;
    if (!pLinked) continue;
    // The linked truss's end 1 counts only when its own link 1 points back here. Otherwise its end
    // 0 is taken, even if that does not point back either.
    const double h = pLinked->pGetLink(1) == &truss ? pLinked->m_dHeight[1] : pLinked->m_dHeight[0];
    vSetBothHeights(truss, h);
    return;
  }
}
