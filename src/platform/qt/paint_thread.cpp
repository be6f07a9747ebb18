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
  bool bWake = false;
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    nTicket = ++m_nPosted;
    // A thread at work finds the job before it waits again: only a waiting
    // one is woken (a wake is a system call, and a paint hands over hundreds).
    bWake = m_bIdle;
  }
  if (bWake) m_posted.notify_one();
  return nTicket;
}

void CPaintThread::vWaitFor(unsigned long long nTicket) {
  std::unique_lock lock(m_mutex);
  ++m_nWaiting;
  m_done.wait(lock, [&] { return m_nDone >= nTicket; });
  --m_nWaiting;
}

void CPaintThread::vRun() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(m_mutex);
      while (m_jobs.empty()) {
        m_bIdle = true;
        m_posted.wait(lock);
      }
      m_bIdle = false;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
    bool bWaited = false;
    {
      std::lock_guard lock(m_mutex);
      ++m_nDone;
      bWaited = m_nWaiting > 0;
    }
    if (bWaited) m_done.notify_all();
  }
}
