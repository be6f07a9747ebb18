/*
 * Feeds polygon contours to GLU tessellator objects and turns GLU's callbacks into drawing calls,
 * boundary loops or lists of triangles. A run goes begin polygon, contours, end polygon. GLU
 * delivers its results while the polygon is being ended, so points handed over by address must
 * live until then. The free functions are the C-callable ends; those that need an object or
 * polygon data get it as user data, except the drawing combine, which goes to the shared
 * tessellator. While the global texture applier is set, it replaces the computed texture
 * coordinates.
 */
#include "opengl/tesselator.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>

#include "geometry/line.h"
#include "opengl/gl_draw.h"
#include "opengl/solids.h"
#include "platform/exceptions.h"

namespace {

using TesselatorGluFn = void (*)();

CRApplyTexture* g_pApplier = nullptr;

// Texture coordinates of one vertex of a drawn polygon.
void vTexturedVertex(CGPoint* pVertex, CRPolygonData* pData) {
  if (!pVertex || !pData) return;
  if (g_pApplier) {
    g_pApplier->vApply(*pVertex);
  } else {
    const CGPoint v = *pVertex + pData->m_pntTexOffset;
    const CGPoint d = v - pData->m_pntOrigin;
    // Turning by the negative angle lays the face's plan direction on x, so the texture runs along
    // the face and up z. With angle 90, scale 500 and d = (0, 1000, 300), x becomes 1000 and the
    // coordinates are 2 and 0.6.
    const double a = -pData->m_dTexAngle * 3.14159265359 / 180.0;
    const double x = d.x * std::cos(a) - d.y * std::sin(a);
    vGlTexCoord(x / pData->m_dTexScale, d.z / pData->m_dTexScale);
  }
  vGlRawVertex(pVertex->x, pVertex->y, pVertex->z);
}

void GLAPIENTRY DrawBegin(GLenum n) { vGlRawBegin(n); }
void GLAPIENTRY DrawEnd() { vGlRawEnd(); }
void GLAPIENTRY DrawVertex(void* pVertex, void* pData) {
  vTexturedVertex(static_cast<CGPoint*>(pVertex), static_cast<CRPolygonData*>(pData));
}
void GLAPIENTRY RoofVertex(void* pVertex, void* pData) {
  auto* v = static_cast<CGPoint*>(pVertex);
  auto* d = static_cast<CRPolygonData*>(pData);
  if (!v || !d || !d->m_fnPlaneCoords) return;
  // The origin is subtracted after the conversion, so here m_pntOrigin has to be given in the
  // plane's system, not in model coordinates.
  const CGPoint p = d->m_fnPlaneCoords(*v) - d->m_pntOrigin;
  vGlTexCoord(p.x / 500.0, p.y / 500.0);
  vGlRawVertex(v->x, v->y, v->z);
}
void GLAPIENTRY IgnoreError(GLenum) {}
// With an edge-flag callback GLU emits separate triangles only, one batch per
// polygon that OpenGL can join with its neighbours (fans and strips would be
// a primitive each). The flags themselves matter only for outlines, which the
// drawing never makes from tessellated faces.
void GLAPIENTRY IgnoreEdgeFlag(GLboolean) {}
// GLU asks for a new vertex where edges cross. This callback form carries no user data, so the
// point is stored in the shared tessellator.
void GLAPIENTRY DrawCombine(GLdouble c[3], void* [4], GLfloat[4], void** ppOut) {
  *ppOut = rGetDrawTesselator().pNewCombinePoint(CGPoint(c[0], c[1], c[2]));
}

// Solid modeler: collects the boundary loops (no drawing happens).
void GLAPIENTRY ModelNoop(GLenum, void*) {}
void GLAPIENTRY ModelEnd(void*) {}
void GLAPIENTRY ModelVertex(void* pVertex, void* pData) {
  if (pVertex && pData) static_cast<CGSolidModeler*>(pData)->m_aResult.Add(*static_cast<CGPoint*>(pVertex));
}
void GLAPIENTRY ModelCombine(GLdouble c[3], void* [4], GLfloat[4], void** ppOut, void* pData) {
  auto* m = static_cast<CGSolidModeler*>(pData);
  m->m_aCombined.push_back(std::make_unique<CGPoint>(c[0], c[1], c[2]));
  *ppOut = m->m_aCombined.back().get();
}

// Triangulator trampolines.
void GLAPIENTRY TriBegin(GLenum n, void* p) { static_cast<CGTriangulator*>(p)->vOnBegin(n); }
void GLAPIENTRY TriEnd(void* p) { static_cast<CGTriangulator*>(p)->vOnEnd(); }
// The vertex data is an index packed into the pointer, not an address, so it must not be
// dereferenced.
void GLAPIENTRY TriVertex(void* v, void* p) {
  static_cast<CGTriangulator*>(p)->vOnVertex(static_cast<long>(reinterpret_cast<std::intptr_t>(v)));
}
void GLAPIENTRY TriCombine(GLdouble c[3], void* [4], GLfloat[4], void** ppOut, void* p) {
  const long n = static_cast<CGTriangulator*>(p)->nOnCombine(CGPoint(c[0], c[1], c[2]));
  *ppOut = reinterpret_cast<void*>(static_cast<std::intptr_t>(n));
}

}  // namespace

CGTesselator::CGTesselator() : m_pTess(gluNewTess()) {}

CGTesselator::~CGTesselator() {
  if (m_pTess) gluDeleteTess(m_pTess);
}

void CGTesselator::vSetCallback(unsigned int nWhich, PFN_Callback pfn) {
  if (m_pTess) gluTessCallback(m_pTess, nWhich, reinterpret_cast<TesselatorGluFn>(pfn));
}

void CGTesselator::vBeginPolygon(void* pUserData) {
  if (m_pTess) gluTessBeginPolygon(m_pTess, pUserData);
}

void CGTesselator::vEndPolygon() {
  if (m_pTess) gluTessEndPolygon(m_pTess);
}

void CGTesselator::vBeginContour() {
  if (m_pTess) gluTessBeginContour(m_pTess);
}

void CGTesselator::vEndContour() {
  if (m_pTess) gluTessEndContour(m_pTess);
}

void CGTesselator::vAddVertex(const CGPoint& p) {
  if (!m_pTess) return;
  // GLU keeps the data pointer until the polygon ends. Each copy is allocated on its own, so its
  // address holds when the vector grows.
  m_aVertices.push_back(std::make_unique<CGPoint>(p));
  CGPoint* pCopy = m_aVertices.back().get();
  GLdouble c[3] = {pCopy->x, pCopy->y, pCopy->z};
  gluTessVertex(m_pTess, c, pCopy);
}

void CGTesselator::vAddContour(const CGPointArray& points) {
  vBeginContour();
  for (int i = 0; i < points.GetSize(); ++i) vAddVertex(points[i]);
  vEndContour();
}

void CGTesselator::vClearVertices() { m_aVertices.clear(); }

void CGTesselator::vTessellate(void* pData, const CGPointArray& outline, const std::vector<CGPointArray>* pHoles) {
  if (!m_pTess) return;
  vBeginPolygon(pData);
  vAddContour(outline);
  vGlDumpPolygon(outline);
  if (pHoles)
    for (const CGPointArray& h : *pHoles) vAddContour(h);
  // The callbacks run inside this call and read the copies, so these can be cleared only
  // afterwards.
  vEndPolygon();
  vClearVertices();
}

void CGTesselator::vTessellateHollow(void* pData, const CGPointArray& outer, const CGPointArray& inner) {
  const std::vector<CGPointArray> holes{inner};
  vTessellate(pData, outer, &holes);
}

CRTesselator::CRTesselator() {
  vSetCallback(GLU_TESS_BEGIN, reinterpret_cast<PFN_Callback>(&DrawBegin));
  vSetCallback(GLU_TESS_END, reinterpret_cast<PFN_Callback>(&DrawEnd));
  vSetCallback(GLU_TESS_VERTEX_DATA, reinterpret_cast<PFN_Callback>(&DrawVertex));
  vSetCallback(GLU_TESS_ERROR, reinterpret_cast<PFN_Callback>(&IgnoreError));
  vSetCallback(GLU_TESS_COMBINE, reinterpret_cast<PFN_Callback>(&DrawCombine));
  vSetCallback(GLU_TESS_EDGE_FLAG, reinterpret_cast<PFN_Callback>(&IgnoreEdgeFlag));
}

CGPoint* CRTesselator::pNewCombinePoint(const CGPoint& p) {
  m_aCombined.push_back(std::make_unique<CGPoint>(p));
  return m_aCombined.back().get();
}

void CRTesselator::vUseRoofVertex(bool bRoof) {
  vSetCallback(GLU_TESS_VERTEX_DATA, reinterpret_cast<PFN_Callback>(bRoof ? &RoofVertex : &DrawVertex));
}

CRTesselator& rGetDrawTesselator() {
  static CRTesselator s_tess;
  return s_tess;
}

void vSetTextureApplier(CRApplyTexture* pApplier) { g_pApplier = pApplier; }
CRApplyTexture* pGetTextureApplier() { return g_pApplier; }

CGSolidModeler::CGSolidModeler() {
  vSetCallback(GLU_TESS_BEGIN_DATA, reinterpret_cast<PFN_Callback>(&ModelNoop));
  vSetCallback(GLU_TESS_END_DATA, reinterpret_cast<PFN_Callback>(&ModelEnd));
  vSetCallback(GLU_TESS_VERTEX_DATA, reinterpret_cast<PFN_Callback>(&ModelVertex));
  vSetCallback(GLU_TESS_ERROR, reinterpret_cast<PFN_Callback>(&IgnoreError));
  vSetCallback(GLU_TESS_COMBINE_DATA, reinterpret_cast<PFN_Callback>(&ModelCombine));
}

// Unites by winding number. Contours turning the same way count +1 each, so two overlapping
// squares give 1, 2 and 1, all positive, and only the outer border is left. A contour turning the
// other way counts -1 and cuts away instead. What result held before stays in front.
void CGSolidModeler::vMergeOutline(const CGPointArray& outline, const std::vector<CGPointArray>& others,
                                   CGPointArray& result) {
  if (others.empty() || outline.GetSize() == 0 || !m_pTess) {
    result.vAppend(outline);
    return;
  }
  GLdouble dWinding = 0.0, dBoundary = 0.0;
  // Both properties stay with the tessellator between polygons, so they are read first and put
  // back after the run.
  gluGetTessProperty(m_pTess, GLU_TESS_WINDING_RULE, &dWinding);
  gluGetTessProperty(m_pTess, GLU_TESS_BOUNDARY_ONLY, &dBoundary);
  gluTessProperty(m_pTess, GLU_TESS_BOUNDARY_ONLY, GL_TRUE);
  gluTessProperty(m_pTess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
  m_aResult.RemoveAll();
  vBeginPolygon(this);
  vAddContour(outline);
  for (const CGPointArray& o : others) vAddContour(o);
  vEndPolygon();
  gluTessProperty(m_pTess, GLU_TESS_BOUNDARY_ONLY, dBoundary);
  gluTessProperty(m_pTess, GLU_TESS_WINDING_RULE, dWinding);
  vClearVertices();
  if (m_aResult.GetSize() > 0)
    result.vAppend(m_aResult);
  else
    result.vAppend(outline);
}

CGTriangulator::CGTriangulator() : m_pTess(gluNewTess()) {
  if (!m_pTess) return;
  gluTessCallback(m_pTess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TesselatorGluFn>(&TriBegin));
  gluTessCallback(m_pTess, GLU_TESS_END_DATA, reinterpret_cast<TesselatorGluFn>(&TriEnd));
  gluTessCallback(m_pTess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TesselatorGluFn>(&TriVertex));
  gluTessCallback(m_pTess, GLU_TESS_ERROR, reinterpret_cast<TesselatorGluFn>(&IgnoreError));
  gluTessCallback(m_pTess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TesselatorGluFn>(&TriCombine));
}

CGTriangulator::~CGTriangulator() {
  if (m_pTess) gluDeleteTess(m_pTess);
}

// A point goes when the previous point lies on the segment to the next one. The spike 0, 10, 4
// along x is missed that way, as 10 to 4 leaves out 0; reversed, 10 to 0 contains 4, hence the
// second pass. The last reversal restores the direction. Fewer than three points are left alone.
void CGTriangulator::vSimplify(CGPointArray& outline) {
  auto pass = [](CGPointArray& a) {
    std::vector<int> remove;
    const int n = a.GetSize();
    for (int i = 0; i < n && n >= 3; ++i) {
      const CGLine seg(a[i], a.vGetNext(i));
      if (seg.bOnLine(a.vGetPrev(i))) remove.push_back(i);
    }
    // Removed from the back, so the indices still waiting stay right.
    for (auto it = remove.rbegin(); it != remove.rend(); ++it) a.RemoveAt(*it);
  };
  pass(outline);
  outline.vReverse();
  pass(outline);
  outline.vReverse();
}

void CGTriangulator::vTriangulate(const CGPointArray& outline, bool bSimplify) {
  m_aOutline.vAppend(outline);
  if (bSimplify) vSimplify(m_aOutline);
  if (!m_pTess) return;
  gluTessBeginPolygon(m_pTess, this);
  gluTessBeginContour(m_pTess);
  // Sized before the loop, so the addresses given to GLU do not move. GLU reads three doubles
  // starting at x, so x, y and z must lie next to each other in CGPoint.
  std::vector<CGPoint> coords(m_aOutline.GetSize());
  for (int i = 0; i < m_aOutline.GetSize(); ++i) {
    coords[i] = m_aOutline[i];
    gluTessVertex(m_pTess, &coords[i].x, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
  }
  gluTessEndContour(m_pTess);
  gluTessEndPolygon(m_pTess);
}

const CGPointArray& CGTriangulator::pGetTriangle(int n) const {
  if (n < 0 || n >= nGetCount()) throw CInvalidArgException("CGTriangulator: triangle index outside the list");
  return m_aTriangles[static_cast<size_t>(n)];
}

// Has to be set before vTriangulate, as GLU projects the polygon along this normal. A zero vector
// lets GLU work out the plane itself.
void CGTriangulator::vSetNormal(const CGPoint& normal) {
  if (m_pTess) gluTessNormal(m_pTess, normal.x, normal.y, normal.z);
}

void CGTriangulator::vOnBegin(unsigned int nType) {
  m_nPrimitive = nType;
  m_aTriangles.emplace_back();
  // Points into the vector, so it is taken again after each emplace_back, which may move the
  // elements.
  m_pCurrent = &m_aTriangles.back();
  m_bFanCentre = false;
}

// Negative indices are points from nOnCombine: -1 is element 0, -2 is element 1. The third point
// closes a triangle and opens the next with the points they share: a strip 0, 1, 2, 3 gives 0-1-2
// and 1-2-3, a fan gives 0-1-2 and 0-2-3. An index in neither list is dropped.
void CGTriangulator::vOnVertex(long nIndex) {
  if (!m_pCurrent) return;
  CGPoint p;
  if (nIndex >= 0 && nIndex < m_aOutline.GetSize())
    p = m_aOutline[static_cast<int>(nIndex)];
  else if (nIndex < 0 && ~nIndex < static_cast<long>(m_aCombined.size()))
    p = m_aCombined[static_cast<size_t>(~nIndex)];
  else
    return;
  m_pCurrent->Add(p);
  if (m_nPrimitive == GL_TRIANGLE_FAN && !m_bFanCentre) {
    m_pntFanCentre = p;
    m_bFanCentre = true;
  }
  if (m_pCurrent->GetSize() == 3) {
    // Copied first, because emplace_back may move the array m_pCurrent points to.
    const CGPointArray done = *m_pCurrent;
    m_aTriangles.emplace_back();
    m_pCurrent = &m_aTriangles.back();
    if (m_nPrimitive == GL_TRIANGLE_STRIP) {
      m_pCurrent->Add(done[1]);
      m_pCurrent->Add(done[2]);
    } else if (m_nPrimitive == GL_TRIANGLE_FAN) {
      m_pCurrent->Add(m_pntFanCentre);
      m_pCurrent->Add(p);
    }
  }
}

void CGTriangulator::vOnEnd() {
  // The triangle opened after the last full one holds no points, or two for a strip or fan, and is
  // taken off the list here.
  if (m_pCurrent && m_pCurrent->GetSize() != 3) m_aTriangles.pop_back();
  m_pCurrent = nullptr;
}

long CGTriangulator::nOnCombine(const CGPoint& p) {
  m_aCombined.push_back(p);
  return ~static_cast<long>(m_aCombined.size() - 1);
}
