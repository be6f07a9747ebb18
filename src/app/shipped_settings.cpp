/*
 * Copies the shipped settings files into the user's settings folder where they are missing; since
 * nothing is overwritten, a repeated run adds only what is absent.
 */
#include "app/shipped_settings.h"

#include <filesystem>
#include <system_error>

#include "document/numbered_settings.h"
#include "platform/paths.h"

int nSeedShippedSettings() {
  CString folder;
  vGetSettingString(0, 1, folder);
  return nSeedSettingsFrom(sGetShippedDataFolder("settings"), folder);
}

int nSeedSettingsFrom(const CString& shipped, const CString& folder) {
  // An unknown source or target folder counts as nothing to copy, not as an error.
  if (shipped.IsEmpty() || folder.IsEmpty()) return 0;
  const CString target = sNativePath(folder);
  if (!bCreateFolderTree(target)) return 0;
  namespace fs = std::filesystem;
  std::error_code ec;
  int nCopied = 0;
  // With the error code, a shipped folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped.str(), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (!bIsPlainFileName(CString(name))) continue;
    // A file of the same name in any case counts as the user's.
    if (!sFindFileNoCase(target, CString(name)).IsEmpty()) continue;
    const fs::path to = fs::path(target.str()) / name;
    // A file that appears after the check above is kept and not counted.
    if (fs::copy_file(entry.path(), to, fs::copy_options::skip_existing, ec)) ++nCopied;
  }
  return nCopied;
}
