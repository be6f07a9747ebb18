#include "wiring/program/install_program.h"

#include "app/install.h"
#include "commands/engine.h"
#include "dialogs/install.h"
#include "document/doc_hooks.h"
#include "document/vogdoc.h"
#include "model/view_link.h"
#include "platform/image_object.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "platform/qt/qt_messages.h"
#include "platform/zipfile.h"
#include "util/log.h"
#include "views/install.h"
#include "views/view3d.h"
#include "views/vogview.h"
#include "widgets/install.h"
#include "widgets/quantity_memory.h"
#include "widgets/widget_link.h"
#include "wiring/install_model.h"

namespace {

template <class T>
bool bHeld(T (*pfnSet)(T)) {
  const T previous = pfnSet(T{});
  pfnSet(previous);
  return previous != T{};
}

}  // namespace

void vInstallProgram() {
  vInstallModel();
  vInstallWidgets();
  vInstallViews();
  vInstallViews3D();
  vInstallDialogs();
  vInstallApp();
  // A command that changes the project leaves one undo step in its document.
  pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
  // Questions go to Qt message boxes for the whole run.
  static CRQtMessages s_messages;
  // Refused or failed archive entries go to the program's log.
  pSetZipLogSink([](const CString& sLine) { vWriteLog(0, sLine); });
}

std::vector<CRHookState> ProgramHookStates() {
  std::vector<CRHookState> hooks = ModelHookStates();
  const CRDocHooks& d = CRDocHooks::Get();
  const std::vector<CRHookState> shell = {
      {"message service", bHeld(&pSetMessageService), nullptr},
      {"clipboard picture reader", bHasClipboardPictureReader(), nullptr},
      {"progress service", bHeld(&pSetProgressService), nullptr},
      {"view link", bHeld(&pSetViewLink), nullptr},
      {"widget link", pGetWidgetLink() != nullptr, nullptr},
      {"active document source", bHasActiveDocumentSource(), nullptr},
      {"plan view command source", CVogView::bHasCommandSource(), nullptr},
      {"CRDocHooks::pfnGetFrameSettings", d.pfnGetFrameSettings != nullptr, nullptr},
      {"CRDocHooks::pfnRemoveTempSave", d.pfnRemoveTempSave != nullptr, nullptr},
      {"CRDocHooks::pfnAppendCodeOption", d.pfnAppendCodeOption != nullptr, nullptr},
      {"CRDocHooks::pfnQuitApplication", d.pfnQuitApplication != nullptr, nullptr},
      {"command undo steps", bHeld(&pSetAddUndoHook), nullptr},
      {"sent-quantity link", bHeld(&pSetQuantityLink), "truss lists (marks, quantities, design status)"},
  };
  hooks.insert(hooks.end(), shell.begin(), shell.end());
  return hooks;
}
