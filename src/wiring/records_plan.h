// Registration of the project records of planes, openings, annotations and
// the document's print, quotation, notes, bookmark and piece records, and
// what the document asks of them (document/doc_services.h: the print record
// with the pricing defaults of a new project, and the layer copies of the page
// details and of the 3-D view's saved views).
#pragma once

#include <vector>

struct CRuntimeClass;

void vInstallRecordsPlan();

// The record classes of the project file that this part of the program reads
// (every class the settings and object sections name for planes, openings,
// annotations, printing, quotation, notes, bookmarks and pieces).
std::vector<const CRuntimeClass*> PlanRecordClasses();
