#include "commands/view_input.h"

#include "commands/command.h"
#include "commands/input.h"

bool bRouteViewInput(CRInput* pInput, CRCommand* pCommand, const CRViewInput& in) {
  using EKind = CRViewInput::EKind;
  using EButton = CRViewInput::EButton;
  if (in.eKind == EKind::kMove) {
    if (pCommand) pCommand->vOnMouseMove(in.nFlags, in.point);
    return false;
  }
  if (!pInput) return false;
  const bool bLeft = in.eButton == EButton::kLeft;
  const bool bOther = in.eButton == EButton::kRight || in.eButton == EButton::kMiddle;
  switch (in.eKind) {
    case EKind::kButtonDown:
      if (bLeft) pInput->bOnLButtonDown(in.nFlags, in.point);
      if (bOther) pInput->bOnRButtonDown(in.nFlags, in.point);
      return false;
    case EKind::kButtonUp:
      if (bLeft) pInput->bOnLButtonUp(in.nFlags, in.point);
      if (bOther) pInput->bOnRButtonUp(in.nFlags, in.point);
      return false;
    case EKind::kDoubleClick:
      if (bLeft) pInput->bOnLButtonDblClk(in.nFlags, in.point);
      return false;
    case EKind::kKeyDown:
      return in.nKey != 0 && pInput->bOnKeyDown(in.nKey, 1, 0);
    case EKind::kChar:
      if (in.nChar != 0) pInput->vOnChar(in.nChar, 1, 0);
      return false;
    case EKind::kMove:
      break;
  }
  return false;
}
