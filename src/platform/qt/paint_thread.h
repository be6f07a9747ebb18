// The paint thread: one thread, kept for the program's life, that carries out
// the drawing handed to it, in the order handed. A picture's raster runs on
// it beside the drawing passes that make the picture, so a frame costs the
// longer of the two, not their sum.
//
// The thread is started on first use and is never stopped: Qt keeps its fonts'
// engines and glyphs per thread, and a thread of its own keeps them warm from
// one paint to the next.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CPaintThread {
 public:
  // The thread; nullptr on a machine of one processor, where handing work
  // over only adds the hand-over, or when switched off for the process.
  static CPaintThread* pGet();
  // Whether pictures are painted with the thread's help (on by default,
  // where there is more than one processor).
  static void vSetEnabled(bool bEnabled);

  // Hands a job over; its ticket. Jobs are carried out one after the other.
  unsigned long long nPost(std::function<void()> job);
  // Returns once the job of this ticket, and every job before it, is done.
  void vWaitFor(unsigned long long nTicket);

 private:
  CPaintThread();
  void vRun();

  std::mutex m_mutex;
  std::condition_variable m_posted;
  std::condition_variable m_done;
  std::deque<std::function<void()>> m_jobs;
  unsigned long long m_nPosted = 0;
  unsigned long long m_nDone = 0;
  // Whether the thread waits for a job, and how many wait for a ticket.
  bool m_bIdle = false;
  int m_nWaiting = 0;
  std::thread m_thread;
};
