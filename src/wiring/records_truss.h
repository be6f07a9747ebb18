// The record classes of trusses' design data, loads, bracing and cassettes:
// the services their libraries give the document and the truss.
#pragma once

class CVogDoc;

void vInstallRecordsTruss();

// A new project's records of these libraries whose defaults depend on the
// project: the truss-mark formats and dimensions of its design code, the load
// and bracing lists, the bracing settings checked against its line types, and
// the batten records of its code.
void vNewDocumentRecordsTruss(CVogDoc& doc);
