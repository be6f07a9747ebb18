// Project files through the document's own loader: every input ends in a
// loaded document or the reported load error, never a crash or a leak.
#include "fuzz/fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzProject(data, size); }
