// The document's life cycle beyond opening: the work after a project was read,
// the undo and redo commands, and the recording calls the commands use.

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include "document/common.h"
#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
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
  auto* pExchange = pDocService<CRDocExchangeServices>();
  auto* pDesign = pDocService<CRDocTrussDesignServices>();
  auto* pLists = pDocService<CRDocTrussListServices>();
  auto* pProject = pDocService<CRDocProjectServices>();
  auto* pLoads = pDocService<CRDocLoadServices>();
  auto* pShell = pDocService<CRDocShellServices>();
  auto* pFrames = pDocService<CRDocFrameLink>();
  // A design code that no longer exists becomes its successor; the shell tells the user.
  m_bCodeReplacedOnOpen = m_nDesignCode == kDesignCodeRetired;
  if (m_bCodeReplacedOnOpen) vSetDesignCode(kDesignCodeSuccessor);

  CStringArray variants;
  if (pLists)
    if (const CObArray* pAll = pRefillAllTrusses()) pLists->vGetVariants(*pAll, variants);
  if (pProject && pExchange) {
    pProject->vAddIniTrace(pExchange->sGetGeneralKbiPath(*this));
    for (int i = 0; i < variants.GetSize(); ++i)
      pProject->vAddIniTrace(pExchange->sGetVariantKbiPath(*this, variants[i]));
  }
  if (pDesign) pDesign->vCheckKbiFiles(*this);
  vTakeLinkedTexts();

  CObArray trusses;
  if (const CObArray* p = m_pData->m_Trusses.pGetObArray()) trusses.Append(*p);
  // Shown by the program's status bar through the progress service.
  CString progressText;
  progressText.LoadString(kIdsReadingDesignResults);
  CRProgress progress(progressText, std::max(1, static_cast<int>(trusses.GetSize() + variants.GetSize())));
  for (CObject* pTruss : trusses) {
    if (pTruss && pExchange) pExchange->vReadTrussKbi(*this, pTruss);
    progress.vStepIt();
  }

  if (pDesign) pDesign->vDesignStatuses(*this, bDesignStatusesNeedConversion(*this));
  // The project's design statuses are of the current kind from now on.
  vSetCommonShort(kCommonDesignStatusCurrent, 1);
  if (pShell && pShell->bTestFlag(kTestFlagRecalcAfterOpen)) vRecalc(4);
  if (pLoads) pLoads->vUpdateHoistLoads(*this, 1);
  if (pFrames && pFrames->bFirstViewShows(*this, SHOW_RECALC_ON_CHANGE)) vRecalc(10);

  if (pLists) pLists->vUpdateTrussPairs(*this);
  vRebuildFlaggedTrusses();
  if (pDesign) pDesign->vUpdateByMark(*this);
  if (auto* p3D = pDocService<CRDoc3DObjectServices>()) p3D->vUpdate3DObjects(*this);
  for (int i = 0; i < variants.GetSize(); ++i) {
    vReloadKbiData(variants[i]);
    progress.vStepIt();
  }
  if (pProject) {
    pProject->vAfterOpenChecks(*this);
    pProject->vEndIniTrace();
  }
  if (pFrames) pFrames->vUpdateAllViews(*this);
}

// ---------------------------------------------------------------- undo

void CVogDoc::vAddUndo(UINT nCommand, int nMode) { m_pData->m_Undo.nPush(nCommand, nMode); }

void CVogDoc::vDropUndo() { m_pData->m_Undo.vDrop(); }

namespace {

bool bCommandAllowsUndo() {
  CRDocCommandServices* pCommands = TRService<CRDocCommandServices>::Get();
  return !pCommands || pCommands->bCommandAllowsUndo();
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
  const int nTrussesBefore = nTrussCount(*this);
  m_pData->m_Undo.vUndo();
  vAfterUndo();
  if (nTrussesBefore > 0 && nTrussCount(*this) == 0)
    if (auto* p = pDocService<CRDocTrussListServices>()) p->vOfferDeleteDesignFiles(*this);
}

void CVogDoc::OnRedo() {
  if (!bCommandAllowsUndo()) return;
  m_pData->m_Undo.vRedo();
  vAfterUndo();
}

void CVogDoc::vAfterUndo() {
  const short nKept = nGetCommonShort(kCommonQuietDuringUndo);
  vSetCommonShort(kCommonQuietDuringUndo, 0);
  try {
    if (auto* p = pDocService<CRDocLoadServices>()) p->vUpdateHoistLoads(*this, 1);
    if (auto* p = pDocService<CRDocExchangeServices>()) p->vRebuildKbpOrder(*this);
    vRecalc(10);
    if (auto* p = pDocService<CRDocCommandServices>()) p->vRefreshAfterUndo(*this);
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
  if (auto* p = pDocService<CRDocTrussServices>()) {
    const CRCurrentDocScope scope(this);
    p->vReadDesignStatuses(*this);
  }
  if (!sOldPath.IsEmpty() && sOldPath.CompareNoCase(path) != 0) {
    if (auto* p = pDocService<CRDocShellServices>()) p->vRemoveTempSave(sOldPath);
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
    else if (auto* p = pDocService<CRDocPrintingServices>())
      p->vExportQuotation(*this);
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
  auto* pExchange = pDocService<CRDocExchangeServices>();
  if (!pExchange) return;
  const CString path = pExchange->sGetGeneralKbiPath(*this);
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
  } else {
    // Emptying the document took what a new one starts with (its line types);
    // without a template to bring them, they come from the defaults again.
    vSetNewDocumentDefaults();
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
  if (auto* p = pDocService<CRDocShellServices>()) p->vRemoveTempSave(GetPathName());
  if (m_pLockFile) vReleaseLock(GetPathName());
  if (bMarked && bArchiveOnClose(0, sFolder, sName, sArchive))
    if (auto* p = pDocService<CRDocProjectServices>()) p->bArchiveProject(sFolder, sName, sArchive);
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
