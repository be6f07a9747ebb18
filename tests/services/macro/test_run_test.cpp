// The regression-test runner: comparisons, scripts, the macro cases, the
// print trace, the XML result and the batch list.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "macro_support.h"
#include "platform/stopwatch.h"
#include "services/macro/test_run.h"
#include "truss/truss.h"

namespace {

namespace fs = std::filesystem;

// The runner's host with its test folder in a temporary folder.
class CRFolderHost : public CRTestRunHost {
 public:
  explicit CRFolderHost(const CTempFolder& folder) : m_sFolder((folder.Path().string() + "/").c_str()) {}
  CString sGetTestFolder() override { return m_sFolder; }
  void vSetStatusText(const CString& s) override { m_asStatus.Add(s); }
  CString m_sFolder;
  CStringArray m_asStatus;
};

// A clock that moves 1.5 s each time it is asked.
CGStopWatch::Stamp StepClock() {
  static int64_t nMillis = 0;
  nMillis += 1500;
  return {nMillis / 1000, static_cast<int16_t>(nMillis % 1000)};
}

class TestRunTest : public ::testing::Test {
 protected:
  TestRunTest() : m_host(m_folder), m_run(m_host) {}
  // The design name of the project's first truss that has one.
  std::string FirstDesignName(const CString& sProject) {
    std::string name;
    if (CVogDoc* pDoc = m_host.pOpenProject(sProject)) {
      if (const CObArray* pAll = pDoc->pGetTrussAr())
        for (CObject* p : *pAll)
          if (auto* t = dynamic_cast<CRTruss*>(p); t && name.empty()) name = t->sGetDesignName().str();
      m_host.vCloseProject(pDoc);
    }
    return name;
  }
  CString Path(const std::string& name) { return (m_folder / name).c_str(); }
  CTempFolder m_folder;
  CRFolderHost m_host;
  CRTestRun m_run;
  CRScriptedMessages m_messages;
};

TEST(TestRunCompareTest, NegativeZerosAreNormalised) {
  struct Case {
    const char* line;
    const char* normal;
  } cases[] = {
      {"x -0.00, y", "x 0.00, y"}, {"-0.00;1", "0.00;1"},   {"a -0.00 b", "a 0.00 b"}, {"end -0.00", "end 0.00"},
      {"-0.0,-0.0", "0.0,0.0"},    {"end -0.0", "end 0.0"}, {"-0.001", "-0.001"},      {"-0.005,", "-0.005,"},
      {"-0.00x", "-0.00x"},        {"x-0.00", "x0.00"},  // only what follows counts
  };
  for (const Case& c : cases) EXPECT_EQ(sNormaliseNegativeZero(c.line).str(), c.normal) << c.line;
}

TEST(TestRunCompareTest, IniValuesMayDifferByOneMinus) {
  struct Case {
    const char* a;
    const char* b;
    bool bSame;
  } cases[] = {
      {"5", "5", true},     {"-5", "5", true}, {"5", "-5", true},     {"1-2", "12", true}, {"-5", "6", false},
      {"5-", "5", false},  // the minus lies beyond the shorter value
      {"12", "123", false}, {"", "-", false},  {"-1.5", "1.5", true}, {"a-b", "ab", true}, {"ab", "a--b", false},
  };
  for (const Case& c : cases) EXPECT_EQ(bSameIniValues(c.a, c.b), c.bSame) << c.a << " / " << c.b;
}

TEST_F(TestRunTest, FilesCompareLineByLine) {
  m_folder.Write("a.txt", "one -0.00,\r\ntwo\n");
  m_folder.Write("b.txt", "one 0.00,\ntwo\n");
  EXPECT_TRUE(m_run.bCompareFiles(Path("a.txt"), Path("b.txt")));
  m_folder.Write("longer.txt", "one 0.00,\ntwo\nthree\n");
  EXPECT_FALSE(m_run.bCompareFiles(Path("b.txt"), Path("longer.txt")));
  EXPECT_FALSE(m_run.bCompareFiles(Path("longer.txt"), Path("b.txt")));
  m_folder.Write("small.txt", "one -0.001,\ntwo\n");
  m_folder.Write("small2.txt", "one 0.001,\ntwo\n");
  EXPECT_FALSE(m_run.bCompareFiles(Path("small.txt"), Path("small2.txt")));
  EXPECT_FALSE(m_run.bHasErrors());
  EXPECT_FALSE(m_run.bCompareFiles(Path("missing.txt"), Path("b.txt")));
  ASSERT_EQ(m_run.GetErrors().GetSize(), 1);
  EXPECT_EQ(m_run.GetErrors()[0], ": Could not open " + Path("missing.txt"));
}

TEST_F(TestRunTest, IniSectionsCompareKeysAndValues) {
  m_folder.Write("one.kbi", "[Geo_VOG]\nA=-5\nB=1-2\n[Other]\nX=1\n");
  m_folder.Write("two.kbi", "[Geo_VOG]\nb=12\na=5\n[Other]\nX=2\n");
  EXPECT_FALSE(m_run.bSectionDiffers(Path("one.kbi"), Path("two.kbi"), "Geo_VOG"));
  EXPECT_TRUE(m_run.bSectionDiffers(Path("one.kbi"), Path("two.kbi"), "Other"));
  m_folder.Write("three.kbi", "[Geo_VOG]\nA=-5\n");
  EXPECT_TRUE(m_run.bSectionDiffers(Path("one.kbi"), Path("three.kbi"), "Geo_VOG"));  // fewer keys
  m_folder.Write("four.kbi", "[Geo_VOG]\nA=-5\nC=12\n");
  EXPECT_TRUE(m_run.bSectionDiffers(Path("one.kbi"), Path("four.kbi"), "Geo_VOG"));  // another key
}

TEST_F(TestRunTest, AScriptWithoutATestFindsNoErrors) {
  m_folder.Write("empty.test", "[Instructions]\n[Files]\nFile1=house.\n");
  m_run.vRunScript(Path("empty.test"));
  EXPECT_FALSE(m_run.bHasErrors());
  EXPECT_EQ(m_run.sGetSummary(), "No errors found");
  EXPECT_EQ(CRTestRun::s_nProjectCount, 0);
  // The flags are back as they were.
  EXPECT_EQ(m_host.nGetTestFlag(kTestFlagRunning), 0);
}

TEST_F(TestRunTest, MacroCasesCompareTheirProjectWithTheReference) {
  m_folder.Write("cases/good.vgt", "StartWall 0,0\nEndWall 1000,0,0,2500\n");
  m_folder.Write("cases/bad.vgt", "LINE 0,0,1,0\nLINE 0,0\x01\n");
  m_folder.Write("cases/drift.vgt", "LINE 0,0,2,0\n");
  m_folder.Write("cases/drift.org", "LineType 0, 1\nLine 0.00,0.00,1.00,0.00\n");
  // The failing case's reference is its error line.
  m_folder.Write("cases/bad.err", "bad.vgt, line 2: is not a text file (byte 0x01)\n");
  // First run: write the reference of the good case from its result.
  m_folder.Write("macros.test", "[Instructions]\nCommand=MacroFile\n[Files]\nDirectory=cases\n");
  m_run.vRunScript(Path("macros.test"));
  EXPECT_EQ(CRTestRun::s_nProjectCount, 3);
  fs::copy_file(m_folder / "cases/good.uts", m_folder / "cases/good.org");
  CRTestRun again(m_host);
  again.vRunScript(Path("macros.test"));
  ASSERT_EQ(again.GetErrors().GetSize(), 1) << again.sGetSummary().str();
  EXPECT_EQ(again.GetErrors()[0], "macros.test: Error in " + Path("cases/drift.vgt"));
  EXPECT_EQ(CTempFolder::Read(m_folder / "cases/bad.uts"), "bad.vgt, line 2: is not a text file (byte 0x01)\n");
  // The good case's result is its project as macro text.
  EXPECT_NE(CTempFolder::Read(m_folder / "cases/good.uts").find("EndWall 1000.00,0.00,0.00,2500.00"),
            std::string::npos);
}

// A case whose lines are skipped or repaired runs; its result lists them as
// comments after the project, so a reference catches a change in either.
TEST_F(TestRunTest, MacroCasesListTheirSkippedLines) {
  m_folder.Write("lenient.vgt", "LINE 0,0,1000mm,0\nLINE 0,0\nNOSUCH 1\n");
  m_folder.Write("lenient.test", "[Instructions]\nCommand=MacroFile\n[Files]\nFile1=lenient.\n");
  m_run.vRunScript(Path("lenient.test"));
  const std::string result = CTempFolder::Read(m_folder / "lenient.uts");
  EXPECT_NE(result.find("Line 0.00,0.00,1000.00,0.00\n"), std::string::npos) << result;
  EXPECT_NE(result.find("; line 1: read as far as it goes: argument 3 \"1000mm\" read as 1000\n"
                        "; line 2: skipped: expects 4 arguments, not 2\n"
                        "; line 3: skipped: no keyword \"NOSUCH\" is known\n"),
            std::string::npos)
      << result;
}

TEST_F(TestRunTest, MacroCasesNamedInTheScript) {
  m_folder.Write("one.vgt", "LINE 0,0,1,0\n");
  m_folder.Write("one.org", "LineType 0, 1\nLine 0.00,0.00,1.00,0.00\n");
  m_folder.Write("named.test", "[Instructions]\nCommand=macrofile\n[Files]\nFile1=one.\nFile2=two.\n");
  m_run.vRunScript(Path("named.test"));
  // The second has no macro file: its run fails and there is no reference to match.
  ASSERT_EQ(m_run.GetErrors().GetSize(), 2) << m_run.sGetSummary().str();
  EXPECT_EQ(m_run.GetErrors()[0], "named.test: Could not open " + Path("two.org"));
  EXPECT_EQ(m_run.GetErrors()[1], "named.test: Error in " + Path("two.vgt"));
}

TEST_F(TestRunTest, ThePrintTraceWritesTheObjectCounts) {
  fs::copy_file(TEGVALD_TEST_DATA "/house_466.vgp", m_folder / "house.vgp");
  // Written by hand from the sample house: 5 walls, 2 wall types, one roof
  // plane, 19 trusses, 3 texts, 2 dimension lines, 7 drawing objects.
  m_folder.Write("house.org",
                 "Walls: 5\nWall types: 2\nRoof planes: 1\nTrusses: 19\nBasic trusses: 0\nTexts: 3\n"
                 "Dimension lines: 2\nBraces: 0\nOpenings: 0\nDrawing objects: 7\n");
  m_folder.Write("trace.test", "[Instructions]\nTestPrint=5\n[Files]\nFile1=house.\nFile2=nothere.\n");
  m_run.vRunScript(Path("trace.test"));
  ASSERT_EQ(m_run.GetErrors().GetSize(), 1) << m_run.sGetSummary().str();
  EXPECT_EQ(m_run.GetErrors()[0], "trace.test: Could not open " + Path("nothere.vgp"));
  EXPECT_EQ(CRTestRun::s_nProjectCount, 2);
  // The trusses' trace (item 27) is written and compared with the same
  // reference: the counts are not what it writes.
  m_folder.Write("items.test", "[Instructions]\nTestPrint=27\n[Files]\nFile1=house.\n");
  CRTestRun items(m_host);
  items.vRunScript(Path("items.test"));
  ASSERT_EQ(items.GetErrors().GetSize(), 1) << items.sGetSummary().str();
  EXPECT_EQ(items.GetErrors()[0], "items.test: Error in " + Path("house.vgp"));
  EXPECT_TRUE(fs::exists(m_folder / "house.uts")) << "the trace file is written, empty without braces";
}

// The point tests run on the project: without points in its test file there
// is nothing to look up. An unknown word does nothing.
TEST_F(TestRunTest, PointTestsWithoutPointsAndUnknownWordsFindNothing) {
  fs::copy_file(TEGVALD_TEST_DATA "/house_466.vgp", m_folder / "house.vgp");
  m_folder.Write("section.test", "[Instructions]\nCommand=SECTION\n[Files]\nFile1=house.\n");
  m_run.vRunScript(Path("section.test"));
  EXPECT_FALSE(m_run.bHasErrors()) << m_run.sGetSummary().str();
  m_folder.Write("other.test", "[Instructions]\nCommand=whatever\n[Files]\nFile1=house.\n");
  CRTestRun other(m_host);
  other.vRunScript(Path("other.test"));
  EXPECT_FALSE(other.bHasErrors());
}

// The exchange-file tests write each named truss's exchange file and compare
// one section with the stored one beside it (extension "org").
TEST_F(TestRunTest, TheChamferTestComparesTheNamedTrussesSection) {
  fs::copy_file(TEGVALD_TEST_DATA "/house_466.vgp", m_folder / "house.vgp");
  const std::string variant = FirstDesignName(Path("house.vgp"));
  ASSERT_FALSE(variant.empty());
  m_folder.Write("house.chf", "[List]\nA=" + variant + "\nB=NOSUCH\n");
  m_folder.Write("chamfer.test", "[Instructions]\nCommand=chamfer\n[Files]\nFile1=house.\n");
  // No reference yet: the written section differs from nothing.
  m_run.vRunScript(Path("chamfer.test"));
  ASSERT_EQ(m_run.GetErrors().GetSize(), 2) << m_run.sGetSummary().str();
  EXPECT_EQ(m_run.GetErrors()[0], "chamfer.test: [Chamfer] differs for " + variant + " in house");
  EXPECT_EQ(m_run.GetErrors()[1], "chamfer.test: No truss named NOSUCH");
  ASSERT_TRUE(fs::exists(m_folder / (variant + ".kbi"))) << "the truss's exchange file is written";

  // A reference holding the written section passes; one value changed fails.
  const std::string written = CTempFolder::Read(m_folder / (variant + ".kbi"));
  ASSERT_NE(written.find("[Chamfer]"), std::string::npos) << written;
  m_folder.Write(variant + ".org", written);
  m_folder.Write("house.chf", "[List]\nA=" + variant + "\n");
  CRTestRun same(m_host);
  same.vRunScript(Path("chamfer.test"));
  EXPECT_FALSE(same.bHasErrors()) << same.sGetSummary().str();
  std::string changed = written;
  const size_t at = changed.find("[Chamfer]");
  changed.insert(changed.find('\n', at) + 1, "Extra=1\n");
  m_folder.Write(variant + ".org", changed);
  CRTestRun differs(m_host);
  differs.vRunScript(Path("chamfer.test"));
  ASSERT_EQ(differs.GetErrors().GetSize(), 1);
  EXPECT_EQ(differs.GetErrors()[0], "chamfer.test: [Chamfer] differs for " + variant + " in house");
}

// Openings are made from the lines of the project's ".op" file, square to the
// roof surface under them, and the trusses' trace is compared afterwards.
TEST_F(TestRunTest, TheOpeningTestMakesTheListedOpenings) {
  fs::copy_file(TEGVALD_TEST_DATA "/house_466.vgp", m_folder / "house.vgp");
  m_folder.Write("opening.test", "[Instructions]\nCommand=opening\n[Files]\nFile1=house.\n");
  m_run.vRunScript(Path("opening.test"));
  ASSERT_EQ(m_run.GetErrors().GetSize(), 1);
  EXPECT_EQ(m_run.GetErrors()[0], "opening.test: No openings in: " + Path("house.op"));

  m_folder.Write("house.op", "[Opening]\nOpen1=1000,1000,1600,1800\nOpen2=1,2,3\n");
  CRTestRun run(m_host);
  CVogDoc* pDoc = m_host.pOpenProject(Path("house.vgp"));
  ASSERT_NE(pDoc, nullptr);
  const int nBefore = pDoc->m_pData->m_Openings.GetSize();
  run.vRunTestOnDocument(*pDoc, "opening");
  EXPECT_EQ(pDoc->m_pData->m_Openings.GetSize(), nBefore + 1);
  ASSERT_EQ(run.GetErrors().GetSize(), 3) << run.sGetSummary().str();
  EXPECT_EQ(run.GetErrors()[0], "house: Could not create opening: 1,2,3");
  EXPECT_EQ(run.GetErrors()[1], "house: Could not open " + Path("house.org")) << "no reference stored";
  EXPECT_EQ(run.GetErrors()[2], "house: Error in " + Path("house.vgp"));
  m_host.vCloseProject(pDoc);
}

// The ply test selects the trusses of each listed line and compares the
// trace of what they carry with the reference named by the key.
TEST_F(TestRunTest, ThePlyTestComparesEachLinesTrace) {
  fs::copy_file(TEGVALD_TEST_DATA "/house_466.vgp", m_folder / "house.vgp");
  m_folder.Write("house.ply", "[List]\nfirst=" + FirstDesignName(Path("house.vgp")) + "\nempty=\n");
  m_folder.Write("ply.test", "[Instructions]\nCommand=ply\n[Files]\nFile1=house.\n");
  m_run.vRunScript(Path("ply.test"));
  ASSERT_EQ(m_run.GetErrors().GetSize(), 2) << m_run.sGetSummary().str();
  EXPECT_EQ(m_run.GetErrors()[0], "ply.test: Could not open " + Path("first.uts"));
  EXPECT_EQ(m_run.GetErrors()[1], "ply.test: Differs for first in house");
  // The trace written for the line becomes its reference: the next run passes.
  fs::copy_file(m_folder / "house.uts", m_folder / "first.uts");
  CRTestRun again(m_host);
  again.vRunScript(Path("ply.test"));
  EXPECT_FALSE(again.bHasErrors()) << again.sGetSummary().str();
}

TEST_F(TestRunTest, ExportWritesEveryProjectOfTheTreeAsText) {
  fs::create_directories(m_folder / "projects/deeper");
  fs::copy_file(TEGVALD_TEST_DATA "/house_466.vgp", m_folder / "projects/deeper/house.vgp");
  m_folder.Write("projects/broken.vgp", "not a project");
  m_folder.Write("export.test", "[Instructions]\nCommand=export\n[Files]\nDirectory=projects\n");
  m_run.vRunScript(Path("export.test"));
  EXPECT_FALSE(m_run.bHasErrors());  // a project that cannot be opened is skipped
  EXPECT_NE(CTempFolder::Read(m_folder / "projects/deeper/house.vgi").find("StartCombinedRoof"), std::string::npos);
}

TEST_F(TestRunTest, NestedScriptsShareOneTimerAndStopAtTheirDepth) {
  const CGStopWatch::Clock previous = CGStopWatch::SetClock(&StepClock);
  m_folder.Write("inner.test", "[Instructions]\nCommand=macrofile\n[Files]\nFile1=missing.\n");
  m_folder.Write("outer.test", "[Instructions]\nCommand=recursion\n[Recursion]\nFile1=inner.test\nFile2=inner.test\n");
  m_run.vRunScript(Path("outer.test"));
  // One status line: only the outermost timer reports, for both projects.
  ASSERT_EQ(m_host.m_asStatus.GetSize(), 1);
  EXPECT_EQ(m_host.m_asStatus[0], "2 projects in 00:01:500\n");
  EXPECT_EQ(CRTestRun::s_sRunningTime, "00:01:500");
  // Errors of the nested scripts carry their own names.
  EXPECT_EQ(m_run.GetErrors()[0].Left(11), "inner.test:");
  // A chain of different scripts stops at the depth limit.
  for (int i = 0; i < 20; ++i)
    m_folder.Write("chain" + std::to_string(i) + ".test",
                   "[Instructions]\nCommand=recursion\n[Recursion]\nFile1=chain" + std::to_string(i + 1) + ".test\n");
  CRTestRun chain(m_host);
  chain.vRunScript(Path("chain0.test"));
  ASSERT_EQ(chain.GetErrors().GetSize(), 1);
  EXPECT_NE(chain.GetErrors()[0].Find("nested deeper than 16"), -1);
  EXPECT_NE(chain.GetErrors()[0].Find("chain16.test is not run"), -1);
  CGStopWatch::SetClock(previous);
}

// The host of a run that counts the scripts started (each keeps the running
// flag it finds, to put it back) and stops a run that has got out of hand.
class CRCountingHost : public CRFolderHost {
 public:
  using CRFolderHost::CRFolderHost;
  int nGetTestFlag(int n) override {
    if (n == kTestFlagRunning && ++m_nRuns > kMaxScriptRuns + 1)
      throw std::runtime_error("the scripts ran without end");
    return CRFolderHost::nGetTestFlag(n);
  }
  int m_nRuns = 0;
};

TEST_F(TestRunTest, ScriptsNamingEachOtherRunBoundedly) {
  // The script keys: "self" names itself four times, "ping" and "pong" each
  // other through a relative step, "twice" names "leaf" twice (no circle),
  // and "fan<n>" names "fan<n+1>" four times, 4^12 scripts without a circle.
  m_folder.Write("self.test",
                 "[Instructions]\nCommand=recursion\n[Recursion]\nFile1=self.test\nFile2=self.test\n"
                 "File3=./self.test\nFile4=self.test\n");
  m_folder.Write("ping.test", "[Instructions]\nCommand=recursion\n[Recursion]\nFile1=sub/pong.test\n");
  m_folder.Write("sub/pong.test", "[Instructions]\nCommand=recursion\n[Recursion]\nFile1=sub/../ping.test\n");
  m_folder.Write("leaf.test", "[Instructions]\n");
  m_folder.Write("twice.test", "[Instructions]\nCommand=recursion\n[Recursion]\nFile1=leaf.test\nFile2=leaf.test\n");
  for (int i = 0; i < 12; ++i) {
    std::string s = "[Instructions]\nCommand=recursion\n[Recursion]\n";
    for (int k = 1; k <= 4; ++k) s += "File" + std::to_string(k) + "=fan" + std::to_string(i + 1) + ".test\n";
    m_folder.Write("fan" + std::to_string(i) + ".test", s);
  }
  m_folder.Write("fan12.test", "[Instructions]\n");
  struct Case {
    const char* pszScript;
    int nRuns;
    std::vector<std::string> errors;  // each a piece of one error line, in order
  };
  const std::string circle = "is already running (the scripts name each other in a circle): it is not run again";
  const Case cases[] = {
      {"self.test", 1, {"self.test: " + (m_folder / "self.test") + " " + circle, circle, circle, circle}},
      {"ping.test", 2, {"pong.test: " + (m_folder / "sub/../ping.test") + " " + circle}},
      {"twice.test", 3, {}},
      {"fan0.test",
       kMaxScriptRuns,
       {"fan10.test: More than 1000 scripts in one run: " + (m_folder / "fan11.test") +
        " and the scripts after it are not run"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszScript);
    CRCountingHost host(m_folder);
    CRTestRun run(host);
    run.vRunScript(Path(c.pszScript));
    EXPECT_EQ(host.m_nRuns, c.nRuns);
    // The flags the run raised are down again.
    EXPECT_EQ(host.CRFolderHost::nGetTestFlag(kTestFlagRunning), 0);
    ASSERT_EQ(run.GetErrors().GetSize(), static_cast<int>(c.errors.size())) << run.sGetSummary().str();
    for (size_t i = 0; i < c.errors.size(); ++i)
      EXPECT_NE(run.GetErrors()[static_cast<int>(i)].Find(c.errors[i].c_str()), -1)
          << run.GetErrors()[static_cast<int>(i)].str();
  }
}

TEST_F(TestRunTest, TheXmlResultListsTheFailures) {
  const CGStopWatch::Clock previous = CGStopWatch::SetClock(&StepClock);
  m_folder.Write("one.test", "[Instructions]\nCommand=macrofile\n[Files]\nFile1=gone.\n");
  m_run.vRunScript(Path("one.test"));
  CGStopWatch::SetClock(previous);
  ASSERT_TRUE(m_run.bWriteXml(Path("result.xml")));
  EXPECT_EQ(CTempFolder::Read(m_folder / "result.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Result>\n"
            "<FailedTest>one.test: Could not open " +
                (m_folder / "gone.org") +
                "</FailedTest>\n"
                "<FailedTest>one.test: Error in " +
                (m_folder / "gone.vgt") +
                "</FailedTest>\n"
                "<ProjectsTested>1</ProjectsTested>\n<RunningTime>00:01:500</RunningTime>\n</Result>\n");
  EXPECT_FALSE(m_run.bWriteXml(Path("no/such/folder/result.xml")));
}

TEST(TestBatchTest, ProjectsOfTheFolderTreeInOrder) {
  CTempFolder folder;
  folder.Write("b.vgp", "");
  folder.Write("sub/a.vgp", "");
  folder.Write("sub/c.VGP", "");
  folder.Write("notes.txt", "");
  CRTestBatch batch;
  ASSERT_TRUE(batch.bCollect((folder.Path().string()).c_str()));
  ASSERT_EQ(batch.asProjects.GetSize(), 3);
  CString s;
  ASSERT_TRUE(batch.bTakeNext(s));
  EXPECT_EQ(s.str(), (folder / "b.vgp"));
  ASSERT_TRUE(batch.bTakeNext(s));
  ASSERT_TRUE(batch.bTakeNext(s));
  EXPECT_FALSE(batch.bTakeNext(s));
  CTempFolder empty;
  EXPECT_FALSE(batch.bCollect(empty.Path().string().c_str()));
}

}  // namespace
