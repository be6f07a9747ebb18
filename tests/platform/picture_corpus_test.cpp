// Every file of the picture fuzz corpora (seeds our own code wrote and every
// input that once crashed a reader) goes through its reader again, here in the
// ordinary and the sanitizer builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_pictures.h"

namespace {

namespace fs = std::filesystem;

std::vector<BYTE> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PictureFuzzCorpus, EveryFileGoesThroughItsReader) {
  using Reader = int (*)(const uint8_t*, size_t);
  const std::pair<const char*, Reader> readers[] = {{"texture", &nFuzzTexture}, {"image", &nFuzzImage}};
  for (const auto& [name, read] : readers) {
    const fs::path folder = fs::path(TEGVALD_SOURCE_DIR) / "tests/fuzz/corpus" / name;
    int nFiles = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      const std::vector<BYTE> bytes = Bytes(entry.path());
      EXPECT_EQ(0, read(bytes.data(), bytes.size()));
      ++nFiles;
    }
    EXPECT_GT(nFiles, 0) << name << " has no corpus";
  }
}

}  // namespace
