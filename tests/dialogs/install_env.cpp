#include <gtest/gtest.h>

#include "support/document_records.h"
#include "wiring/model_services.h"
#include "wiring/program/shell_services.h"

namespace {

class CDialogsEnvironment : public ::testing::Environment {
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
    vInstallDialogServices();
  }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CDialogsEnvironment);

}  // namespace
