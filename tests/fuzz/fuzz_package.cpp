// Viewer packages opened by the document.
#include "fuzz/fuzz_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzPackage(data, size); }
