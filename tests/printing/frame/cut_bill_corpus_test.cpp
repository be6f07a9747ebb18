// Every file of the cut-bill fuzz corpus goes through the cut list's reader
// of design files again, in the ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include "fuzz/fuzz_cut_bill.h"
#include "support/fuzz_corpus.h"

namespace {

TEST(CutBillCorpus, EveryFileGoesThroughTheDesignFileReader) { vReplayFuzzCorpus("cut_bill", &nFuzzCutBill); }

}  // namespace
