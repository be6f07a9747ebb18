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

class CRTruss;

// A chord outline: its points, and in step with them one bevel record (or
// none) per point for the edge from that point to the next.
class CRChordPolygon {
 public:
  CRChordPolygon() = default;
  CRChordPolygon(const CRChordPolygon& other);
  CRChordPolygon& operator=(const CRChordPolygon& other);
  CRChordPolygon(CRChordPolygon&&) = default;
  CRChordPolygon& operator=(CRChordPolygon&&) = default;

  int nGetCount() const { return static_cast<int>(m_aPnts.size()); }
  // Indices outside the polygon raise CInvalidArgException.
  CGPoint pntGetAt(int i) const;
  void vAddPnt(const CGPoint& pnt, const CRAvfInfo* pBevel = nullptr);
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

  const std::vector<CGPoint>& Points() const { return m_aPnts; }

 private:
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

// The truss's kind as one number: main type x 100 + sub-type.
int nKindCode(const CRTruss& truss);
