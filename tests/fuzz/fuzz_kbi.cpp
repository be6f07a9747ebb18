// Exchange files of the design program as a truss reads them. The reader
// lives in the truss library; its one source file is compiled in here.
#include "fuzz/fuzz_kbi.h"
#include "../../src/truss/kbi_file.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzKbi(data, size); }
