#include "util/log.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void vWriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A registered main-frame log record writing into a fresh temporary folder.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tegvald-log-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
    m_logFile = m_dir / "trace.log";
    m_settings.m_nLogTarget = kLogTargetFile;
    m_settings.m_nLogLevel = kLogLevelMiddle;
    m_settings.m_sLogFile = CString(m_logFile.string());
    vSetMainFrameLog(&m_settings);
  }
  void TearDown() override {
    vSetMainFrameLog(nullptr);
    fs::remove_all(m_dir);
  }

  fs::path m_dir;
  fs::path m_logFile;
  CRLogSettings m_settings;
};

TEST_F(LogTest, LevelDecidesWhetherALineIsWritten) {
  vWriteLog(kLogLevelLow, "detail");
  vWriteLog(kLogLevelHigh, "first");
  vWriteLog(kLogLevelMiddle, "second");
  EXPECT_EQ(sReadFile(m_logFile), "first\nsecond\n");
}

TEST_F(LogTest, TargetsOtherThanFileAndDebuggerWriteNothing) {
  for (const int nTarget : {kLogTargetOff, kLogTargetTraceWindow, kLogTargetPrinter}) {
    SCOPED_TRACE(nTarget);
    m_settings.m_nLogTarget = nTarget;
    testing::internal::CaptureStderr();
    vWriteLog(kLogLevelHigh, "line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(m_logFile));
  }
}

TEST_F(LogTest, DebuggerTargetWritesToStandardError) {
  m_settings.m_nLogTarget = kLogTargetDebugger;
  testing::internal::CaptureStderr();
  vWriteLog(kLogLevelHigh, "to the debugger");
  vWriteLog(kLogLevelLow, "too detailed");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "to the debugger\n");
  EXPECT_FALSE(fs::exists(m_logFile));
}

TEST_F(LogTest, FirstLineCreatesTheFileAndLaterLinesAppend) {
  ASSERT_FALSE(fs::exists(m_logFile));
  vWriteLog(kLogLevelHigh, "a");
  EXPECT_EQ(sReadFile(m_logFile), "a\n");
  vWriteFile(m_logFile, "kept\n");
  vWriteLog(kLogLevelHigh, "Größe b");
  EXPECT_EQ(sReadFile(m_logFile), "kept\nGröße b\n");
}

TEST_F(LogTest, LinesAreDroppedWithoutMainFrame) {
  vSetMainFrameLog(nullptr);
  vWriteLog(kLogLevelHigh, "at start-up");
  EXPECT_FALSE(fs::exists(m_logFile));
}

// A record destroyed while registered (a test that installs one on its stack
// and leaves early) must not be read afterwards: the next line once went to a
// file named by whatever memory held the old path.
TEST_F(LogTest, ARecordDestroyedWhileRegisteredIsNoLongerRead) {
  const fs::path dying = m_dir / "dying.log";
  {
    CRLogSettings copy = m_settings;
    copy.m_sLogFile = CString((m_dir / "copy.log").string());
  }
  EXPECT_EQ(pGetMainFrameLog(), &m_settings) << "a copy going away leaves the registered record alone";
  { CRLogSettings unregistered; }
  EXPECT_EQ(pGetMainFrameLog(), &m_settings);

  {
    CRLogSettings onStack = m_settings;
    onStack.m_sLogFile = CString(dying.string());
    vSetMainFrameLog(&onStack);
    vWriteLog(kLogLevelHigh, "while it lives");
  }  // left without unregistering
  ASSERT_EQ(pGetMainFrameLog(), nullptr) << "the log still points into a dead stack frame";

  auto pOnHeap = std::make_unique<CRLogSettings>(m_settings);
  pOnHeap->m_sLogFile = CString(dying.string());
  vSetMainFrameLog(pOnHeap.get());
  pOnHeap.reset();
  ASSERT_EQ(pGetMainFrameLog(), nullptr) << "the log still points at a freed record";

  vWriteLog(kLogLevelHigh, "after it died");
  EXPECT_EQ(sReadFile(dying), "while it lives\n");
  EXPECT_FALSE(fs::exists(m_logFile));
}

TEST_F(LogTest, SettingsChangedByTheMainFrameTakeEffectAtOnce) {
  m_settings.m_nLogLevel = kLogLevelHigh;
  vWriteLog(kLogLevelLow, "dropped");
  m_settings.m_nLogLevel = kLogLevelLow;
  vWriteLog(kLogLevelLow, "written");
  EXPECT_EQ(sReadFile(m_logFile), "written\n");
}

TEST_F(LogTest, FileHeldByAnotherProgramDropsTheLineWithoutWaiting) {
  vWriteFile(m_logFile, "");
  const int fd = ::open(m_logFile.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  vWriteLog(kLogLevelHigh, "dropped");
  ::close(fd);
  vWriteLog(kLogLevelHigh, "written");
  EXPECT_EQ(sReadFile(m_logFile), "written\n");
}

TEST_F(LogTest, UnwritableLogFileDropsTheLineSilently) {
  m_settings.m_sLogFile = CString((m_dir / "missing" / "trace.log").string());
  vWriteLog(kLogLevelHigh, "dropped");
  EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

TEST_F(LogTest, CaptureDivertsFileLinesAndReplacesItsFile) {
  const fs::path capture = m_dir / "house.uts";
  vWriteFile(capture, "an older and much longer result file\n");
  vWriteLog(kLogLevelHigh, "before");
  {
    CRLogCapture cap(CString(capture.string()));
    vWriteLog(kLogLevelHigh, "one");
    vWriteLog(kLogLevelLow, "refused");
    vWriteLog(kLogLevelMiddle, "two");
    EXPECT_EQ(sReadFile(m_logFile), "before\n");
  }
  EXPECT_EQ(sReadFile(capture), "one\ntwo\n");
  vWriteLog(kLogLevelHigh, "after");
  EXPECT_EQ(sReadFile(m_logFile), "before\nafter\n");
}

TEST_F(LogTest, NextCaptureStartsWithAnEmptyList) {
  const fs::path first = m_dir / "first.uts";
  const fs::path second = m_dir / "second.uts";
  {
    CRLogCapture cap(CString(first.string()));
    vWriteLog(kLogLevelHigh, "run 1");
  }
  {
    CRLogCapture cap(CString(second.string()));
    vWriteLog(kLogLevelHigh, "run 2");
  }
  EXPECT_EQ(sReadFile(first), "run 1\n");
  EXPECT_EQ(sReadFile(second), "run 2\n");
}

TEST_F(LogTest, CaptureFileThatCannotBeCreatedEndsTheCaptureAnyway) {
  {
    CRLogCapture cap(CString((m_dir / "missing" / "x.uts").string()));
    vWriteLog(kLogLevelHigh, "lost");
  }
  vWriteLog(kLogLevelHigh, "back in the log");
  EXPECT_EQ(sReadFile(m_logFile), "back in the log\n");
}

TEST_F(LogTest, ResetLogFileEmptiesOrCreatesTheFile) {
  EXPECT_TRUE(bResetLogFile(CString(m_logFile.string())));
  EXPECT_TRUE(fs::exists(m_logFile));
  vWriteFile(m_logFile, "old\n");
  EXPECT_TRUE(bResetLogFile(CString(m_logFile.string())));
  EXPECT_EQ(sReadFile(m_logFile), "");
  EXPECT_FALSE(bResetLogFile(CString((m_dir / "missing" / "x.log").string())));
}

}  // namespace
