/*
 * Names the project a scratch folder belongs to and empties that folder. File system errors are
 * taken as error codes: a missing date just shortens the name line, while a file that cannot be
 * deleted ends the run and is reported to the caller.
 */
#include "services/project/tmp_folders.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/native_fs.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "util/format.h"

namespace fs = std::filesystem;

namespace {

// The day of the last change in local time, or empty when the file's time cannot be read.
CString sDateOf(const fs::path& file) {
  std::error_code ec;
  const fs::file_time_type t = fs::last_write_time(file, ec);
  if (ec) return CString();
  const auto sys = std::chrono::file_clock::to_sys(t);
  const std::time_t tt = std::chrono::system_clock::to_time_t(sys);
  std::tm local{};
  localtime_r(&tt, &local);
  char sz[32];
  std::strftime(sz, sizeof sz, "%Y-%m-%d", &local);
  return CString(sz);
}

}  // namespace

CString sTmpFolderProject(const CString& sTmpFolder) {
  fs::path tmp = NativeFsPath(sTmpFolder);
  // A trailing separator leaves an empty last part: "/p/House/tmp/" becomes "/p/House/tmp", so
  // that the parent is "House" and not "tmp".
  if (!tmp.has_filename()) tmp = tmp.parent_path();
  const fs::path project = tmp.parent_path();
  CString sName(project.filename().string().c_str());
  const fs::path file = project / (project.filename().string() + ".vgp");
  CString sLine = sName;
  // Only the shown name is lowered; the file was looked up as "House.vgp", which matters where
  // file names are case sensitive.
  sLine.MakeLower();
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) {
    const CString sDate = sDateOf(file);
    if (!sDate.IsEmpty()) sLine += " (" + sLoadString(kIdsProjectSavedOn) + " " + sDate + ")";
  }
  return sLine;
}

ETmpDelete eDeleteTmpFolder(const CString& sFolder, const std::function<bool(const CString&)>& fnBeforeFile,
                            CString& sFailed, int& nOsError) {
  const fs::path folder = NativeFsPath(sFolder);
  // The list is complete before the first deletion, because whether a running directory iterator
  // sees removals is unspecified.
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ecType;
    // A link is removed as a link; what it points to is never touched.
    if (it->is_symlink(ecType) || it->is_regular_file(ecType)) files.push_back(it->path());
  }
  for (const fs::path& file : files) {
    const CString sFile(file.string().c_str());
    if (fnBeforeFile && !fnBeforeFile(sFile)) return ETmpDelete::cancelled;
    std::error_code ecRemove;
    // A false result without an error means the file had already gone, which counts as deleted.
    if (!fs::remove(file, ecRemove) && ecRemove) {
      sFailed = sFile;
      nOsError = ecRemove.value();
      return ETmpDelete::fileNotDeleted;
    }
  }
  // Only an empty folder goes; one that still holds subfolders stays.
  std::error_code ecFolder;
  fs::remove(folder, ecFolder);
  return ETmpDelete::done;
}
