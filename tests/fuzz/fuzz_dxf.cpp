// DXF pictures: read, fitted into a rectangle and drawn, or refused.
#include "fuzz/fuzz_dxf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzDxf(data, size); }
