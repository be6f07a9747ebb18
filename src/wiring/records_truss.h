// The record classes of trusses' design data, loads, bracing and cassettes:
// what a new project takes of them. (Their services to the document and the
// trusses are installed with the model's, wiring/model_services.h.)
#pragma once

class CVogDoc;

// A new project's records of these libraries whose defaults depend on the
// project: the truss-mark formats and dimensions of its design code, the load
// and bracing lists, the bracing settings checked against its line types, and
// the batten records of its code.
void vNewDocumentRecordsTruss(CVogDoc& doc);
