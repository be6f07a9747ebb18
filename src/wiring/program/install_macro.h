// The macro interpreter's services (services/macro/macro_services.h): the
// program's windows serve macro runs; the other interfaces wait for their
// subsystems and are listed with what they wait for.
#pragma once

#include <vector>

#include "wiring/hooks.h"

void vInstallMacroServices();
std::vector<CRServiceState> MacroServiceStates();
