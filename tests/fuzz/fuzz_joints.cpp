// The joints of a designed truss as the design program lists them.
#include "fuzz/fuzz_joints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzJoints(data, size); }
