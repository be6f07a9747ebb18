#include "app/install.h"

#include <QApplication>

#include "app/childfrm.h"
#include "app/doc_questions.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "app/widget_link_app.h"
#include "views/vogview.h"

namespace {

CMainFrame* pMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

}  // namespace

void vInstallApp() {
  // The libraries below the shell are installed by the composition root
  // (vInstallProgram) before it calls this.
  vInstallAppWidgetLink();
  CVogView::vSetCommandSource([]() {
    CMainFrame* pFrame = pMainFrame();
    return pFrame ? pFrame->pGetCommand() : nullptr;
  });
  vInstallShellLinks();
}
