// Design files read into the pieces of a cut list.
#include "fuzz/fuzz_cut_bill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzCutBill(data, size); }
