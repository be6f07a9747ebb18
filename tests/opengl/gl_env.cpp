#include <gtest/gtest.h>

#include "opengl/osmesa/osmesa_context.h"
#include "wiring/model_services.h"

namespace {

// The model libraries whose objects the scenes draw, and the off-screen
// context of the pictures.
class OpenGlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWallServices();
    vInstallRoofServices();
    vInstallTrussServices();
    static COsMesaContextFactory s_osMesa;
    TRService<COffscreenContextFactory>::Set(&s_osMesa);
    vInstallOpenGLServices();
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new OpenGlEnvironment);

}  // namespace
