// The model libraries' services to the libraries below them, as the
// composition root installs them: one function per providing library (the
// tests of a library install the providers their fixtures need), all of them
// in vInstallModelServices (part of vInstallModel), and their rows of the
// start-up check.
#pragma once

#include <vector>

#include "platform/service.h"

// What the walls, the roof, the trusses, the annotations, the design records
// (exchange), the loads, the bracing and the 3-D code serve below them, with
// their parts of the document's own seams. Each is idempotent.
void vInstallWallServices();
void vInstallRoofServices();
void vInstallTrussServices();
void vInstallAnnotationServices();
void vInstallExchangeServices();
void vInstallLoadServices();
void vInstallBracingServices();
void vInstallOpenGLServices();
// All of the above.
void vInstallModelServices();

// Every interface the model libraries declare: installed, or what it waits for.
std::vector<CRServiceState> ModelServiceStates();
