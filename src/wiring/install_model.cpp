#include "wiring/install_model.h"

#include "annotation/install.h"
#include "annotation/rectangle.h"
#include "opengl/install.h"
#include "roof/install.h"
#include "truss/install.h"
#include "walls/install.h"
#include "wiring/document_services.h"
#include "wiring/records_truss.h"

void vInstallModel() {
  // The document first: the records of the libraries below stand in it.
  vInstallDocumentServices();
  vInstallWalls();
  vInstallRoof();
  vInstallTruss();
  vInstallRecordsTruss();
  vInstallAnnotation();
  vInstallOpenGL();  // the 3-D drawing objects are records of the project too
  // Pictures of image rectangles come through the platform's image object
  // (the clipboard's through the reader the program's root installs).
  CRImageRect::s_pfnLoadPicture = &bLoadImageRectPicture;
  CRImageRect::s_pfnPastePicture = &bPasteImageRectPicture;
}
