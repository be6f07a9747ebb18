#include <gtest/gtest.h>

#include "opengl/osmesa/osmesa_context.h"
#include "wiring/install_model.h"

namespace {

// The model libraries whose objects the scenes draw, and the off-screen
// context of the pictures.
class OpenGlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();  // the model libraries and the document's services
    vInstallOsMesaContext();
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new OpenGlEnvironment);

}  // namespace
