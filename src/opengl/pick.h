// Geometric picking in the 3-D view: the world-space triangles of everything
// drawn filled, grouped by truss member, and the projector that turns window
// positions into model positions with the matrices of the last frame.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/space.h"

// The key of one member's triangles (a truss member; null for everything
// drawn outside a member).
using CRTriangleKey = const void*;
using CRTriangleList = std::vector<CGPointArray>;

class CRTriangleCache {
 public:
  std::map<CRTriangleKey, CRTriangleList> m_Map;
  CRTriangleKey m_pCurrentKey = nullptr;
  std::unique_ptr<CRTriangleList> m_pCurrent;

  int nGetTriangleCount() const;
};

void vBeginTriangleCache(CRTriangleCache* pCache);
CRTriangleCache* pGetFilledTriangleCache();
void vSetTriangleKey(CRTriangleKey pMember);
void vFlushTriangles(CRTriangleCache& cache);
void vClearTriangleCache(CRTriangleCache& cache);
// Records the triangles of a filled outline in the cache being filled; the
// number of triangles recorded.
int nGlPolygon(const CGPointArray& outline);

// Ray (point and unit direction) against one 3-point triangle.
bool bRayHitsTriangle(const CRMathPlane& ray, const CGPointArray& triangle, CGPoint& hit);
// The member whose triangle the ray hits nearest along the ray; null when none.
CRTriangleKey pFindMemberOnRay(const CRTriangleCache& cache, const CRMathPlane& ray);
bool bInsideFrustum(const CRMathPlane planes[5], const CGPoint& p);
// The cached vertex inside all five planes nearest to the first plane.
bool bFindVertexInFrustum(const CRTriangleCache& cache, const CRMathPlane planes[5], CGPoint& out);

// a less its part along b.
CGPoint vReject(const CGPoint& a, const CGPoint& b);
// Shortens a vector to at most that length.
CGPoint vClampLength(const CGPoint& v, double dMax);
// The eye point from which the quadrilateral p0..p3 (left-top, right-top,
// left-bottom, right-bottom) fills a vertical field of view of 40 degrees.
CGPoint pntFittingEye(const CGPoint p[4]);
// The five planes (near, then the four sides, normals inwards) bounding what
// the pick rays of a window rectangle's corners right-bottom, left-bottom,
// left-top and right-top enclose.
void vFrustumPlanes(const CRMathPlane& rb, const CRMathPlane& lb, const CRMathPlane& lt, const CRMathPlane& rt,
                    CRMathPlane out[5]);

struct CRWindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class CRGlProjector {
 public:
  double m_adModelView[16] = {};
  double m_adProjection[16] = {};
  int m_anViewport[4] = {};
  CRWindowRect m_Rect;

  CRGlProjector() = default;
  explicit CRGlProjector(const CRWindowRect& rect) { vCapture(rect); }
  void vClear();
  void vCapture(const CRWindowRect& rect);
  CGPoint pntUnprojectDepth(int x, int y) const;
  void vGetPickRay(int x, int y, CRMathPlane& ray) const;
  double dGetWindowDepth(const CGPoint& p) const;
};
