#include "marks/design_files.h"

#include <filesystem>
#include <system_error>

#include "document/vogdoc.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "platform/findfile.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "util/fileexists.h"
#include "util/format.h"
#include "util/pathutil.h"

namespace fs = std::filesystem;

namespace {

// The design program's own data files, deleted in this order.
constexpr const char* kDataFiles[] = {"EQF_.dat", "FAB_.dat", "MTLW.dat", "PC__.dat", "PH__.dat",
                                      "PLMX.dat", "PROF.dat", "PW__.dat", "QUOT.dat", "VIRK.dat"};

using kinds::TrussOf;

// Peers write the extensions in either case: the file found without regard to case.
fs::path NativeOf(const CString& sPath) { return fs::path(sResolveNoCase(sPath).str()); }

// The folder the path's file lies in, with links and ".." resolved as far as the path exists.
fs::path ResolvedFolder(const CString& sPath) {
  std::error_code ec;
  const fs::path p = NativeOf(sPath);
  fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
  return ec ? fs::path() : folder;
}

void vRemove(const CVogDoc& doc, const CString& sPath) {
  if (sPath.IsEmpty() || !bInsideProjectFolders(doc, sPath)) return;
  std::error_code ec;
  fs::remove(NativeOf(sPath), ec);  // a missing or locked file is passed over
}

}  // namespace

CString sGetProjectFolderSlash(const CVogDoc& doc) {
  CString sDir = doc.sGetProjectDir();
  if (sDir.IsEmpty()) return sDir;
  if (sDir.Right(1) != "\\" && sDir.Right(1) != "/") sDir += "/";
  return sDir;
}

CString sGetKbpPath(const CVogDoc& doc, const CString& sMark) {
  const CString sDir = sGetProjectFolderSlash(doc);
  if (sDir.IsEmpty() || !bIsPlainName(sMark)) return CString();
  return sDir + sMark + ".KBP";
}

bool bInsideProjectFolders(const CVogDoc& doc, const CString& sPath) {
  const CString sDir = sGetProjectFolderSlash(doc);
  if (sDir.IsEmpty() || sPath.IsEmpty()) return false;
  const fs::path name = NativeOf(sPath).filename();
  if (name.empty() || name == "." || name == "..") return false;
  std::error_code ec;
  const fs::path project = fs::weakly_canonical(fs::path(sNativePath(sDir).str()), ec);
  if (ec) return false;
  const fs::path folder = ResolvedFolder(sPath);
  return folder == project || folder == project / "tmp";
}

bool bCheckDesignFileName(const CString& sName) {
  if (bIsPlainName(sName)) return true;
  nMessageBoxText(sLoadFormat(IDS_MARK_NOT_FILE_NAME, sName.c_str()), MB_OK | MB_ICONWARNING);
  return false;
}

void vDeleteFiles(const CVogDoc& doc, const CStringArray& paths) {
  for (const CString& s : paths) vRemove(doc, s);
}

bool bMoveDesignFile(const CVogDoc& doc, const CString& sOld, const CString& sNew) {
  if (sOld.IsEmpty() || sNew.IsEmpty() || !bFileExists(sOld)) return false;
  if (!bInsideProjectFolders(doc, sOld) || !bInsideProjectFolders(doc, sNew)) return false;
  std::error_code ec;
  const fs::path from = NativeOf(sOld), to = NativeOf(sNew);
  if (fs::equivalent(from, to, ec)) {
    // Only the letter case changes: the file system may hold one name for both.
    fs::rename(from, to, ec);
  } else {
    fs::remove(to, ec);
    ec.clear();
    fs::rename(from, to, ec);
  }
  return !ec;
}

bool bCopyDesignFile(const CVogDoc& doc, const CString& sFrom, const CString& sTo) {
  if (sFrom.IsEmpty() || sTo.IsEmpty() || !bFileExists(sFrom)) return false;
  if (!bInsideProjectFolders(doc, sFrom) || !bInsideProjectFolders(doc, sTo)) return false;
  std::error_code ec;
  const fs::path from = NativeOf(sFrom), to = NativeOf(sTo);
  if (fs::equivalent(from, to, ec)) return true;
  ec.clear();
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void vGetKbiPathsOfMark(CVogDoc& doc, const CRTruss& truss, CStringArray& paths) {
  CObArray same;
  vGetTrussesByMark(*doc.pGetAllTrusses(), truss.m_sMark, same);
  CStringArray names;
  names.Add(truss.m_sMark);
  for (CObject* p : same) {
    const CString& s = TrussOf(p)->m_sDesignName;
    bool bFound = false;
    for (const CString& n : names) bFound = bFound || n.Compare(s) == 0;
    if (!bFound) names.Add(s);
  }
  for (const CString& s : names)
    if (bIsPlainName(s)) paths.Add(doc.sGetKbiPath(s));
}

void vGetTmpDatPathsOfMark(CVogDoc& doc, const CRTruss& truss, CStringArray& paths) {
  CObArray same;
  vGetTrussesByMark(*doc.pGetAllTrusses(), truss.m_sMark, same);
  CStringArray found;
  for (CObject* p : same) {
    const CString s = TrussOf(p)->sGetTmpDatPath(&doc);
    if (s.IsEmpty()) continue;
    bool bFound = false;
    for (const CString& n : found) bFound = bFound || n.Compare(s) == 0;
    if (!bFound) found.Add(s);
  }
  for (const CString& s : found) paths.Add(s);
}

namespace {

// The files of the truss's mark: its design, its exchange files and its
// temporary data, deleted.
void vDeleteFilesOfMark(CVogDoc& doc, const CRTruss& truss) {
  CStringArray paths;
  paths.Add(sGetKbpPath(doc, truss.m_sMark));
  vGetKbiPathsOfMark(doc, truss, paths);
  vGetTmpDatPathsOfMark(doc, truss, paths);
  vDeleteFiles(doc, paths);
}

}  // namespace

void vDeleteDesignFilesOfTruss(CVogDoc& doc, const CRTruss& truss) {
  vDeleteFilesOfMark(doc, truss);
  (*doc.pGetTrussNameMap())[truss.m_sMark] = CString::Formatted("%d", truss.nGetQuantity(true, 0));
}

void vRemoveDesignFiles(CVogDoc& doc, const CRTruss& truss) {
  vDeleteFilesOfMark(doc, truss);
  doc.pGetTrussNameMap()->RemoveKey(truss.m_sMark);
}

void vDeleteUnusedDesignFiles(CVogDoc& doc, const CString& sMark) {
  if (!bCheckDesignFileName(sMark)) return;
  const CString sDir = sGetProjectFolderSlash(doc);
  if (sDir.IsEmpty()) return;
  const CObArray& all = *doc.pGetAllTrusses();
  CStringArray paths;
  auto vCollect = [&](const CString& sFolder, const CString& sExt) {
    CGFindFile find;
    CString sName;
    if (!find.bOpen(sNativePath(sFolder + sMark + "*" + sExt))) return;
    while (find.bFindNext(sName))
      if (!bContainsDesignName(all, sStripExtension(sName))) paths.Add(sFolder + sName);
  };
  vCollect(sDir, ".kbi");
  paths.Add(sDir + sMark + ".kbp");
  vCollect(sDir + "tmp/", ".dat");
  vDeleteFiles(doc, paths);
}

void vListDesignFiles(const CString& sFolder, CStringArray& paths) {
  for (const char* pszExt : {"*.kbp", "*.kbi"}) {
    CGFindFile find;
    CString sName;
    if (!find.bOpen(sNativePath(sCombinePath(sFolder, pszExt)))) continue;
    while (find.bFindNext(sName))
      if (sName.CompareNoCase("general.kbi") != 0) paths.Add(sCombinePath(sFolder, sName));
  }
}

void vOfferDeleteDesignFiles(CVogDoc& doc) {
  CStringArray paths;
  vListDesignFiles(doc.sGetProjectDir(), paths);
  if (paths.IsEmpty()) return;
  if (nMessageBox(IDS_OFFER_DELETE_DESIGN_FILES, MB_YESNO | MB_ICONQUESTION) == IDYES) vDeleteFiles(doc, paths);
}

bool bDeleteDesignDataFiles(CVogDoc& doc, bool bAsk) {
  if (bAsk && nMessageBox(IDS_DELETE_DESIGN_DATA, MB_YESNO | MB_ICONQUESTION) == IDNO) return false;
  const CString sDir = sGetProjectFolderSlash(doc);
  if (sDir.IsEmpty()) return true;
  for (const char* pszName : kDataFiles) vRemove(doc, sDir + pszName);
  return true;
}

bool bIsDesignFileInUse(CVogDoc& doc, const CString& sPath) {
  for (CObject* p : *doc.pGetAllTrusses()) {
    const CRTruss* t = TrussOf(p);
    if (!t) continue;
    if (sPath.CompareNoCase(t->sGetKbiPath(&doc)) == 0 || sPath.CompareNoCase(t->sGetKbiPathOfMark(&doc)) == 0)
      return true;
    if (t->bHasDesignStatus() && sPath.CompareNoCase(sGetKbpPath(doc, t->m_sMark)) == 0) return true;
  }
  return false;
}

void vDeleteTrussFiles(CVogDoc& doc, const CObArray& trusses) {
  CStringArray marks;
  vGetMarks(trusses, marks);
  bool bAll = false;
  for (const CString& sMark : marks) {
    CObArray given, kept;
    vGetTrussesByMark(trusses, sMark, given);
    vGetTrussesByMark(*doc.pGetTrussAr(), sMark, kept);
    for (CObject* p : given)
      if (const int i = kept.Find(p); i >= 0) kept.RemoveAt(i);
    if (!kept.IsEmpty()) continue;
    const CRTruss* pFirst = TrussOf(given[0]);
    if (!pFirst->bHasKbiFile(&doc)) continue;
    if (!bAll) {
      CRQuestion q;
      q.sCaption = "Tegvald";
      q.sText = sLoadFormat(IDS_MARK_KBP_EXISTS, sMark.c_str());
      q.nIcon = MB_ICONQUESTION;
      q.buttons = {IDYES, kIdYesToAll, IDNO, IDCANCEL};
      q.nDefault = IDNO;
      const int nAnswer = nAskQuestion(q);
      if (nAnswer == IDCANCEL) return;
      if (nAnswer == IDNO) continue;
      bAll = nAnswer == kIdYesToAll;
    }
    vRemove(doc, pFirst->sGetKbiPath(&doc));
    vRemove(doc, sGetKbpPath(doc, pFirst->m_sMark));
  }
}

bool bCopyMarkLoadTrans(CVogDoc& doc) {
  if (doc.nGetCommonShort(kCommonShortSharedMarks) == 0) return false;
  const CObArray& all = *doc.pGetAllTrusses();
  CStringArray variants;
  vGetVariants(all, variants);
  bool bCopied = false;
  for (const CString& sName : variants) {
    CRTruss* t = pFindTrussByVariant(all, sName);
    if (!t || !t->bHasDesignStatus() || t->m_sDesignName.CompareNoCase(t->m_sMark) == 0) continue;
    const CString sVariant = t->sGetKbiPath(&doc), sOfMark = t->sGetKbiPathOfMark(&doc);
    if (sVariant.IsEmpty() || sOfMark.IsEmpty()) continue;
    if (nGetIniInt("Load_Trans", "Sup_No", -1, sVariant) > 0) continue;
    if (nGetIniInt("Load_Trans", "Sup_No", -1, sOfMark) <= 0) continue;
    std::vector<std::pair<CString, CString>> values;
    if (!bGetIniValues("Load_Trans", values, sOfMark)) continue;
    bWriteIniValues("Load_Trans", values, sVariant);
    doc.pGetNameMap()->RemoveKey(t->m_sDesignName);
    bCopied = true;
  }
  return bCopied;
}

void vResetDesignStatuses(const CObArray& trusses) {
  for (CObject* p : trusses)
    if (p) TrussOf(p)->vResetDesignStatus();
}
