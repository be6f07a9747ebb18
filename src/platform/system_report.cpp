/*
 * Builds a support report by collecting facts from /proc, /etc and system calls and writing each
 * as an INI value, then appending plain listing lines for the requested folders.
 * vWriteSystemReport drives the work: it deletes the old file, writes the sections in a fixed
 * order and finally calls vListModules for each folder. That method only appends, so the sections
 * have to be written before it runs. The recursive walk passes what it finds to sModuleLine, which
 * does the formatting alone. A source that can't be read mostly leads to an empty text, a zero or
 * a fallback text, not to an abandoned report.
 */
#include "platform/system_report.h"

#include <mntent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "platform/ini.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// "key: value" or "key = value" lines of a /proc or /etc file.
std::map<std::string, std::string> Fields(const char* pszFile, char cSeparator) {
  // The line is split at the first separator only, so later ones stay in the value. Blanks, tabs
  // and double quotes are stripped from both ends: PRETTY_NAME="Some Linux" with '=' gives the
  // value Some Linux. A file that can't be opened gives an empty map.
  std::map<std::string, std::string> fields;
  std::ifstream in(pszFile);
  for (std::string line; std::getline(in, line);) {
    const size_t n = line.find(cSeparator);
    if (n == std::string::npos) continue;
    auto trim = [](std::string s) {
      const size_t a = s.find_first_not_of(" \t\"");
      const size_t b = s.find_last_not_of(" \t\"");
      return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    const std::string key = trim(line.substr(0, n));
    // The first occurrence of a key wins. /proc/cpuinfo repeats its keys for each processor, so
    // the values kept there are those of the first one.
    if (!fields.count(key)) fields[key] = trim(line.substr(n + 1));
  }
  return fields;
}

// atoll stops at the first character that is no digit, so "16384 kB" gives 16384. A missing key
// gives 0, which callers can't tell from a real zero.
long long nKb(const std::map<std::string, std::string>& m, const char* pszKey) {
  const auto it = m.find(pszKey);
  return it == m.end() ? 0 : std::atoll(it->second.c_str());
}

// Files are written while the folder is read, and sub-folders are only collected, so a parent's
// files come before those of its children. top stays the same through the recursion because the
// printed paths are relative to it.
void vListInto(std::ofstream& out, const fs::path& top, const fs::path& folder, bool bRecurse) {
  std::error_code ec;
  std::vector<fs::path> folders;
  // An error while opening or advancing ends the listing of this folder without an exception;
  // lines already written stay.
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code e2;
    // The status is that of the entry itself, not of a link's target. Symbolic links therefore
    // count neither as folders nor as regular files and are skipped, which also keeps a link to a
    // parent folder from causing endless recursion.
    const fs::file_status st = it->symlink_status(e2);
    if (fs::is_directory(st)) {
      folders.push_back(it->path());
      continue;
    }
    if (!fs::is_regular_file(st)) continue;
    const auto size = fs::file_size(it->path(), e2);
    // The word struct is required here, because the function stat hides the type of the same name.
    struct stat info {};
    const long long nTime = stat(it->path().c_str(), &info) == 0 ? static_cast<long long>(info.st_mtime) : 0;
    const std::string name = it->path().filename().string();
    const bool bReadOnly = (fs::perms::owner_write & st.permissions()) == fs::perms::none;
    // A size that can't be read is listed as 0, since file_size returns the largest possible
    // number on failure. With top /a, the file /a/b/c.txt is listed as b/c.txt.
    const CString sLine = sModuleLine(nTime, bReadOnly, !name.empty() && name[0] == '.', e2 ? 0 : size,
                                      CString(it->path().lexically_relative(top).string().c_str()));
    out << sLine.str() << "\r\n";
  }
  if (!bRecurse) return;
  for (const fs::path& sub : folders) vListInto(out, top, sub, true);
}

}  // namespace

CString sModuleLine(long long nTime, bool bReadOnly, bool bHidden, unsigned long long nSize, const CString& sRelative) {
  const time_t t = static_cast<time_t>(nTime);
  tm local{};
  localtime_r(&t, &local);
  char szTime[32];
  std::strftime(szTime, sizeof(szTime), "%Y-%m-%d %H:%M", &local);
  // Archive and system are not kept by this file system: blank.
  const std::string attributes = std::string("  ") + (bHidden ? "H" : " ") + (bReadOnly ? "R" : " ");
  char szSize[32];
  // Padding is on the left: 1234 becomes six blanks and 1234. A size of more than ten digits
  // widens the column instead of being cut.
  std::snprintf(szSize, sizeof(szSize), "%10llu", nSize);
  char szName[4096];
  std::snprintf(szName, sizeof(szName), "%-20s", sRelative.c_str());
  return CString(("  " + std::string(szTime) + " " + attributes + " " + szSize + " bytes " + szName + " ").c_str());
}

void vListModules(const CString& sFolder, const CString& sOutput, bool bRecurse) {
  const CString sOut = sNativePath(sOutput);
  // Opening for append would create a missing file, so this test is what makes the call do nothing
  // when there is no report yet.
  if (!fs::exists(sOut.c_str())) return;
  std::ofstream out(sOut.c_str(), std::ios::binary | std::ios::app);
  if (!out) return;
  out << "\r\n[" << sFolder.str() << "]\r\n";
  vListInto(out, fs::path(sNativePath(sFolder).c_str()), fs::path(sNativePath(sFolder).c_str()), bRecurse);
}

void vWriteSystemReport(const CString& sPath, const CRSystemReportInput& input) {
  const CString sFile = sNativePath(sPath);
  std::error_code ec;
  // The error code is ignored on purpose of the call form: a report that doesn't exist yet is no
  // failure.
  fs::remove(sFile.c_str(), ec);
  // f points into sFile, so sFile must stay alive and unchanged until the last use of f.
  const char* f = sFile.c_str();
  bWriteIniString("Project", "Path",
                  input.sProjectFolder.IsEmpty() ? "<Unable to determine>" : input.sProjectFolder.c_str(), f);

  const auto os = Fields("/etc/os-release", '=');
  utsname un{};
  uname(&un);
  const auto name = os.find("PRETTY_NAME");
  bWriteIniString("OperatingSystem", "Name", name != os.end() ? name->second.c_str() : un.sysname, f);
  int nMajor = 0, nMinor = 0, nBuild = 0;
  // Reading stops at the first part that doesn't match, and the remaining numbers keep their 0: a
  // release "6.8.0-45-generic" gives 6, 8 and 0.
  std::sscanf(un.release, "%d.%d.%d", &nMajor, &nMinor, &nBuild);
  bWriteIniLong("OperatingSystem", "MajorVersion", nMajor, f);
  bWriteIniLong("OperatingSystem", "MinorVersion", nMinor, f);
  bWriteIniLong("OperatingSystem", "Build", nBuild, f);
  bWriteIniLong("OperatingSystem", "ServicePack", 0, f);

  // File systems by their mount point, local ones and network ones.
  if (FILE* pMounts = setmntent("/proc/mounts", "r")) {
    while (mntent* m = getmntent(pMounts)) {
      const std::string type = m->mnt_type;
      const bool bNetwork = type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type == "sshfs";
      const bool bFixed = type == "ext4" || type == "ext3" || type == "xfs" || type == "btrfs" || type == "vfat" ||
                          type == "exfat" || type == "ntfs" || type == "ntfs3" || type == "f2fs" || type == "zfs";
      // Mounts of other types, such as proc or tmpfs, are left out of the report.
      if (!bNetwork && !bFixed) continue;
      std::string value = bNetwork ? "Network drive" : "Fixed drive";
      struct statvfs st {};
      if (statvfs(m->mnt_dir, &st) == 0) {
        // f_bavail counts the blocks open to ordinary users, without those reserved for root. The
        // bytes are first cut to whole units of 1048576: 2621440 blocks of 4096 bytes give 10240,
        // printed as 10.00 GB.
        const double dFree = static_cast<double>((st.f_bavail * st.f_frsize) / 1048576) / 1024.0;
        const double dTotal = static_cast<double>((st.f_blocks * st.f_frsize) / 1048576) / 1024.0;
        char sz[96];
        std::snprintf(sz, sizeof(sz), ",Free space %.2f GB,Total size %.2f GB", dFree, dTotal);
        value += sz;
      } else {
        value += ", Unable to determine free space.";
      }
      bWriteIniString("Drives", m->mnt_dir, value.c_str(), f);
    }
    endmntent(pMounts);
  }

  if (input.nScreenWidth > 0) {
    bWriteIniString("Graphics", "Resolution",
                    CString::Formatted("%i x %i", input.nScreenWidth, input.nScreenHeight).c_str(), f);
    bWriteIniString("Graphics", "DPI", CString::Formatted("%i DPI", input.nScreenDpi).c_str(), f);
  }

  const auto mem = Fields("/proc/meminfo", ':');
  const auto self = Fields("/proc/self/status", ':');
  const long long nTotal = nKb(mem, "MemTotal"), nAvail = nKb(mem, "MemAvailable");
  // The load is the share not available: with 16000 kB in total and 4000 available it is 100 - 25
  // = 75. The test of nTotal avoids a division by zero when /proc/meminfo gives no total.
  bWriteIniString("Memory", "MemoryLoad",
                  CString::Formatted("%li %%", static_cast<long>(nTotal ? 100 - nAvail * 100 / nTotal : 0)).c_str(), f);
  bWriteIniString("Memory", "ProcessMemoryUsage", CString::Formatted("%lli kB", nKb(self, "VmRSS")).c_str(), f);
  bWriteIniString("Memory", "TotalPhysicalMemory", CString::Formatted("%lli kB", nTotal).c_str(), f);
  bWriteIniString("Memory", "AvailablePhysicalMemory", CString::Formatted("%lli kB", nAvail).c_str(), f);
  // Virtual memory is reported as physical memory plus swap, both for the total here and for the
  // available amount below.
  bWriteIniString("Memory", "TotalVirtualMemory", CString::Formatted("%lli kB", nTotal + nKb(mem, "SwapTotal")).c_str(),
                  f);
  bWriteIniString("Memory", "AvailableVirtualMemory",
                  CString::Formatted("%lli kB", nAvail + nKb(mem, "SwapFree")).c_str(), f);

  const auto cpu = Fields("/proc/cpuinfo", ':');
  // A key that this processor's /proc/cpuinfo doesn't have gives an empty text, so the entry is
  // still written.
  auto field = [&](const char* pszKey) {
    const auto it = cpu.find(pszKey);
    return it == cpu.end() ? std::string() : it->second;
  };
  bWriteIniString("CPU", "Name", field("model name").c_str(), f);
  bWriteIniString(
      "CPU", "Identifier",
      ("Family " + field("cpu family") + " Model " + field("model") + " Stepping " + field("stepping")).c_str(), f);
  bWriteIniString("CPU", "VendorIdentifier", field("vendor_id").c_str(), f);
  bWriteIniLong("CPU", "NumberOfCPU", sysconf(_SC_NPROCESSORS_ONLN), f);
  // atol drops the fraction: "2400.123" is written as 2400MHz, and a missing value as 0MHz.
  bWriteIniString("CPU", "Speed", CString::Formatted("%liMHz", std::atol(field("cpu MHz").c_str())).c_str(), f);
  bWriteIniInt("Login", "Administrator", geteuid() == 0 ? 1 : 0, f);

  // The module lists, each folder of an entry in upper case without trailing separators.
  for (const CString& sEntry : input.arFolders) {
    std::string entry = sEntry.str();
    size_t nStart = 0;
    // The comparison includes the end, so a trailing ";" leads to one more, empty piece. Empty
    // pieces are skipped: "a;;b/" lists a and b.
    while (nStart <= entry.size()) {
      const size_t nEnd = entry.find(';', nStart);
      std::string folder = entry.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
      while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
      if (!folder.empty()) vListModules(CString(folder.c_str()), sPath, true);
      if (nEnd == std::string::npos) break;
      nStart = nEnd + 1;
    }
  }
}
