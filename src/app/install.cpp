#include "app/install.h"

#include <QApplication>

#include "app/childfrm.h"
#include "app/list_form.h"
#include "app/mainfrm.h"
#include "app/regression_link.h"
#include "app/vogapp.h"
#include "app/widget_link_app.h"
#include "commands/engine.h"
#include "document/doc_hooks.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "util/fileutil.h"
#include "views/vogview.h"
#include "widgets/entry_keys.h"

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
  CMainFrame* pFrame = pMainFrame();
  if (!pFrame) return;
  for (CChildFrame* pChild : pFrame->GetChildFrames()) {
    if (pChild->GetActiveDocument() != &doc) continue;
    *ppShowMode = pChild->pGetShowMode();
    *ppLayer = &pChild->m_nCurrentLayer;
    return;
  }
}

// The command-entry bar's Tab, Enter and Escape go to the main frame.
class CRFrameEntryKeys : public CREntryKeyTarget {
 public:
  void vOnTab(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    if (CMainFrame* pFrame = pMainFrame()) pFrame->vOnEntryTab(nChar, nRepCnt, nFlags);
  }
  void vPostCommand(UINT nCommandId) override {
    if (CMainFrame* pFrame = pMainFrame()) pFrame->vPostCommand(nCommandId);
  }
};

void vRemoveTempSave(const CString& sPath) {
  if (!sPath.IsEmpty()) vDeleteTempFile(sGetTempName(sPath));
}

}  // namespace

void vInstallApp() {
  // The libraries below the shell are installed by the composition root
  // (vInstallProgram) before it calls this.
  vInstallAppWidgetLink();
  static CRFrameEntryKeys s_entryKeys;
  pSetEntryKeyTarget(&s_entryKeys);
  CRDocHooks& hooks = CRDocHooks::Get();
  hooks.pfnGetFrameSettings = &vGetFrameSettings;
  hooks.pfnRemoveTempSave = &vRemoveTempSave;
  hooks.pfnAppendCodeOption = []() { return bGetOption(14); };
  hooks.pfnQuitApplication = [](int nExitCode) { QApplication::exit(nExitCode); };
  // A selection made in the plan shows in the list form of every window of the document.
  GetCommandEngine().m_fnSelectInLists = [](CVogDoc* pDoc, const CObArray& selection) {
    CMainFrame* pFrame = pMainFrame();
    if (!pFrame) return;
    for (CChildFrame* pChild : pFrame->GetChildFrames())
      if (pChild->GetActiveDocument() == pDoc) pChild->vSelectInList(selection);
  };
  vSetActiveDocumentSource(&pActiveDocument);
  CVogView::vSetCommandSource([]() {
    CMainFrame* pFrame = pMainFrame();
    return pFrame ? pFrame->pGetCommand() : nullptr;
  });
}

bool bHasBatchRunner() { return CRRegressionLink::Get().pfnStartBatch != nullptr; }
bool bHasTestScriptRunner() { return CRRegressionLink::Get().pfnSetTestScript != nullptr; }
bool bHasEntryKeyTarget() { return pGetEntryKeyTarget() != nullptr; }
