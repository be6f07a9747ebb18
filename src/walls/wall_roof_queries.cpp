// Face queries a roof needs of a wall under it: which face is nearest, and
// where a line crosses the faces first.
#include "geometry/line.h"
#include "geometry/plane.h"
#include "walls/wall.h"

void CRWall::vNearestFaceCorners(const CGPoint& p, CGPoint& outStart, CGPoint& outEnd) {
  // A negative value means that no face has been measured yet; without a counted layer both
  // outputs stay as the caller passed them.
  double dBest = -1.0;
  for (int k = 0; k < nCountedLayers(); ++k) {
    CGPoint c[4];
    vGetCorners(kLayer, c, k);
    // Corners 0 and 3 bound one long face and 1 and 2 the other, both running from wall start to
    // wall end.
    const CGPoint faces[2][2] = {{c[0], c[3]}, {c[1], c[2]}};
    for (const auto& f : faces) {
      const double d = CGLine(f[0], f[1]).dDistToSeg(p);
      if (dBest < 0 || d < dBest) {
        dBest = d;
        outStart = f[0];
        outEnd = f[1];
      }
    }
  }
}

bool CRWall::bNearestFaceHit(const CGPoint& a, const CGPoint& b, int nMode, CGPoint& out) {
  int nFrom = 0;
  int nTo = 0;
  vGetLayerRange(nMode, nFrom, nTo);
  double dBest = -1.0;
  for (int k = nFrom; k < nTo; ++k) {
    CGPoint c[4];
    vGetCorners(nMode, c, k);
    const CGPoint faces[2][2] = {{c[0], c[3]}, {c[1], c[2]}};
    for (const auto& f : faces) {
      CGPoint x;
      if (!bSegIntersect(a, b, f[0], f[1], x)) continue;
      // Nearness is measured from a, so swapping a and b can pick another face; out is written
      // only when something is hit.
      const double d = a.dDist2D(x);
      if (dBest < 0 || d < dBest) {
        dBest = d;
        out = x;
      }
    }
  }
  return dBest >= 0;
}
