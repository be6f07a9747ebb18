// Measuring elapsed time with millisecond resolution.
//
// The text form is minutes, seconds and milliseconds, "MM:SS:mmm"; whole hours
// are not shown. Code that waits compares the text with a limit of the same
// form ("00:10:00" is reached after 10 seconds).
#pragma once

#include <cstdint>

#include "platform/tstring.h"

class CGStopWatch {
 public:
  // A time stamp: seconds since 1970-01-01 00:00 UTC and milliseconds.
  struct Stamp {
    int64_t nSeconds = 0;
    int16_t nMillis = 0;
  };
  // Where stamps come from; the system clock unless replaced (tests).
  using Clock = Stamp (*)();

  CGStopWatch();
  // Does nothing while running.
  void vStart();
  // Only while running.
  void vStop();
  // Start to stop (the text stays as it is when nothing was measured), or start
  // to now. A stop before the start (the clock was set back) counts as 0.
  void vFormat(CString& text, bool bUntilNow = false) const;
  // Shows the start-to-stop time in an information box when something was measured.
  void vShowElapsed() const;

  bool bIsRunning() const { return m_bRunning; }
  bool bIsStopped() const { return m_bStopped; }

  // Replaces the clock for the whole process; answers the previous one.
  static Clock SetClock(Clock clock);
  static Stamp SystemNow();

 private:
  static CString sFormatSpan(const Stamp& from, const Stamp& to);

  Stamp m_start;
  Stamp m_stop;
  bool m_bRunning;
  bool m_bStopped;
};
