// What the main frame serves the command engine and the controls below it:
// the command-entry bar's keys and the list forms' share of a selection; and
// the answers the program's hook table asks about the shell's seams.
#include "app/childfrm.h"
#include "app/install.h"
#include "app/list_form.h"
#include "app/mainfrm.h"
#include "app/regression_link.h"
#include "app/vogapp.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "widgets/entry_keys.h"

namespace {

CMainFrame* pMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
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

}  // namespace

void vInstallShellLinks() {
  static CRFrameEntryKeys s_entryKeys;
  pSetEntryKeyTarget(&s_entryKeys);
  // A selection made in the plan shows in the list form of every window of the document.
  GetCommandEngine().m_fnSelectInLists = [](CVogDoc* pDoc, const CObArray& selection) {
    pDoc->vSelectInLists(selection);
  };
}

bool bHasBatchRunner() { return CRRegressionLink::Get().pfnStartBatch != nullptr; }
bool bHasTestScriptRunner() { return CRRegressionLink::Get().pfnSetTestScript != nullptr; }
bool bHasEntryKeyTarget() { return pGetEntryKeyTarget() != nullptr; }
