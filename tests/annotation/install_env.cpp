#include <gtest/gtest.h>

#include "annotation/install.h"
#include "opengl/install.h"
#include "roof/install.h"
#include "support/document_records.h"
#include "truss/install.h"
#include "walls/install.h"

namespace {

class CAnnotationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWalls();
    vInstallRoof();
    vInstallTruss();
    vInstallAnnotation();
    vInstallOpenGL();  // the 3-D drawing objects' records
    vInstallDocumentRecords();
  }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CAnnotationEnvironment);

}  // namespace
