// Triangulated roof outlines and the folds between them: every edge of the
// mesh is sorted by the way the faces meet along it (hip, valley, horizontal,
// free). Plain values only; a mesh is built, asked once and thrown away.
// Inside this module two points are equal when each coordinate differs by
// less than 0.1.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"

class CGTriEdge {
 public:
  // 1 convex fold (hip), 2 concave fold (valley) or four faces and more,
  // 3 sloped edge of no face, 12 horizontal, 16 one face or coplanar faces,
  // 32 two faces whose relation is not decided; 0 not yet classified.
  int nKind = 0;
  CGPoint pntA;
  CGPoint pntB;

  CGTriEdge() = default;
  CGTriEdge(const CGPoint& a, const CGPoint& b) : pntA(a), pntB(b) {}
  double dLength() const;
  bool bContains(const CGPoint& p) const;
  bool bSameAs(const CGTriEdge& other) const;
  bool bIsHorizontal() const;
};

class CGTriPlane {
 public:
  double dA = 0.0;
  double dB = 0.0;
  double dC = 0.0;
  double dD = 0.0;

  // The upward plane through three points.
  static CGTriPlane FromPoints(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2);
  double dDistance(const CGPoint& p) const { return dA * p.x + dB * p.y + dC * p.z - dD; }
};

class CGTriangle {
 public:
  CGPoint pnt0;
  CGPoint pnt1;
  CGPoint pnt2;
  CGTriPlane plane;
  CGPoint centroid;
  CGTriPlane edgePlanes[3];
  CGTriEdge edges[3];

  CGTriangle(const CGPoint& a, const CGPoint& b, const CGPoint& c);
  // Inside the prism over the triangle, at right angles to it.
  bool bContains(const CGPoint& p) const;
};

class CGTriPolygon {
 public:
  std::vector<CGTriangle> triangles;
  CGPointArray points;
  CGPoint centroid;
  CGTriPlane plane;

  void vAddPoint(const CGPoint& p) { points.Add(p); }
  void vPrepare();
  bool bContains(const CGPoint& p) const;
  bool bEdgeOnBoundary(const CGTriEdge& e) const;
  bool bOwnsEdge(const CGTriEdge& e) const;
  // Against the other's plane: 2 coplanar, 1 none below, 0 none above, 3 crossing.
  int nClassify(const CGTriPolygon& other) const;
};

class CGTriMesh {
 public:
  std::vector<CGTriPolygon> polygons;
  std::vector<CGTriEdge> edges;
  CGPointArray points;

  void vAddPolygon(CGTriPolygon polygon);
  void vBuildEdges(std::vector<CGTriEdge>& out);
};

// Ear clipping in plan; three points per triangle appended to out. False for
// fewer than three points or when no ear is found (what was cut stays in out).
bool bTriangulate(const CGPointArray& in, CGPointArray& out);
