// What a wall tells trusses: where a truss line is cut by the wall.
#include <cmath>

#include "geometry/plane.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

bool bCross(const CGPoint& a, const CGPoint& b, const CGPoint& p, const CGPoint& q, CGPoint& out) {
  return bSegIntersect(a, b, p, q, out);
}

}  // namespace

bool CRWall::bCarriesTrusses() const { return !bOpen && !bIsFireWall() && m_bSupport; }

int CRWall::nCutLine(const CGPoint& a, const CGPoint& b, CGPointArray& pts, bool /*bNeighbours*/, bool bNonSupport) {
  if (bOpen || bIsFireWall() || (m_bSupport != 0) == bNonSupport) return 0;
  int nResult = 0;
  const int nLayers = bNonSupport ? nGetLayerCount() : nCountedLayers();
  for (int k = 0; k < nLayers; ++k) {
    CGPoint c[4];
    vGetCorners(kLayer, c, k);
    if (bParallelSegs(a, b, c[1], c[2], 0.005)) continue;
    CGPoint p1;
    CGPoint p2;
    bool b1 = bCross(a, b, c[1], c[2], p1);
    bool b2 = bCross(a, b, c[0], c[3], p2);
    // A crossing just beyond a segment still counts within 1.
    const auto near = [&](const CGPoint& s, const CGPoint& t, CGPoint& out) {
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
    if (!b1 && !b2) continue;
    if (b1 != b2) {
      // The segment ends inside the layer: its end there is the missing point.
      CGPoint& missing = b1 ? p2 : p1;
      const CGPoint& found = b1 ? p1 : p2;
      const CGPoint& s = b1 ? c[0] : c[1];
      const CGPoint& t = b1 ? c[3] : c[2];
      CGPoint x;
      if (!bIntersectDir(s, ::dGetDirection(s, t), a, ::dGetDirection(a, b), x)) continue;
      missing = dDistToSeg(a, found, x) <= 0.05 ? a : dDistToSeg(b, found, x) <= 0.05 ? b : x;
    }
    p1.z = p2.z = dGetHeightAt(1, p1) + (k == 1 ? m_dCavityZdif : 0.0);
    pts.Add(p1);
    pts.Add(p2);
    nResult = 1;
  }
  return nResult;
}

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
      if (!bAny || a.dDist2D(x) < a.dDist2D(ca)) ca = x;
      if (!bAny || b.dDist2D(x) < b.dDist2D(cb)) cb = x;
      bAny = true;
    }
    if (!bAny || ca.bSame2D(b) || cb.bSame2D(a) || (ca.bSame2D(a) && cb.bSame2D(b))) return 0;
    if (pOutA) *pOutA = ca;
    if (pOutB) *pOutB = cb;
    return 1;
  }
  CGPoint x;
  if (!bCross(a, b, c[0], c[3], x) && !bCross(a, b, c[1], c[2], x)) return 0;
  if (!pOutA && !pOutB) return 1;
  CGPoint cut;
  if (!bIntersectDir(pntFace(0, 0, -1), dGetAngle(), a, ::dGetDirection(a, b), cut)) return 0;
  if (cut.bSame2D(a) || cut.bSame2D(b)) return 0;
  if (pOutA) *pOutA = cut;
  if (pOutB) *pOutB = cut;
  return 1;
}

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
