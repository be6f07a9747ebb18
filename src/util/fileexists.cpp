#include "util/fileexists.h"

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/folder_names.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace {

std::mutex g_cacheMutex;
std::unique_ptr<std::unordered_map<CString, bool>> g_pCache;

// Names compare without regard to case, as on the peers' file systems
// ("GENERAL.KBI" finds "general.kbi"). A file where its name says is examined once; a name the operation's held
// folder names lack is not looked for again.
bool bQueryFileSystem(const CString& path) {
  const std::string native = sNativePath(path).str();
  struct stat st;
  if (!native.empty() && stat(native.c_str(), &st) == 0) return true;
  if (native.empty() || bKnownMissing(native)) return false;
  const CString resolved = sResolveNoCase(path);
  return resolved.str() != native && stat(resolved.c_str(), &st) == 0;
}

}  // namespace

BOOL bFileExists(const CString& path) {
  // A file the operation's INI read scope holds the bytes of is there for
  // the operation, which reads those bytes: its status is not asked again.
  if (bInIniReadScope() && pHeldIniBytes(path.c_str())) return TRUE;
  {
    std::lock_guard lock(g_cacheMutex);
    if (g_pCache) {
      const auto it = g_pCache->find(path);
      if (it != g_pCache->end()) return it->second ? TRUE : FALSE;
    }
  }
  const bool bExists = bQueryFileSystem(path);
  std::lock_guard lock(g_cacheMutex);
  if (g_pCache) g_pCache->emplace(path, bExists);
  return bExists ? TRUE : FALSE;
}

CGFileExistsCacheScope::CGFileExistsCacheScope() {
  std::lock_guard lock(g_cacheMutex);
  if (!g_pCache) {
    g_pCache = std::make_unique<std::unordered_map<CString, bool>>();
    m_bOwner = true;
  }
}

CGFileExistsCacheScope::~CGFileExistsCacheScope() {
  if (!m_bOwner) return;
  std::lock_guard lock(g_cacheMutex);
  g_pCache.reset();
}
