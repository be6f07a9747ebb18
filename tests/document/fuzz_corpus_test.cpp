// Every file of the fuzz corpus (seeds our own code wrote and every input that
// once crashed a reader) goes through its reader again, here in the ordinary
// and the sanitizer builds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fuzz/fuzz_package.h"
#include "fuzz/fuzz_readers.h"
#include "platform/resources.h"
#include "platform/zipfile.h"
#include "support/fuzz_corpus.h"

namespace {

TEST(FuzzCorpus, EveryFileGoesThroughItsReader) {
  const std::pair<const char*, FuzzReader> readers[] = {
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
  // The package reader narrows the unpack limits for its small inputs: later
  // cases of this process open packages of ordinary size.
  struct RestoreLimits {
    CGUnzipLimits limits = GetUnzipLimits();
    ~RestoreLimits() { SetUnzipLimits(limits); }
  } restoreLimits;
  for (const auto& [name, read] : readers) vReplayFuzzCorpus(name, read);
  // The catalogue reader loaded other catalogues: the real one again.
  bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
}

}  // namespace
