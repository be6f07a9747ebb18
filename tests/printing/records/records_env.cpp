#include <gtest/gtest.h>

#include "wiring/model_services.h"

namespace {

// The project's truss arrays are records of the truss library.
class PrintingRecordsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWallServices();
    vInstallRoofServices();
    vInstallTrussServices();
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new PrintingRecordsEnvironment);

}  // namespace
