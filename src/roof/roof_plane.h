// CRRoofPlane: a roof face group, a chain of limit lines (its limit area) and
// the roof surfaces inside it; and CRRoofPlaneAr, the document's list.
//
// A manual plane has one surface following its closed chain; a combined plane
// (new planes are combined) has surfaces that the surface cutting cuts
// against each other and against other planes. Moves, rotations and mirrors
// of a whole plane change a drawn outline (the ghost) first and reach the
// limit lines when the edit ends.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"
#include "model/object.h"
#include "roof/limit_line.h"
#include "roof/roof_plane_index.h"
#include "roof/roof_surface.h"

class CRRoofSurface;
class CRRoofSurfaceLine;
class CVogDoc;

class CRRoofPlane : public CRObject {
  DECLARE_SERIAL(CRRoofPlane)

 public:
  CRRoofPlane();
  // A plane a command or a macro builds for the project before adding it:
  // its surfaces take the project's defaults.
  explicit CRRoofPlane(CDocument* pDoc);
  ~CRRoofPlane() override;
  CRRoofPlane(const CRRoofPlane&) = delete;
  CRRoofPlane& operator=(const CRRoofPlane&) = delete;

  // Forwarded to the limit area.
  int nStatusAt(const CGPoint& p) const { return m_LimitArea.nStatusAt(p); }
  CRPlaneLimitLine* pLineAt(const CGPoint& p) const { return m_LimitArea.pLineAt(p); }
  int nAddPoint(const CGPoint& p, CRPlaneLimitLine** pp) { return m_LimitArea.nAddPoint(p, pp); }
  int nAddSegment(const CGPoint& a, const CGPoint& b, CRPlaneLimitLine** pp) {
    return m_LimitArea.nAddSegment(a, b, pp);
  }
  void vAddLine(CRPlaneLimitLine* p) { m_LimitArea.vAddLine(p); }
  void vGetLines(CObArray& out) const { m_LimitArea.vGetLines(out); }
  // Appends the plane's limit lines.
  void vGetLimitLines(CObArray& out) const { m_LimitArea.vGetLines(out); }
  // The first limit line with an end at p (within 0.5) that runs parallel to
  // the direction (within 0.005 degrees, either way along it); its two ends
  // handed out. Null when no line fits.
  CRPlaneLimitLine* pLineAlong(const CGPoint& p, double dDirection, CGPoint& start, CGPoint& end) const;
  CRPlaneLimitLine* pGetLineAt(int k) const { return m_LimitArea.pGetLineAt(k); }
  int nGetLineCount() const { return m_LimitArea.nGetLineCount(); }
  int nGetPolygon(CGPointArray& out) const { return m_LimitArea.nGetPolygon(out); }
  bool bHasLine(const CRPlaneLimitLine* p) const { return m_LimitArea.bContains(p); }
  bool bIsClosed() const { return m_LimitArea.bIsClosedLoop(); }
  CRPlaneLimitArea& rGetArea() { return m_LimitArea; }

  // Surfaces.
  CRRoofSurface* pGetSurface(int n) const;
  int nGetSurfaceCount() const { return m_aSurfaces.GetSize(); }
  int nIndexOfSurface(const CRRoofSurface* p) const;
  bool bHasSurface(const CRRoofSurface* p) const { return nIndexOfSurface(p) >= 0; }
  CRRoofSurface* pAddSurface(CRPlaneLimitLine* pLine, double dSlope);
  CRRoofSurface* pAddSurfaceAt(const CGPoint& p);
  // A chain the user has just closed running clockwise is turned
  // counter-clockwise, and the base line of every surface with it, so each
  // side keeps its pitch and rises towards the inside as if drawn the other
  // way. Answers whether it turned; an open or counter-clockwise chain stays.
  bool bTurnCounterClockwise();
  void vAdoptSurface(CRRoofSurface* p);
  void vRemoveSurface(CRRoofSurface* p, bool bDeleteWhenEmpty);
  void vGatherSurfaces(CObArray& out, bool bAll) const;
  void vUpdateSurfaces();
  // Every surface's lines tie the free truss ends lying on them.
  void vAttachTrusses();
  // Each surface whose lines the segment a-b hits appends the hit point,
  // lifted onto the surface.
  void vCrossingPnts(const CGPoint& a, const CGPoint& b, CGPointArray& out) const;
  // Every surface of the plane other than the given one and of its surface
  // type hides what it covers of the segments (CRRoofSurface::vHideUnder).
  void vShareWithSameType(const CRRoofSurface& surface, CRSurfaceSegments& segments, CRSurfaceSegments& hidden) const;
  // The quotation's roof area: every surface of the surface type counts one
  // more and adds its true area (m2, CRRoofSurface::vAddArea); a surface cut
  // separately neither counts nor adds.
  void vNumberSurfaces(int& nCounter, double& dArea, short nType) const;
  // The first line of the surfaces, in order, that both segments p0-p1 and
  // p2-p3 cross; null when none.
  CRRoofSurfaceLine* pFindSurfaceLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2, const CGPoint& p3) const;
  // The line a truss end at the point, running in the direction, stands on:
  // the first surface's answer (CRRoofSurface::pFindTruss, with its code),
  // the direction taken either way along it. Null and -1 when none answers.
  CRRoofSurfaceLine* pFindTruss(const CGPoint& pnt, double dDirection, int& nCode) const;
  // Every surface appends where its outline meets the ray from the point at
  // the angle (plan, at height 0), in outline order.
  void vApplyToSurfaces(const CGPoint& pnt, double dAngle, CGPointArray& out) const;
  bool bMayAddSurface() const { return m_aSurfaces.GetSize() == 0 || m_bCombined; }
  bool bHasFewSurfaces() const { return m_aSurfaces.GetSize() < 2; }
  void vSetCombined(bool b);
  bool bIsCombined() const { return m_bCombined != 0; }
  void vSetManual() { m_bCombined = 0; }
  bool bHeightAt(CGPoint& p, double& dHeight) const;
  // For each surface in order, the pieces of the segment a-b over it as point
  // pairs lifted onto the surface (its entry and exit points).
  void vGetSegmentCrossings(const CGPoint& a, const CGPoint& b, CGPointArray& out) const;
  // The same pieces, of the surfaces whose switch (CRRoofSurface::nGetSwitch,
  // the surface type) equals the key; true when any was appended.
  bool bAddSurfaceCrossings(const CGPoint& a, const CGPoint& b, CGPointArray& out, int nKey) const;
  // Proposals for a new manual plane from the manual planes it touches: a
  // slope and a base height fitting a sloped edge shared with one of them
  // (else the slope of the last one sharing an edge, or the plane's own, and
  // the plane's start height); and the height at a point with the plane's own
  // slope through a point shared with them. False without a surface.
  bool bProposeSlope(double& dSlope, double& dHeight) const;
  bool bProposeHeight(double& dHeight, const CGPoint& p) const;
  void vSetHeightAt(double dHeight, const CGPoint& p);
  void vResolveSurfaceRefs(CVogDoc* pDoc);

  // Index records: kind 0 a surface, kind 3 a limit line.
  bool bMakeIndex(CRRoofPlaneIndex& index, const CObject* pObj, int nKind, bool bAllPlanes) const;
  bool bResolveIndex(const CRRoofPlaneIndex& index, CObject*& pObj, int nKind, const CObArray* pPlanes,
                     bool bCheckPlane) const;
  // The macro-text lines of the plane; nLastRoofType is the roof type last written.
  // dWallHeight: the wall height the reader holds when it reaches this plane
  // (the top of the last wall end written before, else the project's wall
  // height); the combined form's end level counts from it.
  CString sGetRoofMacro(int& nLastRoofType, double dWallHeight = 0.0) const;
  // Takes the plane out of the document and deletes it (the area lost its last line).
  void vDeleteEmptied();

  // The plane record inside the plane list (no class tag).
  void Serialize(CArchive& ar) override;
  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vBeginMove() override;
  void vMove(double dx, double dy) override;
  void vEndMove() override;
  void vGetExtent(CGExtent& extent) const override;
  void vBeginRotate() override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  void vEndRotate() override;
  // A copy in no document; lines, area and surfaces point at the copies once
  // the caller ran vReplaceRefs (done here when no lists are given).
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  void vGetMidPnt(CGPoint& pnt) const override;
  double dGetAngle() const override;
  void vUpdate() override;

  CRPlaneLimitArea m_LimitArea;
  CRObAr m_aSurfaces;  // owned CRRoofSurface
  CObArray m_aGhost;   // owned CGPointArray
  CGPoint m_pntMoveBy;
  CGPoint m_pntRotate;  // z: sum of rotation angles
  CGPoint m_pntMirror;  // z: mirror line direction
  int m_bMirror = 0;
  int m_bCombined = 1;

 private:
  void vClearGhost();
};

class CRRoofPlaneAr : public CRObAr {
  DECLARE_SERIAL(CRRoofPlaneAr)

 public:
  CRRoofPlane* pGetAt(int i) const { return static_cast<CRRoofPlane*>(GetAt(i)); }
  // A 16-bit count and the plane records; reading then resolves the references
  // between surfaces, lines and planes.
  void Serialize(CArchive& ar) override;
  // Re-cut of all planes: areas updated, surfaces cut (those cut separately
  // apart), surfaces updated.
  void vRecutSurfaces();
};

// The document's roof planes, null without a document.
CRRoofPlaneAr* pGetDocRoofPlanes(CDocument* pDoc);
// The height at the base line of a plane of the slope through P.
double dBaseHeightThrough(const CGPoint& s, const CGPoint& e, const CGPoint& p, double dSlope);
