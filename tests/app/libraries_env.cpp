// The shell saves and opens projects whose records the model libraries store
// through their own classes: the tests start the program's own composition root.
#include <gtest/gtest.h>

#include "wiring/program/install_program.h"

namespace {

class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { vInstallProgram(); }
};

const auto* const g_pProgram = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

}  // namespace
