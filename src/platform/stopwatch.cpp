/*
 * Measures the time between two stamps from a replaceable, process-wide clock and formats it as
 * text. Two flags hold the state: both false before the first start, then exactly one true.
 */
#include "platform/stopwatch.h"

#include <atomic>
#include <chrono>

#include "platform/messages.h"

namespace {

std::atomic<CGStopWatch::Clock> g_clock{&CGStopWatch::SystemNow};

CGStopWatch::Stamp Now() { return g_clock.load()(); }

}  // namespace

CGStopWatch::CGStopWatch() : m_bRunning(false), m_bStopped(false) {}

CGStopWatch::Stamp CGStopWatch::SystemNow() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  Stamp s;
  s.nSeconds = ms / 1000;
  s.nMillis = static_cast<int16_t>(ms % 1000);
  return s;
}

// Null puts the system clock back, so Now never calls a null pointer.
CGStopWatch::Clock CGStopWatch::SetClock(Clock clock) { return g_clock.exchange(clock ? clock : &SystemNow); }

void CGStopWatch::vStart() {
  if (m_bRunning) return;
  m_start = Now();
  m_bRunning = true;
  // Until the next stop, vFormat without bUntilNow leaves its text alone, though m_stop keeps the
  // old stamp.
  m_bStopped = false;
}

void CGStopWatch::vStop() {
  if (!m_bRunning) return;
  m_stop = Now();
  m_bRunning = false;
  m_bStopped = true;
}

CString CGStopWatch::sFormatSpan(const Stamp& from, const Stamp& to) {
  // The milliseconds part may be negative: 5 s 900 ms to 7 s 100 ms gives 2000 - 800 = 1200, shown
  // as "00:01:200".
  int64_t t = (to.nSeconds - from.nSeconds) * 1000 + (to.nMillis - from.nMillis);
  if (t < 0) t = 0;
  constexpr int64_t kMillisPerMinute = 60 * 1000;
  const int minutes = static_cast<int>((t / kMillisPerMinute) % 60);
  const int seconds = static_cast<int>((t / 1000) % 60);
  const int millis = static_cast<int>(t % 1000);
  return CString::Formatted("%02d:%02d:%03d", minutes, seconds, millis);
}

void CGStopWatch::vFormat(CString& text, bool bUntilNow) const {
  if (bUntilNow) {
    text = sFormatSpan(m_start, Now());
  } else if (m_bStopped) {
    text = sFormatSpan(m_start, m_stop);
  }
}

void CGStopWatch::vShowElapsed() const {
  if (!m_bStopped) return;
  CString text;
  vFormat(text);
  nMessageBoxText(text, MB_OK | MB_ICONINFORMATION);
}
