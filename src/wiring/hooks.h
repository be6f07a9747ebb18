// The start-up check of the composition root: every service and link through
// which a library reaches the libraries above it, each by name, whether it is
// installed, and for one whose subsystem is not built yet, what it waits for.
#pragma once

#include <string>
#include <vector>

#include "exchange/kbi_exchange.h"
#include "platform/hollow.h"
#include "platform/service.h"

// What brings a waiting service's subsystem into the program: a definition
// that its subsystem's own parts give, written "Class::function",
// "function" or "class Name". Once the sources define it, the subsystem is
// built and the service must be installed.
struct CRServiceArrival {
  const char* pszService;
  const char* pszDefinition;
};

// Marks a headless library's service that only the program's root installs
// (its provider is a dialog or a window): the program needs it, a headless run does not.
extern const char* const kInstalledByProgram;

// The services and links of the headless libraries (platform to annotation).
std::vector<CRServiceState> ModelServiceStates();
// For every waiting service, the definition that brings its subsystem.
std::vector<CRServiceArrival> ServiceArrivals();
// The names of the services the program needs but that are not installed.
std::vector<std::string> MissingServices(const std::vector<CRServiceState>& services);
// The names of the services that are installed but still marked as waiting
// for a subsystem: their row belongs among the needed ones.
std::vector<std::string> InstalledButAwaited(const std::vector<CRServiceState>& services);
// One line per service still waiting: its name in quotes, "waits for" and
// what it waits for.
std::vector<std::string> WaitingServices(const std::vector<CRServiceState>& services);
// One line per step of the design exchange that still waits: the step in
// quotes, "waits for" and what it waits for.
std::vector<std::string> WaitingExchangeSteps(const std::vector<CRKbiWaitingStep>& steps);
// One line per installed service's method that answers nothing yet (marked
// with TEGVALD_HOLLOW): the service and method in quotes, "answers nothing
// until" and what it waits for.
std::vector<std::string> HollowAnswerLines(const std::vector<CRHollowAnswer>& answers);
// Writes the hollow answers (HollowAnswers) to the program's log and standard
// error, as the waiting services are written at start.
void vReportHollowAnswers();
// Writes the exchange's waiting steps (KbiWaitingSteps) to the program's log
// and standard error, as the waiting services are written at start.
void vReportWaitingSteps();
// Writes to the program's log the services that still wait, and an error
// (also to standard error) naming each missing one; in debug builds it then
// stops the program. Answers whether none is missing.
bool bCheckServices(const std::vector<CRServiceState>& services);
