// The start of the program against settings and surroundings it cannot use: a
// stale $TMPDIR, an INI named by the command line or the setup INI that is a
// folder or a pipe. The program says so and starts with the defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/single_instance.h"
#include "app_fixture.h"
#include "platform/reports.h"

namespace {

namespace fs = std::filesystem;

class CCapturedReports : public CGPlatformReports {
 public:
  void vReport(const CString& sLine) override { lines.push_back(sLine.str()); }
  std::vector<std::string> lines;
};

struct CRRun {
  int nStatus = -1;
  std::string output;
};

// Runs the program with its standard error; a program that hangs is ended after a minute.
CRRun RunProgram(const std::string& args) {
  const std::string command = "timeout -s KILL 60 " TEGVALD_PROGRAM " " + args + " 2>&1";
  CRRun run;
  FILE* pPipe = popen(command.c_str(), "r");
  if (!pPipe) return run;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pPipe)) run.output += buffer;
  run.nStatus = pclose(pPipe);
  return run;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

class HostileStartTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    vForgetPlatformReports();
    // A file that is no package ends the start at once, after everything before it ran.
    m_sNoPackage = m_folder.Write("house.vgp", "not a package");
  }
  void TearDown() override {
    vForgetPlatformReports();
    ProgramTest::TearDown();
  }
  std::string m_sNoPackage;
};

TEST_F(HostileStartTest, AnIniThatIsAFolderOrAPipeIsReportedAndTheStartGoesOn) {
  const std::string folder = m_folder / "settings.d";
  fs::create_directories(folder);
  const std::string fifo = m_folder / "pipe.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string setupIni;  // the setup INI's text, empty for none
    std::string flags;
    const char* told;
  };
  const Case cases[] = {
      {"-vogini names a folder", "", "-vogini=" + Quoted(folder), "is a folder"},
      {"-vogini names a pipe", "", "-vogini=" + Quoted(fifo), "not a regular file"},
      {"the setup INI names a pipe", "[TEGVALD]\nINI=" + fifo + "\n", "", "not a regular file"},
      {"the setup INI names a folder", "[TEGVALD]\nINI=" + folder + "\n", "", "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(m_folder / "ZuzUdezuvSetup.ini");
    if (!c.setupIni.empty()) m_folder.Write("ZuzUdezuvSetup.ini", c.setupIni);
    const CRRun run = RunProgram(c.flags + " " + Quoted(m_sNoPackage));
    // A file that is no package ends the start without a failure, as a hand-over does.
    ASSERT_TRUE(WIFEXITED(run.nStatus)) << "ended by a signal: " << run.output;
    EXPECT_EQ(WEXITSTATUS(run.nStatus), 0) << "the start ran to the file that is no package: " << run.output;
    EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
  }
  EXPECT_TRUE(fs::is_directory(folder)) << "nothing written in its place";
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// Without a private runtime folder the single-instance channel goes under the
// temporary folder. A file that is no package ends the start right after the
// channel was made (or after the file went to an instance already running):
// either way the start came through the stale folder.
TEST_F(HostileStartTest, AStaleTmpdirStartsTheProgramAllTheSame) {
  const std::string file = m_folder.Write("not-a-folder", "x");
  struct Case {
    const char* name;
    std::string tmpdir;
  };
  const Case cases[] = {
      {"a missing folder", m_folder / "gone"},
      {"a file", file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    CScopedEnv tmp("TMPDIR", c.tmpdir.c_str());
    const CRRun run = RunProgram(Quoted(m_sNoPackage));
    ASSERT_TRUE(WIFEXITED(run.nStatus)) << "ended by a signal: " << run.output;
    EXPECT_EQ(WEXITSTATUS(run.nStatus), 0) << run.output;
    EXPECT_NE(run.output.find("/tmp is used instead"), std::string::npos) << run.output;
  }
}

// Without a private runtime folder the single-instance folder lies under the
// temporary folder: a stale $TMPDIR falls back to /tmp instead of ending the start.
TEST_F(HostileStartTest, TheInstanceFolderSurvivesAStaleTmpdir) {
  CCapturedReports reports;
  const TRServiceScope<CGPlatformReports> scope(&reports);
  const std::string file = m_folder.Write("not-a-folder", "x");
  fs::create_directories(m_folder / "open-runtime");
  chmod((m_folder / "open-runtime").c_str(), 0755);
  struct Case {
    const char* name;
    std::string runtime;  // empty: unset
    std::string tmpdir;
  };
  const Case cases[] = {
      {"no runtime folder, a missing temporary folder", "", m_folder / "gone"},
      {"no runtime folder, a file as temporary folder", "", file},
      {"a runtime folder others may enter, a missing temporary folder", m_folder / "open-runtime", m_folder / "gone2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports.lines.clear();
    CScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime.empty() ? nullptr : c.runtime.c_str());
    CScopedEnv tmp("TMPDIR", c.tmpdir.c_str());
    CString sFolder;
    EXPECT_NO_THROW(sFolder = sGetInstanceFolder());
    if (!sFolder.IsEmpty()) {
      EXPECT_EQ(sFolder.str(), "/tmp/tegvald-" + std::to_string(geteuid()));
    }
    std::string all;
    for (const std::string& line : reports.lines) all += line + "\n";
    EXPECT_NE(all.find("/tmp is used instead"), std::string::npos) << all;
    if (!c.runtime.empty()) {
      EXPECT_NE(all.find("no private folder of this user"), std::string::npos) << all;
    }
  }
}

}  // namespace
