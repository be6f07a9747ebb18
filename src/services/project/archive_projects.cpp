#include "services/project/archive_projects.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/messages.h"
#include "platform/native_fs.h"
#include "platform/paths.h"
#include "platform/zipfile.h"

namespace fs = std::filesystem;

namespace {

CString Stored(const fs::path& p) { return CString(p.string().c_str()); }

bool bExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

bool bDeleteFolderTree(const CString& sFolder) {
  std::error_code ec;
  fs::remove_all(NativeFsPath(sFolder), ec);
  return !ec;
}

std::vector<CString> ArchiveCandidates(const CString& sFolder, bool bArchiveMode) {
  std::vector<CString> names;
  std::error_code ec;
  for (fs::directory_iterator it(NativeFsPath(sFolder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ecType;
    if (bArchiveMode) {
      if (it->is_directory(ecType) && !it->is_symlink(ecType)) names.push_back(Stored(it->path().filename()));
    } else if (it->is_regular_file(ecType)) {
      CString sExt(it->path().extension().string().c_str());
      if (sExt.CompareNoCase(".zip") == 0) names.push_back(Stored(it->path().stem()));
    }
  }
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  return names;
}

CString CRArchiveProjectsRun::sResolve(const CString& sName, const CString& sTarget, const FArchiveConflict& conflict,
                                       const char* pszSuffix) {
  CString sUsed = sName;
  // Another name is asked about again when it exists too.
  while (bExists(NativeFsPath(sTarget) / (sUsed.str() + pszSuffix))) {
    if (m_nRemembered == 0) return sUsed;
    if (m_nRemembered == 1) return CString();
    const CRConflictAnswer answer = conflict ? conflict(sUsed) : CRConflictAnswer{};
    if (answer.bCancel) {
      m_bAbort = true;
      return CString();
    }
    if (answer.nChoice != 2 && answer.bForAll) m_nRemembered = answer.nChoice;
    if (answer.nChoice == 0) return sUsed;
    if (answer.nChoice == 1) return CString();
    // A new name must be a plain name: no folders, nothing outside the target.
    if (answer.sNewName.IsEmpty() || !bIsPlainFileName(answer.sNewName)) return CString();
    sUsed = answer.sNewName;
  }
  return sUsed;
}

bool CRArchiveProjectsRun::bArchiveOne(const CString& sSource, const CString& sTarget, const CString& sName,
                                       bool bDeleteOriginals, bool bWithTmp, const FArchiveConflict& conflict,
                                       bool& bSkipped) {
  const CString sUsed = sResolve(sName, sTarget, conflict, ".zip");
  if (sUsed.IsEmpty()) {
    bSkipped = true;
    return true;
  }
  const fs::path folder = NativeFsPath(sSource) / sName.str();
  const fs::path archive = NativeFsPath(sTarget) / (sUsed.str() + ".zip");
  // An existing archive is packed into, not removed first.
  if (!bZipFolder(Stored(archive), Stored(folder), bWithTmp, false)) return false;
  if (bDeleteOriginals) bDeleteFolderTree(Stored(folder));
  return true;
}

bool CRArchiveProjectsRun::bRestoreOne(const CString& sSource, const CString& sTarget, const CString& sName,
                                       bool bDeleteOriginals, bool bWithTmp, const FArchiveConflict& conflict,
                                       bool& bSkipped) {
  const CString sUsed = sResolve(sName, sTarget, conflict, "");
  if (sUsed.IsEmpty()) {
    bSkipped = true;
    return true;
  }
  const fs::path archive = NativeFsPath(sSource) / (sName.str() + ".zip");
  const fs::path folder = NativeFsPath(sTarget) / sUsed.str();
  // Unpacked beside the project first; the old project goes only when the new one is whole.
  const fs::path fresh = NativeFsPath(sTarget) / (".restoring-" + sUsed.str() + "-" + std::to_string(getpid()));
  bDeleteFolderTree(Stored(fresh));
  if (!bUnzipArchive(bWithTmp ? 1 : 0, Stored(fresh), Stored(archive))) {
    bDeleteFolderTree(Stored(fresh));
    return false;
  }
  std::error_code ec;
  if (bExists(folder)) {
    const fs::path old = NativeFsPath(sTarget) / (".replaced-" + sUsed.str() + "-" + std::to_string(getpid()));
    bDeleteFolderTree(Stored(old));
    fs::rename(folder, old, ec);
    if (ec) {
      bDeleteFolderTree(Stored(fresh));
      return false;
    }
    fs::rename(fresh, folder, ec);
    if (ec) {
      fs::rename(old, folder, ec);  // the old project back in its place
      bDeleteFolderTree(Stored(fresh));
      return false;
    }
    bDeleteFolderTree(Stored(old));
  } else {
    fs::rename(fresh, folder, ec);
    if (ec) {
      bDeleteFolderTree(Stored(fresh));
      return false;
    }
  }
  if (bDeleteOriginals) fs::remove(archive, ec);
  return true;
}

int CRArchiveProjectsRun::nRun(const CString& sSource, const CString& sTarget, const std::vector<CString>& arNames,
                               bool bDeleteOriginals, bool bWithTmp, const FArchiveConflict& conflict,
                               const FArchiveProgress& progress) {
  m_bAbort = false;
  m_nRemembered = -1;
  int nDone = 0;
  for (size_t i = 0; i < arNames.size() && !m_bAbort; ++i) {
    const CString& sName = arNames[i];
    if (progress && !progress(static_cast<int>(i + 1), sName)) {
      m_bAbort = true;
      break;
    }
    bool bSkipped = false;
    const bool bOk = m_bArchiveMode
                         ? bArchiveOne(sSource, sTarget, sName, bDeleteOriginals, bWithTmp, conflict, bSkipped)
                         : bRestoreOne(sSource, sTarget, sName, bDeleteOriginals, bWithTmp, conflict, bSkipped);
    if (m_bAbort) break;
    if (bOk && !bSkipped) ++nDone;
    if (!bOk) {
      const UINT nId = m_bArchiveMode ? kIdsZipFolderFailed : kIdsRestoreFailed;
      const bool bMore = i + 1 < arNames.size();
      const int nAnswer = nMessageBoxDetail(nId, sName, bMore ? MB_OKCANCEL | MB_ICONWARNING : MB_OK | MB_ICONWARNING);
      if (bMore && nAnswer == IDCANCEL) m_bAbort = true;
    }
  }
  if (m_bAbort) {
    nMessageBox(kIdsArchiveRunAborted, MB_OK);
  } else {
    CString sDone;
    sDone.Format(m_bArchiveMode ? kIdsProjectsArchived : kIdsProjectsRestored, nDone);
    nMessageBoxText(sDone, MB_OK);
  }
  return nDone;
}
