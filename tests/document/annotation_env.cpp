// The project file holds the records of the annotation library (dimension
// lines, texts, line types, polygon settings): it is installed for every test.
#include <gtest/gtest.h>

#include "annotation/install.h"

namespace {

class CAnnotationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { vInstallAnnotation(); }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CAnnotationEnvironment);

}  // namespace
