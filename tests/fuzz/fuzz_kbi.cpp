// Exchange files of the design program as a truss reads them.
#include "fuzz/fuzz_kbi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzKbi(data, size); }
