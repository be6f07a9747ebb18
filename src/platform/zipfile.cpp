/*
 * Packs files and folders into zip archives and unpacks them again through libzip, reporting
 * failures as log lines and a plain result. Packing first collects the complete list of entries
 * and only then writes them, either into the existing archive or into a temporary file that is
 * renamed over it. Unpacking works in two passes: every entry is checked against the limits and
 * the destination first, then the accepted ones are written relative to open folder descriptors.
 * The unpacking limits are process-wide state behind a mutex.
 */
#include "platform/zipfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/findfile.h"
#include "platform/paths.h"

namespace {

// Guards g_limits. GetUnzipLimits() and SetUnzipLimits() copy the whole struct under it, so a
// reader never sees half of a change.
std::mutex g_limitsMutex;
CGUnzipLimits g_limits;

// Falls back to stderr while no log service is registered, so a message is not lost.
void Log(const CString& line) {
  if (CRZipLog* pLog = TRService<CRZipLog>::Get())
    pLog->vWriteLine(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Removes one surrounding pair only. The length test keeps a lone quote character as it is, while
// a text of just two quotes becomes empty.
CString StripQuotes(const CString& s) {
  const int n = s.GetLength();
  if (n >= 2 && s.GetAt(0) == U'"' && s.GetAt(n - 1) == U'"') return s.Mid(1, n - 2);
  return s;
}

// A name from an archive as it may appear in a log line: control characters become '?'.
std::string Printable(const char* name) {
  std::string out = name ? name : "";
  for (char& c : out) {
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 letters, would
    // be negative, compare below 0x20 and turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// One entry to be written: its stored name ("a/b.txt", "a/" for a folder) and its source.
struct Entry {
  std::string name;
  std::string source;
  bool bFolder = false;
};

// Turns names and masks into the flat list of entries that WriteArchive() stores. Exclusions and
// the archive files to leave out are fixed at construction, and bAdd() can then be called once per
// item, with results accumulating in m_entries.
class Collector {
 public:
  // Neither the archive nor the file a new one is built in is ever packed.
  Collector(const std::vector<std::string>& archives, bool bRecurse, const CStringArray& exclude)
      : m_bRecurse(bRecurse) {
    for (const std::string& archive : archives) {
      struct stat st;
      // Files are remembered by device and inode rather than by name, so a different spelling of
      // the same path is still recognised. A path that is empty or does not exist yet fails stat()
      // and adds nothing.
      if (stat(archive.c_str(), &st) == 0) m_skip.emplace_back(st.st_dev, st.st_ino);
    }
    for (const CString& e : exclude) {
      CString p = StripQuotes(e);
      p.Replace('\\', '/');
      if (!p.IsEmpty()) m_exclude.push_back(p);
    }
  }

  // Adds what `pattern` (a name or a mask) matches in `dir`, stored under `prefix`;
  // false when it matches nothing.
  bool bAdd(const std::string& dir, const std::string& prefix, const std::string& pattern) {
    if (!HasWildcard(pattern)) {
      struct stat st;
      const std::string path = dir + "/" + pattern;
      if (stat(path.c_str(), &st) != 0) return false;
      // A folder given by its plain name is packed with its contents even when m_bRecurse is off;
      // the flag only decides about folders that a mask happens to match.
      vAddPath(path, prefix + pattern, S_ISDIR(st.st_mode), true);
      return true;
    }
    CGFindFile find;
    find.vSetFilesOnly(false);
    if (!find.bOpen(CString(dir + "/" + pattern))) return false;
    bool any = false;
    CString name;
    while (find.bFindNext(name)) {
      struct stat st;
      const std::string path = dir + "/" + name.str();
      if (stat(path.c_str(), &st) != 0) continue;
      // Set before the exclusions are applied, so an item whose matches are all excluded still
      // counts as found. bZip() reports that case separately when the entry list stays empty.
      any = true;
      vAddPath(path, prefix + name.str(), S_ISDIR(st.st_mode), m_bRecurse);
    }
    return any;
  }

  std::vector<Entry>& Entries() { return m_entries; }

 private:
  bool bExcluded(const std::string& stored) const {
    for (const CString& p : m_exclude) {
      if (bMatchMask(CString(stored), p)) return true;
    }
    return false;
  }

  // Adds one path and, for a folder, everything below it. The exclusion test comes before the
  // walk, so an excluded folder takes its whole content with it, whether or not the children match
  // a mask themselves.
  void vAddPath(const std::string& path, const std::string& stored, bool bFolder, bool bRecurse) {
    if (bExcluded(stored)) return;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    for (const auto& [dev, ino] : m_skip) {
      if (st.st_dev == dev && st.st_ino == ino) return;  // never into itself
    }
    if (!bFolder) {
      m_entries.push_back({stored, path, false});
      return;
    }
    if (!bRecurse) return;
    // The folder gets an entry of its own, with the trailing slash that marks folders in a zip, so
    // an empty folder survives packing and unpacking.
    m_entries.push_back({stored + "/", path, true});
    if (S_ISLNK(st.st_mode)) return;  // a linked folder is not walked: it could lead back up
    CGFindFile find;
    find.vSetFilesOnly(false);
    if (!find.bOpen(CString(path + "/*"))) return;
    CString name;
    while (find.bFindNext(name)) {
      struct stat child;
      const std::string childPath = path + "/" + name.str();
      if (stat(childPath.c_str(), &child) != 0) continue;
      vAddPath(childPath, stored + "/" + name.str(), S_ISDIR(child.st_mode), true);
    }
  }

  bool m_bRecurse;
  std::vector<std::pair<dev_t, ino_t>> m_skip;
  std::vector<CString> m_exclude;
  std::vector<Entry> m_entries;
};

// Splits a native path into its folder ("." when none) and its last part.
void SplitNative(const std::string& native, std::string& dir, std::string& last) {
  const size_t slash = native.rfind('/');
  if (slash == std::string::npos) {
    dir = std::string(1, '.');
    last = native;
  } else {
    // The root needs its own case, as cutting before the slash would leave an empty folder:
    // "/a.txt" gives "/" and "a.txt", "x/y/z" gives "x/y" and "z". A path ending in a slash gives
    // an empty last part, which bZip() treats as no match.
    dir = slash == 0 ? std::string(1, '/') : native.substr(0, slash);
    last = native.substr(slash + 1);
  }
}

// Writes the entries into `file` (a new archive when bNew), reporting under the name `archive`.
bool WriteArchive(const std::string& archive, const std::string& file, bool bNew, const std::vector<Entry>& entries) {
  int err = 0;
  zip_t* za = zip_open(file.c_str(), bNew ? ZIP_CREATE | ZIP_TRUNCATE : ZIP_CREATE, &err);
  if (!za) {
    zip_error_t error;
    zip_error_init_with_code(&error, err);
    Log(CString::Formatted("zip %s: cannot open the archive: %s", archive.c_str(), zip_error_strerror(&error)));
    zip_error_fini(&error);
    return false;
  }
  for (const Entry& e : entries) {
    if (e.bFolder) {
      // Adding a folder name that the archive already holds is an error in libzip, so existing
      // folder entries are left alone. Files differ: ZIP_FL_OVERWRITE below replaces an entry of
      // the same name.
      if (zip_name_locate(za, e.name.c_str(), 0) >= 0) continue;
      if (zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_GUESS) < 0) {
        Log(CString::Formatted("zip %s: cannot add folder %s: %s", archive.c_str(), e.name.c_str(), zip_strerror(za)));
        zip_discard(za);
        return false;
      }
      continue;
    }
    zip_source_t* src = zip_source_file(za, e.source.c_str(), 0, -1);
    if (!src || zip_file_add(za, e.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS) < 0) {
      Log(CString::Formatted("zip %s: cannot add %s: %s", archive.c_str(), e.source.c_str(), zip_strerror(za)));
      // A successful zip_file_add() takes ownership of the source; only after a failure must it be
      // freed here.
      if (src) zip_source_free(src);
      zip_discard(za);
      return false;
    }
  }
  if (zip_close(za) != 0) {
    Log(CString::Formatted("zip %s: cannot write the archive: %s", archive.c_str(), zip_strerror(za)));
    zip_discard(za);
    return false;
  }
  return true;
}

// An entry of an archive that is about to be unpacked: its parts below the destination.
struct UnzipEntry {
  zip_uint64_t index = 0;
  zip_uint64_t size = 0;  // unpacked, as the archive declares it
  std::vector<std::string> parts;
  bool bFolder = false;
};

// The parts of a stored name (none for "" or "./"), or false when the name would leave the destination.
bool SafeParts(const std::string& stored, std::vector<std::string>& parts, bool& bFolder) {
  std::string name = stored;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  if (!name.empty() && name[0] == '/') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  bFolder = !name.empty() && name.back() == '/';
  parts.clear();
  size_t pos = 0;
  while (pos <= name.size()) {
    size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    const std::string part = name.substr(pos, slash - pos);
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts.push_back(part);
    pos = slash + 1;
  }
  return true;
}

// The modes new folders and files are made with.
struct CreateModes {
  mode_t folder = 0777;
  mode_t file = 0666;
};

CreateModes ModesFor(EUnzipAccess eAccess) {
  return eAccess == EUnzipAccess::privateToUser ? CreateModes{0700, 0600} : CreateModes{};
}

// Opens (creating when missing) the sub-folder `name` of dirfd without following links.
int OpenSubFolder(int dirfd, const std::string& name, mode_t mode) {
  // An existing name is accepted at first, but openat() then fails if it is a file or a link, so
  // only a real folder is entered.
  if (mkdirat(dirfd, name.c_str(), mode) != 0 && errno != EEXIST) return -1;
  return openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool ExtractFile(zip_t* za, const UnzipEntry& e, int dirfd, const std::string& archive, mode_t mode) {
  const std::string& leaf = e.parts.back();
  struct stat st;
  if (fstatat(dirfd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    // An existing folder is not replaced by a file. Anything else is unlinked, a link itself
    // rather than its target, so that the O_EXCL open below creates a new file instead of writing
    // through an old name.
    if (S_ISDIR(st.st_mode) || unlinkat(dirfd, leaf.c_str(), 0) != 0) return false;
  }
  const int fd = openat(dirfd, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;
  zip_file_t* zf = zip_fopen_index(za, e.index, 0);
  bool ok = zf != nullptr;
  char buf[65536];
  zip_uint64_t nWritten = 0;
  while (ok) {
    const zip_int64_t n = zip_fread(zf, buf, sizeof buf);
    // The limits were checked against the declared size: never unpack more.
    if (n > 0 && (nWritten += static_cast<zip_uint64_t>(n)) > e.size) {
      Log(CString::Formatted("unzip %s: entry %s is larger than it declares", archive.c_str(),
                             Printable(zip_get_name(za, e.index, 0)).c_str()));
      ok = false;
      break;
    }
    if (n < 0) {
      Log(CString::Formatted("unzip %s: entry %s is damaged: %s", archive.c_str(),
                             Printable(zip_get_name(za, e.index, 0)).c_str(), zip_file_strerror(zf)));
      ok = false;
    }
    if (n <= 0) break;
    // write() may take only part of a block or be interrupted by a signal, so it is repeated from
    // the first unwritten byte.
    for (zip_int64_t done = 0; ok && done < n;) {
      const ssize_t w = write(fd, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0)
        ok = false;
      else
        done += w;
    }
  }
  if (zf) zip_fclose(zf);
  zip_stat_t zs;
  if (ok && zip_stat_index(za, e.index, 0, &zs) == 0 && (zs.valid & ZIP_STAT_MTIME)) {
    // Sets access and modification time alike to the entry's time. The result is ignored, as a
    // file without its old date is still a good extraction.
    const timespec times[2] = {{zs.mtime, 0}, {zs.mtime, 0}};
    futimens(fd, times);
  }
  // close() stands first so that it runs even after a failure; it can itself report a late write
  // error. A failed file is then removed instead of being left incomplete.
  ok = close(fd) == 0 && ok;
  if (!ok) unlinkat(dirfd, leaf.c_str(), 0);
  return ok;
}

// Writes one entry below the destination (open as root); every folder on the way
// is entered without following links, so nothing can land outside it.
bool Extract(zip_t* za, const UnzipEntry& e, int root, const std::string& archive, const CreateModes& modes) {
  // Works on a duplicate, because the loop closes each folder once the next one is open, while
  // root has to stay open for the following entries.
  int dirfd = dup(root);
  // The last part of a file entry is the file itself: for a/b as a file only a is entered, as a
  // folder both are. The subtraction needs at least one part, which nUnzip() ensures by skipping
  // entries without any.
  const size_t folders = e.bFolder ? e.parts.size() : e.parts.size() - 1;
  for (size_t i = 0; dirfd >= 0 && i < folders; ++i) {
    const int next = OpenSubFolder(dirfd, e.parts[i], modes.folder);
    close(dirfd);
    dirfd = next;
  }
  if (dirfd < 0) return false;
  const bool ok = e.bFolder || ExtractFile(za, e, dirfd, archive, modes.file);
  close(dirfd);
  return ok;
}

// The file a new archive is built in, beside the archive it replaces; removed
// unless it took the archive's place.
class CBuildingFile {
 public:
  CBuildingFile(const std::string& archive, bool bWanted) : m_archive(archive) {
    if (!bWanted) return;
    // The temporary name lies in the archive's own folder, so the later rename stays within one
    // file system and replaces the old archive in a single step. Path() stays empty when no file
    // was wanted or none could be created.
    std::string pattern = archive + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return;
    close(fd);
    m_path = pattern;
  }
  ~CBuildingFile() {
    if (!m_path.empty()) unlink(m_path.c_str());
  }
  CBuildingFile(const CBuildingFile&) = delete;
  CBuildingFile& operator=(const CBuildingFile&) = delete;

  const std::string& Path() const { return m_path; }
  bool bReplace() {
    if (rename(m_path.c_str(), m_archive.c_str()) != 0) return false;
    // With the path cleared the destructor has nothing left to remove; after a failed rename it is
    // kept and the temporary file is deleted.
    m_path.clear();
    return true;
  }

 private:
  std::string m_archive;
  std::string m_path;
};

}  // namespace

CGZipFile::CGZipFile() : m_bRemoveFirst(FALSE), m_nZipOption(0) {}

CGZipFile::~CGZipFile() = default;

void CGZipFile::vSetArchivePath(const CString& path) { m_sArchive = sQuoteIfBlank(path); }

CString CGZipFile::sGetItemList() const { return sJoinQuoted(m_arItems); }

CString CGZipFile::sGetExcludeList() const { return sJoinQuoted(m_arExclude); }

// Packs m_arItems into the archive. One item without a match fails the whole call before anything
// is written, so the existing archive is unchanged then.
bool CGZipFile::bZip() {
  const std::string archive = sNativePath(StripQuotes(m_sArchive)).str();
  if (m_arItems.IsEmpty()) {
    // Nothing to pack into the new archive that was asked for: the old one goes.
    struct stat st;
    if (m_bRemoveFirst && lstat(archive.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(archive.c_str());
    return true;
  }
  if (archive.empty()) {
    Log("zip: no archive path");
    return false;
  }
  // A new archive is built beside the old one, which it replaces only when complete.
  CBuildingFile building(archive, m_bRemoveFirst);
  if (m_bRemoveFirst && building.Path().empty()) {
    Log(CString::Formatted("zip %s: cannot create a file beside it: %s", archive.c_str(), std::strerror(errno)));
    return false;
  }
  Collector collect({archive, building.Path()}, (m_nZipOption & 1) != 0, m_arExclude);
  const std::string base = sNativePath(StripQuotes(m_sFolder)).str();
  for (const CString& raw : m_arItems) {
    const std::string item = sNativePath(StripQuotes(raw)).str();
    std::string dir, last;
    bool found = false;
    if (base.empty()) {
      SplitNative(item, dir, last);
      found = !last.empty() && collect.bAdd(dir, "", last);
    } else {
      // Relative to the source folder; a folder part of the item stays in the stored name.
      const size_t slash = item.rfind('/');
      const std::string sub = slash == std::string::npos ? std::string() : item.substr(0, slash + 1);
      last = slash == std::string::npos ? item : item.substr(slash + 1);
      dir = base + (base.back() == '/' ? "" : "/") + sub;
      if (!dir.empty() && dir.back() == '/' && dir.size() > 1) dir.pop_back();
      found = !last.empty() && collect.bAdd(dir, sub, last);
    }
    if (!found) {
      Log(CString::Formatted("zip %s: nothing matches %s", archive.c_str(), raw.c_str()));
      return false;
    }
  }
  if (collect.Entries().empty()) {
    Log(CString::Formatted("zip %s: every match is excluded, nothing to pack", archive.c_str()));
    return false;
  }
  // Without m_bRemoveFirst the entries are merged into the archive in place: same names are
  // replaced and its other entries stay.
  if (!m_bRemoveFirst) return WriteArchive(archive, archive, false, collect.Entries());
  if (!WriteArchive(archive, building.Path(), true, collect.Entries())) return false;
  if (!building.bReplace()) {
    Log(CString::Formatted("zip %s: cannot replace the archive: %s", archive.c_str(), std::strerror(errno)));
    return false;
  }
  return true;
}

// Builds one line of quoted items separated by blanks; an item that already starts with a quote is
// taken as it is.
CString sJoinQuoted(const CStringArray& items) {
  CString out;
  for (int i = 0; i < items.GetSize(); ++i) {
    if (i > 0) out += " ";
    const CString& item = items[i];
    if (item.IsEmpty()) continue;
    out += item.GetAt(0) == U'"' ? item : "\"" + item + "\"";
  }
  return out;
}

// Returns 0 on success and 1 on any failure. A refusal happens before any entry is written, but a
// write error later stops at that entry and leaves the earlier ones in place.
int nUnzip(const CString& archive, const CString& folder, int nValue, EUnzipAccess eAccess) {
  const std::string path = sNativePath(StripQuotes(archive)).str();
  const std::string target = sNativePath(StripQuotes(folder)).str();
  int err = 0;
  // The consistency check refuses members that overlap or whose headers disagree.
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) {
    zip_error_t error;
    zip_error_init_with_code(&error, err);
    Log(CString::Formatted("unzip %s: cannot open the archive: %s", path.c_str(), zip_error_strerror(&error)));
    zip_error_fini(&error);
    return 1;
  }
  // Closes the archive, so it must be the last use of za. Entry names in the message belong to the
  // archive, which works because the text is fully built before the call.
  const auto refuse = [&](const CString& why) {
    Log(CString::Formatted("unzip %s: refused, %s; nothing unpacked", path.c_str(), why.c_str()));
    zip_discard(za);
    return 1;
  };
  // Every name and size is checked before anything is written, so a refused archive leaves no trace.
  const CGUnzipLimits limits = GetUnzipLimits();
  const zip_int64_t count = zip_get_num_entries(za, 0);
  if (count < 0 || static_cast<unsigned long long>(count) > limits.nMaxEntries)
    return refuse(CString::Formatted("it holds %lld entries, more than the %llu allowed", static_cast<long long>(count),
                                     limits.nMaxEntries));
  std::vector<UnzipEntry> entries;
  unsigned long long nTotal = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    UnzipEntry e;
    e.index = static_cast<zip_uint64_t>(i);
    if (!name || !SafeParts(name, e.parts, e.bFolder)) {
      return refuse(
          CString::Formatted("entry \"%s\" would be written outside %s", Printable(name).c_str(), target.c_str()));
    }
    if (e.parts.size() > limits.nMaxDepth)
      return refuse(
          CString::Formatted("entry \"%s\" is more than %llu parts deep", Printable(name).c_str(), limits.nMaxDepth));
    zip_stat_t zs;
    if (zip_stat_index(za, e.index, 0, &zs) != 0 || !(zs.valid & ZIP_STAT_SIZE))
      return refuse(CString::Formatted("entry \"%s\" has no size", Printable(name).c_str()));
    e.size = zs.size;
    if (e.size > limits.nMaxEntryBytes)
      return refuse(CString::Formatted("entry \"%s\" unpacks to %llu bytes, more than the %llu allowed",
                                       Printable(name).c_str(), static_cast<unsigned long long>(e.size),
                                       limits.nMaxEntryBytes));
    // Counted before links and "tmp" entries are passed over, so the total limit and the disk
    // check below also include entries that are never written.
    nTotal += e.size;
    if (nTotal > limits.nMaxTotalBytes)
      return refuse(
          CString::Formatted("its entries unpack to more than the %llu bytes allowed", limits.nMaxTotalBytes));
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, e.index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX &&
        ((attributes >> 16) & S_IFMT) == S_IFLNK) {
      Log(CString::Formatted("unzip %s: symbolic link \"%s\" not created", path.c_str(), Printable(name).c_str()));
      continue;
    }
    if (e.parts.empty()) continue;  // "" or "./": nothing to write
    // With nValue 0 the top-level "tmp" is left out in any letter case: "TMP/a.txt" is skipped,
    // "data/tmp/a.txt" is unpacked.
    if (nValue == 0 && CString(e.parts.front()).CompareNoCase("tmp") == 0) continue;
    entries.push_back(std::move(e));
  }
  int root = -1;
  if (eAccess == EUnzipAccess::privateToUser) {
    // Only a folder of this user alone, never reached through a link.
    root = open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    // The checks use the opened descriptor, so the folder tested is the one written to. Any group
    // or other permission bit refuses it: mode 0750 fails, 0700 passes. This folder must already
    // exist, unlike in the other branch, which creates it.
    if (root < 0 || fstat(root, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
      if (root >= 0) close(root);
      return refuse(CString::Formatted("the folder %s is no private folder of this user", target.c_str()));
    }
  } else {
    if (!bCreateFolderTree(CString(target))) {
      Log(CString::Formatted("unzip %s: cannot create the folder %s", path.c_str(), target.c_str()));
      zip_discard(za);
      return 1;
    }
    root = open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  bool ok = root >= 0;
  struct statvfs fs;
  if (ok && fstatvfs(root, &fs) == 0) {
    const unsigned long long nFree = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    // The first comparison protects the second: these numbers are unsigned, so nFree - nTotal
    // would wrap to a huge value if the entries needed more than is free.
    if (nFree < nTotal || nFree - nTotal < limits.nKeepFreeBytes) {
      close(root);
      return refuse(
          CString::Formatted("its entries unpack to %llu bytes, more than the disk of %s can take (%llu bytes free)",
                             nTotal, target.c_str(), nFree));
    }
  }
  const CreateModes modes = ModesFor(eAccess);
  for (const UnzipEntry& e : entries) {
    if (!ok) break;
    if (!Extract(za, e, root, path, modes)) {
      Log(CString::Formatted("unzip %s: cannot write %s below %s", path.c_str(),
                             Printable(zip_get_name(za, e.index, 0)).c_str(), target.c_str()));
      ok = false;
    }
  }
  if (root >= 0) close(root);
  zip_discard(za);
  return ok ? 0 : 1;
}

bool bUnzipArchive(int nValue, const CString& folder, const CString& archive) {
  return nUnzip(archive, folder, nValue) == 0;
}

// An empty folder counts as success and no archive is touched. The item carries the full path and
// no source folder is set, so names are stored from below the folder on, and the "tmp" masks apply
// to that level.
bool bZipFolder(const CString& archive, const CString& folder, bool bWithTmp, bool bRemoveFirst) {
  if (bIsFolderEmpty(folder)) return true;
  CGZipFile zip;
  zip.vSetArchivePath(archive);
  zip.m_arItems.Add(folder + "\\*");
  zip.m_nZipOption = 1;
  zip.m_bRemoveFirst = bRemoveFirst;
  if (!bWithTmp) {
    zip.m_arExclude.Add("tmp");
    zip.m_arExclude.Add("tmp\\*");
  }
  // The caller tells the user (message kIdsZipFolderFailed).
  return zip.bZip();
}

CGUnzipLimits GetUnzipLimits() {
  std::lock_guard lock(g_limitsMutex);
  return g_limits;
}

CGUnzipLimits SetUnzipLimits(const CGUnzipLimits& limits) {
  std::lock_guard lock(g_limitsMutex);
  // Returns the previous limits, so a caller can restore them. An nUnzip() already past its own
  // copy keeps the old values.
  return std::exchange(g_limits, limits);
}
