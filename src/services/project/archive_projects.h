// Archiving and restoring whole project folders in one run: each chosen
// project folder becomes "<name>.zip" in the archive folder, or each chosen
// "<name>.zip" becomes a project folder again.
//
// Restoring never loses a project that is there already: the user is asked
// first (overwrite, skip, another name), and an overwrite unpacks into a new
// folder beside the old one and puts it in place only once the unpacking has
// succeeded; a failed unpack leaves the old project as it was. Unpacking
// itself stays inside the target folder (platform/zipfile.h).
#pragma once

#include <functional>
#include <vector>

#include "platform/tstring.h"

inline constexpr unsigned kIdsArchiveProjectsTitle = 64787;  // archiving
inline constexpr unsigned kIdsRestoreProjectsTitle = 64788;  // restoring
inline constexpr unsigned kIdsArchivingProject = 64789;      // "%s" being archived
inline constexpr unsigned kIdsRestoringProject = 64790;      // "%s" being restored
inline constexpr unsigned kIdsArchiveConflict = 64791;       // "%s" exists already
inline constexpr unsigned kIdsProjectsArchived = 64797;      // "%d" projects archived
inline constexpr unsigned kIdsProjectsRestored = 64798;      // "%d" projects restored
inline constexpr unsigned kIdsArchiveRunAborted = 64799;
inline constexpr unsigned kIdsProjectIsOpen = 62183;
inline constexpr unsigned kIdsRestoreFailed = 64800;  // the archive could not be unpacked

// The answer to a name conflict: 0 overwrite, 1 skip, 2 another name.
struct CRConflictAnswer {
  bool bCancel = false;
  int nChoice = 0;
  bool bForAll = false;
  CString sNewName;
};
// Asks about a name that exists (the dialog CRArchiveConflict, or a script).
using FArchiveConflict = std::function<CRConflictAnswer(const CString& sName)>;
// Shows the project being worked on (i of n); answers false to abort.
using FArchiveProgress = std::function<bool(int i, const CString& sName)>;

// Deletes a folder with all it holds (links are removed, not followed); true on success.
bool bDeleteFolderTree(const CString& sFolder);

// The names to offer: archiving, the sub-folders of the folder; restoring, the
// "*.zip" files of the folder without their extension. Sorted by name.
std::vector<CString> ArchiveCandidates(const CString& sFolder, bool bArchiveMode);

class CRArchiveProjectsRun {
 public:
  explicit CRArchiveProjectsRun(bool bArchiveMode) : m_bArchiveMode(bArchiveMode) {}

  // Runs over the names; shows the closing message and answers the number done.
  int nRun(const CString& sSource, const CString& sTarget, const std::vector<CString>& arNames, bool bDeleteOriginals,
           bool bWithTmp, const FArchiveConflict& conflict, const FArchiveProgress& progress = nullptr);

  bool m_bAbort = false;

 private:
  // The name to write to: the name, another one, or empty to skip.
  CString sResolve(const CString& sName, const CString& sTarget, const FArchiveConflict& conflict,
                   const char* pszSuffix);
  bool bArchiveOne(const CString& sSource, const CString& sTarget, const CString& sName, bool bDeleteOriginals,
                   bool bWithTmp, const FArchiveConflict& conflict, bool& bSkipped);
  bool bRestoreOne(const CString& sSource, const CString& sTarget, const CString& sName, bool bDeleteOriginals,
                   bool bWithTmp, const FArchiveConflict& conflict, bool& bSkipped);

  bool m_bArchiveMode;
  int m_nRemembered = -1;  // a choice 0 or 1 taken for all later conflicts
};
