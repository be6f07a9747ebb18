// What a wall tells trusses: where a truss line is cut by the wall.
#include <cmath>

#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

namespace {

bool bCross(const CGPoint& a, const CGPoint& b, const CGPoint& p, const CGPoint& q, CGPoint& out) {
  return bSegIntersect(a, b, p, q, out);
}

}  // namespace

bool CRWall::bCarriesTrusses() const { return !bOpen && !bIsFireWall() && m_bSupport; }

// True when p sits on the given corner and the wall joined there by a corner link runs parallel to
// the line. nCutLine uses this to leave such a crossing to the neighbour, so that the two walls do
// not both report it.
bool CRWall::bParallelAtCorner(const CGLine& line, const CGPoint& p, const CGPoint& corner, int nEnd) const {
  if (!p.bSame2D(corner) || !bIsLinked(nEnd) || nGetLinkType(nEnd) != kCorner) return false;
  return line.bParallel(pGetLink(nEnd)->lnGetLine());
}

namespace {

// The neighbour linked at the end runs across the wall and the segment cuts it.
bool bNeighbourCuts(const CRWall& wall, int nEnd, const CGPoint& a, const CGPoint& b) {
  // Passing false for bNeighbours below is what ends the recursion: nCutLine asks the neighbour,
  // and the neighbour asks nobody further.
  CRWall* pOther = wall.bIsLinked(nEnd) ? wall.pGetLink(nEnd) : nullptr;
  if (!pOther || pOther->lnGetLine().bParallel(wall.lnGetLine())) return false;
  CGPointArray cuts;
  return pOther->nCutLine(a, b, cuts, false, false) != 0 && cuts.GetSize() > 0;
}

// A segment running along a layer (corners c) clipped to the layer's end
// lines: out1 on the start end line, out2 on the end end line; an end line
// not crossed gives the segment's end that lies over the layer's first face.
bool bClipToEnds(const CGPoint& a, const CGPoint& b, const CRWall& wall, bool bNeighbours, const CGPoint c[4],
                 CGPoint& out1, CGPoint& out2) {
  const bool b1 = bCross(a, b, c[0], c[1], out1);
  const bool b2 = bCross(a, b, c[2], c[3], out2);
  // Crossing neither end line gives no cut, which includes a segment that starts and stops within
  // the layer's length.
  if (!b1 && !b2) return false;
  if (b1 != b2) {
    // With one end line crossed, the other point comes from the segment itself: a is tried first,
    // then b, whichever has a perpendicular foot on the first face.
    CGPoint& missing = b1 ? out2 : out1;
    CGPoint foot;
    if (bPerpFoot(c[0], c[3], a, foot))
      missing = a;
    else if (bPerpFoot(c[0], c[3], b, foot))
      missing = b;
    else
      return false;
  }
  // Where one end line is crossed, a cutting neighbour at that end takes the segment over. Where
  // both are crossed, the cut is dropped only if both neighbours cut it.
  if (!bNeighbours) return true;
  if (b1 && !b2) return !bNeighbourCuts(wall, 0, a, b);
  if (b2 && !b1) return !bNeighbourCuts(wall, 1, a, b);
  return !(bNeighbourCuts(wall, 0, a, b) && bNeighbourCuts(wall, 1, a, b));
}

}  // namespace

// Appends a pair of points for each layer the segment is cut by, the c1-c2 face first and the
// c0-c3 face second, and returns 1 if any pair was added. pts is not cleared, so callers can
// collect the cuts of several walls.
int CRWall::nCutLine(const CGPoint& a, const CGPoint& b, CGPointArray& pts, bool bNeighbours, bool bNonSupport) {
  // bNonSupport picks which walls answer: false asks the supporting ones, true the others. Open
  // walls and fire walls never answer.
  if (bOpen || bIsFireWall() || (m_bSupport != 0) == bNonSupport) return 0;
  int nResult = 0;
  const CGLine segment(a, b);
  const int nLayers = bNonSupport ? nGetLayerCount() : nCountedLayers();
  for (int k = 0; k < nLayers; ++k) {
    CGPoint c[4];
    vGetCorners(kLayer, c, k);
    CGPoint p1;
    CGPoint p2;
    // A segment running along the layer has no face crossings, so it is clipped at the layer's
    // ends instead; for non-supporting walls it is ignored.
    if (bParallelSegs(a, b, c[1], c[2], 0.005)) {
      if (bNonSupport || !bClipToEnds(a, b, *this, bNeighbours, c, p1, p2)) continue;
    } else {
      bool b1 = bCross(a, b, c[1], c[2], p1);
      bool b2 = bCross(a, b, c[0], c[3], p2);
      // A crossing just beyond a segment still counts within 1.
      const auto near = [&](const CGPoint& s, const CGPoint& t, CGPoint& out) {
        // Both lines are extended to their intersection, which must then lie within 1 of the face
        // and of the segment. A segment stopping 0.6 short of a face at a right angle is therefore
        // still cut there.
        CGPoint x;
        if (!bIntersectDir(s, ::dGetDirection(s, t), a, ::dGetDirection(a, b), x)) return false;
        if (dDistToSeg(x, s, t) <= 1.0 && dDistToSeg(x, a, b) <= 1.0) {
          out = x;
          return true;
        }
        return false;
      };
      if (!b1) b1 = near(c[1], c[2], p1);
      if (!b2) b2 = near(c[0], c[3], p2);
      // A crossing on a corner that a neighbour running along the segment
      // shares is the neighbour's.
      if (b1 && (bParallelAtCorner(segment, p1, c[1], 0) || bParallelAtCorner(segment, p1, c[2], 1))) b1 = false;
      if (b2 && (bParallelAtCorner(segment, p2, c[0], 0) || bParallelAtCorner(segment, p2, c[3], 1))) b2 = false;
      if (!b1 && !b2) continue;
      // With a crossing on one face only, the layer counts only if a partner point can be worked
      // out, because points are always added in pairs.
      if (b1 != b2 && !bMissingCut(a, b, k, c, b1, p1, p2)) continue;
    }
    // Both points take the top height at p1, so the cut is level across the layer. The second
    // layer is shifted by the cavity difference: a top of 2500 and a difference of -20 give 2480.
    p1.z = p2.z = dGetHeightAt(1, p1) + (k == 1 ? m_dCavityZdif : 0.0);
    pts.Add(p1);
    pts.Add(p2);
    nResult = 1;
  }
  return nResult;
}

// Finds the partner of a single face crossing. It tries a segment end inside the layer, then the
// matching face of a linked wall, and last the extended face line. The order matters, since the
// last step succeeds whenever the two lines intersect.
bool CRWall::bMissingCut(const CGPoint& a, const CGPoint& b, int nLayer, const CGPoint c[4], bool bHave1, CGPoint& p1,
                         CGPoint& p2) const {
  CGPoint& missing = bHave1 ? p2 : p1;
  const CGPoint found = bHave1 ? p1 : p2;
  // The missing face: the first (c0-c3) when P2 is missing, else the second (c1-c2).
  const CGPoint& s = bHave1 ? c[0] : c[1];
  const CGPoint& t = bHave1 ? c[3] : c[2];
  CGPoint x;
  const bool bLines = bIntersectDir(s, ::dGetDirection(s, t), a, ::dGetDirection(a, b), x);
  // The segment ends inside the layer: that end is the missing point.
  if (bLines && dDistToSeg(x, s, t) <= 1.0)
    for (const CGPoint& e : {a, b})
      if (dDistToSeg(e, found, x) <= 1.0) {
        missing = e;
        return true;
      }
  // The face goes on in a neighbour: the segment's crossing with the
  // neighbour's matching face near this layer's corners.
  const double dNear = 0.3 * c[1].dDist2D(c[2]);
  for (int e = 0; e < 2; ++e) {
    CRWall* pOther = bIsLinked(e) ? pGetLink(e) : nullptr;
    // A neighbour with fewer layers has no face to match this one.
    if (!pOther || nLayer >= pOther->nGetLayerCount()) continue;
    CGPoint oc[4];
    pOther->vGetCorners(kLayer, oc, nLayer);
    CGPoint y;
    if (!bCross(a, b, bHave1 ? oc[0] : oc[1], bHave1 ? oc[3] : oc[2], y)) continue;
    for (int i = 0; i < 4; ++i)
      if (y.dDist2D(c[i]) <= dNear) {
        missing = y;
        return true;
      }
  }
  if (!bLines) return false;
  // The face line itself; an end of the segment between the found point and
  // the face line ends the cut there, the end nearer the found point.
  const bool bA = dDistToSeg(a, found, x) <= 0.05;
  const bool bB = dDistToSeg(b, found, x) <= 0.05;
  if (bA || bB)
    missing = bA && bB ? (a.dDist2D(found) <= b.dDist2D(found) ? a : b) : (bA ? a : b);
  else
    missing = x;
  return true;
}

// Two cases share this function. A fire wall returns the points where the segment enters and
// leaves it; a cutting wall returns one cut point in both outputs. Other walls give 0.
int CRWall::bCutsTruss(const CGPoint& a, const CGPoint& b, CGPoint* pOutA, CGPoint* pOutB) {
  if (!bIsFireWall() && !m_bCutTruss) return 0;
  CGPoint c[4];
  vGetCorners(kLayer, c, 0);
  if (bIsFireWall()) {
    bool bAny = false;
    CGPoint ca;
    CGPoint cb;
    for (int k = 0; k < 4; ++k) {
      CGPoint x;
      if (!bCross(a, b, c[k], c[(k + 1) % 4], x)) continue;
      // ca keeps the crossing nearest a, and cb the one nearest b. For a segment from 0 to 10000
      // and faces at 4000 and 4200 they become 4000 and 4200. bAny must be set after both tests,
      // as it marks the points as not yet filled.
      if (!bAny || a.dDist2D(x) < a.dDist2D(ca)) ca = x;
      if (!bAny || b.dDist2D(x) < b.dDist2D(cb)) cb = x;
      bAny = true;
    }
    // Rejects a segment that merely touches the wall with an end, and one that spans exactly from
    // face to face, since nothing would remain on either side.
    if (!bAny || ca.bSame2D(b) || cb.bSame2D(a) || (ca.bSame2D(a) && cb.bSame2D(b))) return 0;
    if (pOutA) *pOutA = ca;
    if (pOutB) *pOutB = cb;
    return 1;
  }
  CGPoint x;
  if (!bCross(a, b, c[0], c[3], x) && !bCross(a, b, c[1], c[2], x)) return 0;
  // Without outputs the face crossing alone decides; the checks on the cut point below apply only
  // when a point is wanted.
  if (!pOutA && !pOutB) return 1;
  CGPoint cut;
  // The cut lies where the segment's line meets the wall-direction line through this reference
  // point, not on the face that was crossed.
  if (!bIntersectDir(pntFace(0, 0, -1), dGetAngle(), a, ::dGetDirection(a, b), cut)) return 0;
  // A cut on an end of the segment would divide nothing.
  if (cut.bSame2D(a) || cut.bSame2D(b)) return 0;
  if (pOutA) *pOutA = cut;
  if (pOutB) *pOutB = cut;
  return 1;
}

// True when the segment meets exactly one of the two side lines, and meets it nearer a than b. A
// segment passing right through meets both and gives false. Swapping a and b can change the
// answer, so the order of the ends carries meaning.
bool CRWall::bFireWallSplits(const CGPoint& a, const CGPoint& b) const {
  if (!bIsFireWall() || bParallelSegs(a, b, PntStart, PntEnd, 0.005)) return false;
  int nCrossed = 0;
  CGPoint at;
  for (int nSide : {2, 3}) {
    const CGPoint s = pntFace(0, nSide, -1);
    const CGPoint t = pntFace(1, nSide, -1);
    CGPoint x;
    const bool bHit = bIntersectDir(s, dGetAngle(), a, ::dGetDirection(a, b), x) &&
                      (dDistToSeg(x, a, b) < 0.05 || a.dDist2D(x) < 1.0 || b.dDist2D(x) < 1.0);
    (void)t;
    if (bHit) {
      ++nCrossed;
      at = x;
    }
  }
  return nCrossed == 1 && at.dDist2D(a) < at.dDist2D(b);
}

// Unlike nCutLine this only tests for contact and returns no points.
bool CRWall::bCrossesLayers(const CGPoint& a, const CGPoint& b) {
  if (!bCarriesTrusses()) return false;
  for (int k = 0; k < nCountedLayers(); ++k) {
    CGPoint c[4];
    vGetCorners(kLayer, c, k);
    CGPoint x1;
    CGPoint x2;
    const bool b1 = bCross(a, b, c[1], c[2], x1);
    const bool b2 = bCross(a, b, c[0], c[3], x2);
    if (b1 || b2) return true;
    CGPoint l1;
    CGPoint l2;
    // Catches a segment that ends inside a layer without reaching a face. With faces at 0 and 100,
    // a segment from 30 to 60 crosses neither, but its end at 30 lies between the two line
    // intersections.
    if (bIntersectDir(c[1], dGetAngle(), a, ::dGetDirection(a, b), l1) &&
        bIntersectDir(c[0], dGetAngle(), a, ::dGetDirection(a, b), l2) &&
        (dDistToSeg(a, l1, l2) <= 1.0 || dDistToSeg(b, l1, l2) <= 1.0))
      return true;
  }
  return false;
}

// Appends to both arrays in step, so a thickness and its point share the same relative position.
// Only fire walls deliver anything.
bool CRWall::bAddLayerPoints(CRDoubleAr& thick, CGPointArray& pts) const {
  if (!bIsFireWall()) return false;
  for (int k = 0; k < nCountedLayers(); ++k) {
    const double t = m_pWallType->dGetLayerThickness(k);
    thick.Add(t);
    CGPoint p;
    // The direction across the wall depends on nDir: at a wall angle of 0 it is -90 for 1 and 90
    // otherwise.
    const double a = nDir == 1 ? dGetAngle() - 90.0 : dGetAngle() + 90.0;
    // Moves to the middle of the layer: a start of 120 and a thickness of 100 give 120 + 50 = 170.
    vPolarPnt(pntFace(0, 1, k), m_pWallType->dGetLayerStart(k) + t / 2.0, a, p);
    pts.Add(p);
  }
  return true;
}

// Finds how far a line from p towards q may reach at this wall. If no direction or overlap can be
// worked out, the answer is p itself.
CGPoint CRWall::pntGetLimit(const CGPoint& p, const CGPoint& q, bool bFromQ) {
  const CRWallType* t = m_pWallType;
  double dLayers = 0.0;
  if (t)
    for (int i = 0; i < t->rGetLayout().GetSize(); ++i) dLayers += t->rGetLayout()[i];
  if (!t || t->nGetKind() == 1 || std::fabs(t->dGetWidth() - dLayers) <= 0.1) {
    // With no type, with kind 1, or where the layout adds up to the type's width, the limit is put
    // far off on the side of p away from q: p at 0 and q at 1000 give -9999.
    CGPoint out;
    vPolarPnt(p, 9999.0, ::dGetDirection(q, p), out);
    return out;
  }
  const double dir = ::dGetDirection(p, q);
  const double d = std::fabs(dir - dGetAngle());
  // Differences near 180 and 360 are parallel too, as the directions may be opposite or lie either
  // side of the zero angle.
  if (d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005) {
    CGPoint f;
    CGPoint g;
    if (!bCollinearOverlap(p, q, PntStart, PntEnd, f, g)) return p;
    // After the swap f is the overlap end nearer p. For p 0, q 1000 and an overlap from 200 to
    // 500, the free part beyond g (500) exceeds the one before f (200), so f is returned.
    if (g.dDist2D(p) < f.dDist2D(p)) std::swap(f, g);
    return q.dDist2D(g) > p.dDist2D(f) ? f : g;
  }
  const CGPoint from = bFromQ ? q : p.vGetMid(q);
  CGPoint c[4];
  vGetCorners(kWholeWall, c, -1);
  CGPoint best = p;
  double dBest = -1.0;
  // The line is met with both long faces, and the intersection farther from the reference point
  // wins; that point is q or the middle of the segment.
  for (const CGPoint& corner : {c[0], c[1]}) {
    CGPoint x;
    if (!bIntersectDir(p, dir, corner, dGetAngle(), x)) continue;
    const double dd = from.dDist2D(x);
    if (dd > dBest) {
      dBest = dd;
      best = x;
    }
  }
  return best;
}

// Reports on which side of a-b the layer lies when the segment runs on one of its faces: 1 left, 2
// right, 0 for no contact. Reversing the segment swaps 1 and 2.
int CRWall::nFaceContact(const CGPoint& a, const CGPoint& b) {
  for (int k = 0; k < nGetLayerCount(); ++k) {
    CGPoint c[4];
    vGetCorners(kLayer, c, k);
    if (!bParallelSegs(a, b, c[0], c[3], 0.005)) continue;
    const CGLine ab(a, b);
    const auto on = [](const CGPoint& p, const CGPoint& s, const CGPoint& e) { return dDistToSeg(p, s, e) <= 0.05; };
    // One of the two must contain the other: on a face from 0 to 1000 a segment from 200 to 800
    // touches, while 500 to 1500 does not. The side is read from a corner on the opposite face.
    if ((on(c[0], a, b) && on(c[3], a, b)) || (on(a, c[0], c[3]) && on(b, c[0], c[3]))) return ab.bIsLeft(c[1]) ? 1 : 2;
    if ((on(c[1], a, b) && on(c[2], a, b)) || (on(a, c[1], c[2]) && on(b, c[1], c[2]))) return ab.bIsLeft(c[0]) ? 1 : 2;
  }
  return 0;
}

bool CRWall::bAlongInnerFace(const CGPoint& a, const CGPoint& b) {
  if (!bParallelSegs(a, b, PntStart, PntEnd, 0.005)) return false;
  const auto covers = [&](const CGPoint& s, const CGPoint& e) {
    const auto on = [](const CGPoint& p, const CGPoint& s1, const CGPoint& e1) {
      return dDistToSeg(p, s1, e1) <= 0.05;
    };
    return (on(s, a, b) && on(e, a, b)) || (on(a, s, e) && on(b, s, e));
  };
  CGPoint c[4];
  vGetCorners(kWholeWall, c, -1);
  // The wall's own c0-c3 face is ruled out before the layers are searched, because the first layer
  // can share that face; k > 0 below keeps the same rule.
  if (covers(c[0], c[3])) return false;
  if (covers(c[1], c[2])) return true;
  for (int k = 0; k < nGetLayerCount(); ++k) {
    vGetCorners(kLayer, c, k);
    if (covers(c[0], c[3])) return k > 0;
    if (covers(c[1], c[2])) return true;
  }
  return false;
}

double CRWall::dGetTopEdgeLength() const {
  const double l = PntStart.dDist2D(PntEnd);
  // Samples at steps of about one unit, 2500 steps for a length of 2500.7. The minimum of 1 keeps
  // the division below valid for a very short wall.
  const int n = std::max(1, static_cast<int>(l));
  CRWallRoofServices* pRoof = TRService<CRWallRoofServices>::Get();
  double dSum = 0.0;
  CGPoint prev;
  for (int i = 0; i <= n; ++i) {
    const double f = static_cast<double>(i) / n;
    CGPoint p(PntStart.x + (PntEnd.x - PntStart.x) * f, PntStart.y + (PntEnd.y - PntStart.y) * f, 0.0);
    p.z = dGetHeightAt(1, p);
    // Only a wall that takes its height from the roof is lifted here; others keep the height from
    // dGetHeightAt.
    if (bHeightFromRoof() && pRoof) pRoof->bLowestRoofHeight(pGetDoc(), p);
    if (i > 0) dSum += prev.dDist3D(p);
    prev = p;
  }
  return dSum;
}

// Counts the places between the two ends, without the ends themselves: 6000 at 1200 gives 4, and
// 6500 gives 4.42, rounded up to 5. A length below one spacing gives 0.
int nCountBySpacing(double dLength, double dSpacing) {
  if (dSpacing <= 0) return 0;
  const double c = dLength / dSpacing - 1.0;
  if (c < 0) return 0;
  const double r = std::round(c);
  // Absorbs rounding noise, since a quotient of 4.00000001 would otherwise be raised to 5.
  if (std::fabs(c - r) <= 0.0001) return static_cast<int>(r);
  return static_cast<int>(std::ceil(c));
}

// Gives the two points where a segment ending on this wall meets the lines of its long faces.
bool CRWall::bGetEndBearing(const CGPoint& p0, const CGPoint& p1, bool bEnd0, bool bEnd1, double dDist,
                            CGPointArray& out) {
  if (!bCarriesTrusses() || p0.bSame2D(p1)) return false;
  CGPoint c[4];
  vGetCorners(kWholeWall, c, -1);
  CGPointArray footprint;
  for (const CGPoint& p : c) footprint.Add(p);
  const auto near = [&](const CGPoint& p) {
    if (nPntInPoly(p, footprint, 0.05) >= 0) return true;
    for (int k = 0; k < 4; ++k)
      if (dDistToSeg(p, c[k], c[(k + 1) % 4]) <= dDist) return true;
    return false;
  };
  const bool bNear0 = near(p0);
  const bool bNear1 = near(p1);
  // A segment lying on the wall at both ends, or at neither, does not end on it.
  if (bNear0 == bNear1) return false;
  // The end that lies on the wall must also be one the caller allows to bear.
  if ((bNear0 && !bEnd0) || (bNear1 && !bEnd1)) return false;
  const double dDir = ::dGetDirection(p0, p1);
  CGPoint a;
  CGPoint b;
  if (!bIntersectDir(c[1], ::dGetDirection(c[1], c[2]), p0, dDir, a)) return false;
  if (!bIntersectDir(c[0], ::dGetDirection(c[0], c[3]), p0, dDir, b)) return false;
  // Both points share the top height found at a, which keeps the bearing level.
  a.z = b.z = dGetHeightAt(1, a);
  out.Add(a);
  out.Add(b);
  return true;
}

// The segment has to cross the wall's own line, but the post ends are taken on the two faces of
// the first layer.
bool CRWall::bGetPostEnds(const CGPoint& s1, const CGPoint& s2, CGPoint& p, CGPoint& q) {
  CGPoint cross;
  if (!bSegIntersect(s1, s2, PntStart, PntEnd, cross)) return false;
  CGPoint c[4];
  vGetCorners(kLayer, c, 0);
  const double dAlong = ::dGetDirection(s1, s2);
  if (!bIntersectDir(s1, dAlong, c[0], ::dGetDirection(c[0], c[3]), p)) return false;
  if (!bIntersectDir(s1, dAlong, c[1], ::dGetDirection(c[1], c[2]), q)) return false;
  // A layer of no width would give a post of no length.
  return p.dDist2D(q) >= 0.5;
}

void CRWall::vCreateTruss(CRTruss* pModel, CObArray& out) {
  if (!pModel) return;
  if (CRWallTrussServices* pTrusses = TRService<CRWallTrussServices>::Get()) pTrusses->vCreatePost(*this, *pModel, out);
}
