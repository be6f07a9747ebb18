// CRBrace: one bracing member of the roof, a straight timber or steel piece
// between two points, whose ends may follow joints of trusses.
#pragma once

#include "exchange/kbw_joint.h"
#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/meas_obj.h"
#include "platform/tstring.h"

class CRTruss;
class CRBraceSettings;
class CRCassette;
class CRRoofSurface;
class CVogDoc;

// The brace types 0 to 16.
inline constexpr int kBraceTypes = 17;

bool bIsFloorBraceType(int nType);  // 8, 9, 10, 16
bool bIsSteelBraceType(int nType);  // 6, 7, 9
// The order of the types in the dialogs' lists.
int nBraceTypeAt(int nPosition);

class CRBrace : public CRMeasObj {
  DECLARE_SERIAL(CRBrace)

 public:
  // Braces stand at a level.
  bool bKindOffers(UINT nCmd) const override;
  // Reading: no name, zero points, then vInit.
  CRBrace();
  // A brace of the type between two points for the project, with its settings
  // (name, line type and thickness, section); without a project, the defaults.
  CRBrace(CVogDoc* pDoc, int nType, const CGPoint& start, const CGPoint& end);
  CRBrace(const CRBrace&) = delete;
  CRBrace& operator=(const CRBrace&) = delete;

  // Ends unbound, manual, label offset zero, plane angle 0, the type's chord
  // plane, depth 0, no flip, rotation 0 and automatic.
  void vInit();
  // The section of the type from the settings: first size the thickness,
  // second the width.
  void vSetSectionFromSettings(const CRBraceSettings& settings);

  static int nDefaultChordPlane(int nType);
  bool bIsWindBrace() const { return m_nType == 6 || m_nType == 7; }
  bool bAngleIsSlope() const { return m_nType == 0 || m_nType == 5 || m_nType == 11 || m_nType == 12; }
  bool bOnBottomChord() const;
  bool bOnTopChord() const;
  bool bIsFloorBrace() const { return bIsFloorBraceType(m_nType); }
  bool bPassesChordFilter(int nFilter) const;

  CString sGetName() const override { return m_sName; }
  void vGetEnds(CGPoint& start, CGPoint& end) const;
  void vSetSection(double dWidth, double dThickness);
  int nGetChordPlane() const { return m_nChordPlane; }
  void vSetChordPlane(int n) { m_nChordPlane = n; }
  void vSetDepth(double dDepth, bool bFlip);
  bool bIsManual() const { return m_bManual; }
  void vClearManual() { m_bManual = false; }
  void vSetMarkOffset(const CGPoint& p) { m_pntMarkOffset = p; }
  CGPoint pntGetMarkOffset() const { return m_pntMarkOffset; }
  bool bGetAutoRotation() const { return m_bAutoRotation; }
  void vSetAutoRotation(bool b) { m_bAutoRotation = b; }
  void vSetRotation(double d) { m_dRotation = d; }
  CGPoint pntMid() const;
  CGLine lnGetAxis() const { return CGLine(m_pntStart, m_pntEnd); }
  double dGetLength() const;
  // Length x width x thickness (m) x 500 kg per cubic metre.
  double dGetMass() const;
  // Slope-type angles are kept; other angles are plan directions in [0, 180).
  void vSetPlane(double dAngle, int nChordPlane);
  void vBindEnd(int nEnd, CRTruss* pTruss, int nJoint);
  // Binds the end to the truss joint found at the end's point; no joint
  // leaves the end unbound.
  void vBindEnd(int nEnd, CRTruss* pTruss);
  void vUnbindEnd(int nEnd);
  // Type 0 only: the chord plane of the joint of the first end (start before
  // end) that is bound to an existing joint of its truss; other braces, or
  // no such end, keep theirs.
  void vTakeChordFromJoint();
  // Bound ends move onto their joints (wind braces onto the joints' second
  // positions, type 6 then onto the roof); ends whose truss left the document
  // or whose joint is gone are unbound.
  void vUpdateEnds();
  // The settings' shown flag of the brace's type.
  bool bTypeShown() const;
  // The first cassette of the document that lists this brace.
  CRCassette* pGetCassette() const;
  // A strongback (type 8) appends the trusses whose outer line it crosses or
  // touches with an end; with bWithSupport only those that keep a plan-only
  // strongback record at the crossing. Other types collect nothing. True
  // when the out array holds any truss afterwards.
  bool bGetCrossedTrusses(const CObArray& trusses, bool bWithSupport, CObArray& out) const;

  // Placement of the section in 3-D: the plan direction the solid is turned
  // to, the slope and roll of the section, and its shift off the axis.
  double dGetPlanRotation() const;
  void vGetSectionAngles(double& dSlope, double& dRoll) const;
  void vGetSectionOffset(double dThickness, double dAngle, double& dSide, double& dUp) const;
  double dGetRotation() const;
  // The slope of the roof along the brace, measured across its first end
  // truss (or the roof surface under it); false without a reference.
  bool bGetRoofSlope(double& dSlope) const;
  // The pitch of the axis: the direction of (plan length, rise) in [0, 360).
  double dGetPitch() const;
  // The four corners of the side outline in the brace's own frame.
  static void vSideOutline(double dLength, double dThickness, double dWidth, CGPointArray& out);

  // The brace dialog over the selected braces (this brace alone without a
  // selection); OK recalculates the bracing and answers 1.
  int nProperties(CObArray* pSel) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnRemove(CDocument* pDoc) override;
  void vBeginMove() override;
  void vEndMove() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;

  void vGetPnt(int nPnt, CGPoint& pnt) const override;
  void vGetMidPnt(CGPoint& pnt) const override { pnt = pntMid(); }
  double dGetAngle() const override;
  void vMove(double dx, double dy) override;
  void vMovePnt(int nPnt, double dx, double dy) override;
  void vMoveHeight(double dz, CObArray* pSel, BOOL bAll) override;
  void vMoveDir(double dAngle, double dDist) override;
  // Rotating and mirroring turn the ends in plan; their heights stay.
  void vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  // An end truss found among the copied objects becomes its copy.
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  // Splitting keeps the start: the brace ends at the foot of the point on its
  // axis, a copy from there to the end joins the document.
  CRBrace* pSplitAt(CVogDoc* pDoc, const CGPoint& pnt, bool bKeepStart);
  void vSplit(CDocument* pDoc, const CGPoint& pnt) override;
  bool bSplitPntWith(const CGLine& line, CGPoint& pnt) const override;
  // The point lies within 1 of the axis in plan and its foot is neither end.
  bool bCanSplitAt(const CGPoint& pnt) const override;
  // The end nearer the line (or off the side kept) moves onto the line, its
  // height following the brace's slope.
  void vExtendTo(const CGPoint& pnt, double dAngle, int nSide) override;
  bool bAcceptsType(int nMode, short /*nClassCode*/) const override { return nMode == 0; }
  // Drags the label (bracing/brace_mover.h).
  CGMoveObject* pCreateSymbMover(const CGPoint& pnt) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // Nothing refers to a brace through a persistent reference.
  CRID* pGetID(const CGPoint&) override { return nullptr; }

  // The ends with their joints and trusses (198 on), name, type, line type
  // (shifted by 5 below 240), thickness (379), layer, manual (204), label
  // offset (212), plane angle and chord plane (214), depth (215), flip (216),
  // section (332), rotation (422). The trusses are named by their place in
  // the document's truss array, which is read before the braces.
  void Serialize(CArchive& ar) override;

  CGPoint m_pntMarkOffset;
  int m_nType = 0;
  int m_nLineType = 0;
  int m_nLineThickness = 1;
  CString m_sName;
  CGPoint m_pntStart;
  CGPoint m_pntEnd;
  bool m_bBound[2] = {false, false};
  int m_nJoint[2] = {-1, -1};
  CRTruss* m_pTruss[2] = {nullptr, nullptr};
  bool m_bManual = true;
  double m_dWidth = 100;
  double m_dThickness = 25;
  CGPointArray m_aZigzag;
  double m_dDepth = 0;
  bool m_bFlip = false;
  double m_dPlaneAngle = 0;
  int m_nChordPlane = 0;
  bool m_bAutoRotation = true;
  double m_dRotation = 0;
};

// Tangent and arcsine in degrees; the arcsine is 0 when |x| > 1.
double dTanDeg(double dAngle);
double dAsinDeg(double x);
// 90 when the angle's cosine is below 0.05 in magnitude, else 0 when its sine
// is, else the angle turned into the upper half.
double dHalfTurnAngle(double dAngle);

// The lowest roof surface of the document over the plan point, none without one.
CRRoofSurface* pGetLowestSurfaceAt(const CVogDoc* pDoc, const CGPoint& pnt);
// The lowest roof height of the document over the plan point that is not
// more than 5 below its z; the point's own z without one.
double dGetRoofHeightAt(const CVogDoc* pDoc, const CGPoint& pnt);
// The design joints of a truss: the index of the joint whose point lies
// within 10 of the point in the truss's plane (along the truss and in height;
// -1 none), and a joint's model point (its
// second stored position with bSecond).
int nFindJointAt(const CRTruss& truss, const CGPoint& pnt);
// The joints of the truss's design, else of its mark's design file (the truss's project).
void vReadJoints(const CRTruss& truss, CRKbwJointAr& joints);
bool bGetJointPnt(const CRTruss& truss, int nJoint, bool bSecond, CGPoint& pnt);

// Appends the braces of the type.
void vCollectBracesOfType(const CObArray& braces, int nType, CObArray& out);
// The document's braces as stored: a 32-bit count, then each brace's record
// without class information; reading creates each brace and appends it.
void vSerializeBraceAr(CArchive& ar, CVogDoc& doc);
