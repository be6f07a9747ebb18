#include <gtest/gtest.h>

#include "roof/install.h"
#include "truss/install.h"
#include "walls/install.h"

namespace {

// The project's truss arrays are records of the truss library.
class PrintingRecordsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWalls();
    vInstallRoof();
    vInstallTruss();
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new PrintingRecordsEnvironment);

}  // namespace
