#include "printing/records/install.h"

#include "printing/records/print_records.h"

// The records register their classes themselves; installing makes the library
// part of the program.
void vInstallPrintingRecords() { (void)RUNTIME_CLASS(CRPrint); }
