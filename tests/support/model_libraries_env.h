// Registers, for the test program that includes it, an environment that
// installs the model libraries whose records every saved project holds. Include
// it from one file of a test folder.
#pragma once

#include <gtest/gtest.h>

#include "support/document_records.h"
#include "wiring/model_services.h"

namespace {

class ModelLibrariesEnvironment : public ::testing::Environment {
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

const auto* const g_pModelLibraries = ::testing::AddGlobalTestEnvironment(new ModelLibrariesEnvironment);

}  // namespace
