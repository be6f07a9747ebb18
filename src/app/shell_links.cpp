// What the main frame serves the controls below it: the command-entry bar's keys.
#include "app/mainfrm.h"
#include "app/shell_provides.h"
#include "app/vogapp.h"
#include "app/widget_link_app.h"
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

CREntryKeyTarget& FrameEntryKeys() {
  static CRFrameEntryKeys s_keys;
  return s_keys;
}

CRWidgetLink& AppWidgetLink() {
  static CRAppWidgetLink s_link;
  return s_link;
}
