/*
 * Creates, checks and deletes folders that belong to this user alone. Each check works on a status
 * that does not follow a link in the last path part, and sNotPrivate gives the one verdict that
 * the creating and checking functions share. Deletion recurses between bRemoveTreeAt and
 * bEmptyFolder, working from open folder descriptors instead of paths, so renaming a folder above
 * cannot redirect it. A caller of bMakeFreshPrivateFolder keeps the identity it receives and hands
 * it to bRemovePrivateFolder later.
 */
#include "platform/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/paths.h"
#include "platform/reports.h"

namespace {

// The slash has to go because lstat and O_NOFOLLOW look through a link whose path ends in "/".
// "/tmp/a//" becomes "/tmp/a"; the root "/" stays.
std::string WithoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Why the status of a folder makes it no private folder of ours; empty when it is one.
CString sNotPrivate(const struct stat& st) {
  // Can only be true for a status taken without following links (lstat, AT_SYMLINK_NOFOLLOW);
  // after stat a link would pass as its target.
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != geteuid()) return CString::Formatted("it belongs to another user (uid %u)", st.st_uid);
  // 077 covers the group's and others' bits: mode 0750 leaves 050 and is refused, 0700 leaves 0.
  if ((st.st_mode & 077) != 0) return CString::Formatted("others may enter it (mode %03o)", st.st_mode & 0777);
  return CString();
}

// O_NOFOLLOW guards the last path part only, so callers pass a single name relative to a folder
// already open.
int OpenFolderNoFollow(int dirfd, const char* name) {
  return openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Empties the open folder fd, never following links; true when it is empty.
bool bEmptyFolder(int fd) {
  // closedir closes the descriptor that the stream owns; the copy leaves fd open for the removals
  // below and for the caller.
  const int listFd = dup(fd);
  if (listFd < 0) return false;
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return false;
  }
  // The names are collected first, so that no entry is removed while readdir is still walking the
  // folder.
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  bool ok = true;
  // The call stands before "&& ok", so the remaining entries are still tried after one has failed.
  for (const std::string& name : names) ok = bRemoveTreeAt(fd, name) && ok;
  return ok;
}

// Splits a native path into its parent folder and its last part.
void SplitPath(const std::string& path, std::string& parent, std::string& last) {
  // "/tmp/a/" gives "/tmp" and "a", "/a" gives "/" and "a", "a" gives "." and "a". The root gives
  // an empty last part, which then cannot be opened.
  const std::string p = WithoutTrailingSlash(path);
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) {
    parent = ".";
    last = p;
    return;
  }
  parent = slash == 0 ? "/" : p.substr(0, slash);
  last = p.substr(slash + 1);
}

}  // namespace

bool bRemoveTreeAt(int dirfd, const std::string& sName) {
  // With a slash or ".." the name could lead out of dirfd.
  if (sName.empty() || sName == "." || sName == ".." || sName.find('/') != std::string::npos) return false;
  struct stat st;
  // An entry already gone counts as removed, here and after each unlinkat.
  if (fstatat(dirfd, sName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return unlinkat(dirfd, sName.c_str(), 0) == 0 || errno == ENOENT;
  const int fd = OpenFolderNoFollow(dirfd, sName.c_str());
  if (fd < 0) return false;
  // Swapped for something else between the look and the opening: leave it.
  struct stat opened;
  const bool same = fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
  const bool emptied = same && bEmptyFolder(fd);
  close(fd);
  // AT_REMOVEDIR takes only an empty folder, so one that could not be emptied stays.
  return emptied && (unlinkat(dirfd, sName.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool bIsPrivateFolder(const CString& sPath) {
  struct stat st;
  const std::string path = WithoutTrailingSlash(sNativePath(sPath).str());
  return !path.empty() && lstat(path.c_str(), &st) == 0 && sNotPrivate(st).IsEmpty();
}

bool bMakePrivateFolder(const CString& sPath, CString& sWhy, EOpenFolder eOpen) {
  sWhy.Empty();
  const std::string path = WithoutTrailingSlash(sNativePath(sPath).str());
  if (path.empty()) {
    sWhy = "no path";
    return false;
  }
  // An existing entry is no failure yet: the checks below judge it like a new folder.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    sWhy = CString::Formatted("it cannot be made: %s", std::strerror(errno));
    return false;
  }
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    sWhy = CString::Formatted("it cannot be examined: %s", std::strerror(errno));
    return false;
  }
  // Our own folder, open to others: closed through a descriptor of that very folder.
  if (eOpen == EOpenFolder::narrow && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) != 0) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened;
    // The second fstat refreshes st with the narrowed mode. If a step fails, st keeps the old mode
    // and sNotPrivate refuses the folder.
    if (fd >= 0 && fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
        fchmod(fd, 0700) == 0)
      fstat(fd, &st);
    if (fd >= 0) close(fd);
  }
  sWhy = sNotPrivate(st);
  return sWhy.IsEmpty();
}

CString sGetPrivateTempFolder(const CString& sName, EOpenFolder eOpen) {
  static std::mutex mutex;
  // The process's own last resort, by temporary folder and name.
  static std::map<std::string, std::string> made;
  // The names are appended without a separator, so this path has to end in "/".
  const std::string temp = sGetTempFolder().str();
  const std::string uid = std::to_string(geteuid());
  CString sWhy;
  for (const std::string& candidate : {temp + sName.str(), temp + sName.str() + "-" + uid}) {
    if (bMakePrivateFolder(CString(candidate), sWhy, eOpen)) return CString(candidate + "/");
    vPlatformReportOnce("private folder refused: " + candidate,
                        CString::Formatted("The folder %s is not used: %s.", candidate.c_str(), sWhy.c_str()));
  }
  std::lock_guard lock(mutex);
  // The line feed keeps the two parts apart: "a" with "bc" and "ab" with "c" get different keys.
  const std::string key = temp + "\n" + sName.str();
  // The remembered folder is checked again, as it may have been removed or opened to others since;
  // a new one then replaces it in the map.
  if (const auto it = made.find(key); it != made.end() && bIsPrivateFolder(CString(it->second)))
    return CString(it->second + "/");
  std::string templ = temp + sName.str() + "-" + uid + "-XXXXXX";
  // mkdtemp creates the folder with mode 0700 and writes its real name over the X's in templ.
  if (!mkdtemp(templ.data())) {
    vPlatformReport(
        CString::Formatted("No private folder can be made under %s: %s.", temp.c_str(), std::strerror(errno)));
    return CString();
  }
  made[key] = templ;
  vPlatformReport(CString::Formatted("The folder %s is used instead.", templ.c_str()));
  return CString(templ + "/");
}

bool bMakeFreshPrivateFolder(const CString& sParent, const std::string& sName, CGFolderIdentity& identity,
                             CString& sWhy) {
  sWhy.Empty();
  if (sName.empty() || sName == "." || sName == ".." || sName.find('/') != std::string::npos) {
    sWhy = "not a plain folder name";
    return false;
  }
  std::string parentOfParent, parentName;
  SplitPath(sNativePath(sParent).str(), parentOfParent, parentName);
  // Links are followed up to the folder above; only the parent's own name must not be one. From
  // there on the work goes through the parent's descriptor.
  const int above = open(parentOfParent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int parent = above < 0 ? -1 : OpenFolderNoFollow(above, parentName.c_str());
  if (above >= 0) close(above);
  struct stat st;
  if (parent < 0 || fstat(parent, &st) != 0 || !sNotPrivate(st).IsEmpty()) {
    sWhy = parent < 0 ? CString("its parent cannot be entered without following a link") : sNotPrivate(st);
    if (parent >= 0) close(parent);
    return false;
  }
  bool ok = false;
  // When nothing stands under the name, sWhy stays empty, and that is what lets the creation below
  // go ahead.
  if (fstatat(parent, sName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    // Only a left-over of ours goes; a stranger's entry stays as it is.
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
      sWhy = S_ISLNK(st.st_mode)    ? "a symbolic link stands under that name"
             : !S_ISDIR(st.st_mode) ? "a file stands under that name"
                                    : "a folder of another user stands under that name";
    else if (!bRemoveTreeAt(parent, sName))
      sWhy = "a left-over folder of that name cannot be removed";
  }
  if (sWhy.IsEmpty()) {
    // mkdirat fails on any existing entry, even a link, so something placed there after the
    // removal is never taken over.
    if (mkdirat(parent, sName.c_str(), 0700) != 0) {
      sWhy = CString::Formatted("it cannot be made: %s", std::strerror(errno));
    } else {
      const int fd = OpenFolderNoFollow(parent, sName.c_str());
      if (fd >= 0 && fstat(fd, &st) == 0 && sNotPrivate(st).IsEmpty()) {
        // Taken from the open descriptor and set only on success; after a failure the caller's
        // identity is unchanged.
        identity = {st.st_dev, st.st_ino};
        ok = true;
      } else {
        sWhy = "the new folder is not private";
      }
      if (fd >= 0) close(fd);
    }
  }
  close(parent);
  return ok;
}

bool bRemovePrivateFolder(const CString& sParent, const std::string& sName, const CGFolderIdentity& identity) {
  std::string parentOfParent, parentName;
  SplitPath(sNativePath(sParent).str(), parentOfParent, parentName);
  const int above = open(parentOfParent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int parent = above < 0 ? -1 : OpenFolderNoFollow(above, parentName.c_str());
  if (above >= 0) close(above);
  if (parent < 0) return false;
  struct stat st;
  bool ok = false;
  // A missing folder counts as success; one with another device or inode number is left alone and
  // gives false.
  if (fstatat(parent, sName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    ok = errno == ENOENT;
  else if (S_ISDIR(st.st_mode) && st.st_dev == identity.dev && st.st_ino == identity.ino)
    ok = bRemoveTreeAt(parent, sName);
  close(parent);
  return ok;
}
