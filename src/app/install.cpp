#include "app/install.h"

#include <QApplication>

#include "app/childfrm.h"
#include "app/doc_questions.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "app/widget_link_app.h"
#include "document/doc_hooks.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "util/fileutil.h"
#include "views/vogview.h"

namespace {

CMainFrame* pMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

CVogDoc* pActiveDocument() {
  CMainFrame* pFrame = pMainFrame();
  return pFrame ? pFrame->pGetActiveDocument() : nullptr;
}

void vGetFrameSettings(CVogDoc& doc, CObject** ppShowMode, int** ppLayer) {
  *ppShowMode = nullptr;
  *ppLayer = nullptr;
  if (CVogApp* pApp = pGetVogApp()) pApp->vGetFrameSettings(doc, ppShowMode, ppLayer);
}

void vRemoveTempSave(const CString& sPath) {
  if (!sPath.IsEmpty()) vDeleteTempFile(sGetTempName(sPath));
}

}  // namespace

void vInstallApp() {
  // The libraries below the shell are installed by the composition root
  // (vInstallProgram) before it calls this.
  vInstallAppWidgetLink();
  CRDocHooks& hooks = CRDocHooks::Get();
  hooks.pfnGetFrameSettings = &vGetFrameSettings;
  hooks.pfnRemoveTempSave = &vRemoveTempSave;
  hooks.pfnAppendCodeOption = []() { return bGetOption(14); };
  hooks.pfnQuitApplication = [](int nExitCode) { QApplication::exit(nExitCode); };
  vSetActiveDocumentSource(&pActiveDocument);
  CVogView::vSetCommandSource([]() {
    CMainFrame* pFrame = pMainFrame();
    return pFrame ? pFrame->pGetCommand() : nullptr;
  });
  vInstallShellLinks();
  vInstallRegressionRunner();
}
