// CRRoofSurface: one face of a roof plane, a plane in space given by a base
// line in plan with a height at each end and a plane angle, bounded by its
// outline; and CRRoofSurfaceLine, one edge of it.
//
// The surface rises to the left of its base line (start to end) for a
// positive plane angle. Every part of the program that needs a roof height
// lifts a plan point onto a surface with vSetPointHeight.
#pragma once

#include <utility>
#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/meas_obj.h"
#include "model/obarray.h"
#include "roof/roof_plane_index.h"

class CRPlaneLimitLine;
struct CPen;
class CRRoofPlane;
class CRRoofSurface;
class CRSurfaceSheetValues;
class CRWall;
class CVogDoc;

// Outline sides as 3-D segments (start, end), in the order they were taken.
using CRSurfaceSegments = std::vector<std::pair<CGPoint, CGPoint>>;

// What a roof section takes of a surface: the section's line, and the pieces
// of the surface's profile along it in the section's frame (x the plan
// distance from the line's start, y the height).
class CRSectionSegments {
 public:
  virtual ~CRSectionSegments() = default;
  virtual CGLine lnGetSectionLine() const = 0;
  virtual void vDrawSegment(const CGPoint& a, const CGPoint& b) = 0;
};

class CRRoofSurfaceLine : public CRObject {
  DECLARE_SERIAL(CRRoofSurfaceLine)

 public:
  CRRoofSurfaceLine() = default;
  explicit CRRoofSurfaceLine(CRRoofSurface* pSurface) : m_pSurface(pSurface) {}
  // Every connected truss lets go of its end on this line first.
  ~CRRoofSurfaceLine() override;
  CRRoofSurfaceLine(const CRRoofSurfaceLine&) = delete;
  CRRoofSurfaceLine& operator=(const CRRoofSurfaceLine&) = delete;

  void vSetPnts(const CGPoint& p1, const CGPoint& p2) {
    m_Pnt1 = p1;
    m_Pnt2 = p2;
  }
  void vGetPnts(CGPoint& p1, CGPoint& p2) const {
    p1 = m_Pnt1;
    p2 = m_Pnt2;
  }
  CGPoint pntGetStart() const { return m_Pnt1; }
  CGLine vGetLine() const { return CGLine(m_Pnt1, m_Pnt2); }
  CRPlaneLimitLine* pGetLimitLine() const { return m_pLimitLine; }
  void vSetLimitLine(CRPlaneLimitLine* p) { m_pLimitLine = p; }
  CRRoofSurface* pGetSurface() const { return m_pSurface; }
  void vAddTruss(CObject* pTruss) { m_aConnectedTrusses.Add(pTruss); }
  void vRemoveTruss(CObject* pTruss);
  void vReleaseTrusses();
  // The trusses with an end on the segment p-q (0.05) go over to the other
  // line, that end tied to it (the first such end of each truss).
  void vMoveTrussesTo(const CGPoint& p, const CGPoint& q, CRRoofSurfaceLine& other);
  void vClearTrusses() { m_aConnectedTrusses.RemoveAll(); }
  const CRObAr& rGetTrusses() const { return m_aConnectedTrusses; }
  void vCopyFrom(const CRRoofSurfaceLine& source);
  // Every truss of the project with a free end lying on the line (0.05) ties
  // that end here: link type 101 at the line's start, 102 at its end, 104
  // between. One end of a truss per run, the first that fits.
  void vCollectTrusses(CVogDoc& doc);
  // The stored limit line, as a limit line of the document's roof planes.
  void vResolveRef(CVogDoc* pDoc);

  // Inside the surface's record: both points and the limit line's index record.
  void Serialize(CArchive& ar) override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  double dGetAngle() const override;

  CGPoint m_Pnt1;
  CGPoint m_Pnt2;
  CRPlaneLimitLine* m_pLimitLine = nullptr;
  int m_bToBeMoved = 0;
  CRRoofSurface* m_pSurface = nullptr;
  CRRoofPlaneIndex m_LimitLineIndex;
  CRObAr m_aConnectedTrusses;  // not owned
};

// A side shared by two surfaces, or (both surfaces the same) a side of one
// surface only; made while roof lines are measured, deleted by the collector.
class CRCommLine : public CRObject {
 public:
  CRCommLine(const CGPoint& a, const CGPoint& b, CRRoofSurface* p1, CRRoofSurface* p2)
      : m_pntStart(a), m_pntEnd(b), m_pSurface1(p1), m_pSurface2(p2) {}
  CGPoint m_pntStart;
  CGPoint m_pntEnd;
  CRRoofSurface* m_pSurface1 = nullptr;
  CRRoofSurface* m_pSurface2 = nullptr;
};

class CRRoofSurface : public CRMeasObj {
  DECLARE_SERIAL(CRRoofSurface)

 public:
  // Roof surfaces stand at a level and are split, matched in height and pitched.
  bool bKindOffers(UINT nCmd) const override;
  // Everything zero, no parent.
  CRRoofSurface() = default;
  // The defaults of a new surface of the plane, from the document's common settings.
  CRRoofSurface(CRRoofPlane* pParent, CVogDoc* pDoc);
  ~CRRoofSurface() override;
  CRRoofSurface(const CRRoofSurface&) = delete;
  CRRoofSurface& operator=(const CRRoofSurface&) = delete;

  CRRoofPlane* pGetParent() const { return m_pMyParent; }
  // The project of the surface: its plane's, else its own (a surface read on
  // its own); null outside any project.
  CVogDoc* pGetProject() const;
  void vSetParent(CRRoofPlane* p) { m_pMyParent = p; }

  // Base line and heights.
  void vGetBaseStart(CGPoint& out) const;
  bool bGetBaseEnd(CGPoint& out) const;
  void vGetBaseLine(CGLine& out) const;
  void vGetBaseHeights(double& h1, double& h2) const {
    h1 = m_dHeightBase1;
    h2 = m_dHeightBase2;
  }
  double dGetBaseHeight(int nEnd) const;
  void vSetBaseHeight(int nEnd, double d);
  void vSetBaseStart(const CGPoint& p, CRPlaneLimitLine* pLine);
  void vSetBaseEnd(const CGPoint& p, CRPlaneLimitLine* pLine);
  void vClearBaseEnd();
  void vReplaceBaseLine(CRPlaneLimitLine* pOld, CRPlaneLimitLine* pNew);
  // Follows limit lines that were all turned end for end: the base line runs
  // the other way between the same points, each end keeping its height, so
  // the surface rises on the other side of it.
  void vReverseBaseLine();
  void vSetPlaneAngle(double d) { m_dPlaneAngle = d; }
  double dGetPlaneAngle() const { return m_dPlaneAngle; }
  bool bIsFlat() const;
  bool bSlopedBaseLine() const;
  void vResetBasePnts();
  // Replaces the z of the point by the surface's height at its x and y; a
  // vertical base line or plane leaves it unchanged.
  void vSetPointHeight(CGPoint& p) const;
  void vSetHeightAtPnt(double dHeight, const CGPoint& at);
  void vGetNormal(CGPoint& out) const;

  // Outline and lines.
  const CGPointArray& rGetPolygon() const { return m_aPolygon; }
  void vGetPlaneOutline(CGPointArray& out) const;
  CRRoofSurfaceLine* pGetLine(int n) const;
  int nGetLineCount() const { return m_aLines.GetSize(); }
  int nFindLine(const CRRoofSurfaceLine* p) const;
  CRRoofSurfaceLine* pFindLineOn(const CRPlaneLimitLine* pLine) const;
  // The line a truss end at the point, running in the direction, stands on:
  // a line starting (code 1) or ending (code 2) there at the steepest angle to
  // the direction, else the first line passing within 0.19 (code 4); lines
  // parallel to the direction never count. Null and -1 when there is none.
  CRRoofSurfaceLine* pFindTruss(const CGPoint& pnt, double dDirection, int& nCode) const;
  void vRemoveLine(CRRoofSurfaceLine* p);
  void vChainLines();
  // The lines follow the outline polygon, keeping their trusses where they can.
  void vRebuildLines();
  int nFindLineByPnts(const CGPoint& p1, const CGPoint& p2) const;
  void vSplitLine(const CGPoint& p, const CGPoint& q, const CGPoint& m);
  void vAddEndStubs(const CGPoint& p, const CGPoint& q);
  void vReleaseLineTrusses();
  // Every line ties the free truss ends of the project that lie on it.
  void vCollectTrusses();
  // The sides this surface shares with the others of the list, and those it shares with none.
  void vGetCommonLines(const CObArray& surfaces, CObArray& out) const;
  void vGetEdgeLines(const CObArray& surfaces, CObArray& out) const;
  void vBuildFromPlane();
  void vGetIndex(int& nPlane, int& nSurface) const;
  void vCopyValues(const CRRoofSurface& source);
  void vCopyFrom(const CRRoofSurface& source, CObArray* pOld, CObArray* pNew);
  // After the project was read: the stored references as pointers.
  void vResolveRefs(CVogDoc* pDoc);
  void vLineDissapears(CRPlaneLimitLine* pLine);
  void vBeginPlaneMove() { m_bCalledToBeMoved = 1; }
  void vEndPlaneMove();
  bool bCutSeparately() const { return m_bCutSeparately; }
  void vSetCutSeparately(bool b) { m_bCutSeparately = b; }
  short nGetSurfaceType() const { return m_nSurfaceType; }
  // The switch the trusses' roof lines and load lines select surfaces by:
  // the surface type (0 the roof, 1 the other kind).
  short nGetSwitch() const { return m_nSurfaceType; }
  // The roof type of the macro language: 2 when cut separately, else the surface type.
  int nGetRoofType() const { return m_bCutSeparately ? 2 : m_nSurfaceType; }
  bool bParentCombined() const;
  // The two base lines cross in plan away from this base line's ends.
  bool bBaseLinesCross(const CRRoofSurface* pOther) const;
  // The limit lines from the base start's line to the line holding the base
  // end, along the shorter way round the chain (the previous side on a tie).
  void vCollectBaseChain(CObArray& out) const;
  // All surfaces of the list agree on property nWhat (1 sheeting ... 11 own transparency).
  static bool bSameValue(int nWhat, const CObArray& surfaces);
  // The values the property sheet shows: the plane type (4 when the plane
  // may not change it), pitch, heights and their flags, the clip option as
  // the sheet shows it (the stored flag negated), texts, symbols, top offset.
  void vGetValues(CRSurfaceSheetValues& values) const;
  // Takes back what the record gives, then raises both base heights by its offset.
  void vSetValues(const CRSurfaceSheetValues& values);
  // The property sheet for this surface or every surface of the selection;
  // bFollowHeight while a new surface's end height follows its start height.
  int nProperties(CObArray* pSel) override { return nEditProperties(pSel, false); }
  int nEditProperties(CObArray* pSel, bool bFollowHeight);
  bool bAllowCommand(UINT nCmd) const override;

  // Cutting (run by vCutSurfaces over a whole array, in this order).
  void vInitOutline(const CObArray& surfaces);
  void vFindBaseNeighbours(const CObArray& surfaces);
  void vCollectCandidates(const CObArray& surfaces);
  // Empties the candidate, crossing and parallel lists.
  void vForgetCutLists();
  void vCutByBaseNeighbour(const CRRoofSurface& t, const CGPoint& base);
  void vSortCandidates();
  void vAddCrossingCandidate();
  void vCutCrossingPairs();
  void vCutBy(const CRRoofSurface& t);
  void vCutBySiblings();
  void vCutByParallelSiblings();
  void vCutCrossingRoofs(const CObArray& surfaces, int nDebugLevel);
  void vCutCrossingRoof(CRRoofSurface& t, const CObArray& surfaces);
  void vGetCrossingPath(const CRRoofSurface& t, CGPointArray& path) const;
  void vCutByOtherRoofs();
  void vCutTopOffset(const CObArray& surfaces);
  // Where this surface meets another: the cut line of the two planes as two far
  // plan points, clipped to the outlines, extended through neighbours.
  bool bGetIntersection(const CRRoofSurface& t, CGPoint& p, CGPoint& q) const;
  bool bClipToOutline(CGPoint& a, CGPoint& b) const;
  bool bGetCutLine(const CRRoofSurface& t, CGPoint& a, CGPoint& b, bool bOnlyThis) const;
  bool bCutLineLeavesOutline(const CGPoint& a, const CGPoint& b) const;
  bool bChainCutLine(const CRRoofSurface& t, const CObArray& candidates, const CGPoint& a, const CGPoint& b,
                     CGPointArray& path) const;
  bool bNotHigher(CGPoint a, CGPoint b) const;
  void vForgetCandidate(const CRRoofSurface* pT);

  // Points, segments and rays against the surface.
  bool bIsInside(const CGPoint& p);
  bool bHeightAndDistance(const CGPoint& p, double& dHeight, double& dDistance) const;
  // The pieces of a–b on the surface as lifted point pairs; true when a cut point was found.
  bool bClipSegment(const CGPoint& a, const CGPoint& b, CGPointArray& out) const;
  bool bRayHit(const CGPoint& p, const CGPoint& v, double& t) const;
  // Where the outline's sides (the last corner joined to the first) meet the
  // ray from p at the angle, a little ahead of p, appended in outline order
  // in plan at height 0.
  void vAddRayCrossings(const CGPoint& p, double dAngle, CGPointArray& out) const;
  bool bHighestPntAlong(const CGPoint& a, const CGPoint& b, CGPoint& out) const;
  // The surface's extent along a direction from p: only when the line through
  // p at the direction meets an outline side (0.05) ahead of p; then the
  // outline vertex farthest along the direction, projected onto that line,
  // is appended when it lies ahead of p.
  void vFarthestAlong(const CGPoint& p, double dDirection, CGPointArray& out) const;
  // Both points of every surface line, in pairs; nothing while the plane's
  // chain of limit lines is open or the base start is unset.
  void vGetLinePairs(CGPointArray& out) const;
  // With three lines or more, the line whose end is highest (the first of
  // equal heights) neither the first nor the last: whether a-b crosses that
  // line and the next one; top is then the next line's start, lifted.
  bool bTopCrossing(const CGPoint& a, const CGPoint& b, CGPoint& top) const;
  bool bCrossesTop(const CGPoint& a, const CGPoint& b) const;
  // The profile along the section's line: each piece of it over the surface.
  void vAddToSection(CRSectionSegments& section) const;
  // Some outline edge of this surface is an edge of the other's too (corners
  // within 0.5 in plan, either way round); false for null or this surface.
  bool bSharesEdge(const CRRoofSurface* pOther) const;
  // Some surface of the array shares an edge with this surface and with the other.
  bool bSharesEdgeWithBoth(const CRRoofSurface* pOther, const CObArray& surfaces) const;
  bool bHitSurfaceLine(const CGPoint& a, const CGPoint& b, CGPoint& out) const;
  CRRoofSurfaceLine* pFindSurfaceLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2, const CGPoint& p3) const;

  // Drawing: the pitch arrow (symbol 0) down the slope and the slope arrow
  // (symbol 1) along a sloped base line, placed when the surface is built or
  // updated; the sides split into the pieces in view and those under a higher
  // surface of the same type.
  void vPlaceSymbols(bool bNoOutlineTest);
  CGPoint pntSymbolAnchor(int nWhich) const;
  int nNearestSymbol(const CGPoint& p) const;
  void vGetSymbolPnts(int nWhich, CGPointArray& out) const;
  void vComputeEdges();
  // The segments of the list (sides of another surface) that this surface
  // covers: each is split where it crosses this outline or meets this
  // plane; a piece more than 5 below this surface at its middle, inside or on
  // the outline (0.05), goes to the hidden list, the rest stays in the list.
  void vHideUnder(CRSurfaceSegments& segments, CRSurfaceSegments& hidden) const;
  // nWhich 0 both arrows, 1 the pitch arrow, 2 the slope arrow (only on a sloped base line).
  void vDrawSymbols(CDC* pDC, CRDrawContext* pCtx, int nMode, int nWhich, const CPen& pen);
  void vDrawTexts(CDC* pDC, CRDrawContext* pCtx, int nMode, int nPart);

  // Areas: the outline turned into the surface's own plane, its area, and the
  // part of it no higher surface covers.
  void vGetTrueShape(CGPointArray& out) const;
  void vAddArea(double& dArea) const;
  double dGetVisibleArea(const CObArray& surfaces) const;
  // The plan area (m²) of the pieces of the outline that the outlines of the
  // other surfaces overlap; 0 for a surface cut on its own.
  double dGetOverlapArea(const CObArray& surfaces) const;

  // The wall under the eaves and the overhang over it.
  CRWall* pFindEavesWall(const CObArray& walls);
  bool bGetWallFacePnt(const CRWall& w, CGPoint& out) const;
  bool bGetEavesWallPnt(CVogDoc* pDoc, CGPoint& out);
  bool bGetEavesRefPnt(CVogDoc* pDoc, CGPoint& out);
  double dGetOverhang(CVogDoc* pDoc);
  void vSetOverhang(CVogDoc* pDoc, double x);
  double dOverhangForClearance(CVogDoc* pDoc, double x);
  void vFitToWall(CVogDoc* pDoc, double a, double b);

  void Serialize(CArchive& ar) override;
  void vOnRemove(CDocument* pDoc) override;
  void vGetExtent(CGExtent& extent) const override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  // A surface moves and turns as the limit lines that bound it: every line's
  // limit line for a manual plane, the base line alone for a combined one.
  void vBeginMove() override;
  void vEndMove() override;
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  void vBeginRotate() override;
  void vEndRotate() override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  // Copying a surface copies its plane: the plane takes the surface's place
  // in the list being copied, unless it is in the list itself.
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  void vMoveHeight(double dz, CObArray* pSel, BOOL bAll) override;
  // Modes: 0 normal, 1 being edited, 3 whatever the layer, 7 erasing, 100 and
  // more highlighted. Parts: 0 everything, 1 the outline, 2 the arrows, 3 the texts.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPart) override;
  int nGetLayer() const override;
  void vSetLayer(int nLayer) override;
  void vGetMidPnt(CGPoint& pnt) const override;
  double dGetAngle() const override;
  void vUpdate() override;
  CRIndex* pCreateIndex() const override;
  CRID* pGetID(const CGPoint& pnt) override;
  bool bGetSegment(const CGPoint& pnt, CGLine& line) const override;
  bool bIsBuildingPart() const override { return true; }
  // The drag handler of the arrow nearest to the point.
  CGMoveObject* pCreateSymbMover(const CGPoint& pnt) override;

  // Against a segment of a truss (surface_truss_queries.cpp). Heights are
  // those of the surface at the outline points.
  // Whether the segment runs under the top corner (bCrossesTop).
  bool bSpansTopCorner(const CGPoint& a, const CGPoint& b) const { return bCrossesTop(a, b); }
  // Of the outline lines, each one the segment crosses offers its start point,
  // each one parallel to it (0.005 degrees) its ends lying on the segment
  // within 0.05: the highest offered point (the first of equal heights);
  // false when none is offered.
  bool bGetHighestOutlinePoint(const CGPoint& a, const CGPoint& b, CGPoint& out) const;

  // Members in the order of the object, public for the roof library and its tests.
  CRRoofPlane* m_pMyParent = nullptr;
  CGPoint m_pntBase1;
  CRPlaneLimitLine* m_pBase1Line = nullptr;
  short m_nBase1 = 0;
  double m_dHeightBase1 = 0.0;
  int m_bGetHeightP1 = 0;
  CRRoofSurface* m_pGetHeightP1 = nullptr;
  CGPoint m_pntBase2;
  CRPlaneLimitLine* m_pBase2Line = nullptr;
  short m_nBase2 = 0;
  double m_dHeightBase2 = 0.0;
  int m_bGetHeightP2 = 0;
  CRRoofSurface* m_pGetHeightP2 = nullptr;
  double m_dPlaneAngle = 0.0;
  double m_dTextHeight = 0.0;
  double m_dSymbolSize = 0.0;
  int m_bClipBaseLine = 0;
  int m_bGetHeightTr = 0;
  int m_bUserHeights = 0;
  CObArray m_aLines;  // owned CRRoofSurfaceLine
  CGPointArray m_aPitchSymbol;
  CGPointArray m_aSlopeSymbol;
  int m_bCalledToBeMoved = 0;
  CGPointArray m_aPolygon;
  CGPointArray m_aUncutOutline;
  CRRoofPlaneIndex m_HeightP2Index;
  CRRoofPlaneIndex m_HeightP1Index;
  CRRoofPlaneIndex m_Base1LineIndex;
  CRRoofPlaneIndex m_Base2LineIndex;
  double m_dOnTopSheeting = 0.0;
  short m_nHiddenLines = 0;
  CGPoint m_pntPitchOffset;
  CGPoint m_pntSlopeOffset;
  int m_bJoinAtTop = 0;
  int m_bFollowOutline = 0;
  bool m_bKeepCrossingPath = false;
  CRRoofSurface* m_pBase1Neighbour = nullptr;
  CRRoofSurface* m_pBase2Neighbour = nullptr;
  CRObAr m_aCutCandidates;
  CRObAr m_aCrossingSurfaces;
  CRObAr m_aParallelSurfaces;
  CGPointArray m_aVisibleEdges;
  CGPointArray m_aHiddenEdges;
  double m_dTopOffset = 0.0;
  bool m_bCutSeparately = false;
  bool m_bOwnColour = false;
  bool m_bOwnTransparency = false;
  bool m_bTexture = false;
  CString m_sTexture;
  short m_nSurfaceType = 0;
  COLORREF m_crColour = 0;
  short m_nTransparency = 0;

 private:
  // Cuts by a surface as the sibling passes do (a flat surface keeps the side
  // where the other rises above it); false when they do not meet.
  bool bCutAgainst(const CRRoofSurface& t, int nMode);
};
