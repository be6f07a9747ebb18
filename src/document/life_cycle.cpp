// The document's life cycle beyond opening: the work after a project was read,
// the undo and redo commands, and the recording calls the commands use.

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
#include "document/recalc.h"
#include "document/version_table.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/progress.h"
#include "util/log.h"
#include "util/pathutil.h"

// ---------------------------------------------------------------- after opening

bool bDesignStatusesNeedConversion(const CVogDoc& doc) {
  if (doc.nGetCommonShort(kCommonShortDesignStatusCurrent) != 0) return true;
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

void CDocLifeCycle::vAfterOpen() {
  auto* pExchange = pDocService<CRDocExchangeServices>();
  auto* pDesign = pDocService<CRDocTrussDesignServices>();
  auto* pLists = pDocService<CRDocTrussListServices>();
  auto* pProject = pDocService<CRDocProjectServices>();
  auto* pLoads = pDocService<CRDocLoadServices>();
  auto* pShell = pDocService<CRDocShellServices>();
  auto* pFrames = pDocService<CRDocFrameLink>();
  // A design code that no longer exists becomes its successor; the shell tells the user.
  m_bCodeReplacedOnOpen = m_nDesignCode == kDesignCodeRetired;
  if (m_bCodeReplacedOnOpen) Doc().vSetDesignCode(kDesignCodeSuccessor);

  CStringArray variants;
  if (pLists)
    if (const CObArray* pAll = Doc().pRefillAllTrusses()) pLists->vGetVariants(*pAll, variants);
  if (pProject && pExchange) {
    pProject->vAddIniTrace(pExchange->sGetGeneralKbiPath(Doc()));
    for (int i = 0; i < variants.GetSize(); ++i)
      pProject->vAddIniTrace(pExchange->sGetVariantKbiPath(Doc(), variants[i]));
  }
  if (pDesign) pDesign->vCheckKbiFiles(Doc());
  Doc().vTakeLinkedTexts();

  CObArray trusses;
  if (const CObArray* p = m_pData->m_Trusses.pGetObArray()) trusses.Append(*p);
  // Shown by the program's status bar through the progress service.
  CString progressText;
  progressText.LoadString(kIdsReadingDesignResults);
  CRProgress progress(progressText, std::max(1, static_cast<int>(trusses.GetSize() + variants.GetSize())));
  for (CObject* pTruss : trusses) {
    if (pTruss && pExchange) pExchange->vReadTrussKbi(Doc(), pTruss);
    progress.vStepIt();
  }

  if (pDesign) pDesign->vDesignStatuses(Doc(), bDesignStatusesNeedConversion(Doc()));
  // The project's design statuses are of the current kind from now on.
  Doc().vSetCommonShort(kCommonShortDesignStatusCurrent, 1);
  if (pShell && pShell->bTestFlag(kTestFlagRecalcAfterOpen)) Doc().vRecalc(kRecalcRoof);
  if (pLoads) pLoads->vUpdateHoistLoads(Doc(), 1);
  if (pFrames && pFrames->bFirstViewShows(Doc(), SHOW_RECALC_ON_CHANGE)) Doc().vRecalc(kRecalcAfterUndo);

  if (pLists) pLists->vUpdateTrussPairs(Doc());
  Doc().vRebuildFlaggedTrusses();
  if (pDesign) pDesign->vUpdateByMark(Doc());
  if (auto* p3D = pDocService<CRDoc3DObjectServices>()) p3D->vUpdate3DObjects(Doc());
  for (int i = 0; i < variants.GetSize(); ++i) {
    Doc().vReloadKbiData(variants[i]);
    progress.vStepIt();
  }
  if (pProject) {
    pProject->vAfterOpenChecks(Doc());
    pProject->vEndIniTrace();
  }
  if (pFrames) pFrames->vUpdateAllViews(Doc());
}

// ---------------------------------------------------------------- saving

bool CDocLifeCycle::bSaveAs(const CString& path, int nVersionKey) {
  const CString sOldPath = Doc().GetPathName();
  const CString sOldTitle = Doc().GetTitle();
  const auto nOldKey = m_pData->m_nSaveVersionKey;
  const auto nOldKey2 = m_pData->m_nSaveVersionKey2;
  m_pData->m_nSaveVersionKey = nVersionKey;
  m_pData->m_nSaveVersionKey2 = nVersionKey;
  Doc().SetPathName(path, true);
  if (!vSaveProject()) {
    // Nothing was saved: the project stays where and what it was, its lock and
    // temporary save with it, and the next save-as offers the format it had.
    m_pData->m_nSaveVersionKey = nOldKey;
    m_pData->m_nSaveVersionKey2 = nOldKey2;
    Doc().SetPathName(sOldPath, false);
    Doc().vSetTitleEx(sOldTitle, true);
    return false;
  }
  // The design statuses come from the exchange files beside the new path.
  if (auto* p = pDocService<CRDocTrussServices>()) p->vReadDesignStatuses(Doc());
  if (!sOldPath.IsEmpty() && sOldPath.CompareNoCase(path) != 0) {
    if (auto* p = pDocService<CRDocShellServices>()) p->vRemoveTempSave(sOldPath);
    if (m_pLockFile) Doc().vReleaseLock(sOldPath);
  }
  if (!m_pLockFile) Doc().vTakeLock(path);
  return true;
}

namespace {

// Set by the project copy right before its save: that save exports no quotation.
bool g_bSkipQuotationExport = false;

// Design codes of the United Kingdom, whose quotation goes to a pricing program.
bool bIsUkDesignCode(int nCode) { return nCode == 3 || nCode == 102; }

constexpr const char* kProgramVersion = "2011.2.1";

}  // namespace

void CDocLifeCycle::vSkipNextQuotationExport() { g_bSkipQuotationExport = true; }

bool CDocLifeCycle::vSaveProject() {
  const CString path = Doc().GetPathName();
  m_sBackupError.Empty();
  const CString sIni = sGetProgramIni();
  if (nGetIniInt("Quote", "AutoExport", 0, sIni.c_str()) == 1) {
    if (g_bSkipQuotationExport)
      g_bSkipQuotationExport = false;
    else if (auto* p = pDocService<CRDocPrintingServices>())
      p->vExportQuotation(Doc());
    if (bIsUkDesignCode(m_nDesignCode) && nGetIniInt("Quote", "AutoRun", 0, sIni.c_str()) == 1) {
      const CString program = sGetIniString("Quote", "AutoRunPath", "", sIni.c_str()).Left(260);
      if (!program.IsEmpty()) {
        // The project folder is one argument, never parsed as a command line.
        CStringArray args;
        args.Add(Doc().sGetProjectDir());
        if (!bStartProcess(sNativePath(program), args))
          vWriteLog(kLogLevelMiddle, "\tQuotation program not started: " + program);
      }
    }
  }
  // The backup is made by the write, once the new file is whole.
  return Doc().bWriteProjectFile(path, path.Find('.') >= 0 && Doc().bMakesBackups());
}

void CDocLifeCycle::vStampGeneralKbi() {
  auto* pExchange = pDocService<CRDocExchangeServices>();
  if (!pExchange) return;
  const CString path = pExchange->sGetGeneralKbiPath(Doc());
  if (path.IsEmpty()) return;
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const CString file = sNativePath(path);
  bWriteIniValues("Version", {{"VogVersion", kProgramVersion}, {"LastSave", stamp}}, file.c_str());
  // The design program reads the separate pieces of the project as saved.
  if (auto* pPieces = pDocService<CRDocPieceServices>()) pPieces->vWritePiecesKbi(Doc(), path);
}

bool CDocLifeCycle::bNewFromTemplate(const CString& path, const CString& sTemplate) {
  // Stored (backslashes) and native paths alike.
  const std::filesystem::path native(sNativePath(path).str());
  if (native.has_parent_path()) vCreateFolderPath(CString(native.parent_path().string().c_str()));
  Doc().DeleteContents();
  m_LoadResult = CRLoadResult::Ok();
  Doc().SetPathName(path, false);
  if (!sTemplate.IsEmpty()) {
    Doc().vTemplateFile(sTemplate, false);
    if (!m_LoadResult.bOk()) {
      Doc().DeleteContents();
      return false;
    }
  } else {
    // Emptying the document took what a new one starts with (its line types);
    // without a template to bring them, they come from the defaults again.
    Doc().vSetNewDocumentDefaults();
  }
  Doc().vSetProjectText(4, CString(native.stem().string().c_str()));
  Doc().vTakeLinkedTexts();
  Doc().vSetCommonShort(kCommonShortDesignStatusCurrent, 1);
  Doc().vSetChanged();
  return true;
}

void CDocLifeCycle::OnCloseDocument() {
  const CString sFolder = Doc().sGetProjectDir();
  const CString sName = Doc().sGetProjectName();
  const CString sArchive = m_sArchiveName;
  const bool bMarked = m_bArchiveOnClose[0] || m_bArchiveOnClose[1];
  if (auto* p = pDocService<CRDocShellServices>()) p->vRemoveTempSave(Doc().GetPathName());
  if (m_pLockFile) Doc().vReleaseLock(Doc().GetPathName());
  if (bMarked && Doc().bArchiveOnClose(0, sFolder, sName, sArchive))
    if (auto* p = pDocService<CRDocProjectServices>()) p->bArchiveProject(sFolder, sName, sArchive);
}

// ---------------------------------------------------------------- what the shell asks

CString CDocLifeCycle::sGetSaveQuestionName() const {
  CString name = sGetFileName(sStoredPath(Doc().GetPathName()));
  if (name.IsEmpty()) name = Doc().GetTitle();
  if (name.IsEmpty()) name.LoadString(kIdsUntitled);
  return name;
}

bool CDocLifeCycle::bSaveNeedsNewPath() const {
  return (Doc().sGetTitleWithoutCode().IsEmpty() && Doc().GetPathName().IsEmpty()) || bPathIsReadOnly() ||
         bPathInUnpackFolder();
}

bool CDocLifeCycle::bPathInUnpackFolder() const {
  const CString& folder = m_pData->m_sProjectDir;
  if (folder.IsEmpty() || Doc().GetPathName().IsEmpty()) return false;
  const std::filesystem::path base = std::filesystem::path(sNativePath(folder).str()).lexically_normal();
  const std::filesystem::path file = std::filesystem::path(sNativePath(Doc().GetPathName()).str()).lexically_normal();
  const auto rel = file.lexically_relative(base);
  return !rel.empty() && *rel.begin() != "..";
}

bool CDocLifeCycle::bPathIsReadOnly() const {
  const CString& path = Doc().GetPathName();
  return !path.IsEmpty() && CFile::IsReadOnly(sNativePath(path));
}

CString CDocLifeCycle::sGetSaveAsName() const {
  CString name = Doc().sGetTitleWithoutCode();
  name.Remove('*');
  return name;
}

CString CDocLifeCycle::sGetSaveAsFolder() const { return sGetPathDir(Doc().GetPathName()); }

CString CDocLifeCycle::sGetSaveAsFilter() {
  CString filter;
  filter.LoadString(kIdsProjectFilter);
  const int nBar = filter.Find('|');
  const CString ext = nBar >= 0 ? filter.Mid(nBar + 1) : CString("*.vgp");
  CStringArray names;
  vGetVersionNames(names, false);
  for (int i = 0; i < names.GetSize(); ++i) filter += "|" + names[i] + "|" + ext;
  return filter + "||";
}
