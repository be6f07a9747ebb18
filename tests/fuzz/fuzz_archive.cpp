// Stored objects of any registered class read straight from an archive: the
// first two bytes give the file version, then objects follow until the data
// ends. Each top-level object is taken as an owning container takes it.
#include "fuzz/fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzArchive(data, size); }
