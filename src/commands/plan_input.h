// Small steps the plan commands share when they hand inputs to the plan view.
#pragma once

#include "commands/input_event.h"

class CRInput;

// Puts the input on the active plan view; deletes it when there is no view to take it.
void vSetViewInput(CRInput* pInput);
// The event brings a point: clicked, snapped or typed.
bool bCarriesPoint(const CRInputEvent& ev);
