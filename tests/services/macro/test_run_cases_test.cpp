// The stored model cases of the regression runner (tests/data/macros/
// regression/model): their projects are made from their macro text and saved,
// then every script of the folder and the design test run on them through the
// runner, with the truss-area run of the model and a plan view that records
// the trusses; then each case again with one line of a reference changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "macro_support.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/service.h"
#include "services/macro/test_run.h"
#include "test_run_support.h"
#include "walls/opening.h"
#include "wiring/truss_area_run.h"

namespace {

namespace fs = std::filesystem;

// Notes the openings a test left in a project before it closes (insertion
// point, angle, both extents).
class CRCaseHost : public CRTestRunHost {
 public:
  explicit CRCaseHost(const CTempFolder& folder) : m_sFolder((folder.Path().string() + "/").c_str()) {}
  CString sGetTestFolder() override { return m_sFolder; }
  void vCloseProject(CVogDoc* pDoc) override {
    for (int i = 0; i < pDoc->m_pData->m_Openings.GetSize(); ++i) {
      const CROpening* o = pDoc->m_pData->m_Openings[i];
      m_openings.push_back(CString::Formatted("%.0f,%.0f %.0f %.0f x %.0f", o->m_PntInsert.x, o->m_PntInsert.y,
                                              o->m_dAngle, o->dGetLength(), o->dGetWidth())
                               .str());
    }
    CRTestRunHost::vCloseProject(pDoc);
  }
  CString m_sFolder;
  std::vector<std::string> m_openings;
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
    // The projects of the cases, from their macro text. The export case's project is the model's, in a folder of its
    // own, where the export may write its text beside it. The macro language draws no hoist load line: the load-line
    // project is the model's with one added across the trusses at y = 2000, H1 with both its line load (400 per metre)
    // and its point loads (400 and 500, a new line's values).
    vSaveProject("model/hip", "model/hip");
    vSaveProject("model/braced/braced", "model/braced/braced");
    vSaveProject("model/hip", "model/export/hip");
    vSaveProject("model/hip", "model/lines/lines", [](CVogDoc& doc) {
      auto* pLine = new CRHoistLoadLine(&doc, CGPoint(900, 2000, 0), CGPoint(4200, 2000, 0));
      pLine->sName = "H1";
      pLine->nKind = 2;
      pLine->vAdd(&doc);
    });
  }
  // The project of a macro text saved under another name, changed first.
  void vSaveProject(const std::string& macro, const std::string& project,
                    const std::function<void(CVogDoc&)>& change = nullptr) {
    CVogDoc doc;
    CRMacroRunResult result;
    ASSERT_TRUE(bRunMacroFile(doc, (m_folder / (macro + ".vgi")).c_str(), false, CGPoint(), result));
    ASSERT_TRUE(result.bOk);
    ASSERT_TRUE(result.lineNotes.empty()) << result.lineNotes.front().sReason.str();
    if (change) change(doc);
    CFile file;
    ASSERT_TRUE(file.Open((m_folder / (project + ".vgp")).c_str(), CFile::modeCreate | CFile::modeWrite));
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
  // The opening case made its two openings square to the plane under each:
  // along the south plane's base line and against the north plane's.
  EXPECT_THAT(m_host.m_openings, ::testing::ElementsAre("2000,500 0 600 x 600", "2600,3500 180 600 x 600"));

  // The export case wrote the project's walls and roof as macro text (its
  // trusses are no part of that text).
  CRTestRun compare(m_host);
  EXPECT_TRUE(compare.bCompareFiles(Path("model/export/hip.vgi"), Path("model/export/hip.org")))
      << CTempFolder::Read(m_folder / "model/export/hip.vgi");
  EXPECT_FALSE(compare.bHasErrors()) << compare.sGetSummary().str();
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
  // The exchange cases of T1 compare other sections of the same reference:
  // without them the sections are missing there.
  const char* const expected[] = {"section.test: Error in hip, truss2", "loadarea.test: [Hoist] differs for T1 in hip",
                                  "chamfer.test: [Chamfer] differs for T1 in hip",
                                  "loadline.test: [Hoist] differs for T1 in hip",
                                  "timecase.test: [TimeCase] differs for T1 in hip"};
  ASSERT_EQ(run.GetErrors().GetSize(), static_cast<int>(std::size(expected))) << run.sGetSummary().str();
  for (int i = 0; i < run.GetErrors().GetSize(); ++i) EXPECT_EQ(run.GetErrors()[i], expected[i]);
  // A request in another order is another request.
  std::string design = CTempFolder::Read(m_folder / "model/Design.ini");
  design.replace(design.find("Design_2=T1|G1"), 14, "Design_2=G1|T1");
  m_folder.Write("model/Design.ini", design);
  CRTestRun requests(m_host);
  requests.vRunDesignTest(Path("model/Design.ini"));
  ASSERT_EQ(requests.GetErrors().GetSize(), 1) << requests.sGetSummary().str();
  EXPECT_EQ(requests.GetErrors()[0], "Design.ini: Error in model/hip.vgp : 2");
}

// Each case alone with one line of one of its references changed: the
// script passes as stored and reports just that difference afterwards.
struct CRChangedReference {
  const char* pszScript;
  const char* pszFile;
  // Replaced in the stored reference; an empty text is added at its end.
  const char* pszFrom;
  const char* pszTo;
  // The error, or its beginning when it ends with the run's folder.
  const char* pszError;
};

void PrintTo(const CRChangedReference& c, std::ostream* os) {
  *os << c.pszScript << " with " << c.pszFile << " changed";
}

const CRChangedReference kChangedReferences[] = {
    {"section.test", "truss1.uts", "", "\nTakstol T1: ...\n", "section.test: Error in hip, truss1"},
    {"loadarea.test", "T1.org", "Area_No=0", "Area_No=1", "loadarea.test: [Hoist] differs for T1 in hip"},
    {"geo.test", "G1.org", "", "[Geo_VOG]\nSpan=4000\n", "geo.test: [Geo_VOG] differs for G1 in hip"},
    {"autoframe.test", "autoframe.uts", "", "Takstol #3, T2\n", "autoframe.test: Does not match "},
    // The trace of a girder lists it; common trusses are no girders.
    {"ply.test", "girder.uts", "#2", "#0", "ply.test: Differs for girder in hip"},
    {"ply.test", "commons.uts", "", "\tT1, #0\n", "ply.test: Differs for commons in hip"},
    {"ply.test", "both.uts", "", "\tT1, #0\n", "ply.test: Differs for both in hip"},
    {"chamfer.test", "G1.org", "Active=0", "Active=1", "chamfer.test: [Chamfer] differs for G1 in hip"},
    {"chamfer.test", "T1.org", "ChamfQty=0", "ChamfQty=2", "chamfer.test: [Chamfer] differs for T1 in hip"},
    {"chamfer.test", "T1.org", "BCR=0\n", "", "chamfer.test: [Chamfer] differs for T1 in hip"},
    {"loadline.test", "G1.org", "Line_No=0", "Line_No=1", "loadline.test: [Hoist] differs for G1 in hip"},
    // The line load H1 reaches the trusses once the project is opened.
    {"loadline.test", "lines/G1.org", "480.00", "480.50", "loadline.test: [Hoist] differs for G1 in lines"},
    {"loadline.test", "lines/T1.org", "Point_No=1", "Point_No=2", "loadline.test: [Hoist] differs for T1 in lines"},
    {"timecase.test", "hip.tc", "", "TimeCase #1\n", "timecase.test: Set of timecases differs in "},
    {"timecase.test", "G1.org", "TC_No=0", "TC_No=1", "timecase.test: [TimeCase] differs for G1 in hip"},
    // The time cases of the hoist load line H1: one per truss it crosses.
    {"timecase.test", "lines/lines.tc", "TimeCase #3\n", "", "timecase.test: Set of timecases differs in "},
    {"timecase.test", "lines/G1.org", "TC_1=3", "TC_1=2", "timecase.test: [TimeCase] differs for G1 in lines"},
    {"timecase.test", "lines/T1.org", "Task_1=1\n[TC_2]", "Task_1=2\n[TC_2]", "timecase.test: TC_1 differs for "},
    {"timecase.test", "lines/T1.org", "2000.00,400.00,500.00,0,H1\nTask_No=1\nTask_1=1\n",
     "2000.00,400.00,500.00,1,H1\nTask_No=1\nTask_1=1\n", "timecase.test: TC_1 differs for "},
    {"timecase.test", "lines/G1.org", "500.00", "250.00", "timecase.test: TC_3 differs for "},
    {"opening.test", "hip.org", "", "Takstol #0, T1\n", "opening.test: Error in "},
    // Its trusses are designed (their exchange files say so), so the bracing
    // runs and its trace is compared.
    {"bracing.test", "braced/braced.org", "", "Takstol #0, T1\n", "bracing.test: Error in "},
};

class TestRunChangedReferenceTest : public TestRunCasesTest,
                                    public ::testing::WithParamInterface<CRChangedReference> {};

TEST_P(TestRunChangedReferenceTest, FailsItsCase) {
  const CRChangedReference& c = GetParam();
  const CString sScript = Path(std::string("model/") + c.pszScript);
  CRTestRun stored(m_host);
  stored.vRunScript(sScript);
  ASSERT_EQ(stored.sGetSummary(), "No errors found");

  const std::string name = std::string("model/") + c.pszFile;
  std::string text = CTempFolder::Read(m_folder / name);
  if (*c.pszFrom == '\0') {
    text += c.pszTo;
  } else {
    const size_t n = text.find(c.pszFrom);
    ASSERT_NE(n, std::string::npos) << c.pszFrom;
    text.replace(n, std::strlen(c.pszFrom), c.pszTo);
  }
  m_folder.Write(name, text);
  CRTestRun changed(m_host);
  changed.vRunScript(sScript);
  ASSERT_EQ(changed.GetErrors().GetSize(), 1) << changed.sGetSummary().str();
  EXPECT_TRUE(changed.GetErrors()[0].str().starts_with(c.pszError)) << changed.GetErrors()[0].str();
}

// A project of the export folder that cannot be opened is passed over
// without an error, and the text it had is gone.
TEST_F(TestRunCasesTest, TheExportPassesOverAProjectItCannotOpen) {
  m_folder.Write("model/export/broken/broken.vgp", "no project");
  m_folder.Write("model/export/broken/broken.vgi", "StartWall 0,0\n");
  CRTestRun run(m_host);
  run.vRunScript(Path("model/export.test"));
  EXPECT_EQ(run.sGetSummary(), "No errors found");
  EXPECT_FALSE(fs::exists(m_folder / "model/export/broken/broken.vgi"));
  EXPECT_TRUE(fs::exists(m_folder / "model/export/hip.vgi"));
}

INSTANTIATE_TEST_SUITE_P(EveryCase, TestRunChangedReferenceTest, ::testing::ValuesIn(kChangedReferences));

}  // namespace
