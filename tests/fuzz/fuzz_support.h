// What the fuzz targets share: quiet message boxes and scratch files of their own.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/messages.h"

// Message boxes answer by default and are recorded, not shown.
inline void vQuietMessages() {
  static CRScriptedMessages* pMessages = new CRScriptedMessages;  // for the whole run
  pMessages->vClear();
}

// A file (or folder) name of this process's own under the temporary folder.
inline std::string ScratchPath(const char* pszName) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/tegvald-fuzz-" + std::to_string(getpid()) + "-" + pszName;
}

inline bool bWriteScratch(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}
