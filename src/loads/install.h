// What the loads library gives the libraries below it: the project's
// metal-work record, and the load areas' steps after the trusses are read.
// (The wind settings' travel through the common settings the composition
// root gives the document: wiring/records_truss.cpp.)
#pragma once

void vInstallLoads();
