// Every file of the joints fuzz corpus goes through the joints' reader and
// drawing again, in the ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include "fuzz/fuzz_joints.h"
#include "support/fuzz_corpus.h"

namespace {

TEST(JointsCorpus, EveryFileGoesThroughTheReader) { vReplayFuzzCorpus("joints", &nFuzzJoints); }

}  // namespace
