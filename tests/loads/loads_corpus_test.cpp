// Every file of the loads' fuzz corpus (seeds written by hand from the stored
// forms and every input that once crashed a reader) goes through the readers
// again, in the ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include "fuzz/fuzz_loads.h"
#include "support/fuzz_corpus.h"
#include "wiring/install_model.h"

namespace {

TEST(LoadsCorpus, EveryFileGoesThroughTheReaders) {
  vInstallModel();
  vReplayFuzzCorpus("loads", &nFuzzLoads);
}

}  // namespace
