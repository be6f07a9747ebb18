// Exchange files of the design program as the loads read them.
#include "fuzz/fuzz_loads.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzLoads(data, size); }
