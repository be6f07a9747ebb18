// Zip packages unpacked into a scratch folder under small limits: nothing is
// ever written beside the target folder.
#include "fuzz/fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzZip(data, size); }
