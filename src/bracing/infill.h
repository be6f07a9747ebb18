// CRInfillSection: the stretch of roof between a truss and a second boundary
// (a truss or a drawn edge) that generated infill members fill; the user's
// layout settings, the outline, the reference points, the generated members
// and a copy of the state at the last generation.
//
// Sections are kept in no document array: each truss lists the sections that
// involve it (as their first or second truss, or as a member), and the
// project's sections are collected from those lists.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"
#include "platform/object.h"
#include "platform/types.h"
#include "truss/truss.h"

class CDC;
class CRDrawContext;
class CROpening;
class CRRoofSurface;
class CRTruss;
class CVogDoc;

class CRInfillSection : public CObject {
 public:
  // Reading: no trusses, then the project's defaults.
  explicit CRInfillSection(const CVogDoc* pDoc);
  // Between two trusses (both required), with the first truss's project's defaults.
  CRInfillSection(CRTruss* pTruss, CRTruss* pTruss2, bool bNoTrim);
  // Between a truss and a drawn edge.
  CRInfillSection(CRTruss* pTruss, const CGPoint& edge1, const CGPoint& edge2);
  // Leaves the lists of both trusses and of every member.
  ~CRInfillSection() override;
  CRInfillSection(const CRInfillSection&) = delete;
  CRInfillSection& operator=(const CRInfillSection&) = delete;

  // Both flags off, both spacings common real 9, layouts 0, 1 and 0, support
  // flags and the opening flag off.
  void vSetDefaults(const CVogDoc* pDoc);
  // The openings of the document lying between P0-P1 and P2-P3 stop trimming
  // trusses; then the section leaves its trusses and members (their lists
  // and its own).
  void vReleaseAll(CVogDoc* pDoc);
  void vTakeSnapshot();
  bool bNeedsRegeneration() const;

  // The project of the section: its first truss's; null without one.
  CVogDoc* pGetProject() const;

  bool bIsFirstTruss(const CObject* p) const { return p && p == static_cast<const CObject*>(m_pTruss); }
  bool bHasTruss(const CObject* p) const {
    return p && (p == static_cast<const CObject*>(m_pTruss) || p == static_cast<const CObject*>(m_pTruss2));
  }
  bool bHasDesignedMembers() const;
  bool bUsesLayoutChoice() const;
  bool bOnAtticMainTruss() const;
  bool bLinkToType7() const { return !(m_bAttic && m_nMemberLayout == 1); }
  void vCollectTrusses(CObArray& trusses, CObArray& members) const;

  bool bGetFromMiddle() const { return m_bFromMiddle; }
  void vSetFromMiddle(bool b) { m_bFromMiddle = b; }
  bool bGetSupportMembers() const { return m_bSupportMembers; }
  void vSetSupportMembers(bool b) { m_bSupportMembers = b; }
  double dGetSpacing() const { return m_dSpacing; }
  void vSetSpacing(double d) { m_dSpacing = d; }
  double dGetAtticSpacing() const { return m_dAtticSpacing; }
  void vSetAtticSpacing(double d) { m_dAtticSpacing = d; }
  int nGetAtticLayout() const { return m_nAtticLayout; }
  void vSetAtticLayout(int n) { m_nAtticLayout = n; }
  int nGetMemberLayout() const { return m_nMemberLayout; }
  void vSetMemberLayout(int n) { m_nMemberLayout = n; }
  int nGetPostLayout() const { return m_nPostLayout; }
  void vSetPostLayout(int n) { m_nPostLayout = n; }

  // ---- Place in the roof (outline, supports, references).
  // The roof surface that samples near both boundaries' ends share; none.
  CRRoofSurface* pGetRoofSurface() const;
  // P0..P3 from the boundary lines and the base direction of the roof; false
  // when the second boundary runs parallel to it.
  bool bMakeOutline(double dBaseDir);
  // The wall cuts of the first truss's line nearest to P0 and to P1.
  void vFindWallSupports(CVogDoc& doc);
  // The support joints of a designed first truss nearest to its two ends;
  // each flag set when the design gives a point for it.
  void vGetDesignSupports(CVogDoc& doc);
  // The first truss's joints and the openings' intervals along it.
  void vUpdateReferences(CVogDoc& doc, double dDir);
  // The stretches of the first truss's line that openings of the side (0 side
  // B, 2 side A) cover along the direction, widened by half a member width.
  void vGetOpeningSegments(CVogDoc& doc, double dDir, int nSide, CGPointArray& out);
  // The edge along which member positions are counted.
  void vGetSupportEdge(CGPoint& a, CGPoint& b) const;
  // The outline's extreme corners along the direction.
  void vGetExtremeCorners(double dAngle, CGPoint& a, CGPoint& b) const;
  // Save and restore the four corners around a trim.
  void vGetCorners(CGPoint out[4]) const;
  void vSetCorners(const CGPoint in[4]);
  // A point on P0-P1 becomes P0 (a) or P1 (b); its far corner follows to
  // where the line through it at the angle meets the far edge.
  void vTrimCorners(const CGPoint& a, const CGPoint& b, double dAngle);
  // The boundaries' faces towards the section: the first truss's outer line
  // moved by half the difference of its plan width and thickness towards the
  // second boundary; the second truss's likewise towards the first truss, or
  // the drawn edge.
  CGLine lnGetFirstFace() const;
  CGLine lnGetSecondFace() const;
  // The openings that take part, pass the side filter (0 any, 1 side B, 2
  // side A) and have their centre in the outline, along the first truss.
  void vGetOpeningsOfSide(CVogDoc& doc, int nFilter, std::vector<CROpening*>& out) const;
  // Boundary lines, outline and supports from the trusses, walls and roof
  // (the regeneration's steps up to the section direction); false when the
  // boundaries cross, no roof surface is under them or the outline fails.
  bool bLocate(CVogDoc& doc, double& dDir, bool& bSwapped);
  // The plan preview of a section whose first truss has no design yet: the
  // joists' and rafters' lines, and four lines across the section at fifths
  // of its extent along the first truss.
  void vGetPreviewLines(CVogDoc& doc, CGPointArray& starts, CGPointArray& ends);
  void vDrawPreview(CVogDoc& doc, CDC* pDC, CRDrawContext& ctx);

  // ---- Member lines (infill_lines.cpp).
  // The outline as a polygon: P0, P1, P3, P2.
  void vGetOutline(CGPointArray& out) const;
  // The line through the point at the angle, cut by the outline (each end
  // moved towards the other by its shift); true when its middle lies inside.
  bool bCutAcross(const CGPoint& p, double dAngle, double dShift1, double dShift2, CGPoint& a, CGPoint& b) const;
  // The segment clipped to the outline; false when nothing of it lies inside.
  bool bClipToOutline(const CGPoint& A, const CGPoint& B, CGPoint& outA, CGPoint& outB) const;
  // The crossing with the far edge P2-P3 along the direction.
  CGPoint pntProjectToFarEdge(const CGPoint& p, double dDir) const;
  // A line whose start lies on a side-A opening interval runs square to the
  // first truss instead: its start set onto the truss's line, its end where
  // that square line meets the far edge. False when no interval holds it.
  bool bProjectOnOpeningsA(CGPoint& start, CGPoint& end) const;
  void vProjectToFarEdge(const CGPointArray& points, double dDir, CGPointArray& out) const;
  // Lines across between S and E, none inside a side-B opening interval.
  void vDistributeBetweenOpenings(const CGPoint& S, const CGPoint& E, double dLineAngle, double dAdvance,
                                  double dSpacing, CGPointArray& starts, CGPointArray& ends) const;
  // Sub-type 3: across from each support to the far edge.
  void vGetSupportMemberLines(double dDir, CGPointArray& starts, CGPointArray& ends) const;
  // Sub-type 1: lengthwise copies of the support edge, or across at and
  // between the supports with post layout 1; in an attic section the zones
  // beyond the posts.
  void vGetType1Lines(const CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends);
  void vGetType1LinesAtSupports(double dDir, CGPointArray& starts, CGPointArray& ends) const;
  void vGetType1LinesAtticPosts(double dDir, CGPointArray& starts, CGPointArray& ends) const;
  void vGetType1LinesAttic(const CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends);
  // Lengthwise lines between the posts on either side of each side-B
  // opening, from the opening's edges towards the boundaries' faces.
  void vGetType1LinesAtOpenings(CVogDoc& doc, CGPointArray& starts, CGPointArray& ends) const;
  // Sub-type 8 (attic binders): over the range of the posts.
  void vGetType8Lines(const CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends);
  // Sub-type 9 (attic collars): lengthwise copies of the stretch between the
  // two raised lower joints, when the design gives exactly two.
  void vGetType9Lines(CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends) const;
  // The point at a position along the first truss's line from its start.
  CGPoint pntAlongFirst(double dPos) const;
  // First and last position of the posts' starts along the first truss from
  // its line's start; false without posts.
  bool bGetType7Range(double& dFirst, double& dLast) const;
  // The sub-type 7 members of the section, in member order.
  void vGetType7Members(std::vector<CRTruss*>& out) const;
  // Of the trusses of kind (0 or 5, 2) that cross P0-P1 or P2-P3, those
  // meeting the section's centre line nearest its low and its high end.
  void vFindAtticCrossTrusses(const CVogDoc& doc, std::vector<CRTruss*>& out) const;
  // Joint points whose line across the section runs into a crossing truss
  // 100 or more from its start (and not at its end) are removed.
  void vDropBlockedLines(const std::vector<CRTruss*>& trusses, double dDir, CGPointArray& points) const;
  // For each start whose foot on the first truss's line falls on a side-A
  // interval: the start and its projection on the far edge, as a line.
  void vExtendFromOpenings(const CGPointArray& starts, double dDir, CGPointArray& outStarts,
                           CGPointArray& outEnds) const;
  // Sub-type 0: with two or more side-A openings the runs around them, else
  // the regular layout.
  void vGetType0Lines(const CVogDoc& doc, double dDir, const std::vector<CRTruss*>& type5, CGPointArray& starts,
                      CGPointArray& ends) const;
  // Lengthwise lines in each stretch of the first truss that no side-A
  // opening covers, each stretch running from one opening's side to the
  // next (or to the outline's end); across the section they stand at the
  // spacing from the first truss to the far edge, measured from where the
  // crossing lines cross the way.
  void vGetType0LinesAtOpenings(double dDir, const std::vector<CGLine>& crossing, CGPointArray& starts,
                                CGPointArray& ends) const;
  // Sub-type 0: lengthwise lines cut at the sub-type 5 members and side-A openings.
  void vGetType0LinesRegular(const CVogDoc& doc, double dDir, const std::vector<CRTruss*>& type5, CGPointArray& starts,
                             CGPointArray& ends) const;
  // Sub-type 5: across at the first truss's lower joints.
  void vGetType5Lines(CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends) const;
  // The first truss's design joints of one side (1 upper, 2 lower) in plan.
  void vGetDesignJointPoints(CVogDoc& doc, int nSide, CGPointArray& out) const;
  // Member lines at the first truss's design joints: side 0 posts, side 1
  // raised joints (both from the first truss's line to the second
  // boundary's); sides 2 and 3 give the starts on the first truss's line only.
  void vGetJointLines(CVogDoc& doc, double dDir, int nSide, CGPointArray& starts, CGPointArray& ends) const;
  // Member lines at the design joints of one truss (the first truss or its
  // pair partner), appended.
  void vGetJointLinesOf(CVogDoc& doc, const CRTruss& truss, double dDir, int nSide, CGPointArray& starts,
                        CGPointArray& ends) const;
  // Joints standing where the design raises them: up by the design's raise,
  // and along the truss by the raise over the slope of the roof above them.
  void vRaiseJoints(CVogDoc& doc, const CRTruss& truss, std::vector<CGPoint>& points) const;
  // Sub-type 7: posts at the joints, and one at each side of every side-B
  // opening (the last nAtOpenings lines).
  void vGetType7Lines(CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends, int& nAtOpenings) const;
  // Sub-type 6: across at the raised joints (first group), and from each
  // side-A opening point lifted onto the roof (the last nAtOpenings lines).
  // In an attic section the lines running into a crossing truss are
  // shortened to it and given apart, each with its truss.
  void vGetType6Lines(CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends, int& nAtOpenings,
                      CGPointArray& crossStarts, CGPointArray& crossEnds, std::vector<CRTruss*>& crossTrusses) const;

  // ---- Members (infill_members.cpp).
  // The builders of the sub-types; each makes its members from its lines.
  void vCreateType7Members(CVogDoc& doc, double dDir);
  void vCreateType6Members(CVogDoc& doc, double dDir);
  // Posts stand lower by the design's largest post dimension when the members
  // are laid out by the posts.
  double dGetPostHeightOffset() const;
  void vCreateType3Members(CVogDoc& doc, double dDir);
  void vCreateType1Members(CVogDoc& doc, double dDir);
  void vCreateType5Members(CVogDoc& doc, double dDir, std::vector<CRTruss*>& made);
  void vCreateType0Members(CVogDoc& doc, double dDir, const std::vector<CRTruss*>& type5);
  void vCreateType8Members(CVogDoc& doc, double dDir);
  void vCreateType9Members(CVogDoc& doc, double dDir);
  // Posts across from side-A openings (pairs of the collars' layout).
  void vCreateType7At(CVogDoc& doc, const CGPointArray& starts, const CGPointArray& ends);
  // Every post goes to the end of the members and of the project's trusses.
  void vMoveType7ToEnd(CVogDoc& doc);
  // A new member joins the document and the section.
  void vAddMember(CVogDoc& doc, CRTruss* pMember);
  // The mark of the first member of the same builder within 1 in plan
  // length, else the next free mark of the member's type.
  CString sGetMemberMark(CVogDoc& doc, const CRTruss& member, const std::vector<CRTruss*>& sameBuilder) const;
  // Free member ends link to members of the same side class that pass them,
  // and the boundaries' linked trusses take the members' free ends.
  void vJoinMembers();
  // The first truss of the array lying along the drawn edge at the point; none.
  CRTruss* pFindParallelTruss(const CObArray& trusses, const CGPoint& pnt) const;
  // The first truss, the second truss or a member whose line passes the point.
  CRTruss* pFindTrussAt(const CGPoint& pnt) const;
  // A plan truss of kind 0/0 or 5/5 parallel to a-b, within 300 of a, that
  // overlaps it collinearly over more than 75 percent of its length.
  bool bHasParallelCover(const CObArray& trusses, const CGPoint& a, const CGPoint& b) const;
  void vLinkMemberEnd(CVogDoc& doc, CRTruss& member, int nEnd, const std::vector<CRTruss*>& type5);
  void vLinkMemberEndEx(CVogDoc& doc, CRTruss& member, int nEnd);

  // ---- Regeneration and deletion.
  // Brings the outline and references up to date; members of a first truss
  // without a design go. Members are kept while nothing changed.
  void vRegenerate(CVogDoc& doc);
  // Of the trusses of one mark, those an opening governs offer its spacing;
  // the largest offered becomes the C/C of all of them.
  static void vEqualiseSpacing(CVogDoc& doc, const CObArray& trusses);
  // The members leave the section and the document.
  void vDeleteMembers(CVogDoc& doc);
  // The section lets go of everything, its members leave the document with
  // their design files; the caller deletes the section.
  void vDeleteWithMembers(CVogDoc& doc);
  // The members leave the document with their design files; the section keeps its trusses.
  void vRemoveMembers(CVogDoc& doc);
  void vSetMembersLayer();
  // Whether the section lets the asking truss run the command.
  bool bAllowCommand(UINT nCmd, const CRTruss& asking, const CVogDoc* pDoc) const;

  // One section; the trusses are named by their place in the truss array.
  // Reading attaches the section to its trusses and members, and leaves a
  // section without a first truss for the caller to delete (bIsValid).
  void Serialize(CArchive& ar) override;
  bool bIsValid() const { return m_pTruss != nullptr; }

  CRTruss* m_pTruss = nullptr;
  CRTruss* m_pTruss2 = nullptr;
  CGPoint m_pntEdge1;
  CGPoint m_pntEdge2;
  CRObAr m_aMembers;  // not owned
  bool m_bFromMiddle = false;
  bool m_bSupportMembers = false;
  double m_dSpacing = 0;
  double m_dAtticSpacing = 0;
  int m_nAtticLayout = 0;
  int m_nMemberLayout = 1;
  int m_nPostLayout = 0;
  CGPoint m_pntLine1[2];
  CGPoint m_pntLine2[2];
  CGPoint m_pntCorner[4];
  bool m_bLowSupport = false;
  bool m_bHighSupport = false;
  CGPoint m_pntLowSupport;
  CGPoint m_pntHighSupport;
  CGPointArray m_aOpeningsB;
  CGPointArray m_aOpeningsA;
  CGPointArray m_aJoints;
  bool m_bAttic = false;
  bool m_bOpeningInfill = false;
  bool m_bNoTrim = false;

 private:
  // Lengthwise lines across the section at the spacing, from its extreme
  // corner or from its middle: copies of the support edge clipped to the
  // outline, or lines cut by it.
  // A template (two points) stands in for the support edge when given.
  void vLayLengthwise(const CVogDoc& doc, double dDir, double dSpacing, bool bClipped, double dOffset,
                      CGPointArray& starts, CGPointArray& ends, const CGPoint* pTemplate = nullptr) const;

  void vAttach(CRTruss* pTruss);
  void vDetach(CRTruss* pTruss);
  // Leaves the lists of both trusses and of every member, and forgets the trusses.
  void vDetachAll();

  // The state at the last generation.
  struct CSnapshot {
    CGPoint corner[4];
    bool bLowSupport = false;
    bool bHighSupport = false;
    CGPoint lowSupport;
    CGPoint highSupport;
    bool bOpeningInfill = false;
    std::vector<CGPoint> openingsB;
    std::vector<CGPoint> openingsA;
    std::vector<CGPoint> joints;
    bool bAttic = false;
    bool bFromMiddle = false;
    bool bSupportMembers = false;
    double dSpacing = 0;
    double dAtticSpacing = 0;
    int nAtticLayout = 0;
    int nMemberLayout = 1;
    int nPostLayout = 0;
  } m_snapshot;
};

// A joist with an end on the base line of a roof surface parallel to it
// takes its height from the steepest such surface at its middle, lowered by
// the slope over half its thickness.
void vFitJoistToEaves(const CVogDoc& doc, CRTruss& t);
// Whether all sections agree on a setting: 0 spacing, 1 from-middle, 2 attic
// spacing, 3 attic layout, 4 member layout, 5 post layout, 6 support members
// (reals within 0.5); an empty list agrees.
bool bAllSectionsEqual(int nWhich, const std::vector<CRInfillSection*>& sections);
// Every section of the project's trusses regenerated once.
void vRegenerateInfill(CVogDoc& doc);
void vRegenerateInfillOf(CVogDoc& doc, const CObArray& trusses);

// The distinct sections listed by the trusses, each once at its first place.
void vGetInfillSections(const CObArray& trusses, std::vector<CRInfillSection*>& out);
// The project's sections as stored: a 32-bit count, then each section.
void vSerializeInfillSections(CArchive& ar, CVogDoc& doc);
