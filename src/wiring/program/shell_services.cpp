#include "wiring/program/shell_services.h"

#include "app/archive_open.h"
#include "app/dropped_files.h"
#include "app/exception_report.h"
#include "app/frame_links.h"
#include "app/list_form.h"
#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "app/regression_link.h"
#include "app/shell_provides.h"
#include "app/truss_list_forms.h"
#include "app/vogapp.h"
#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/cassette_list.h"
#include "building/cmd_guide.h"
#include "commands/cmd_camera.h"
#include "commands/cmd_scale.h"
#include "commands/cmd_sel.h"
#include "commands/cmd_symbol.h"
#include "commands/engine.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/plan_link.h"
#include "dialogs/adjust_choice.h"
#include "dialogs/brace_dlg.h"
#include "dialogs/dialog_provides.h"
#include "dialogs/dialog_services.h"
#include "dialogs/drawing_object_3d_dlg.h"
#include "dialogs/floor_opening_sheet.h"
#include "dialogs/hoist_load_dlg.h"
#include "dialogs/opening_dlg.h"
#include "dialogs/prefs/pref_prog.h"
#include "dialogs/quote/calc_exe.h"
#include "dialogs/roof_height_dlg.h"
#include "dialogs/scale_dlg.h"
#include "dialogs/sel_query_dlg.h"
#include "dialogs/text_dlg.h"
#include "dialogs/text_tables.h"
#include "dialogs/truss_sheet/truss_sheet_service.h"
#include "dialogs/wall_dialogs.h"
#include "dialogs/wall_macro_dlg.h"
#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbp_order.h"
#include "model/draw_link.h"
#include "model/view_link.h"
#include "opengl/detail_3d.h"
#include "opengl/scene_services.h"
#include "platform/crash_log.h"
#include "platform/image_object.h"
#include "platform/messages.h"
#include "platform/printer_job.h"
#include "platform/progress.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/qt_messages.h"
#include "platform/reports.h"
#include "platform/zipfile.h"
#include "printing/records/detail.h"
#include "services/macro/test_run.h"
#include "services/project/note_fields.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "util/log.h"
#include "views/view3d_menu.h"
#include "views/view_provides.h"
#include "views/view_services.h"
#include "widgets/dlg_help.h"
#include "widgets/entry_keys.h"
#include "widgets/quantity_memory.h"
#include "widgets/small_dlgs.h"
#include "widgets/status_bar.h"
#include "widgets/widget_link.h"
#include "wiring/exchange_services.h"
#include "wiring/program/menu_queries.h"
#include "wiring/program/object_menu_rules.h"
#include "wiring/truss_area_run.h"

namespace {

// The runner's "autoframe" test: the truss-area run started in its finishing
// mode, so every area takes its proposed macro without a question.
class CRTestRunFraming final : public CRTestFramingServices {
 public:
  void vPlaceTrussesInAreas(CVogDoc& doc) override { CRTrussAreaRun(CRTrussAreaRun::kFinish).vRun(&doc); }
};

// Trusses ask the test flags of the shell's test-flag dialog.
// The design program's order of marks that the root keeps for each document.
class CRKbpOrderForFrame final : public CRFrameKbpOrderLink {
 public:
  void vRemoveUnknownMarks(CVogDoc& doc) override { GetKbpOrder(doc).vRemoveUnknown(&doc); }
};

class CRShellForTrusses final : public CRTrussShellServices {
 public:
  bool bTestFlag(int nFlag) override { return nWidgetTestFlag(nFlag) != 0; }
};

// The exchange's group-only quantities count the main window's current group.
class CRFrameGroupForExchange final : public CRExchangeFrameServices {
 public:
  int nGetCurrentGroup() override {
    CVogApp* pApp = pGetVogApp();
    CMainFrame* pFrame = pApp ? pApp->pGetMainFrame() : nullptr;
    return pFrame ? pFrame->nGetCurrentGroup() : 0;
  }
};

// Refused or failed archive entries go to the program's log.
class CRZipToProgramLog final : public CRZipLog {
 public:
  void vWriteLine(const CString& sLine) override { vWriteLog(0, sLine); }
};

// The line types the bracing uses: each brace's own and the brace types' of
// the project's bracing settings (indices into the project's line types).
// The text dialog's cassette table: every cassette with its members.
class CRCassetteTextTable final : public CRTextTableCassetteServices {
 public:
  CString sAllCassettesList(CVogDoc& doc, bool bForFrame) override { return sGetAllCassettesList(doc, bForFrame); }
};

class CRBracingForLineTypes final : public CRLineTypeBraceServices {
 public:
  bool bUses(CVogDoc& doc, int nLineType) override {
    bool bUsed = false;
    vForEachIndex(doc, [&](int& n) { bUsed = bUsed || n == nLineType; });
    return bUsed;
  }
  void vRenumber(CVogDoc& doc, int nRemoved) override {
    vForEachIndex(doc, [&](int& n) {
      if (n > nRemoved) --n;
    });
  }

 private:
  template <class F>
  static void vForEachIndex(CVogDoc& doc, F&& f) {
    if (CRBraceTypedAr* pBraces = doc.pGetBraceAr())
      for (CObject* o : *pBraces)
        if (auto* pBrace = dynamic_cast<CRBrace*>(o)) f(pBrace->m_nLineType);
    if (CRBraceSettings* pSettings = doc.pGetBraceSettings())
      for (int t = 0; t < kBraceTypes; ++t) {
        int n = pSettings->nGetLineType(t);
        f(n);
        pSettings->vSetLineType(t, n);
      }
  }
};

// A report the user answered with "stay" goes to the crash log with the
// recent events.
class CRCrashLogEntries final : public CRCrashLogServices {
 public:
  void vWriteCrashEntry(const CString& sType, const CString& sText) override { vLogException(sType, sText + "\n"); }
};

// Dropped archives go to the archive opener, as the open-archive command's
// choice does: not interactive.
class CRArchiveDropTarget final : public CRDropTargets {
 public:
  bool bOpenArchive(const CString& sPath) override {
    CVogApp* pApp = pGetVogApp();
    return bOpenProjectArchive(sPath, false, pApp ? pApp->pGetMainFrame() : nullptr);
  }
};

// Subsystems the interfaces below wait for.

}  // namespace

namespace {

// The drawing a double click on a truss opens: only a truss with its design
// files has one; the path is empty when the drawing was not made yet.
bool bTrussDrawingPath(CRTruss* pTruss, CString& sPath) {
  CVogDoc* pDoc = pTruss ? pDocOf(*pTruss) : nullptr;
  if (!pTruss || !pTruss->bHasKbiFile(pDoc)) return false;
  sPath = pTruss->sGetPdfPath(pDoc);
  return true;
}

}  // namespace

void vInstallPlatformServices() {
  // Questions go to Qt message boxes for the whole run.
  ProvideService<CRMessageService, CRQtMessages>();
  ProvideService<CRZipLog, CRZipToProgramLog>();
}

void vInstallWidgetServices() {
  ProvideService<CRClipboardPictures, CRQtClipboardPictures>();
  ProvideService<CRProgressService, CRStatusBarProgress>();
}

void vInstallViewServices() {
  TRService<CRViewLink>::Set(&PlanViewLink());
  TRService<CRDrawViewServices>::Set(&PlanViewDrawServices());
  TRService<CRPlanLink>::Set(&PlanViewCommandLink());
  TRService<CRCameraScaleServices>::Set(&PlanViewCameraScale());
  // Ctrl held while a text or a dimension line is dragged: no alignment.
  ProvideService<CRAnnotationKeyServices, CRCommandKeysForMovers>();
  // A double click on a truss with design files opens its drawing.
  pSetTrussDrawingHook(&bTrussDrawingPath);
}

void vInstallView3DServices() { TRService<COffscreenContextFactory>::Set(&QtOffscreenContextFactory()); }

void vInstallDialogServices() {
  ProvideService<CRAnnotationDialogServices, CRAnnotationPropertyDialogs>();
  ProvideService<CRLoadDialogServices, CRHoistLoadDialogs>();
  ProvideService<CRBracingDialogServices, CRBracingDialogs>();
  ProvideService<CRWallDialogServices, CRWallPropertySheet>();
  ProvideService<CRRoofDialogServices, CRSurfacePropertySheet>();
  ProvideService<CRTrussAreaDialogServices, CRTrussAreaMacroDialog>();
  ProvideService<CRLineTypeEditorServices, CRLineTypeEditor>();
  ProvideService<CRTextTableServices, CRTextTables>();
  ProvideService<CRLineTypeBraceServices, CRBracingForLineTypes>();
  ProvideService<CRTextTableCassetteServices, CRCassetteTextTable>();
  // The text dialog's bar: styles, horizontal and vertical alignment, the text store.
  vRegisterToolBar(CRTextDlg::kToolBar,
                   {CRTextDlg::kCmdBold, CRTextDlg::kCmdUnderline, CRTextDlg::kCmdItalic, 0, CRTextDlg::kCmdLeft,
                    CRTextDlg::kCmdCentre, CRTextDlg::kCmdRight, 0, CRTextDlg::kCmdTop, CRTextDlg::kCmdBaseline,
                    CRTextDlg::kCmdBottom, 0, CRTextDlg::kCmdFetch, CRTextDlg::kCmdStore});
  ProvideService<CR3DObjectDialogServices, CR3DDrawingObjectSheets>();
  // Openings.
  ProvideService<CROpeningDialogServices, CROpeningPropertyDialog>();
  ProvideService<CRFloorOpeningDialogServices, CRFloorOpeningPropertySheet>();
  // A project's first wall type.
  ProvideService<CRDocWallTypeDialog, CRWallTypeDefinition>();
  // The factor of the scale command.
  pSetScaleDialogHook(&bAskScaleFactor);
  // The function button of a surface-height input.
  pSetRoofHeightHook(&bAskSurfaceHeight);
  // The selection command's function button: the selection by query.
  pSetSelQueryHook(&vRunSelQuery);
  // How trusses crossed by a placed truss are adjusted.
  ProvideService<CRAdjustChoiceServices, CRAdjustChoiceDialog>();
  // The truss property sheet; its design button hands the truss to the main
  // window's "send truss" command on that truss alone.
  ProvideService<CRTrussSheetServices, CRTrussPropertySheets>();
  // The truss preference sheet's pages shared with the truss property sheet:
  // drawing, load, timber and the pages of the special truss kinds.
  ProvideService<CRTrussPrefPageMaker, CRTrussPrefPages>();
  CRTrussPropertySheets::vSetDesignOpener([](CRTruss& truss, bool) {
    CVogApp* pApp = pGetVogApp();
    CMainFrame* pFrame = pApp ? pApp->pGetMainFrame() : nullptr;
    CVogDoc* pDoc = pDocOf(truss);
    if (!pFrame || !pDoc || !pDoc->m_pSelection) return;
    pDoc->m_pSelection->vRemoveAll();
    pDoc->m_pSelection->Add(&truss);
    pFrame->vOnCommand(ID_SEND_TRUSS);
  });
}

void vInstallAppServices() {
  TRService<CRWidgetLink>::Set(&AppWidgetLink());
  TRService<CREntryKeyTarget>::Set(&FrameEntryKeys());
  ProvideService<CRTrussShellServices, CRShellForTrusses>();
  ProvideService<CRListFormServices, CRTrussListForms>();
  // The design program's order of marks follows the truss list of the document.
  CRKbpOrder::vSetLeafTextSource(&bGetListLeafTexts);
  ProvideService<CRExchangeListServices, CRTrussListRefresh>();
  ProvideService<CRExchangeFrameServices, CRFrameGroupForExchange>();
  // A command that changes the project leaves one undo step in its document.
  pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
  // A selection made in the plan shows in the list form of every window of the document.
  GetCommandEngine().m_fnSelectInLists = [](CVogDoc* pDoc, const CObArray& selection) {
    pDoc->vSelectInLists(selection);
  };
  // The start-up's batch and test script go to the main frame and the regression-test runner.
  TRService<CRRegressionServices>::Set(&FrameRegressionRunner());
  // The runner finds trusses by plan points in a plan view's point buffer and
  // fills the roof areas with the truss-area run.
  TRService<CRTestViewServices>::Set(&PlanViewTestLookup());
  ProvideService<CRTestFramingServices, CRTestRunFraming>();
  ProvideService<CRCrashLogServices, CRCrashLogEntries>();
  // The frame's delete drops the marks no truss carries from the design program's order.
  static CRKbpOrderForFrame s_kbpOrder;
  TRService<CRFrameKbpOrderLink>::Set(&s_kbpOrder);
  // Archives dropped on the main window open as File > Open opens them.
  ProvideService<CRDropTargets, CRArchiveDropTarget>();
}

void vInstallShellServices() {
  vInstallPlatformServices();
  vInstallWidgetServices();
  vInstallViewServices();
  vInstallView3DServices();
  vInstallDialogServices();
  vInstallAppServices();
  vInstallMenuQueries();
  vInstallMenuRules();
}

std::vector<CRServiceState> ShellServiceStates() {
  return {
      // The platform's services.
      ServiceState<CRMessageService>(),
      ServiceState<CRProgressService>(),
      ServiceState<CRClipboardPictures>(),
      ServiceState<CRZipLog>(),
      ServiceState<CGPlatformReports>(),
      // The widgets and the commands.
      ServiceState<CRWidgetLink>(),
      ServiceState<CREntryKeyTarget>(),
      ServiceState<CRCameraScaleServices>(),
      ServiceState<CRQuantityLink>(),
      ServiceState<CRPlanLink>(),
      // The views.
      ServiceState<CR3DViewTrussServices>(),
      ServiceState<CR3DViewDrawingServices>(),
      ServiceState<CR3DFramePlanServices>(),
      ServiceState<CR3dDetailDialogServices>(),
      ServiceState<CR3DViewPrintServices>(),
      ServiceState<CR3DViewInfoServices>(),
      ServiceState<CR3DBookmarkServices>(),
      // The dialogs.
      ServiceState<CRTrussPrefPageMaker>(),
      ServiceState<CRLineTypeEditorServices>(),
      ServiceState<CRTextTableServices>(),
      ServiceState<CRTextTableListServices>(),
      ServiceState<CRTextTableQuotationServices>(),
      ServiceState<CRTextTableCassetteServices>(),
      ServiceState<CRTextTablePieceServices>(),
      ServiceState<CRLineTypeBraceServices>(),
      ServiceState<CRAdjustChoiceServices>(),
      ServiceState<CRWallTypeEditor>(),
      ServiceState<CRProgSettingsLink>(),
      ServiceState<CRGuidePrefServices>(),
      ServiceState<CRTrussPrefPageMaker>(),
      // The shell.
      ServiceState<CRListFormServices>(),
      ServiceState<CRPrintPreviewServices>(),
      ServiceState<CGPrinterServices>(),
      ServiceState<CRPrintEntryServices>(),
      ServiceState<CRListPrintServices>(),
      ServiceState<CRDetailPlanServices>(),
      ServiceState<CRDetailDialogServices>(),
      ServiceState<CRQuotationEntryServices>(),
      ServiceState<CRQuoteShellServices>(),
      ServiceState<CRQuoteNameMapShell>(),
      ServiceState<CRSnapshotPrintServices>(),
      ServiceState<CRRegressionServices>(),
      ServiceState<CRTestViewServices>(),
      ServiceState<CRTestFramingServices>(),
      ServiceState<CRCrashLogServices>(),
      ServiceState<CRFrameKbpOrderLink>(),
      ServiceState<CRDropTargets>(),
      // The project services.
      ServiceState<CRNoteFieldServices>(),
  };
}
