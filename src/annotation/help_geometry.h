// Help geometry: construction aids laid over the plan to draw and snap
// against. A help line (CRHelpLine) is an infinite line through a point at a
// direction; a space line (CRSpaceLine) runs from a point in space at a
// direction and slope up to the first roof surface it meets; a help circle
// (CRHelpCircle) is a circle with optional division marks. The project keeps
// each kind in an array of its own (CRHelpLineAr, CRSpaceAr and the typed
// array of help circles); the arrays do not own, the document deletes.
#pragma once

#include "model/circle.h"
#include "model/obarray.h"
#include "model/object.h"

// Help lines and help circles store their layer from this version on.
inline constexpr int kVerHelpLayer = 158;
// Help circles store their division angles from this version on.
inline constexpr int kVerHelpCircleDivisions = 143;

class CRHelpLine : public CRObject {
  DECLARE_SERIAL(CRHelpLine)

 public:
  // Help lines (and space lines) have no property page.
  bool bKindOffers(UINT nCmd) const override;
  CRHelpLine() = default;
  CRHelpLine(const CGPoint& pnt, double dAngle) : m_Pnt(pnt), dAng(dAngle) {}

  double dGetAngle() const override { return dAng; }
  void vGetMidPnt(CGPoint& pnt) const override { pnt = m_Pnt; }
  void vSetRefPnt(const CGPoint& pnt) override { m_Pnt = pnt; }
  // The point moves (height kept); the direction turns with a rotation and
  // is reflected with a mirror.
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  // Same point and direction; not the layer.
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // Taken by the plain selection (mode 0) only.
  bool bAcceptsType(int nMode, short nClassCode) const override;
  // Thin, in colour 13, as one segment far out both ways, recorded as kind 6
  // so that snapping and picking find it; dashed while edited or dragged.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  // Into the project's help lines (once), and out again.
  void vOnAdd(CDocument* pDoc) override;
  void vOnRemove(CDocument* pDoc) override;

  // Point, direction, layer (158 on).
  void Serialize(CArchive& ar) override;

  CGPoint m_Pnt;    // a point of the line; z is stored with it
  double dAng = 0;  // direction in degrees, counter-clockwise from the x axis
};

class CRSpaceLine : public CRHelpLine {
  DECLARE_SERIAL(CRSpaceLine)

 public:
  CRSpaceLine() = default;
  CRSpaceLine(const CGPoint& pnt, double dAngle, double dSlopeAngle) : CRHelpLine(pnt, dAngle), dSlope(dSlopeAngle) {}

  virtual double dGetSlope() const { return dSlope; }
  void vMove(double dx, double dy) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // The plan segment start to end (recorded as kind 16) and a small X at the end.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  // The end point: where the ray from the start along direction and slope
  // first meets a roof surface of the current project (hits closer than
  // 0.001 along the ray do not count), else far out along the ray. A
  // vertical line takes the height where it meets the roof as its start height.
  void vUpdate() override;
  // Into the project's space lines (once), and out again.
  void vOnAdd(CDocument* pDoc) override;
  void vOnRemove(CDocument* pDoc) override;

  // The help line's record, then the slope. The end point is derived.
  void Serialize(CArchive& ar) override;

  double dSlope = 0;  // degrees above the plan; 90 points straight up
  CGPoint m_PntEnd;   // where the ray meets the nearest roof surface; not stored
};

class CRHelpCircle : public CGCircle {
  DECLARE_SERIAL(CRHelpCircle)

 public:
  // A help circle has no property page and no direction to move along.
  bool bKindOffers(UINT nCmd) const override;
  CRHelpCircle() = default;
  CRHelpCircle(const CGPoint& centre, double dRadius) : CGCircle(centre, dRadius) {}
  // Centre, radius and division angles; not the layer.
  CRHelpCircle(const CRHelpCircle& other) : CGCircle(other) { m_DivAngles.Copy(other.m_DivAngles); }
  // The division angles turn with the circle.
  void vRotate(const CGPoint& centre, double dAngle) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // The circle (recorded as kind 17), a tick across it at each division, and
  // the centre cross; the division points and the centre are recorded as
  // points of kind 17 to snap to.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  // Divides the circle into n parts from the direction of p1 to that of p2,
  // the shorter way round: n + 1 angles. Both in one direction divide the
  // whole circle; opposite points divide the whole circle in 2n parts. n of 0
  // or less leaves no division.
  void vSetDivisions(const CGPoint& p1, const CGPoint& p2, short n);
  // Into the project's help circles (once), and out again.
  void vOnAdd(CDocument* pDoc) override;
  void vOnRemove(CDocument* pDoc) override;

  // Centre, radius, division angles (143 on) in the framework's array layout,
  // layer (158 on).
  void Serialize(CArchive& ar) override;

  CArray<double, double> m_DivAngles;  // degrees at the centre, one tick each
};

// The project's help lines: the framework's object-array layout, each line
// with its class record.
class CRHelpLineAr : public CRObAr {
  DECLARE_SERIAL(CRHelpLineAr)

 public:
  CRHelpLineAr() = default;

 protected:
  const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CRHelpLine); }
};

// The project's space lines, stored like the help lines.
class CRSpaceAr : public CRObAr {
  DECLARE_SERIAL(CRSpaceAr)

 public:
  CRSpaceAr() = default;

 protected:
  const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CRSpaceLine); }
};
