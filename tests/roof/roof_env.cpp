#include <gtest/gtest.h>

#include "document/record_slot.h"
#include "wiring/model_services.h"

namespace {

class RoofEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWallServices();
    vInstallRoofServices();
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new RoofEnvironment);

}  // namespace
