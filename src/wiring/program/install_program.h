// The composition root of the whole program: installs, lowest library first,
// every hook and link the libraries fill in for each other, then what the
// window libraries serve (vInstallShellServices). The program calls it once at start,
// before its application object starts; the tests of the whole program call it
// from their environment. Idempotent.
#pragma once

#include <vector>

#include "wiring/hooks.h"

void vInstallProgram();
// Every hook of the program (those of the headless libraries first).
std::vector<CRHookState> ProgramHookStates();
