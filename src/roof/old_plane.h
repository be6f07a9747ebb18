// The roof planes of old projects: a flat polygon with a base line, a pitch
// and a slope arrow (CRPlane, with its kinds CRPlaneMan and CRPlaneAut), kept
// in the document's plane list (CRPlaneAr). Nothing makes new ones.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"
#include "model/object.h"

class CRPlanePoint : public CObject {
  DECLARE_SERIAL(CRPlanePoint)

 public:
  CRPlanePoint() = default;
  explicit CRPlanePoint(const CGPoint& p) : m_pnt(p) {}
  void Serialize(CArchive& ar) override { m_pnt.Serialize(ar); }
  CGPoint m_pnt;
};

class CRPlane : public CRObject {
  DECLARE_SERIAL(CRPlane)

 public:
  CRPlane() = default;
  ~CRPlane() override;
  CRPlane(const CRPlane&) = delete;
  CRPlane& operator=(const CRPlane&) = delete;

  // Orientation, then the slope arrow.
  void vRecalc();
  bool bCheckOrientation();
  void vOppositeEdgePnt(const CGPoint& p, double dAngle, CGPoint& out) const;
  // Where the segment p-q crosses a level side of the outline (its ends
  // within 0.001 in height), nearest to p and closer than 100000, at the
  // side's height. False when it crosses none.
  bool bNearestCrossing(const CGPoint& p, const CGPoint& q, CGPoint& out) const;
  // The closed outline: base start, base end, then the points.
  void vGetOutline(CGPointArray& out) const;
  void vAddPoint(const CGPoint& p) { m_aPoints.Add(new CRPlanePoint(p)); }
  int nGetPointCount() const { return m_aPoints.GetSize(); }
  CGPoint pntGetPoint(int i) const { return static_cast<CRPlanePoint*>(m_aPoints.GetAt(i))->m_pnt; }

  void Serialize(CArchive& ar) override;
  void vOnRemove(CDocument* pDoc) override;
  int nProperties(CObArray*) override { return 0; }
  void vGetExtent(CGExtent& extent) const override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  void vSetRefPnt(const CGPoint& pnt) override;
  void vGetMidPnt(CGPoint& pnt) const override { pnt = m_pntBaseStart; }

  CObArray m_aPoints;  // owned CRPlanePoint
  double m_dPitch = 27.0;
  double m_dHeight = 2700.0;
  CGPoint m_pntBaseStart;
  CGPoint m_pntBaseEnd;
  CGPoint m_pntArrowStart;
  CGPoint m_pntArrowTip;
  CGPoint m_pntHeadA;
  CGPoint m_pntHeadB;
  int m_bDashedNext = 0;
  int m_bCounterClockwise = 1;
};

class CRPlaneMan : public CRPlane {
  DECLARE_SERIAL(CRPlaneMan)
};

// Stores nothing: its record is its class code alone.
class CRPlaneAut : public CRPlane {
  DECLARE_SERIAL(CRPlaneAut)

 public:
  void Serialize(CArchive&) override {}
};

// The document's old planes; owns them.
class CRPlaneAr : public CRObAr {
  DECLARE_SERIAL(CRPlaneAr)

 public:
  CRPlaneAr() = default;
  ~CRPlaneAr() override;
  CRPlaneAr(const CRPlaneAr&) = delete;
  CRPlaneAr& operator=(const CRPlaneAr&) = delete;
  // A 16-bit count, then per plane its class code and record.
  void Serialize(CArchive& ar) override;
};
