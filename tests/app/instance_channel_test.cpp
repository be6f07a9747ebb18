// The single-instance channel against clients that hold connections, trickle
// bytes or arrive while the process has no descriptors left: it keeps serving
// the next real hand-over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/single_instance.h"
#include "app_fixture.h"

namespace {

// A client of our own: connected without waiting, sending only what the test says.
int nConnect(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

// Whether the server ended the connection: the client reads its end.
bool bClosedByServer(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  char c;
  return read(fd, &c, 1) == 0 || (p.revents & (POLLHUP | POLLERR)) != 0;
}

void vProcessEventsFor(int nMs) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < nMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

class InstanceChannelTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    chmod(m_runtime.Path().c_str(), 0700);
    m_previous = CRInstanceChannel::SetLimits(CRChannelLimits{4, 300, 1000, 50});
    QObject::connect(&m_channel, &CRInstanceChannel::handled, [this](bool bActed) { m_nActed += bActed ? 1 : 0; });
    m_sPackage = m_folder.Write("house.vgv", "PK");
  }
  void TearDown() override {
    for (int fd : m_clients)
      if (fd >= 0) close(fd);
    CRInstanceChannel::SetLimits(m_previous);
    ShellTest::TearDown();
  }
  // Hands the package over as a second start does and waits until it is opened.
  bool bHandedAndOpened(int nWithinMs) {
    CStringArray params;
    params.Add(CString(m_sPackage.c_str()));
    const int nBefore = m_nActed;
    if (!CRInstanceChannel::bHandOver(VOGCMD_OPEN, params)) return false;
    QElapsedTimer timer;
    timer.start();
    while (m_nActed == nBefore && timer.elapsed() < nWithinMs) vProcessEventsFor(10);
    return m_nActed > nBefore;
  }

  CTempFolder m_runtime;
  CScopedEnv m_runtimeEnv{"XDG_RUNTIME_DIR", m_runtime.Path().c_str()};
  CRChannelLimits m_previous;
  std::vector<std::string> m_opened;
  CRInstanceChannel m_channel{[this](const CString& s) { m_opened.push_back(s.str()); }, nullptr};
  int m_nActed = 0;
  std::vector<int> m_clients;
  std::string m_sPackage;
};

TEST_F(InstanceChannelTest, HeldConnectionsAreFewAtATimeAndDroppedWhenIdle) {
  ASSERT_TRUE(m_channel.bListen());
  const std::string socketPath = sGetInstanceSocket().str();
  for (int i = 0; i < 12; ++i) m_clients.push_back(nConnect(socketPath));
  vProcessEventsFor(100);
  EXPECT_EQ(m_channel.nOpenConnections(), 4) << "no more than the limit at a time";
  // The real hand-over waits its turn while the idle ones are dropped.
  EXPECT_TRUE(bHandedAndOpened(5000));
  EXPECT_EQ(m_opened, std::vector<std::string>{m_sPackage});
  vProcessEventsFor(400);
  int nConnected = 0;
  int nEnded = 0;
  for (int fd : m_clients) {
    if (fd < 0) continue;
    ++nConnected;
    nEnded += bClosedByServer(fd) ? 1 : 0;
  }
  EXPECT_GE(nConnected, 4);
  EXPECT_EQ(nEnded, nConnected) << "every idle connection was ended by the channel";
  EXPECT_EQ(m_channel.nOpenConnections(), 0);
  EXPECT_TRUE(m_channel.bIsListening());
}

TEST_F(InstanceChannelTest, AConnectionThatNeverEndsIsDroppedAtTheDeadline) {
  ASSERT_TRUE(m_channel.bListen());
  const int fd = nConnect(sGetInstanceSocket().str());
  ASSERT_GE(fd, 0);
  m_clients.push_back(fd);
  // A byte every 100 ms keeps it from ever being idle.
  const std::string head = "VOGCMD 500\n" + m_sPackage;
  ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  bool bEnded = false;
  QElapsedTimer timer;
  timer.start();
  while (!bEnded && timer.elapsed() < 3000) {
    vProcessEventsFor(100);
    bEnded = bClosedByServer(fd) || send(fd, "x", 1, MSG_NOSIGNAL) < 0;
  }
  EXPECT_TRUE(bEnded) << "the channel ended it";
  EXPECT_LT(timer.elapsed(), 2500);
  EXPECT_GE(timer.elapsed(), 900) << "not before the deadline";
  EXPECT_EQ(m_nActed, 0) << "a dropped connection hands nothing over";
  EXPECT_TRUE(bHandedAndOpened(3000));
}

// With no descriptor left, a waiting connection cannot be accepted: the
// channel waits and goes on serving once descriptors are free again.
TEST_F(InstanceChannelTest, RunningOutOfDescriptorsOnlyPausesTheChannel) {
  ASSERT_TRUE(m_channel.bListen());
  const int waiting = nConnect(sGetInstanceSocket().str());
  ASSERT_GE(waiting, 0);
  m_clients.push_back(waiting);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // The lowest free descriptor becomes the limit: no new one can be made.
  const int nLowest = dup(0);
  ASSERT_GE(nLowest, 0);
  close(nLowest);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(nLowest);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  vProcessEventsFor(150);
  const bool bListening = m_channel.bIsListening();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_TRUE(bListening) << "the channel stays open";
  close(waiting);
  m_clients.clear();
  EXPECT_TRUE(bHandedAndOpened(3000)) << "and serves the next start";
  EXPECT_EQ(m_opened, std::vector<std::string>{m_sPackage});
}

}  // namespace
