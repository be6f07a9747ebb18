#include <gtest/gtest.h>

#include "opengl/install.h"
#include "opengl/osmesa/osmesa_context.h"
#include "roof/install.h"
#include "truss/install.h"
#include "walls/install.h"

namespace {

// The model libraries whose objects the scenes draw, and the off-screen
// context of the pictures.
class OpenGlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWalls();
    vInstallRoof();
    vInstallTruss();
    vInstallOsMesaContext();
    vInstallOpenGL();
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new OpenGlEnvironment);

}  // namespace
