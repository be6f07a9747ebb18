// A roof area that an area looker found on a roof surface, with the truss
// macros offered for it and the one chosen; and the small plan helpers the
// lookers and a building command share.
#pragma once

#include "geometry/line.h"
#include "geometry/point_array.h"
#include "platform/collections.h"

class CObject;
class CRRoofSurface;
class CRTrussMacroBas;
class CRWall;
class CVogDoc;

class CRTrussArea {
 public:
  // No chosen macro and no candidates; the outline copied point by point.
  CRTrussArea(int nAreaType, CRRoofSurface* pSurface, const CGPointArray& outline, CVogDoc* pDoc = nullptr);
  ~CRTrussArea();
  CRTrussArea(const CRTrussArea&) = delete;
  CRTrussArea& operator=(const CRTrussArea&) = delete;

  // Deletes every candidate in order and forgets the chosen macro.
  void vClear();
  // Appends the chosen macro when there is one.
  void vAppendChosen(CObArray& out) const;
  // Asks the truss-macro manager for the area's candidates anew (the offered
  // macros of the area's type that accept its surface) and lets the user
  // choose in the truss-macro dialog, the remembered or first choice
  // selected; nMode 5 opens it finishing. Answers the area's result:
  // 4 (skip) without candidates or without the dialog; 2 (back) clears the
  // candidates; 3 and 5 make the chosen candidate the area's choice.
  int nChoose(int nMode);
  // The candidate at an index; an index outside the list throws
  // std::invalid_argument.
  CRTrussMacroBas* pGetCandidate(int nIndex) const;
  // Each candidate hears that its step was undone (2) or the run completed.
  void vTellCandidates(bool bUndone) const;

  CRTrussMacroBas* pGetChosen() const { return m_pChosen; }
  CRRoofSurface* pGetSurface() const { return m_pSurface; }
  const CGPointArray& GetOutline() const { return m_outline; }
  int nGetAreaType() const { return m_nAreaType; }
  int nGetCandidateCount() const { return m_candidates.GetSize(); }
  CVogDoc* pGetDoc() const { return m_pDoc; }

  // Results of one area.
  enum : int { kAgain = 0, kCancel = 1, kBack = 2, kNext = 3, kSkip = 4, kFinish = 5 };
  // The result of a choice whose area is to be dropped.
  static constexpr int kDropArea = kSkip;

 private:
  CRTrussMacroBas* m_pChosen = nullptr;
  CRRoofSurface* m_pSurface = nullptr;
  CObArray m_candidates;
  CGPointArray m_outline;
  int m_nAreaType = 0;
  CVogDoc* m_pDoc = nullptr;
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
