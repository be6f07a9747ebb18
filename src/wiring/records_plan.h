// Registration of the project records of planes, openings, annotations and
// the document's print, quotation, notes, bookmark and piece records: the
// record factory's entries for records stored under a dialog's name, and the
// defaults these records give a new or cleared project.
#pragma once

#include <vector>

class CVogDoc;
struct CRuntimeClass;

void vInstallRecordsPlan();
// A new project: the pricing defaults of the program INI.
void vNewDocumentRecordsPlan(CVogDoc& doc);

// The record classes of the project file that this part of the program reads
// (every class the settings and object sections name for planes, openings,
// annotations, printing, quotation, notes, bookmarks and pieces).
std::vector<const CRuntimeClass*> PlanRecordClasses();
