#include "wiring/program/install_program.h"

#include "app/install.h"
#include "commands/cmd_sel.h"
#include "commands/engine.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/plan_link.h"
#include "dialogs/install.h"
#include "document/doc_hooks.h"
#include "document/vogdoc.h"
#include "model/view_link.h"
#include "platform/image_object.h"
#include "platform/messages.h"
#include "platform/qt/qt_messages.h"
#include "platform/zipfile.h"
#include "util/log.h"
#include "views/install.h"
#include "views/view3d.h"
#include "views/vogview.h"
#include "widgets/install.h"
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
  // What only the program installs, it needs.
  for (CRHookState& h : hooks)
    if (h.pszAwaits == kInstalledByProgram) h.pszAwaits = nullptr;
  const CRDocHooks& d = CRDocHooks::Get();
  const std::vector<CRHookState> shell = {
      {"message service", bHeld(&pSetMessageService), nullptr},
      {"clipboard picture reader", bHasClipboardPictureReader(), nullptr},
      {"view link", bHeld(&pSetViewLink), nullptr},
      {"widget link", pGetWidgetLink() != nullptr, nullptr},
      {"active document source", bHasActiveDocumentSource(), nullptr},
      {"plan view command source", CVogView::bHasCommandSource(), nullptr},
      {"CRDocHooks::pfnGetFrameSettings", d.pfnGetFrameSettings != nullptr, nullptr},
      {"CRDocHooks::pfnRemoveTempSave", d.pfnRemoveTempSave != nullptr, nullptr},
      {"CRDocHooks::pfnAppendCodeOption", d.pfnAppendCodeOption != nullptr, nullptr},
      {"CRDocHooks::pfnQuitApplication", d.pfnQuitApplication != nullptr, nullptr},
      {"command undo steps", bHeld(&pSetAddUndoHook), nullptr},
      {"command plan link", bHeld(&pSetPlanLink), nullptr},
      {"selection query dialog", bHeld(&pSetSelQueryHook), "the truss query dialog"},
      {"truss drawing of a double click", bHeld(&pSetTrussDrawingHook), "the truss design files"},
      {"roof-height dialog of surface heights", bHeld(&pSetRoofHeightHook), "the roof planes' height dialog"},
      {"roof-area analysis", bHeld(&pSetRoofAreaAnalysisHook), "the roof areas' lookers and the truss-area run"},
  };
  hooks.insert(hooks.end(), shell.begin(), shell.end());
  return hooks;
}
