/*
 * Converts paths between the stored and the native form, and builds the file services that rest on
 * this conversion: lookup without regard to case, temporary files, atomic writes, folder creation
 * and absolute names. The drive root is shared by the whole process and read from the environment
 * at first use, unless vSetDriveRoot has set it before. An atomic write either flushes its folder
 * itself or leaves that to the CRFolderSyncScope of its thread. The program folder is held by one
 * shared PathManager, which exists only after vInitPathManager.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "platform/disk_faults.h"
#include "platform/folder_names.h"
#include "platform/ini.h"
#include "platform/reports.h"

namespace {

// Both spellings are needed because getcwd and realpath answer resolved paths. If "/r" is a link
// to "/data/r", a current directory of "/data/r/c/vog" becomes "c:\vog" only through `real`.
struct DriveRoot {
  std::string given;  // as set, without trailing '/' (but "/" stays "/")
  std::string real;   // the same folder with symbolic links resolved, when it exists
};

std::mutex g_driveMutex;
// No value means that the environment has not been read yet; a value with an empty `given` means
// that there is no drive root.
std::optional<DriveRoot> g_drive;

std::string TrimTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// An empty root leaves both strings empty, which DriveFormUnder rejects and sNativePath takes as
// "no drive root".
DriveRoot MakeDriveRoot(const std::string& root) {
  DriveRoot d;
  if (root.empty()) return d;
  d.given = TrimTrailingSlashes(root);
  if (char* r = realpath(d.given.c_str(), nullptr)) {
    d.real = r;
    free(r);
  }
  return d;
}

// Answers a copy, so callers work on it without holding the mutex. Once vSetDriveRoot has run, the
// environment variable is no longer consulted.
DriveRoot CurrentDriveRoot() {
  std::lock_guard lock(g_driveMutex);
  if (!g_drive) {
    const char* env = std::getenv("TEGVALD_DRIVE_ROOT");
    g_drive = MakeDriveRoot(env ? env : "");
  }
  return *g_drive;
}

// `root` must not be empty, since back() is called on it, and `rest` must begin with '/'. "/r",
// 'c' and "/vog/exe" give "/r/c/vog/exe".
std::string JoinUnder(const std::string& root, char letter, const std::string& rest) {
  std::string out = root;
  if (out.back() != '/') out += '/';
  out += letter;
  out += rest;
  return out;
}

// "c:..." with the letter in lower case; nullopt when `native` is not under root/<letter>.
std::optional<std::string> DriveFormUnder(const std::string& root, const std::string& native) {
  if (root.empty()) return std::nullopt;
  // The prefix ends in '/' so that root "/r" does not match a path such as "/r2/c/vog".
  const std::string prefix = root == "/" ? std::string("/") : root + "/";
  if (native.size() < prefix.size() + 1 || native.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const char letter = native[prefix.size()];
  if (!((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z'))) return std::nullopt;
  const size_t after = prefix.size() + 1;
  // The letter must be a whole path part: under root "/r", "/r/c/vog" gives "c:/vog" and "/r/c"
  // gives "c:", but "/r/cad" is no drive.
  if (after < native.size() && native[after] != '/') return std::nullopt;
  std::string out(1, static_cast<char>(letter | 0x20));
  out += ':';
  out += native.substr(after);
  return out;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string CurrentDirNative() {
  std::string buf(PATH_MAX, '\0');
  // ERANGE means the buffer is too small, so it is doubled and the call repeated; any other error
  // gives an empty string.
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buf.resize(buf.size() * 2);
  }
  buf.resize(std::strlen(buf.c_str()));
  return buf;
}

// The absolute folder that a stored folder name stands for, as the file system
// resolves it when the folder is entered; the current directory when it cannot be.
std::string AbsoluteFolder(const CString& storedFolder) {
  const std::string native = sNativePath(storedFolder).str();
  if (char* r = realpath(native.c_str(), nullptr)) {
    std::string real = r;
    free(r);
    // Entering a folder takes search permission, which X_OK tests without a chdir.
    if (IsDirectory(real) && access(real.c_str(), X_OK) == 0) return real;
  }
  return CurrentDirNative();
}

std::mutex g_pathManagerMutex;
std::shared_ptr<PathManager> g_pathManager;

}  // namespace

CString sNativePath(const CString& stored) {
  std::string s = stored.str();
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  const bool drive = s.size() >= 2 && s[1] == ':' && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'));
  if (!drive) return CString(std::move(s));
  const char letter = static_cast<char>(s[0] | 0x20);
  std::string rest = s.substr(2);
  // There is no current directory per drive: "c:vog" is read as "c:/vog", and "c:" alone as the
  // root of the drive.
  if (rest.empty() || rest[0] != '/') rest.insert(0, 1, '/');
  const DriveRoot root = CurrentDriveRoot();
  if (root.given.empty()) return CString(std::move(rest));
  return CString(JoinUnder(root.given, letter, rest));
}

CString sStoredPath(const CString& native) {
  std::string s = native.str();
  const DriveRoot root = CurrentDriveRoot();
  if (auto d = DriveFormUnder(root.given, s)) {
    s = *d;
  } else if (auto r = DriveFormUnder(root.real, s)) {
    s = *r;
  }
  for (char& c : s) {
    if (c == '/') c = '\\';
  }
  return CString(std::move(s));
}

CString sGetDriveRoot() { return CString(CurrentDriveRoot().given); }

CString sGetUserDriveRoot() {
  std::string base;
  const char* home = std::getenv("TEGVALD_HOME");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as not set, here and for the two fallbacks below.
  if (home && *home) {
    base = home;
  } else if (xdg && *xdg) {
    base = std::string(xdg) + "/tegvald";
  } else {
    const char* user = std::getenv("HOME");
    if (!user || !*user) {
      const passwd* pw = getpwuid(getuid());
      user = pw ? pw->pw_dir : "";
    }
    base = std::string(user) + "/.local/share/tegvald";
  }
  return CString(TrimTrailingSlashes(base) + "/drives");
}

void vSetDriveRoot(const CString& root) {
  // Resolved before the lock is taken, so the mutex is held only for the assignment and not during
  // file-system access.
  DriveRoot d = MakeDriveRoot(root.str());
  std::lock_guard lock(g_driveMutex);
  g_drive = std::move(d);
}

CString sFindFileNoCase(const CString& folder, const CString& name) {
  std::string dir = sNativePath(folder).str();
  std::string prefix = dir;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  // The exact name costs a single lstat; the search through the folder's entries runs only when
  // that fails.
  if (Exists(prefix + name.str())) return CString(prefix + name.str());
  const auto entry = FolderEntryNoCase(dir, name);
  if (!entry) return CString();
  return CString(prefix + *entry);
}

// Only the last part is matched without regard to case; the folders before it must already be
// spelled as on the disk.
CString sResolveNoCase(const CString& path) {
  const std::string native = sNativePath(path).str();
  if (native.empty() || Exists(native)) return CString(native);
  const size_t slash = native.rfind('/');
  // `dir` is the folder to search and `head` the text to put back before the entry: "/a/B.KBI"
  // splits into "/a", "/a/" and "B.KBI". For a file directly under the root, `dir` stays "/"
  // instead of becoming empty.
  const std::string dir = slash == std::string::npos ? std::string() : (slash == 0 ? "/" : native.substr(0, slash));
  const std::string head = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  const CString name(slash == std::string::npos ? native : native.substr(slash + 1));
  // A path ending in '/' has no last part to look up.
  if (name.IsEmpty()) return CString(native);
  const auto entry = FolderEntryNoCase(dir, name);
  return CString(entry ? head + *entry : native);
}

CString sGetTempFolder() {
  const char* env = std::getenv("TMPDIR");
  std::string folder = env && *env ? env : "/tmp";
  const char* pszWhy = nullptr;
  struct stat st;
  if (folder[0] != '/')
    pszWhy = "not an absolute path";
  else if (stat(folder.c_str(), &st) != 0)
    pszWhy = "missing";
  else if (!S_ISDIR(st.st_mode))
    pszWhy = "not a folder";
  // When the unusable folder is "/tmp" itself there is nothing else to fall back to, so nothing is
  // reported.
  if (pszWhy && folder != "/tmp") {
    // A start with a stale $TMPDIR still runs, in the system's folder.
    vPlatformReportOnce("TMPDIR " + folder,
                        CString::Formatted("The temporary folder \"%s\" ($TMPDIR) is %s; /tmp is used instead.",
                                           folder.c_str(), pszWhy));
    folder = "/tmp";
  }
  if (folder.back() != '/') folder += '/';
  return CString(std::move(folder));
}

CString sMakeTempFile(const CString& prefix, const CString& extension, const CString& folder) {
  std::string dir = folder.IsEmpty() ? sGetTempFolder().str() : sNativePath(folder).str();
  if (dir.back() != '/') dir += '/';
  std::string ext = extension.str();
  // The extension may come with or without its dot: "zip" and ".zip" both give the suffix ".zip".
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  const std::string suffix = ext.empty() ? std::string() : "." + ext;
  // mkstemps wants the six X directly before the suffix and is told the suffix length, 4 for
  // ".zip". It writes the name it chose back into `templ`.
  std::string templ = dir + prefix.str() + "XXXXXX" + suffix;
  if (const int fault = nDiskFaultOnCreate(templ)) {
    // Puts the fault where mkstemps would leave its own error, so a caller reading errno sees both
    // alike.
    errno = fault;
    return CString();
  }
  const int fd = mkstemps(templ.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return CString();
  close(fd);
  return CString(std::move(templ));
}

CString sMakeTempFolder(const CString& prefix) {
  std::string templ = sGetTempFolder().str() + prefix.str() + "XXXXXX";
  // mkdtemp replaces the X in place and creates the folder with access for its owner only.
  if (!mkdtemp(templ.data())) return CString();
  return CString(templ + "/");
}

namespace {

// Puts the folder's entries on the disk; false when it cannot.
bool bSyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0;
  // close comes first in the expression, so the descriptor is released even when fsync failed.
  ok = close(fd) == 0 && ok;
  if (ok && nDiskFaultOnStep(CRDiskStep::kSyncFolder, folder) != 0) ok = false;
  return ok;
}

}  // namespace

bool bWriteFileAtomic(const CString& path, std::string_view bytes) {
  std::string target = sNativePath(path).str();
  if (target.empty()) return false;
  struct stat st;
  // lstat looks at the link itself; stat would follow it, and the rename below would then replace
  // the link instead of the file it names.
  bool exists = lstat(target.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    // Write through a link to the file it names, as an in-place write would.
    char* r = realpath(target.c_str(), nullptr);
    // A link whose target does not exist cannot be resolved, so the write fails rather than
    // creating the target.
    if (!r) return false;
    target = r;
    free(r);
    // `st` still describes the link, so the mode and type must be read again from the resolved
    // file.
    exists = stat(target.c_str(), &st) == 0;
  }
  mode_t mode = 0644;
  if (exists) {
    // A folder, device or pipe is refused: the rename puts a regular file in place of whatever
    // bears the name.
    if (!S_ISREG(st.st_mode)) return false;
    mode = st.st_mode & 07777;
  }
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // The temporary file sits beside the target because rename cannot cross file systems. "a.ini"
  // gets a name of the pattern ".a.ini.XXXXXX".
  std::string temp =
      (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." + base + ".XXXXXX";
  if (nDiskFaultOnCreate(temp) != 0) return false;
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp creates the file with mode 0600, and fchmod is not subject to the umask, so the file
  // gets exactly `mode`.
  bool ok = fchmod(fd, mode) == 0;
  int fault = 0;
  const size_t nWritable = nDiskFaultWritable(bytes.size(), &fault);
  // Anything short of the full size fails the write before a byte goes out.
  ok = ok && nWritable == bytes.size();
  // write may take only part of the bytes, so the loop goes on from `done`. An interrupted call is
  // repeated; a result of 0 counts as failure, which keeps the loop from running forever.
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok) nDiskFaultOnStep(CRDiskStep::kWrite, temp, std::string(), bytes);
  // The content must reach the disk before the rename; otherwise a crash could leave the new name
  // on an incomplete file.
  ok = ok && fsync(fd) == 0;
  if (ok) nDiskFaultOnStep(CRDiskStep::kSyncFile, temp);
  ok = close(fd) == 0 && ok;
  ok = ok && nDiskFaultOnRename(temp, target) == 0 && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    // Every failure after mkstemp ends here, before the target has been touched.
    unlink(temp.c_str());
    return false;
  }
  nDiskFaultOnStep(CRDiskStep::kRename, temp, target);
  vNoteFolderEntry(dir, base, true);
  // Make the rename itself durable, now or at the end of the batch.
  if (!CRFolderSyncScope::bDeferFolder(dir)) bSyncFolder(dir);
  return true;
}

namespace {
thread_local CRFolderSyncScope* t_pFolderSyncScope = nullptr;
}  // namespace

CRFolderSyncScope::CRFolderSyncScope() {
  // A scope inside another keeps m_bOuter false, and its destructor then does nothing.
  if (t_pFolderSyncScope) return;
  t_pFolderSyncScope = this;
  m_bOuter = true;
}

CRFolderSyncScope::~CRFolderSyncScope() {
  if (!m_bOuter) return;
  // Flushes while this scope is still registered; the result is dropped, so a caller who needs it
  // must call bSyncNow first. The scope has to end on the thread that created it, since the
  // pointer is per thread.
  bSyncNow();
  t_pFolderSyncScope = nullptr;
}

bool CRFolderSyncScope::bSyncNow() {
  // An inner scope passes the call to the outer one, so it flushes the folders of the whole batch.
  // This relies on the inner scope ending first.
  if (!m_bOuter) return t_pFolderSyncScope->bSyncNow();
  bool ok = true;
  // bSyncFolder stands before `ok` so that the remaining folders are still flushed after one has
  // failed.
  for (const std::string& folder : m_folders) ok = bSyncFolder(folder) && ok;
  m_folders.clear();
  return ok;
}

bool CRFolderSyncScope::bDeferFolder(const std::string& folder) {
  CRFolderSyncScope* p = t_pFolderSyncScope;
  // False tells bWriteFileAtomic to flush the folder itself.
  if (!p) return false;
  // A batch writes into one folder or a few: a look along the list is enough.
  if (std::find(p->m_folders.begin(), p->m_folders.end(), folder) == p->m_folders.end()) p->m_folders.push_back(folder);
  return true;
}

bool bCreateFolderTree(const CString& folder) {
  const std::string native = sNativePath(folder).str();
  if (native.empty()) return false;
  // Starts at 1 to step over a leading '/'. "/a/b" creates "/a" at position 2 and "/a/b" at
  // position 4; a doubled '/' merely names an existing folder again.
  for (size_t pos = 1; pos <= native.size(); ++pos) {
    if (pos != native.size() && native[pos] != '/') continue;
    const std::string part = native.substr(0, pos);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  // mkdir also reports EEXIST for a plain file of that name, so the last word is whether the path
  // is a folder.
  return IsDirectory(native);
}

CString sGetCurrentDir() { return sStoredPath(CString(CurrentDirNative())); }

void vSetCurrentDir(const CString& folder) {
  // A folder that cannot be entered leaves the current directory as it was (see the header).
  [[maybe_unused]] const int rc = chdir(sNativePath(folder).c_str());
}

// Only the folder part is resolved; the file need not exist. With drive root "/r" and an existing
// "/r/c/vog", "c:\vog\a.ini" is split into "c:\vog" and "a.ini", the folder resolves to
// "/r/c/vog", and the result is "c:\vog\a.ini" again.
CString sMakeAbsolutePath(const CString& name) {
  CString s = name;
  s.Replace('/', '\\');
  const int last = s.ReverseFind('\\');
  CString folder;
  CString file;
  if (last < 0) {
    s.MakeLower();
    for (const char* bare : {"vogsetup.ini", "kbwsetup.ini", "vog.ini", "balkmont.ini"}) {
      if (s == bare) return s;
    }
    folder = ".";
    file = s;
  } else {
    folder = s.Left(last);
    file = s.Mid(last + 1);
  }
  // "." and ".." name folders, so they move to the folder part and the result ends in a backslash.
  if (file == ".") {
    file.Empty();
  } else if (file == "..") {
    file.Empty();
    folder += "\\..";
  }
  // The added backslash turns an empty folder part, as in "\a.ini", into the root rather than the
  // current directory.
  folder += "\\";
  CString result = sStoredPath(CString(AbsoluteFolder(folder)));
  if (result.IsEmpty() || result.GetAt(result.GetLength() - 1) != U'\\') result += "\\";
  return result + file;
}

CString sGetShippedDataFolder(const CString& name) {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return CString();
  // readlink does not terminate its text, so the length it answers is used.
  std::string folder(buf, static_cast<size_t>(n));
  const size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return CString();
  folder.resize(slash + 1);
  folder += "../data/" + name.str();
  char real[PATH_MAX];
  struct stat st;
  if (!realpath(folder.c_str(), real) || stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) return CString();
  return CString(std::string(real) + "/");
}

CString sReadExeDir(const CString& iniName) {
  char buffer[260];
  nGetIniString("Directories", "Exe", "c:\\vog\\exe", buffer, static_cast<int>(sizeof buffer), iniName);
  return CString(buffer);
}

// Made absolute once here, so a later change of the current directory does not move a relative
// "Exe" setting.
PathManager::PathManager(const CString& iniName) : m_sExeDir(sMakeAbsolutePath(sReadExeDir(iniName))) {}

void vInitPathManager(const CString& setupIni) {
  // Check and creation share one lock, so two threads cannot both create the manager.
  std::lock_guard lock(g_pathManagerMutex);
  if (!g_pathManager) g_pathManager = std::make_shared<PathManager>(setupIni);
}

std::shared_ptr<PathManager> pGetPathManager() {
  std::lock_guard lock(g_pathManagerMutex);
  return g_pathManager;
}

CString sQuoteIfBlank(const CString& text) {
  if (text.Find(' ') < 0) return text;
  const int n = text.GetLength();
  if (n >= 2 && text.GetAt(0) == U'"' && text.GetAt(n - 1) == U'"') return text;
  return "\"" + text + "\"";
}

bool bIsPlainFileName(const CString& name) {
  const std::string& s = name.str();
  if (s.empty() || s == "." || s == "..") return false;
  // The cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing as negative and being
  // taken for control characters.
  return std::none_of(s.begin(), s.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}
