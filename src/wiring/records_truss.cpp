#include "wiring/records_truss.h"

#include "bracing/install.h"
#include "exchange/install.h"
#include "loads/install.h"

void vInstallRecordsTruss() {
  vInstallExchange();
  vInstallLoads();
  vInstallBracing();
}
