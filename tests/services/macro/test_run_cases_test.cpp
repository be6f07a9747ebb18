// The stored model cases of the regression runner (tests/data/macros/
// regression/model): their project is made from its macro text and saved,
// then every script of the folder and the design test run on it through the
// runner, with the truss-area run of the model and a plan view that records
// the trusses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "macro_support.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/service.h"
#include "services/macro/test_run.h"
#include "test_run_support.h"
#include "wiring/truss_area_run.h"

namespace {

namespace fs = std::filesystem;

class CRCaseHost : public CRTestRunHost {
 public:
  explicit CRCaseHost(const CTempFolder& folder) : m_sFolder((folder.Path().string() + "/").c_str()) {}
  CString sGetTestFolder() override { return m_sFolder; }
  CString m_sFolder;
};

// The model's automatic framing, as the program installs it.
class CRAreaRunFraming final : public CRTestFramingServices {
 public:
  void vPlaceTrussesInAreas(CVogDoc& doc) override { CRTrussAreaRun(CRTrussAreaRun::kFinish).vRun(&doc); }
};

class TestRunCasesTest : public ::testing::Test {
 protected:
  TestRunCasesTest() : m_host(m_folder), m_views(&m_view), m_rect(&m_drawView), m_framing(&m_areaRun) {}
  void SetUp() override {
    fs::copy(TEGVALD_TEST_DATA "/macros/regression/model", m_folder / "model", fs::copy_options::recursive);
    // The project of the cases, from its macro text.
    CVogDoc doc;
    CRMacroRunResult result;
    ASSERT_TRUE(bRunMacroFile(doc, (m_folder / "model/hip.vgi").c_str(), false, CGPoint(), result));
    ASSERT_TRUE(result.bOk);
    ASSERT_TRUE(result.lineNotes.empty()) << result.lineNotes.front().sReason.str();
    CFile file;
    ASSERT_TRUE(file.Open((m_folder / "model/hip.vgp").c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    ar.Close();
    file.Close();
  }
  CString Path(const std::string& name) { return (m_folder / name).c_str(); }

  CTempFolder m_folder;
  CRCaseHost m_host;
  test_run_support::CRTrussLinesView m_view;
  test_run_support::CRTwentyMetreView m_drawView;
  CRAreaRunFraming m_areaRun;
  TRServiceScope<CRTestViewServices> m_views;
  TRServiceScope<CRDrawViewServices> m_rect;
  TRServiceScope<CRTestFramingServices> m_framing;
  CRScriptedMessages m_messages;
};

TEST_F(TestRunCasesTest, TheStoredCasesPass) {
  CRTestRun run(m_host);
  run.vRunScript(Path("model/all.test"));
  EXPECT_EQ(run.sGetSummary(), "No errors found");
  CRTestRun design(m_host);
  design.vRunDesignTest(Path("model/Design.ini"));
  EXPECT_EQ(design.sGetSummary(), "No errors found");
}

// A reference that differs from what its case writes fails that case alone.
TEST_F(TestRunCasesTest, ACaseWhoseReferenceDiffersFails) {
  m_folder.Write("model/truss2.uts", "a line the trace does not write\n");
  m_folder.Write("model/T1.org", "[Hoist]\nHoist_No=9\n");
  CRTestRun run(m_host);
  run.vRunScript(Path("model/all.test"));
  ASSERT_EQ(run.GetErrors().GetSize(), 2) << run.sGetSummary().str();
  EXPECT_EQ(run.GetErrors()[0], "section.test: Error in hip, truss2");
  EXPECT_EQ(run.GetErrors()[1], "loadarea.test: [Hoist] differs for T1 in hip");
  // A request in another order is another request.
  std::string design = CTempFolder::Read(m_folder / "model/Design.ini");
  design.replace(design.find("Design_2=T1|G1"), 14, "Design_2=G1|T1");
  m_folder.Write("model/Design.ini", design);
  CRTestRun requests(m_host);
  requests.vRunDesignTest(Path("model/Design.ini"));
  ASSERT_EQ(requests.GetErrors().GetSize(), 1) << requests.sGetSummary().str();
  EXPECT_EQ(requests.GetErrors()[0], "Design.ini: Error in model/hip.vgp : 2");
}

}  // namespace
