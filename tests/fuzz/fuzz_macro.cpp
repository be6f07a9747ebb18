// Macro files (".vgt", ".vgi"): read, run and placed, or refused with the
// project left as it was.
#include "fuzz/fuzz_macro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzMacro(data, size); }
