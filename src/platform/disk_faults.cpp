/*
 * Answers, for code about to touch the disk, whether the operation should fail, from a set of
 * faults that a scope object installs. Most questions return an errno value, with 0 for no fault;
 * the one about writing returns how many bytes may go out. With no set installed nothing fails and
 * every byte may be written. The installed set is one pointer shared by all threads.
 */
#include "platform/disk_faults.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>

namespace {

// Not owned: the set must live as long as its scope. Its lists are read without a lock, so they
// must not change while another thread may ask.
std::atomic<CRDiskFaults*> g_pFaults{nullptr};
// Writes may come from more than one thread; the count of free bytes is shared.
std::mutex g_freeBytesMutex;
std::mutex g_stepsMutex;

std::string sFaultKey(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  // Works on the text of the path alone, so symbolic links are not followed: /a/b/../c/ becomes
  // /a/c.
  p = p.lexically_normal();
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool bListed(const std::vector<std::string>& list, const std::string& key) {
  for (const std::string& entry : list)
    if (sFaultKey(entry) == key) return true;
  return false;
}

std::string sFolderKey(const std::string& path) {
  const std::string key = sFaultKey(path);
  const size_t slash = key.rfind('/');
  // /data/x.txt gives /data, and /x.txt gives the root.
  return slash == std::string::npos || slash == 0 ? std::string("/") : key.substr(0, slash);
}

bool bFolderReadOnly(const CRDiskFaults& faults, const std::string& path) {
  // Only the direct parent is compared: listing /data does not affect /data/sub/x.txt.
  return !faults.readOnlyFolders.empty() && bListed(faults.readOnlyFolders, sFolderKey(path));
}

}  // namespace

// Keeps the set that was installed before, so scopes can nest; they must end in reverse order.
CRDiskFaultScope::CRDiskFaultScope(CRDiskFaults& faults) : m_pPrevious(g_pFaults.exchange(&faults)) {}

CRDiskFaultScope::~CRDiskFaultScope() { g_pFaults.store(m_pPrevious); }

int nDiskFaultOnCreate(const std::string& path) {
  const CRDiskFaults* p = g_pFaults.load();
  if (!p) return 0;
  if (bFolderReadOnly(*p, path)) return EACCES;
  return 0;
}

int nDiskFaultOnOpenForWrite(const std::string& path) {
  const CRDiskFaults* p = g_pFaults.load();
  if (!p) return 0;
  return bListed(p->readOnlyFiles, sFaultKey(path)) ? EACCES : 0;
}

size_t nDiskFaultWritable(size_t nBytes, int* pError) {
  CRDiskFaults* p = g_pFaults.load();
  if (!p) return nBytes;
  // Held from the test to the subtraction, so two threads cannot spend the same free bytes.
  const std::lock_guard<std::mutex> lock(g_freeBytesMutex);
  if (p->nFreeBytes < 0) return nBytes;
  const size_t nFree = static_cast<size_t>(p->nFreeBytes);
  const size_t n = nBytes < nFree ? nBytes : nFree;
  // With 10 bytes free, a request for 16 returns 10 with ENOSPC and leaves 0. Asking already
  // spends the bytes; a negative count means no limit and is never reduced.
  p->nFreeBytes -= static_cast<long long>(n);
  if (n < nBytes && pError) *pError = ENOSPC;
  return n;
}

int nDiskFaultOnRename(const std::string& from, const std::string& to) {
  const CRDiskFaults* p = g_pFaults.load();
  if (!p) return 0;
  if (bFolderReadOnly(*p, from) || bFolderReadOnly(*p, to)) return EACCES;
  // Matched by the target name only, and after the folders, so a read-only folder gives EACCES
  // even for a listed target.
  if (bListed(p->failingRenames, sFaultKey(to))) return EIO;
  return 0;
}

int nDiskFaultOnRemove(const std::string& path) {
  const CRDiskFaults* p = g_pFaults.load();
  if (!p) return 0;
  return bFolderReadOnly(*p, path) ? EACCES : 0;
}

int nDiskFaultOnLink(const std::string& /*existing*/, const std::string& link) {
  const CRDiskFaults* p = g_pFaults.load();
  if (!p) return 0;
  if (bFolderReadOnly(*p, link)) return EACCES;
  return p->bNoHardLinks ? EPERM : 0;
}

int nDiskFaultOnStep(CRDiskStep::EKind eKind, const std::string& path, const std::string& target,
                     std::string_view bytes) {
  CRDiskFaults* p = g_pFaults.load();
  if (!p) return 0;
  if (p->pSteps) {
    const std::lock_guard<std::mutex> lock(g_stepsMutex);
    // Logged before the result is decided, so a folder sync that fails is in the list too.
    p->pSteps->push_back({eKind, path, target, std::string(bytes)});
  }
  return eKind == CRDiskStep::kSyncFolder && p->bFailingFolderSyncs ? EIO : 0;
}

bool bDiskFaultReadOnlyFile(const std::string& path) {
  const CRDiskFaults* p = g_pFaults.load();
  return p && bListed(p->readOnlyFiles, sFaultKey(path));
}
