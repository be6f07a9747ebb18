// The composition root of the whole program: installs, lowest library first,
// every service and link the libraries provide each other, then what the
// window libraries serve (vInstallShellServices) and what the shell serves
// the document (vInstallDocumentShell). The program calls it once at start,
// before its application object starts; the tests of the whole program call it
// from their environment. Idempotent.
#pragma once

#include <vector>

#include "wiring/hooks.h"

void vInstallProgram();
// Every service of the program (those of the headless libraries first).
std::vector<CRServiceState> ProgramServiceStates();
