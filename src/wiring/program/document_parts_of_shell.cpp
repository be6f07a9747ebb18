/*
 * Fills the document's hook tables, frame link and active-document source with functions of the
 * shell, so that document code can reach windows and dialogs through pointers. The helpers walk
 * from the application to the main frame each time they are called and keep no pointer, so a frame
 * created after the install is still found. Installing again assigns the same functions to the
 * same slots.
 */
#include "wiring/program/document_parts_of_shell.h"

#include <QApplication>

#include "app/doc_export_shell.h"
#include "app/doc_frames.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "document/doc_export.h"
#include "document/doc_frames.h"
#include "document/doc_hooks.h"
#include "document/doc_new.h"
#include "document/doc_seams.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "util/fileutil.h"
#include "widgets/small_dlgs.h"

namespace {

CMainFrame* pMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

CVogDoc* pActiveDocument() {
  CMainFrame* pFrame = pMainFrame();
  return pFrame ? pFrame->pGetActiveDocument() : nullptr;
}

// Both outputs are cleared first, so without an application the caller reads null pointers instead
// of whatever its variables held before.
void vGetFrameSettings(CVogDoc& doc, CObject** ppShowMode, int** ppLayer) {
  *ppShowMode = nullptr;
  *ppLayer = nullptr;
  if (CVogApp* pApp = pGetVogApp()) pApp->vGetFrameSettings(doc, ppShowMode, ppLayer);
}

// The path is that of the document, not of the temp file: sGetTempName derives the name to delete.
// An empty path deletes nothing.
void vRemoveTempSave(const CString& sPath) {
  if (!sPath.IsEmpty()) vDeleteTempFile(sGetTempName(sPath));
}

// The document reaches the new-project, viewer-package and export dialogs through its hooks.
void vInstallDocDialogs() {
  CRDocNewHooks::Get().pfnNewProjectDialog = &bRunNewProjectDialog;
  CRDocExportHooks& exports = CRDocExportHooks::Get();
  exports.pfnChooseExportFile = &bChooseExportFile;
  exports.pfnViewerPackageOptions = &bRunViewerPackageOptions;
}

// The document reaches its windows' list forms and the active plan view.
void vInstallDocFrames() {
  pSetDocFrameLink(&AppFrameLink());
  CRDocSeams::Get().pfnUpdateAllViews = &vUpdateAllViews;
  CRDocSeams::Get().pfnChamferWarning = [](const CString& sText) {
    CRChamferWarningDlg dialog(MB_ICONWARNING);
    // The text comes formatted; the dialog fills it in as it is.
    dialog.m_sMessage = "%s";
    dialog.m_sArgument = sText;
    dialog.DoModal();
    // The answer comes from m_nSilence alone; the result of DoModal is not used, so the button
    // that closed the dialog does not count by itself.
    return dialog.m_nSilence != 0;
  };
}

}  // namespace

void vInstallDocumentPartsOfShell() {
  CRDocHooks& hooks = CRDocHooks::Get();
  hooks.pfnGetFrameSettings = &vGetFrameSettings;
  hooks.pfnRemoveTempSave = &vRemoveTempSave;
  hooks.pfnAppendCodeOption = []() { return bGetOption(14); };
  hooks.pfnQuitApplication = [](int nExitCode) { QApplication::exit(nExitCode); };
  vSetActiveDocumentSource(&pActiveDocument);
  vInstallDocDialogs();
  vInstallDocFrames();
}
