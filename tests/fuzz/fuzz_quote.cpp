// The quotation's price lists: a design's price section and the metal-work
// prices, each value taken as a price or refused with its reason.
#include "fuzz/fuzz_quote.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzQuote(data, size); }
