// Opening a viewer package: the package is unpacked into a folder of its own
// under the temporary folder and the project inside is read. This stands for
// the document's own package opening (CVogDoc::bOpenViewerPackage) until the
// document's life cycle takes it over.
#pragma once

#include "platform/tstring.h"

class CVogDoc;

// True when the project inside was read. Unpacking refuses archives with
// entries outside their folder; read errors inside the project are reported by
// the document and do not fail the opening.
bool bOpenViewerPackage(CVogDoc& doc, const CString& sPackage);
