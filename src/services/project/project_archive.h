// Project archives: a project folder packed into one zip file (".vgz", plain
// ".zip" accepted too). Opening unpacks an archive into a working folder,
// keeps a backup of the archive when asked to, and opens the project;
// packing puts a project back into its archive, and may delete the folder
// afterwards. The settings are section "OpenArchive" of the program INI.
//
// Opening never overwrites a project folder that is there already without
// asking: the archive is unpacked beside it and put in its place only when
// the user agrees and the unpacking succeeded. Deleting goes to the user's
// trash (the desktop's trash folder), never silently for good.
#pragma once

#include <functional>

#include "platform/tstring.h"

inline constexpr unsigned kIdsArchivedInto = 61892;        // "%s": the archive
inline constexpr unsigned kIdsReplaceBackup = 61894;       // replace the existing backup?
inline constexpr unsigned kIdsBackupNotDeleted = 61895;    // "%s": the archive's file name
inline constexpr unsigned kIdsDeleteAfterPacking = 61896;  // "%s": the project folder
inline constexpr unsigned kIdsPackOnClose = 61897;         // "%s": the project folder
inline constexpr unsigned kIdsPackFailed = 61898;          // "%s": the project folder
inline constexpr unsigned kIdsNoProjectInArchive = 61899;
inline constexpr unsigned kIdsUnpackFailed = 61900;     // "%s": the archive
inline constexpr unsigned kIdsReplaceUnpacked = 61893;  // "%s": the folder holds a project already

struct CRArchiveSettings {
  CString sArchiveFolder;  // patterns: "%j" the projects folder, "%f" the project name
  CString sUnpackFolder;
  CString sBackupFolder;
  int nBackupOnOpen = 0;
  int nAutoDeleteExistingBackup = 0;
  int nDeleteOriginalArchive = 0;
  int nConfirmFolderName = 0;
  int nConfirmProjectName = 0;
  int nAutoArchiveOnClose = 1;
  int nDeleteAfterArchiving = 0;

  // Section "OpenArchive" of the INI; folders default to the archive folder
  // setting, the projects folder and "<parent of the projects folder>\Backup".
  void vLoad(const CString& sIni, const CString& sProjects, const CString& sArchiveDefault);
  // In the order the dialog writes them.
  void vSave(const CString& sIni) const;
};

// The pattern with "%f" replaced by the name, then "%j" by the projects folder.
CString sExpandArchivePattern(const CString& sPattern, const CString& sProjects, const CString& sName);

// What only the shell can do: ask, pick a folder, open a project.
struct CRArchiveShell {
  std::function<bool(CString& sName)> fnConfirmName;      // false: cancelled
  std::function<bool(CString& sFolder)> fnConfirmFolder;  // false: cancelled
  std::function<bool(const CString& sProjectFile, const CString& sArchive)> fnOpenProject;
};

// Opens the archive (see above); true when a project was opened.
bool bOpenArchive(const CString& sArchive, bool bInteractive, const CString& sIni, const CString& sProjects,
                  const CString& sArchiveDefault, const CRArchiveShell& shell);

// Packs the project folder into the target (empty: the default place from the
// settings). bDeleteBarred keeps the folder whatever the settings say. The
// default path chosen goes to fnSetOrigin. True when the archive was written.
bool bArchiveProject(const CString& sFolder, const CString& sName, const CString& sTarget, bool bShowResult,
                     bool bBackToOrigin, bool bDeleteBarred, const CString& sIni, const CString& sProjects,
                     const CString& sArchiveDefault, const std::function<void(const CString&)>& fnSetOrigin = nullptr);

// Moves a file or folder to the user's trash, or deletes it for good with bPermanent.
bool bShellDelete(const CString& sPath, bool bPermanent);
// Removes the folder and then each parent while they are empty.
void vRemoveEmptyParents(const CString& sFolder);
