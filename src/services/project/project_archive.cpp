/*
 * Unpacks a project archive into its folder and has it opened, packs a project folder into an
 * archive, and finds archives by a name or its beginning. Opening and packing both read their
 * settings afresh from the INI file, so no state is kept between calls. Folder settings are
 * patterns in which "%f" stands for the project name and "%j" for the projects folder; they are
 * expanded first and turned into native paths just before the disk is touched. Both directions
 * finish the new copy before they remove an old one. Dialogs and the opening itself come in as
 * callbacks, and an empty callback skips its question.
 */
#include "services/project/project_archive.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/crash_log.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/native_fs.h"
#include "platform/paths.h"
#include "platform/stopwatch.h"
#include "platform/zipfile.h"
#include "services/project/archive_projects.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "OpenArchive";

CString ArchiveStored(const fs::path& p) { return CString(p.string().c_str()); }

// Leaves at least one character, so a lone "/" stays a path.
CString sWithoutSeparators(CString s) {
  while (s.GetLength() > 1 && (s.Right(1) == "\\" || s.Right(1) == "/")) s = s.Left(s.GetLength() - 1);
  return s;
}

// Looks at the link itself, so a link whose target is gone still counts as existing. A path that
// cannot be examined counts as absent.
bool bArchiveExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

int nAsk(unsigned nId, const CString& sArg, unsigned nType) {
  CString sText;
  sText.Format(nId, sArg);
  return nMessageBoxText(sText, nType);
}

// The trash of the desktop (the freedesktop.org layout): the file goes to
// "files", its origin and time to "info".
bool bMoveToTrash(const fs::path& path) {
  // A variable that is set but empty is treated like one that is not set.
  const char* pszData = std::getenv("XDG_DATA_HOME");
  const char* pszHome = std::getenv("HOME");
  fs::path trash = pszData && *pszData ? fs::path(pszData) / "Trash"
                                       : fs::path(pszHome && *pszHome ? pszHome : "/tmp") / ".local/share/Trash";
  std::error_code ec;
  fs::create_directories(trash / "files", ec);
  fs::create_directories(trash / "info", ec);
  std::string name = path.filename().string();
  // The file and its info entry share one name, so it must be free in both folders. A second
  // "House" becomes "House.2", a third "House.3".
  for (int i = 2; bArchiveExists(trash / "files" / name) || bArchiveExists(trash / "info" / (name + ".trashinfo")); ++i)
    name = path.filename().string() + "." + std::to_string(i);
  {
    std::ofstream info(trash / "info" / (name + ".trashinfo"));
    char szTime[32];
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    std::strftime(szTime, sizeof(szTime), "%Y-%m-%dT%H:%M:%S", &local);
    info << "[Trash Info]\nPath=" << fs::absolute(path).string() << "\nDeletionDate=" << szTime << "\n";
  }
  // A rename keeps the contents in place but works only within one file system; its failure leads
  // to the copy below.
  fs::rename(path, trash / "files" / name, ec);
  if (!ec) return true;
  // Another file system: copied into the trash, then removed here.
  fs::copy(path, trash / "files" / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  // The original is removed only after a copy without error, so a failed copy leaves it where it
  // was.
  if (ec) return false;
  fs::remove_all(path, ec);
  return !ec;
}

}  // namespace

void CRArchiveSettings::vLoad(const CString& sIni, const CString& sProjects, const CString& sArchiveDefault) {
  // The folder above the projects folder, for the backup default: "c:\Vog\Projects\" gives
  // "c:\Vog", hence "c:\Vog\Backup". Slashes are unified first so that one search finds the last
  // separator. Without a parent the folder itself serves.
  const CString sParent = [&] {
    CString s = sWithoutSeparators(sProjects);
    s.Replace("/", "\\");
    const int n = s.ReverseFind('\\');
    return n > 0 ? s.Left(n) : s;
  }();
  sArchiveFolder = sGetIniString(kSection, "ArchiveFolder", sArchiveDefault, sIni);
  sUnpackFolder = sGetIniString(kSection, "UnpackFolder", sProjects, sIni);
  sBackupFolder = sGetIniString(kSection, "BackupFolder", sParent + "\\Backup", sIni);
  nBackupOnOpen = nGetIniInt(kSection, "BackupOnOpen", 0, sIni);
  nAutoDeleteExistingBackup = nGetIniInt(kSection, "AutoDeleteExistingBackup", 0, sIni);
  nDeleteOriginalArchive = nGetIniInt(kSection, "DeleteOriginalArchive", 0, sIni);
  nConfirmFolderName = nGetIniInt(kSection, "ConfirmFolderName", 0, sIni);
  nConfirmProjectName = nGetIniInt(kSection, "ConfirmProjectName", 0, sIni);
  // The only switch that is on when the INI file has no entry.
  nAutoArchiveOnClose = nGetIniInt(kSection, "AutoArchiveOnClose", 1, sIni);
  nDeleteAfterArchiving = nGetIniInt(kSection, "DeleteAfterArchiving", 0, sIni);
}

// The folders are written as patterns, not expanded, so the entries go on fitting every project.
void CRArchiveSettings::vSave(const CString& sIni) const {
  bWriteIniString(kSection, "UnpackFolder", sUnpackFolder, sIni);
  bWriteIniString(kSection, "ArchiveFolder", sArchiveFolder, sIni);
  bWriteIniInt(kSection, "BackupOnOpen", nBackupOnOpen, sIni);
  bWriteIniInt(kSection, "AutoDeleteExistingBackup", nAutoDeleteExistingBackup, sIni);
  bWriteIniString(kSection, "BackupFolder", sBackupFolder, sIni);
  bWriteIniInt(kSection, "DeleteOriginalArchive", nDeleteOriginalArchive, sIni);
  bWriteIniInt(kSection, "ConfirmFolderName", nConfirmFolderName, sIni);
  bWriteIniInt(kSection, "ConfirmProjectName", nConfirmProjectName, sIni);
  bWriteIniInt(kSection, "AutoArchiveOnClose", nAutoArchiveOnClose, sIni);
  bWriteIniInt(kSection, "DeleteAfterArchiving", nDeleteAfterArchiving, sIni);
}

// Example: "%j\%f" with "c:\Projects\" and "House" gives "c:\Projects\House". The trailing
// separator of the projects folder is taken off because the pattern brings its own.
CString sExpandArchivePattern(const CString& sPattern, const CString& sProjects, const CString& sName) {
  CString s = sPattern;
  s.Replace("%f", sName.c_str());
  s.Replace("%j", sWithoutSeparators(sProjects).c_str());
  return s;
}

// A path that does not exist counts as deleted. Without bPermanent the item goes to the trash and
// can be brought back.
bool bShellDelete(const CString& sPath, bool bPermanent) {
  const fs::path path = NativeFsPath(sPath);
  if (!bArchiveExists(path)) return true;
  if (!bPermanent) return bMoveToTrash(path);
  std::error_code ec;
  fs::remove_all(path, ec);
  return !ec;
}

// Climbs from the folder towards the root, removing empty folders and stepping over levels that
// are already gone. It ends at the first level that holds something, is no folder or cannot be
// removed. With "/a/b/c" gone, "b" empty and "a" holding another project, "b" goes and "a" stays.
void vRemoveEmptyParents(const CString& sFolder) {
  fs::path folder = NativeFsPath(sFolder);
  std::error_code ec;
  while (!folder.empty() && folder != folder.root_path()) {
    if (bArchiveExists(folder)) {
      if (!fs::is_directory(folder, ec) || !fs::is_empty(folder, ec)) return;
      fs::remove(folder, ec);
      if (ec) return;
    }
    folder = folder.parent_path();
  }
}

// Settles name and target, unpacks, replaces the old folder, backs up or removes the archive, then
// opens the project. A failure in the backup step returns false although the unpacked folder is
// already in place. The result is otherwise that of the open callback.
bool bOpenArchive(const CString& sArchive, bool bInteractive, const CString& sIni, const CString& sProjects,
                  const CString& sArchiveDefault, const CRArchiveShell& shell) {
  CRArchiveSettings settings;
  settings.vLoad(sIni, sProjects, sArchiveDefault);
  const fs::path archive = NativeFsPath(sArchive);
  CString sName = ArchiveStored(archive.stem());
  // Asked of the raw pattern, since the expansion replaces the "%f".
  const bool bUnpackHasName = settings.sUnpackFolder.Find("%f") >= 0;
  if (bInteractive && settings.nConfirmProjectName && shell.fnConfirmName && !shell.fnConfirmName(sName)) return false;
  // Tested after the name dialog, because the name goes into the folder and file paths built
  // below.
  if (!bIsPlainFileName(sName)) return false;
  const CString sUnpack = sExpandArchivePattern(settings.sUnpackFolder, sProjects, sName);
  const CString sBackup = sExpandArchivePattern(settings.sBackupFolder, sProjects, sName);
  fs::path target = NativeFsPath(sUnpack);
  if (bInteractive && settings.nConfirmFolderName && shell.fnConfirmFolder) {
    CString sChosen = sUnpack;
    if (!shell.fnConfirmFolder(sChosen)) return false;
    target = NativeFsPath(sChosen) / sName.str();
  } else if (!bUnpackHasName) {
    // Without "%f" the pattern names only the parent: "c:\P" and "House" give "c:\P\House". With
    // it, the expanded pattern already is the project's own folder.
    target /= sName.str();
  }
  if (shell.fnFolderInUse && bArchiveExists(target) && shell.fnFolderInUse(ArchiveStored(target))) {
    nMessageBox(kIdsProjectIsOpen, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // Unpacked beside the folder, put in place once whole.
  const fs::path fresh =
      target.parent_path() / (".unpacking-" + target.filename().string() + "-" + std::to_string(getpid()));
  std::error_code ec;
  // Leftovers under this name would otherwise end up mixed into the project.
  fs::remove_all(fresh, ec);
  fs::create_directories(target.parent_path(), ec);
  // Until this has succeeded the existing project folder is not touched, so a damaged archive
  // costs nothing.
  if (nUnzip(ArchiveStored(archive), ArchiveStored(fresh), 1) != 0) {
    fs::remove_all(fresh, ec);
    nAsk(kIdsUnpackFailed, sArchive, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Only a folder with contents needs the question; an empty one is removed silently further down.
  if (bArchiveExists(target) && !fs::is_empty(target, ec)) {
    if (nAsk(kIdsReplaceUnpacked, ArchiveStored(target), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      fs::remove_all(fresh, ec);
      return false;
    }
    if (!bShellDelete(ArchiveStored(target), false)) {
      fs::remove_all(fresh, ec);
      return false;
    }
  } else if (bArchiveExists(target)) {
    fs::remove(target, ec);
  }
  // The target must be gone by now, as a folder cannot be renamed onto one with contents. Both
  // share a parent, which keeps the rename within one folder.
  fs::rename(fresh, target, ec);
  if (ec) {
    fs::remove_all(fresh, ec);
    nAsk(kIdsUnpackFailed, sArchive, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (settings.nBackupOnOpen) {
    // The backup keeps the archive's own file name, even if another project name was confirmed
    // above.
    const fs::path backup = NativeFsPath(sBackup) / archive.filename();
    bool bKeepOld = false;
    if (bArchiveExists(backup)) {
      // With the automatic setting on, the question is not asked at all.
      if (settings.nAutoDeleteExistingBackup || nMessageBox(kIdsReplaceBackup, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (!fs::remove(backup, ec) || ec) {
          nAsk(kIdsBackupNotDeleted, ArchiveStored(archive.filename()), MB_OK | MB_ICONWARNING);
          return false;
        }
      } else {
        // Keeping the old backup also leaves the original archive alone: it is neither copied nor
        // moved below.
        bKeepOld = true;
      }
    }
    fs::create_directories(backup.parent_path(), ec);
    if (!bKeepOld) {
      if (settings.nDeleteOriginalArchive) {
        fs::rename(archive, backup, ec);
        if (ec) {
          ec.clear();
          // Where the rename fails, for instance across file systems, the archive is copied and
          // removed only if the copy succeeded.
          if (fs::copy_file(archive, backup, ec)) fs::remove(archive, ec);
        }
      } else {
        // This copy refuses to overwrite; an earlier backup has been removed above.
        fs::copy_file(archive, backup, fs::copy_options::none, ec);
      }
      if (ec) {
        CGSysError(ec.value()).nMessageBox();
        return false;
      }
    }
  } else if (settings.nDeleteOriginalArchive) {
    // Without a backup the original goes to the trash, not away for good. A failure is shown but
    // does not keep the project from opening.
    if (!bShellDelete(sArchive, false)) CGSysError(errno).nMessageBox();
  }
  fs::path project = target / (sName.str() + ".vgp");
  if (!bArchiveExists(project)) {
    project.clear();
    // The project file need not be named like the archive, for instance after the archive was
    // renamed. The first ".vgp" the directory yields is taken, in upper or lower case.
    for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
      CString sExt(it->path().extension().string().c_str());
      if (sExt.CompareNoCase(".vgp") == 0) {
        project = it->path();
        break;
      }
    }
    if (project.empty()) {
      nMessageBox(kIdsNoProjectInArchive, MB_OK | MB_ICONWARNING);
      return false;
    }
  }
  // Without an open callback the result is false, though the folder has been unpacked.
  return shell.fnOpenProject && shell.fnOpenProject(ArchiveStored(project), sArchive);
}

// Packs first and deletes afterwards, and only if asked to by the settings. False means that
// nothing was packed, either because automatic archiving is off or because the packing failed.
bool bArchiveProject(const CString& sFolderIn, const CString& sName, const CString& sTarget, bool bShowResult,
                     bool bBackToOrigin, bool bDeleteBarred, const CString& sIni, const CString& sProjects,
                     const CString& sArchiveDefault, const std::function<void(const CString&)>& fnSetOrigin) {
  const CString sFolder = sWithoutSeparators(sFolderIn);
  CRArchiveSettings settings;
  settings.vLoad(sIni, sProjects, sArchiveDefault);
  // Only a given target together with bBackToOrigin counts as automatic; that case obeys
  // AutoArchiveOnClose and stays quiet at the end unless bShowResult is set.
  const bool bExplicit = sTarget.IsEmpty() || !bBackToOrigin;
  if (!bExplicit && settings.nAutoArchiveOnClose == 0) return false;
  CString sArchiveFolder = settings.sArchiveFolder;
  // The separator is needed because the file name is appended directly: "%j\Archive" with "c:\P"
  // and "House" leads to "c:\P\Archive\House.vgz".
  if (sArchiveFolder.Right(1) != "\\" && sArchiveFolder.Right(1) != "/") sArchiveFolder += "\\";
  sArchiveFolder = sExpandArchivePattern(sArchiveFolder, sProjects, sName);
  const CString sDefault = sArchiveFolder + sName + ".vgz";
  const CString sArchive = sTarget.IsEmpty() ? sDefault : sTarget;
  // The origin is handed over before the packing, so it is already known while the folder is
  // packed.
  if (sTarget.IsEmpty() && bBackToOrigin && fnSetOrigin) fnSetOrigin(sDefault);
  std::error_code ec;
  fs::create_directories(NativeFsPath(sArchive).parent_path(), ec);
  if (!bZipFolder(sArchive, sFolder, true, false)) {
    // Returning here keeps the project folder, since the deletion below relies on a finished
    // archive.
    nAsk(kIdsPackFailed, sFolder, MB_OK | MB_ICONWARNING);
    return false;
  }
  // 0 keeps the folder, 1 deletes it without a question, and a higher value asks first.
  // bDeleteBarred overrides them all.
  if (!bDeleteBarred && settings.nDeleteAfterArchiving > 0 &&
      (settings.nDeleteAfterArchiving == 1 ||
       nAsk(kIdsDeleteAfterPacking, sFolder, MB_YESNO | MB_ICONQUESTION) == IDYES)) {
    const fs::path folder = NativeFsPath(sFolder);
    const fs::path archive = fs::absolute(NativeFsPath(sArchive));
    CString sArchiveDir = ArchiveStored(fs::absolute(NativeFsPath(sArchiveFolder)));
    if (sArchiveDir.GetLength() >= ArchiveStored(folder).GetLength() &&
        sArchiveDir.Left(ArchiveStored(folder).GetLength()).CompareNoCase(ArchiveStored(folder)) == 0) {
      // The archive lies inside the project folder: everything else goes.
      for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory()) {
          // A subfolder on the path to the archive stays whole. The added "/" keeps "old" from
          // being taken for a parent of "older/House.vgz".
          if (!archive.string().starts_with(it->path().string() + "/")) bShellDelete(ArchiveStored(it->path()), false);
        } else if (ArchiveStored(it->path()).CompareNoCase(ArchiveStored(archive)) != 0) {
          // An error code of its own, because the loop ends when ec is set; one file that cannot
          // be removed must not stop the rest.
          std::error_code e2;
          fs::remove(it->path(), e2);
        }
      }
    } else {
      bShellDelete(sFolder, false);
      // The folder is gone by now, so the climb steps over it and clears parents that have become
      // empty.
      vRemoveEmptyParents(sFolder);
    }
  }
  if (bExplicit || bShowResult) nAsk(kIdsArchivedInto, sArchive, MB_OK | MB_ICONINFORMATION);
  return true;
}

// The folder to search for names: all from "%f" on is cut off. "%j\Archive\%f" with "c:\P" gives
// "c:\P\Archive\", whose entries are then the project folders.
CString sArchiveListFolder(const CString& sArchivePattern, const CString& sProjects) {
  CString s = sArchivePattern;
  s.Replace("%j", sWithoutSeparators(sProjects).c_str());
  if (s.Right(1) != "\\" && s.Right(1) != "/") s += "\\";
  const int nName = s.Find("%f");
  return nName >= 0 ? s.Left(nName) : s;
}

// Collects the matching entries, sorts them, then checks them one by one until the entry limit or
// the time limit ends the work. An empty beginning gives an empty list.
CRArchiveNames ListArchiveNames(const CString& sArchivePattern, const CString& sProjects, const CString& sTyped,
                                bool bLimited) {
  CRArchiveNames result;
  if (sTyped.IsEmpty()) return result;
  // The typed text is a beginning of a name, never a way into another folder.
  if (sTyped.Find("/") >= 0 || sTyped.Find("\\") >= 0) return result;
  // With "%f" in the pattern the entries are project folders to be looked into; without it they
  // are taken as the archives themselves.
  const bool bPerProject = sArchivePattern.Find("%f") >= 0;
  const fs::path folder = NativeFsPath(sArchiveListFolder(sArchivePattern, sProjects));
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const CString sEntry = ArchiveStored(it->path().filename());
    // Upper and lower case are the same here: "ho" finds "House.vgz".
    if (sEntry.GetLength() >= sTyped.GetLength() && sEntry.Left(sTyped.GetLength()).CompareNoCase(sTyped) == 0)
      entries.push_back(it->path());
  }
  // Directory order is no order on every file system: the names come sorted.
  std::sort(entries.begin(), entries.end());
  CGStopWatch watch;
  watch.vStart();
  int nSeen = 0;
  for (const fs::path& entry : entries) {
    // Reached only if a further entry is waiting, so exactly kArchiveListLimit matches do not set
    // bMore. The limit counts entries looked at, including those skipped below.
    if (bLimited && nSeen == kArchiveListLimit) {
      result.bMore = true;
      break;
    }
    ++nSeen;
    // The limited listing looks at the clock at each 50th entry only, the unlimited one at every
    // entry.
    if (!bLimited || nSeen % 50 == 0) {
      CString sElapsed;
      watch.vFormat(sElapsed, true);
      if (sElapsed.Compare("00:10:00") > 0) {
        result.bTimedOut = result.bMore = true;
        break;
      }
    }
    const CString sEntry = ArchiveStored(entry.filename());
    if (bPerProject) {
      // A folder "House" is listed only if its expanded archive folder holds "House.vgz" or
      // "House.zip".
      const fs::path archives = NativeFsPath(sExpandArchivePattern(sArchivePattern, sProjects, sEntry));
      if (!bArchiveExists(archives / (sEntry.str() + ".vgz")) && !bArchiveExists(archives / (sEntry.str() + ".zip")))
        continue;
    }
    result.names.push_back(ArchiveStored(entry.stem()));
  }
  // Entries looked at, not names found; 0 for an unlimited listing.
  result.nCounted = bLimited ? nSeen : 0;
  return result;
}

// Turns what was typed into the path of an existing archive. sArchive is written only on success,
// so the caller's value survives a false.
bool bResolveArchiveName(const CString& sName, const CString& sArchivePattern, const CString& sProjects,
                         CString& sArchive) {
  if (sName.IsEmpty()) return false;
  // A full path, stored ("c:\...") or native ("/..."), of something that exists.
  if (sName.Find(":\\") >= 0 || sName.Left(1) == "/") {
    if (bArchiveExists(NativeFsPath(sName))) {
      sArchive = sName;
      return true;
    }
  }
  // A full path that does not exist also arrives here; only a plain name may be put into the
  // pattern.
  if (!bIsPlainFileName(sName)) return false;
  CString sFolder = sExpandArchivePattern(sArchivePattern, sProjects, sName);
  if (sFolder.Right(1) != "\\" && sFolder.Right(1) != "/") sFolder += "\\";
  // The order decides: with both present, the ".vgz" wins.
  for (const char* pszExt : {".vgz", ".zip"}) {
    const CString sPath = sFolder + sName + pszExt;
    if (bArchiveExists(NativeFsPath(sPath))) {
      sArchive = sPath;
      return true;
    }
  }
  return false;
}
