// The crash log: a child process that crashes on purpose leaves a crash entry
// with the recent events; exception entries; logs that cannot be written;
// system error texts.
#include "platform/crash_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/event_history.h"

namespace {

namespace fs = std::filesystem;

class CrashLog : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("crash_log_" + std::to_string(getpid()));
    fs::create_directories(m_folder);
    vInitCrashLog("2011.2.1", CString((m_folder.string() + "/").c_str()));
    GetEventHistory().vRemoveAll();
  }
  void TearDown() override {
    GetEventHistory().vRemoveAll();
    fs::remove_all(m_folder);
  }
  std::string Log() const {
    std::ifstream in(m_folder / "zuzudezuv.log", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path m_folder;
};

// A write through a null pointer, hidden from the optimiser and the sanitizers.
__attribute__((noinline, no_sanitize("undefined", "address"))) void vCrash(int* volatile* ppTarget) { **ppTarget = 42; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif
#else
constexpr bool kUnderSanitizer = false;
#endif

TEST_F(CrashLog, AChildThatCrashesLeavesAnEntryWithItsLastEvents) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    vInstallCrashFilter();
    for (int i = 1; i <= 31; ++i) vAddCommandEvent("c", static_cast<unsigned long>(i), 0);
    vAddTextEvent("Open project");
    vAddKeyEvent('A');
    int* volatile pNull = nullptr;
    vCrash(&pNull);
    _exit(0);  // not reached
  }
  int nStatus = 0;
  ASSERT_EQ(pid, waitpid(pid, &nStatus, 0));
  // The signal still ends the child as it would have without the log: by the
  // signal, or through the sanitizer's own report when one runs (which ends
  // in an abort when the sanitizer is told to abort on errors).
  if (WIFSIGNALED(nStatus))
    EXPECT_TRUE(WTERMSIG(nStatus) == SIGSEGV || (kUnderSanitizer && WTERMSIG(nStatus) == SIGABRT))
        << "ended by signal " << WTERMSIG(nStatus);
  else
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) != 0);
  const std::string log = Log();
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(^\d\d/\d\d/\d{4}, \d\d:\d\d;   Ver: 2011\.2\.1;   Code: b\n)")))
      << log;
  EXPECT_NE(std::string::npos, log.find("\nAddress: 0x0\n")) << log;
  EXPECT_NE(std::string::npos, log.find("\nStack:\n")) << log;
  // The 30 newest events, oldest first: commands 4 to 31, the text, the key.
  const size_t nFirst = log.find("WM_COMMAND: 4, 0;  0. c\n");
  ASSERT_NE(std::string::npos, nFirst) << log;
  EXPECT_EQ(std::string::npos, log.find("WM_COMMAND: 3, 0;"));
  EXPECT_NE(std::string::npos, log.find("WM_COMMAND: 31, 0;  0. c\nOpen project\nA (65)\n", nFirst));
  EXPECT_EQ('\n', log.back());
}

TEST_F(CrashLog, ExceptionEntriesAppendAndEndWithTheHistory) {
  vAddTextEvent("Save");
  vLogException("Disk full", "\tError while saving project.\n");
  vLogException(CString(std::string(200, 'x').c_str()), "");
  const std::string log = Log();
  EXPECT_TRUE(std::regex_search(
      log,
      std::regex(
          R"(^\d\d/\d\d/\d{4}, \d\d:\d\d;   Ver: 2011\.2\.1;   Exception: Disk full\n\tError while saving project\.\nSave\n)")))
      << log;
  // The message is cut to 119 characters.
  EXPECT_NE(std::string::npos, log.find("Exception: " + std::string(119, 'x') + "\nSave\n"));
}

TEST_F(CrashLog, ReadOnlyOrUnreachableLogsAreLeftAlone) {
  const fs::path path = m_folder / "zuzudezuv.log";
  std::ofstream(path) << "old\n";
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  vLogException("E", "text\n");
  EXPECT_EQ("old\n", Log());
  fs::permissions(path, fs::perms::owner_all);
  // A root folder that does not exist: nothing is written, nothing fails.
  vInitCrashLog("2011.2.1", CString((m_folder.string() + "/missing/").c_str()));
  vLogException("E", "text\n");
  EXPECT_FALSE(fs::exists(m_folder / "missing"));
}

TEST_F(CrashLog, InstallationsNestAndPutThePreviousHandlerBack) {
  struct sigaction before {};
  sigaction(SIGSEGV, nullptr, &before);
  vInstallCrashFilter();
  vInstallCrashFilter();
  vRestoreCrashFilter();
  struct sigaction during {};
  sigaction(SIGSEGV, nullptr, &during);
  EXPECT_NE(before.sa_sigaction, during.sa_sigaction);
  vRestoreCrashFilter();
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(before.sa_sigaction, after.sa_sigaction);
}

TEST(SysError, KnownAndUnknownCodes) {
  EXPECT_STREQ("No such file or directory", CGSysError(ENOENT).m_sText.c_str());
  EXPECT_STREQ("Error 987654 occurred (no further info)", CGSysError(987654).m_sText.c_str());
  errno = EACCES;
  const CGSysError last;
  EXPECT_EQ(EACCES, last.m_nError);
}

}  // namespace
