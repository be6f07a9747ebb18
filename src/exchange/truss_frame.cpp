/*
 * Turns plan points by minus the truss angle about a chosen point, so that "along the truss"
 * becomes plain x and "farther out" a comparison of two numbers. The outer end functions choose an
 * outline point this way, then carry it square onto a line in the truss direction. bToTrussFrame
 * applies the same turn to a list, and vMergeBearings compares pairs that already lie in that
 * frame, ordered by x.
 */
#include "exchange/truss_frame.h"

#include <cmath>

#include "geometry/plane.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// The outline point farthest out at an end, seen from q along the truss.
CGPoint pntOutermost(const CRTruss& t, const CGPoint& q, int nEnd) {
  CGPoint pnts[6];
  const int n = t.nGetOutlinePoints(pnts);
  if (n <= 0) return q;
  const double a = t.dGetAngle();
  CGPoint kept = pnts[0];
  CGPoint r;
  vRotateAbout(q, pnts[0], -a, r);
  double dBest = r.x;
  for (int i = 1; i < n; ++i) {
    vRotateAbout(q, pnts[i], -a, r);
    // Strict comparisons keep the earliest of equally far points.
    if (nEnd == 1 ? r.x > dBest : r.x < dBest) {
      dBest = r.x;
      kept = pnts[i];
    }
  }
  return kept;
}

CGPoint pntOnLineAcross(const CGPoint& q, double dAngle, const CGPoint& p) {
  CGPoint x;
  // The foot of p on the line through q: with q (0, 0), angle 0 and p (5, 3) it is (5, 0).
  if (!bIntersectDir(q, dAngle, p, dAngle + 90, x)) return q;
  x.z = q.z;
  return x;
}

}  // namespace

CGPoint pntGetOuterEnd(const CRTruss& t, int nEnd) {
  const CGPoint q = t.pntGetSideEnd(-1, nEnd, t.m_nRefLine);
  return pntOnLineAcross(q, t.dGetAngle(), pntOutermost(t, q, nEnd));
}

CGPoint pntGetOuterEndOnSide(const CRTruss& t, int nEnd, int nSide) {
  const CGPoint q = t.pntGetSideEnd(-1, nEnd, nSide < 0 ? t.m_nRefLine : nSide);
  const CGPoint kept = t.bEndAtLink(nEnd) ? t.m_pntEnd[nEnd & 1] : pntOutermost(t, q, nEnd);
  return pntOnLineAcross(q, t.dGetAngle(), kept);
}

CRTruss* pGetEnd1Valley(const CRTruss& t) {
  const short nType = t.nGetLinkType(1);
  if (nType != 2 && nType != 3) return nullptr;
  auto* p = dynamic_cast<CRTruss*>(t.pGetLink(1));
  if (!p) return nullptr;
  const bool bValley = CRTrussKind(p).bIsSub2Of0or5();
  return bValley ? p : nullptr;
}

bool bToTrussFrame(const CRTruss& t, const CGPoint& start, const CGPoint& end, CGPointArray& pnts) {
  const double a = t.dGetAngle();
  for (int i = 0; i < pnts.GetSize(); ++i) {
    CGPoint r;
    vRotateAbout(start, pnts[i], -a, r);
    r.z = pnts[i].z;
    if (r.x < start.x - 1 || r.x > end.x + 1) return false;
    pnts[i] = r;
  }
  // Later x comparisons rely on this order; a last point without a partner is turned but not
  // ordered.
  for (int i = 0; i + 1 < pnts.GetSize(); i += 2)
    if (pnts[i + 1].x < pnts[i].x) pnts.vSwap(i, i + 1);
  return true;
}

void vMergeBearings(const CRTruss& t, CGPointArray& newPairs, CGPointArray& collected, std::vector<double>* pReals1,
                    std::vector<double>* pReals2, std::vector<int>* pFlags) {
  const double dOffset = t.m_dExtraLength;
  // Both loops run backwards, so a removal shifts only pairs already visited.
  for (int i = newPairs.GetSize() / 2 - 1; i >= 0; --i) {
    // The offset goes into these copies only; a new pair that survives keeps its x without it.
    const double ax = newPairs[2 * i].x + dOffset;
    const double bx = newPairs[2 * i + 1].x + dOffset;
    const double az = newPairs[2 * i].z;
    for (int j = collected.GetSize() / 2 - 1; j >= 0; --j) {
      const CGPoint& c = collected[2 * j];
      const CGPoint& d = collected[2 * j + 1];
      if (std::fabs(az - c.z) > 50) continue;
      // With the slack of 1, new 100 to 200 counts as inside collected 100.5 to 199.5. Of two
      // nearly equal pairs the collected one stays, since this test comes first.
      if (ax > c.x - 1 && bx < d.x + 1) {
        newPairs.RemoveAt(2 * i, 2);
        break;
      }
      if (c.x > ax - 1 && d.x < bx + 1) {
        collected.RemoveAt(2 * j, 2);
        // The lists run parallel to the collected pairs, one entry a pair, so entry j must go with
        // pair j.
        const auto drop = [j](auto* pList) {
          if (pList && static_cast<size_t>(j) < pList->size()) pList->erase(pList->begin() + j);
        };
        drop(pReals1);
        drop(pReals2);
        drop(pFlags);
      }
    }
  }
}
