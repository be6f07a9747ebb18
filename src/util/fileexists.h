// Whether a path names an existing file or folder, with a process-wide cache
// of answers switched on while a CGFileExistsCacheScope lives (loading a
// project asks the same exchange files many times).
#pragma once

#include "platform/tstring.h"

// Paths may be in the stored form (backslashes, drive letter); the last part of
// the path matches without regard to case. Keys of the cache are the paths
// exactly as given.
BOOL bFileExists(const CString& path);

// Scopes nest: only the outermost one creates and deletes the cache, so a
// file created or deleted after its path was first asked keeps its old answer
// until the outermost scope ends. Safe beside the project search's worker thread.
class CGFileExistsCacheScope {
 public:
  CGFileExistsCacheScope();
  ~CGFileExistsCacheScope();
  CGFileExistsCacheScope(const CGFileExistsCacheScope&) = delete;
  CGFileExistsCacheScope& operator=(const CGFileExistsCacheScope&) = delete;

 private:
  bool m_bOwner = false;  // this scope created the cache
};
