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
#include <vector>

#include "platform/string_ids.h"
#include "platform/tstring.h"

inline constexpr unsigned kIdsArchivedInto = 61892;                 // "%s": the archive
inline constexpr unsigned kIdsReplaceBackup = 61894;                // replace the existing backup?
inline constexpr unsigned kIdsBackupNotDeleted = 61895;             // "%s": the archive's file name
inline constexpr unsigned kIdsDeleteAfterPacking = 61896;           // "%s": the project folder
inline constexpr unsigned kIdsPackOnClose = IDS_ASK_PACK_ON_CLOSE;  // "%s": the project folder
inline constexpr unsigned kIdsPackFailed = 61898;                   // "%s": the project folder
inline constexpr unsigned kIdsNoProjectInArchive = 61899;
inline constexpr unsigned kIdsUnpackFailed = 61900;     // "%s": the archive
inline constexpr unsigned kIdsReplaceUnpacked = 61893;  // "%s": the folder holds a project already
inline constexpr unsigned kIdsPackToDefault = 61861;    // pack into the default place?
inline constexpr unsigned kIdsConfirmProjectName = 61865;
inline constexpr unsigned kIdsMoreArchives = 61883;  // the last item of a cut listing
inline constexpr unsigned kIdsListingTooSlow = 61884;
inline constexpr unsigned kIdsArchiveNotFound = 61901;
inline constexpr unsigned kIdsArchiveFilter = 61903;
inline constexpr unsigned kIdsArchiveOnCloseItems = 61904;  // count, then the items
inline constexpr unsigned kIdsArchiveWarningCaption = IDS_WARNING;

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
  // Whether a folder is that of a project open in the program: such a folder
  // is never replaced by an archive's contents.
  std::function<bool(const CString& sFolder)> fnFolderInUse;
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

// The names the open-archive dialog offers for a typed beginning: the entries
// of the archive folder (the pattern cut before "%f") whose names begin with
// the text, without regard to case. With "%f" in the pattern only folders
// that hold an archive named after them count. A limited listing examines at
// most 101 entries; either kind gives up once 10 seconds have passed (tested
// every 50 entries, every entry for the unlimited one).
struct CRArchiveNames {
  std::vector<CString> names;  // without extension, in name order
  int nCounted = 0;            // entries examined by a limited listing, 0 for the unlimited one
  bool bMore = false;          // cut short: the "more" item follows
  bool bTimedOut = false;      // cut short by the time ceiling
};
inline constexpr int kArchiveListLimit = 101;
CRArchiveNames ListArchiveNames(const CString& sArchivePattern, const CString& sProjects, const CString& sTyped,
                                bool bLimited);
// The folder of the archive pattern for listing and browsing: "%j" replaced,
// a separator appended, cut before "%f".
CString sArchiveListFolder(const CString& sArchivePattern, const CString& sProjects);
// The archive a name of the open-archive dialog means: a full path of an
// existing file or folder, else the archive pattern's "<name>.vgz", else its
// "<name>.zip". False when none exists.
bool bResolveArchiveName(const CString& sName, const CString& sArchivePattern, const CString& sProjects,
                         CString& sArchive);
