/*
 * Drives CGStopWatch with a scripted clock, so elapsed times are exact and no test has to wait. A
 * test queues stamps in g_stamps, and the watch gets the front one whenever it reads the clock.
 * The queue therefore also shows which calls read the clock and which leave it alone. The fixture
 * installs this clock before a test and puts the former one back after it.
 */
#include "platform/stopwatch.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/messages.h"

namespace {

// The stamps the clock hands out next, one per call.
std::deque<CGStopWatch::Stamp> g_stamps;

// The queue must not be empty here: front() on an empty deque is undefined, so a test queues a
// stamp for each read it expects.
CGStopWatch::Stamp NextStamp() {
  const CGStopWatch::Stamp s = g_stamps.front();
  g_stamps.pop_front();
  return s;
}

class StopWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_stamps.clear();
    m_previous = CGStopWatch::SetClock(&NextStamp);
  }
  void TearDown() override { CGStopWatch::SetClock(m_previous); }

  CGStopWatch::Clock m_previous = nullptr;
};

TEST_F(StopWatchTest, FormatsMinutesSecondsAndMilliseconds) {
  struct Case {
    // A stamp holds seconds and milliseconds, so {1000, 500} to {1001, 499} needs a borrow: 1 s
    // less 1 ms is 999 ms.
    CGStopWatch::Stamp start;
    CGStopWatch::Stamp stop;
    const char* text;
  };
  const Case cases[] = {
      {{1000, 0}, {1001, 234}, "00:01:234"},
      {{1000, 0}, {1000 + 3600 + 123, 4}, "02:03:004"},  // whole hours are not shown
      {{1000, 500}, {1001, 499}, "00:00:999"},
      {{1000, 0}, {1000 + 3600, 0}, "00:00:000"},
      {{1000, 0}, {999, 0}, "00:00:000"},  // the clock was set back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g_stamps = {c.start, c.stop};
    CGStopWatch watch;
    watch.vStart();
    watch.vStop();
    CString text;
    watch.vFormat(text);
    EXPECT_EQ(CString(c.text), text);
  }
}

TEST_F(StopWatchTest, StartAndStopOnlyInTheirState) {
  CGStopWatch watch;
  watch.vStop();  // no start: nothing measured
  CString text("unchanged");
  watch.vFormat(text);
  EXPECT_EQ(CString("unchanged"), text);

  // 10 goes to the first vStart and 12 to the first vStop, giving 2 s; 15 is left for vFormat with
  // true, giving 15 - 10 = 5 s. A stamp taken by a repeated call would shift these results.
  g_stamps = {{10, 0}, {12, 0}, {15, 0}};
  watch.vStart();
  watch.vStart();  // already running: keeps the first stamp, takes none
  EXPECT_TRUE(watch.bIsRunning());
  watch.vStop();
  watch.vStop();  // not running: nothing
  watch.vFormat(text);
  EXPECT_EQ(CString("00:02:000"), text);
  // Until now, whether running or not.
  watch.vFormat(text, true);
  EXPECT_EQ(CString("00:05:000"), text);
}

TEST_F(StopWatchTest, ShowsTheElapsedTimeOnlyWhenMeasured) {
  CRScriptedMessages messages;
  CGStopWatch watch;
  watch.vShowElapsed();
  EXPECT_TRUE(messages.Records().empty());
  g_stamps = {{0, 0}, {61, 5}};
  watch.vStart();
  watch.vStop();
  watch.vShowElapsed();
  ASSERT_EQ(1u, messages.Records().size());
  EXPECT_EQ(CString("01:01:005"), messages.Records()[0].sText);
  EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), messages.Records()[0].nType);
}

}  // namespace
