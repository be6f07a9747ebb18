// Command 32876: the design program's scratch folders ("tmp") deleted, of the
// open project or of every project under a folder, each confirmed unless the
// user chose otherwise.
#include <algorithm>
#include <memory>

#include <QApplication>
#include <QCursor>

#include "app/doc_frames.h"
#include "app/mainfrm.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/design_data_files.h"
#include "model/common_settings.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "services/project/tmp_folders.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "widgets/small_dlgs.h"

namespace {

// The common setting that records that the project's own scratch folder was
// chosen for deleting.
constexpr unsigned kIdsResultSection = IDS_KBI_RESULT_SECTION;
constexpr unsigned kIdsStatusKey = IDS_KBI_STATUS_KEY;

CString sMainfrmTmpFoldersWithoutTrailingSlash(CString s) {
  s.TrimRight("\\/");
  return s;
}

}  // namespace

void CMainFrame::vDeleteTmpFolders() {
  CVogDoc* pDoc = pGetActiveDocument();
  if (pDoc && pDoc->GetPathName().IsEmpty()) pDoc = nullptr;
  const CString sOwnTmp = pDoc ? sMainfrmTmpFoldersWithoutTrailingSlash(pDoc->sGetProjectDir()) + "/tmp" : CString();

  CRDelDlg dialog(this);
  dialog.m_nMode = pDoc ? 1 : 0;
  dialog.m_sPath = sGetFolderSetting(FOLDER_PROJECTS);
  if (dialog.DoModal() != IDOK) return;
  const bool bOwn = pDoc && dialog.m_nChoice == 1;
  bool bConfirm = dialog.m_nConfirm != 0;
  if (!bOwn && !bConfirm && nMessageBox(kIdsDeleteAllTmpFolders, MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  CStringArray folders;
  {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (bOwn) {
      if (bDirExists(sOwnTmp)) folders.Add(sOwnTmp);
    } else {
      vFindTmpFolders(sMainfrmTmpFoldersWithoutTrailingSlash(dialog.m_sPath), folders);
      std::sort(folders.begin(), folders.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    }
    QApplication::restoreOverrideCursor();
  }
  if (folders.IsEmpty()) {
    nMessageBox(kIdsNoTmpFolders, MB_OK | MB_ICONINFORMATION);
    return;
  }

  std::unique_ptr<CRDelProc> pProgress;
  const auto vOpenProgress = [&pProgress] {
    if (pProgress) return;
    pProgress = std::make_unique<CRDelProc>();
    pProgress->Create();
  };
  if (!bConfirm) vOpenProgress();
  for (const CString& sFolder : folders) {
    if (bConfirm) {
      CRConfDelDlg confirm(this);
      confirm.m_sFile = sFolder;
      confirm.m_sSecond = sTmpFolderProject(sFolder);
      confirm.m_nSingleFile = bOwn ? 1 : 0;
      // Cancel ends the run at once, without the closing steps.
      if (confirm.DoModal() != IDOK) return;
      if (confirm.m_nAnswer == 0) continue;
      if (confirm.m_nAll) {
        bConfirm = false;
        vOpenProgress();
      }
    }
    if (pProgress) pProgress->vSetText(sFolder);
    CString sFailed;
    int nOsError = 0;
    const ETmpDelete e = eDeleteTmpFolder(
        sFolder,
        [&pProgress](const CString&) {
          QApplication::processEvents();
          return !(pProgress && pProgress->m_bCancelRequested);
        },
        sFailed, nOsError);
    if (e == ETmpDelete::fileNotDeleted) {
      // The run stops at the file that would not go, and nothing more is done.
      CString sText;
      CFileException(CFileException::OsErrorToCause(nOsError), nOsError, sFailed).GetErrorMessage(sText);
      nMessageBoxText(sText, MB_OK | MB_ICONERROR);
      return;
    }
    // Cancel in the progress window ends the run; what was deleted is told below.
    if (e == ETmpDelete::cancelled) break;
  }
  pProgress.reset();

  if (bOwn) {
    pDoc->vSetCommonShort(kCommonShortDesignStatusCurrent, 1);
    // The designs' results went with the folder: every truss is to be designed again.
    CRTrussAr* pTrusses = pDoc->pGetAllTrusses();
    const CString sSection = sLoadString(kIdsResultSection);
    const CString sKey = sLoadString(kIdsStatusKey);
    for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i) {
      CRTruss* t = pTrusses->pGetTruss(i);
      const CString sKbi = t->sGetKbiPath(pDoc);
      if (!sKbi.IsEmpty()) bWriteIniString(sSection, sKey, "0", sKbi);
      t->iReadDesignStatus(pDoc);
    }
    vUpdateAllViews(*pDoc);
  }
}
