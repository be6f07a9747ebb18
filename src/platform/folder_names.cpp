/*
 * Finds how a name is really spelled in a folder, ignoring case, and keeps folder listings while
 * at least one scope is alive. FolderEntryNoCase fills and renews the listings in g_folders,
 * bKnownMissing only consults them, and the two noting functions carry the program's own changes
 * into them. A listing holds as long as the folder's identity and modification time match the
 * recorded ones. All shared state is guarded by g_folderMutex.
 */
#include "platform/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/tstring.h"

namespace {

// A folder's names filed under a key that every spelling equal without
// regard to case shares: ASCII letters in lower case, and every run of
// other bytes (whose letters fold among themselves) as one mark. Names
// sharing a key are told apart by the case-blind comparison itself.
std::string FoldKey(const char* psz) {
  // For example "Träger.KBI" gives "tr", one mark and "ger.kbi": the two UTF-8 bytes of "ä" make
  // one run. A run has one mark whatever its length, as the two cases of a letter may differ in
  // byte count.
  std::string key;
  bool bInRun = false;
  for (const char* p = psz; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0x80) {
      if (!bInRun) key += '\x80';
      bInRun = true;
      continue;
    }
    bInRun = false;
    key += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return key;
}

// One folder's listing: names maps each fold key to the exact spellings that share it. The
// identity and time are those of the folder when it was read or last noted.
struct CFolderIndex {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  std::unordered_map<std::string, std::vector<std::string>> names;
};

std::mutex g_folderMutex;
// Scopes may nest or overlap; the listings are used only while this is above 0.
int g_nFolderScopes = 0;
std::unordered_map<std::string, CFolderIndex> g_folders;
unsigned long long g_nFolderReads = 0;

// Brings spellings of one folder to one map key: "a/b//" becomes "a/b", "" becomes "." and "/"
// stays.
std::string FolderKey(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? std::string(".") : folder;
}

// A path's folder ("" for the current one) and its last part.
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  // "a/b" splits into "a" and "b", "/x" into "/" and "x". A path ending in a slash gives an empty
  // name.
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

bool bStatFolder(const std::string& folder, struct stat& st) { return stat(folder.c_str(), &st) == 0; }

bool bSameFolder(const CFolderIndex& index, const struct stat& st) {
  return index.dev == st.st_dev && index.ino == st.st_ino && index.mtime.tv_sec == st.st_mtim.tv_sec &&
         index.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// The caller must hold g_folderMutex, as the counter is changed here. The name passed to each
// belongs to the directory stream and must be copied to be kept.
template <class F>
bool bReadFolder(const std::string& folder, F&& each) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  ++g_nFolderReads;
  while (dirent* e = readdir(dir)) each(e->d_name);
  closedir(dir);
  return true;
}

std::optional<std::string> Best(const std::vector<std::string>& names, const CString& name) {
  std::optional<std::string> best;
  for (const std::string& s : names) {
    // Sharing a key is not enough: "ä.kbi" and "öü.kbi" have the same one, and only this
    // comparison tells them apart.
    if (name.CompareNoCase(s.c_str()) != 0) continue;
    if (!best || s < *best) best = s;
  }
  return best;
}

}  // namespace

CRFolderNamesScope::CRFolderNamesScope() {
  std::lock_guard lock(g_folderMutex);
  ++g_nFolderScopes;
}

CRFolderNamesScope::~CRFolderNamesScope() {
  std::lock_guard lock(g_folderMutex);
  // Only the last scope to end drops the listings, so an inner scope does not take them from an
  // outer one.
  if (--g_nFolderScopes == 0) g_folders.clear();
}

std::optional<std::string> FolderEntryNoCase(const std::string& folder, const CString& name) {
  const std::string path = FolderKey(folder);
  std::lock_guard lock(g_folderMutex);
  // Without a scope nothing is kept: the folder is read straight through and the smallest match
  // remembered on the way.
  if (g_nFolderScopes == 0) {
    std::optional<std::string> best;
    bReadFolder(path, [&](const char* psz) {
      if (name.CompareNoCase(psz) != 0) return;
      if (!best || std::strcmp(psz, best->c_str()) < 0) best = psz;
    });
    return best;
  }
  struct stat st;
  if (!bStatFolder(path, st)) {
    g_folders.erase(path);
    return std::nullopt;
  }
  auto it = g_folders.find(path);
  if (it == g_folders.end() || !bSameFolder(it->second, st)) {
    CFolderIndex index;
    index.dev = st.st_dev;
    index.ino = st.st_ino;
    // The time comes from the status taken before the reading. A change made during the reading is
    // then not hidden behind a later time, and the next look-up can notice it.
    index.mtime = st.st_mtim;
    if (!bReadFolder(path, [&](const char* psz) { index.names[FoldKey(psz)].emplace_back(psz); })) {
      // An outdated listing must not survive a folder that can no longer be read.
      g_folders.erase(path);
      return std::nullopt;
    }
    it = g_folders.insert_or_assign(path, std::move(index)).first;
  }
  const auto found = it->second.names.find(FoldKey(name.c_str()));
  if (found == it->second.names.end()) return std::nullopt;
  return Best(found->second, name);
}

bool bKnownMissing(const std::string& path) {
  const auto [sFolder, name] = FolderAndName(path);
  // A path ending in a slash names the folder itself, about which its own listing says nothing.
  if (name.empty()) return false;
  const std::string folder = FolderKey(sFolder);
  std::lock_guard lock(g_folderMutex);
  if (g_nFolderScopes == 0) return false;
  const auto it = g_folders.find(folder);
  if (it == g_folders.end()) return false;
  struct stat st;
  // A folder changed by someone else is read again by the next look-up.
  if (!bStatFolder(folder, st) || !bSameFolder(it->second, st)) return false;
  const CString sName(name);
  const auto found = it->second.names.find(FoldKey(sName.c_str()));
  // Missing when no spelling has the key, or when those that have it differ in more than case.
  return found == it->second.names.end() || !Best(found->second, sName);
}

// Call this after the change on disk, since the folder's new time is taken over at the end. A
// folder without a listing needs no note; it will be read when asked for.
void vNoteFolderEntry(const std::string& folder, const std::string& name, bool bPresent) {
  const std::string path = FolderKey(folder);
  std::lock_guard lock(g_folderMutex);
  const auto it = g_folders.find(path);
  if (it == g_folders.end()) return;
  struct stat st;
  // Only the identity is compared: the time is expected to differ, because the program's own
  // change has just moved it.
  if (!bStatFolder(path, st) || st.st_dev != it->second.dev || st.st_ino != it->second.ino) {
    g_folders.erase(it);
    return;
  }
  std::vector<std::string>& names = it->second.names[FoldKey(name.c_str())];
  // Looks for the exact spelling, so removing "A.kbi" leaves an "a.kbi" beside it listed. A name
  // is not added twice, so one removal is enough.
  const auto at = std::find(names.begin(), names.end(), name);
  if (bPresent && at == names.end()) names.push_back(name);
  if (!bPresent && at != names.end()) names.erase(at);
  // The folder's new time is the program's own change, noted above.
  it->second.mtime = st.st_mtim;
}

void vNotePathEntry(const std::string& path, bool bPresent) {
  const auto [folder, name] = FolderAndName(path);
  vNoteFolderEntry(folder, name, bPresent);
}

unsigned long long nFolderReads() {
  std::lock_guard lock(g_folderMutex);
  return g_nFolderReads;
}
