#include "geometry/polygon.h"

#include <cmath>
#include <vector>

#include "geometry/plane.h"

namespace {

// The first test line of the point-in-polygon test; chosen so that it rarely
// meets a corner of a drawn outline.
constexpr double kFirstTestAngle = 10.33;

// The point (or moved copy of it) at which the corner P with predecessor Q and
// successor R stands after both its edges moved by d to their right.
CGPoint vOffsetCorner(const CGPoint& q, const CGPoint& p, const CGPoint& r, double d) {
  const double f = dGetDirection(q, p);
  const double h = dGetDirection(p, r);
  CGPoint qMoved = q;
  CGPoint rMoved = r;
  vPolarPnt(q, d, f - 90.0, qMoved);
  vPolarPnt(r, d, h - 90.0, rMoved);
  // For parallel edges the crossing falls back to the midpoint of the two moved neighbours.
  CGPoint corner = p;
  bIntersectDir(qMoved, f, rMoved, h, corner);
  return corner;
}

}  // namespace

int nPntInPoly(const CGPoint& p, const CGPointArray& polygon, double tol) {
  int nResult = -1;
  if (bPntInPolyAlong(p, polygon, kFirstTestAngle, tol, nResult)) return nResult;
  if (bPntInPolyAlong(p, polygon, dFreeRayAngle(p, polygon), tol, nResult)) return nResult;
  return -1;
}

bool bPntInPolyAlong(const CGPoint& p, const CGPointArray& polygon, double dAngle, double tol, int& nResult) {
  int nCount = 0;
  for (int i = 0; i < polygon.GetSize(); ++i) {
    const CGPoint& a = polygon[i];
    const CGPoint b = polygon.vGetNext(i);
    if (dDistToSeg(p, a, b) < tol) {
      nResult = 0;
      return true;
    }
    CGPoint x;
    if (!bIntersectDir(a, dGetDirection(a, b), p, dAngle, x)) continue;
    if (dDistToSeg(x, a, b) > tol) continue;
    if (bNearBox(x, a, tol) || bNearBox(x, b, tol)) return false;  // through a corner: undecided
    if (p.x > x.x) ++nCount;
  }
  nResult = nCount % 2 == 1 ? 1 : -1;
  return true;
}

double dFreeRayAngle(const CGPoint& p, const CGPointArray& polygon) {
  const int n = polygon.GetSize();
  std::vector<double> folded;
  folded.reserve(static_cast<size_t>(n));
  for (const CGPoint& corner : polygon) folded.push_back(dAngleHalfTurn(dGetDirection(p, corner)));
  for (int i = 0; i < n; ++i) {
    const double dCandidate = 12.0 + i;
    bool bClash = false;
    for (double d : folded) {
      if (std::fabs(d - dCandidate) < 0.05) {
        bClash = true;
        break;
      }
    }
    if (!bClash) return dCandidate;
  }
  return 13.0 + n;
}

bool bIsCounterClockwise(const CGPointArray& polygon) {
  if (polygon.GetSize() < 3) return true;
  const CGPoint& p0 = polygon[0];
  const CGPoint& p1 = polygon[1];
  const double dDir = dGetDirection(p0, p1);
  CGPoint probe = p0.vGetMid(p1);
  vRotateAbout(p0, probe, -dDir, probe);
  probe.y -= 0.1;
  vRotateAbout(p0, probe, dDir, probe);
  return nPntInPoly(probe, polygon, 0.05) != 1;
}

void vReversePolygon(CGPointArray& polygon) {
  const int n = polygon.GetSize();
  for (int j = 1; j <= n / 2; ++j) {
    if (j != n - j) polygon.vSwap(j, n - j);
  }
}

void vOffsetPolygon(const CGPointArray& polygon, double d, CGPointArray& result) {
  for (int i = 0; i < polygon.GetSize(); ++i) {
    result.Add(vOffsetCorner(polygon.vGetPrev(i), polygon[i], polygon.vGetNext(i), d));
  }
}

void vOffsetPolyline(const CGPointArray& polyline, double d, CGPointArray& result) {
  const int n = polyline.GetSize();
  for (int i = 0; i < n; ++i) {
    const CGPoint& p = polyline[i];
    CGPoint moved = p;
    if (i == 0) {
      vPolarPnt(p, d, dGetDirection(p, polyline.vGetNext(i)) - 90.0, moved);
    } else if (i == n - 1) {
      vPolarPnt(p, d, dGetDirection(polyline.vGetPrev(i), p) - 90.0, moved);
    } else {
      moved = vOffsetCorner(polyline.vGetPrev(i), p, polyline.vGetNext(i), d);
    }
    result.Add(moved);
  }
}

bool bInsideQuad(std::span<const CGPoint, 4> quad, const CGPoint& p) {
  for (size_t i = 0; i < 4; ++i) {
    if (CGLine(quad[i], quad[(i + 1) % 4]).bIsLeft(p)) return false;
  }
  return true;
}

bool bSegCrossesQuad(std::span<const CGPoint, 4> quad, const CGLine& line) {
  for (size_t i = 0; i < 4; ++i) {
    const CGLine edge(quad[i], quad[(i + 1) % 4]);
    CGPoint x;
    if (!edge.bParallel(line) && edge.bCrossing(line, x)) return true;
  }
  return false;
}

bool bQuadsOverlap(std::span<const CGPoint, 4> quadA, std::span<const CGPoint, 4> quadB) {
  for (size_t i = 0; i < 4; ++i) {
    if (bSegCrossesQuad(quadA, CGLine(quadB[i], quadB[(i + 1) % 4]))) return true;
  }
  for (const CGPoint& b : quadB) {
    if (bInsideQuad(quadA, b)) return true;
  }
  for (const CGPoint& a : quadA) {
    if (bInsideQuad(quadB, a)) return true;
  }
  return false;
}
