// The members of a designed truss (CRChord) as the design program returns
// them in the truss's exchange file: one closed outline in the truss plane
// per member, with its type, section, thickness and offset across the truss.
// Chords are never stored in the project file; each reading of the exchange
// file builds them anew.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/tstring.h"
#include "truss/avf_info.h"

class CObArray;
class CGLine;
class CStringArray;
class CRTruss;

// A chord outline: its points, and in step with them one bevel record (or
// none) per point for the edge from that point to the next.
class CRChordPolygon {
 public:
  CRChordPolygon() = default;
  CRChordPolygon(const CRChordPolygon& other);
  CRChordPolygon& operator=(const CRChordPolygon& other);
  CRChordPolygon(CRChordPolygon&& other) noexcept;
  CRChordPolygon& operator=(CRChordPolygon&& other) noexcept;
  // Counts every change of any chord outline's points or bevels: what is made
  // from the outlines and kept is made again once it has moved on.
  static unsigned long long nGetRevision();

  int nGetCount() const { return static_cast<int>(m_aPnts.size()); }
  // Indices outside the polygon raise CInvalidArgException.
  CGPoint pntGetAt(int i) const;
  void vAddPnt(const CGPoint& pnt, const CRAvfInfo* pBevel = nullptr);
  // The points replace the outline's, none of them bevelled.
  void vSetPoints(std::vector<CGPoint> pnts);
  void vInsertPnt(int i, const CGPoint& pnt);
  void vRemovePnt(int i);
  void vRemoveAll();
  // Appends the other polygon's points and copies of its bevels.
  void vCopyFrom(const CRChordPolygon& other);
  // Appends the points with no bevels.
  void vSetPoints(const CGPointArray& pnts);
  const CRAvfInfo* pGetBevel(int i) const;
  void vSetBevel(int i, std::unique_ptr<CRAvfInfo> pBevel);
  // Every bevel seen from the other side (angles swapped, offset negated).
  void vMirrorBevels();
  // The points and their bevels in the other order.
  void vReverse();
  // First edge from a point equal to a (0.01) to a next point equal to b; -1 none.
  int nFindEdge(const CGPoint& a, const CGPoint& b) const;
  // First edge whose unit direction is d (each coordinate within 0.01); -1 none.
  int nFindEdgeByDir(const CGPoint& d) const;
  // Unit direction of the edge from the last point to the first.
  CGPoint pntClosingDir() const;
  // Turns B so that its first edge in the direction of A's closing edge becomes its closing edge.
  static void vAlignStart(const CRChordPolygon& a, CRChordPolygon& b);

  // ---- clipping (plan x, y; chord_clip.cpp)
  // Keeps the part on the keep side (an angle) of the segment p1-p2. The cut
  // edge has no bevel, the edges that survive keep theirs. A segment that
  // misses the outline, crosses it an odd number of times or more than
  // twice, or leaves nothing off the line changes nothing.
  void vClipPolygon(const CGPoint& p1, const CGPoint& p2, double dKeepAngle);
  // Keeps the parts with x at most a and at least b (a < b), bevels dropped:
  // the lower part stays here and the upper one comes back when both exist,
  // else whichever exists stays here and null comes back.
  std::unique_ptr<CRChordPolygon> pSplitAtRange(double a, double b);
  // Every point's y and z exchanged (the truss plane's x, z into plan x, y and back).
  void vSwapYZ();
  // The outline less the cut-outs (both in the truss plane, x and z), through
  // the 3-D code's solid modeller; the bevels of the edges that survive go
  // with them. Unchanged when the modeller is missing, when nothing is cut
  // off or when the difference is not one outline.
  void vSubtractCutOuts(const std::vector<std::unique_ptr<CGPointArray>>& cutOuts);

  const std::vector<CGPoint>& Points() const { return m_aPnts; }

 private:
  static void vChanged();
  size_t nCheck(int i) const;
  std::vector<CGPoint> m_aPnts;
  std::vector<std::unique_ptr<CRAvfInfo>> m_aBevels;
};

// A hole wholly inside a member: centre x and z in the truss plane, radius (mm).
struct CRHole {
  double dX = 0;
  double dZ = 0;
  double dRadius = 0;
};

// A housing (notch) of a member.
struct CRHousing {
  double dDepth = 0;
  int nMember = 0;  // 1-based
  bool bFlag = false;
  CGPointArray aPnts;  // (x, z) points with y = 0

  // An item of the exchange file's list "Housing": member, flag ("1" sets
  // it), depth, point count n, then n pairs. Null below four fields; pairs
  // the item declares but lacks are not read.
  static std::unique_ptr<CRHousing> pParse(const CString& sItem);
};

// A chamfer of the exchange file's list "Chamf": member and point (both
// 1-based), front and back angle, and an offset when the item has a fifth field.
struct CRChamfer3D {
  int nMember = 0;
  int nPoint = 0;
  double dFront = 0;
  double dBack = 0;
  bool bOffsetValid = false;
  double dOffset = 0;

  // Null-free parse: false below four fields.
  bool bParse(const CString& sItem);
  // The same chamfer seen from the truss's other end.
  void vMirror();
};

// The cross-section profile of a member, read from its profile text. The 3-D
// drawing library gives it its form (CRTrussProfileServices,
// truss/truss_services.h); without it a member keeps only the text.
class CRMemberProfile {
 public:
  virtual ~CRMemberProfile() = default;
  // False when the text does not describe a profile.
  virtual bool bRead(const CString& sText) = 0;
};

class CRChord {
 public:
  // Empty outlines and lists, no profile; the shade drawn.
  CRChord();
  virtual ~CRChord();
  CRChord(const CRChord&) = delete;
  CRChord& operator=(const CRChord&) = delete;

  // Stores the member number, the line, the camber text and the profile text,
  // and parses the member (false: the line is no member).
  bool bSetLines(int nNumber, const CString& sLine, const CString& sCamber, bool bUseCamber, const CString& sProfile);
  // Parses the cambered line (flag set) or the line.
  bool bParse(bool bUseCamber);

  int nGetSide() const { return m_nSide; }
  bool bIsFirstSideType() const { return m_nType >= 1 && m_nType <= 3; }
  bool bIsSecondSideType() const { return m_nType == 4 || m_nType == 15; }
  // The section code, with 10 given as 1.
  int nGetSectionCode() const { return m_nSection == 10 ? 1 : m_nSection; }
  // Whether the member is written in the member lines for a truss of that main type.
  bool bIsWritable(int nTrussMainType) const;
  bool bIsOffset(double dLimit) const;
  bool bIsOffsetPositive() const;
  // Mirrors the bevels of both outlines and of every piece.
  void vMirrorBevels();
  // Replaces the profile (null: none).
  void vSetProfile(std::unique_ptr<CRMemberProfile> pProfile) { m_pProfile = std::move(pProfile); }
  const CRMemberProfile* pGetProfile() const { return m_pProfile.get(); }

  // ---- shaping after reading (chord_shape.cpp)
  // The chamfers of this member number become the bevels of their edges.
  void vApplyBevels(const std::vector<CRChamfer3D>& chamfers, int nMember);
  // The housings of this member number move from the list to the chord, last first.
  void vTakeHousings(std::vector<std::unique_ptr<CRHousing>>& housings, int nMember);
  // A hole closer to an edge than its radius becomes a 20-sided cut-out;
  // otherwise it is kept as a hole.
  void vAddHole(double dX, double dZ, double dRadius);
  // Clips the shaped outline at the truss outline's sloping segments (points
  // 2k and 2k+1 in the truss plane, x and z): the outermost one of each
  // kind, the least x first, then the greatest.
  void vClipToOutline(const CGPointArray& segments);
  // Trims the shaped outline where the member meets the project's openings
  // that trim trusses (splitting it into pieces) and, for chords (types 1
  // and 2), at the truss's extended ends.
  void vTrim(const CRTruss& truss, const CObArray* pOpenings);
  // Subtracts the cut-outs from the designed outline, the shaped outline and every piece.
  void vApplyCutOuts();

  // ---- member lines for the design program (member_lines.cpp)
  // Appends the lines of this member of truss R that the section line (in
  // plan) cuts; R's design origin in plan and R's plan angle given.
  void vWriteMemberLines(const CGPoint& origin, double dAngle, const CRTruss& r, const CGLine& section,
                         CStringArray& out) const;
  // Keeps the footprint P-Q on the section line within the member's length;
  // false when the end inside does not lie on the section line.
  bool bClipFootprint(const CRTruss& r, const CGPoint& origin, const CGLine& section, CGPoint& P, CGPoint& Q) const;

  // ---- plan outlines (truss frame: x along, y across)
  // The built outline and every further piece that has points.
  void vGetPieces(std::vector<const CRChordPolygon*>& out) const;
  // Where a piece lies across the truss in plan.
  double dGetPlanY(double dWidth, bool bOffsetSide, const CRChordPolygon& piece) const;
  void vGetPlanFaces(double dWidth, bool bOffsetSide, std::vector<CGPointArray>& out) const;
  void vGetPlanRects(double dWidth, bool bOffsetSide, std::vector<CGPointArray>& out) const;
  // Per piece the box of its x range, from its first point's y one thickness
  // towards -y, placed on the line (vPlaceOnLine).
  void vGetPlanBoxes(const CGLine& placement, std::vector<CGPointArray>& out) const;
  // The shaped outline's points, appended.
  void vAddShapePoints(CGPointArray& out) const;
  // Per piece its least and greatest x, as two points on the axis.
  void vGetPlanSpans(std::vector<CGPointArray>& out) const;
  // Chords and bottom chords (types 3 and 4) offer every height of their outline.
  void vOfferZRange(double& dMin, double& dMax, bool& bAny) const;

  // ---- geometry queries (truss plane x, z)
  double dGetDepthAcross() const;
  void vGetTopEdge(CGPoint& a, CGPoint& b) const;
  bool bGetTopAt(double x, double& z) const;
  static double dGetLongestEdgeDir(const CRChordPolygon& poly);
  bool bGetAxisAngle(double& dAngle) const;
  // The member's centre line along its longest edge (x and z of the truss
  // plane), with the feet of the two points on it and the member's width;
  // false when the member does not lie across the middle of the two points
  // or has no edge parallel to its longest.
  bool bGetCentreLine(const CGPoint& A, const CGPoint& P, CGPoint& FA, CGPoint& FP, double& dWidth) const;

  int m_nType = 0;
  int m_nSection = 0;
  double m_dThickness = 0;
  double m_dSectionValue = 0;
  bool m_bShown = true;
  short m_nSide = 0;
  CRChordPolygon m_polyDesign;
  CRChordPolygon m_polyShape;
  std::vector<std::unique_ptr<CRChordPolygon>> m_aPieces;
  std::vector<std::unique_ptr<CRHole>> m_aHoles;
  std::vector<std::unique_ptr<CGPointArray>> m_aCutOuts;
  std::vector<std::unique_ptr<CRHousing>> m_aHousings;
  CString m_sLine;
  CString m_sCamberLine;
  CString m_sProfile;
  int m_nNumber = 0;
  double m_dShade = 0;
  std::vector<std::unique_ptr<CRChordPolygon>> m_aDrawCopies;

 private:
  std::unique_ptr<CRMemberProfile> m_pProfile;
};

// Points of a truss frame (x along, y across) turned by the line's direction
// and moved to its start.
void vPlaceOnLine(CGPointArray& pnts, const CGLine& line);
// The truss's kind as one number: main type x 100 + sub-type.
int nKindCode(const CRTruss& truss);
// Whether a side view (0 both, 1, 2) shows a member type.
bool bShowChordType(int nType, int nSide);
