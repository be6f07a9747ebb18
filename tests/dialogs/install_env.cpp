#include <gtest/gtest.h>

#include "annotation/install.h"
#include "bracing/install.h"
#include "dialogs/install.h"
#include "exchange/install.h"
#include "loads/install.h"
#include "opengl/install.h"
#include "roof/install.h"
#include "support/document_records.h"
#include "truss/install.h"
#include "walls/install.h"

namespace {

class CDialogsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallWalls();
    vInstallRoof();
    vInstallTruss();
    vInstallAnnotation();
    vInstallOpenGL();  // the 3-D drawing objects' records
    // The design records, loads and bracing records of the trusses.
    vInstallExchange();
    vInstallLoads();
    vInstallBracing();
    vInstallDocumentRecords();
    vInstallDialogs();
  }
};

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CDialogsEnvironment);

}  // namespace
