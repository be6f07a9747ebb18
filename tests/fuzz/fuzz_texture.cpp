// Texture files of the 3-D view, read as BMP and as raw pixels.
#include "fuzz/fuzz_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzTexture(data, size); }
