// A member of a designed truss as the solid of one ply: its outline in the
// truss plane turned into slices at the levels across the truss where its
// bevels and housings change it. Cut with the vertical section line of
// another truss it gives the member's section for the design data.
// Coordinates: x along the truss, z up, y across the truss.
#pragma once

#include <memory>
#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"

class CRChordPolygon;
class CRTruss;
struct CRHousing;

// Where one ply lies across the truss.
struct CRPlyRecord {
  double m_dFace = 0;  // y of the ply's upper face
  double m_dThickness = 0;
  int m_nPly = 0;
  int m_nPlies = 1;
  bool m_bAllPlies = false;  // bevel levels measured over all plies

  void vSetFace(double dFace, double dThickness) {
    m_dFace = dFace;
    m_dThickness = dThickness;
  }
  void vSetPly(int nPly, int nPlies, bool bAllPlies) {
    m_nPly = nPly;
    m_nPlies = nPlies;
    m_bAllPlies = bAllPlies;
  }
  double dGetPlyBottom() const { return m_dFace - m_dThickness; }
  double dGetTop() const { return m_bAllPlies ? m_dFace + m_nPly * m_dThickness : m_dFace; }
  double dGetTotal() const { return m_bAllPlies ? m_dThickness * m_nPlies : m_dThickness; }
  double dGetBottom() const { return dGetTop() - dGetTotal(); }
  double dGetMiddle() const { return dGetTop() - dGetTotal() / 2; }
  double dGetUpperLevel(bool bMiddle) const { return bMiddle ? dGetMiddle() : dGetTop(); }
  double dGetLowerLevel(bool bMiddle) const { return bMiddle ? dGetMiddle() : dGetBottom(); }
};

class CRMemberSolid {
 public:
  // Slices at every level of the ply (its faces, bevel levels, housing
  // floors), each clipped by the bevels and cut by the housings.
  void vBuild(const CRPlyRecord& ply, const CRChordPolygon& outline,
              const std::vector<std::unique_ptr<CRHousing>>& housings);
  // The member's section on a vertical section line: the truss, the origin
  // of its frame in plan, the ply whose side lines bound it. Points come as
  // (distance along the line from its start, 0, height above its start).
  bool bCutSection(const CRTruss& truss, const CGPoint& origin, int nPly, const CGLine& section,
                   CGPointArray& out) const;

  int nGetSliceCount() const { return static_cast<int>(m_aSlices.size()); }
  const CGPointArray& GetSlice(int i) const { return m_aSlices[static_cast<size_t>(i)]; }
  double dGetLevel(int i) const { return m_aLevels[static_cast<size_t>(i)]; }
  const std::vector<int>& GetLowerSteps() const { return m_aLowerSteps; }
  const std::vector<int>& GetUpperSteps() const { return m_aUpperSteps; }

 private:
  void vGetLevels(const CRPlyRecord& ply, const CRChordPolygon& outline,
                  const std::vector<std::unique_ptr<CRHousing>>& housings);
  void vApplyBevels(const CRPlyRecord& ply, const CRChordPolygon& outline);
  void vApplyHousings(const CRPlyRecord& ply, const std::vector<std::unique_ptr<CRHousing>>& housings);
  // The first slice at the level (0.0005), plus 1 unless lower; -1 none.
  int nFindSliceAt(double v, bool bLower) const;

  std::vector<double> m_aLevels;
  std::vector<CGPointArray> m_aSlices;
  std::vector<int> m_aLowerSteps;
  std::vector<int> m_aUpperSteps;
};

// Distance in space from p to the segment a-b.
double dDistToSegment3D(const CGPoint& p, const CGPoint& a, const CGPoint& b);
// Unites B into A when they share an edge running the opposite way; false
// when they share none.
bool bSpliceAtSharedEdge(CGPointArray& a, const CGPointArray& b);
// The housing cuts its outline out of the slice (x and z): the run of the
// slice it shares is replaced by the housing's outline; a slice that the
// housing covers whole is emptied.
void vCutSliceByHousing(const CRHousing& housing, CGPointArray& slice);
