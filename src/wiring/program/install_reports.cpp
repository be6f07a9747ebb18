/*
 * Writes each platform report twice, first to standard error, then to the log.
 */
#include "wiring/program/install_reports.h"

#include <cstdio>

#include "platform/reports.h"
#include "util/log.h"

namespace {

class CRProgramReports : public CGPlatformReports {
 public:
  void vReport(const CString& sLine) override {
    std::fprintf(stderr, "%s\n", sLine.c_str());
    vWriteLog(kLogLevelHigh, sLine);
  }
};

}  // namespace

void vInstallPlatformReports() {
  // Static, so the registered pointer stays valid after the return.
  static CRProgramReports s_reports;
  TRService<CGPlatformReports>::Set(&s_reports);
}
