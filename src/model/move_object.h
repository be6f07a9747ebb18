// The interface of the movers: small objects that drag one symbol or label
// of a plan object. The object makes its mover for a picked point
// (CRObject::pCreateSymbMover); the library that keeps the object keeps its
// mover.
#pragma once

#include "geometry/point.h"

class CRObject;

class CGMoveObject {
 public:
  virtual ~CGMoveObject() = default;
  // Draws the symbol displaced by delta in XOR on the active plan view.
  virtual void vDrawDrag(const CGPoint& delta) = 0;
  virtual void vDragTo(const CGPoint& delta) = 0;
  virtual void vRestore() = 0;
  virtual void vSetDefault() = 0;
  virtual CRObject* pGetObject() = 0;
};
