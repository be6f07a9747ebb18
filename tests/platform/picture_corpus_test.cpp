// Every file of the picture fuzz corpora (seeds our own code wrote and every
// input that once crashed a reader) goes through its reader again, here in the
// ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include "fuzz/fuzz_pictures.h"
#include "support/fuzz_corpus.h"

namespace {

TEST(PictureFuzzCorpus, EveryFileGoesThroughItsReader) {
  vReplayFuzzCorpus("texture", &nFuzzTexture);
  vReplayFuzzCorpus("image", &nFuzzImage);
}

}  // namespace
