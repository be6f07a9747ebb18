// CRWall: a straight piece of building wall in the plan, and CRWallAr, the
// document's array of walls.
//
// A wall is an axis from PntStart (end 0) to PntEnd (end 1), a wall type that
// gives its cross-section, a reference code (nRef) naming the line of the type
// that lies on the axis, the side of the axis its body lies on (nDir 1: right,
// otherwise left), bottom and top heights per end, and a link per end: a corner
// joint with another wall's end (type 2) or a T-joint onto another wall's face
// (type 3, the other wall then lists this one among its abutting walls).
//
// Derived geometry (face lines, corner sets, heights along the wall, hit
// tests) lives in wall_geometry.cpp, links, splitting and extending in
// wall_links.cpp, the editing operations of the object contract in
// wall_edit.cpp, drawing in wall_draw.cpp and the services to trusses in
// wall_truss.cpp.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "model/class_codes.h"
#include "model/meas_obj.h"
#include "model/obarray.h"
#include "model/print_color.h"
#include "walls/wall_services.h"

class CRShowMode;
class CRWallType;
class CVogDoc;
class CArchive;

class CRWall;

class CRWallAr : public CRObAr {
  DECLARE_SERIAL(CRWallAr)

 public:
  CRWall* pGetAt(int i) const;
  // The framework's object array (count, each wall with its class record);
  // reading then resolves the links of every wall.
  void Serialize(CArchive& ar) override;
};

class CRWall : public CRMeasObj {
  DECLARE_SERIAL(CRWall)

 public:
  // Walls stand at a level, carry panel trusses and start truss runs.
  bool bKindOffers(UINT nCmd) const override;
  // Link types of an end.
  enum ELink : short { kNoLink = 0, kCorner = 2, kAbut = 3 };
  // Corner-set modes: the whole wall, one layer.
  enum EMode { kWholeWall = 1, kLayer = 2 };

  CRWall();
  ~CRWall() override;

  // ------------------------------------------------------------ data access
  CGPoint pntGetEnd(int nEnd) const { return nEnd == 0 ? PntStart : PntEnd; }
  void vSetEnd(int nEnd, const CGPoint& p);
  double dGetHeight(int nEnd, int nIdx) const { return m_dHeight[nEnd & 1][nIdx & 1]; }
  void vSetHeight(int nEnd, int nIdx, double d) { m_dHeight[nEnd & 1][nIdx & 1] = d; }
  // The height in use: the top of a wall that reaches the roof comes from the roof.
  double dGetEndHeight(int nEnd, int nIdx) const;
  bool bIsLinked(int nEnd) const { return bLinked[nEnd & 1] && pLink[nEnd & 1]; }
  void vSetLinked(int nEnd, bool b) { bLinked[nEnd & 1] = b ? 1 : 0; }
  short nGetLinkType(int nEnd) const { return nType[nEnd & 1]; }
  void vSetLinkType(int nEnd, short n) { nType[nEnd & 1] = n; }
  CRWall* pGetLink(int nEnd) const { return pLink[nEnd & 1]; }
  void vLinkCorner(int nEnd, CRWall* p);
  // Leaves the abutting list of the wall linked before; does not join p's list.
  void vLinkAbut(int nEnd, CRWall* p);
  void vClearLink(int nEnd);
  void vAddAbutting(CRWall* p) { m_aAbutting.Add(p); }
  void vRemoveAbutting(CRWall* p);
  const CRWallAr& rGetAbutting() const { return m_aAbutting; }
  // Corner-links end e to W's end 1 - e, on both walls.
  void vJoinEnds(int nEnd, CRWall* pWall);
  void vReplaceLink(CRWall* pOld, CRWall* pNew);

  CRWallType* pGetWallType() const { return m_pWallType; }
  void vSetWallType(CRWallType* pType) { m_pWallType = pType; }
  // Index of the type in the current document's wall types, -1 when absent.
  int nGetWallTypeIndex() const;
  bool bIsFireWall() const;
  bool bIsOuterWall() const;
  bool bIsOpen() const { return bOpen != 0; }
  void vSetOpen(bool b) { bOpen = b ? 1 : 0; }
  short nGetRef() const { return nRef; }
  void vSetRef(short n) { nRef = n; }
  short nGetDir() const { return nDir; }
  void vSetDir(short n) { nDir = n; }
  bool bHeightFromRoof() const;
  void vSetHeightFromRoof(bool b) { m_nHeightFromRoof = b ? 1 : 0; }
  int nGetHeightFromRoofSetting() const { return m_nHeightFromRoof; }
  double dGetRoofTolerance() const { return m_dRoofTolerance; }
  void vSetRoofTolerance(double d) { m_dRoofTolerance = d; }
  double dGetWallOffset() const { return m_dRefOffset; }
  void vSetWallOffset(double d) { m_dRefOffset = d; }
  double dGetCavityZdif() const { return m_dCavityZdif; }
  void vSetCavityZdif(double d) { m_dCavityZdif = d; }
  bool bIsCutTruss() const { return m_bCutTruss != 0; }
  void vSetCutTruss(bool b) { m_bCutTruss = b ? 1 : 0; }
  bool bIsSupport() const { return m_bSupport != 0; }
  void vSetSupport(bool b) { m_bSupport = b ? 1 : 0; }
  int nGetEndOption(int nEnd) const { return m_nEndOption[nEnd & 1]; }
  void vSetEndOption(int nEnd, int n) { m_nEndOption[nEnd & 1] = n; }
  bool bGetAbsEndAngle(int nEnd) const { return m_bAbsEndAngle[nEnd & 1] != 0; }
  void vSetAbsEndAngle(int nEnd, bool b) { m_bAbsEndAngle[nEnd & 1] = b ? 1 : 0; }
  double dGetEndAngle(int nEnd) const { return m_dEndAngle[nEnd & 1]; }
  void vSetEndAngle(int nEnd, double d) { m_dEndAngle[nEnd & 1] = d; }
  double dGetLayerSetback(int nEnd) const { return m_dLayerSetback[nEnd & 1]; }
  void vSetLayerSetback(int nEnd, double d) { m_dLayerSetback[nEnd & 1] = d; }
  // Strap kinds 1 to 3.
  bool bGetStrapSet(int nKind) const { return m_bStrapSet[(nKind - 1) % 3] != 0; }
  void vSetStrapSet(int nKind, bool b) { m_bStrapSet[(nKind - 1) % 3] = b ? 1 : 0; }
  int nGetStrapCount(int nKind) const { return m_nStraps[(nKind - 1) % 3]; }
  void vSetStrapCount(int nKind, int n) { m_nStraps[(nKind - 1) % 3] = n; }
  int nGetWallRole() const { return m_nWallRole; }
  void vSetWallRole(int n) { m_nWallRole = n; }
  bool bIsMoving() const { return m_bMoving != 0; }
  void vInvalidateCorners() { m_bCornersValid = 0; }

  CGLine lnGetLine() const { return CGLine(PntStart, PntEnd); }
  void vReverse();
  // Defaults of a wall made by a command or a macro, from the project it is
  // made for, which it then knows (before it is added); null takes neutral
  // values and no project.
  void vSetDefaults(CVogDoc* pDoc);
  // After reading: links from the stored indices (an index outside the array fails the archive).
  void vResolveLinks(const CObArray& walls, CArchive* pArchive);

  // -------------------------------------------------- outline geometry
  CGPoint pntFace(int nEnd, int nSide, int nLayer) const;
  void vGetCorners(int nMode, CGPoint out[4], int nIndex);
  // Working out the corners of a T-joint that finds no face to abut on lets
  // the link go: the end is free from then on.
  void vEndCorners(int nMode, int nEnd, int nLayer, CGPoint& a, CGPoint& b);
  // The same without changing the wall: false for a T-joint that finds no
  // face (a and b are then the free end's corners).
  bool bLinkedEndCorners(int nMode, int nEnd, int nLayer, CGPoint& a, CGPoint& b) const;
  // Every point the hit test (nSnapOnWall) works from as the wall stands: the
  // axis ends and each corner set it looks at, both as linked and with free
  // ends, worked out without changing the wall. False when working the
  // corners out (vGetCorners) would let a T-joint go.
  bool bGetOutlinePoints(std::vector<CGPoint>& out) const;
  void vGetLayerRange(int nMode, int& nFrom, int& nTo) const;
  CGPoint pntGetEndSide(int nEnd, int nType, int nLayer);
  // The line a wall panel stands on along layer nLayer, from end 0 to end 1,
  // taken on the side the wall is measured from: the layer's middle for
  // reference position 0 (nSideOut 1), its first face for positions 1 and 2
  // (nSideOut 2), its second face for 3 and 4 (nSideOut 0). False for a layer
  // the type does not have or a reference position outside 0 to 4.
  bool bGetLayerRefLine(int nLayer, CGPoint& outStart, CGPoint& outEnd, int& nSideOut);
  CGPoint pntGetEndCorner(int nEnd, int nType, int nLayer);
  CGPoint vGetCornerPnt(int nSide, int nCorner, int nLayer);
  double dGetHeightAt(int nIdx, const CGPoint& p) const;
  void vGetHeightsAt(const CGPoint& p, double out[2]) const;
  bool bHeightWithin(const CGPoint& p) const;
  void vComputePlaneHeights();
  short nSplit(const CGPoint& p);
  short nSnapOnWall(CGPoint& p, double dAngle);
  bool bCollinearSameType(int nEnd) const;
  bool bEndLineVisible(int nEnd) const;
  CGLine lnGetNearestFace(const CGPoint& p);
  // The face segment of the counted layers (corner 0 to 3, or 1 to 2) nearest
  // to p in plan; the first found wins a tie.
  void vNearestFaceCorners(const CGPoint& p, CGPoint& outStart, CGPoint& outEnd);
  // Over the corner sets of the mode, the crossing of segment a-b with a face
  // segment that lies nearest to a; false when none crosses.
  bool bNearestFaceHit(const CGPoint& a, const CGPoint& b, int nMode, CGPoint& out);
  bool bFaceProjection(const CGPoint& p, int nSide, int nLayer, CGPoint& out, double& dDist) const;
  short nAbutCornerCode(int nEnd) const;
  CGPoint pntGetAbutEnd(int nEnd);
  bool bNearestFaceCross(int nMode, const CGPoint& p, double dAngle, CGPoint& out) const;
  // The number of layers the corner cache and the cut tests count: 1, or 2 with the second-layer flag.
  int nCountedLayers() const;
  int nGetLayerCount() const;

  // -------------------------------------------------- links
  // pChanged, when given, receives each wall whose ends, side or links the
  // call changed (walls turned round along a chain among them).
  void vLinkTo(int nEnd, CRWall* pWall, int nType, std::vector<CRWall*>* pChanged = nullptr);
  CRWall* pFindFreeEndAt(int nEnd, const CObArray& walls) const;
  // Looks at every wall of the array for each end; CRWallLinker (wall_linker.h)
  // links a whole batch to itself the same way, looking only at walls nearby.
  void vAutoLink(const CObArray& walls);
  void vCollectAbutting(const CObArray& walls);
  // Links each free end to the walls of visible layers that meet it there: an
  // end of another wall at the same point (kind 2) or another wall's side
  // (kind 3). Walls on hidden layers are neither linked nor abut.
  void vLinkFreeEnds();
  // The walls of the array whose layers the document shows, this wall's own
  // layer counting as the current one.
  void vGetVisibleWalls(const CObArray& walls, CObArray& out) const;
  void vSplitAt(CObArray& walls, const CGPoint& p, CRWall** ppNew);
  void vSplitThree(CObArray& walls, const CGPoint& p, const CGPoint& q);
  CRWall* pFindExtendTarget(int nEnd, const CObArray& walls) const;
  void vExtendToWalls(const CObArray& walls);
  // True when end e's stored height range overlaps (0.9) the other wall's end f.
  bool bRangesOverlap(int nEnd, const CRWall& other, int nOtherEnd) const;

  // -------------------------------------------------- edits
  bool bSameTopHeights(const CRWall& other) const;
  void vHandOverLink(int nEnd, CRWall* pTarget);

  // -------------------------------------------------- trusses
  // The points where segment a-b passes through the wall's layers, two a
  // layer (second face, then first face) at the wall's top; 1 when any were
  // appended. With bNonSupport only non-bearing walls cut, else only bearing
  // ones. A segment running along a layer is clipped to the layer's end
  // lines; with bNeighbours an end that a crossing neighbour cuts is left to
  // that neighbour.
  int nCutLine(const CGPoint& a, const CGPoint& b, CGPointArray& pts, bool bNeighbours, bool bNonSupport);
  // Point p lies on corner c of end nEnd, that end is corner-linked, and the
  // line runs parallel to the linked wall: the corner is the neighbour's.
  bool bParallelAtCorner(const CGLine& line, const CGPoint& p, const CGPoint& corner, int nEnd) const;

 private:
  // The cut point of a layer whose segment crosses only one face (bHave1: the
  // second face, P1): an end of the segment inside the layer, the
  // neighbour's matching face near a corner, or the face line; false when
  // none can be found.
  bool bMissingCut(const CGPoint& a, const CGPoint& b, int nLayer, const CGPoint c[4], bool bHave1, CGPoint& p1,
                   CGPoint& p2) const;

 public:
  // Where a segment ends on this wall: when exactly one end of p0-p1 lies
  // within dDist of the wall and that end is allowed, the pair where the
  // segment's line crosses the wall's two faces, both at the wall's top height
  // at the first; false otherwise, also for a wall that carries no trusses.
  bool bGetEndBearing(const CGPoint& p0, const CGPoint& p1, bool bEnd0, bool bEnd1, double dDist, CGPointArray& out);
  int bCutsTruss(const CGPoint& a, const CGPoint& b, CGPoint* pOutA, CGPoint* pOutB);
  bool bFireWallSplits(const CGPoint& a, const CGPoint& b) const;
  bool bCarriesTrusses() const;
  bool bCrossesLayers(const CGPoint& a, const CGPoint& b);
  bool bAddLayerPoints(CRDoubleAr& thick, CGPointArray& pts) const;
  CGPoint pntGetLimit(const CGPoint& p, const CGPoint& q, bool bFromQ);
  int nFaceContact(const CGPoint& a, const CGPoint& b);
  bool bAlongInnerFace(const CGPoint& a, const CGPoint& b);
  // The ends of a post along the segment s1-s2 (a truss's first face) across
  // the first layer: where the segment's line meets the layer's first face
  // (p) and its second face (q). False when the segment does not cross the
  // wall's axis segment.
  bool bGetPostEnds(const CGPoint& s1, const CGPoint& s2, CGPoint& p, CGPoint& q);
  // 3-D length of the top edge, following the lowest roof where the wall reaches it.
  double dGetTopEdgeLength() const;
  // Outer and fire walls: on how many sides (0 to 2) a truss runs beside the
  // wall (parallel, its middle within 600 of the axis, along more than half
  // the wall); 0 as soon as a truss crosses the wall.
  int nParallelTrussSides(const std::vector<CRWallTrussLine>& trusses) const;
  int nParallelTrussSides(CVogDoc& doc) const;
  // The top edge's length for straps: the slope length of a wall whose top
  // heights differ by 4 or more, else the longest run of the roof over it.
  double dGetTopLength(CVogDoc& doc) const;
  // Strap counts (0 while the project does not count straps; a count set by
  // hand stays): gable straps along the wall (kind 1) and along its top
  // (kind 2), wall-plate straps (kind 3).
  int nGableStrapsLength(CVogDoc& doc) const;
  int nGableStrapsTop(CVogDoc& doc) const;
  int nWallplateStraps(CVogDoc& doc) const;
  // Computes the kind's count and keeps it as the wall's.
  int nRefreshStraps(int nKind);
  int nRefreshStraps3();
  // Gable straps of both kinds, and wall-plate straps.
  void vGetStrapCounts(CVogDoc& doc, int& nGable, int& nWallplate) const;

  // -------------------------------------------------- drawing and text
  void vDrawParts(CDC* pDC, CRDrawContext* pCtx, int nParts, int nMode);
  static bool bShowsWallPart(const CRShowMode* pShow, int n);
  // Small blue circles at the wall's T-joints, one per counted layer and end,
  // on screen only (not on paper or in DXF).
  void vDrawAbutMarks(CDC* pDC, CRDrawContext* pCtx, int nMode);
  // The model rectangles the T-joint circles are drawn in.
  void vGetAbutMarkRects(std::vector<CGRect>& out);
  // The macro-text lines of the wall, each ended by "\n".
  CString sGetMacroText() const;
  bool bIdentical(int nProp, const CObArray& walls) const;

  // -------------------------------------------------- object contract
  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  // The wall property sheet on the selection (every object of it) or on the
  // wall alone; after OK the current document recalculates its walls, and its
  // trusses too when a bearing-wall flag changed. TRUE on OK.
  int nProperties(CObArray* pSel) override;
  void vBeginMove() override;
  void vEndMove() override;
  void vMovePnt(int nPnt, double dx, double dy) override;
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  void vGetExtent(CGExtent& extent) const override;
  void vOffset(double dAngle, double dDist) override;
  bool bHasCollinearNeighbour() const override;
  void vBeginRotate() override;
  void vEndRotate() override;
  void vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  bool bCanDelete() const override { return true; }
  void vMoveHeight(double dz, CObArray* pSel, BOOL bAll) override;
  bool bExceedsHalfHeight(double dz) const override;
  void vSelectPntsInRect(const CGRect& rect) override;
  void vSelectNearestPnt(const CGPoint& pnt) override;
  void vUnmarkPnts() override;
  void vGetPnt(int nPnt, CGPoint& pnt) const override { pnt = pntGetEnd(nPnt == 0 ? 0 : 1); }
  bool bCanAttachTo(short nClassCode) const override { return nClassCode == kClassWall; }
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bAcceptsType(int nMode, short nClassCode) const override;
  void vSplit(CDocument* pDoc, const CGPoint& pnt) override;
  bool bSplitPntWith(const CGLine& line, CGPoint& pnt) const override;
  bool bCanSplitAt(const CGPoint& pnt) const override;
  bool bCanJoin() const override;
  void vJoin() override;
  void vGetNeighbours(CObArray& neighbours) override;
  void vRemoveNeighbours(CObArray& neighbours) override;
  bool bAcceptsPnt(const CGPoint&) const override { return true; }
  CRPrintColor* pGetPrintColor() override { return &m_PrintColor; }
  CRPrintColor* pPrintColor() override { return &m_PrintColor; }
  void vGetMidPnt(CGPoint& pnt) const override;
  double dGetAngle() const override;
  void vUpdate() override;
  bool bAllowCommand(UINT nCmd) const override;
  CRID* pGetID(const CGPoint& pnt) override;
  bool bGetSegment(const CGPoint& pnt, CGLine& line) const override;
  bool bIsBuildingPart() const override { return true; }
  // A post of the model truss across this wall (the trusses make it).
  void vCreateTruss(CRTruss* pModel, CObArray& out) override;

  void Serialize(CArchive& ar) override;

  // Public for the wall's own helpers and tests, in the order of the stored record.
  CRWallType* m_pWallType = nullptr;
  CRWallType* m_pWallTypeCopy = nullptr;  // owned
  CGPoint PntStart;
  CGPoint PntEnd;
  int bOpen = 0;
  double m_dHeight[2][2] = {{0, 0}, {0, 0}};  // [end][0 bottom, 1 top]
  short nRef = 0;
  short nDir = 0;
  double m_dRefOffset = 0.0;
  double m_dCavityZdif = 0.0;
  BYTE m_bCutTruss = 0;
  int m_nHeightFromRoof = -1;
  double m_dRoofTolerance = 0.0;
  double m_dPlaneHeight[2] = {0, 0};
  BYTE m_bUsePlaneHeight = 0;
  BYTE m_bSupport = 1;
  short m_nLinkIndex[2] = {-1, -1};
  short nType[2] = {0, 0};
  int bLinked[2] = {0, 0};
  CRWall* pLink[2] = {nullptr, nullptr};
  CRWallAr m_aAbutting;
  int m_nEndOption[2] = {1, 1};
  int m_bAbsEndAngle[2] = {0, 0};
  double m_dEndAngle[2] = {90.0, 90.0};
  double m_dLayerSetback[2] = {0, 0};
  int m_bMoving = 0;
  int m_bCornersValid = 0;
  CGPoint m_aCorners[3][4];
  BYTE m_bStrapSet[3] = {0, 0, 0};
  int m_nStraps[3] = {0, 0, 0};
  CRPrintColor m_PrintColor;
  int m_nWallRole = 0;

 private:
  CRWall(const CRWall&) = delete;
  CRWall& operator=(const CRWall&) = delete;
  void vRefreshCorners();
  // The two corner sets whose corners are computed once per vUpdate.
  void vEndCornersFree(int nMode, int nEnd, int nLayer, CGPoint& a, CGPoint& b) const;
};

// Straps at a spacing: len / s - 1 rounded up (within 0.0001 of a whole number
// counts as that number), 0 when negative.
int nCountBySpacing(double dLength, double dSpacing);
// The longest run of roof pieces over the plan line a-b: pieces (twins within
// 0.9 dropped) joined while each starts within 0.9 of the run's end along the
// line (the first joint also in height); the sum of their 3-D lengths.
double dLongestRoofRun(const CGPoint& a, const CGPoint& b, const std::vector<CGLine>& pieces);

// Marks every wall's corners stale, then updates each wall in array order.
void vUpdateWalls(CRWallAr& walls);

// The document's walls, null without a document or walls.
CRWallAr* pGetDocWalls(CDocument* pDoc);
// The document's wall types, null without a document or wall types.
CObArray* pGetDocWallTypes(CDocument* pDoc);
