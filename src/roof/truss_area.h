// A roof area that an area looker found on a roof surface, with the
// truss-macro entries offered for it and the one chosen; and the small plan
// helpers the lookers and a building command share.
#pragma once

#include "geometry/line.h"
#include "geometry/point_array.h"
#include "platform/collections.h"

class CObject;
class CRRoofSurface;
class CRWall;
class CVogDoc;

class CRTrussArea {
 public:
  // No chosen entry and no candidates; the outline copied point by point.
  CRTrussArea(int nAreaType, CRRoofSurface* pSurface, const CGPointArray& outline);
  ~CRTrussArea();
  CRTrussArea(const CRTrussArea&) = delete;
  CRTrussArea& operator=(const CRTrussArea&) = delete;

  // Deletes every candidate in order and forgets the chosen entry.
  void vClear();
  // Appends the chosen entry when there is one.
  void vAppendChosen(CObArray& out) const;
  // Asks for the candidates of the area anew; the result 4 (no candidate)
  // tells the area driver to drop the area. The application offers no
  // truss-macro entries, so every area ends that way.
  int nChoose(int nMode);
  // The candidate at an index; an index outside the list throws
  // std::invalid_argument.
  CObject* pGetCandidate(int nIndex) const;

  CObject* pGetChosen() const { return m_pChosen; }
  CRRoofSurface* pGetSurface() const { return m_pSurface; }
  const CGPointArray& GetOutline() const { return m_outline; }
  int nGetAreaType() const { return m_nAreaType; }
  int nGetCandidateCount() const { return m_candidates.GetSize(); }

  // The result of a choice whose area is to be dropped.
  static constexpr int kDropArea = 4;

 private:
  CObject* m_pChosen = nullptr;
  CRRoofSurface* m_pSurface = nullptr;
  CObArray m_candidates;
  CGPointArray m_outline;
  int m_nAreaType = 0;
};

// Two directions (degrees) run parallel: reduced into -180..180 they differ by
// less than 0.1 or by 180 within 0.1.
bool bParallelAngles(double a, double b);
// The wall's line from its start point to its end point.
CGLine lnGetWallLine(const CRWall& wall);
// The other line projected onto the line (the line takes the feet of the
// other's ends); when the line has no direction the other line takes the
// feet of the line's ends instead; when neither has one nothing changes.
void vProjectLineOnto(CGLine& line, CGLine& other);
// The other line's start lies at least the clearance (common real setting 9
// plus 110) from the infinite line through the line.
bool bBeyondClearance(CVogDoc& doc, const CGLine& line, const CGLine& other);
