#include <gtest/gtest.h>

#include "document/record_slot.h"
#include "wiring/install_model.h"

namespace {

class RoofEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();  // the model libraries, the records and the document's services
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new RoofEnvironment);

}  // namespace
