// The document's life cycle beyond opening: the work after a project was read,
// the undo and redo commands, and the recording calls the commands use.

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include "document/common.h"
#include "document/doc_hooks.h"
#include "document/doc_seams.h"
#include "document/vogdoc.h"

#include "document/numbered_settings.h"
#include "document/project_folders.h"
#include "document/version_table.h"
#include "model/display_items.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/progress.h"
#include "util/log.h"
#include "util/pathutil.h"

// ---------------------------------------------------------------- after opening

bool bDesignStatusesNeedConversion(const CVogDoc& doc) {
  if (doc.nGetCommonShort(kCommonDesignStatusCurrent) != 0) return true;
  // Results of the design program's own runs lie in "tmp" as "FE*.DAT".
  const std::filesystem::path tmp = std::filesystem::path(sNativePath(doc.sGetProjectDir()).str()) / "tmp";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(tmp, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() >= 6 && (name[0] == 'F' || name[0] == 'f') && (name[1] == 'E' || name[1] == 'e') &&
        CString(name.substr(name.size() - 4).c_str()).CompareNoCase(".dat") == 0)
      return false;
  }
  return true;
}

void CVogDoc::vAfterOpen() {
  const CRCurrentDocScope scope(this);
  const CRDocSeams& s = CRDocSeams::Get();
  // A design code that no longer exists becomes its successor; the shell tells the user.
  m_bCodeReplacedOnOpen = m_nDesignCode == kDesignCodeRetired;
  if (m_bCodeReplacedOnOpen) vSetDesignCode(kDesignCodeSuccessor);

  CStringArray variants;
  if (s.pfnGetVariants)
    if (const CObArray* pAll = pRefillAllTrusses()) s.pfnGetVariants(*pAll, variants);
  if (s.pfnAddIniTrace) {
    if (s.pfnGeneralKbiPath) s.pfnAddIniTrace(s.pfnGeneralKbiPath(*this));
    if (s.pfnVariantKbiPath)
      for (int i = 0; i < variants.GetSize(); ++i) s.pfnAddIniTrace(s.pfnVariantKbiPath(*this, variants[i]));
  }
  if (s.pfnCheckKbiFiles) s.pfnCheckKbiFiles(*this);
  vTakeLinkedTexts();

  CObArray trusses;
  if (const CObArray* p = m_pData->m_Trusses.pGetObArray()) trusses.Append(*p);
  // Shown by the program's status bar through the progress service.
  CString progressText;
  progressText.LoadString(kIdsReadingDesignResults);
  CRProgress progress(progressText, std::max(1, static_cast<int>(trusses.GetSize() + variants.GetSize())));
  for (CObject* pTruss : trusses) {
    if (pTruss && s.pfnReadTrussKbi) s.pfnReadTrussKbi(*this, pTruss);
    progress.vStepIt();
  }

  if (s.pfnDesignStatuses) s.pfnDesignStatuses(*this, bDesignStatusesNeedConversion(*this));
  // The project's design statuses are of the current kind from now on.
  vSetCommonShort(kCommonDesignStatusCurrent, 1);
  if (s.pfnTestFlag && s.pfnTestFlag(kTestFlagRecalcAfterOpen)) vRecalc(4);
  if (s.pfnUpdateHoistLoads) s.pfnUpdateHoistLoads(*this, 1);
  if (s.pfnFirstViewShows && s.pfnFirstViewShows(*this, SHOW_RECALC_ON_CHANGE)) vRecalc(10);

  if (s.pfnUpdateTrussPairs) s.pfnUpdateTrussPairs(*this);
  vRebuildFlaggedTrusses();
  if (s.pfnUpdateByMark) s.pfnUpdateByMark(*this);
  if (s.pfnUpdate3DObjects) s.pfnUpdate3DObjects(*this);
  for (int i = 0; i < variants.GetSize(); ++i) {
    vReloadKbiData(variants[i]);
    progress.vStepIt();
  }
  if (s.pfnAfterOpenChecks) s.pfnAfterOpenChecks(*this);
  if (s.pfnEndIniTrace) s.pfnEndIniTrace();
  if (s.pfnUpdateAllViews) s.pfnUpdateAllViews(*this);
}

// ---------------------------------------------------------------- undo

void CVogDoc::vAddUndo(UINT nCommand, int nMode) {
  const CRCurrentDocScope scope(this);
  m_pData->m_Undo.nPush(nCommand, nMode);
}

void CVogDoc::vDropUndo() {
  const CRCurrentDocScope scope(this);
  m_pData->m_Undo.vDrop();
}

namespace {

bool bCommandAllowsUndo() {
  const auto pfn = CRDocSeams::Get().pfnCommandAllowsUndo;
  return !pfn || pfn();
}

int nTrussCount(CVogDoc& doc) {
  const CObArray* pAll = doc.pRefillAllTrusses();
  return pAll ? pAll->GetSize() : 0;
}

}  // namespace

bool CVogDoc::OnUpdateUndo() { return m_bUndoAllowed && bCommandAllowsUndo() && m_pData->m_Undo.bCanUndo(); }

bool CVogDoc::OnUpdateRedo() { return m_bUndoAllowed && bCommandAllowsUndo() && m_pData->m_Undo.bCanRedo(); }

void CVogDoc::OnUndo() {
  if (!bCommandAllowsUndo()) return;
  const CRCurrentDocScope scope(this);
  const int nTrussesBefore = nTrussCount(*this);
  m_pData->m_Undo.vUndo();
  vAfterUndo();
  if (nTrussesBefore > 0 && nTrussCount(*this) == 0)
    if (const auto pfn = CRDocSeams::Get().pfnOfferDeleteDesignFiles) pfn(*this);
}

void CVogDoc::OnRedo() {
  if (!bCommandAllowsUndo()) return;
  const CRCurrentDocScope scope(this);
  m_pData->m_Undo.vRedo();
  vAfterUndo();
}

void CVogDoc::vAfterUndo() {
  const CRDocSeams& s = CRDocSeams::Get();
  const short nKept = nGetCommonShort(kCommonQuietDuringUndo);
  vSetCommonShort(kCommonQuietDuringUndo, 0);
  try {
    if (s.pfnUpdateHoistLoads) s.pfnUpdateHoistLoads(*this, 1);
    if (s.pfnRebuildKbpOrder) s.pfnRebuildKbpOrder(*this);
    vRecalc(10);
    if (s.pfnRefreshAfterUndo) s.pfnRefreshAfterUndo(*this);
  } catch (...) {
    vSetCommonShort(kCommonQuietDuringUndo, nKept);
    throw;
  }
  vSetCommonShort(kCommonQuietDuringUndo, nKept);
}

// ---------------------------------------------------------------- saving

bool CVogDoc::bSaveAs(const CString& path, int nVersionKey) {
  const CString sOldPath = GetPathName();
  m_pData->m_nSaveVersionKey = nVersionKey;
  m_pData->m_nSaveVersionKey2 = nVersionKey;
  SetPathName(path, true);
  const bool bSaved = vSaveProject();
  // The design statuses come from the exchange files beside the new path.
  const CRDocSeams& s = CRDocSeams::Get();
  if (s.pfnReadDesignStatuses) {
    const CRCurrentDocScope scope(this);
    s.pfnReadDesignStatuses(*this);
  }
  if (!sOldPath.IsEmpty() && sOldPath.CompareNoCase(path) != 0) {
    if (const auto pfn = CRDocHooks::Get().pfnRemoveTempSave) pfn(sOldPath);
    if (m_pLockFile) vReleaseLock(sOldPath);
  }
  if (!m_pLockFile) vTakeLock(path);
  return bSaved;
}

namespace {

// Set by the project copy right before its save: that save exports no quotation.
bool g_bSkipQuotationExport = false;

// Design codes of the United Kingdom, whose quotation goes to a pricing program.
bool bIsUkDesignCode(int nCode) { return nCode == 3 || nCode == 102; }

constexpr const char* kProgramVersion = "2011.2.1";

}  // namespace

void CVogDoc::vSkipNextQuotationExport() { g_bSkipQuotationExport = true; }

bool CVogDoc::vSaveProject() {
  const CString path = GetPathName();
  m_sBackupError.Empty();
  if (path.Find('.') >= 0) m_sBackupError = sBackupBeforeSave(path);
  const CString sIni = sGetProgramIni();
  if (nGetIniInt("Quote", "AutoExport", 0, sIni.c_str()) == 1) {
    if (g_bSkipQuotationExport)
      g_bSkipQuotationExport = false;
    else if (const auto pfn = CRDocSeams::Get().pfnExportQuotation)
      pfn(*this);
    if (bIsUkDesignCode(m_nDesignCode) && nGetIniInt("Quote", "AutoRun", 0, sIni.c_str()) == 1) {
      const CString program = sGetIniString("Quote", "AutoRunPath", "", sIni.c_str()).Left(260);
      if (!program.IsEmpty()) {
        // The project folder is one argument, never parsed as a command line.
        CStringArray args;
        args.Add(sGetProjectDir());
        if (!bStartProcess(sNativePath(program), args))
          vWriteLog(kLogLevelMiddle, "\tQuotation program not started: " + program);
      }
    }
  }
  return OnSaveDocument(path);
}

void CVogDoc::vStampGeneralKbi() {
  const auto pfn = CRDocSeams::Get().pfnGeneralKbiPath;
  if (!pfn) return;
  const CString path = pfn(*this);
  if (path.IsEmpty()) return;
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const CString file = sNativePath(path);
  bWriteIniValues("Version", {{"VogVersion", kProgramVersion}, {"LastSave", stamp}}, file.c_str());
}

bool CVogDoc::bNewFromTemplate(const CString& path, const CString& sTemplate) {
  // Stored (backslashes) and native paths alike.
  const std::filesystem::path native(sNativePath(path).str());
  if (native.has_parent_path()) vCreateFolderPath(CString(native.parent_path().string().c_str()));
  DeleteContents();
  m_LoadResult = CRLoadResult::Ok();
  SetPathName(path, false);
  if (!sTemplate.IsEmpty()) {
    const CRCurrentDocScope scope(this);
    vTemplateFile(sTemplate, false);
    if (!m_LoadResult.bOk()) {
      DeleteContents();
      return false;
    }
  } else if (const auto pfn = CRDocHooks::Get().pfnNewDocumentDefaults) {
    // Emptying the document took what a new one starts with (its line types);
    // without a template to bring them, they come from the defaults again.
    pfn(*this);
  }
  vSetProjectText(4, CString(native.stem().string().c_str()));
  vTakeLinkedTexts();
  vSetCommonShort(kCommonDesignStatusCurrent, 1);
  vSetChanged();
  return true;
}

void CVogDoc::OnCloseDocument() {
  const CString sFolder = sGetProjectDir();
  const CString sName = sGetProjectName();
  const CString sArchive = m_sArchiveName;
  const bool bMarked = m_bArchiveOnClose[0] || m_bArchiveOnClose[1];
  if (const auto pfn = CRDocHooks::Get().pfnRemoveTempSave) pfn(GetPathName());
  if (m_pLockFile) vReleaseLock(GetPathName());
  if (bMarked && bArchiveOnClose(0, sFolder, sName, sArchive))
    if (const auto pfn = CRDocSeams::Get().pfnArchiveProject) pfn(sFolder, sName, sArchive);
}

// ---------------------------------------------------------------- what the shell asks

CString CVogDoc::sGetSaveQuestionName() const {
  CString name = sGetFileName(sStoredPath(GetPathName()));
  if (name.IsEmpty()) name = GetTitle();
  if (name.IsEmpty()) name.LoadString(kIdsUntitled);
  return name;
}

bool CVogDoc::bSaveNeedsNewPath() const {
  return (sGetTitleWithoutCode().IsEmpty() && GetPathName().IsEmpty()) || bPathIsReadOnly() || bPathInUnpackFolder();
}

bool CVogDoc::bPathInUnpackFolder() const {
  const CString& folder = m_pData->m_sProjectDir;
  if (folder.IsEmpty() || GetPathName().IsEmpty()) return false;
  const std::filesystem::path base = std::filesystem::path(sNativePath(folder).str()).lexically_normal();
  const std::filesystem::path file = std::filesystem::path(sNativePath(GetPathName()).str()).lexically_normal();
  const auto rel = file.lexically_relative(base);
  return !rel.empty() && *rel.begin() != "..";
}

bool CVogDoc::bPathIsReadOnly() const {
  const CString& path = GetPathName();
  if (path.IsEmpty()) return false;
  const std::string native = sNativePath(path).str();
  std::error_code error;
  if (!std::filesystem::exists(native, error)) return false;
  return access(native.c_str(), W_OK) != 0;
}

CString CVogDoc::sGetSaveAsName() const {
  CString name = sGetTitleWithoutCode();
  name.Remove('*');
  return name;
}

CString CVogDoc::sGetSaveAsFolder() const { return sGetPathDir(GetPathName()); }

CString CVogDoc::sGetSaveAsFilter() {
  CString filter;
  filter.LoadString(kIdsProjectFilter);
  const int nBar = filter.Find('|');
  const CString ext = nBar >= 0 ? filter.Mid(nBar + 1) : CString("*.vgp");
  CStringArray names;
  vGetVersionNames(names, false);
  for (int i = 0; i < names.GetSize(); ++i) filter += "|" + names[i] + "|" + ext;
  return filter + "||";
}
