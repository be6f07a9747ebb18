#include "wiring/install_model.h"

#include "annotation/install.h"
#include "annotation/line_type.h"
#include "annotation/rectangle.h"
#include "document/doc_hooks.h"
#include "document/doc_links.h"
#include "document/vogdoc.h"
#include "opengl/install.h"
#include "roof/install.h"
#include "truss/install.h"
#include "walls/install.h"

namespace {

// What a new document gets from the libraries above it: the nine default
// line types, so that its drawing objects and line-type pickers have the
// table that every project older than version 240 also gets. (The loads,
// bracing and print-record defaults join here when those libraries exist.)
void vNewDocumentDefaults(CVogDoc& doc) {
  if (CRLineTypeAr* pTypes = doc.pGetLineTypeAr()) pTypes->vSetDefaults();
}

}  // namespace

void vInstallModel() {
  vInstallDocument();
  vInstallWalls();
  vInstallRoof();
  vInstallTruss();
  vInstallAnnotation();
  vInstallOpenGL();  // the 3-D drawing objects are records of the project too
  CRDocHooks::Get().pfnNewDocumentDefaults = &vNewDocumentDefaults;
  // Pictures of image rectangles come through the platform's image object
  // (the clipboard's through the reader the program's root installs).
  CRImageRect::s_pfnLoadPicture = &bLoadImageRectPicture;
  CRImageRect::s_pfnPastePicture = &bPasteImageRectPicture;
}
