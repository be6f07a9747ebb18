// The record classes of trusses' design data, loads, bracing and cassettes:
// the services their libraries give the truss, and what the document asks of
// these records (document/doc_services.h: the truss-mark formats, the design
// records and the bracing records, each with its share of a new document's
// defaults).
#pragma once

void vInstallRecordsTruss();
