// A floor area that a wall macro gives the floor layout: a base line, a
// reference point on the line's left (the side the floor lies on), the wall
// it belongs to and its inset. A plain record; callers keep them in arrays.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"

class CRWall;

struct CRFloorArea {
  CGLine m_line;
  CGPoint m_pntRef;
  CRWall* m_pOwner = nullptr;
  double m_dReal = 0.0;

  // Copies the line, the reference point and the owner, and sets the real to
  // 0; the line's ends are exchanged when the point does not lie on its left.
  CRFloorArea* pSet(const CGLine& line, const CGPoint& pntRef, CRWall* pOwner);
  // Moves both ends of the base line by the distance square to it, towards
  // the reference point.
  void vOffsetLine(double d);
  // Moves the reference point by the distance square to the base line, towards it.
  void vMoveRef(double d);
};

using CRFloorAreaAr = std::vector<CRFloorArea>;
