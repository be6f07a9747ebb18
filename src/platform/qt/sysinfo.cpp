/*
 * Fills a system report from uname, the /proc text files, the user database and Qt's primary
 * screen. vInit drives it: it reads each source as one text and hands it to a parser, which picks
 * out single fields by name. A source or field that is missing yields empty text or 0 and does not
 * stop the rest. The working set is not stored but read afresh at each call.
 */
#include "platform/qt/sysinfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <grp.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/image_object.h"
#include "platform/jpeg.h"
#include "platform/resources.h"

namespace {

// Reads to the end of the stream instead of asking for a size, since files under /proc report a
// size of 0. A file that cannot be opened gives an empty text.
CString sReadText(const char* path) {
  std::ifstream in(path);
  return CString(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// "key : value" lines; the value of the first line whose key is the name.
std::string sField(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t nColon = line.find(':');
    if (nColon == std::string::npos) continue;
    std::string k = line.substr(0, nColon);
    // For a key of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // key is erased; the value's trimming relies on the same wrap.
    k.erase(k.find_last_not_of(" \t") + 1);
    if (k != key) continue;
    std::string v = line.substr(nColon + 1);
    v.erase(0, v.find_first_not_of(" \t"));
    v.erase(v.find_last_not_of(" \t\r") + 1);
    return v;
  }
  return std::string();
}

// The number ends at the first non-digit, so "2048 kB" gives 2048 * 1024 = 2097152 bytes. A
// missing field is an empty string and gives 0.
std::uint64_t nKiloBytes(const std::string& text, const std::string& key) {
  return std::strtoull(sField(text, key).c_str(), nullptr, 10) * 1024u;
}

bool bUserIsAdmin() {
  if (geteuid() == 0) return true;
  // Members of the groups that may act as root count as administrators.
  gid_t groups[256];
  // On failure getgroups returns -1, the loop does not run and the user counts as an ordinary one.
  const int nGroups = getgroups(256, groups);
  for (int i = 0; i < nGroups; ++i) {
    if (const group* g = getgrgid(groups[i])) {
      const std::string name = g->gr_name;
      if (name == "sudo" || name == "wheel" || name == "admin") return true;
    }
  }
  return false;
}

}  // namespace

CSysInfo::CSysInfo() : tCreated(std::time(nullptr)) {}

CSysInfo::~CSysInfo() = default;

void CSysInfo::vParseKernelRelease(const CString& sRelease, int& nMajor, int& nMinor, int& nBuild) {
  nMajor = nMinor = nBuild = 0;
  int* aParts[3] = {&nMajor, &nMinor, &nBuild};
  const std::string& s = sRelease.str();
  size_t i = 0;
  // Each pass needs a digit to start and a dot to go on: "5.15-rc1" gives 5 and 15, then stops at
  // the dash and leaves the build 0. The bound on n ends a number after nine digits, so it cannot
  // overflow an int.
  for (int nPart = 0; nPart < 3 && i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++nPart) {
    int n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && n < 100000000) n = n * 10 + (s[i++] - '0');
    *aParts[nPart] = n;
    if (i < s.size() && s[i] == '.')
      ++i;
    else
      break;
  }
}

void CSysInfo::vParseCpuInfo(const CString& sText) {
  // Only the first processor's block.
  std::string text = sText.str();
  // A blank line ends a processor's block.
  const size_t nEnd = text.find("\n\n");
  if (nEnd != std::string::npos) text.resize(nEnd);
  sCpuName = sField(text, "model name");
  sCpuVendor = sField(text, "vendor_id");
  const std::string family = sField(text, "cpu family");
  if (!family.empty()) {
    CString s;
    s.Format("Family %s Model %s Stepping %s", family.c_str(), sField(text, "model").c_str(),
             sField(text, "stepping").c_str());
    sCpuIdentifier = s;
  }
  // atoi drops the fraction: "2400.75" gives 2400.
  nCpuMHz = std::atoi(sField(text, "cpu MHz").c_str());
}

void CSysInfo::vParseMemInfo(const CString& sText) {
  const std::string& text = sText.str();
  nTotalPhys = nKiloBytes(text, "MemTotal");
  nAvailPhys = nKiloBytes(text, "MemAvailable");
  // Without a MemAvailable field the free memory stands in for it.
  if (nAvailPhys == 0) nAvailPhys = nKiloBytes(text, "MemFree");
  nTotalPageFile = nKiloBytes(text, "SwapTotal");
  nAvailPageFile = nKiloBytes(text, "SwapFree");
  nTotalVirtual = nKiloBytes(text, "CommitLimit");
  const std::uint64_t nCommitted = nKiloBytes(text, "Committed_AS");
  // The values are unsigned, and more may be committed than the limit, so the difference is taken
  // only when it is positive. The min in the load below guards in the same way: 8000 in total with
  // 2000 available gives 6000 * 100 / 8000 = 75.
  nAvailVirtual = nTotalVirtual > nCommitted ? nTotalVirtual - nCommitted : 0;
  nMemoryLoad =
      nTotalPhys == 0 ? 0 : static_cast<int>((nTotalPhys - std::min(nAvailPhys, nTotalPhys)) * 100 / nTotalPhys);
}

void CSysInfo::vInit() {
  utsname name{};
  if (uname(&name) == 0) {
    vParseKernelRelease(CString(name.release), nOsMajor, nOsMinor, nOsBuild);
    // os-release holds KEY="value" lines.
    std::string pretty;
    std::istringstream in(sReadText("/etc/os-release").str());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("PRETTY_NAME=", 0) == 0) {
        // 12 is the length of "PRETTY_NAME=".
        pretty = line.substr(12);
        if (pretty.size() >= 2 && pretty.front() == '"') pretty = pretty.substr(1, pretty.size() - 2);
      }
    }
    sOsName = CString(name.sysname) + " " + name.release;
    if (!pretty.empty()) sOsName += " (" + CString(pretty) + ")";
  }
  nProcessors = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  vParseCpuInfo(sReadText("/proc/cpuinfo"));
  vParseMemInfo(sReadText("/proc/meminfo"));
  bIsAdmin = bUserIsAdmin();
  if (const passwd* pw = getpwuid(getuid())) sUserName = CString(pw->pw_name).Left(100);
  sProgramFolder = sGetProgramFolder();
  // Without a GUI application there is no screen to ask, and the display fields keep their zeros.
  if (auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* pScreen = pApp->primaryScreen()) {
      sDisplayName = CString(pScreen->name().toStdString());
      nScreenWidth = pScreen->size().width();
      nScreenHeight = pScreen->size().height();
      nScreenDpi = qRound(pScreen->logicalDotsPerInchX());
    }
  }
  sLibraryVersions = CString("Qt ") + qVersion() + ", " + sImageLibraryVersion() + ", " + sJpegLibraryVersion();
}

long CSysInfo::nGetWorkingSetKB() const {
  // The shift undoes the multiplication by 1024 in nKiloBytes.
  return static_cast<long>(nKiloBytes(sReadText("/proc/self/status").str(), "VmRSS") >> 10);
}

bool bGetFileVersion(const CString& /*path*/, int& a, int& b, int& c, int& d, long& nSize) {
  a = b = c = d = 0;
  nSize = 0;
  return false;
}
