// The label of a brace dragged with the mouse: it slides along the brace to
// the foot of the cursor, whatever the cursor's distance from the brace.
#pragma once

#include "model/move_object.h"

class CRBrace;

class CRMoveBrace : public CGMoveObject {
 public:
  explicit CRMoveBrace(CRBrace& brace);
  // The outline of the label, turned with the brace, around its displaced place.
  void vDrawDrag(const CGPoint& delta) override;
  // The label offset, after which the tied ends follow their joints again.
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override;
  CRObject* pGetObject() override;

  // Where the label sits for a drag by delta: the middle of the brace plus
  // the offset, dropped onto the brace's line.
  CGPoint pntLabelAt(const CGPoint& delta) const;

  CRBrace* m_pBrace;
  CGPoint m_pntSaved;
};
