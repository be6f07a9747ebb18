// CRArc and CRCircle: the curved drawing objects of the plan.
//
// An arc lies on the circle of radius |r| through its first point A and its
// second point B and runs counter-clockwise from B to A; r > 0 gives the arc
// of at most 180 degrees, r < 0 the one of at least 180. A second point
// farther than 2|r| from A is pulled in to 2|r| for drawing.
#pragma once

#include "model/circle.h"
#include "model/meas_obj.h"
#include "model/print_color.h"

class CRArc : public CRMeasObj {
  DECLARE_SERIAL(CRArc)

 public:
  // Arcs are scaled and go to the background; they have no direction to move along.
  bool bKindOffers(UINT nCmd) const override;
  CRArc() = default;
  CRArc(const CGPoint& first, const CGPoint& second, double dRadius)
      : m_pntFirst(first), m_pntSecond(second), m_dRadius(dRadius) {}
  // Points, radius, line type, thickness, print colour; not the layer.
  CRArc(const CRArc& other);

  // Point 0 is the first point, any other the second.
  void vGetPoint(int nPoint, CGPoint& pnt) const { pnt = nPoint == 0 ? m_pntFirst : m_pntSecond; }
  // The centre, the clamped second point and |r|; false when no arc exists.
  bool bGetGeometry(CGPoint& centre, CGPoint& second, double& dRadius) const;
  // The angle the arc turns through from its second point to its first: up
  // to 180 degrees for a positive radius, beyond for a negative one; 0
  // when no arc exists. A second point farther than 2|r| gives 180.
  double dGetIncludedAngle() const;

  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnAddAlt(CDocument* pDoc) override;
  int nProperties(CObArray* pSel) override;
  void vMove(double dx, double dy) override;
  void vGetExtent(CGExtent& extent) const override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vTransform(const CGScaleTransform& transform) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bIsDrawObj() const override { return true; }
  CRPrintColor* pGetPrintColor() override { return &m_PrintColor; }
  CRPrintColor* pPrintColor() override { return &m_PrintColor; }
  void vMoveBy(const CGPoint& delta) override;
  void vWriteMacro(CStdioFile& file) const override;
  CRID* pGetID(const CGPoint& pnt) override;

  // Points, radius, line type, thickness, a reserved 32-bit 0, layer (248 on), print colour (313 on).
  void Serialize(CArchive& ar) override;

  CGPoint m_pntFirst;
  CGPoint m_pntSecond;
  double m_dRadius = 0.0;
  short m_nLineType = 0;
  short m_nThickness = 1;
  CRPrintColor m_PrintColor;
};

class CRCircle : public CGCircle {
  DECLARE_SERIAL(CRCircle)

 public:
  // Circles are scaled and go to the background; they have no direction to move along.
  bool bKindOffers(UINT nCmd) const override;
  CRCircle() = default;
  CRCircle(const CGPoint& centre, double dRadius) : CGCircle(centre, dRadius) {}
  CRCircle(const CRCircle& other);

  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnAddAlt(CDocument* pDoc) override;
  int nProperties(CObArray* pSel) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vTransform(const CGScaleTransform& transform) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bIsDrawObj() const override { return true; }
  CRPrintColor* pGetPrintColor() override { return &m_PrintColor; }
  CRPrintColor* pPrintColor() override { return &m_PrintColor; }
  void vMoveBy(const CGPoint& delta) override { m_pntCentre += delta; }
  void vWriteMacro(CStdioFile& file) const override;
  // Always a reference to the centre.
  CRID* pGetID(const CGPoint& pnt) override;

  // The circle's centre, radius and layer; fill flag and colour (237 on),
  // line type and thickness (238 on), print colour (313 on).
  void Serialize(CArchive& ar) override;

  short m_nLineType = 0;
  short m_nThickness = 1;
  BOOL m_bFilled = FALSE;
  COLORREF m_fillColor = RGB(255, 255, 255);
  CRPrintColor m_PrintColor;
};
