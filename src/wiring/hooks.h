// The hooks and links through which a library reaches the libraries above it,
// as the composition root sees them: each by name, whether it is installed,
// and for a hook whose subsystem is not built yet, what it waits for.
#pragma once

#include <string>
#include <vector>

#include "platform/service.h"

// A row of the check: its name, whether it is installed, and (null: the
// running program needs it now) the subsystem that will fill it in; until
// then its callers skip the step.
using CRHookState = CRServiceState;

// Marks a headless library's hook that only the program's root installs (its
// filler is a dialog or a window): the program needs it, a headless run does not.
extern const char* const kInstalledByProgram;

// The hooks of the headless libraries (platform to annotation).
std::vector<CRHookState> ModelHookStates();
// The names of the hooks the program needs but that are not installed.
std::vector<std::string> MissingHooks(const std::vector<CRHookState>& hooks);
// The names of the hooks that are installed but still marked as waiting for a
// subsystem: their row belongs among the needed ones.
std::vector<std::string> InstalledButAwaited(const std::vector<CRHookState>& hooks);
// Writes an error naming each missing hook to the program's log and standard
// error; in debug builds it then stops the program. Answers whether none is missing.
bool bCheckHooks(const std::vector<CRHookState>& hooks);
