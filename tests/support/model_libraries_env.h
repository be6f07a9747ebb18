// Registers, for the test program that includes it, an environment that
// installs the model libraries whose records every saved project holds. Include
// it from one file of a test folder.
#pragma once

#include <gtest/gtest.h>

#include "annotation/install.h"
#include "bracing/install.h"
#include "exchange/install.h"
#include "loads/install.h"
#include "opengl/install.h"
#include "roof/install.h"
#include "support/document_records.h"
#include "truss/install.h"
#include "walls/install.h"

namespace {

class ModelLibrariesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWalls();
    vInstallRoof();
    vInstallTruss();
    vInstallAnnotation();
    vInstallOpenGL();           // the 3-D drawing objects' records
    vInstallDocumentRecords();  // the print, quotation, bookmark, piece, truss-macro and notes records
    vInstallExchange();
    vInstallLoads();
    vInstallBracing();
  }
};

const auto* const g_pModelLibraries = ::testing::AddGlobalTestEnvironment(new ModelLibrariesEnvironment);

}  // namespace
