#include <gtest/gtest.h>
#include "support/document_records.h"
#include "wiring/model_services.h"

namespace {

class CAnnotationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWallServices();
    vInstallRoofServices();
    vInstallTrussServices();
    vInstallAnnotationServices();
    vInstallOpenGLServices();  // the 3-D drawing objects' records
    // The design records, loads and bracing records of the trusses.
    vInstallExchangeServices();
    vInstallLoadServices();
    vInstallBracingServices();
    vInstallDocumentRecords();  // the print, quotation, bookmark, piece, truss-macro and notes records
  }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CAnnotationEnvironment);

}  // namespace
