#include <gtest/gtest.h>

#include "dialogs/install.h"
#include "wiring/install_model.h"

namespace {

class CDialogsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();  // the model libraries and the document's services
    vInstallDialogs();
  }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CDialogsEnvironment);

}  // namespace
