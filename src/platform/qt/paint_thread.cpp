#include "platform/qt/paint_thread.h"

#include <atomic>

namespace {

std::atomic<bool> g_bEnabled{true};

}  // namespace

CPaintThread* CPaintThread::pGet() {
  if (!g_bEnabled.load(std::memory_order_relaxed)) return nullptr;
  // Made once and never destroyed: the thread waits for work until the
  // process ends, and nothing at exit has to stop it first.
  static CPaintThread* const pThread = std::thread::hardware_concurrency() > 1 ? new CPaintThread : nullptr;
  return pThread;
}

void CPaintThread::vSetEnabled(bool bEnabled) { g_bEnabled.store(bEnabled, std::memory_order_relaxed); }

CPaintThread::CPaintThread() : m_thread([this] { vRun(); }) { m_thread.detach(); }

unsigned long long CPaintThread::nPost(std::function<void()> job) {
  unsigned long long nTicket = 0;
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    nTicket = ++m_nPosted;
  }
  m_posted.notify_one();
  return nTicket;
}

void CPaintThread::vWaitFor(unsigned long long nTicket) {
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [&] { return m_nDone >= nTicket; });
}

void CPaintThread::vRun() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(m_mutex);
      m_posted.wait(lock, [&] { return !m_jobs.empty(); });
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
    {
      std::lock_guard lock(m_mutex);
      ++m_nDone;
    }
    m_done.notify_all();
  }
}
