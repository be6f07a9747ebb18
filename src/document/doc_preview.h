// The preview pictures the project file carries near its start: the
// document's plan drawn as enhanced metafiles (platform/emf.h).
#pragma once

#include "document/doc_state.h"
#include "platform/tstring.h"

// The two kinds of preview picture.
enum : short {
  kPreviewPlan = 0,   // walls, trusses and planes of the plan
  kPreviewTruss = 1,  // the first truss chosen in the active window's truss list
};

class CVogDoc;

// The picture as metafile bytes; empty when there is no active plan view of
// the document or nothing was drawn. nKind chooses the picture (bKind false:
// the plan picture). With bToFile the bytes are also written to the path (a
// failed write answers empty).
HPREVIEW hCreatePreview(CVogDoc& doc, bool bToFile, const CString& sPath, bool bKind, short nKind);
