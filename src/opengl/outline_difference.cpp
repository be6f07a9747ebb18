/*
 * Subtracts cut-outs from an outline by winding numbers: the outline is fed to the GLU tessellator
 * counter-clockwise, the cut-outs clockwise, and only regions with a positive sum are kept. The
 * callbacks gather the boundary loops in a CRun, which travels through GLU as the polygon's data
 * pointer. Coordinates go in as (x, z, 0) and come back as (x, 0, z).
 */
#include "opengl/outline_difference.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>

namespace {

// Twice the signed area in (x, z): positive counter-clockwise.
double dAreaXZ(const CGPointArray& p) {
  double a = 0;
  const int n = p.GetSize();
  for (int i = 0; i < n; ++i) {
    const CGPoint& u = p[i];
    const CGPoint& v = p[(i + 1) % n];
    a += u.x * v.z - v.x * u.z;
  }
  return a;
}

// What one run of the tessellator collects: the loops, and the vertices it
// was handed and made (GLU keeps pointers to them until the run ends).
struct CRun {
  std::vector<CGPointArray> loops;
  // Each vertex has its own allocation, so its address holds when the vector grows.
  std::vector<std::unique_ptr<GLdouble[]>> vertices;
  GLdouble* pVertex(double x, double y) {
    vertices.push_back(std::make_unique<GLdouble[]>(3));
    GLdouble* v = vertices.back().get();
    v[0] = x;
    v[1] = y;
    v[2] = 0;
    return v;
  }
};

void GLAPIENTRY Begin(GLenum, void* pData) { static_cast<CRun*>(pData)->loops.emplace_back(); }
void GLAPIENTRY Vertex(void* pVertex, void* pData) {
  const auto* v = static_cast<const GLdouble*>(pVertex);
  auto* run = static_cast<CRun*>(pData);
  if (!run->loops.empty()) run->loops.back().Add(CGPoint(v[0], 0, v[1]));
}
void GLAPIENTRY End(void*) {}
// Called where edges cross or meet. The new vertex goes into the run as well, since GLU passes it
// to Vertex later.
void GLAPIENTRY Combine(GLdouble c[3], void* [4], GLfloat[4], void** ppOut, void* pData) {
  *ppOut = static_cast<CRun*>(pData)->pVertex(c[0], c[1]);
}
void GLAPIENTRY Error(GLenum) {}

using GluFn = void(GLAPIENTRY*)();

void vContour(GLUtesselator* pTess, CRun& run, const CGPointArray& p, bool bCounterClockwise) {
  const int n = p.GetSize();
  // A clockwise outline has a negative area, so with bCounterClockwise true it is walked
  // backwards.
  const bool bReverse = (dAreaXZ(p) > 0) != bCounterClockwise;
  gluTessBeginContour(pTess);
  for (int k = 0; k < n; ++k) {
    const CGPoint& q = p[bReverse ? n - 1 - k : k];
    GLdouble* v = run.pVertex(q.x, q.z);
    // The first pointer gives the position, the second is what Vertex receives back.
    gluTessVertex(pTess, v, v);
  }
  gluTessEndContour(pTess);
}

}  // namespace

void vOutlineDifferenceXZ(const CGPointArray& outline, const std::vector<CGPointArray>& cutOuts,
                          std::vector<CGPointArray>& loops) {
  loops.clear();
  if (outline.GetSize() < 3) return;
  GLUtesselator* pTess = gluNewTess();
  if (!pTess) return;
  gluTessCallback(pTess, GLU_TESS_BEGIN_DATA, reinterpret_cast<GluFn>(&Begin));
  gluTessCallback(pTess, GLU_TESS_VERTEX_DATA, reinterpret_cast<GluFn>(&Vertex));
  gluTessCallback(pTess, GLU_TESS_END_DATA, reinterpret_cast<GluFn>(&End));
  gluTessCallback(pTess, GLU_TESS_COMBINE_DATA, reinterpret_cast<GluFn>(&Combine));
  gluTessCallback(pTess, GLU_TESS_ERROR, reinterpret_cast<GluFn>(&Error));
  // Gives closed boundary loops instead of filled triangles.
  gluTessProperty(pTess, GLU_TESS_BOUNDARY_ONLY, GL_TRUE);
  // The outline counts +1, each cut-out -1: what is left has a positive winding.
  gluTessProperty(pTess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
  // A fixed normal keeps the sign of the winding tied to the direction set in vContour, instead of
  // leaving GLU to derive a normal from the points.
  gluTessNormal(pTess, 0, 0, 1);
  CRun run;
  gluTessBeginPolygon(pTess, &run);
  // Inside the outline and one cut-out the sum is 1 - 1 = 0, under two overlapping cut-outs -1,
  // and in a cut-out beyond the outline -1: all of these drop out.
  vContour(pTess, run, outline, true);
  for (const CGPointArray& c : cutOuts)
    if (c.GetSize() >= 3) vContour(pTess, run, c, false);
  // The loops are complete only after this call, and the run's vertices must live until then.
  gluTessEndPolygon(pTess);
  gluDeleteTess(pTess);
  for (CGPointArray& l : run.loops)
    if (l.GetSize() >= 3) loops.push_back(std::move(l));
}
