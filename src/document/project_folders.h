// File-system services of the project: lock files, folders, temporary names,
// small file checks, and the expansion of the PDF output path.
#pragma once

#include "document/doc_state.h"

#include "platform/tstring.h"

// The lock file of a project path: the path up to its last "." followed by
// ".__#"; a path without "." gives ".__#".
CString sGetLockPath(const CString& path);
// Creates the path and every missing parent folder; failures are ignored.
void vCreateFolderPath(const CString& path);
// Deletes the files directly in the folder (sub-folders are not entered) and
// then the folder, which stays while it still holds anything.
void vRemoveFolder(const CString& folder);
// Creates the file or empties an existing one; raises CFileException on failure.
void vCreateEmptyFile(const CString& path);
// The temporary folder joined with name + "." + extension.
CString sGetTempFilePath(const CString& name, const CString& extension);
// A new, empty, uniquely named file "vgz-..." in the temporary folder.
CString sGetTempArchiveName();
// With the extension removed: deletes "<path>.zip" and "<path>.vgp" when they exist.
void vDeleteStaleExports(const CString& path);
// True when both files open and hold the same lines in the same order.
bool bSameTextFiles(const CString& pathA, const CString& pathB);

// The PDF output path from its pattern: a trailing "\" is added; with a
// printout file name, the prefix and that name with ".pdf" follow; then "%f"
// becomes the project name, "%p" the project folder, "*" goes, "%s" becomes the
// paper name of the code (nothing for none), and any other "%" the project name.
CString sExpandPdfPath(const CString& sPattern, const CString& sPrefix, const CString& sPrintoutName,
                       const CString& sProjectName, const CString& sProjectFolder, int nPaperCode, bool bHasPaper);

// The archive-on-close choice of the program INI ([OpenArchive]
// "AutoArchiveOnClose", default 1): 0 never, 1 without asking, 2 (any other
// value) after asking the user, which the caller does (string 61897).
enum class EArchiveOnClose { never, always, ask };
EArchiveOnClose eArchiveOnCloseMode();

// A part of the project document (document/vogdoc.h): project files and folders: the lock, archives, backups, notes and
// output paths. The bodies are in document/project_folders.cpp.
class CDocFolders : public virtual CDocState {
 public:
  // Marks the project to be stored into the archive at that path when it is closed.
  void vSetArchiveOnClose(CString sArchivePath);

  // ---- Project files and folders.
  // The lock file is written apart and renamed into place, so it is never
  // found half-written; when it cannot be made the lock is not taken.
  void vTakeLock(const CString& path);
  void vReleaseLock(const CString& path);
  bool bHoldsLock() const { return m_pLockFile != nullptr; }
  bool bArchiveOnClose(int bMarkedOnly, const CString& sFolder, const CString& sName, const CString& sArchiveName);
  CString sGetNotesFile() const;
  CString sGetNotes2File() const;
  CString sGetWebLinkFile(bool bSecond) const;
  static CString sGetPdfFolderPattern(bool bViewer);
  // Whether a save keeps numbered backups: setting (5, 50) and a shell that makes them.
  bool bMakesBackups() const;
  // The numbered backups of the path rotated, sPrevious (the file the save
  // replaced, kept aside under a second name; empty when there was none)
  // becoming the newest. Answers the error text (at most 127 characters) the
  // caller shows with string 62143; the save goes on either way.
  CString sBackupBeforeSave(const CString& path, const CString& sPrevious);

  // ---- Folders and output paths: a project from a viewer package takes them
  // from its unpack folder.
  CString sGetSettingsDir() const;
  CString sGetTextureDir() const;
  CString sGetKbiDir() const;
  // The PDF file of a printout (a negative printing type: the folder only),
  // from [PDF] "OutputPath" and "Prefix" of the program INI.
  CString sGetPdfPath(short nPrintingType, int nCopy, int nPaperCode, bool bHasPaper) const;

 protected:
  CDocFolders() = default;
  ~CDocFolders() = default;
};
