// The main frame's test flags and trace settings.
//
// CRTestFlags: 100 integer flags, all 0 but flag 43, which starts at 1, unless
// the workstation's setting 999/990 names them; the setting is a
// comma-separated list whose items are a flag number (the flag becomes 1) or a
// flag number, a colon and a value. Items that are not numbers, or name no
// flag, are skipped.
//
// The trace settings (level 999/993, target 999/992, file 999/991) are read
// into a CRLogSettings record the main frame registers as the program's trace
// channel while it exists.
#pragma once

#include "platform/tstring.h"
#include "util/log.h"

class CRTestFlags {
 public:
  static constexpr int kCount = 100;
  // The flag of the INI files, on from the start.
  static constexpr int kIniFlag = 43;

  CRTestFlags() { vReset(); }

  // Test flag n; 0 for a number outside 0 to 99.
  int nGet(int n) const { return n >= 0 && n < kCount ? m_anFlags[n] : 0; }
  // Sets flag n; a number outside 0 to 99 changes nothing.
  void vSet(int n, int nValue) {
    if (n >= 0 && n < kCount) m_anFlags[n] = nValue;
  }
  // Every flag as at construction, then the list's items set.
  void vParse(const CString& sList);
  // Every flag 0 but flag 43, which is 1.
  void vReset() {
    for (int& n : m_anFlags) n = 0;
    m_anFlags[kIniFlag] = 1;
  }
  // Reads the list from setting 999/990.
  void vRead();

 private:
  int m_anFlags[kCount];
};

// The trace settings from 999/991 to 999/993; with the file target the trace
// file is created empty.
CRLogSettings ReadTraceSettings();
