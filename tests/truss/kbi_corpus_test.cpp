// Every file of the design-file fuzz corpus (seeds our own code wrote and every
// input that once crashed the reader) goes through the reader again, in the
// ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include "fuzz/fuzz_kbi.h"
#include "support/fuzz_corpus.h"

namespace {

TEST(KbiCorpus, EveryFileGoesThroughTheReader) { vReplayFuzzCorpus("kbi", &nFuzzKbi); }

}  // namespace
