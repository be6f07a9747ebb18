// What the document asks of the record classes of trusses' design data,
// loads and bracing (document/doc_services.h: the truss-mark formats, the
// design records and the bracing records, each with its share of a new
// document's defaults). Their services to the trusses and the model are
// installed with the model's (wiring/model_services.h).
#pragma once

void vInstallRecordsTruss();
