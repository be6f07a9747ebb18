// Page-frame templates: run on a recording sheet, within their caps.
#include "fuzz/fuzz_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzFrame(data, size); }
