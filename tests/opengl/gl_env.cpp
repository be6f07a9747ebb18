#include <gtest/gtest.h>

#include "opengl/osmesa/osmesa_context.h"
#include "wiring/install_model.h"

namespace {

// The model libraries whose objects the scenes draw, and the off-screen
// context of the pictures.
class OpenGlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();  // the model libraries, the records and the document's services
    static COsMesaContextFactory s_osMesa;
    TRService<COffscreenContextFactory>::Set(&s_osMesa);
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new OpenGlEnvironment);

}  // namespace
