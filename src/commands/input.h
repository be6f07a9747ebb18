// CRInput: what receives the mouse buttons and keys of a plan view. The view
// owns its current input and never runs without one.
//
// Only the plain input exists so far; it takes nothing, so every key falls
// through to the view's own scrolling. The command engine's inputs (points,
// picks, typed values) derive from it.
#pragma once

#include "platform/types.h"

class CRInput {
 public:
  CRInput() = default;
  virtual ~CRInput() = default;
  CRInput(const CRInput&) = delete;
  CRInput& operator=(const CRInput&) = delete;

  // Each answers true when the input took the event.
  virtual bool bOnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) { return false; }
  virtual bool bOnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) { return false; }
  virtual bool bOnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) { return false; }
  virtual bool bOnRButtonDown(UINT /*nFlags*/, CPoint /*point*/) { return false; }
  virtual bool bOnRButtonUp(UINT /*nFlags*/, CPoint /*point*/) { return false; }
  virtual bool bOnKeyDown(UINT /*nChar*/, UINT /*nRepeat*/, UINT /*nFlags*/) { return false; }
  virtual void vOnChar(UINT /*nChar*/, UINT /*nRepeat*/, UINT /*nFlags*/) {}
  // Point inputs switch the command's marker cross on.
  virtual bool bIsPntInput() const { return false; }
};
