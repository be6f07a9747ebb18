// What the plan view hands on of its mouse and keyboard: one typed value per
// button, move, key or character (CRViewInput), routed to the current input
// and command by one function, so that the routing is the same whether a
// window, a test or a macro file produces the input.
#pragma once

#include "platform/types.h"

class CRCommand;
class CRInput;

struct CRViewInput {
  enum class EKind : BYTE { kButtonDown, kButtonUp, kDoubleClick, kMove, kKeyDown, kChar };
  enum class EButton : BYTE { kNone, kLeft, kRight, kMiddle };

  EKind eKind = EKind::kMove;
  EButton eButton = EButton::kNone;
  // Key-state bits (MK_LBUTTON, MK_SHIFT ...) and the client pixel of a mouse event.
  UINT nFlags = 0;
  CPoint point;
  // The virtual key of a key-down, the character of a typed character.
  UINT nKey = 0;
  UINT nChar = 0;
};

// Routes one input of the plan view: the left button's press, release and
// double click to the input's three left-button operations; the right and the
// middle button share the input's right-button route (the temporary tools and
// the context menu); a move goes to the current command (the input is not
// involved); a key-down to the input's bOnKeyDown, a character to vOnChar.
// True when a key-down was taken by the input (the view then does not scroll
// with it); false for everything else. Nothing happens without an input (or
// without a command for a move).
bool bRouteViewInput(CRInput* pInput, CRCommand* pCommand, const CRViewInput& in);
