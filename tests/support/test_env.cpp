// Every test executable runs with the build tree's settings folder and the
// source tree's catalogue, whoever starts it (ctest, a debugger, a shell), so
// no test reads or writes the settings of the person running it.
#include <cstdlib>

namespace {

struct CTestEnvironment {
  CTestEnvironment() {
    setenv("TEGVALD_HOME", TEGVALD_TEST_HOME, 1);
    setenv("TEGVALD_CATALOGUE", TEGVALD_TEST_CATALOGUE, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
};

const CTestEnvironment g_environment;

}  // namespace
