// Paths, the current directory, temporary files and the program folder.
//
// Two forms of a path meet here. The stored form is what INI files, project
// files and peers on other workstations hold: backslashes as separators, maybe
// a drive letter ("c:\vog\exe"). The native form is what the file system takes
// ("/vog/exe"). Convert at the boundary: sNativePath before a stored path is
// opened, sStoredPath before a native path is written where peers read it.
//
// Drive letters: a stored path that begins with a letter and ':' is mapped under
// the drive root. With no drive root (the default) the drive letter is simply
// dropped and the rest counts from the file-system root ("c:\vog\exe" is
// "/vog/exe"). With a drive root R, "c:\vog\exe" is "R/c/vog/exe" (the letter in
// lower case), and sStoredPath maps such paths back to "c:\vog\exe". The drive
// root comes from $TEGVALD_DRIVE_ROOT, or from vSetDriveRoot; the program sets
// the user's own one (sGetUserDriveRoot) when the variable is not set, so the
// default folders of the settings ("c:\vog\settings", "c:\vog\archive") land
// where the user may write.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tstring.h"

// Path forms.
CString sNativePath(const CString& stored);
CString sStoredPath(const CString& native);
// The drive root ("" for none); vSetDriveRoot replaces it for the whole process.
CString sGetDriveRoot();
void vSetDriveRoot(const CString& root);
// The user's own drive root: "drives" in $TEGVALD_HOME when set, else in
// $XDG_DATA_HOME/tegvald, else in ~/.local/share/tegvald. Native, no trailing '/'.
CString sGetUserDriveRoot();

// The entry of `folder` whose name equals `name` without regard to case (an
// exact match wins), as a native path; empty when the folder has none.
// Peers write "GENERAL.KBI" as well as "general.kbi".
CString sFindFileNoCase(const CString& folder, const CString& name);
// sNativePath of the path, with its last part replaced by the entry that
// sFindFileNoCase finds when the exact file does not exist.
CString sResolveNoCase(const CString& path);

// Temporary files: $TMPDIR when it names an existing folder by an absolute
// path, else "/tmp" (a $TMPDIR that does not is reported once); native, with a
// trailing '/'.
CString sGetTempFolder();
// Creates a new empty file "<prefix><unique>.<extension>" in the folder (the
// temporary folder when empty) and answers its native path; empty on failure.
// The file exists on return, so the name stays unique until it is removed.
CString sMakeTempFile(const CString& prefix, const CString& extension, const CString& folder = CString());
// Creates a new folder "<prefix><unique>" in the temporary folder; native path
// with a trailing '/', empty on failure.
CString sMakeTempFolder(const CString& prefix);

// Writes the bytes to the file atomically: a temporary file in the same folder
// is written, flushed to disk and renamed over the target, so readers see the
// old or the new content, never half a file, and so does a crash at any
// moment. The folder is then flushed, which puts the rename itself on the disk
// (a failure there is not reported: the new content is in place), unless a
// CRFolderSyncScope runs on this thread. A new file gets mode 0644, an
// existing one keeps its mode; a symbolic link is written through. False on any
// failure; the target is then unchanged and no temporary file is left.
bool bWriteFileAtomic(const CString& path, std::string_view bytes);

// A batch of safe writes: while a scope lives on a thread, the atomic writes
// of that thread leave the flush of their folders to the scope, which flushes
// each folder once for all the files written into it, at its end or when asked.
// Each file is still flushed before its rename, so a crash leaves every file
// old or new and whole; until the folder's flush some renames may be undone by
// a crash, which leaves those files old. A scope inside another adds nothing:
// the outer one flushes.
class CRFolderSyncScope {
 public:
  CRFolderSyncScope();
  ~CRFolderSyncScope();
  CRFolderSyncScope(const CRFolderSyncScope&) = delete;
  CRFolderSyncScope& operator=(const CRFolderSyncScope&) = delete;

  // Flushes the folders written into so far (the scope goes on); false when
  // one could not be flushed.
  bool bSyncNow();
  // Takes the flush of the folder when a scope runs on this thread.
  static bool bDeferFolder(const std::string& folder);

 private:
  bool m_bOuter = false;
  std::vector<std::string> m_folders;
};
// Creates the folder and its missing parents; true when it exists afterwards.
bool bCreateFolderTree(const CString& folder);

// The process's current directory in the stored form (backslashes).
CString sGetCurrentDir();
// Makes the folder (either form) current; a folder that cannot be entered leaves
// the current directory as it was.
void vSetCurrentDir(const CString& folder);

// The stored form of a file or folder name made absolute. Bare names are
// lowered; the setup INI names "vogsetup.ini", "kbwsetup.ini", "vog.ini" and
// "balkmont.ini" stay bare (the INI service finds them in the INI folder). A
// folder that does not exist gives the current directory instead. Never changes
// the current directory, so it is safe beside other threads.
CString sMakeAbsolutePath(const CString& name);

// A folder of the data that comes with the program ("templates", "samples"):
// "../data/<name>/" beside the program's own folder, where the build puts it.
// Native, with a trailing '/'; empty when there is no such folder.
CString sGetShippedDataFolder(const CString& name);

// [Directories] "Exe" of the INI file, default "c:\vog\exe".
CString sReadExeDir(const CString& iniName);

// The program folder of the installation, read once at start.
class PathManager {
 public:
  explicit PathManager(const CString& iniName);
  const CString& sGetExeDir() const { return m_sExeDir; }

 private:
  CString m_sExeDir;  // absolute, stored form
};

// Creates the process-wide PathManager from the setup INI name, once; later calls change nothing.
void vInitPathManager(const CString& setupIni);
// The process-wide PathManager; nullptr before vInitPathManager.
std::shared_ptr<PathManager> pGetPathManager();

// Whether a name from a file or a setting is a plain file name, to be joined
// to a folder: not empty, not "." or "..", and free of separators ('/' '\\'),
// drive colons and control characters, so that it cannot reach outside the
// folder it is looked up in.
bool bIsPlainFileName(const CString& name);

// The text in double quotes when it holds a blank and is not quoted already
// (paths handed to other programs and to the zip wrapper).
CString sQuoteIfBlank(const CString& text);
