// The quote file's treatment list, as the pricing page reads it.
#include "fuzz/fuzz_treatments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzTreatments(data, size); }
