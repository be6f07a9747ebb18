#include "views/records/install.h"

#include "views/records/bookmark.h"

// The records register their classes themselves; installing makes the library
// part of the program.
void vInstallViewRecords() { (void)RUNTIME_CLASS(CRBookmarkAr); }
