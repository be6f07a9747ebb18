#include "wiring/program/install_program.h"
#include "wiring/program/truss_view_services.h"

#include <QTimer>

#include "app/mainfrm.h"
#include "app/project_commands.h"
#include "app/vogapp.h"
#include "commands/cmd_scale.h"
#include "commands/cmd_sel.h"
#include "commands/cmd_split.h"
#include "commands/context_menu.h"
#include "commands/engine.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "truss/truss_picture.h"
#include "views/truss_list.h"
#include "walls/macro_manager.h"
#include "wiring/install_model.h"
#include "wiring/program/document_shell.h"
#include "wiring/program/install_building.h"
#include "wiring/program/install_list_printouts.h"
#include "wiring/program/install_macro.h"
#include "wiring/program/install_marks.h"
#include "wiring/program/install_prefs.h"
#include "wiring/program/install_printing.h"
#include "wiring/program/install_quote.h"
#include "wiring/program/install_reports.h"
#include "wiring/program/menu_queries.h"
#include "wiring/program/project_services.h"
#include "wiring/program/shell_services.h"
#include "wiring/truss_area_run.h"

namespace {

template <class T>
bool bHeld(T (*pfnSet)(T)) {
  const T previous = pfnSet(T{});
  pfnSet(previous);
  return previous != T{};
}

// The application's globals own the one truss-macro manager.
class CRApplicationMacroManager final : public CRMacroManagerServices {
 public:
  CRMacroManager* pGetMacroManager() override {
    CVogApp* pApp = pGetVogApp();
    return pApp && pApp->pGetGlobals() ? &pApp->pGetGlobals()->GetMacroManager() : nullptr;
  }
};

// The main frame's follow-up of a new project, run once its window is there.
class CRNewProjectFollowUp final : public CRDocNewProjectServices {
 public:
  void vNewProjectFollowUp(CVogDoc&) override {
    CVogApp* pApp = pGetVogApp();
    CMainFrame* pFrame = pApp ? pApp->pGetMainFrame() : nullptr;
    if (!pFrame) return;
    QTimer::singleShot(0, pFrame, [pFrame]() { pFrame->OnNewProject(1); });
  }
};

// The project file's second preview picture: the first truss chosen in the
// active window's truss list that counts, drawn alone as its elevation at the
// offset. The picture is fitted to the preview pane when shown, so the
// elevation is drawn at one logical unit per millimetre.
class CRTrussPreviewFromList final : public CRDocPreviewServices {
 public:
  void vCreateTrussPreview(CVogDoc& doc, CDC& dc, CPoint ptOffset) override {
    CRListForm* pList = pActiveListForm();
    if (!pList) return;
    CObArray chosen, previewed;
    pList->vCollectSelected(chosen, previewed);
    const CRTruss* pTruss = pFirstCountedTruss(chosen);
    if (!pTruss) return;
    CRTrussPicture picture;
    picture.m_pDoc = &doc;
    picture.vSetTruss(*pTruss);
    picture.vDrawAlone(&dc, ptOffset);
  }
};

}  // namespace

void vInstallProgram() {
  vInstallModel();
  vInstallShellServices();
  // Macro runs reach the program's windows; their other subsystems are named as awaited.
  vInstallMacroServices();
  // The document reaches the shell, its dialogs, its windows and the current command.
  vInstallDocumentShell();
  ProvideService<CRDocNewProjectServices, CRNewProjectFollowUp>();
  ProvideService<CRDocPreviewServices, CRTrussPreviewFromList>();
  // Signatures, archives on closing and mail of the document.
  vInstallProjectServices();
  vInstallPlatformReports();
  vInstallBuildingCommands();
  vInstallMarkCommands();
  // The truss preference sheet with its design-code page, and the guide's steps.
  vInstallPrefs();
  // The roof-area command fills the roof area by area.
  pSetRoofAreaAnalysisHook(&vRunTrussAreas);
  // Walls picked in the plan views, trusses picked in the 3-D view.
  vInstallTrussViewServices();
  ProvideService<CRMacroManagerServices, CRApplicationMacroManager>();
  // The page frames of printed sheets.
  vInstallPrintingServices();
  // The cassette printout.
  vInstallListPrintouts();
  // The quotation's sheet, its export and its text table.
  vInstallQuotation();
}

std::vector<CRServiceState> ProgramServiceStates() {
  std::vector<CRServiceState> hooks = ModelServiceStates();
  // What only the program installs, it needs.
  for (CRServiceState& h : hooks)
    if (h.pszAwaits == kInstalledByProgram) h.pszAwaits = nullptr;
  const std::vector<CRServiceState> shell = {
      {"command engine's list selection", static_cast<bool>(GetCommandEngine().m_fnSelectInLists), nullptr},
      {"command undo steps", bHeld(&pSetAddUndoHook), nullptr},
      {"selection query dialog", bHeld(&pSetSelQueryHook), nullptr},
      {"truss drawing of a double click", bHeld(&pSetTrussDrawingHook), nullptr},
      {"roof-height dialog of surface heights", bHeld(&pSetRoofHeightHook), nullptr},
      {"roof-area analysis", bHeld(&pSetRoofAreaAnalysisHook), nullptr},
      {"scale dialog of the scale command", bHeld(&pSetScaleDialogHook), nullptr},
      {"truss splitter of the split command", bTrussSplitInstalled(), nullptr},
  };
  hooks.insert(hooks.end(), shell.begin(), shell.end());
  const std::vector<CRServiceState> services = ShellServiceStates();
  hooks.insert(hooks.end(), services.begin(), services.end());
  const std::vector<CRServiceState> macro = MacroServiceStates();
  hooks.insert(hooks.end(), macro.begin(), macro.end());
  // What the context menus ask of the libraries that answer for their objects.
  const CRMenuQueries& q = GetMenuQueries();
  const std::vector<CRServiceState> menus = {
      {"menu query: brace collects trusses", static_cast<bool>(q.bBraceCollectsTrusses), nullptr},
      {"menu query: item state of the main menu", static_cast<bool>(q.itemState), nullptr},
      {"menu query: truss has a drawing", static_cast<bool>(q.bTrussHasDrawing), nullptr},
      {"menu query: truss clearance", static_cast<bool>(q.bTrussClearanceAbove), nullptr},
      {"menu query: truss design status", static_cast<bool>(q.nTrussDesignStatus), nullptr},
      {"menu query: truss toggle value", static_cast<bool>(q.nTrussToggleValue), nullptr},
      {"menu query: uneven run", static_cast<bool>(q.bAnyRunUneven), nullptr},
      {"menu query: valley run", static_cast<bool>(q.bHasValleyRun), nullptr},
      {"menu query: list has one row", static_cast<bool>(q.bListHasOneRow), nullptr},
      {"menu query: marks can shift", static_cast<bool>(q.bCanShiftMarks), nullptr},
      {"menu query: draw order kept", static_cast<bool>(q.bHasDrawOrder), nullptr},
      {"menu query: all drawn last", static_cast<bool>(q.bAllDrawnLast), nullptr},
      {"menu query: all drawn first", static_cast<bool>(q.bAllDrawnFirst), nullptr},
      {"menu query: cassette misses a truss", static_cast<bool>(q.bCassetteMissesTruss), nullptr},
      {"menu query: load area can exclude", static_cast<bool>(q.bLoadAreaCanExclude), nullptr},
      {"menu query: load area has excluded", static_cast<bool>(q.bLoadAreaHasExcluded), nullptr},
      {"menu query: line kinds", static_cast<bool>(q.bIsLineKind), nullptr},
      {"menu query: layer bar visible", static_cast<bool>(q.bLayerBarVisible), nullptr},
      {"menu query: time cases", static_cast<bool>(q.nTimeCases), nullptr},
  };
  hooks.insert(hooks.end(), menus.begin(), menus.end());
  return hooks;
}
