// Openings: a rectangle laid on the trusses of a roof or a ceiling (a roof
// window, a chimney, a loft hatch) with the settings that say how the trusses
// around it are cut, doubled or infilled (CROpening), and the floor opening
// (CRFloorOpening), an opening in a floor of floor trusses that also puts two
// point loads on the truss along one of its sides. The document keeps both in
// its opening array. The trimming of the trusses comes with the building
// commands; this is the opening's data, defaults and stored form.
#pragma once

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/meas_obj.h"
#include "model/obarray.h"
#include "model/truss_main_types.h"

// Openings store the trimmer switch from this version on.
inline constexpr int kVerOpeningTrimmers = 210;
// Openings store their no-trim switch from this version on.
inline constexpr int kVerOpeningNoTrim = 226;
// Infilled openings of older files used the infill variant.
inline constexpr int kVerOpeningInfillVariant = 276;
// Openings store the new-marks switch from this version on.
inline constexpr int kVerOpeningNewMarks = 284;
// Floor openings store their loads, marked by a variant stored plus 10.
inline constexpr int kVerFloorOpeningLoads = 380;

class CVogDoc;

class CROpening : public CRMeasObj {
  DECLARE_SERIAL(CROpening)

 public:
  // Openings (and floor openings) move with their wall, not along an angle.
  bool bKindOffers(UINT nCmd) const override;
  // Loading and copying: angle 0, both chord sides, 1200 by 1200, method 1
  // (double), infill load, trimmers, edge trusses moved, new marks.
  CROpening();
  // An opening made for the project pDoc, which it knows from now on (before
  // it is added): the defaults above, then the method, side, infill load,
  // variant, move-to-edges and trimmer switches of the project's last choices
  // (common shorts 127 to 131 and 134); without a project only the defaults.
  CROpening(CVogDoc* pDoc, const CGPoint& pntInsert, double dAngle);
  CROpening(const CROpening&) = delete;
  CROpening& operator=(const CROpening&) = delete;

  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  // A reference to the first corner that coincides with the point (0.5 in plan).
  CRID* pGetID(const CGPoint& pnt) override;
  // The opening dialog over the selection, or this opening alone; on OK the
  // document is recalculated so the trusses are trimmed anew.
  int nProperties(CObArray* pSel) override;
  void vMove(double dx, double dy) override;
  // The angle follows corners 0 and 1 (0 when they coincide).
  void vRotate(const CGPoint& centre, double dAngle) override;
  // The length turns negative: the outline lies on the other side of its width side.
  void vMirror(const CGPoint& pnt, double dAngle) override;
  // The settings and the outline; not the layer, the no-trim switch or the
  // last trimming's results.
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // The outline, with the diagonal 0-2 for the top chords and 1-3 for the
  // bottom chords (a cross through both).
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bAcceptsType(int nMode, short nClassCode) const override;

  // The outline, insertion point, layer (16 bits), side, width, length,
  // infill load, method (a byte), variant (a floor opening's plus 10 from
  // 380), move-to-edges, angle, trimmers (210 on), no-trim (226 on), new
  // marks (284 on).
  void Serialize(CArchive& ar) override;

  // The document's recalculation runs these on every opening in turn: the
  // trusses around the opening are treated by its method, then (after the
  // infill sections are rebuilt) its edge trusses match their neighbours.
  virtual void vTrimTrusses(CVogDoc* pDoc);
  virtual void vMatchSideTrusses(CVogDoc* pDoc);
  // The infill section the opening stands in; null when there is none (or no
  // infill sections in the program).
  CObject* pFindInfillSection(CVogDoc* pDoc) const;

  virtual int nGetHeaderMode() const { return 0; }
  virtual void vSetHeaderMode(int) {}
  virtual bool bTrimsTrusses() const { return !m_bNoTrim; }
  virtual bool bSetTrimsTrusses(bool b) {
    m_bNoTrim = !b;
    return m_bNoTrim;
  }
  virtual bool bIsFloorOpening() const { return false; }

  int nGetSide() const { return m_nSide; }
  void vSetSide(int n) { m_nSide = n; }
  bool bUsesSideA() const { return m_nSide == 0 || m_nSide == 2; }
  bool bUsesSideB() const { return m_nSide == 1 || m_nSide == 2; }
  double dGetWidth() const { return m_dWidth; }
  void vSetWidth(double d) { m_dWidth = d; }
  double dGetLength() const { return m_dLength; }
  void vSetLength(double d) { m_dLength = d; }
  bool bGetInfillLoad() const { return m_bInfillLoad; }
  void vSetInfillLoad(bool b) { m_bInfillLoad = b; }
  bool bGetTrimmers() const { return m_bTrimmers; }
  void vSetTrimmers(bool b) { m_bTrimmers = b; }
  bool bGetMoveToEdges() const { return m_bMoveToEdges; }
  void vSetMoveToEdges(bool b) { m_bMoveToEdges = b; }
  bool bGetNewMarks() const { return m_bNewMarks; }
  void vSetNewMarks(bool b) { m_bNewMarks = b; }
  int nGetMethod() const { return m_nMethod; }
  void vSetMethod(int n) { m_nMethod = n; }
  int nGetVariant() const { return m_nVariant; }
  void vSetVariant(int n) { m_nVariant = n; }
  // False for method 1 with variant 2, which does nothing.
  bool bVariantApplies() const { return !(m_nMethod == 1 && m_nVariant == 2); }
  // Corner 0 the insertion point, 1 along the angle by the width, 2 from
  // there across by the length, 3 across from the insertion point.
  void vBuildOutline();
  void vGetOutline(CGPointArray& out) const { out = m_aOutline; }
  // The corner n of the outline; the origin outside it.
  CGPoint pntGetCorner(int n) const;
  // Whether a truss of this kind is one the opening treats: common trusses,
  // and for the ceiling side also the bottom-chord kind (2, 2).
  virtual bool bAcceptsTrussKind(short nMain, short nSub, bool bBottom) const {
    return nMain == kMainTypeCommon || (bBottom && nMain == kMainTypeBeam && nSub == 2);
  }
  // The middle of corners 0 and 2; false without four corners.
  bool bGetCentre(CGPoint& out) const;
  // Where the line enters and leaves the outline, as distances from its
  // start (smaller first); crossings at corners do not count, and exactly
  // two crossings are needed.
  bool bGetCutRange(const CGLine& line, double& dNear, double& dFar) const;
  // The trim rectangle along the eaves at the insertion point (taking in the
  // openings of its row), or along corner 0 to 1 where no roof surface lies;
  // empty with fewer than two corners or without the trusses' trimming.
  void vGetTrimRect(CVogDoc* pDoc, CGPointArray& out) const;
  // The truss lies along an edge of the trim rectangle.
  bool bTrussAlongEdge(CVogDoc* pDoc, const CObject* pTruss) const;
  // For a truss along an edge: half the rectangle's extent along the trusses.
  bool bGetTrimHalfLength(CVogDoc* pDoc, const CObject* pTruss, double& dHalf) const;
  // Every corner lies between its feet on the two lines (each foot on its
  // segment): the opening then stops trimming (an infill section spans it).
  void vSetNoTrimIfBetween(const CGLine& a, const CGLine& b);

  CGPointArray m_aOutline;
  CGPoint m_PntInsert;
  double m_dAngle = 0;
  int m_nSide = 2;  // 0 top chords, 1 bottom chords, 2 both
  double m_dWidth = 1200;
  double m_dLength = 1200;
  bool m_bInfillLoad = true;
  int m_nMethod = 1;  // 0 trim, 1 double, 2 infill
  bool m_bTrimmers = true;
  int m_nVariant = 0;
  bool m_bMoveToEdges = true;
  bool m_bNewMarks = true;
  CRObAr m_aCutTrusses;   // trusses found by the last trimming; not owned, not stored
  CRObAr m_aSideTrusses;  // trusses found by the last trimming; not owned, not stored
  bool m_bNoTrim = false;
  CROpening* m_pAdjacent = nullptr;  // set by the last trimming; not stored
};

class CRFloorOpening : public CROpening {
  DECLARE_SERIAL(CRFloorOpening)

 public:
  // The opening's defaults, then bottom chords, header mode 0, load corner 1,
  // load offsets 50, no loads, side length and spans 1200, area loads 410 and 1500.
  CRFloorOpening();
  // The opening's constructor from the project, then the defaults above, the
  // variant from the project's common short 325.
  CRFloorOpening(CVogDoc* pDoc, const CGPoint& pntInsert, double dAngle);

  int nGetHeaderMode() const override { return m_nHeaderMode; }
  void vSetHeaderMode(int n) override { m_nHeaderMode = n; }
  bool bIsFloorOpening() const override { return true; }
  // The floor opening sheet over the selection, or this opening alone; on OK
  // the outline is rebuilt and the document recalculated.
  int nProperties(CObArray* pSel) override;
  // The design status of the truss carrying the loads is reset.
  void vResetLoadTruss();
  // The loads differ from the other opening's (none counts as no loads): a
  // value by more than 0.1, or, while this opening has loads, the place of S1
  // or S2 along its load truss. False while the trimming is not installed.
  bool bLoadsDiffer(CVogDoc& doc, const CRFloorOpening* pOther) const;
  // The opening's figure, then a circle at each load point sized by the
  // root of its loads: green when a floor beam carries them, red when none does.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  // Floor trusses and metal-web joists, whatever the chord side.
  bool bAcceptsTrussKind(short nMain, short, bool) const override {
    return nMain == kMainTypeJoist || nMain == kMainTypeFloorTruss;
  }
  // A floor opening's edge trusses keep their spacing.
  void vMatchSideTrusses(CVogDoc*) override {}
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;

  // The opening's record; from 380 on (the variant stored plus 10) the header
  // mode, load corner, area loads, side length and the four values of each
  // load point. A floor opening of an older file has its loads switched off.
  void Serialize(CArchive& ar) override;

  // The corner indices of a load-corner type 1 to 4: the reference corner
  // i0, i1 at the other end of the load side, i2 across from i0 and the rest
  // i3, by the corners' plan positions; false without four corners.
  bool bGetCorners(int nType, int& i0, int& i1, int& i2, int& i3) const;
  // The load side's length (i0 to i1) and the span (i0 to i2) of a type.
  bool bGetSideLengths(int nType, double& dSide, double& dSpan) const;
  // The load corner, with the side length, spans and both loads of both
  // points worked out from the area loads.
  void vSetLoadCorner(int n);
  // S1 at its offset from i0 along the load side, S2 at its offset from i1;
  // false while the loads are off or the side has no length.
  bool bGetLoadPoints(CGPoint& s1, CGPoint& s2) const;
  // A quarter of the area load over the side length and span, in square metres.
  static double dLoadValue(double dAreaLoad, double dSide, double dSpan) {
    return dSide * 0.001 * 0.25 * (dSpan * 0.001) * dAreaLoad;
  }

  int m_nHeaderMode = 0;  // 0 or 1
  CGPoint m_PntEdge[4];   // computed by the trimming, not stored
  int m_nLoadCorner = 1;  // 1 to 4
  double m_dLoadOffset[2] = {50, 50};
  double m_dLoad1[2] = {0, 0};
  double m_dLoad2[2] = {0, 0};
  double m_dSideLength = 1200;
  double m_dSpan[2] = {1200, 1200};
  double m_dAreaLoad1 = 410;
  double m_dAreaLoad2 = 1500;

 private:
  void vSetFloorDefaults();
};

// Whether every opening of the array has the same value of an item (0 side,
// 1 width, 2 length, 3 infill load, 4 variant, 5 move to edges, 6 trimmers,
// 7 method, 8 new marks, 9 nothing, 10 trims trusses, 11 to 13 a floor
// opening's load offset and loads of side nCol, 14 its load corner); lengths
// agree within 0.5. True for an empty array.
bool bAllAgree(int nItem, const CObArray& openings, int nCol);
// Takes the first occurrence in b of every element of a out of b.
void vRemoveFromArray(const CObArray& a, CObArray& b);

// The corner of an opening that a reference names (CRIDOpening's point).
void vGetOpeningCorner(const CRIDOpening& ref, CGPoint& pnt);
