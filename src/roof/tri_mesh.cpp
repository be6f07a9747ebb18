/*
 * Turns roof outlines into triangles and sorts the edges between them by how the faces meet.
 * Adding a polygon prepares it at once: its outline is cut into triangles, and its plane is taken
 * from its first points. Building the edges then gathers the outline sides, splits them where
 * other corners touch them, and asks each face whether it owns a piece. The number of owners, and
 * on which side of each other's planes they lie, give the kind. Polygons must be added before the
 * edges are built, because a piece is classified against the faces present at that moment.
 */
#include "roof/tri_mesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Not transitive: with x at 0, 0.08 and 0.16 the neighbours match but the outer two do not, so the
// order in which points are gathered decides which one is kept.
bool bSame(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) < 0.1 && std::fabs(a.y - b.y) < 0.1 && std::fabs(a.z - b.z) < 0.1;
}

// A zero vector comes back unchanged, which avoids a division by zero.
CGPoint unit(const CGPoint& v) {
  const double l = std::sqrt(v.dDot(v));
  return l > 0.0 ? v * (1.0 / l) : v;
}

// Same sign with a dead band of 0.01.
bool bSameSign(double a, double b) {
  if (std::fabs(a) <= 0.01) return std::fabs(b) <= 0.01;
  return std::fabs(b) > 0.01 && (a > 0.0) == (b > 0.0);
}

// Positive when p lies left of the direction o to a in plan, zero on the line, negative on the
// right.
double dCross2D(const CGPoint& o, const CGPoint& a, const CGPoint& p) {
  return (a.x - o.x) * (p.y - o.y) - (a.y - o.y) * (p.x - o.x);
}

}  // namespace

// ---------------------------------------------------------------- edges and planes

double CGTriEdge::dLength() const { return pntA.dDist3D(pntB); }

// The ends are accepted first, since a direction from an end to a point almost on it means
// nothing. After that the direction from pntA must match the edge, and the signs seen from both
// ends must agree, which rules out points beyond either end. Where the edge does not change in a
// coordinate, p may stray by no more than 0.01 in it.
bool CGTriEdge::bContains(const CGPoint& p) const {
  if (bSame(p, pntA) || bSame(p, pntB)) return true;
  const CGPoint u1 = unit(p - pntA);
  const CGPoint u2 = unit(pntB - pntA);
  if (std::fabs(u1.x - u2.x) >= 0.1 || std::fabs(u1.y - u2.y) >= 0.1 || std::fabs(u1.z - u2.z) >= 0.1) return false;
  const CGPoint ba = pntB - pntA, pa = p - pntA, ab = pntA - pntB, pb = p - pntB;
  return bSameSign(ba.x, pa.x) && bSameSign(ba.y, pa.y) && bSameSign(ba.z, pa.z) && bSameSign(ab.x, pb.x) &&
         bSameSign(ab.y, pb.y) && bSameSign(ab.z, pb.z);
}

bool CGTriEdge::bSameAs(const CGTriEdge& o) const {
  return (bSame(pntA, o.pntA) && bSame(pntB, o.pntB)) || (bSame(pntA, o.pntB) && bSame(pntB, o.pntA));
}

bool CGTriEdge::bIsHorizontal() const { return std::fabs(pntA.z - pntB.z) < 1.0; }

// The normal has length one, so dDistance is a true signed distance, positive above the plane.
// Points in one line give an all-zero plane, whose distance is 0 for every point.
CGTriPlane CGTriPlane::FromPoints(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2) {
  CGPoint n = unit((p1 - p0).vCross(p2 - p0));
  if (n.z < 0.0) n = n * -1.0;
  CGTriPlane pl;
  pl.dA = n.x;
  pl.dB = n.y;
  pl.dC = n.z;
  pl.dD = n.dDot(p0);
  return pl;
}

// ---------------------------------------------------------------- triangle

CGTriangle::CGTriangle(const CGPoint& a, const CGPoint& b, const CGPoint& c) : pnt0(a), pnt1(b), pnt2(c) {
  plane = CGTriPlane::FromPoints(a, b, c);
  centroid = (a + b + c) * (1.0 / 3.0);
  const CGPoint corners[3] = {a, b, c};
  const CGPoint n(plane.dA, plane.dB, plane.dC);
  for (int i = 0; i < 3; ++i) {
    const CGPoint& from = corners[i];
    const CGPoint& to = corners[(i + 1) % 3];
    edges[i] = CGTriEdge(from, to);
    // The third point lies off the edge along the triangle's normal, so this plane stands on the
    // edge at right angles to the triangle. It is turned where needed to put the centroid on its
    // negative side; bContains relies on that when it rejects distances over 0.4.
    CGTriPlane e = CGTriPlane::FromPoints(from, to, from - n);
    if (e.dDistance(centroid) > 0.4) {
      e.dA = -e.dA;
      e.dB = -e.dB;
      e.dC = -e.dC;
      e.dD = -e.dD;
    }
    edgePlanes[i] = e;
  }
}

bool CGTriangle::bContains(const CGPoint& p) const {
  for (const CGTriPlane& e : edgePlanes)
    if (e.dDistance(p) > 0.4) return false;
  return true;
}

// ---------------------------------------------------------------- ear clipping

bool bTriangulate(const CGPointArray& in, CGPointArray& out) {
  const int n = in.GetSize();
  if (n < 3) return false;
  double dArea = 0.0;
  for (int i = 0; i < n; ++i) {
    const CGPoint& p = in[i];
    const CGPoint& q = in[(i + 1) % n];
    dArea += p.x * q.y - q.x * p.y;
  }
  std::vector<int> v(static_cast<size_t>(n));
  // The corners are walked counterclockwise, as the ear test needs: a clockwise outline of four is
  // listed as 3, 2, 1, 0.
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = dArea / 2.0 > 0.0 ? i : n - 1 - i;
  int m = n;
  // Counts tries since the last cut and is refilled after each one. With four corners left, eight
  // tries without an ear end the loop, so an outline that cannot be cut does not run forever.
  int nBudget = 2 * m;
  int iv = m - 1;
  const double dEps = static_cast<double>(1e-10f);
  while (m > 2) {
    if (nBudget-- <= 0) return false;
    int u = iv >= m ? 0 : iv;
    iv = u + 1 >= m ? 0 : u + 1;
    const int w = iv + 1 >= m ? 0 : iv + 1;
    const CGPoint& a = in[v[static_cast<size_t>(u)]];
    const CGPoint& b = in[v[static_cast<size_t>(iv)]];
    const CGPoint& c = in[v[static_cast<size_t>(w)]];
    // Reflex and straight corners are no ears. Below, a remaining corner on the triangle's border
    // also blocks the cut, as the comparisons include zero.
    bool bEar = dCross2D(a, b, c) >= dEps;
    for (int i = 0; bEar && i < m; ++i) {
      if (i == u || i == iv || i == w) continue;
      const CGPoint& p = in[v[static_cast<size_t>(i)]];
      if (dCross2D(b, c, p) >= 0.0 && dCross2D(c, a, p) >= 0.0 && dCross2D(a, b, p) >= 0.0) bEar = false;
    }
    if (!bEar) continue;
    out.Add(a);
    out.Add(b);
    out.Add(c);
    // After the erase, iv names the corner that was w, so the next try starts there instead of
    // fanning out from one corner.
    v.erase(v.begin() + iv);
    --m;
    nBudget = 2 * m;
  }
  return true;
}

// ---------------------------------------------------------------- polygon

void CGTriPolygon::vPrepare() {
  triangles.clear();
  CGPointArray t;
  bTriangulate(points, t);
  for (int i = 0; i + 2 < t.GetSize(); i += 3) triangles.emplace_back(t[i], t[i + 1], t[i + 2]);
  centroid = CGPoint();
  for (const CGPoint& p : points) centroid += p;
  if (points.GetSize() > 0) centroid = centroid * (1.0 / points.GetSize());
  if (points.GetSize() >= 3) plane = CGTriPlane::FromPoints(points[0], points[1], points[2]);
}

bool CGTriPolygon::bContains(const CGPoint& p) const {
  return std::any_of(triangles.begin(), triangles.end(), [&](const CGTriangle& t) { return t.bContains(p); });
}

bool CGTriPolygon::bEdgeOnBoundary(const CGTriEdge& e) const {
  for (int i = 0; i < points.GetSize(); ++i) {
    const CGTriEdge side(points[i], points.vGetNext(i));
    if (side.bContains(e.pntA) && side.bContains(e.pntB)) return true;
  }
  return false;
}

// A face also owns an edge that crosses its interior, if both ends lie in its plane within 1.0 and
// inside its triangles.
bool CGTriPolygon::bOwnsEdge(const CGTriEdge& e) const {
  if (bEdgeOnBoundary(e)) return true;
  return std::fabs(plane.dDistance(e.pntA)) < 1.0 && std::fabs(plane.dDistance(e.pntB)) < 1.0 && bContains(e.pntA) &&
         bContains(e.pntB);
}

// Not symmetric, so callers ask both ways. Distances of -5, 0 and 0 from the other's plane give 0;
// the band of 0.4 keeps shared corners from counting as a side.
int CGTriPolygon::nClassify(const CGTriPolygon& other) const {
  if (other.points.GetSize() >= 3) {
    bool bCoplanar = true;
    for (int i = 0; i < 3; ++i) bCoplanar = bCoplanar && std::fabs(plane.dDistance(other.points[i])) < 1.0;
    if (bCoplanar) return 2;
  }
  bool bBelow = false;
  bool bAbove = false;
  for (const CGPoint& p : points) {
    const double s = other.plane.dDistance(p);
    if (s < -0.4) bBelow = true;
    if (s > 0.4) bAbove = true;
  }
  if (!bBelow) return 1;
  if (!bAbove) return 0;
  return 3;
}

// ---------------------------------------------------------------- mesh

void CGTriMesh::vAddPolygon(CGTriPolygon polygon) {
  polygon.vPrepare();
  polygons.push_back(std::move(polygon));
}

namespace {

bool bTriMeshListed(const std::vector<CGTriEdge>& list, const CGTriEdge& e) {
  return std::any_of(list.begin(), list.end(), [&](const CGTriEdge& o) { return o.bSameAs(e); });
}

// At a hip each face lies under the other's plane, giving 0 and 0; in a valley each lies above,
// giving 1. With 0 and 3 the fold is a hip only if the edge is on the boundary of the crossing
// face.
int nKindOfTwo(const CGTriPolygon& p0, const CGTriPolygon& p1, const CGTriEdge& e) {
  const int a = p0.nClassify(p1);
  const int b = p1.nClassify(p0);
  if (a == 0 && b == 0) return 1;
  if (a == 1 || b == 1) return 2;
  if (a == 2) return 16;
  if (a == 0 && b == 3) return p1.bEdgeOnBoundary(e) ? 1 : 16;
  if (a == 3 && b == 0) return p0.bEdgeOnBoundary(e) ? 1 : 16;
  return 32;
}

// Looks for a coplanar pair and compares it with the odd face: k is a pair member against the odd
// face, j the reverse. With k 0 and j 0 the result is 1; without a pair it is 2.
int nKindOfThree(const CGTriPolygon& p0, const CGTriPolygon& p1, const CGTriPolygon& p2) {
  const int c01 = p0.nClassify(p1), c02 = p0.nClassify(p2), c10 = p1.nClassify(p0);
  const int c12 = p1.nClassify(p2), c20 = p2.nClassify(p0);
  int k = 0;
  int j = 0;
  if (c01 == 2) {
    k = c02;
    j = c20;
  }
  if (c02 == 2) {
    k = c01;
    j = c10;
  }
  if (c12 == 2) {
    k = c10;
    j = c01;
  }
  if (c01 != 2 && c02 != 2 && c12 != 2) return 2;
  if (k == 0) return j == 0 || j == 3 ? 1 : 2;
  return j == 0 ? 16 : 2;
}

}  // namespace

void CGTriMesh::vBuildEdges(std::vector<CGTriEdge>& out) {
  for (const CGTriPolygon& poly : polygons) {
    for (int i = 0; i < poly.points.GetSize(); ++i) {
      const CGPoint& p = poly.points[i];
      if (std::none_of(points.begin(), points.end(), [&](const CGPoint& q) { return bSame(p, q); })) points.Add(p);
      const CGTriEdge e(p, poly.points.vGetNext(i));
      if (!bTriMeshListed(edges, e)) edges.push_back(e);
    }
  }
  // Sides are split at each mesh point on them, so faces that share only part of a side get a
  // common piece: a side from 0 to 10 with a corner at 4 becomes 0-4 and 4-10. Overlapping sides
  // then yield equal pieces, hence the second check for duplicates.
  std::vector<CGTriEdge> pieces;
  for (const CGTriEdge& e : edges) {
    std::vector<CGPoint> on;
    for (const CGPoint& p : points)
      if (e.bContains(p)) on.push_back(p);
    std::stable_sort(on.begin(), on.end(),
                     [&](const CGPoint& a, const CGPoint& b) { return e.pntA.dDist3D(a) < e.pntA.dDist3D(b); });
    for (size_t i = 0; i + 1 < on.size(); ++i) pieces.emplace_back(on[i], on[i + 1]);
  }
  edges.clear();
  for (const CGTriEdge& e : pieces)
    if (!bTriMeshListed(edges, e)) edges.push_back(e);
  for (CGTriEdge& e : edges) {
    // Horizontal pieces keep 12 whatever faces meet there; only sloped ones are matched with
    // owners.
    e.nKind = e.bIsHorizontal() ? 12 : 3;
    if (e.nKind != 3) continue;
    std::vector<const CGTriPolygon*> owners;
    for (const CGTriPolygon& poly : polygons)
      if (poly.bOwnsEdge(e)) owners.push_back(&poly);
    if (owners.size() == 1)
      e.nKind = 16;
    else if (owners.size() == 2)
      e.nKind = nKindOfTwo(*owners[0], *owners[1], e);
    else if (owners.size() == 3)
      e.nKind = nKindOfThree(*owners[0], *owners[1], *owners[2]);
    else if (owners.size() >= 4)
      e.nKind = 2;
  }
  out.insert(out.end(), edges.begin(), edges.end());
}
