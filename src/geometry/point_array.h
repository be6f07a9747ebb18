// CGPointArray: ordered points for polylines and polygons. A polygon does not
// repeat its first point; the neighbour operations wrap around. Two points
// coincide when they are CGPoint::bSame2D. Positions outside the array raise
// CInvalidArgException.
#pragma once

#include "geometry/point.h"
#include "platform/collections.h"
#include "platform/object.h"

class CArchive;

class CGPointArray : public CObject, public CArray<CGPoint, CGPoint> {
 public:
  CGPointArray() = default;
  CGPointArray(const CGPointArray&) = default;
  CGPointArray& operator=(const CGPointArray&) = default;

  virtual bool bContains(const CGPoint& p) const;
  // Position of the first coinciding point, -1 when none.
  int nFind(const CGPoint& p) const;
  // Position of the first point coinciding with p1 whose previous or next
  // point (wrapping) coincides with p2; -1 when none.
  int nFindEdge(const CGPoint& p1, const CGPoint& p2) const;
  CGPoint vGetNext(int i) const;  // after the last point: the first
  CGPoint vGetPrev(int i) const;  // before the first point: the last
  // Point i, where i at or beyond the count is taken modulo the count.
  CGPoint vGetPntWrap(int i) const;
  CGPoint* pGetPntWrap(int i);
  void vAppend(const CGPointArray& other);
  void vReverse();
  void vSwap(int a, int b);
  // Keeps the first occurrence of each point.
  void vRemoveDuplicates();
  // n > 0: n times the last point moves to the front; n < 0: -n times the
  // first point moves to the end.
  void vRotatePnts(int n);
  // Nearest to p first (plan distance); reversed with bReverse.
  void vSortByDist(const CGPoint& p, bool bReverse);
  // Points 0-1, 2-3, ... as segments, sorted ascending by the x of their midpoints.
  void vSortSegsByX();

  // A 16-bit count, then the points in their stored form; reading appends.
  // More than 65,535 points cannot be stored: writing them raises CArchiveException.
  void Serialize(CArchive& ar) override;

 private:
  int nWrapIndex(int i) const;
};

// An outline; stored like its base.
class CGPolyArray : public CGPointArray {
 public:
  CGPolyArray() = default;
  explicit CGPolyArray(const CGPointArray& other) : CGPointArray(other) {}
};
