/*
 * Feeds the CSysInfo parsers fixed texts in the layout of a kernel release, /proc/cpuinfo and
 * /proc/meminfo, where exact values can be expected. The last test collects from the running
 * machine instead, so it checks little more than that fields are filled and have a plausible form.
 */
#include "platform/qt/sysinfo.h"

#include <gtest/gtest.h>

#include "support/qt_app.h"

namespace {

TEST(SysInfo, KernelReleaseNumbers) {
  struct Case {
    const char* release;
    int major, minor, build;
  };
  // Numbers past the third are dropped, missing ones become 0, and a text that does not begin with
  // a number gives three zeros.
  const Case cases[] = {
      {"6.1.0-18-amd64", 6, 1, 0},
      {"5.15.133.1-microsoft", 5, 15, 133},
      {"4.19", 4, 19, 0},
      {"", 0, 0, 0},
      {"x1", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release);
    // Starting from -1 proves that the parser itself writes the zeros, even for an empty text.
    int a = -1, b = -1, d = -1;
    CSysInfo::vParseKernelRelease(c.release, a, b, d);
    EXPECT_EQ(a, c.major);
    EXPECT_EQ(b, c.minor);
    EXPECT_EQ(d, c.build);
  }
}

TEST(SysInfo, ProcessorAndMemoryFromProcTexts) {
  CSysInfo info;
  // The second processor names another vendor, so the expectations fail if a later block
  // overwrites the values of the first.
  info.vParseCpuInfo(
      "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
      "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\nstepping\t: 10\ncpu MHz\t\t: 3192.000\n\n"
      "processor\t: 1\nvendor_id\t: Other\n");
  EXPECT_STREQ(info.sCpuVendor.c_str(), "GenuineIntel");
  EXPECT_STREQ(info.sCpuName.c_str(), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  EXPECT_STREQ(info.sCpuIdentifier.c_str(), "Family 6 Model 158 Stepping 10");
  EXPECT_EQ(info.nCpuMHz, 3192);

  info.vParseMemInfo(
      "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    4000000 kB\n"
      "SwapTotal:       2000000 kB\nSwapFree:        1500000 kB\nCommitLimit:    10000000 kB\n"
      "Committed_AS:    6000000 kB\n");
  EXPECT_EQ(info.nTotalPhys, 16000000ull * 1024);
  // Taken from MemAvailable, not from the smaller MemFree; a kB counts as 1024 bytes.
  EXPECT_EQ(info.nAvailPhys, 4000000ull * 1024);
  EXPECT_EQ(info.nTotalPageFile, 2000000ull * 1024);
  EXPECT_EQ(info.nAvailPageFile, 1500000ull * 1024);
  EXPECT_EQ(info.nTotalVirtual, 10000000ull * 1024);
  // The commit limit less what is committed: 10000000 - 6000000 = 4000000 kB.
  EXPECT_EQ(info.nAvailVirtual, 4000000ull * 1024);
  // Percent in use: (16000000 - 4000000) / 16000000 = 75.
  EXPECT_EQ(info.nMemoryLoad, 75);
}

TEST(SysInfo, CollectsWhatThisMachineOffers) {
  TestQtApp();
  CSysInfo info;
  EXPECT_TRUE(info.sOsName.IsEmpty());  // nothing before vInit
  info.vInit();
  EXPECT_EQ(info.sOsName.Left(6), CString("Linux "));
  EXPECT_GT(info.nOsMajor, 0);
  EXPECT_GT(info.nProcessors, 0);
  EXPECT_GT(info.nTotalPhys, 0u);
  EXPECT_GT(info.nGetWorkingSetKB(), 0);
  EXPECT_FALSE(info.sUserName.IsEmpty());
  EXPECT_EQ(info.sProgramFolder.Right(1), CString("/"));
  EXPECT_GT(info.nScreenWidth, 0);
  EXPECT_NE(info.sLibraryVersions.Find("Qt "), -1);
  EXPECT_NE(info.sLibraryVersions.Find("DevIL"), -1);
  EXPECT_NE(info.sLibraryVersions.Find("jpeg"), -1);
  // Set to 1 beforehand, so the zero sum below shows that a failed call clears its outputs.
  int a = 1, b = 1, c = 1, d = 1;
  long size = 1;
  EXPECT_FALSE(bGetFileVersion("/bin/sh", a, b, c, d, size));
  EXPECT_EQ(a + b + c + d + size, 0);
}

}  // namespace
