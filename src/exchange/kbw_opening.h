// An opening that the design program leaves in a designed truss (a passage
// through the webs, say), as it comes back in the designed-geometry section:
// which members it goes through, how it cuts a member's outline into the parts
// left on either side of it, and whether a point (a plate's position) lies in it.
//
// Everything here lies in the truss's own plane: x along the truss, z the
// height; points are (x, 0, z).
#pragma once

#include <array>
#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/tstring.h"

class CRChordPolygon;

class CRKbwOpening {
 public:
  // Four fields: the corners x1, z1, x2, z2 of a rectangle (in any order).
  // Otherwise (x, z) pairs; four points make the left edge (first two) and
  // the right edge (last two); any other count leaves the edges as they are.
  void vSetFromFields(const std::vector<CString>& fields);
  // The members the opening goes through: a lone "0" is member 0; otherwise
  // every positive number after the first field.
  void vSetMembers(const CString& sText);
  // No member list: every member.
  bool bAppliesTo(unsigned nMember) const;

  // Both edges vertical, the right one not before the left, tops and bottoms level within 0.1.
  bool bIsRectangular() const;
  double dGetLeftX() const { return m_left.vGetPnt(0).x; }
  double dGetRightX() const { return m_right.vGetPnt(0).x; }
  double dGetTopZ() const { return m_left.vGetPnt(0).z; }
  double dGetBottomZ() const { return m_left.vGetPnt(1).z; }

  // True when the opening cuts the member; the parts left on either side go
  // to partA and partB (either may be empty). False leaves both untouched.
  bool bCutMember(const CRChordPolygon& member, CRChordPolygon& partA, CRChordPolygon& partB) const;
  // Strictly inside the opening (a point on its border is not).
  bool bContainsPoint(const CGPoint& pnt) const;

  // The left edge runs down, the right edge up.
  CGLine m_left;
  CGLine m_right;
  std::vector<unsigned> m_aMembers;

 private:
  bool bPassesThrough(const CRChordPolygon& member) const;
  bool bCutRect(const CRChordPolygon& member, CRChordPolygon& partA, CRChordPolygon& partB) const;
  bool bCutPolygonal(const CRChordPolygon& member, CRChordPolygon& partA, CRChordPolygon& partB) const;
};

// Whether any triangle of a tessellated outline crosses a polygon (3-D
// points): each has a cut segment through the other's plane and the two overlap.
bool bTessCrosses(const std::vector<std::array<CGPoint, 3>>& triangles, const CGPointArray& polygon);
