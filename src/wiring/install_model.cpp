#include "wiring/install_model.h"

#include "wiring/document_services.h"
#include "wiring/model_services.h"
#include "wiring/records_plan.h"
#include "wiring/records_truss.h"
#include "wiring/truss_list_services.h"

void vInstallModel() {
  // The document first: the records of the libraries below stand in it.
  vInstallDocumentServices();
  vInstallModelServices();
  vInstallRecordsTruss();
  vInstallRecordsPlan();
  vInstallTrussListServices();
}
