// Every test executable runs with a settings folder of its own and the source
// tree's catalogue, whoever starts it (ctest, a debugger, a shell), so no test
// reads or writes the settings of the person running it, and test processes
// running side by side (ctest's shards) never see each other's remembered
// values in the shared program INI, nor a running program's single-instance
// socket.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CTestEnvironment {
  std::string sHome;

  CTestEnvironment() {
    // A fresh folder per process under the build tree's test home; it is
    // removed again when the process ends normally.
    std::error_code ec;
    std::filesystem::create_directories(TEGVALD_TEST_HOME, ec);
    std::string sPattern = std::string(TEGVALD_TEST_HOME) + "/run-XXXXXX";
    if (mkdtemp(sPattern.data()) != nullptr) {
      sHome = sPattern;
    } else {
      sHome = TEGVALD_TEST_HOME;
    }
    setenv("TEGVALD_HOME", sHome.c_str(), 1);
    // The single-instance socket lies in the runtime folder: a program the
    // developer runs meanwhile must not take the hand-over of a test's start.
    const std::string sRuntime = sHome + "/runtime";
    if (mkdir(sRuntime.c_str(), 0700) == 0) setenv("XDG_RUNTIME_DIR", sRuntime.c_str(), 1);
    setenv("TEGVALD_CATALOGUE", TEGVALD_TEST_CATALOGUE, 1);
    // The INI layer counts each file's parses and reads for the tests that ask.
    setenv("TEGVALD_COUNT_INI_FILES", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }

  ~CTestEnvironment() {
    if (sHome != TEGVALD_TEST_HOME) {
      std::error_code ec;
      std::filesystem::remove_all(sHome, ec);
    }
  }
};

const CTestEnvironment g_environment;

}  // namespace
