// The picture blob stored inside project files.
#include "fuzz/fuzz_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzImage(data, size); }
