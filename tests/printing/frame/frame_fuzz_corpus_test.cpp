// Every file of the page-frame fuzz target's corpus (seeds and every input
// that once failed) runs again through the target's body, in the ordinary
// and the sanitizer builds.
#include <gtest/gtest.h>

#include "fuzz/fuzz_frame.h"
#include "support/fuzz_corpus.h"

namespace {

TEST(FrameFuzzCorpus, EveryTemplateRunsWithinItsCaps) { vReplayFuzzCorpus("frame", &nFuzzFrame); }

}  // namespace
