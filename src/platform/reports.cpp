/*
 * Passes platform reports to the installed report service, or to standard error without one, and
 * can limit a report to once per key.
 */
#include "platform/reports.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {

std::mutex g_toldMutex;
std::set<std::string>& Told() {
  static std::set<std::string> told;
  return told;
}

}  // namespace

void vPlatformReport(const CString& sLine) {
  if (CGPlatformReports* pReports = TRService<CGPlatformReports>::Get()) {
    pReports->vReport(sLine);
    return;
  }
  std::fprintf(stderr, "%s\n", sLine.c_str());
}

void vPlatformReportOnce(const CString& sKey, const CString& sLine) {
  {
    // The lock ends before reporting, so a service may itself call vPlatformReportOnce without
    // deadlock.
    std::lock_guard lock(g_toldMutex);
    if (!Told().insert(sKey.str()).second) return;
  }
  vPlatformReport(sLine);
}

void vForgetPlatformReports() {
  std::lock_guard lock(g_toldMutex);
  Told().clear();
}
