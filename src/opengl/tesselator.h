// Tessellation of concave polygons with holes through the GLU tessellator.
//
// CGTesselator is the thin base: one GLU object, contours fed from points and
// the vertex copies GLU holds during a run. CRTesselator is the 3-D view's
// drawing tessellator (one per process): it draws what GLU emits straight
// into OpenGL with texture coordinates per vertex. CGSolidModeler computes the
// outline of the union of polygons; CGTriangulator splits one polygon into
// separate triangles.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"

class CRApplyTexture;
struct GLUtesselator;

class CGTesselator {
 public:
  using PFN_Callback = void (*)();

  CGTesselator();
  ~CGTesselator();
  CGTesselator(const CGTesselator&) = delete;
  CGTesselator& operator=(const CGTesselator&) = delete;

  void vSetCallback(unsigned int nWhich, PFN_Callback pfn);
  void vBeginPolygon(void* pUserData);
  void vEndPolygon();
  void vBeginContour();
  void vEndContour();
  // Keeps a copy of the point for GLU and passes the copy as the vertex data.
  virtual void vAddVertex(const CGPoint& p);
  void vAddContour(const CGPointArray& points);
  void vClearVertices();
  // The outline (also written to the geometry dump) and the holes, one polygon.
  void vTessellate(void* pData, const CGPointArray& outline, const std::vector<CGPointArray>* pHoles);
  void vTessellateHollow(void* pData, const CGPointArray& outer, const CGPointArray& inner);

  GLUtesselator* pGetTess() const { return m_pTess; }
  int nGetVertexCount() const { return static_cast<int>(m_aVertices.size()); }

 protected:
  GLUtesselator* m_pTess = nullptr;
  std::vector<std::unique_ptr<CGPoint>> m_aVertices;
};

// The polygon data handed to the drawing tessellator with each polygon.
struct CRPolygonData {
  CGPoint m_pntOrigin;
  CGPoint m_pntTexOffset;
  double m_dTexAngle = 0.0;  // degrees: the face's direction in the plan
  double m_dTexScale = 1.0;  // model units per texture repeat
  // The roof-surface variant: a point in the surface's own plane system.
  std::function<CGPoint(const CGPoint&)> m_fnPlaneCoords;
};

class CRTesselator : public CGTesselator {
 public:
  CRTesselator();
  // The combine points live as long as the tessellator; the caller may free
  // them between frames.
  void vClearCombinePoints() { m_aCombined.clear(); }
  CGPoint* pNewCombinePoint(const CGPoint& p);
  // Switches to the roof-surface vertex callback for one polygon and back.
  void vUseRoofVertex(bool bRoof);

 private:
  std::vector<std::unique_ptr<CGPoint>> m_aCombined;
};

// The one drawing tessellator of the process.
CRTesselator& rGetDrawTesselator();
// Texture applier used by the drawing tessellator while one polygon is drawn
// (cylinder caps, faces drawn with an applier); null otherwise.
void vSetTextureApplier(CRApplyTexture* pApplier);
CRApplyTexture* pGetTextureApplier();

class CGSolidModeler : public CGTesselator {
 public:
  CGSolidModeler();
  // The boundary loops of the union of the outline with the others, appended
  // one after the other into the result; the outline unchanged when the union
  // gives nothing or there is nothing to unite.
  void vMergeOutline(const CGPointArray& outline, const std::vector<CGPointArray>& others, CGPointArray& result);

  CGPointArray m_aResult;
  std::vector<std::unique_ptr<CGPoint>> m_aCombined;
};

class CGTriangulator {
 public:
  CGTriangulator();
  ~CGTriangulator();
  CGTriangulator(const CGTriangulator&) = delete;
  CGTriangulator& operator=(const CGTriangulator&) = delete;

  void vTriangulate(const CGPointArray& outline, bool bSimplify);
  int nGetCount() const { return static_cast<int>(m_aTriangles.size()); }
  // Raises CInvalidArgException outside the list.
  const CGPointArray& pGetTriangle(int n) const;
  void vSetNormal(const CGPoint& normal);
  const CGPointArray& rGetOutline() const { return m_aOutline; }

  // Removes duplicated points and back-and-forth spikes (both directions).
  static void vSimplify(CGPointArray& outline);

  // GLU callbacks (public for the C trampolines).
  void vOnBegin(unsigned int nType);
  void vOnVertex(long nIndex);
  void vOnEnd();
  long nOnCombine(const CGPoint& p);

 private:
  GLUtesselator* m_pTess = nullptr;
  CGPointArray m_aOutline;
  unsigned int m_nPrimitive = 0;
  std::vector<CGPointArray> m_aTriangles;
  CGPointArray* m_pCurrent = nullptr;
  std::vector<CGPoint> m_aCombined;
  CGPoint m_pntFanCentre;
  bool m_bFanCentre = false;
};
