#include <gtest/gtest.h>

#include "annotation/install.h"
#include "truss/install.h"

namespace {

class CAnnotationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallTruss();
    vInstallAnnotation();
  }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CAnnotationEnvironment);

}  // namespace
