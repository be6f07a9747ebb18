/*
 * Records drawn triangles under the key of their member and searches them for the member on a ray
 * or the vertex in a pick frustum. vBeginTriangleCache selects the cache, vSetTriangleKey opens a
 * list for a member, nGlPolygon fills it, and vFlushTriangles moves it into the map. The searches
 * read the map alone, so pending triangles must be flushed first. CRGlProjector turns window
 * positions into rays and points with the matrices it captured; the remaining functions are vector
 * geometry for cameras and frustums.
 */
#include "opengl/pick.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <limits>

#include "opengl/gl_draw.h"
#include "opengl/tesselator.h"

namespace {

// The cache being filled, not owned; null while nothing is recorded. It must outlive the
// recording.
CRTriangleCache* g_pFilling = nullptr;

void vRecordTriangle(const CGPoint& a, const CGPoint& b, const CGPoint& c) {
  if (!g_pFilling || !g_pFilling->m_pCurrent) return;
  CGPointArray t;
  t.Add(pntToWorld(a));
  t.Add(pntToWorld(b));
  t.Add(pntToWorld(c));
  g_pFilling->m_pCurrent->push_back(std::move(t));
}

double dLen(const CGPoint& p) { return std::sqrt(p.dDot(p)); }

}  // namespace

// Counts the pending list as well as the flushed ones.
int CRTriangleCache::nGetTriangleCount() const {
  int n = m_pCurrent ? static_cast<int>(m_pCurrent->size()) : 0;
  for (const auto& [key, list] : m_Map) n += static_cast<int>(list.size());
  return n;
}

// Null ends the recording. The cache filled so far is flushed first, so its last member's
// triangles reach the map.
void vBeginTriangleCache(CRTriangleCache* pCache) {
  if (!g_pFilling) {
    if (pCache) pCache->m_pCurrent = std::make_unique<CRTriangleList>();
  } else if (g_pFilling->m_pCurrent) {
    vFlushTriangles(*g_pFilling);
  }
  g_pFilling = pCache;
}

CRTriangleCache* pGetFilledTriangleCache() { return g_pFilling; }

void vSetTriangleKey(CRTriangleKey pMember) {
  if (!g_pFilling) return;
  // Files the previous member's triangles under the old key before the key changes.
  vFlushTriangles(*g_pFilling);
  g_pFilling->m_pCurrent = std::make_unique<CRTriangleList>();
  g_pFilling->m_pCurrentKey = pMember;
}

void vFlushTriangles(CRTriangleCache& cache) {
  if (cache.m_pCurrent) {
    auto it = cache.m_Map.find(cache.m_pCurrentKey);
    // A member drawn in several stretches keeps one list, to which later triangles are appended.
    if (it != cache.m_Map.end())
      it->second.insert(it->second.end(), cache.m_pCurrent->begin(), cache.m_pCurrent->end());
    else
      cache.m_Map.emplace(cache.m_pCurrentKey, std::move(*cache.m_pCurrent));
  }
  // Without a current list vRecordTriangle drops what it gets, until a new list is opened.
  cache.m_pCurrent.reset();
  cache.m_pCurrentKey = nullptr;
}

void vClearTriangleCache(CRTriangleCache& cache) {
  cache.m_pCurrent.reset();
  cache.m_pCurrentKey = nullptr;
  cache.m_Map.clear();
}

// Returns the number of triangles the outline gave, 0 when nothing is being recorded. Three
// corners are taken directly; other outlines go through the triangulator.
int nGlPolygon(const CGPointArray& outline) {
  if (!g_pFilling || outline.GetSize() == 0) return 0;
  if (outline.GetSize() == 3) {
    vRecordTriangle(outline[0], outline[1], outline[2]);
    return 1;
  }
  CGTriangulator tri;
  tri.vTriangulate(outline, false);
  for (int i = 0; i < tri.nGetCount(); ++i) {
    const CGPointArray& t = tri.pGetTriangle(i);
    vRecordTriangle(t[0], t[1], t[2]);
  }
  return tri.nGetCount();
}

// Cuts the ray with the triangle's plane, then writes the cut as p0 + s * e1 + r * e2 and checks
// the weights. hit is also set when the cut falls outside the triangle, so it counts only with a
// true result.
bool bRayHitsTriangle(const CRMathPlane& ray, const CGPointArray& tri, CGPoint& hit) {
  if (tri.GetSize() != 3) return false;
  const CGPoint& p0 = tri[0];
  const CGPoint e1 = tri[1] - p0;
  const CGPoint e2 = tri[2] - p0;
  const CGPoint n = e1.vCross(e2);
  // A triangle without area has no plane, and d below would be zero.
  if (dLen(n) < 1e-8) return false;
  const double b = n.dDot(ray.m_Normal);
  // The ray runs parallel to the plane.
  if (std::fabs(b) < 1e-8) return false;
  const double t = -n.dDot(ray.m_Point - p0) / b;
  // The plane lies behind the ray's start.
  if (t < 0.0) return false;
  hit = ray.m_Point + ray.m_Normal * t;
  const double uu = e1.dDot(e1), uv = e1.dDot(e2), vv = e2.dDot(e2);
  const CGPoint w = hit - p0;
  const double wu = w.dDot(e1), wv = w.dDot(e2);
  const double d = uv * uv - uu * vv;
  // For corners (0,0), (4,0), (0,4) and a hit at (1,1), uu = vv = 16, uv = 0, wu = wv = 4 and d =
  // -256, so s = r = 64 / 256 = 0.25; their sum 0.5 is within 1, so the hit is inside.
  const double s = (uv * wv - vv * wu) / d;
  if (s < 0.0 || s > 1.0) return false;
  const double r = (uv * wu - uu * wv) / d;
  return !(r < 0.0 || s + r > 1.0);
}

CRTriangleKey pFindMemberOnRay(const CRTriangleCache& cache, const CRMathPlane& ray) {
  CRTriangleKey pBest = nullptr;
  double dBest = std::numeric_limits<double>::max();
  for (const auto& [key, list] : cache.m_Map) {
    // Triangles recorded without a member cannot be picked.
    if (!key) continue;
    for (const CGPointArray& t : list) {
      CGPoint hit;
      if (!bRayHitsTriangle(ray, t, hit)) continue;
      // The nearest hit along the ray is the member the user sees. (Measuring
      // in plan only, x and y, would tie every member under a ray looking
      // straight down and pick one hidden below.)
      const double d = dLen(hit - ray.m_Point);
      if (d < dBest) {
        dBest = d;
        pBest = key;
      }
    }
  }
  return pBest;
}

// The normals must point inwards. The small negative limit lets points lying on a plane count as
// inside.
bool bInsideFrustum(const CRMathPlane planes[5], const CGPoint& p) {
  for (int i = 0; i < 5; ++i)
    if (planes[i].m_Normal.dDot(p - planes[i].m_Point) <= -0.001) return false;
  return true;
}

bool bFindVertexInFrustum(const CRTriangleCache& cache, const CRMathPlane planes[5], CGPoint& out) {
  bool bFound = false;
  double dBest = std::numeric_limits<double>::max();
  // The vertex nearest to the first plane wins. That plane's normal need not have length 1, so the
  // distance is divided by its length; a zero normal gives no result.
  const double dNormLen = dLen(planes[0].m_Normal);
  if (dNormLen == 0.0) return false;
  for (const auto& [key, list] : cache.m_Map)
    for (const CGPointArray& t : list)
      for (int i = 0; i < t.GetSize(); ++i) {
        if (!bInsideFrustum(planes, t[i])) continue;
        const double d = std::fabs((t[i] - planes[0].m_Point).dDot(planes[0].m_Normal)) / dNormLen;
        if (d < dBest) {
          dBest = d;
          out = t[i];
          bFound = true;
        }
      }
  return bFound;
}

// Removes from a its part along b: (3,4,0) against (2,0,0) leaves (0,4,0). A zero b leaves a
// unchanged.
CGPoint vReject(const CGPoint& a, const CGPoint& b) {
  const double bb = b.dDot(b);
  if (bb == 0.0) return a;
  return a - b * (a.dDot(b) / bb);
}

void CRGlProjector::vClear() {
  m_Rect = CRWindowRect{};
  for (int& n : m_anViewport) n = 0;
}

// Needs the scene's context current with its matrices loaded. They are copied, so later rays and
// depths follow this state until the next capture.
void CRGlProjector::vCapture(const CRWindowRect& rect) {
  m_Rect = rect;
  glGetIntegerv(GL_VIEWPORT, m_anViewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, m_adModelView);
  glGetDoublev(GL_PROJECTION_MATRIX, m_adProjection);
}

CGPoint CRGlProjector::pntUnprojectDepth(int x, int y) const {
  const int wx = x - m_Rect.left;
  // Window y runs down, OpenGL's runs up from the bottom edge.
  const int wy = m_Rect.bottom - y;
  GLfloat depth = 0.0f;
  // Reads the depth buffer of the current context, so the picture drawn there must match the
  // captured matrices.
  glReadPixels(wx, wy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  CGPoint p;
  gluUnProject(wx, wy, depth, m_adModelView, m_adProjection, m_anViewport, &p.x, &p.y, &p.z);
  return p;
}

void CRGlProjector::vGetPickRay(int x, int y, CRMathPlane& ray) const {
  // With the viewport zeroed by vClear nothing can be unprojected, so a fixed ray from the origin
  // along x is given.
  if (!m_anViewport[0] && !m_anViewport[1] && !m_anViewport[2] && !m_anViewport[3]) {
    ray.m_Point = CGPoint(0, 0, 0);
    ray.m_Normal = CGPoint(1, 0, 0);
    return;
  }
  const double wx = x - m_Rect.left;
  const double wy = m_Rect.bottom - y;
  CGPoint nearP, farP;
  // Depth 0 is the near plane and depth 1 the far one; the ray starts on the near plane and points
  // into the scene.
  gluUnProject(wx, wy, 0.0, m_adModelView, m_adProjection, m_anViewport, &nearP.x, &nearP.y, &nearP.z);
  gluUnProject(wx, wy, 1.0, m_adModelView, m_adProjection, m_anViewport, &farP.x, &farP.y, &farP.z);
  CGPoint d = farP - nearP;
  const double l = dLen(d);
  ray.m_Point = nearP;
  ray.m_Normal = l > 0.0 ? d * (1.0 / l) : CGPoint(1, 0, 0);
}

double CRGlProjector::dGetWindowDepth(const CGPoint& p) const {
  double wx = 0, wy = 0, wz = 0;
  gluProject(p.x, p.y, p.z, m_adModelView, m_adProjection, m_anViewport, &wx, &wy, &wz);
  return wz;
}

// Shortens only: (3,4,0) with a limit of 2.5 becomes (1.5,2,0), and shorter vectors pass
// unchanged.
CGPoint vClampLength(const CGPoint& v, double dMax) {
  const double l = dLen(v);
  return l > dMax && l > 0.0 ? v * (dMax / l) : v;
}

CGPoint pntFittingEye(const CGPoint p[4]) {
  // The two diagonals over 4 give the mean half diagonal, which is to span 20 degrees from the
  // eye. A square of side 2 has h = 1.414 and d = 1.414 / 0.364, about 3.89.
  const double h = (dLen(p[1] - p[3]) + dLen(p[0] - p[2])) / 4.0;
  const double d = h / std::tan(20.0 * 3.14159265359 / 180.0);
  CGPoint n = (p[0] - p[1]).vCross(p[0] - p[3]);
  const double l = dLen(n);
  if (l > 0.0) n = n * (1.0 / l);
  const CGPoint mean = (p[0] + p[1] + p[2] + p[3]) * 0.25;
  // The eye stands on the side from which the corners p[0] to p[3] appear clockwise, so their
  // order decides the side.
  return mean - n * d;
}

// Builds the inward normals that bInsideFrustum expects, from the rays at the four corners taken
// in the order rb, lb, lt, rt. Plane 0 passes through the rays' start points; no plane closes the
// far end.
void vFrustumPlanes(const CRMathPlane& rb, const CRMathPlane& lb, const CRMathPlane& lt, const CRMathPlane& rt,
                    CRMathPlane out[5]) {
  out[0].m_Point = rb.m_Point;
  out[0].m_Normal = (lb.m_Point - rb.m_Point).vCross(lt.m_Point - lb.m_Point);
  const CRMathPlane* pairs[4][2] = {{&rb, &lb}, {&lb, &lt}, {&lt, &rt}, {&rt, &rb}};
  for (int i = 0; i < 4; ++i) {
    out[i + 1].m_Point = pairs[i][0]->m_Point;
    // Each side plane holds one corner's ray and the edge to the next corner. Swapping a pair
    // would turn its normal outwards.
    out[i + 1].m_Normal = pairs[i][0]->m_Normal.vCross(pairs[i][1]->m_Point - pairs[i][0]->m_Point);
  }
}
