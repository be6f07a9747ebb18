// Every file of the exchange fuzz corpus goes through the whole-file check,
// the driver's reading and the results' reader again, in the ordinary and the
// sanitizer builds.
#include <gtest/gtest.h>

#include "fuzz/fuzz_exchange.h"
#include "support/fuzz_corpus.h"
#include "support/record_fixtures.h"

namespace {

const auto* const g_pExchangeCorpusEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

TEST(ExchangeCorpus, EveryFileGoesThroughTheReaders) { vReplayFuzzCorpus("exchange", &nFuzzExchange); }

}  // namespace
