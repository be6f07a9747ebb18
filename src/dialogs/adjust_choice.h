// The adjust question of the truss library, asked with CRAdjustTrussDlg on
// the active window.
#pragma once

#include "marks/crossing_adjust.h"

class CRAdjustChoiceDialog final : public CRAdjustChoiceServices {
 public:
  bool bAskAdjustChoice(CVogDoc& doc, int& nChoice) override;
};
