// Replays a fuzz target's corpus (seeds our own code wrote and every input that
// once crashed a reader) through its reader in the ordinary and sanitizer
// builds: each file must be read without a failure, and the corpus must exist.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using FuzzReader = int (*)(const uint8_t*, size_t);

inline void vReplayFuzzCorpus(const char* pszTarget, FuzzReader read) {
  const std::filesystem::path folder = std::filesystem::path(TEGVALD_SOURCE_DIR) / "tests/fuzz/corpus" / pszTarget;
  int nFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(0, read(bytes.data(), bytes.size()));
    ++nFiles;
  }
  EXPECT_GT(nFiles, 0) << pszTarget << " has no corpus";
}
