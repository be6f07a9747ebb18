// The computed bearings of a truss: the stretches where it rests on the walls
// and load lines it crosses, in its own frame (x along the truss, z the
// height), as the exchange writer hands them to the design program.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "platform/tstring.h"

class CGPointArray;
class CRTruss;

struct CRSupportData {
  CGPoint m_pntStart{0, 0, 0};
  CGPoint m_pntEnd{0, 0, 0};
  int m_nType = 4;  // 2 for trusses of main type 2 or kind (5,3), 4 for all others

  void vSetTypeFromTruss(const CRTruss& truss);
  void vSetType(int n) { m_nType = n == 2 ? 2 : 4; }
  // The same plan points at both ends (x and y within 0.5) and start heights within 1.
  bool bSame(const CRSupportData& other) const;
  // "type,start height,start position,width" for the exchange file.
  CString sFormat() const;
};

class CRSupportDataAr : public std::vector<CRSupportData> {
 public:
  // Appends the bearing with the truss's type unless the same one is listed.
  void vAddSupport(const CGPoint& start, const CGPoint& end, const CRTruss& truss);
  bool bContains(const CRSupportData& r) const;
  // Drops every bearing lying within another at the same height (within 0.1).
  void vDropCovered();
  // Orders the bearings by the x of their middles, smallest first; equal
  // middles keep their order.
  void vSortByMiddle();
  // Drops every bearing whose start or end lies on one of the point pairs
  // (height within 5 of the pair's first point, x from the first point's x
  // - 1 to the second's x + 1).
  void vRemoveOnPairs(const CGPointArray& pairs);
  // Appends each bearing's start and end point in order.
  void vAppendPoints(CGPointArray& out) const;
};
