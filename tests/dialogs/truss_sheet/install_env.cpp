#include <gtest/gtest.h>

#include "wiring/install_model.h"
#include "wiring/program/shell_services.h"

namespace {

class CTrussSheetEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();  // the model libraries, the records and the document's services
    vInstallDialogServices();
  }
};

const auto* const g_pTrussSheetEnvironment = ::testing::AddGlobalTestEnvironment(new CTrussSheetEnvironment);

}  // namespace
