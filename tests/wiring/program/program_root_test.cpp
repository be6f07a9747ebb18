// The program's composition root, started as the program starts it, leaves no
// hook the running program needs empty.
#include <gtest/gtest.h>

#include "wiring/program/install_program.h"

TEST(ProgramRootTest, InstallsEveryHookTheProgramNeeds) {
  vInstallProgram();
  EXPECT_EQ(MissingHooks(ProgramHookStates()), std::vector<std::string>{});
  EXPECT_TRUE(bCheckHooks(ProgramHookStates()));
}

TEST(ProgramRootTest, AnInstalledHookIsNotMarkedAsWaiting) {
  vInstallProgram();
  EXPECT_EQ(InstalledButAwaited(ProgramHookStates()), std::vector<std::string>{});
}
