// Which trusses a load area loads, and the piece of the area each carries.
// The coverage of a truss is the part of its line inside the area. Its strip
// is built station by station along the truss: the perpendicular at each
// station is cut by the area's outline and by the boundaries half-way to the
// other covered trusses (points equally far from this truss's line and the
// neighbour), so that every point of the area goes to the nearest truss.
#include <algorithm>
#include <cmath>

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "marks/design_supports.h"
#include "model/draw_context.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_small_ops.h"
#include "walls/wall.h"

namespace {

// In degrees. It decides both whether a polygon edge runs along a line and whether a neighbour
// counts as parallel to the truss.
constexpr double kStripParallelTolerance = 0.005;
// Polygon edges this near the line count as lying on it.
constexpr double kEdgeReach = 0.49;
// Points this near in x and y are the same point.
constexpr double kSame = 0.5;
// A coverage must overlap the outer line by more than this.
constexpr double kMinCoverage = 0.9;

// A plan direction. Dir makes it a unit vector, and Along and At depend on that: their parameter
// is then a true distance from the base point.
struct CDir {
  double x, y;
};
CDir Dir(double dAngle) { return {std::cos(dDegToRad(dAngle)), std::sin(dDegToRad(dAngle))}; }
CGPoint At(const CGPoint& p, const CDir& d, double t) { return CGPoint(p.x + d.x * t, p.y + d.y * t, p.z); }
// Signed distance from p to the projection of q, negative behind p. With p (0,0) and q (30,40),
// direction (1,0) gives 30 and (0,1) gives 40; with a normal as direction it is the signed
// distance from a line.
double Along(const CGPoint& p, const CDir& d, const CGPoint& q) { return (q.x - p.x) * d.x + (q.y - p.y) * d.y; }
// x and y are compared separately, so two points 0.5 apart in both still count as the same. The
// relation does not chain: a may match b and b match c while a and c differ.
bool bSamePnt(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) <= kSame && std::fabs(a.y - b.y) <= kSame;
}

// The foot of p on the infinite line a-b (with p's height); false when the line has no direction.
bool bFootOnLine(const CGPoint& a, const CGPoint& b, const CGPoint& p, CGPoint& out) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= 0) return false;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / d2;
  out = CGPoint(a.x + t * dx, a.y + t * dy, p.z);
  return true;
}
// The foot lies within the segment.
bool bFootOnSeg(const CGPoint& a, const CGPoint& b, const CGPoint& p, CGPoint& out) {
  if (!bFootOnLine(a, b, p, out)) return false;
  const double len = a.dDist2D(b);
  // The foot is measured from a along the segment; the 1e-9 at both ends keeps a foot that
  // rounding pushed just past an end.
  const double t = Along(a, Dir(dGetDirection(a, b)), out);
  return t >= -1e-9 && t <= len + 1e-9;
}

// Even-odd test of a point against the polygon.
bool bInsidePolygon(const CGPointArray& poly, const CGPoint& p) {
  bool bIn = false;
  const int n = poly.GetSize();
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const CGPoint& a = poly[i];
    const CGPoint& b = poly[j];
    // The test y > p.y puts a vertex at p's height on one side only, so an outline passing through
    // it is not counted twice. Horizontal edges fail the first condition, which also keeps the
    // division from meeting a zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) bIn = !bIn;
  }
  return bIn;
}

// The line's plan points on the infinite line through the truss's outer line.
CGLine lnOuter(const CRTruss& t) { return lnOuterLineOf(t); }

// Kinds of trusses that take area loads.
bool bTakesAreaLoad(const CRTruss& t) {
  // Negative main types are accepted as well as those above the wall panel; a spandrel takes load
  // with subtype 1 alone.
  const int m = t.m_nMainType;
  return m == kMainTypeCommon || m == kMainTypeBeam || m == kMainTypeInfill || m == kMainTypeJoist || m < 0 ||
         m > kMainTypeWallPanel || (m == kMainTypeSpandrel && t.m_nSubType == 1);
}

// Whether the points of a boundary list are a collapse: exactly two, the same.
bool bCollapse(const std::vector<CGPoint>& k) { return k.size() == 2 && bSamePnt(k[0], k[1]); }

}  // namespace

void vGetInsideStretches(const CGPointArray& poly, const CGPoint& p, double dAngle, bool bEdges,
                         std::vector<CGLine>& out) {
  out.clear();
  const int n = poly.GetSize();
  if (n < 3) return;
  const CDir d = Dir(dAngle);
  const CDir nrm{-d.y, d.x};
  // Each place where the outline meets the line is kept as a distance from p. Between two
  // neighbouring breaks the line is wholly inside or wholly outside, so testing the midpoint
  // settles the piece. For a square from 0 to 100 and p (-20,50) at angle 0 the breaks are 20 and
  // 120; the midpoint 70 is the point (50,50), inside, so the stretch runs from x 0 to 100.
  std::vector<double> breaks;
  std::vector<std::pair<double, double>> onEdges;
  for (int i = 0; i < n; ++i) {
    const CGPoint& a = poly[i];
    const CGPoint& b = poly[(i + 1) % n];
    const double ha = Along(p, nrm, a);
    const double hb = Along(p, nrm, b);
    const bool bAlong = !a.bSame2D(b) && bParallel(dGetDirection(a, b), dAngle, kStripParallelTolerance) &&
                        std::fabs(ha) <= kEdgeReach && std::fabs(hb) <= kEdgeReach;
    // An edge lying on the line has no single crossing, so both its ends become breaks. Its
    // midpoint could fall on either side in the even-odd test, which is why the edge's range is
    // remembered when bEdges is set.
    if (bAlong) {
      const double ta = Along(p, d, a);
      const double tb = Along(p, d, b);
      breaks.push_back(ta);
      breaks.push_back(tb);
      if (bEdges) onEdges.emplace_back(std::min(ta, tb), std::max(ta, tb));
      continue;
    }
    // Equal heights would divide by zero below. A vertex exactly on the line is reported by both
    // of its edges; the gap test after sorting skips the empty piece between the two breaks.
    if ((ha > 0 && hb > 0) || (ha < 0 && hb < 0) || ha == hb) continue;
    const double s = ha / (ha - hb);
    breaks.push_back(Along(p, d, CGPoint(a.x + s * (b.x - a.x), a.y + s * (b.y - a.y))));
  }
  std::sort(breaks.begin(), breaks.end());
  bool bOpen = false;
  double dStart = 0;
  for (size_t k = 0; k + 1 < breaks.size(); ++k) {
    const double t0 = breaks[k];
    const double t1 = breaks[k + 1];
    if (t1 - t0 <= 1e-9) continue;
    const double mid = (t0 + t1) / 2;
    bool bIn = bInsidePolygon(poly, At(p, d, mid));
    for (const auto& e : onEdges) bIn = bIn || (mid >= e.first && mid <= e.second);
    // A stretch stays open across adjoining inside pieces, so a break in the middle of the area
    // does not split it; it closes at the start of the first outside piece.
    if (bIn && !bOpen) {
      bOpen = true;
      dStart = t0;
    } else if (!bIn && bOpen) {
      bOpen = false;
      out.emplace_back(At(p, d, dStart), At(p, d, t0));
    }
  }
  if (bOpen) out.emplace_back(At(p, d, dStart), At(p, d, breaks.back()));
}

bool bGetExtentAlong(const CGPointArray& poly, double dAngle, CGLine& out) {
  if (poly.GetSize() == 0) return false;
  const CDir d = Dir(dAngle);
  // Vertex 0 projects to 0 itself, so starting both limits at 0 adds nothing to the range.
  double lo = 0;
  double hi = 0;
  for (int i = 0; i < poly.GetSize(); ++i) {
    const double t = Along(poly[0], d, poly[i]);
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  out = CGLine(At(poly[0], d, lo), At(poly[0], d, hi));
  return true;
}

std::unique_ptr<std::vector<CGLine>> CRLoadArea::pCalcCoverage(const CRTruss& truss) const {
  const CGLine L = lnOuter(truss);
  const double dDir = L.dGetDirection();
  std::vector<CGLine> stretches;
  vGetInsideStretches(m_aVertices, L.m_pntStart, dDir, true, stretches);
  const CDir d = Dir(dDir);
  const double len = L.dLength2D();
  // One sufficient overlap is enough, and then all stretches are returned uncut, including parts
  // beyond the truss. With an outer line of 5000 and a stretch from -2000 to 300, the overlap is
  // 300 - 0 = 300, so the truss is covered.
  bool bAny = false;
  for (const CGLine& s : stretches) {
    const double a = Along(L.m_pntStart, d, s.m_pntStart);
    const double b = Along(L.m_pntStart, d, s.m_pntEnd);
    if (std::min(std::max(a, b), len) - std::max(std::min(a, b), 0.0) > kMinCoverage) bAny = true;
  }
  if (!bAny) return nullptr;
  return std::make_unique<std::vector<CGLine>>(std::move(stretches));
}

// The span may reach past both ends of the truss, because the area beyond them is carried too. An
// area without vertices gives a span of zero length at the outer line's start.
CGLine CRLoadArea::lnGetSpan(const CGLine& outer) const {
  if (m_aVertices.GetSize() == 0) return CGLine(outer.m_pntStart, outer.m_pntStart);
  const double dDir = outer.dGetDirection();
  CGPoint lo;
  CGPoint hi;
  double tLo = 0;
  double tHi = 0;
  for (int i = 0; i < m_aVertices.GetSize(); ++i) {
    CGPoint f;
    if (!bFootOnLine(outer.m_pntStart, outer.m_pntEnd, m_aVertices[i], f)) f = outer.m_pntStart;
    const double t = dProjectOnDir(outer.m_pntStart, dDir, f);
    if (i == 0 || t < tLo) {
      tLo = t;
      lo = f;
    }
    if (i == 0 || t > tHi) {
      tHi = t;
      hi = f;
    }
  }
  return CGLine(lo, hi);
}

void CRLoadArea::vGetStations(const CGLine& span, const CGLine& outer, CGPointArray& out) const {
  const CGPoint s0 = span.m_pntStart;
  const double dDir = span.dGetDirection();
  const CDir d = Dir(dDir);
  const double len = span.dLength2D();
  std::vector<CGLine> stretches;
  vGetInsideStretches(m_aVertices, s0, dDir, true, stretches);
  const double la = Along(s0, d, outer.m_pntStart);
  const double lb = Along(s0, d, outer.m_pntEnd);
  std::vector<double> breaks;
  for (const CGLine& s : stretches) {
    const double a = Along(s0, d, s.m_pntStart);
    const double b = Along(s0, d, s.m_pntEnd);
    // Breaks are limited to the outer line, so a stretch that runs past a truss end puts a break
    // at that end. This is where vGetTrussLoads changes from line loads to point loads.
    const double lo = std::max(std::min(a, b), std::min(la, lb));
    const double hi = std::min(std::max(a, b), std::max(la, lb));
    if (hi <= lo) continue;
    breaks.push_back(lo);
    breaks.push_back(hi);
  }
  // A step of nothing would never reach the span's end: such an area gets
  // stations at the ends of the span and of its stretches only.
  // A step tiny beside a huge span (a damaged file) would make stations
  // without end: the step grows so that no span has more than a bounded count.
  constexpr double kMaxStations = 10000;
  // For a span of 5000, a step of 100 stays 100 and a step of 0 becomes 5000. For a span of
  // 5000000 the step of 100 grows to 500, which is 5000000 / 10000.
  const double dStep = std::max(m_dStep > 0.1 ? m_dStep : std::max(len, 1.0), len / kMaxStations);
  const auto add = [&](double t) {
    CGPoint p = At(s0, d, t);
    p.z = s0.z;
    out.Add(p);
  };
  double m = 0;
  // Stopping within 0.1 of the end leaves the last station to the line after the loop, so the end
  // is not entered twice.
  while (m < len && std::fabs(m - len) > 0.1) {
    add(m);
    const double f = m + dStep;
    // Past the precision of the span's length a step adds nothing.
    if (!(f > m)) break;
    // A break goes between two regular stations when it is more than 0.1 from both, and at most
    // one is taken per step. The regular grid is not shifted by it: with step 100 and a break at
    // 250 the stations are 200, 250, 300.
    for (double b : breaks)
      if (b >= m && std::fabs(b - m) > 0.1 && b <= f && std::fabs(b - f) > 0.1) {
        if (b > 0) add(b);
        break;
      }
    m = f;
  }
  if (out.GetSize() == 0 || !bSamePnt(out[out.GetSize() - 1], span.m_pntEnd)) out.Add(span.m_pntEnd);
}

namespace {

// The point on the ray (through P at angle n) equally far from U and Q.
bool bEquidistant(const CGPoint& P, double n, const CGPoint& U, const CGPoint& Q, CGPoint& out) {
  // The points equally far from U and Q form their perpendicular bisector, which the ray is cut
  // with below. Coinciding points have no bisector, so the foot of U on the ray stands in; a
  // bisector parallel to the ray gives no single point and the result is false.
  if (bSamePnt(U, Q)) {
    const CDir d = Dir(n);
    out = At(P, d, Along(P, d, U));
    return true;
  }
  const CGPoint M((U.x + Q.x) / 2, (U.y + Q.y) / 2, P.z);
  if (bParallel(dGetDirection(U, Q) + 90, n, 1e-9)) return false;
  if (!bIntersectDir(P, n, M, dGetDirection(U, Q) + 90, out)) return false;
  out.z = P.z;
  return true;
}

double dDistSeg(const CGLine& T, const CGPoint& p) { return T.dDistToSeg(p); }

// The points on the ray equally far from Q and from the neighbour T.
std::vector<CGPoint> BoundaryPoints(const CGPoint& P, double a, const CGPoint& Q, const CGLine& T) {
  // P is the station, a the truss's angle and Q the point of the truss's loaded piece nearest to
  // P; Q differs from P beyond the truss's ends. An empty result means that this neighbour sets no
  // limit, two equal points mean collapse, and other points are limits for vCalcStrip to apply.
  const double n = a + 90;
  const CGPoint& T0 = T.m_pntStart;
  const CGPoint& T1 = T.m_pntEnd;
  const double dT = dGetDirection(T0, T1);
  const bool bParallelT = bParallel(dT, a + 180, kStripParallelTolerance);
  const bool bPisQ = bSamePnt(P, Q);
  if (bParallelT) {
    // With the station on the truss and a parallel neighbour opposite, the boundary is half-way to
    // the foot: a neighbour 600 away gives a point 300 from P. A foot that coincides with P means
    // the neighbour lies on the same line there, and no limit is set.
    if (bPisQ) {
      CGPoint H;
      bool bH = bFootOnSeg(T0, T1, Q, H);
      if (!bH && bFootOnLine(T0, T1, Q, H)) bH = bSamePnt(H, T0) || bSamePnt(H, T1);
      if (bH) {
        if (bSamePnt(P, H)) return {};
        return {CGPoint((H.x + Q.x) / 2, (H.y + Q.y) / 2, P.z)};
      }
    } else if (dDistToLine(T0, T1, P) <= 0.1) {
      // The neighbour continues the truss's own line and P lies in the gap between them. With Q at
      // 0 and the neighbour's near end at 1000, a station at 600 is past the middle, 500, and
      // collapses; one at 400 goes on to the tests below.
      const CGPoint Z = T0.dDist2D(Q) <= T1.dDist2D(Q) ? T0 : T1;
      CGPoint C;
      if (bCutSegByDir(Q, Z, P, n, C) && Q.dDist2D(Z) / 2 < C.dDist2D(Q) - 0.0005) return {P, P};
    }
  }
  std::vector<CGPoint> cand;
  // A point equally far from Q and an end of T is kept only if no other part of T is clearly
  // nearer, that is, if the end really is T's closest point.
  for (const CGPoint& U : {T0, T1}) {
    CGPoint k;
    if (bEquidistant(P, n, U, Q, k) && dDistSeg(T, k) + 0.1 >= k.dDist2D(Q)) cand.push_back(k);
  }
  const auto addUnique = [&](const CGPoint& k) {
    for (const CGPoint& c : cand)
      if (bSamePnt(c, k)) return;
    cand.push_back(k);
  };
  if (!bPisQ || bParallelT) {
    // The parabola with focus Q and directrix T met by the ray.
    const CDir u = Dir(n);
    const double len = T0.dDist2D(T1);
    std::vector<CGPoint> pts;
    if (len > 0) {
      const CDir nt{-(T1.y - T0.y) / len, (T1.x - T0.x) / len};
      // At distance s along the ray, the signed distance to T's line is k + m*s and the squared
      // distance to Q is s*s + 2*uw*s + |w|^2; setting the squares equal gives A, B and Cc. With P
      // (100,0), Q (0,0), an upward ray and T along y = 600: k = -600, m = 1, A = 0, B = -1200, Cc
      // = 350000, so s is about 291.7, and both distances are about 308.3.
      const double k = (P.x - T0.x) * nt.x + (P.y - T0.y) * nt.y;
      const double m = u.x * nt.x + u.y * nt.y;
      const double wx = P.x - Q.x;
      const double wy = P.y - Q.y;
      const double uw = u.x * wx + u.y * wy;
      const double A = m * m - 1;
      const double B = 2 * k * m - 2 * uw;
      const double Cc = k * k - (wx * wx + wy * wy);
      // A ray perpendicular to T has m of 1 or -1, the square term vanishes, and one meeting point
      // is left.
      if (std::fabs(A) < 1e-12) {
        if (std::fabs(B) > 1e-12) pts.push_back(At(P, u, -Cc / B));
      } else {
        double disc = B * B - 4 * A * Cc;
        // Rounding can push a tangent ray's discriminant slightly below zero; taking it as zero
        // keeps the double root.
        if (std::fabs(disc) <= 0.001) disc = 0;
        if (disc >= 0) {
          const double r = std::sqrt(disc);
          pts.push_back(At(P, u, (-B + r) / (2 * A)));
          pts.push_back(At(P, u, (-B - r) / (2 * A)));
        }
      }
      for (CGPoint& x : pts) {
        CGPoint f;
        if (std::fabs(dDistToLine(T0, T1, x) - x.dDist2D(Q)) >= 0.1 && bFootOnLine(T0, T1, x, f))
          x = CGPoint((x.x + f.x) / 2, (x.y + f.y) / 2, P.z);
      }
    }
    if (pts.empty()) {
      // A ray that misses the parabola lies wholly nearer to T's line than to Q. If P is also
      // opposite T or at one of its ends, the neighbour takes the station.
      CGPoint f;
      if (bFootOnSeg(T0, T1, P, f) || bSamePnt(P, T0) || bSamePnt(P, T1)) return {P, P};
    } else if (pts.size() == 2 && bSamePnt(pts[0], pts[1])) {
      return pts;
    } else {
      for (const CGPoint& x : pts) addUnique(x);
    }
  } else {
    CGPoint H;
    // P lies on the truss and T is not parallel, so the boundary is a bisector of the angle at H,
    // where T itself crosses the truss's line. With the truss at 0 and T at 30 degrees, n + 90 is
    // 180, giving b1 = 105 and b2 = 195, the two perpendicular bisectors; 195 is the same line as
    // 15.
    if (bCutSegByDir(T0, T1, P, n + 90, H)) {
      const double b1 = (dT + n + 90) / 2;
      const double b2 = (dT + 180 + n + 90) / 2;
      CGPoint C1;
      CGPoint C2;
      const bool b1ok = bIntersectDir(P, n, H, b1, C1);
      const bool b2ok = bIntersectDir(P, n, H, b2, C2);
      CGPoint f;
      if (b1ok && bFootOnSeg(T0, T1, C1, f)) addUnique(C1);
      if (b2ok && bFootOnSeg(T0, T1, C2, f)) {
        if (b1ok && bSamePnt(C1, C2)) return {C1, C2};
        addUnique(C2);
      }
    }
  }
  // The candidates come partly from T's infinite line, so each is checked against the segment
  // itself; a point that is equally far only from T's extension falls out here.
  std::vector<CGPoint> out;
  for (const CGPoint& c : cand)
    if (std::fabs(c.dDist2D(Q) - dDistSeg(T, c)) < 0.1) out.push_back(c);
  return out;
}

}  // namespace

void CRLoadArea::vCalcStrip(const CGLine& span, const CRTruss& truss, const std::vector<const CRTruss*>& neighbours,
                            CGPointArray& left, CGPointArray& right) const {
  const double a = truss.dGetAngle();
  const double n = a + 90;
  const CGLine L = lnOuter(truss);
  // Each station adds one point to both left and right, so equal indices belong together;
  // vGetTrussLoads and the drawing rely on it. A station that gets no width adds the same point
  // twice.
  CGPointArray stations;
  vGetStations(span, L, stations);
  // The part of the span on the outer line.
  CGLine B = span;
  {
    const CDir d = Dir(span.dGetDirection());
    const double la = Along(span.m_pntStart, d, L.m_pntStart);
    const double lb = Along(span.m_pntStart, d, L.m_pntEnd);
    const double lo = std::max(0.0, std::min(la, lb));
    const double hi = std::min(span.dLength2D(), std::max(la, lb));
    // Without any overlap B stays the whole span, and a station on it is then its own nearest
    // point.
    if (hi > lo) B = CGLine(At(span.m_pntStart, d, lo), At(span.m_pntStart, d, hi));
  }
  std::vector<CGLine> neighbourLines;
  for (const CRTruss* N : neighbours) neighbourLines.push_back(lnOuter(*N));
  for (int s = 0; s < stations.GetSize(); ++s) {
    const CGPoint P = stations[s];
    std::vector<CGLine> inside;
    vGetInsideStretches(m_aVertices, P, n, true, inside);
    if (inside.empty()) {
      left.Add(P);
      right.Add(P);
      continue;
    }
    CGLine X;
    // R and E start at the farthest reach of the outline on either side of the truss, E along n
    // and R against it. Neighbours then pull them in, and the outline clips them last.
    bGetExtentAlong(m_aVertices, n, X);
    CGPoint R;
    CGPoint E;
    if (!bIntersectDir(P, n, X.m_pntStart, n + 90, R)) R = P;
    if (!bIntersectDir(P, n, X.m_pntEnd, n + 90, E)) E = P;
    R.z = E.z = P.z;
    CGPoint Q = P;
    // Past the loaded piece the truss is represented by the nearer end of B, so distances to
    // neighbours are measured from a point the truss really has.
    if (B.dDistToSeg(P) > 0.05) Q = B.dPosOf(P) < 0 ? B.m_pntStart : B.m_pntEnd;

    bool bCollapsed = false;
    for (const CGLine& T : neighbourLines) {
      const std::vector<CGPoint> K = BoundaryPoints(P, a, Q, T);
      if (bCollapse(K)) {
        bCollapsed = true;
        break;
      }
      for (const CGPoint& k : K) {
        // A probe one unit beyond k along n shows which side the neighbour owns: nearer to T, E
        // comes back to k, otherwise R moves up to k. f is k's distance from E towards R. With E
        // at 1000, R at -1000 and a neighbour at 600, k is 300; at 301 the distances are 301 and
        // 299, f is 700, and E becomes 300. A k beyond the opposite end means the whole width is
        // the neighbour's.
        const CGPoint V = At(k, Dir(n), 1);
        const double c = T.dDistToSeg(V);
        const double dq = Q.dDist2D(V);
        const double f = dProjectOnDir(E, dGetDirection(E, R), k);
        const double w = E.dDist2D(R);
        if (dq > c) {
          if (w < f) {
            bCollapsed = true;
            break;
          }
          if (f > 0) E = CGPoint(k.x, k.y, P.z);
        } else {
          if (f < 0) {
            bCollapsed = true;
            break;
          }
          if (w > f) R = CGPoint(k.x, k.y, P.z);
        }
      }
      if (bCollapsed) break;
    }
    if (bCollapsed) E = R = P;

    // Clipped to the area: the last inside stretch the segment meets.
    bool bFound = false;
    {
      const CDir d = Dir(n);
      // te and tr are taken before the loop, so each stretch is tested against the unclipped
      // segment although E and R are overwritten inside it.
      const double te = Along(P, d, E);
      const double tr = Along(P, d, R);
      for (const CGLine& st : inside) {
        const double a0 = Along(P, d, st.m_pntStart);
        const double a1 = Along(P, d, st.m_pntEnd);
        const double lo = std::max(std::min(a0, a1), std::min(te, tr));
        const double hi = std::min(std::max(a0, a1), std::max(te, tr));
        if (hi < lo) continue;
        bFound = true;
        // Running the same way as E to R.
        E = At(P, d, te >= tr ? hi : lo);
        R = At(P, d, te >= tr ? lo : hi);
      }
    }
    if (!bFound) E = R = P;
    left.Add(E);
    right.Add(R);
  }
}

void CRLoadArea::vGetStrip(const CRTruss& truss, CGPointArray& left, CGPointArray& right) const {
  std::vector<const CRTruss*> neighbours;
  // The neighbours come from m_mapCoverage, so vUpdate must have run since the trusses or the area
  // last changed.
  vGetNeighbourTrusses(&truss, neighbours);
  vCalcStrip(lnGetSpan(lnOuter(truss)), truss, neighbours, left, right);
}

bool CRLoadArea::bIsExcluded(const CRTruss* pTruss) const {
  for (int i = 0; i < m_aExcluded.GetSize(); ++i)
    if (m_aExcluded[i] == pTruss) return true;
  return false;
}

bool CRLoadArea::bCanExclude() const {
  // Comparing counts is enough because vUpdate drops exclusions that are no longer covered. The
  // result is false when nothing is covered or everything covered is already excluded.
  return !m_mapCoverage.empty() && static_cast<int>(m_mapCoverage.size()) != m_aExcluded.GetSize();
}

void CRLoadArea::vGetIncludedTrusses(std::vector<const CRTruss*>& out) const {
  // In the order of the document's trusses, whatever the map's order.
  for (const auto& [pTruss, stretches] : m_mapCoverage)
    if (!bIsExcluded(pTruss)) out.push_back(pTruss);
  // The map is ordered by address, which can differ from run to run. The document's order replaces
  // it only if every collected truss was found there; otherwise the map's order stays. The list
  // passed in should be empty, since the reordering covers all its entries.
  if (const CVogDoc* pDoc = pDocOf(*this); pDoc && const_cast<CVogDoc*>(pDoc)->pGetTrussAr()) {
    const CObArray& all = *const_cast<CVogDoc*>(pDoc)->pGetTrussAr();
    std::vector<const CRTruss*> ordered;
    for (CObject* p : all)
      if (std::find(out.begin(), out.end(), p) != out.end()) ordered.push_back(static_cast<const CRTruss*>(p));
    if (ordered.size() == out.size()) out = ordered;
  }
}

void CRLoadArea::vGetNeighbourTrusses(const CRTruss* pTruss, std::vector<const CRTruss*>& out) const {
  vGetIncludedTrusses(out);
  // Left in the list, the truss would be measured against its own line as a neighbour.
  out.erase(std::remove(out.begin(), out.end(), pTruss), out.end());
}

void CRLoadArea::vUpdate() {
  CVogDoc* pDoc = pDocOf(*this);
  if (!pDoc) return;
  CObArray* pTrusses = pDoc->pGetTrussAr();
  // Exclusions are resolved first and checked last, because bCovers has to see the rebuilt map.
  // The map holds bare pointers, so it is emptied before refilling to lose trusses that have left
  // the document.
  vResolveExcluded(pTrusses);
  m_mapCoverage.clear();
  if (pTrusses)
    for (CObject* p : *pTrusses) {
      const auto* t = dynamic_cast<const CRTruss*>(p);
      if (!t || !bTakesAreaLoad(*t)) continue;
      if (auto pCover = pCalcCoverage(*t)) m_mapCoverage[t] = std::move(*pCover);
    }
  // Running backwards keeps RemoveAt from shifting entries that are still to be checked.
  for (int i = m_aExcluded.GetSize(); i-- > 0;) {
    const auto* t = dynamic_cast<const CRTruss*>(m_aExcluded[i]);
    bool bInDoc = false;
    if (pTrusses)
      for (CObject* p : *pTrusses) bInDoc = bInDoc || p == m_aExcluded[i];
    if (!bInDoc || !bCovers(t)) m_aExcluded.RemoveAt(i);
  }
}

void CRLoadArea::vGetTrussLoads(int nArea, const CRTruss& truss, std::vector<CRLoadAreaData>& out) const {
  if (!bCovers(&truss) || bIsExcluded(&truss)) return;
  const CGLine L = lnOuter(truss);
  const CGPoint S0 = L.m_pntStart;
  const double D = L.dGetDirection();
  CGPointArray lp;
  CGPointArray rp;
  vGetStrip(truss, lp, rp);
  const int n = std::min(lp.GetSize(), rp.GetSize());
  for (size_t nCase = 0; nCase < m_aCases.size(); ++nCase) {
    const CRLoadInfo& c = m_aCases[nCase];
    if (!c.bHasValues()) continue;
    std::vector<CRLoadAreaData> lines;
    std::vector<CRLoadAreaData> points;
    for (int i = 0; i + 1 < n; ++i) {
      // The integral across the strip turns an area load into a load per length of truss at that
      // station. It takes the case's index in m_aCases, while the record stores the case's own
      // number.
      const double q1 = dIntegrateLoad(lp[i], rp[i], static_cast<int>(nCase));
      const double q2 = dIntegrateLoad(lp[i + 1], rp[i + 1], static_cast<int>(nCase));
      // A piece is dropped only when both ends are below 0.5, so a load that tapers from 300 to 0
      // is kept.
      if (std::fabs(q1) < 0.5 && std::fabs(q2) < 0.5) continue;
      CRLoadAreaData r;
      r.dPos1 = dProjectOnDir(S0, D, lp[i]);
      r.dPos2 = dProjectOnDir(S0, D, lp[i + 1]);
      r.dValue1 = q1;
      r.dValue2 = q2;
      r.nLevel = m_nLevel;
      r.nCase = c.m_nCase;
      r.nArea = nArea;
      const double mid = (r.dPos1 + r.dPos2) / 2;
      // The middle of the piece decides. On a truss 5000 long, a piece from 5000 to 5100 has its
      // middle at 5050 and becomes a point load at 5000; a piece before the start goes to 0 in the
      // same way.
      if (mid < 0) {
        r.vToPointLoad(0);
        vAddPointLoad(r, points);
      } else if (mid > L.dLength2D()) {
        r.vToPointLoad(L.dLength2D());
        vAddPointLoad(r, points);
      } else {
        lines.push_back(r);
      }
    }
    // Merging runs for one case at a time, and the results are appended to out without clearing
    // it, so several areas can collect into one list.
    vMergeLineLoads(lines);
    out.insert(out.end(), lines.begin(), lines.end());
    out.insert(out.end(), points.begin(), points.end());
  }
}

void CRLoadArea::vDrawTrussStrip(CDC*, CRDrawContext& ctx, short, const CRTruss& truss) const {
  if (!bCovers(&truss) || bIsExcluded(&truss)) return;
  CGPointArray lp;
  CGPointArray rp;
  vGetStrip(truss, lp, rp);
  const CGLine L = lnOuter(truss);
  const auto bFlat = [&](int i, double dTol) {
    return bSamePnt(lp[i], rp[i]) && dDistToLine(L.m_pntStart, L.m_pntEnd, lp[i]) < dTol;
  };
  // Stations without width on the truss's line are trimmed from both ends, so the outline does not
  // trail along the truss. Both loops leave at least one pair.
  for (int i = lp.GetSize() - 1; i > 0 && bFlat(i, 0.1 + 1e-12); --i) {
    lp.RemoveAt(i);
    rp.RemoveAt(i);
  }
  int nLead = 0;
  while (nLead < lp.GetSize() - 1 && bFlat(nLead, 0.1)) ++nLead;
  for (int i = 0; i < nLead; ++i) {
    lp.RemoveAt(0);
    rp.RemoveAt(0);
  }
  CGPointArray outline;
  outline.Copy(lp);
  // Going out along the left points and back along the right ones makes one closed outline; the
  // modulo in the drawing loop joins the last point to the first.
  for (int i = rp.GetSize(); i-- > 0;) outline.Add(rp[i]);
  if (outline.GetSize() < 2) return;
  ctx.vSetLineType(0, 0, 0, 0);
  for (int i = 0; i < outline.GetSize(); ++i) ctx.bDrawLine(outline[i], outline[(i + 1) % outline.GetSize()]);
}

void vCollectAreaLoads(CVogDoc& doc, const CRTruss& truss, std::vector<CRLoadAreaData>& out) {
  int nArea = 0;
  for (const CObArray* pAreas : {&doc.m_pData->m_LoadAreas1, &doc.m_pData->m_LoadAreas2})
    for (CObject* p : *pAreas) {
      if (const auto* pArea = dynamic_cast<const CRLoadArea*>(p)) pArea->vGetTrussLoads(nArea, truss, out);
      // The number advances for each list entry, whether or not it yields records, and runs on
      // into the second list: after three entries in the first, the second starts at 3.
      ++nArea;
    }
  vSortLoadAreaRecords(out);
}

double CRLoadArea::dCalcHeight(int nLevel) const {
  if (m_mapCoverage.empty()) return nLevel == 2 ? 2500.0 : 0.0;
  if (nLevel == 0 || nLevel == 2) {
    // Level 0: 300 above the lowest support level of the covered trusses (the
    // wall under each, 0 without one). Level 2: the highest support level
    // plus the truss's second room size. The trusses keep no switch that turns
    // the wall search off and no height offset of their own to add.
    CVogDoc* pDoc = pDocOf(*this);
    CObArray walls;
    if (CRWallAr* pWalls = pDoc ? pDoc->pGetWallAr() : nullptr)
      for (CObject* p : *pWalls) walls.Add(p);
    bool bFirst = true;
    double dResult = 0;
    for (const auto& [pTruss, stretches] : m_mapCoverage) {
      double h = 0;
      // A failed search counts as height 0 and still takes part in the minimum or maximum. With
      // heights 100 and 2800, level 0 gives 100 + 300 = 400.
      if (!pDoc || !bGetNearestWall(*pDoc, *pTruss, walls, h)) h = 0;
      if (nLevel == 2) h += dGetRoomSize2(*pTruss);
      if (bFirst || (nLevel == 0 ? h < dResult : h > dResult)) dResult = h;
      bFirst = false;
    }
    return nLevel == 0 ? dResult + 300 : dResult;
  }
  if (nLevel != 1) return 0.0;
  // Level 1: 300 above the highest roof surface over any strip point.
  CVogDoc* pDoc = pDocOf(*this);
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  if (!pPlanes) return 0.0;
  bool bAny = false;
  double dTop = 0;
  for (const auto& [pTruss, stretches] : m_mapCoverage) {
    CGPointArray lp;
    CGPointArray rp;
    // Excluded trusses are sampled too, since the loop runs over the whole coverage. Roof heights
    // are read at the strip's left and right points, not between them.
    vGetStrip(*pTruss, lp, rp);
    lp.vAppend(rp);
    for (int i = 0; i < lp.GetSize(); ++i)
      for (int k = 0; k < pPlanes->GetSize(); ++k)
        if (CRRoofPlane* pPlane = pPlanes->pGetAt(k))
          for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j) {
            CRRoofSurface* s = pPlane->pGetSurface(j);
            if (!s || !s->bIsInside(lp[i])) continue;
            CGPoint q = lp[i];
            s->vSetPointHeight(q);
            // bAny lets the first height found stand even if negative: a highest surface at -500
            // gives -200, where comparing with the initial 0 would give 300.
            if (!bAny || q.z > dTop) dTop = q.z;
            bAny = true;
          }
  }
  return bAny ? dTop + 300 : 0.0;
}
