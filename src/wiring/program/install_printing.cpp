#include "wiring/program/install_printing.h"
#include "shell/current_doc.h"

#include <QPointer>

#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "commands/cmd_camera.h"
#include "commands/insert_menus.h"
#include "dialogs/dialog_services.h"
#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "platform/hollow.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "printing/frame/frame_note_fields.h"
#include "printing/frame/list_texts.h"
#include "printing/frame_print.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "services/project/note_fields.h"
#include "views/print_jobs.h"
#include "views/print_preview_view.h"
#include "views/view_services.h"
#include "views/vogview.h"
#include "wiring/program/print_entries.h"

namespace {

// The snapshot command prints its area through the plan view.
class CRPlanSnapshotPrint final : public CRSnapshotPrintServices {
 public:
  void vPrintArea(CVogView& view, const CGRect& area, int nScale, bool bLandscape) override {
    view.vPrintArea(area, nScale, !bLandscape);
  }
};

// The plan's print preview: the plan's print job drawn into the preview's
// pages, the frame in preview mode until the preview closes, and the preview
// closed with the plan window it shows.
class CRPlanPrintPreview final : public CRPrintPreviewServices {
 public:
  void vRunPrintPreview(CVogView& view, CMainFrame& frame) override {
    CVogDoc* pDoc = view.GetDocument();
    if (!pDoc) return;
    // The plan's print settings are the printer's for the preview.
    if (CRPrintSettings* pSettings = pGetPrintSettings(*pDoc, kPrintKindLayout)) pSettings->vApplyToPrinter();
    QPointer<CVogView> pView(&view);
    auto* pPreview = new CRPreviewView(
        [pView]() -> std::unique_ptr<CGPrinterJob> {
          if (!pView) return nullptr;
          auto pJob = std::make_unique<CRPlanPrintJob>(*pView);
          if (pView->GetDocument()) pJob->vSetTitle(sGetPrintTitle(*pView->GetDocument(), kPrintingTypeLayout));
          return pJob;
        },
        pDoc);
    QPointer<CMainFrame> pFrame(&frame);
    pPreview->vSetOnClose([pFrame, pView]() {
      if (pView && pView->GetDocument())
        if (CRPrintSettings* pSettings = pGetPrintSettings(*pView->GetDocument(), kPrintKindLayout))
          pSettings->vReadPrinter();
      if (!pFrame) return;
      pFrame->vHidePreviewBars();
      pFrame->OnSetPreviewMode(false);
    });
    QObject::connect(&view, &QObject::destroyed, pPreview, [pPreview]() { pPreview->bOnCommand(ID_PREVIEW_CLOSE); });
    vShowPreview(pPreview, &frame);
    frame.OnSetPreviewMode(true);
    frame.vShowPreviewBars();
  }
};

// The lists of the text dialog's tables built from the trusses' design data.
class CRTrussListTexts final : public CRTextTableListServices {
 public:
  CString sMemberStockList(CVogDoc&, const CObArray&, bool) override { return CString(); }
  CString sTrussCountList(CVogDoc&, const CObArray&, bool) override { return CString(); }
  CString sJoistList(const CObArray&, bool, bool, bool) override { return CString(); }
  CString sMetalWorkList(CVogDoc&, const CStringArray&, int) override { return CString(); }
  CString sPlateList(const CStringArray& marks, bool bFixedFont) override {
    CVogDoc* pDoc = pGetCurrentDoc();
    return pDoc ? sGetPlateList(*pDoc, marks, bFixedFont) : CString();
  }
  CString sScabList(CVogDoc&, const CObArray&) override { return CString(); }
};

class CRPieceListText final : public CRTextTablePieceServices {
 public:
  CString sPieceList() override {
    CVogDoc* pDoc = pGetCurrentDoc();
    return pDoc ? sGetPieceList(*pDoc) : CString();
  }
};

}  // namespace

TEGVALD_HOLLOW("text tables <- truss lists", "sMemberStockList", "the member stock list of the truss lists",
               "sGetMemberStockList")
TEGVALD_HOLLOW("text tables <- truss lists", "sTrussCountList", "the truss count list of the truss lists",
               "sGetTrussCountList")
TEGVALD_HOLLOW("text tables <- truss lists", "sJoistList", "the joist list of the truss lists", "sGetJoistList")
TEGVALD_HOLLOW("text tables <- truss lists", "sMetalWorkList", "the metal-work list of the trusses",
               "sGetMetalWorkList")
TEGVALD_HOLLOW("text tables <- truss lists", "sScabList", "the members' scab test of the trusses", "CRTruss::bHasScab")

void vInstallPrintingServices() {
  ProvideService<CRTextTableListServices, CRTrussListTexts>();
  ProvideService<CRTextTablePieceServices, CRPieceListText>();
  // The table menu offers the lists that have lines.
  CRInsertMenuQueries& queries = GetInsertMenuQueries();
  queries.bHasPieces = [](CVogDoc* pDoc) { return pDoc && pDoc->pGetPieceAr() && pDoc->pGetPieceAr()->GetSize() > 0; };
  queries.bHasSpecialPlates = [](CVogDoc* pDoc, const CStringArray& marks) {
    return pDoc && sGetPlateList(*pDoc, marks, false).GetLength() > 2;
  };
  // Printouts print on Qt's printers, the print dialog over the main window.
  ProvideService<CGPrinterServices, CGQtPrinterServices>();
  ProvideService<CRPrintPreviewServices, CRPlanPrintPreview>();
  ProvideService<CR3DViewPrintServices, CRFramePrintFor3D>();
  ProvideService<CRNoteFieldServices, CRFrameNoteFields>();
  ProvideService<CRSnapshotPrintServices, CRPlanSnapshotPrint>();
  vInstallPrintEntries();
}
