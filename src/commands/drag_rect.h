// CRDragRect: the rectangle a dragging command is about to act on, spanned
// by the fixed corner where the button went down and the moving corner, and
// turned by an angle (0: axis-parallel). One object gives both what the
// rubber band shows while the user drags (vPreview) and what the step acts
// on when the button comes up (rcTurned, bCrossing), so the band can never
// show another rectangle than the one the command then uses.
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"

class CRDragRect {
 public:
  CRDragRect(const CGPoint& pntFix, const CGPoint& pntCur, double dAngle = 0);

  // The corner along the rectangle's x direction from the fixed corner, and
  // the one along its y direction.
  const CGPoint& Corner2() const { return m_pntCorner2; }
  const CGPoint& Corner4() const { return m_pntCorner4; }
  // Dragged leftwards in the rectangle's own frame: catches what it touches.
  bool bCrossing() const;
  // The rectangle in its own frame (turned back about the fixed corner by
  // the angle), normalised.
  CGRect rcTurned() const;
  // The outline in XOR on the active plan view: the fixed corner, corner 2,
  // the moving corner, corner 4 and back; dashed for a crossing rectangle
  // when asked. Drawing it twice erases it.
  void vPreview(bool bDashCrossing) const;

 private:
  // The moving corner turned back about the fixed one by the angle.
  CGPoint pntTurned() const;

  CGPoint m_pntFix;
  CGPoint m_pntCur;
  double m_dAngle;
  CGPoint m_pntCorner2;
  CGPoint m_pntCorner4;
};
