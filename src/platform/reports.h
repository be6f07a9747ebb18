// What the platform layer refused or fell back from, told to the program's log.
//
// The layer meets input it does not trust (an INI file that is a folder or a
// pipe, a temporary folder that is missing, a planted link) and goes on with
// a safe choice. Each such choice is told once through this service, which the
// program connects to its log; without it the lines go to standard error.
#pragma once

#include "platform/service.h"
#include "platform/tstring.h"

class CGPlatformReports {
 public:
  static constexpr const char* kServiceName = "platform <- program log";
  virtual ~CGPlatformReports() = default;
  virtual void vReport(const CString& sLine) = 0;
};

// Tells the line through the installed service, else on standard error.
void vPlatformReport(const CString& sLine);
// Tells the line once for each key: a later call with the same key tells nothing.
// The key names what the line is about (a path and the kind of refusal).
void vPlatformReportOnce(const CString& sKey, const CString& sLine);
// Forgets which keys were told (tests that provoke the same report again).
void vForgetPlatformReports();
