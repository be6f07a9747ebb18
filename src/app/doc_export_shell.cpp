/*
 * Puts the dialogs behind the document's new-project and export requests on screen and turns their
 * answers into plain values for the caller. Each dialog method hands its answers over after OK, so
 * a cancel leaves the caller's structure or string as it was. The package export runs in the
 * document, and what comes back decides which warning is shown. OnFileNew also lives here: it
 * builds a document, enters it in the application's lists and, when there is a main window, gives
 * it a frame.
 */
#include "app/doc_export_shell.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/viewer_package.h"
#include "app/vogapp.h"
#include "dialogs/new_dlg.h"
#include "dialogs/viewer_settings_dlg.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "views/draw_alt.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"

namespace {

QWidget* pDialogParent() { return QApplication::activeWindow(); }

// The window of an open project of that path comes to the top.
bool bActivateOpenDocument(const CString& sPath) {
  // True means the project is open, even when no main window or no frame showing it was found to
  // bring forward.
  CVogApp* pApp = pGetVogApp();
  CVogDoc* pDoc = pApp ? pApp->pFindOpenDocument(sNativePath(sPath)) : nullptr;
  if (!pDoc) return false;
  if (CMainFrame* pMain = pApp->pGetMainFrame())
    for (CChildFrame* pFrame : pMain->GetChildFrames())
      if (pFrame->GetActiveDocument() == pDoc) {
        pMain->vActivateFrame(pFrame);
        break;
      }
  return true;
}

}  // namespace

// From choice, the project folder alone goes into the dialog; the other fields are results. The
// callback lets the dialog switch to a project that is already open.
bool CRAppDocDialogs::bNewProjectDialog(CRNewProjectChoice& choice) {
  CRNewDlg dialog(pDialogParent());
  dialog.m_sProjectFolder = choice.sProjectFolder;
  dialog.m_fnActivateOpenDocument = &bActivateOpenDocument;
  if (dialog.DoModal() != IDOK) return false;
  choice.sProjectName = dialog.m_sProjectName;
  choice.sProjectFolder = dialog.m_sProjectFolder;
  choice.sBaseFolder = dialog.m_sBaseFolder;
  choice.bMakeDefaultFolder = dialog.m_bMakeDefaultFolder != 0;
  choice.sTemplatePath = dialog.m_sTemplatePath;
  return true;
}

bool CRAppDocDialogs::bViewerPackageOptions(CVogDoc& doc, CRViewerPackageOptions& options) {
  CRViewerSettingsDlg dialog(doc, pDialogParent());
  // The package's project keeps the display settings of the project's window.
  CVogView* pView = pGetActiveVogView();
  // The button's action is set just when the active plan view shows this very document; with
  // another project in front the dialog gets no action, so that project's settings cannot be
  // edited by mistake. The captured view pointer goes away with the dialog at the end of this
  // call.
  if (pView && pView->GetDocument() == &doc)
    dialog.m_fnEditDisplaySettings = [pView] { bEditDisplaySettings(*pView, -1); };
  if (dialog.DoModal() != IDOK) return false;
  options.bBackground = dialog.m_bBackground != 0;
  options.bLayers = dialog.m_bLayers != 0;
  options.bAttachPdf = dialog.m_bAttachPdf != 0;
  options.sPdfFolder = dialog.m_sOutputFolder;
  return true;
}

bool CRAppDocDialogs::bChooseExportFile(const CVogDoc& doc, const CString& sDefExt, const CString& sFileName,
                                        const CString& sFilter, const CString& sFolder, CString& sChosen) {
  CFileDialogEx dialog(kPlacesProject, FALSE, sDefExt, sFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, sFilter,
                       pDialogParent());
  dialog.vSetProject(&doc);
  dialog.m_sInitialDir = sFolder;
  if (dialog.DoModal() != IDOK) return false;
  sChosen = dialog.GetPathName();
  // An OK without a path counts as a cancel.
  return !sChosen.IsEmpty();
}

bool bDocExportViewerPackage(CVogDoc& doc, const CString& path) {
  CVogDoc::CRPackageResult result;
  // A false here ends the export without a message. After that there are three cases: not written
  // with a reason shows the reason, not written without one shows the bare text, and written with
  // failed steps shows the same bare text but still returns true.
  if (!doc.vExportViewerPackage(path, &result)) return false;
  // A package that could not be written says why (a package of that name stays as it was).
  if (!result.bWritten && !result.sReason.IsEmpty())
    nMessageBoxDetail(kIdsPackageZipFailed, result.sReason, MB_OK | MB_ICONWARNING);
  else if (!result.failedSteps.IsEmpty() || !result.bWritten)
    nMessageBox(kIdsPackageZipFailed, MB_OK | MB_ICONWARNING);
  return result.bWritten;
}

CVogDoc* CVogApp::OnFileNew() {
  // The unique_ptr owns the document until OnNewDocument has succeeded, so a failed or cancelled
  // start deletes it on return, before any list of the application knows it.
  auto pNew = std::make_unique<CVogDoc>();
  if (!pNew->OnNewDocument()) {
    const CRLoadResult& result = pNew->GetLoadResult();
    if (result.eStatus == ELoadStatus::damaged) {
      CString text;
      text.LoadString(kIdsOpenFailed);
      nMessageBoxText(text + "\n" + result.sReason, MB_OK | MB_ICONERROR);
    } else {
      vReportLoadResult(result, true);
    }
    return nullptr;
  }
  // From here on the application's list holds the bare pointer. The document is registered before
  // its frame is made, and without a main window it is returned with no frame at all.
  CVogDoc* pDoc = pNew.release();
  m_packagePaths[pDoc] = pDoc->GetPathName();
  m_documents.push_back(pDoc);
  if (!m_pMainWnd) return pDoc;
  CChildFrame* pFrame = pCreateFrame(pDoc);
  pFrame->GetView()->OnUpdate();
  // The zoom waits for the event loop, after this command has returned. Passing pFrame as the
  // timer's context drops the call if the frame is destroyed first.
  QTimer::singleShot(0, pFrame, [pFrame]() { pFrame->bOnCommand(ID_ZOOM_EXTENTS); });
  return pDoc;
}
