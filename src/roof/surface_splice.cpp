// Where two roof surfaces meet and how an outline takes a cut path.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polar_point.h"
#include "geometry/polygon.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_cut.h"
#include "walls/wall.h"

namespace {

// Reach added beyond each end of a cut line, so that clipping to an outline decides where the line
// stops.
constexpr double kFar = 10000000.0;

bool bParallelDir(double a, double b) { return bParallel(a, b, 0.005); }

double dSpliceTanDeg(double a) { return std::tan(dDegToRad(std::fmod(a, 360.0))); }

// The point comes by value, so the caller's own keeps its height while the copy takes the height
// of the surface at that place.
CGPoint pntSpliceLifted(const CRRoofSurface& s, CGPoint p) {
  s.vSetPointHeight(p);
  return p;
}

double dSpliceHeightOn(const CRRoofSurface& s, const CGPoint& p) { return pntSpliceLifted(s, p).z; }

// Crosses the line X + t·D with the plane through a0 of normal n.
bool bLineMeetsPlane(const CGPoint& n, const CGPoint& a0, const CGPoint& x, const CGPoint& d, CGPoint& out) {
  const double nd = n.dDot(d);
  // The limit is on the raw product, which grows with the length of the direction; a line nearly
  // parallel to the plane is refused before the division.
  if (std::fabs(nd) < 0.001) return false;
  const double t = n.dDot(a0 - x) / nd;
  out = x + d * t;
  return true;
}

// Only the plan position is compared, and only with the last point: a repeat further back stays,
// and a point differing in height alone is dropped.
void vAppendUnlessLast(CGPointArray& out, const CGPoint& p) {
  if (out.GetSize() == 0 || !out[out.GetSize() - 1].bSame2D(p)) out.Add(p);
}

// Outlines are held open, without the first vertex again at the end; a path that ends at vertex 0
// would otherwise leave it there twice.
void vDropClosingPoint(CGPointArray& p) {
  if (p.GetSize() >= 2 && p[p.GetSize() - 1].bSame2D(p[0])) p.RemoveAt(p.GetSize() - 1);
}

// A path that only runs along the outline: nothing to splice.
bool bRunsAlongOutline(int n, int m, int i1, int k1, int i2, int k2) {
  // A path with points between its ends can leave the outline, so only a single segment is tested.
  if (m != 2) return false;
  // Two neighbouring vertices, where a difference of n - 1 is the pair of last and first. The
  // tests below take a segment within one side, or from inside a side to the vertex at its end:
  // with four vertices, side 3 and vertex 0 match because (3 + 1) % 4 is 0.
  if ((std::abs(i1 - i2) == 1 || std::abs(i1 - i2) == n - 1) && k1 == 0 && k2 == 0) return true;
  if (i1 == i2) return true;
  if (i2 == (i1 + 1) % n && k1 == 1 && k2 == 0) return true;
  return i1 == (i2 + 1) % n && k1 == 0 && k2 == 1;
}

// The path starts and ends on side i: the boundary runs from vertex i to the
// nearer path end, through the path, to the farther one and on to vertex i + 1.
void vSpliceOnEdge(CGPointArray& poly, CGPointArray c, int i, int kStart, int kEnd) {
  const CGPoint v = poly[i];
  // The path has to run in outline order. On a side from (0,0) to (10,0), the path (8,0), (8,3),
  // (2,3), (2,0) is turned round, giving (0,0), (2,0), (2,3), (8,3), (8,0), (10,0).
  if (c[c.GetSize() - 1].dDist2D(v) < c[0].dDist2D(v)) {
    c.vReverse();
    std::swap(kStart, kEnd);
  }
  CGPointArray ins;
  for (int j = 0; j < c.GetSize(); ++j) {
    // A path end of kind 0 is a vertex the outline holds already, so inserting it would double
    // that vertex.
    if ((j == 0 && kStart == 0) || (j == c.GetSize() - 1 && kEnd == 0)) continue;
    ins.Add(c[j]);
  }
  for (int j = 0; j < ins.GetSize(); ++j) poly.InsertAt(i + 1 + j, ins[j]);
  vDropClosingPoint(poly);
}

// One path end lies inside side 0, the other at place i.
void vSpliceAtFirstSide(int i, const CRRoofSurface* pS, const CRRoofSurface* pT, CGPointArray& poly,
                        const CGPointArray& path, int nMode) {
  const int n = poly.GetSize();
  const int m = path.GetSize();
  if (n < 3 || m < 2) return;
  const bool bFirstOnSide0 = bPntOnSeg(poly[0], poly[1], path[0], 0.05);
  const double hS = pS ? dSpliceHeightOn(*pS, poly[0]) : 0.0;
  const double hT = pT ? dSpliceHeightOn(*pT, poly[0]) : 0.0;
  // Far means the part without vertex 0. Mode 2 takes it regardless of heights, mode 0 when T is
  // higher than S at vertex 0, mode 3 when T is lower there; otherwise the part with vertex 0
  // stays. A null surface counts as height 0.
  const bool bFar = nMode == 2 || (nMode == 0 && hT > hS) || (nMode == 3 && hT < hS);
  CGPointArray c = path;
  if (!bFirstOnSide0) c.vReverse();
  CGPointArray out;
  // For a square (0,0), (10,0), (10,10), (0,10) cut from (5,0) to (5,10), i is 2: the near part is
  // (0,0), (5,0), (5,10), (0,10) and the far part (5,0), (10,0), (10,10), (5,10).
  if (!bFar) {
    out.Add(poly[0]);
    for (const CGPoint& p : c) vAppendUnlessLast(out, p);
    for (int j = i + 1; j < n; ++j) vAppendUnlessLast(out, poly[j]);
  } else {
    out.Add(c[0]);
    for (int j = 1; j <= i && j < n; ++j) vAppendUnlessLast(out, poly[j]);
    for (int j = m - 1; j >= 1; --j) vAppendUnlessLast(out, c[j]);
  }
  vDropClosingPoint(out);
  poly = out;
}

// The closed path becomes the polygon, counter-clockwise.
void vTakeClosedPath(CGPointArray& poly, const CGPointArray& path) {
  poly = path;
  if (poly.GetSize() >= 2 && poly[poly.GetSize() - 1].bEqual(poly[0])) poly.RemoveAt(poly.GetSize() - 1);
  if (poly.GetSize() >= 3 && !bIsCounterClockwise(poly)) poly.vReverse();
}

bool bStrictlyInside(const CGPoint& p, const CGPointArray& poly) {
  // A path of fewer than three points holds nothing, and any answer but 1 counts as not inside.
  return poly.GetSize() >= 3 && nPntInPoly(p, poly, 0.05) == 1;
}

// The outline with the path in place of its part from side i1 (its start
// vertex kept when k1 is 1) to side i2: the outline's vertices before, the
// path, then the vertices after side i2 (none when i2 is 0).
CGPointArray SplicedOutline(const CGPointArray& poly, const CGPointArray& path, int i1, int k1, int i2) {
  // With vertices 0 to 4 and a path from inside side 1 to vertex 3, the result is 0, 1, the path,
  // 4: vertex 2 is cut off, and vertex 3 is there as the path's last point.
  CGPointArray out;
  for (int j = 0; j < i1; ++j) out.Add(poly[j]);
  if (k1 == 1) out.Add(poly[i1]);
  for (const CGPoint& p : path) out.Add(p);
  if (i2 > 0)
    for (int j = i2 + 1; j < poly.GetSize(); ++j) out.Add(poly[j]);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- free functions

bool bPntNearSeg(const CGPoint& a, const CGPoint& b, const CGPoint& p) { return bPntOnSeg(a, b, p, 0.5); }

void vGetPolygonCrossings(const CGPointArray& polygon, const CGPoint& a, const CGPoint& b, CGPointArray& out) {
  for (int i = 0; i < polygon.GetSize(); ++i) {
    const CGPoint& p = polygon[i];
    const CGPoint q = polygon.vGetNext(i);
    // A side running along the segment has no single crossing; its ends can still be found through
    // the sides next to it.
    if (bParallelSegs(p, q, a, b, 0.005)) continue;
    CGPoint x;
    // A segment passing just beside a corner can miss both sides there, so a corner within 0.5 of
    // it counts as a crossing too. The corner is then added itself, not the nearest place on the
    // segment.
    if (bSegIntersect(p, q, a, b, x))
      vAppendUnlessLast(out, x);
    else if (bPntNearSeg(a, b, p))
      vAppendUnlessLast(out, p);
    else if (bPntNearSeg(a, b, q))
      vAppendUnlessLast(out, q);
  }
}

bool bClipLineToPolygon(const CGPointArray& polygon, CGPoint& a, CGPoint& b, double dRefHeight) {
  if (polygon.GetSize() == 0) return false;
  CGPointArray x;
  vGetPolygonCrossings(polygon, a, b, x);
  // Without a crossing the segment is kept or refused whole, and a and b stay as they are. When a
  // is on the border, b decides, then a probe 5 from a towards b.
  if (x.GetSize() == 0) {
    const int r = nPntInPoly(a, polygon, 0.5);
    if (r > 0) return true;
    if (r < 0) return false;
    if (nPntInPoly(b, polygon, 0.5) > 0) return true;
    return nPntInPoly(pntPolarAtHeight(a, 5.0, ::dGetDirection(a, b)), polygon, 0.5) > 0;
  }
  const double dLen = a.dDist2D(b);
  for (CGPoint& c : x) c.z = dLen > 0.0 ? a.z + (b.z - a.z) * a.dDist2D(c) / dLen : a.z;
  std::vector<CGPoint> sorted(x.begin(), x.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const CGPoint& p, const CGPoint& q) { return a.dDist2D(p) < a.dDist2D(q); });
  // Each crossing goes in twice, so that entries 2k and 2k + 1 are the two ends of one piece.
  // Crossings at 20, 40, 60 and 80 of a segment from 0 to 100 give the pieces 0-20, 20-40, 40-60,
  // 60-80 and 80-100.
  std::vector<CGPoint> list;
  list.push_back(a);
  for (const CGPoint& c : sorted) {
    list.push_back(c);
    list.push_back(c);
  }
  list.push_back(b);
  // Pieces are judged by their middle, where one on the border counts as inside. Going from the
  // back keeps the indices of the pieces still to be tested valid.
  for (int k = static_cast<int>(list.size()) / 2 - 1; k >= 0; --k) {
    const CGPoint mid = list[2 * k].vGetMid(list[2 * k + 1]);
    if (nPntInPoly(mid, polygon, 0.5) < 0) list.erase(list.begin() + 2 * k, list.begin() + 2 * k + 2);
  }
  // Where two kept pieces touch, their common point stands twice; dropping both copies joins them
  // into one. Points go in pairs, so the list keeps an even length.
  for (int i = static_cast<int>(list.size()) - 2; i >= 0; --i) {
    if (i + 1 < static_cast<int>(list.size()) && list[i].bSame2D(list[i + 1]))
      list.erase(list.begin() + i, list.begin() + i + 2);
  }
  if (list.size() < 2) return false;
  // Of several pieces one is returned, chosen by height: pieces 20-40 and 60-80, with heights
  // equal to those numbers and a reference of 70, give a = 60 and b = 80. The direction may
  // therefore be turned, and a later piece wins only when an end of it is strictly nearer the
  // reference.
  const auto dOff = [&](const CGPoint& p) { return std::fabs(p.z - dRefHeight); };
  CGPoint na = list[0];
  CGPoint nb = list[1];
  if (dOff(list[0]) < dOff(list[1])) {
    na = list[0];
    nb = list[1];
  } else {
    na = list[1];
    nb = list[0];
  }
  for (size_t k = 2; k + 1 < list.size(); k += 2) {
    if (dOff(list[k]) < dOff(na)) {
      na = list[k];
      nb = list[k + 1];
    } else if (dOff(list[k + 1]) < dOff(na)) {
      na = list[k + 1];
      nb = list[k];
    }
  }
  a = na;
  b = nb;
  return true;
}

// Kind 0 is vertex nIndex itself, kind 1 a place within the side from vertex nIndex to the next;
// an index of -1 means the point is not on the outline.
void vLocateOnOutline(const CGPointArray& polygon, const CGPoint& p, int& nIndex, int& nKind) {
  nIndex = -1;
  nKind = 0;
  for (int i = 0; i < polygon.GetSize(); ++i) {
    if (p.bSame2D(polygon[i])) {
      nIndex = i;
      nKind = 0;
      return;
    }
    const CGPoint q = polygon.vGetNext(i);
    // The end of a side is left to the next vertex, so that a corner is reported as kind 0 and not
    // as a place on the side before it.
    if (bPntNearSeg(polygon[i], q, p) && !p.bSame2D(q)) {
      nIndex = i;
      nKind = 1;
      return;
    }
  }
}

void vSplicePath(CGPointArray& poly, const CGPointArray& pathIn, const CRRoofSurface* pS, const CRRoofSurface* pT,
                 int nMode) {
  const int n = poly.GetSize();
  const int m = pathIn.GetSize();
  if (m < 2 || n == 0) return;
  int i1 = 0, k1 = 0, i2 = 0, k2 = 0;
  vLocateOnOutline(poly, pathIn[0], i1, k1);
  vLocateOnOutline(poly, pathIn[m - 1], i2, k2);
  // An end off the outline leaves the polygon unchanged, as does a path that would cut nothing
  // off.
  if (i1 < 0 || i2 < 0 || bRunsAlongOutline(n, m, i1, k1, i2, k2)) return;
  CGPointArray path = pathIn;
  if (i1 == i2) {
    vSpliceOnEdge(poly, path, i1, k1, k2);
    return;
  }
  // A path from inside side 0 is the case in which the two surfaces and the mode choose the part
  // to keep. An end at vertex 1 still lies on side 0, so the path is inserted into that side
  // instead.
  if (i1 == 0 && k1 == 1) {
    if (i2 == 1 && k2 == 0)
      vSpliceOnEdge(poly, path, 0, k1, 0);
    else
      vSpliceAtFirstSide(i2, pS, pT, poly, path, nMode);
    return;
  }
  if (i1 == 1 && k1 == 0 && i2 == 0 && k2 == 1) {
    vSpliceOnEdge(poly, path, 0, 0, k2);
    return;
  }
  if (i2 == 0 && k2 == 1) {
    vSpliceAtFirstSide(i1, pS, pT, poly, path, nMode);
    return;
  }
  // The path must run in rising outline order, except that an end at vertex 0 goes last: the
  // vertices from 0 up to the other end stay, and the path leads back to vertex 0.
  if ((i2 < i1 && i2 != 0) || i1 == 0) {
    path.vReverse();
    std::swap(i1, i2);
    std::swap(k1, k2);
  }
  CGPointArray out = SplicedOutline(poly, path, i1, k1, i2);
  vDropClosingPoint(out);
  poly = out;
}

void vSplicePathAround(CGPointArray& poly, const CGPointArray& pathIn, const CRRoofSurface* /*pS*/,
                       const CRRoofSurface* /*pT*/, const CGPoint& ref) {
  const int n = poly.GetSize();
  const int m = pathIn.GetSize();
  if (m < 2) return;
  int i1 = -1, k1 = 0, i2 = -1, k2 = 0;
  vLocateOnOutline(poly, pathIn[0], i1, k1);
  vLocateOnOutline(poly, pathIn[m - 1], i2, k2);
  if (i1 >= 0 && i2 >= 0 && bRunsAlongOutline(n, m, i1, k1, i2, k2)) return;
  // A path wholly off the outline is taken as a closed outline of its own, but only when it
  // surrounds the reference point.
  if (i1 < 0 && i2 < 0) {
    if (bStrictlyInside(ref, pathIn)) vTakeClosedPath(poly, pathIn);
    return;
  }
  if (i1 < 0 || i2 < 0) return;
  CGPointArray path = pathIn;
  const bool bFirstSideToVertex1 = i1 == 0 && k1 == 1 && i2 == 1 && k2 == 0;
  const bool bVertex1ToFirstSide = i1 == 1 && k1 == 0 && i2 == 0 && k2 == 1;
  // With both ends on one side, the path and that side enclose an area. If the reference lies in
  // it, that area becomes the outline; otherwise the path is worked into the side.
  if (i1 == i2 || bFirstSideToVertex1 || bVertex1ToFirstSide) {
    if (bStrictlyInside(ref, path))
      vTakeClosedPath(poly, path);
    else
      vSpliceOnEdge(poly, path, i1 == i2 ? i1 : 0, k1, k2);
    return;
  }
  if (i2 < i1) {
    path.vReverse();
    std::swap(i1, i2);
    std::swap(k1, k2);
  }
  // The path splits the outline in two: q1 holds the vertices before and after it, q2 those
  // between its ends, closed by the path run backwards.
  const CGPointArray q1 = SplicedOutline(poly, path, i1, k1, i2);
  CGPointArray q2;
  q2.Add(path[0]);
  for (int j = i1 + 1; j < i2; ++j) q2.Add(poly[j]);
  if (k2 == 1) q2.Add(poly[i2]);
  for (int j = m - 1; j >= 1; --j) q2.Add(path[j]);
  // The polygon stays empty when the reference lies strictly inside neither part.
  poly.RemoveAll();
  if (bStrictlyInside(ref, q1))
    poly = q1;
  else if (bStrictlyInside(ref, q2))
    poly = q2;
  vDropClosingPoint(poly);
}

bool bBaseLinesMeet(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2) {
  CGPoint x;
  if (bSegIntersect(a1, a2, b1, b2, x)) return true;
  // The extended lines are tried for an end of the first segment that lies on the second within
  // 0.05. An end of the second on the first is not tested here, so the order of the arguments
  // matters.
  if (!bIntersectLinesXY(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, x.x, x.y)) return false;
  return bPntOnSeg(b1, b2, x, 0.05) && (x.bSame2D(a1) || x.bSame2D(a2));
}

void vCleanOutline(CGPointArray& poly) {
  // Going from the back keeps the lower indices valid, and the last vertex is compared with vertex
  // 0. One vertex is left even when all coincide.
  for (int i = poly.GetSize() - 1; i >= 0 && poly.GetSize() > 0; --i)
    if (i < poly.GetSize() && poly.GetSize() > 1 && poly[i].bSame2D(poly.vGetNext(i))) poly.RemoveAt(i);
  for (;;) {
    const int n = poly.GetSize();
    int nSpike = -1;
    // A spike is a vertex whose neighbours lie at one place, the outline running out and back. In
    // A, B, C, B, D it is C; removing C and the second B leaves A, B, D. The search starts again
    // because this can bare another spike, and an outline of two points ends up empty.
    for (int i = 0; i < n && nSpike < 0; ++i)
      if (n >= 2 && poly.vGetPrev(i).bSame2D(poly.vGetNext(i))) nSpike = i;
    if (nSpike < 0) return;
    // The neighbour after the last vertex is vertex 0, so the two removals are not adjacent here.
    if (nSpike == n - 1) {
      poly.RemoveAt(nSpike);
      if (poly.GetSize() > 0) poly.RemoveAt(0);
    } else {
      poly.RemoveAt(nSpike, 2);
    }
  }
}

CGPoint vGetFlatReference(const CRRoofSurface& s, const CRRoofSurface& t, const CGPointArray& path) {
  if (path.GetSize() < 2) return CGPoint();
  CGLine base;
  t.vGetBaseLine(base);
  int nBest = 0;
  double dBest = 0.0;
  // The path segment whose middle is nearest T's base line decides; the first of equal ones is
  // kept.
  for (int i = 0; i + 1 < path.GetSize(); ++i) {
    const double d = dDistToSeg(path[i].vGetMid(path[i + 1]), base.m_pntStart, base.m_pntEnd);
    if (i == 0 || d < dBest) {
      nBest = i;
      dBest = d;
    }
  }
  const CGPoint mid = path[nBest].vGetMid(path[nBest + 1]);
  const double a = ::dGetDirection(path[nBest], path[nBest + 1]);
  const CGPoint right = pntSpliceLifted(t, pntPolarAtHeight(mid, 5.0, a - 90.0));
  const CGPoint left = pntSpliceLifted(t, pntPolarAtHeight(mid, 5.0, a + 90.0));
  // S is taken as level at this height. The side opposite the one where T lies below it is
  // returned: at 300, with T at 295 on the left and 305 on the right, the right point is the
  // answer. If T is below on neither side, a default point comes back.
  const double h = s.m_dHeightBase1 + s.m_dTopOffset;
  if (h > left.z) return right;
  if (h > right.z) return left;
  return CGPoint();
}

CGPoint vGetSideReference(const CRRoofSurface& s, const CRRoofSurface& t, const CGPointArray& path) {
  if (path.GetSize() < 2) return CGPoint();
  // Tries a point 5 to the left of the segment's middle, then one 5 to the right, and succeeds at
  // the first where S is not lower than T. On failure the right point is left in out.
  const auto sideTest = [&](int i, CGPoint& out) {
    const CGPoint mid = path[i].vGetMid(path[i + 1]);
    const double a = ::dGetDirection(path[i], path[i + 1]);
    out = pntPolarAtHeight(mid, 5.0, a + 90.0);
    if (dSpliceHeightOn(s, out) < dSpliceHeightOn(t, out)) {
      out = pntPolarAtHeight(mid, 5.0, a - 90.0);
      return !(dSpliceHeightOn(s, out) < dSpliceHeightOn(t, out));
    }
    return true;
  };
  const auto level = [&](const CGPoint& p) { return std::fabs(dSpliceHeightOn(s, p) - dSpliceHeightOn(t, p)) <= 1.0; };
  CGPoint r;
  // Segments with both ends at places where S and T have equal heights within 1 come first, as
  // there the path follows the line in which the surfaces meet.
  for (int i = 0; i + 1 < path.GetSize(); ++i)
    if (level(path[i]) && level(path[i + 1]) && sideTest(i, r)) return r;
  CGPoint first;
  // A path of two points has just one segment, so its point is returned even when the test failed;
  // the same holds for the last segment below.
  if (sideTest(0, first) || path.GetSize() == 2) return first;
  CGPoint last;
  sideTest(path.GetSize() - 2, last);
  return last;
}

bool vJoinAtTop(CRRoofSurface& w, CRRoofSurface& t, CRRoofSurface& u, CGPointArray& path) {
  if (path.GetSize() < 1) return false;
  const CGPoint x = path[0];
  if (!t.m_bJoinAtTop || !u.m_bJoinAtTop || nPntInPoly(x, w.rGetPolygon(), 0.05) < 0) return false;
  CGPoint r1, r2, s1, s2;
  if (!w.bGetIntersection(t, r1, r2) || !w.bGetIntersection(u, s1, s2)) return false;
  CGPoint j;
  // The lines in which W meets T and U cross at the point common to all three surfaces. Parallel
  // lines have no such point, and nothing is joined.
  if (!bIntersectDir(r1, ::dGetDirection(r1, r2), s1, ::dGetDirection(s1, s2), j)) return false;
  w.vSetPointHeight(j);
  // Copies are clipped, because the full lines are needed again below for the outlines of T and U.
  CGPoint wr1 = r1, wr2 = r2, ws1 = s1, ws2 = s2;
  if (!w.bClipToOutline(wr1, wr2) || !w.bClipToOutline(ws1, ws2)) return false;
  const auto nearer = [&](const CGPoint& a, const CGPoint& b) { return a.dDist2D(j) < b.dDist2D(j) ? a : b; };
  const CGPoint first = nearer(wr1, wr2);
  // A cut that already ends at the common point leaves no stretch to join. Up to here no outline
  // has been changed, so a false result leaves all three surfaces and the path as they were.
  if (first.bSame2D(j)) return false;
  const CGPoint last = nearer(ws1, ws2);
  if (j.bSame2D(last)) return false;
  CGPointArray join;
  join.Add(first);
  join.Add(j);
  join.Add(last);
  vSplicePath(w.m_aPolygon, join, &w, &t, 0);
  CGPoint tr1 = r1, tr2 = r2;
  // T and U are each cut along their own straight line with W. One whose outline the line misses
  // stays uncut, and the join still counts as made.
  if (t.bClipToOutline(tr1, tr2)) {
    CGPointArray p;
    p.Add(tr1);
    p.Add(tr2);
    vSplicePath(t.m_aPolygon, p, &t, &w, 0);
  }
  CGPoint us1 = s1, us2 = s2;
  if (u.bClipToOutline(us1, us2)) {
    CGPointArray p;
    p.Add(us1);
    p.Add(us2);
    vSplicePath(u.m_aPolygon, p, &u, &w, 0);
  }
  path = join;
  return true;
}

namespace {

// Appends the ends of c–d clipped to T, the lower on S first, to the working path.
bool bAppendClippedEnds(const CRRoofSurface& s, const CRRoofSurface& t, CGPoint c, CGPoint d, CGPointArray& work) {
  if (!t.bClipToOutline(c, d)) return false;
  // Clipping orders the ends by their distance in height from T's base, so the order on S has to
  // be found afresh.
  const bool bCLower = s.bNotHigher(c, d);
  vAppendUnlessLast(work, bCLower ? c : d);
  vAppendUnlessLast(work, bCLower ? d : c);
  return true;
}

}  // namespace

void vPathAlongBase(const CRRoofSurface& s, const CRRoofSurface& t, CGPoint c, CGPoint d, CGPointArray& path) {
  CGPoint q;
  // Where the base lines do not cross, the straight cut c-d is the path.
  if (!bSegIntersect(s.m_pntBase1, s.m_pntBase2, t.m_pntBase1, t.m_pntBase2, q)) {
    path.Add(c);
    path.Add(d);
    return;
  }
  s.vSetPointHeight(q);
  // The path starts where the base lines cross, runs square to S's base line as far as the line
  // c-d and follows that line from its lower to its higher end. It is gathered apart, so that a
  // failed step adds nothing to the caller's path.
  CGPointArray work;
  work.Add(q);
  CGPoint k;
  if (!bIntersectDir(c, ::dGetDirection(c, d), q, s.dGetAngle() + 90.0, k)) return;
  s.vSetPointHeight(k);
  vAppendUnlessLast(work, k);
  if (!bAppendClippedEnds(s, t, c, d, work)) return;
  path.vAppend(work);
}

bool pntNearestWallHit(CVogDoc* pDoc, const CGPoint& a, const CGPoint& b, CGPoint& out, double& dDirection) {
  CRWallAr* pWalls = pDoc ? pDoc->pGetWallAr() : nullptr;
  if (!pWalls) return false;
  bool bFound = false;
  for (CObject* o : *pWalls) {
    const auto* w = static_cast<CRWall*>(o);
    CGPoint x;
    if (!bSegIntersect(a, b, w->pntFace(0, 1, -1), w->pntFace(1, 1, -1), x)) continue;
    // The hit nearest a wins, the first of equal ones. Without a hit, out and dDirection keep what
    // the caller had in them.
    if (!bFound || a.dDist2D(x) < a.dDist2D(out)) {
      out = x;
      dDirection = w->dGetAngle();
      bFound = true;
    }
  }
  return bFound;
}

void vFollowOutline(const CRRoofSurface& s, const CRRoofSurface& t, CGPoint c, CGPoint d, CGPointArray& path) {
  const double hStart = dSpliceHeightOn(t, s.m_pntBase1);
  const double hEnd = dSpliceHeightOn(t, s.m_pntBase2);
  CGPoint g;
  if (!bIntersectDir(s.m_pntBase1, s.dGetAngle(), c, ::dGetDirection(c, d), g)) return;
  // The wall is sought from the cut line towards the base end at which T is lower; with equal
  // heights, towards the second end.
  const CGPoint towards = hEnd < hStart ? s.m_pntBase1 : s.m_pntBase2;
  CGPoint h;
  double dWall = 0.0;
  // Without a wall on that stretch, or with the hit outside T's outline, the path follows the base
  // lines instead.
  if (!pntNearestWallHit(s.pGetProject(), g, towards, h, dWall) || nPntInPoly(h, t.rGetPolygon(), 0.05) < 0) {
    vPathAlongBase(s, t, c, d, path);
    return;
  }
  s.vSetPointHeight(h);
  CGPointArray work;
  work.Add(h);
  CGPoint k;
  // From the wall hit the path runs in the wall's direction until it reaches the line c-d; a wall
  // parallel to that line adds no path.
  if (!bIntersectDir(c, ::dGetDirection(c, d), h, dWall, k)) return;
  s.vSetPointHeight(k);
  vAppendUnlessLast(work, k);
  if (!bAppendClippedEnds(s, t, c, d, work)) return;
  path.vAppend(work);
}

// ---------------------------------------------------------------- surface operations

bool CRRoofSurface::bGetIntersection(const CRRoofSurface& t, CGPoint& p, CGPoint& q) const {
  if (m_nSurfaceType != t.m_nSurfaceType) return false;
  CGPoint a0;
  vGetBaseStart(a0);
  // A flat surface lies at its base height plus the top offset, so the plane is moved there before
  // anything is crossed with it.
  if (bIsFlat()) a0.z += m_dTopOffset;
  CGPoint n;
  vGetNormal(n);
  CGPoint p2, p3;
  t.vGetBaseStart(p2);
  t.bGetBaseEnd(p3);
  CGPoint x1, d1, x2, d2;
  const double dTopT = t.bIsFlat() ? t.m_dTopOffset : 0.0;
  // For a flat surface, T is followed up its slope from both base ends: 1000 square to the base
  // line with a rise of 1000 times the tangent of the pitch, so 1000 at 45 degrees. Both places
  // where these lines reach the flat plane lie on the cut line.
  if (bIsFlat()) {
    const double a = ::dGetDirection(p2, p3) + 90.0;
    CGPoint v = pntPolarAtHeight(CGPoint(), 1000.0, a);
    v.z = 1000.0 * dSpliceTanDeg(t.m_dPlaneAngle);
    CGPoint e1 = p2, e2 = p3, e3 = p2 + v;
    e1.z += dTopT;
    e2.z += dTopT;
    e3.z += dTopT;
    x1 = e1;
    d1 = v;
    x2 = e2;
    d2 = e3 - e2;
  } else {
    CGPoint turned3, turned2;
    vRotateAbout(p2, p3, 90.0, turned3);
    vRotateAbout(p3, p2, -90.0, turned2);
    // The height on T is set first and the offset added afterwards, since setting the height would
    // overwrite it.
    t.vSetPointHeight(turned3);
    t.vSetPointHeight(turned2);
    CGPoint e2 = p2, e3 = p3;
    e2.z += dTopT;
    e3.z += dTopT;
    turned3.z += dTopT;
    turned2.z += dTopT;
    // The turned points make a square on T over its base line. With parallel base lines its two
    // sides up the slope are crossed with this plane, because a level base line would run
    // alongside the plane without meeting it; otherwise the base line and the side opposite it are
    // used.
    if (bParallelDir(dGetAngle(), t.dGetAngle())) {
      x1 = e2;
      d1 = turned3 - e2;
      x2 = e3;
      d2 = turned2 - e3;
    } else {
      x1 = e2;
      d1 = e3 - e2;
      x2 = turned3;
      d2 = turned2 - turned3;
    }
  }
  CGPoint i1, i2;
  // Parallel planes fail here, and p and q are left untouched.
  if (!bLineMeetsPlane(n, a0, x1, d1, i1) || !bLineMeetsPlane(n, a0, x2, d2, i2)) return false;
  const double phi = ::dGetDirection(i1, i2);
  vPolarPnt(i2, kFar, phi, p);
  vPolarPnt(i1, kFar, phi + 180.0, q);
  return true;
}

bool CRRoofSurface::bClipToOutline(CGPoint& a, CGPoint& b) const {
  // Heights come first: the clipping interpolates them for the crossings and prefers the piece
  // nearest the base height.
  vSetPointHeight(a);
  vSetPointHeight(b);
  return bClipLineToPolygon(m_aPolygon, a, b, m_dHeightBase1);
}

bool CRRoofSurface::bGetCutLine(const CRRoofSurface& t, CGPoint& a, CGPoint& b, bool bOnlyThis) const {
  if (!bGetIntersection(t, a, b)) return false;
  // T's outline is applied first, so what remains is the stretch within both. After a failure a
  // and b may already have been altered.
  if (!bOnlyThis && !t.bClipToOutline(a, b)) return false;
  return bClipToOutline(a, b);
}

bool CRRoofSurface::bCutLineLeavesOutline(const CGPoint& a, const CGPoint& b) const {
  int i = 0, k = 0;
  vLocateOnOutline(m_aPolygon, a, i, k);
  // Either end off the outline is enough, as a path can be spliced only between two places on it.
  if (i < 0) return true;
  vLocateOnOutline(m_aPolygon, b, i, k);
  return i < 0;
}

bool CRRoofSurface::bChainCutLine(const CRRoofSurface& t, const CObArray& candidates, const CGPoint& a,
                                  const CGPoint& b, CGPointArray& path) const {
  path.RemoveAll();
  path.Add(a);
  path.Add(b);
  std::vector<const CRRoofSurface*> visited;
  for (int nDir = 0; nDir < 2; ++nDir) {
    const CRRoofSurface* pN = nDir == 0 ? t.m_pBase1Neighbour : t.m_pBase2Neighbour;
    // Neighbours are followed first from T's base start, then from its base end. The visited list
    // serves both directions and stops a ring of neighbours from being walked endlessly.
    while (pN && pN != this && pN != &t && candidates.Find(pN) >= 0 &&
           std::find(visited.begin(), visited.end(), pN) == visited.end()) {
      CGPoint c, d;
      if (!bGetCutLine(*pN, c, d, false)) break;
      // The neighbour's cut is joined at whichever path end it touches: with the path a, b and d
      // at a, it becomes c, a, b. A cut touching neither end adds nothing, yet the walk goes on.
      if (c.bSame2D(path[0]))
        path.InsertAt(0, d);
      else if (d.bSame2D(path[0]))
        path.InsertAt(0, c);
      else if (c.bSame2D(path[path.GetSize() - 1]))
        path.Add(d);
      else if (d.bSame2D(path[path.GetSize() - 1]))
        path.Add(c);
      visited.push_back(pN);
      pN = nDir == 0 ? pN->m_pBase1Neighbour : pN->m_pBase2Neighbour;
    }
  }
  // True once a neighbour gave a cut line, even if that line was not joined to the path.
  return !visited.empty();
}

bool CRRoofSurface::bNotHigher(CGPoint a, CGPoint b) const {
  vSetPointHeight(a);
  vSetPointHeight(b);
  // Equal heights count as not higher, so a stays first when the ends are level.
  return !(a.z > b.z);
}

// The surface leaves both lists, one entry in each; a list that does not hold it is left as it is.
void CRRoofSurface::vForgetCandidate(const CRRoofSurface* pT) {
  const int i = m_aCrossingSurfaces.Find(pT);
  if (i >= 0) m_aCrossingSurfaces.RemoveAt(i);
  const int j = m_aCutCandidates.Find(pT);
  if (j >= 0) m_aCutCandidates.RemoveAt(j);
}
