// Facts about the workstation for the system-information report: the operating
// system, processors, memory, the display and the versions of the libraries the
// program uses, the user and the program's folder.
//
// Linux offers these through uname, /proc and Qt's screens; what it has no
// equivalent for (service packs, a browser or data-access components) stays 0.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/tstring.h"

class CSysInfo {
 public:
  CSysInfo();
  virtual ~CSysInfo();

  void vInit();
  // The program's resident memory in kilobytes; 0 when it cannot be read.
  long nGetWorkingSetKB() const;

  std::time_t tCreated = 0;
  bool bIsNT = true;
  CString sOsName;
  int nOsMajor = 0;
  int nOsMinor = 0;
  int nOsBuild = 0;
  int nServicePack = 0;
  int nProcessors = 0;
  CString sCpuIdentifier;
  CString sCpuVendor;
  CString sCpuName;
  int nCpuMHz = 0;
  int nMemoryLoad = 0;
  std::uint64_t nTotalPhys = 0;
  std::uint64_t nAvailPhys = 0;
  std::uint64_t nTotalPageFile = 0;
  std::uint64_t nAvailPageFile = 0;
  std::uint64_t nTotalVirtual = 0;
  std::uint64_t nAvailVirtual = 0;
  int aBrowserVersion[4] = {0, 0, 0, 0};
  int aDataAccessVersion[4] = {0, 0, 0, 0};
  bool bIsAdmin = false;
  CString sUserName;
  CString sProgramFolder;
  // The display: the primary screen's name, size in pixels and dots per inch.
  CString sDisplayName;
  int nScreenWidth = 0;
  int nScreenHeight = 0;
  int nScreenDpi = 0;
  // "Qt 6.4.2, DevIL 1.7.8, libjpeg-turbo 2.1.5 (API 62)".
  CString sLibraryVersions;

  // Readers of the Linux sources, apart so they can be checked with given texts.
  // "6.1.0-18-amd64" -> 6, 1, 0 (missing numbers stay 0).
  static void vParseKernelRelease(const CString& sRelease, int& nMajor, int& nMinor, int& nBuild);
  // The first processor of /proc/cpuinfo.
  void vParseCpuInfo(const CString& sText);
  // /proc/meminfo: physical memory, swap as the page file, the commit limit as
  // virtual memory; the load is the share of physical memory in use.
  void vParseMemInfo(const CString& sText);
};

// The version of a file's version resource; Linux files carry none, so this
// answers false with every output 0 (the size too).
bool bGetFileVersion(const CString& path, int& a, int& b, int& c, int& d, long& nSize);
