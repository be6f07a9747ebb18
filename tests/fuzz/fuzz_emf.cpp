// Preview pictures (enhanced metafiles): read and played, or refused.
#include "fuzz/fuzz_emf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzEmf(data, size); }
