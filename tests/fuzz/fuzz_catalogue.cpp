// The string catalogue: loading any file and formatting with its entries. The
// input is also taken as a format: one the checker accepts is formatted with
// arguments of the kinds it named, so a checker that lets a bad conversion
// through crashes here.
#include "fuzz/fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzCatalogue(data, size); }
