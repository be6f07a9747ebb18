// Viewer packages opened by the document: whatever the bytes, the package is
// unpacked only into its own folder under "TegvaldViewer" in the temporary
// folder, and closing the document leaves that folder gone.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_readers.h"

inline int nFuzzPackage(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const std::string root = ScratchPath("package-root");
  static const bool bInit = [] {
    fuzz_detail::vQuietLog();
    SetUnzipLimits(CGUnzipLimits{1000, 1 << 20, 4 << 20});
    fs::create_directories(root + "/tmp");
    return true;
  }();
  (void)bInit;
  // The document's temporary folder, where the unpack root lies, is ours alone
  // (the corpus test puts the caller's back afterwards).
  setenv("TMPDIR", (root + "/tmp").c_str(), 1);
  vQuietMessages();
  const std::string package = root + "/in.vgv";
  if (!bWriteScratch(package, data, size)) return 0;
  const fs::path viewer = fs::path(root) / "tmp" / "TegvaldViewer";
  {
    CVogDoc doc;
    doc.OnOpenDocument(CString(package));
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.path().filename() != "in.vgv" && entry.path().filename() != "tmp") std::abort();
    for (const auto& entry : fs::directory_iterator(fs::path(root) / "tmp"))
      if (entry.path() != viewer) std::abort();
    if (!doc.GetLoadResult().bOpens() && !doc.m_pData->m_sProjectDir.IsEmpty()) std::abort();
  }
  std::error_code ec;
  if (fs::exists(viewer, ec) && !fs::is_empty(viewer, ec)) std::abort();
  fs::remove(package, ec);
  return 0;
}
