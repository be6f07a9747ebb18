/*
 * Registers, during static initialisation, a test environment that installs the model and the
 * dialog services, then loads the catalogue unless text 63051 can already be found.
 */
#include <gtest/gtest.h>

#include "platform/resources.h"
#include "wiring/install_model.h"
#include "wiring/program/shell_services.h"

namespace {

class CQuoteSheetEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();
    vInstallDialogServices();
    if (!pszGetCatalogueText(63051)) ASSERT_TRUE(bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"));
  }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CQuoteSheetEnvironment);

}  // namespace
