/*
 * Checks how a second start of the program passes a command and its file paths to the instance
 * already running. The fixture's channel plays the first instance: one callback records what it is
 * told to open, the other tells whether it is busy. One test sends a message through the real
 * socket and an event loop, another gives raw bytes straight to the receiving method. The rest
 * check that a single instance listens and that a folder open to others is turned down.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QEventLoop>
#include <QTimer>
#include <string>
#include <vector>

#include "app/single_instance.h"
#include "app_fixture.h"

namespace {

class SingleInstanceTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    chmod(m_runtime.Path().c_str(), 0700);
  }
  CStringArray Params(std::initializer_list<std::string> items) {
    CStringArray a;
    for (const std::string& s : items) a.Add(CString(s.c_str()));
    return a;
  }

  // The order of these members matters: the environment variable takes its value from the folder,
  // and the channel's callbacks use the list and the busy flag, so the channel comes last and is
  // destroyed first.
  CTempFolder m_runtime;
  CScopedEnv m_runtimeEnv{"XDG_RUNTIME_DIR", m_runtime.Path().c_str()};
  std::vector<std::string> m_opened;
  bool m_bBusy = false;
  CRInstanceChannel m_first{[this](const CString& s) { m_opened.push_back(s.str()); }, [this]() { return m_bBusy; }};
};

TEST_F(SingleInstanceTest, ASecondStartHandsItsPackageToTheFirst) {
  ASSERT_TRUE(m_first.bListen());
  const std::string package = m_folder.Write("house.vgv", "PK");
  // The first instance handles the message in its event loop.
  QEventLoop loop;
  int nHandled = 0;
  bool bActed = false;
  // Connected before the hand-over, so that the signal cannot be missed.
  QObject::connect(&m_first, &CRInstanceChannel::handled, &loop, [&](bool b) {
    ++nHandled;
    bActed = b;
    loop.quit();
  });
  // If no message arrives, the loop ends after five seconds and the count of 0 fails the test
  // instead of hanging it.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  ASSERT_TRUE(CRInstanceChannel::bHandOver(VOGCMD_OPEN, Params({package})));
  loop.exec();
  ASSERT_EQ(nHandled, 1);
  EXPECT_TRUE(bActed);
  EXPECT_EQ(m_opened, std::vector<std::string>{package});
  EXPECT_EQ(sGetInstanceSocket().str(), (m_runtime / "tegvald/vogcmd"));
  struct stat st {};
  ASSERT_EQ(stat((m_runtime / "tegvald").c_str(), &st), 0);
  // The mask keeps the group and other bits: 0700 gives 0, while 0755 would give 055 and fail.
  EXPECT_EQ(st.st_mode & 077, 0u) << "nobody else may reach the socket";
}

TEST_F(SingleInstanceTest, BogusHandOversAreRefused) {
  const std::string package = m_folder.Write("house.vgv", "PK");
  const std::string text = m_folder.Write("notes.txt", "x");
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"not a hand-over", QByteArray("hello\n")},
      {"no code", QByteArray("VOGCMD x\n")},
      {"missing file", BuildHandOver(VOGCMD_OPEN, Params({m_folder / "gone.vgv"}))},
      {"a kind it does not open", BuildHandOver(VOGCMD_OPEN, Params({text}))},
      {"a relative path", BuildHandOver(VOGCMD_OPEN, Params({"house.vgv"}))},
      {"a folder", BuildHandOver(VOGCMD_OPEN, Params({m_folder.Path().string() + "/x.vgv/"}))},
      {"template and project", BuildHandOver(VOGCMD_TEMPLATE, Params({package}))},
      {"busy", BuildHandOver(VOGCMD_BUSY, Params({}))},
      {"unterminated parameter", QByteArray("VOGCMD 500\n") + QByteArray(package.c_str())},
      {"oversized", QByteArray("VOGCMD 500\n") + QByteArray(70000, 'a') + QByteArray(1, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(m_first.bReceive(c.bytes));
  }
  // Catches a message that was reported as refused but opened something all the same.
  EXPECT_TRUE(m_opened.empty());
  m_bBusy = true;
  EXPECT_FALSE(m_first.bReceive(BuildHandOver(VOGCMD_OPEN, Params({package})))) << "a busy instance opens nothing";
  m_bBusy = false;
  // The same message that was refused while busy now passes, so the flag alone made the
  // difference.
  EXPECT_TRUE(m_first.bReceive(BuildHandOver(VOGCMD_OPEN, Params({package}))));
}

TEST_F(SingleInstanceTest, WithoutARunningInstanceNothingIsHandedOver) {
  EXPECT_FALSE(CRInstanceChannel::bHandOver(VOGCMD_OPEN, Params({"/x.vgv"})));
  ASSERT_TRUE(m_first.bListen());
  CRInstanceChannel second{[](const CString&) {}, nullptr};
  EXPECT_FALSE(second.bListen()) << "one instance serves";
}

TEST_F(SingleInstanceTest, AFolderOthersMayEnterIsNotUsed) {
  // Undoes the 0700 of SetUp, so the runtime folder is turned down and the search goes on to the
  // temporary folder.
  chmod(m_runtime.Path().c_str(), 0777);
  CTempFolder open;
  chmod(open.Path().c_str(), 0777);
  CScopedEnv tmp("TMPDIR", open.Path().c_str());
  // The fallback under the temporary folder is made private by us; an
  // existing one that others may enter is refused.
  const std::string fallback = open.Path().string() + "/tegvald-" + std::to_string(geteuid());
  mkdir(fallback.c_str(), 0777);
  // mkdir is subject to the umask, which commonly turns 0777 into 0755; chmod sets the full mode.
  chmod(fallback.c_str(), 0777);
  EXPECT_TRUE(sGetInstanceFolder().IsEmpty());
}

}  // namespace
