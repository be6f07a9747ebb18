#include "services/records/install.h"

#include "services/records/notes.h"

// The records register their classes themselves; installing makes the library
// part of the program.
void vInstallServiceRecords() { (void)RUNTIME_CLASS(CRNotesAr); }
