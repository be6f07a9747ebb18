// A wall of the given type between two points, its outer face on the axis and
// its body to the right, of the same height at both ends, added to the
// document's walls; the wall knows the document.
#pragma once

#include "document/vogdoc.h"
#include "geometry/point.h"
#include "walls/wall.h"

inline CRWall* AddWall(CVogDoc& doc, CRWallType* pType, const CGPoint& a, const CGPoint& b, double dBottom = 0.0,
                       double dTop = 2500.0) {
  auto* w = new CRWall;
  w->vSetWallType(pType);
  w->vSetEnd(0, a);
  w->vSetEnd(1, b);
  w->nRef = 1;
  w->nDir = 1;
  for (int e = 0; e < 2; ++e) {
    w->vSetHeight(e, 0, dBottom);
    w->vSetHeight(e, 1, dTop);
  }
  w->vSetDoc(&doc);
  doc.pGetWallAr()->Add(w);
  return w;
}
