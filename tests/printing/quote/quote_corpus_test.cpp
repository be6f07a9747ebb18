// Every file of the quote fuzz corpus goes through the price-list readers
// again, in the ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include "fuzz/fuzz_quote.h"
#include "support/fuzz_corpus.h"

namespace {

TEST(QuoteCorpus, EveryFileGoesThroughThePriceReaders) { vReplayFuzzCorpus("quote", &nFuzzQuote); }

}  // namespace
