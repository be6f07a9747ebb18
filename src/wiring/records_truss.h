// The record classes of trusses' design data, loads, bracing and cassettes:
// the services their libraries give the document and the truss.
#pragma once

void vInstallRecordsTruss();
