// INI files: parsed, enumerated, read as numbered lists, edited and written
// back; an edit reads back and leaves the rest as it was.
#include "fuzz/fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzIni(data, size); }
