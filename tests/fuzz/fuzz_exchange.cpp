// The design program's answers in a truss's exchange file as the exchange reads them back.
#include "fuzz/fuzz_exchange.h"
#include "wiring/install_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool bInstalled = [] {
    vInstallModel();
    vQuietMessages();
    return true;
  }();
  (void)bInstalled;
  return nFuzzExchange(data, size);
}
