/*
 * Copies one project folder into another in passes: every pass lists the plain files first, then
 * copies them one by one, overwriting, and notes a failed name instead of stopping.
 * vCopyDesignFiles and vSettleGeneralKbi are tied together by a file on disk: the first leaves
 * "general.kbi.tmp" in the new folder, the second compares, puts it back if needed and removes it,
 * so it must run last. The new folder has to exist beforehand, since only its "tmp" folder is
 * created here.
 */
#include "services/project/project_copy.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "document/project_folders.h"
#include "platform/native_fs.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

CString sLower(CString s) {
  s.MakeLower();
  return s;
}

// The plain files directly in the folder (no links, no folders), by name.
std::vector<CString> PlainFiles(const CString& sFolder) {
  // An error while opening or reading the folder ends the listing without a throw; a missing
  // folder therefore looks like an empty one.
  std::vector<CString> names;
  std::error_code ec;
  for (fs::directory_iterator it(NativeFsPath(sFolder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ecType;
    // The link test is needed because is_regular_file follows links and would accept a link to a
    // file.
    if (it->is_symlink(ecType) || !it->is_regular_file(ecType)) continue;
    names.emplace_back(it->path().filename().string().c_str());
  }
  // Directory order is unspecified; sorting keeps the copy order and the list of failures the same
  // from run to run.
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  return names;
}

// Gives the part after the last dot in lower case: "Pump.KBI" gives "kbi", a name without a dot an
// empty string. Callers compare with lower-case literals only.
CString sExtensionOf(const CString& sFile) {
  const int nDot = sFile.ReverseFind('.');
  return nDot < 0 ? CString() : sLower(sFile.Mid(nDot + 1));
}

// "*.kb?": an extension of three letters starting with "kb".
bool bIsDesignFile(const CString& sFile) {
  const CString sExt = sExtensionOf(sFile);
  return sExt.GetLength() == 3 && sExt.Left(2) == "kb";
}

// Without overwrite_existing a file already in the new folder would count as a failure.
bool bCopy(const CString& sFrom, const CString& sTo) {
  std::error_code ec;
  fs::copy_file(NativeFsPath(sFrom), NativeFsPath(sTo), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

CString sJoin(const CString& sFolder, const CString& sFile) { return sFolder + "/" + sFile; }

}  // namespace

bool bHasDesignFiles(const CString& sFolder) {
  const std::vector<CString> files = PlainFiles(sFolder);
  return std::any_of(files.begin(), files.end(), bIsDesignFile);
}

CString sCopiedFileName(const CString& sFile, const CString& sOldName, const CString& sNewName) {
  const int n = sOldName.GetLength();
  // The length test keeps sFile[n] inside the string, and an empty old name must not match a file
  // such as ".cfg". With "Pump" renamed to "Valve", "PUMP.v2.cfg" becomes "Valve.v2.cfg", while
  // "Pump2.cfg" has a "2" at index 4 and keeps its name.
  if (n == 0 || sFile.GetLength() <= n || sFile[n] != '.') return sFile;
  if (sLower(sFile.Left(n)) != sLower(sOldName)) return sFile;
  return sNewName + sFile.Mid(n);
}

void vCopyProjectFiles(const CString& sOldFolder, const CString& sNewFolder, const CString& sOldName,
                       const CString& sNewName, CStringArray& failed) {
  static const char* const kSkipped[] = {"kbp", "kbi", "vgp", "$$$", "__#"};
  for (const CString& sFile : PlainFiles(sOldFolder)) {
    const CString sExt = sExtensionOf(sFile);
    if (std::any_of(std::begin(kSkipped), std::end(kSkipped), [&](const char* p) { return sExt == p; })) continue;
    // The list of failures gets the old name, not the renamed one.
    if (!bCopy(sJoin(sOldFolder, sFile), sJoin(sNewFolder, sCopiedFileName(sFile, sOldName, sNewName))))
      failed.Add(sFile);
  }
}

void vCopyDesignFiles(const CString& sOldFolder, const CString& sNewFolder, CRDesignCopy& copy) {
  const CString sGeneral = "general.kbi";
  // The old general file, kept aside: the design files' own copy may be
  // replaced by it once everything is copied.
  const CString sOldGeneral = sFindFileNoCase(sOldFolder, sGeneral);
  // The result is not recorded: if no ".tmp" file comes about, vSettleGeneralKbi finds nothing and
  // returns at once.
  if (!sOldGeneral.IsEmpty()) bCopy(sOldGeneral, sJoin(sNewFolder, sGeneral + ".tmp"));
  int nCopyRejected = -1;  // not asked yet
  for (const CString& sFile : PlainFiles(sOldFolder)) {
    if (!bIsDesignFile(sFile)) continue;
    const bool bGeneral = sLower(sFile) == sGeneral;
    if (!bGeneral && copy.fnAccepts && !copy.fnAccepts(sFile)) {
      // The answer is kept for the rest of the loop: -1 not asked, 0 skip, 1 copy. Without
      // fnCopyRejected it is 0, so rejected files are skipped; without fnAccepts nothing is
      // rejected.
      if (nCopyRejected < 0) nCopyRejected = copy.fnCopyRejected && copy.fnCopyRejected() ? 1 : 0;
      if (nCopyRejected == 0) continue;
    }
    if (!bCopy(sJoin(sOldFolder, sFile), sJoin(sNewFolder, sFile))) copy.failed.Add(sFile);
  }
  // The "tmp" folder in whatever letter case the old project has it.
  CString sOldTmp;
  std::error_code ec;
  for (fs::directory_iterator it(NativeFsPath(sOldFolder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ecType;
    if (!it->is_symlink(ecType) && it->is_directory(ecType) &&
        sLower(CString(it->path().filename().string().c_str())) == "tmp") {
      sOldTmp = sJoin(sOldFolder, CString(it->path().filename().string().c_str()));
      break;
    }
  }
  if (sOldTmp.IsEmpty()) return;
  const CString sNewTmp = sJoin(sNewFolder, "tmp");
  std::error_code ecMake;
  fs::create_directories(NativeFsPath(sNewTmp), ecMake);
  // create_directories returns false for a folder that exists already, so the error code and the
  // folder test decide instead. On failure the files of the old "tmp" folder are not tried and do
  // not appear in the failed list.
  if (ecMake || !fs::is_directory(NativeFsPath(sNewTmp), ecMake)) {
    copy.bTmpNotCreated = true;
    return;
  }
  for (const CString& sFile : PlainFiles(sOldTmp))
    if (!bCopy(sJoin(sOldTmp, sFile), sJoin(sNewTmp, sFile))) copy.failed.Add("TMP/" + sFile);
}

void vSettleGeneralKbi(const CString& sOldFolder, const CString& sNewFolder) {
  const CString sKept = sJoin(sNewFolder, "general.kbi.tmp");
  if (!fs::exists(NativeFsPath(sKept))) return;
  // Peers write the general file in either letter case.
  CString sNew = sFindFileNoCase(sNewFolder, "general.kbi");
  // With no general file in the new folder, the lower-case path gives the copy below a name to
  // create.
  if (sNew.IsEmpty()) sNew = sJoin(sNewFolder, "general.kbi");
  const CString sOld = sFindFileNoCase(sOldFolder, "general.kbi");
  // If the old general file is gone there is nothing to compare with, and the kept copy is used
  // straight away.
  if (sOld.IsEmpty() || !bSameTextFiles(sNew, sOld)) bCopy(sKept, sNew);
  std::error_code ec;
  fs::remove(NativeFsPath(sKept), ec);
}
