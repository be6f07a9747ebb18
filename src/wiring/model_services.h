// The model libraries' services to the libraries below them, as the
// composition root installs them: one function per providing library (the
// tests of a library install the providers their fixtures need), all of them
// in vInstallModelServices (part of vInstallModel), and their rows of the
// start-up check.
#pragma once

#include <vector>

#include "platform/service.h"

// What the walls, the roof, the trusses, the annotations, the design records
// (exchange), the loads and the bracing serve below them, with the record
// factories of the records they store under a dialog's name. (What they serve
// the document: wiring/document_services.h.) Each is idempotent.
void vInstallWallServices();
void vInstallRoofServices();
void vInstallTrussServices();
void vInstallAnnotationServices();
void vInstallExchangeServices();
void vInstallLoadServices();
void vInstallBracingServices();
// All of the above.
void vInstallModelServices();

// Every interface the model libraries declare: installed, or what it waits for.
std::vector<CRServiceState> ModelLibraryServiceStates();
