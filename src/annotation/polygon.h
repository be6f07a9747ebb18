// CRPolygon: the closed outline of the plan, filled with nothing, a colour, a
// brush hatch or a line hatch of real, spaced and clipped model lines. It is
// also the base of load areas and 3-D drawing objects, which use its line
// clipping and span.
#pragma once

#include <map>
#include <vector>

#include "model/meas_obj.h"
#include "model/obarray.h"
#include "model/print_color.h"

// The fill patterns: 0 none, 1 solid, 2 to 7 brush hatches, 8 to 13 line hatches.
enum HatchPattern : int {
  HATCH_NONE = 0,
  HATCH_SOLID = 1,
  HATCH_CROSS = 2,
  HATCH_DIAGCROSS = 3,
  HATCH_RISING = 4,
  HATCH_FALLING = 5,
  HATCH_HORIZONTAL = 6,
  HATCH_VERTICAL = 7,
  HATCH_LINES_CROSS = 8,
  HATCH_LINES_DIAGCROSS = 9,
  HATCH_LINES_RISING = 10,
  HATCH_LINES_FALLING = 11,
  HATCH_LINES_PARALLEL = 12,
  HATCH_LINES_PERPENDICULAR = 13,
};

// The family angles (degrees) of one line hatch.
class CRCustomPattern : public CRDoubleAr {};

class CRPolygon : public CRMeasObj {
  DECLARE_SERIAL(CRPolygon)

 public:
  // Polygons are scaled and go to the background.
  bool bKindOffers(UINT nCmd) const override;
  CRPolygon();
  // The points followed by the template's own vertices, with its attributes.
  CRPolygon(const CGPointArray& points, const CRPolygon& templ);
  // The template's vertices and attributes; not the layer.
  CRPolygon(const CRPolygon& other);

  // The six line hatches into the pattern map.
  void vSetDefaults();
  void vCopyAttrs(const CRPolygon& other);
  void vGetVertex(int i, CGPoint& pnt) const { pnt = m_aVertices[i]; }
  // 0.9 or more; smaller values leave the spacing.
  void vSetSpacing(double dSpacing);
  // The stretches of the line through p at the angle inside the polygon.
  void vClipLine(const CGPoint& p, double dAngle, bool bWithEdges, std::vector<CGLine>& out) const;
  // The segment across the polygon in the direction; false without vertices.
  bool bGetSpan(double dAngle, CGLine& span) const;
  // The hatch lines of one family, and all of the pattern (with the outline).
  void vDrawHatchLines(CDC* pDC, CRDrawContext* pCtx, double dAngle);
  void vDrawLineHatch(CDC* pDC, CRDrawContext* pCtx);

  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnAddAlt(CDocument* pDoc) override;
  int nProperties(CObArray* pSel) override;
  void vMovePnt(int nPnt, double dx, double dy) override;
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  void vGetExtent(CGExtent& extent) const override;
  void vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vTransform(const CGScaleTransform& transform) override;
  void vSelectPntsInRect(const CGRect& rect) override;
  void vSelectNearestPnt(const CGPoint& pnt) override;
  void vGetPnt(int nPnt, CGPoint& pnt) const override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  void vSplit(CDocument* pDoc, const CGPoint& pnt) override;
  bool bSplitPntWith(const CGLine& line, CGPoint& pnt) const override;
  bool bCanSplitAt(const CGPoint& pnt) const override;
  bool bIsDrawObj() const override { return true; }
  CRPrintColor* pGetPrintColor() override { return &m_PrintColor; }
  CRPrintColor* pPrintColor() override { return &m_PrintColor; }
  void vMoveBy(const CGPoint& delta) override { vMove(delta.x, delta.y); }
  void vGetMidPnt(CGPoint& pnt) const override;
  double dGetNormalAngle() const override;
  CRID* pGetID(const CGPoint& pnt) override;
  bool bGetSegment(const CGPoint& pnt, CGLine& line) const override;

  // 35 for the polygon; load areas 36, 3-D drawing objects 37.
  virtual int nGetColorIndex() const;
  virtual void vInsertPnt(int nIndex, const CGPoint& pnt);

  // Vertices, fill colour, outline line type and thickness, layer (32 bits),
  // hatch line type and thickness, pattern, snap flag, print colour, spacing (453 on).
  void Serialize(CArchive& ar) override;

  CGPointArray m_aVertices;
  short m_nLineType = 0;
  short m_nThickness = 1;
  COLORREF m_fillColor = 0;
  CRPrintColor m_PrintColor;
  double m_dSpacing = 300.0;
  short m_nHatchLineType = 0;
  short m_nHatchThickness = 1;
  BOOL m_bSnapToHatch = FALSE;
  int m_nPattern = HATCH_NONE;
  std::map<int, CRCustomPattern> m_Patterns;
};
