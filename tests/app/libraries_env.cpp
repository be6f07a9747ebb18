// The shell saves and opens projects whose records the model libraries store
// through their own classes: those libraries are part of these tests.
#include <gtest/gtest.h>

#include "annotation/install.h"
#include "roof/install.h"
#include "truss/install.h"
#include "walls/install.h"

namespace {

class LibrariesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWalls();
    vInstallRoof();
    vInstallTruss();
    vInstallAnnotation();
  }
};

const auto* const g_pLibraries = ::testing::AddGlobalTestEnvironment(new LibrariesEnvironment);

}  // namespace
