// CRLine: the plain straight line of the plan, between two points, with a
// user line type, a thickness code and an optional own print colour; the first
// of the drawing objects and the base of module lines, roof sections and load
// lines. CRLineAr is the line list of old project files.
#pragma once

#include "model/meas_obj.h"
#include "model/print_color.h"

class CVogDoc;

class CRLine : public CRMeasObj {
  DECLARE_SERIAL(CRLine)

 public:
  // Lines are scaled and go to the background.
  bool bKindOffers(UINT nCmd) const override;
  // Loading: both ends at the origin, line type 1, thickness 0.
  CRLine();
  // A line of no project: line type 0, thickness 1.
  CRLine(const CGPoint& start, const CGPoint& end);
  // A line made for the project pDoc, which it knows from now on (before it
  // is added): line type and thickness from the project's common settings 21
  // and 22; without a project as above.
  CRLine(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end);
  // Ends, line type, thickness and print colour; not the layer.
  CRLine(const CRLine& other);

  void vSetPnts(const CGPoint& start, const CGPoint& end);
  void vGetPnts(CGPoint& start, CGPoint& end) const;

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
  void vExtendTo(const CGPoint& pnt, double dAngle, int nSide) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bAcceptsType(int nMode, short nClassCode) const override;
  void vSplit(CDocument* pDoc, const CGPoint& pnt) override;
  bool bSplitPntWith(const CGLine& line, CGPoint& pnt) const override;
  bool bCanSplitAt(const CGPoint& pnt) const override;
  bool bIsDrawObj() const override;
  CRPrintColor* pGetPrintColor() override;
  CRPrintColor* pPrintColor() override;
  void vMoveBy(const CGPoint& delta) override;
  void vGetMidPnt(CGPoint& pnt) const override;
  double dGetAngle() const override;
  void vWriteMacro(CStdioFile& file) const override;
  CRID* pGetID(const CGPoint& pnt) override;
  bool bGetSegment(const CGPoint& pnt, CGLine& line) const override;

  // The colour-table entry of the kind: 14 (load lines 31).
  virtual int nGetColorIndex() const;

  // Start, end, line type and thickness (123 on), layer (158 on), print colour (313 on).
  void Serialize(CArchive& ar) override;

  CGPoint m_pntStart;
  CGPoint m_pntEnd;
  short m_nLineType = 1;
  short m_nThickness = 0;
  CRPrintColor m_PrintColor;
};

// The plain lines of files 120 to 238: a 16-bit count, then each line without
// class information.
class CRLineAr : public CRObAr {
  DECLARE_SERIAL(CRLineAr)

 public:
  CRLineAr() = default;
  CRLine* pGetLine(int i) const { return static_cast<CRLine*>(GetAt(i)); }
  void Serialize(CArchive& ar) override;
};
