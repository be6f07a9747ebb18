// Geometry exchange files (".vge") shown by the 3-D view in place of the scene.
#include "fuzz_geometry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzGeometryFile(data, size); }
