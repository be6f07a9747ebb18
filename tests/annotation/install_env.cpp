#include <gtest/gtest.h>

#include "wiring/install_model.h"

namespace {

class CAnnotationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();  // the model libraries, the records and the document's services
  }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CAnnotationEnvironment);

}  // namespace
