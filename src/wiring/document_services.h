// The composition root's part for the document: what the document needs of
// the model subsystems above it (document/doc_services.h), and what the
// libraries below the document need of it (the model's document link, the
// helpers' document services, the drawing link). The work of each service
// is a few calls of the libraries the root links, so it lives here.
#pragma once

#include <vector>

#include "wiring/hooks.h"

// Installs the document's links and services and its record factory of
// CRUnit. Idempotent; keeps a drawing link that a plan view installed.
void vInstallDocumentServices();

// The document's services as the start-up check lists them: installed, or
// waiting for the subsystem named.
std::vector<CRServiceState> DocumentServiceStates();
// For each waiting document service, the definition whose arrival means its
// subsystem is built.
std::vector<CRServiceArrival> DocumentServiceArrivals();
