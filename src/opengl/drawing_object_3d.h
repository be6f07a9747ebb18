// CR3DDrawingObject: a straight body the user places in the project (a duct,
// a beam, a chimney): an axis between two 3-D points with a rectangular or a
// round cross-section. The plan shows its footprint as a filled polygon with
// a label; the 3-D view shows a coloured, transparent solid. Where the body
// passes through a designed truss the plan marks a cross, and the truss's
// design file gets the body's section in the truss plane.
//
// The footprint (the polygon's vertices) is derived data, rebuilt from the
// axis and the cross-section whenever either changes.
#pragma once

#include "annotation/polygon.h"
#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "opengl/pick.h"
#include "platform/tstring.h"

class CRTruss;
class CRTrussAr;
class CVogDoc;

// Shapes of the cross-section.
inline constexpr short k3DShapeBox = 0;
inline constexpr short k3DShapeCylinder = 1;

// The file version from which the label font and the crossings are stored,
// and the one before which a vertical object's colours were not kept.
inline constexpr int kVersion3DObjectLabelFont = 457;
inline constexpr int kVersion3DObjectColours = 459;

class CR3DDrawingObject : public CRPolygon {
  DECLARE_SERIAL(CR3DDrawingObject)

 public:
  // A 3-D drawing object stands at a level; it is not scaled and stays in the foreground.
  bool bKindOffers(UINT nCmd) const override;
  CR3DDrawingObject();
  // A new object between the two points with the values of the document's
  // settings object (when it has one).
  CR3DDrawingObject(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end);
  CR3DDrawingObject(const CR3DDrawingObject& other);

  // Fill pattern 9, fill and print colour grey, hatch spacing 100.
  void vSetDefaults3D();
  // Label, its placing and font, shape, sizes, axis position, colour and
  // transparency; not the points, not the polygon's attributes.
  void vCopyValues(const CR3DDrawingObject& other);

  // Derived quantities.
  bool bIsVertical() const { return m_pntStart.bSame2D(m_pntEnd); }
  double dGetHalfWidth() const;
  double dGetHalfHeight() const;
  double dGetColOffset() const;
  double dGetRowOffset() const;
  int nGetAxisPos() const { return m_nAxisCol + 3 * m_nAxisRow; }
  void vSetAxisPos(int nIndex);
  CGLine lnGetAxis() const { return CGLine(m_pntStart, m_pntEnd); }
  CGLine lnGetCentreLine() const;
  // Degrees; 90 when the axis's plan length is below 0.1.
  double dGetSlope() const { return lnGetAxis().dSlope(); }

  // Sizes of at least 1; each rebuilds the footprint.
  void vSetRadius(double d);
  void vSetWidth(double d);
  void vSetHeight(double d);
  void vSetPoints(const CGPoint& start, const CGPoint& end);

  void vRebuildOutline();
  // The cross-section in the local frame (0, y, z).
  void vGetProfile(CGPointArray& profile) const;
  // Multiplies the body's placement onto the current model-view matrix.
  void vPlaceBody() const;
  // Draws the body in the current OpenGL context.
  void vRender3D() const;
  // The body's side faces in model coordinates, slightly inside the body.
  void vGetSideTriangles(CRTriangleList& triangles) const;
  // The plan pre-test against a truss; the point where they meet.
  bool bTouchesTruss(const CRTruss& truss, CGPoint& pnt) const;
  void vUpdateCrossings(const CRTrussAr* pTrusses);
  // The design-file record of the body's section in the vertical plane
  // through the truss line; empty when there is none.
  CString sGetTrussSection(const CGLine& trussLine) const;

  // Object interface.
  int nProperties(CObArray* pSel) override;
  void vMovePnt(int nPnt, double dx, double dy) override;
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  void vTransform(const CGScaleTransform& transform) override;
  void vMoveHeight(double dz, CObArray* pSel, BOOL bAll) override;
  void vSelectPntsInRect(const CGRect& rect) override;
  void vSelectNearestPnt(const CGPoint& pnt) override;
  void vGetPnt(int nPnt, CGPoint& pnt) const override;
  double dGetAngle() const override;
  double dGetNormalAngle() const override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  int nGetColorIndex() const override { return 37; }

  void Serialize(CArchive& ar) override;

  CGPoint m_pntStart;
  CGPoint m_pntEnd;
  CString m_sLabel = "A%";
  short m_nLabelAlign = 1;
  short m_nLabelSide = 0;
  double m_dLabelHeight = 3.0;
  CString m_sFontName = "Arial";
  short m_nShape = k3DShapeBox;
  double m_dRadius = 50.0;
  double m_dWidth = 100.0;
  double m_dHeight = 100.0;
  short m_nAxisCol = 1;
  short m_nAxisRow = 0;
  COLORREF m_crBody = 0x808080;
  short m_nTransparency = 80;
  CGPointArray m_arCrossings;

 private:
  void vDrawLabel(CDC* pDC, CRDrawContext* pCtx, short nMode);
  void vDrawCrossings(CRDrawContext* pCtx);
  // The body's four edge lines for the section record (box or cylinder).
  void vGetEdges(CGLine edges[4]) const;
};

// Every 3-D drawing object of the document against the document's trusses.
void vUpdate3DCrossings(CVogDoc& doc);
// The renderer's pass of the 3-D drawing objects (transparent, on shown layers).
class CRRenderer;
void vDraw3DDrawingObjects(CRRenderer& renderer, int nType);
