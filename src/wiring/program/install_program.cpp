#include "wiring/program/install_program.h"

#include "app/install.h"
#include "commands/cmd_sel.h"
#include "commands/context_menu.h"
#include "commands/engine.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/plan_link.h"
#include "dialogs/attr_controls.h"
#include "dialogs/install.h"
#include "dialogs/line_type_edit.h"
#include "dialogs/text_dlg.h"
#include "dialogs/text_tables.h"
#include "document/vogdoc.h"
#include "model/view_link.h"
#include "platform/image_object.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "platform/qt/qt_messages.h"
#include "platform/reports.h"
#include "platform/zipfile.h"
#include "truss/truss_hooks.h"
#include "util/log.h"
#include "views/install.h"
#include "views/view3d.h"
#include "views/vogview.h"
#include "walls/wall_hooks.h"
#include "widgets/entry_keys.h"
#include "widgets/install.h"
#include "widgets/quantity_memory.h"
#include "widgets/widget_link.h"
#include "wiring/install_model.h"
#include "wiring/program/document_shell.h"
#include "wiring/program/install_reports.h"

namespace {

// The truss lists wait for the trusses' design data (dimension records, design files).
constexpr const char* kListTexts = "the truss list texts (design data of the trusses)";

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
  // The document reaches the shell, its dialogs, its windows and the current command.
  vInstallDocumentShell();
  // A command that changes the project leaves one undo step in its document.
  pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
  // Trusses ask the test flags of the shell's test-flag dialog.
  CRTrussHooks::Get().pfnTestFlag = [](int nFlag) { return nWidgetTestFlag(nFlag) != 0; };
  // Questions go to Qt message boxes for the whole run.
  static CRQtMessages s_messages;
  // Refused or failed archive entries go to the program's log.
  pSetZipLogSink([](const CString& sLine) { vWriteLog(0, sLine); });
  vInstallPlatformReports();
}

std::vector<CRServiceState> ProgramServiceStates() {
  std::vector<CRServiceState> hooks = ModelServiceStates();
  // What only the program installs, it needs.
  for (CRServiceState& h : hooks)
    if (h.pszAwaits == kInstalledByProgram) h.pszAwaits = nullptr;
  const std::vector<CRServiceState> shell = {
      {"message service", bHeld(&pSetMessageService), nullptr},
      {TRService<CGPlatformReports>::pszName(), TRService<CGPlatformReports>::bInstalled(), nullptr},
      {"clipboard picture reader", bHasClipboardPictureReader(), nullptr},
      {"progress service", bHeld(&pSetProgressService), nullptr},
      {"view link", bHeld(&pSetViewLink), nullptr},
      {"widget link", pGetWidgetLink() != nullptr, nullptr},
      {"command-entry keys' target", bHasEntryKeyTarget(), nullptr},
      {"camera scale proposer", bHasCameraScaleProposer(), nullptr},
      {"command engine's list selection", static_cast<bool>(GetCommandEngine().m_fnSelectInLists), nullptr},
      {"list form factory (CRListForm)", bHasListFormFactory(), "the truss list view"},
      {"plan view print preview", bHasPrintPreviewRunner(), "the printing (plan view print preview)"},
      {"CRRegressionLink::pfnStartBatch", bHasBatchRunner(), "the regression-test runner (project services)"},
      {"CRRegressionLink::pfnSetTestScript", bHasTestScriptRunner(), "the regression-test runner (project services)"},
      {"plan view command source", CVogView::bHasCommandSource(), nullptr},
      {"command undo steps", bHeld(&pSetAddUndoHook), nullptr},
      {"command plan link", bHeld(&pSetPlanLink), nullptr},
      {"selection query dialog", bHeld(&pSetSelQueryHook), "the truss query dialog"},
      {"truss drawing of a double click", bHeld(&pSetTrussDrawingHook), "the truss design files"},
      {"roof-height dialog of surface heights", bHeld(&pSetRoofHeightHook), "the roof planes' height dialog"},
      {"line-type editor", bHasLineTypeEditor(), nullptr},
      {"text table builder", bHeld(&pfnSetTextTableBuilder), nullptr},
      {"wall property sheet", CRWallHooks::Get().pfnEditProperties != nullptr, nullptr},
      // The list texts of the text dialog's tables.
      {"CRListTextBuilders::pfnMemberStockList", CRListTextBuilders::Get().pfnMemberStockList != nullptr, kListTexts},
      {"CRListTextBuilders::pfnTrussCountList", CRListTextBuilders::Get().pfnTrussCountList != nullptr, kListTexts},
      {"CRListTextBuilders::pfnJoistList", CRListTextBuilders::Get().pfnJoistList != nullptr, kListTexts},
      {"CRListTextBuilders::pfnMetalWorkList", CRListTextBuilders::Get().pfnMetalWorkList != nullptr, kListTexts},
      {"CRListTextBuilders::pfnPlateList", CRListTextBuilders::Get().pfnPlateList != nullptr, kListTexts},
      {"CRListTextBuilders::pfnQuoRoofList", CRListTextBuilders::Get().pfnQuoRoofList != nullptr, "the quotation"},
      {"CRListTextBuilders::pfnAllCassettesList", CRListTextBuilders::Get().pfnAllCassettesList != nullptr,
       "cassettes"},
      {"CRListTextBuilders::pfnPieceList", CRListTextBuilders::Get().pfnPieceList != nullptr, "separate pieces"},
      {"CRListTextBuilders::pfnScabList", CRListTextBuilders::Get().pfnScabList != nullptr, kListTexts},
      {"CRLineTypeBraceHooks::pfnUses", CRLineTypeBraceHooks::Get().pfnUses != nullptr, "bracing"},
      {"CRLineTypeBraceHooks::pfnRenumber", CRLineTypeBraceHooks::Get().pfnRenumber != nullptr, "bracing"},
      {"roof-area analysis", bHeld(&pSetRoofAreaAnalysisHook), "the roof areas' lookers and the truss-area run"},
      {"sent-quantity link", bHeld(&pSetQuantityLink), "truss lists (marks, quantities, design status)"},
  };
  hooks.insert(hooks.end(), shell.begin(), shell.end());
  // What the context menus ask of the libraries that answer for their objects.
  const CRMenuQueries& q = GetMenuQueries();
  constexpr const char* kTrussData = "the truss design data and files";
  constexpr const char* kRuns = "truss runs (CRRunSet)";
  constexpr const char* kLists = "the truss list forms";
  const std::vector<CRServiceState> menus = {
      {"menu query: brace collects trusses", static_cast<bool>(q.bBraceCollectsTrusses), "bracing"},
      {"menu query: truss has a drawing", static_cast<bool>(q.bTrussHasDrawing), kTrussData},
      {"menu query: truss clearance", static_cast<bool>(q.bTrussClearanceAbove), kTrussData},
      {"menu query: truss design status", static_cast<bool>(q.nTrussDesignStatus), kTrussData},
      {"menu query: truss toggle value", static_cast<bool>(q.nTrussToggleValue), kTrussData},
      {"menu query: uneven run", static_cast<bool>(q.bAnyRunUneven), kRuns},
      {"menu query: valley run", static_cast<bool>(q.bHasValleyRun), kRuns},
      {"menu query: list has one row", static_cast<bool>(q.bListHasOneRow), kLists},
      {"menu query: marks can shift", static_cast<bool>(q.bCanShiftMarks), kLists},
      {"menu query: draw order kept", static_cast<bool>(q.bHasDrawOrder), "the document's drawing order"},
      {"menu query: all drawn last", static_cast<bool>(q.bAllDrawnLast), "the document's drawing order"},
      {"menu query: all drawn first", static_cast<bool>(q.bAllDrawnFirst), "the document's drawing order"},
      {"menu query: cassette misses a truss", static_cast<bool>(q.bCassetteMissesTruss), "cassettes"},
      {"menu query: load area can exclude", static_cast<bool>(q.bLoadAreaCanExclude), "load areas"},
      {"menu query: load area has excluded", static_cast<bool>(q.bLoadAreaHasExcluded), "load areas"},
      {"menu query: line kinds", static_cast<bool>(q.bIsLineKind), "the line kinds of the ant and stretch commands"},
      {"menu query: layer bar visible", static_cast<bool>(q.bLayerBarVisible), "the main frame's layer bar"},
      {"menu query: time cases", static_cast<bool>(q.nTimeCases), "loads (time cases)"},
  };
  hooks.insert(hooks.end(), menus.begin(), menus.end());
  return hooks;
}
