#include "wiring/install_model.h"

#include "annotation/install.h"
#include "document/doc_links.h"
#include "roof/install.h"
#include "truss/install.h"
#include "walls/install.h"

void vInstallModel() {
  vInstallDocument();
  vInstallWalls();
  vInstallRoof();
  vInstallTruss();
  vInstallAnnotation();
}
