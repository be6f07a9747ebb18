// The program's composition root, started as the program starts it, leaves no
// service the running program needs empty.
#include <gtest/gtest.h>

#include "wiring/program/install_program.h"

TEST(ProgramRootTest, InstallsEveryServiceTheProgramNeeds) {
  vInstallProgram();
  EXPECT_EQ(MissingServices(ProgramServiceStates()), std::vector<std::string>{});
  EXPECT_TRUE(bCheckServices(ProgramServiceStates()));
}

TEST(ProgramRootTest, AnInstalledServiceIsNotMarkedAsWaiting) {
  vInstallProgram();
  EXPECT_EQ(InstalledButAwaited(ProgramServiceStates()), std::vector<std::string>{});
}
