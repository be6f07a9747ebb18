// Registers, for the test program that includes it, an environment that
// installs the model libraries whose records every saved project holds. Include
// it from one file of a test folder.
#pragma once

#include <gtest/gtest.h>

#include "wiring/install_model.h"

namespace {

class ModelLibrariesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();  // the model libraries, the records and the document's services
  }
};

const auto* const g_pModelLibraries = ::testing::AddGlobalTestEnvironment(new ModelLibrariesEnvironment);

}  // namespace
