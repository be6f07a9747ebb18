// Prisms drawn with OpenGL: timber members, plates, braces, profiles and 3-D
// drawing objects. A solid is a front and a back outline joined by side faces,
// with normals for lighting, texture coordinates for wood and material
// pictures, and a random texture shift per drawing call so that neighbouring
// members do not show identical grain. Drawing type 9 fills the faces (and
// records their triangles for picking), type 1 draws their edges.
//
// Solids do not own their outlines: the caller keeps them alive for the call.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"

class CRApplyTexture {
 public:
  virtual ~CRApplyTexture() = default;
  // Issues the texture coordinates of one vertex.
  virtual void vApply(const CGPoint& vertex) = 0;
};

// A planar projection: s along u, t along v (+ offset), both per scale.
class CRFaceApplier : public CRApplyTexture {
 public:
  CRFaceApplier(const CGPoint& origin, const CGPoint& u, const CGPoint& v, double dScale, double dOffset);
  // u from the outline's first to its last point, v = u x the outline's normal.
  CRFaceApplier(const CGPoint& origin, const CGPointArray& outline, double dScale, double dOffset);
  void vApply(const CGPoint& vertex) override;
  // The texture coordinates vApply issues, without sending them.
  void vCompute(const CGPoint& vertex, double& s, double& t) const;
  double dGetMaxT() const { return m_bAnyT ? m_dMaxT : 0.0; }

  CGPoint m_pntOrigin, m_vecU, m_vecV;
  double m_dScale = 1.0;
  double m_dOffset = 0.0;

 private:
  double m_dMaxT = 0.0;
  bool m_bAnyT = false;
};

using CRHoleList = std::vector<CGPointArray>;

class CRSolid {
 public:
  CRSolid(const CGPointArray* pFront, const CGPointArray* pBack) : m_pFront(pFront), m_pBack(pBack) {}
  virtual void vRender(int nType, double dScale, double dAngle);
  // Filled faces (type 9, scale 300, angle 0) and the edges over them.
  void vDrawFilled(bool bFilled, bool bEdges);

 protected:
  void vSideFaces(int nType, double dScale, bool bForward);
  const CGPointArray* m_pFront;
  const CGPointArray* m_pBack;
};

class CRCylinderSolid : public CRSolid {
 public:
  using CRSolid::CRSolid;
  void vRender(int nType, double dScale, double dAngle) override;
};

class CRHollowSolid : public CRSolid {
 public:
  CRHollowSolid(const CGPointArray* pFront, const CGPointArray* pBack, const CGPointArray* pFrontInner,
                const CGPointArray* pBackInner)
      : CRSolid(pFront, pBack), m_pFrontInner(pFrontInner), m_pBackInner(pBackInner) {}
  void vRender(int nType, double dScale, double dAngle) override;

 private:
  const CGPointArray* m_pFrontInner;
  const CGPointArray* m_pBackInner;
};

class CRFlatSolid {
 public:
  CRFlatSolid(const CGPointArray* pOutline, const CRHoleList* pHoles) : m_pOutline(pOutline), m_pHoles(pHoles) {}
  void vRender(int nType, double dThickness, double dScale, double dAngle, double dTexRotation);
  void vDrawFilled(double dThickness, double dTexRotation, bool bFilled, bool bEdges);

 private:
  const CGPointArray* m_pOutline;
  const CRHoleList* m_pHoles;
};

// A flat slab without texture rotation or triangle recording (truss plates).
void vDrawSlab(int nType, const CGPointArray& outline, const CRHoleList* pHoles, double dThickness, double dScale,
               double dAngle);
void vDrawFace(const CGPointArray& outline, const CRHoleList* pHoles, int nType, double dScale, double dAngle,
               const CGPoint& texOffset);
void vDrawFaceApplied(const CGPointArray& outline, const CRHoleList* pHoles, int nType, CRApplyTexture& applier);
void vDrawHoleSides(const CGPointArray& hole, const CGPointArray& backHole, int nType, double dScale);

// The random texture shift of one drawing call: r along the angle in plan,
// a tenth of that range in z.
CGPoint pntRandomTexShift(double dScale, double dAngle);
// Pieces of an outline that lie in one plane each (planes nearly parallel to
// the y axis).
std::vector<CGPointArray> vSplitIntoPlanes(const CGPointArray& outline);
// The first-points normal (P = point 2 or 3, Q = point 1, R = point 0) and its
// reversed form; nothing for fewer than 3 points.
void vFirstPointsNormal(const CGPointArray& a, bool bReversed);
