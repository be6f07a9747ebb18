// The shell's side of opening a viewer package: the document reads it and
// answers a typed result; the shell tells the user what came of it.
#pragma once

#include "document/load_result.h"
#include "platform/tstring.h"

class CVogDoc;

// True when the package's project may be shown. A refused package (too old,
// too new, unsafe or broken archive, no project inside) is reported to the user
// here and the caller must not show the document; a damaged project that kept
// what was read before the fault opens after its message.
bool bOpenViewerPackage(CVogDoc& doc, const CString& sPackage);

// Shows the message for a load result with the catalogue's ids and texts. For
// a project written by a newer program the user may open the download page,
// after which the program ends.
void vReportLoadResult(const CRLoadResult& result, bool bTemplate = false);
