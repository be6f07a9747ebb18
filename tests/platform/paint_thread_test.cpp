// The paint thread carries out jobs in the order handed over, and a wait for
// a ticket returns only when that job and every one before it is done.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/qt/paint_thread.h"

namespace {

TEST(CPaintThreadTest, JobsRunInOrderAndAWaitCoversEveryEarlierJob) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: pictures are painted on the one thread";
  CPaintThread* pThread = CPaintThread::pGet();
  ASSERT_NE(pThread, nullptr);
  std::vector<int> done;  // written by the paint thread only, read after the wait
  unsigned long long nTicket = 0;
  for (int i = 0; i < 2000; ++i) nTicket = pThread->nPost([&done, i] { done.push_back(i); });
  pThread->vWaitFor(nTicket);
  ASSERT_EQ(done.size(), 2000u);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(done[static_cast<size_t>(i)], i);
  // Switched off, the thread is not offered; switched on again, the same one.
  CPaintThread::vSetEnabled(false);
  EXPECT_EQ(CPaintThread::pGet(), nullptr);
  CPaintThread::vSetEnabled(true);
  EXPECT_EQ(CPaintThread::pGet(), pThread);
}

}  // namespace
