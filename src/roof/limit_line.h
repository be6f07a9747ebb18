// The limit lines of a roof plane and the limit area that owns them.
//
// A limit line is a plan segment from m_Pnt1 (end 1, joined to m_pPrev) to
// m_Pnt2 (end 2, joined to m_pNext), with the roof surfaces whose base lines
// rest on it. The limit area builds the chain point by point or segment by
// segment, tells when it is a closed loop (locked) and keeps a closed loop
// counter-clockwise. Links stay symmetric: a line's next has it as previous.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"
#include "model/object.h"

class CRPlaneLimitArea;
class CRRoofPlane;
class CRRoofSurface;
class CVogDoc;

// The free-end tolerance of the limit lines (1.0); a scope lowers it for the
// time it lives (the plane-from-polygon builder uses 0.1). Scopes nest.
class CRLimitSnapTolScope {
 public:
  explicit CRLimitSnapTolScope(double dTol);
  ~CRLimitSnapTolScope();
  CRLimitSnapTolScope(const CRLimitSnapTolScope&) = delete;
  CRLimitSnapTolScope& operator=(const CRLimitSnapTolScope&) = delete;
  static double dGet();

 private:
  double m_dSaved;
};

class CRPlaneLimitLine : public CRObject {
  DECLARE_SERIAL(CRPlaneLimitLine)

 public:
  // Plane limit lines have no property page.
  bool bKindOffers(UINT nCmd) const override;
  CRPlaneLimitLine() { vReset(); }
  explicit CRPlaneLimitLine(CRPlaneLimitArea* pParent) : m_pMyParent(pParent) { vReset(); }
  ~CRPlaneLimitLine() override = default;
  CRPlaneLimitLine(const CRPlaneLimitLine&) = delete;
  CRPlaneLimitLine& operator=(const CRPlaneLimitLine&) = delete;

  void vReset();
  void vDetach();
  CRPlaneLimitArea* pGetParent() const { return m_pMyParent; }
  // The project of the line: its plane's, else its own; null outside any project.
  CVogDoc* pGetProject() const;
  void vSetParent(CRPlaneLimitArea* p) { m_pMyParent = p; }

  // End 1 is m_Pnt1 with m_pPrev, end 2 is m_Pnt2 with m_pNext.
  CRPlaneLimitLine* pGetNeighbour(int nEnd) const;
  void vSetNeighbour(int nEnd, CRPlaneLimitLine* p);
  void vSetEndPnt(int nEnd, const CGPoint& p);
  CGPoint pntGetEnd(int nEnd) const { return nEnd == 1 ? m_Pnt1 : m_Pnt2; }

  // 0 not at a defined end; -1 at an end of a line with both neighbours or an
  // undefined point; 1 at a free start; 2 at a free end; else -1.
  short nFreeEndAt(const CGPoint& p) const;
  // The surface's base line runs along this line: its base end lies on a
  // limit line, the two are parallel and share an end point.
  bool bCarriesSurface(const CRRoofSurface& s) const;
  // 1 at the start, 2 at the end, 3 the middle at height 0, 4 on the segment, else 0.
  short nPntPos(const CGPoint& p) const;
  void vAddAssociatedSurface(CRRoofSurface* pSurface);
  void vRemoveAssociatedSurface(CRRoofSurface* pSurface, bool bAll);
  const CRObAr& rGetSurfaces() const { return m_aAssSurf; }
  void vGetPnts(CGPoint& p1, CGPoint& p2) const {
    p1 = m_Pnt1;
    p2 = m_Pnt2;
  }
  bool bGetPnts(CGPoint& p1, CGPoint& p2) const {
    vGetPnts(p1, p2);
    return m_bPnt1 && m_bPnt2;
  }
  bool bToBeMoved() const { return m_bToBeMoved != 0; }
  void vGetMidAndAngle(double dDefault, CGPoint& mid, double& dAngle) const;
  bool bParallelTo(const CRPlaneLimitLine* pOther) const;
  void vCopyFrom(const CRPlaneLimitLine& other);
  // Swaps ends and links, then the chain beyond in direction nDir (1: along next).
  void vReverse(int nDir);
  CRPlaneLimitLine* pMergeWithNext();
  double dGetDirection() const;

  // The line record inside its area's record (no class tag).
  void Serialize(CArchive& ar) override;
  void vOnRemove(CDocument* pDoc) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  int nGetLayer() const override;
  void vSetLayer(int nLayer) override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  void vGetPnt(int nPnt, CGPoint& pnt) const override {
    if (nPnt == 0) pnt = m_Pnt1;
    if (nPnt == 1) pnt = m_Pnt2;
  }
  double dGetAngle() const override { return dGetDirection(); }
  // Point picking toggles the line's ends (points 0 and 1) in the document's
  // point selection: those inside the rectangle, or the end nearer to the
  // point within 500.
  void vSelectPntsInRect(const CGRect& rect) override;
  void vSelectNearestPnt(const CGPoint& pnt) override;

  // Editing. A begin arms the line's flag and a transform consumes it, so a
  // second transform of the line within one edit does nothing; neighbours of
  // a combined plane keep their directions, those of a manual plane turn about
  // their far ends.
  void vBeginMove() override;
  void vEndMove() override;
  void vMovePnt(int nPnt, double dx, double dy) override;
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  // Moves the line sideways: the surfaces on it stay on it (or pass to another
  // line carrying them), a collinear neighbour gets a connecting line, and
  // without one the surfaces' eaves heights follow their slopes.
  void vOffset(double dAngle, double dDist) override;
  bool bHasCollinearNeighbour() const override { return true; }
  void vBeginRotate() override;
  void vEndRotate() override;
  void vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  // Copies the whole roof plane instead (once, when the plane is not selected itself).
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  bool bAcceptsType(int nMode, short nClassCode) const override;
  void vSplit(CDocument* pDoc, const CGPoint& pnt) override;
  bool bSplitPntWith(const CGLine& line, CGPoint& pnt) const override;
  bool bCanSplitAt(const CGPoint& pnt) const override;
  bool bCanJoin() const override;
  // Takes in the collinear neighbours, with the surfaces resting on them.
  void vJoin() override;
  void vGetNeighbours(CObArray& neighbours) override;
  void vRemoveNeighbours(CObArray& neighbours) override;
  void vGetMidPnt(CGPoint& pnt) const override;
  CRIndex* pCreateIndex() const override;

  CRPlaneLimitArea* m_pMyParent = nullptr;
  CRPlaneLimitLine* m_pNext = nullptr;
  CRPlaneLimitLine* m_pPrev = nullptr;
  CGPoint m_Pnt1;
  int m_bPnt1 = 0;
  CGPoint m_Pnt2;
  int m_bPnt2 = 0;
  int m_bToBeMoved = 0;
  int m_bToBeRotated = 0;
  CRObAr m_aAssSurf;
};

class CRPlaneLimitArea : public CRObject {
  DECLARE_SERIAL(CRPlaneLimitArea)

 public:
  CRPlaneLimitArea() = default;
  ~CRPlaneLimitArea() override;
  CRPlaneLimitArea(const CRPlaneLimitArea&) = delete;
  CRPlaneLimitArea& operator=(const CRPlaneLimitArea&) = delete;

  void vSetParent(CRRoofPlane* p) { m_pMyParent = p; }
  CRRoofPlane* pGetParent() const { return m_pMyParent; }
  bool bContains(const CRPlaneLimitLine* p) const { return m_aLines.Find(const_cast<CRPlaneLimitLine*>(p)) >= 0; }
  bool bParentCombined() const;
  void vRemoveLine(CRPlaneLimitLine* p);
  void vInsertAfter(CRPlaneLimitLine* pLine, CRPlaneLimitLine* pNew);
  int nGetLineCount() const { return m_aLines.GetSize(); }
  int nIndexOf(const CRPlaneLimitLine* p) const;
  // Null for a negative index; CInvalidArgException beyond the lines.
  CRPlaneLimitLine* pGetLine(short n) const;
  CRPlaneLimitLine* pGetLineAt(int k) const;
  void vGetChainLinePnts(CGPoint& p1, CGPoint& p2, int k) const;
  void vGetLines(CObArray& out) const;
  int nStatusAt(const CGPoint& p) const;
  CRPlaneLimitLine* pLineAt(const CGPoint& p) const;
  bool bIsClosedLoop() const;
  bool bCheckClosed();
  bool bIsLocked() const { return m_bIsLocked != 0; }
  // nAddSegment's answer when the segment closed the loop.
  static constexpr int kSegmentClosedLoop = 3;
  int nAddSegment(const CGPoint& a, const CGPoint& b, CRPlaneLimitLine** ppLine);
  int nAddPoint(const CGPoint& p, CRPlaneLimitLine** ppLine);
  void vAddLine(CRPlaneLimitLine* pLine);
  void vAdoptLinesOf(CRPlaneLimitArea& other);
  bool bTakeOutLine(CRPlaneLimitLine* pLine);
  void vReleaseLines(const CObArray* pSelection);
  void vMergeCollinear();
  void vMakeCounterClockwise();
  // A closed chain whose start points, walked from the first line, leave the
  // inside on their left; an open chain answers false.
  bool bRunsCounterClockwise() const;
  int nGetPolygon(CGPointArray& out) const;
  void vGetChainPnts(CGPointArray& out) const;
  void vGetSegmentPnts(CGPointArray& out) const;
  void vGetFreeEnds(CGPointArray& out) const;
  void vBeginSurfMove();
  void vCopyFrom(const CRPlaneLimitArea& source, CObArray* pOld, CObArray* pNew);
  // An open area absorbs the document's planes that have a free end where it
  // has one (their surfaces and lines; the emptied planes are deleted), then
  // turns counter-clockwise, merges collinear lines and closes when it can.
  void vJoinAtFreeEnds();

  // Stored inside the roof plane's record: count, lines, closed flag.
  void Serialize(CArchive& ar) override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  int nGetLayer() const override;
  void vSetLayer(int nLayer) override;
  void vUpdate() override;

  CObArray m_aLines;  // owned
  int m_bIsLocked = 0;
  int m_bMoving = 0;
  CRPlaneLimitLine* m_pNew = nullptr;
  CRRoofPlane* m_pMyParent = nullptr;
};
