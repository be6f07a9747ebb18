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
    if (bIntersectDir(c[1], dGetAngle(), a, ::dGetDirection(a, b), l1) &&
        bIntersectDir(c[0], dGetAngle(), a, ::dGetDirection(a, b), l2) &&
        (dDistToSeg(a, l1, l2) <= 1.0 || dDistToSeg(b, l1, l2) <= 1.0))
      return true;
  }
  return false;
}

bool CRWall::bAddLayerPoints(CRDoubleAr& thick, CGPointArray& pts) const {
  if (!bIsFireWall()) return false;
  for (int k = 0; k < nCountedLayers(); ++k) {
    const double t = m_pWallType->dGetLayerThickness(k);
    thick.Add(t);
    CGPoint p;
    const double a = nDir == 1 ? dGetAngle() - 90.0 : dGetAngle() + 90.0;
    vPolarPnt(pntFace(0, 1, k), m_pWallType->dGetLayerStart(k) + t / 2.0, a, p);
    pts.Add(p);
  }
  return true;
}

CGPoint CRWall::pntGetLimit(const CGPoint& p, const CGPoint& q, bool bFromQ) {
  const CRWallType* t = m_pWallType;
  double dLayers = 0.0;
  if (t)
    for (int i = 0; i < t->rGetLayout().GetSize(); ++i) dLayers += t->rGetLayout()[i];
  if (!t || t->nGetKind() == 1 || std::fabs(t->dGetWidth() - dLayers) <= 0.1) {
    CGPoint out;
    vPolarPnt(p, 9999.0, ::dGetDirection(q, p), out);
    return out;
  }
  const double dir = ::dGetDirection(p, q);
  const double d = std::fabs(dir - dGetAngle());
  if (d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005) {
    CGPoint f;
    CGPoint g;
    if (!bCollinearOverlap(p, q, PntStart, PntEnd, f, g)) return p;
    if (g.dDist2D(p) < f.dDist2D(p)) std::swap(f, g);
    return q.dDist2D(g) > p.dDist2D(f) ? f : g;
  }
  const CGPoint from = bFromQ ? q : p.vGetMid(q);
  CGPoint c[4];
  vGetCorners(kWholeWall, c, -1);
  CGPoint best = p;
  double dBest = -1.0;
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

int CRWall::nFaceContact(const CGPoint& a, const CGPoint& b) {
  for (int k = 0; k < nGetLayerCount(); ++k) {
    CGPoint c[4];
    vGetCorners(kLayer, c, k);
    if (!bParallelSegs(a, b, c[0], c[3], 0.005)) continue;
    const CGLine ab(a, b);
    const auto on = [](const CGPoint& p, const CGPoint& s, const CGPoint& e) { return dDistToSeg(p, s, e) <= 0.05; };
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
  const int n = std::max(1, static_cast<int>(l));
  CRWallRoofServices* pRoof = TRService<CRWallRoofServices>::Get();
  double dSum = 0.0;
  CGPoint prev;
  for (int i = 0; i <= n; ++i) {
    const double f = static_cast<double>(i) / n;
    CGPoint p(PntStart.x + (PntEnd.x - PntStart.x) * f, PntStart.y + (PntEnd.y - PntStart.y) * f, 0.0);
    p.z = dGetHeightAt(1, p);
    if (bHeightFromRoof() && pRoof) pRoof->bLowestRoofHeight(p);
    if (i > 0) dSum += prev.dDist3D(p);
    prev = p;
  }
  return dSum;
}

int nCountBySpacing(double dLength, double dSpacing) {
  if (dSpacing <= 0) return 0;
  const double c = dLength / dSpacing - 1.0;
  if (c < 0) return 0;
  const double r = std::round(c);
  if (std::fabs(c - r) <= 0.0001) return static_cast<int>(r);
  return static_cast<int>(std::ceil(c));
}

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
  if ((bNear0 && !bEnd0) || (bNear1 && !bEnd1)) return false;
  const double dDir = ::dGetDirection(p0, p1);
  CGPoint a;
  CGPoint b;
  if (!bIntersectDir(c[1], ::dGetDirection(c[1], c[2]), p0, dDir, a)) return false;
  if (!bIntersectDir(c[0], ::dGetDirection(c[0], c[3]), p0, dDir, b)) return false;
  a.z = b.z = dGetHeightAt(1, a);
  out.Add(a);
  out.Add(b);
  return true;
}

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
