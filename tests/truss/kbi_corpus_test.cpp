// Every file of the design-file fuzz corpus (seeds our own code wrote and every
// input that once crashed the reader) goes through the reader again, in the
// ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_kbi.h"

namespace {

namespace fs = std::filesystem;

TEST(KbiCorpus, EveryFileGoesThroughTheReader) {
  const fs::path folder = fs::path(TEGVALD_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "kbi";
  int nFiles = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(nFuzzKbi(bytes.data(), bytes.size()), 0) << entry.path();
    ++nFiles;
  }
  EXPECT_GT(nFiles, 0) << "the seeds are part of the source tree";
}

}  // namespace
