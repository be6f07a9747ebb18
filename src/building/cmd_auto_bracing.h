// Automatic bracing (33033): removes the braces the last run made (and, when
// the user agrees, those placed by hand), braces the selected trusses, else
// all, from the design program's bracing data, and selects the trusses that
// stayed unbraced.
#pragma once

class CRCommandTable;
class CVogDoc;

void vAddAutoBracingCommand(CRCommandTable& table);

// The command without its questions: bDeleteManual removes the braces placed
// by hand too. Answers the number of trusses left unbraced (then selected).
int nRunAutoBracing(CVogDoc& doc, bool bDeleteManual);
