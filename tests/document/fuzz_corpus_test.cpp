// Every file of the fuzz corpus (seeds our own code wrote and every input that
// once crashed a reader) goes through its reader again, here in the ordinary
// and the sanitizer builds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_package.h"
#include "fuzz/fuzz_readers.h"
#include "platform/resources.h"

namespace {

namespace fs = std::filesystem;

std::vector<BYTE> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzCorpus, EveryFileGoesThroughItsReader) {
  using Reader = int (*)(const uint8_t*, size_t);
  const std::pair<const char*, Reader> readers[] = {
      {"project", &nFuzzProject}, {"template", &nFuzzTemplate},   {"archive", &nFuzzArchive}, {"ini", &nFuzzIni},
      {"zip", &nFuzzZip},         {"catalogue", &nFuzzCatalogue}, {"package", &nFuzzPackage},
  };
  // The package reader moves the temporary folder into its scratch root.
  const char* pszTmp = std::getenv("TMPDIR");
  const std::string sTmp = pszTmp ? pszTmp : "";
  struct RestoreTmp {
    bool bHad;
    std::string value;
    ~RestoreTmp() {
      if (bHad)
        setenv("TMPDIR", value.c_str(), 1);
      else
        unsetenv("TMPDIR");
    }
  } restoreTmp{pszTmp != nullptr, sTmp};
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
  // The catalogue reader loaded other catalogues: the real one again.
  bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
}

}  // namespace
