#include <gtest/gtest.h>

#include "document/record_slot.h"
#include "roof/install.h"
#include "walls/install.h"

namespace {

class RoofEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWalls();
    vInstallRoof();
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new RoofEnvironment);

}  // namespace
