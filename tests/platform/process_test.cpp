/*
 * Runs real programs through bRunProcess, which waits and fills a CRProcessStatus, and
 * bStartProcess, which returns while the program still runs. Each test gets its own temporary
 * folder, removed afterwards, and the programs leave files there that show which arguments and
 * working folder reached them. The shell serves only as a convenient program to start, so quoting
 * and metacharacters in arguments and folder names must come through untouched.
 */
#include "platform/process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

CStringArray Args(std::initializer_list<const char*> args) {
  CStringArray ar;
  for (const char* psz : args) ar.Add(psz);
  return ar;
}

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tegvald-proc-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer itself, so the string must be writable, and m_dir
    // may copy it only afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // A program (the shell with a fixed script) that writes each argument it gets
  // as "[arg]" on a line of its own into the file named by its first argument.
  static constexpr const char* kEchoArgs = "out=$1; shift; for a; do printf '[%s]\\n' \"$a\"; done > \"$out\"";

  fs::path m_dir;
};

TEST_F(ProcessTest, ArgumentsArriveVerbatimWithoutAShell) {
  const fs::path out = m_dir / "args.txt";
  const fs::path marker = m_dir / "injected";
  const std::string sInject = "x; touch '" + marker.string() + "'";
  // After "-c" and the script, "sh" becomes $0. The output path added next is therefore $1, which
  // the script shifts away before printing the rest.
  CStringArray args = Args({"-c", kEchoArgs, "sh"});
  args.Add(CString(out.string()));
  for (const char* psz : {"two words", "say \"hi\"", "it's", "$HOME", "*", "", "Größe"}) args.Add(psz);
  args.Add(CString(sInject));

  CRProcessStatus status;
  ASSERT_TRUE(bRunProcess("/bin/sh", args, CString(), status)) << status.sError.c_str();
  EXPECT_EQ(status.nExitCode, 0);
  EXPECT_EQ(sReadFile(out), "[two words]\n[say \"hi\"]\n[it's]\n[$HOME]\n[*]\n[]\n[Größe]\n[" + sInject + "]\n");
  // The marker would appear only if some shell had parsed the last argument and run its touch.
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ProcessTest, ProgramWithoutSlashIsFoundInPath) {
  CRProcessStatus status;
  // Through a shell "true a; false" would fail.
  ASSERT_TRUE(bRunProcess("true", Args({"a; false"}), CString(), status)) << status.sError.c_str();
  EXPECT_EQ(status.nExitCode, 0);
}

TEST_F(ProcessTest, WaitedRunGivesTheExitCodeOrTheSignal) {
  CRProcessStatus status;
  ASSERT_TRUE(bRunProcess("/bin/sh", Args({"-c", "exit 7"}), CString(), status));
  EXPECT_EQ(status.nExitCode, 7);
  EXPECT_EQ(status.nSignal, 0);
  // $$ is the shell's own process id, so it dies by the signal and leaves no exit code: -1 and
  // SIGTERM, against 7 and 0 above.
  ASSERT_TRUE(bRunProcess("/bin/sh", Args({"-c", "kill -TERM $$"}), CString(), status));
  EXPECT_EQ(status.nExitCode, -1);
  EXPECT_EQ(status.nSignal, SIGTERM);
}

TEST_F(ProcessTest, RunsInTheGivenFolder) {
  const fs::path folder = m_dir / "work folder; x";
  fs::create_directory(folder);
  CRProcessStatus status;
  ASSERT_TRUE(bRunProcess("/bin/sh", Args({"-c", "pwd > here.txt"}), CString(folder.string()), status));
  // The temporary folder may lie behind a symbolic link, hence the comparison with the resolved
  // path.
  EXPECT_EQ(sReadFile(folder / "here.txt"), fs::canonical(folder).string() + "\n");
}

TEST_F(ProcessTest, MissingProgramOrFolderFailsClearly) {
  struct Case {
    CString sProgram;
    CString sFolder;
    int nError;
    const char* pszNamed;
  };
  // Must outlive the table, which keeps a pointer into its text.
  const CString sMissingFolder((m_dir / "missing").string());
  const Case cases[] = {
      {"/no/such/program", CString(), ENOENT, "/no/such/program"},
      {"no-such-program-tegvald", CString(), ENOENT, "no-such-program-tegvald"},
      {CString(m_dir.string()), CString(), EACCES, m_dir.c_str()},  // a folder is no program
      {"/bin/sh", sMissingFolder, ENOENT, sMissingFolder.c_str()},
      {"", CString(), ENOENT, "No program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sProgram.c_str());
    CRProcessStatus status;
    EXPECT_FALSE(bRunProcess(c.sProgram, Args({}), c.sFolder, status));
    EXPECT_EQ(status.nError, c.nError);
    EXPECT_NE(status.sError.Find(c.pszNamed), -1) << status.sError.c_str();

    // A fresh status, so that the error of the waited run cannot satisfy this check.
    CRProcessStatus started;
    EXPECT_FALSE(bStartProcess(c.sProgram, Args({}), c.sFolder, &started));
    EXPECT_EQ(started.nError, c.nError);
  }
}

TEST_F(ProcessTest, StartedProgramRunsOnWithoutBeingWaitedFor) {
  const fs::path out = m_dir / "late.txt";
  const fs::path go = m_dir / "go";
  // The program waits for a file that is only made after the start returned.
  const CString sScript =
      CString::Formatted("while [ ! -e '%s' ]; do sleep 0.01; done; echo done > '%s'", go.c_str(), out.c_str());
  ASSERT_TRUE(bStartProcess("/bin/sh", Args({"-c", sScript.c_str()})));
  EXPECT_FALSE(fs::exists(out));
  std::ofstream(go) << "";
  // Waits at most about 5 s (500 times 10 ms). It compares the content because the redirection
  // creates the file before echo fills it.
  for (int i = 0; i < 500 && sReadFile(out) != "done\n"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(sReadFile(out), "done\n");
}

}  // namespace
