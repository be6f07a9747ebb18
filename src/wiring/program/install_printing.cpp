#include "wiring/program/install_printing.h"

#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>
#include <algorithm>

#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "commands/cmd_camera.h"
#include "commands/insert_menus.h"
#include "dialogs/dialog_services.h"
#include "dialogs/prefs/prog_pref.h"
#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "loads/metal_work_lists.h"
#include "model/class_codes.h"
#include "model/obarray.h"
#include "platform/paper.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "printing/frame/frame_note_fields.h"
#include "printing/frame/list_texts.h"
#include "printing/frame/truss_list_texts.h"
#include "printing/frame_print.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "services/project/note_fields.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "views/print_jobs.h"
#include "views/print_preview_view.h"
#include "views/view_services.h"
#include "views/vogview.h"
#include "widgets/menus.h"
#include "wiring/program/print_entries.h"

namespace {

// The snapshot command prints its area through the plan view.
class CRPlanSnapshotPrint final : public CRSnapshotPrintServices {
 public:
  void vPrintArea(CVogView& view, const CGRect& area, int nScale, bool bLandscape) override {
    view.vPrintArea(area, nScale, !bLandscape);
  }
};

// The printer set-up of the preview: the paper and orientation of the
// application's printer chosen in Qt's page set-up dialog. Papers the
// program has no code for keep the printer's own.
bool bRunPrinterSetup(QWidget* pParent) {
  QPrinter printer;
  printer.setPageLayout(AppPageLayout());
  QPageSetupDialog dlg(&printer, pParent);
  if (dlg.exec() != QDialog::Accepted) return false;
  const QPageLayout layout = printer.pageLayout();
  AppPrinter().m_nOrientation = layout.orientation() == QPageLayout::Portrait ? kPrintPortrait : kPrintLandscape;
  switch (layout.pageSize().id()) {
    case QPageSize::A2:
      AppPrinter().m_nPaper = DMPAPER_A2;
      break;
    case QPageSize::A3:
      AppPrinter().m_nPaper = DMPAPER_A3;
      break;
    case QPageSize::A4:
      AppPrinter().m_nPaper = DMPAPER_A4;
      break;
    case QPageSize::A5:
      AppPrinter().m_nPaper = DMPAPER_A5;
      break;
    default:
      AppPrinter().m_nPaper = 0;
      break;
  }
  return true;
}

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
    pPreview->vSetPlanView(&view);
    pPreview->vSetPrinterSetupCall([pPreview]() { return bRunPrinterSetup(pPreview); });
    pPreview->vSetPreferencesCall([pDoc, pPreview]() {
      CRPrefSheet sheet(sGetMenuText(ID_3D_PREFERENCES, 0), CRPrefSheet::kModePrintPreview, *pDoc, pPreview);
      // The sheet opens on its second page, the printing settings.
      CRPrefSheet::RememberedPage() = 1;
      return sheet.nDoModal(-1) == IDOK;
    });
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
  CString sMemberStockList(CVogDoc& doc, const CObArray& trusses, bool bWithoutStock) override {
    return sGetMemberStockList(doc, trusses, bWithoutStock);
  }
  CString sTrussCountList(CVogDoc& doc, const CObArray& trusses, bool bWithSizes) override {
    return sGetTrussCountList(doc, trusses, bWithSizes);
  }
  CString sJoistList(CVogDoc& doc, const CObArray& trusses, bool bProfiled, bool bWithLength, bool bForFrame) override {
    return sGetJoistList(doc, trusses, bProfiled, bWithLength, bForFrame);
  }
  CString sMetalWorkList(CVogDoc& doc, const CStringArray& variants, int nFlag) override {
    // The short list (flag 1) counts each work; the full one names each with its catalogue name and load.
    return sListMetalWorkForNames(doc, variants, nFlag == 0);
  }
  CString sPlateList(CVogDoc& doc, const CStringArray& marks, bool bFixedFont) override {
    return sGetPlateList(doc, marks, bFixedFont);
  }
  // The heading names the list only under a plan view of the project; the
  // truss list's own order is not offered by its window, so the names keep
  // the trusses' order.
  CString sScabList(CVogDoc& doc, const CObArray& trusses) override {
    const CVogView* pView = pGetActiveVogView();
    return sGetScabList(doc, trusses, nullptr, pView && pView->GetDocument() == &doc);
  }
};

// The trusses a table of the insert menu lists: the selected ones, or all
// trusses of the project when none is selected.
void vTableMenuTrusses(CVogDoc& doc, CObArray& out) {
  if (doc.m_pSelection) doc.m_pSelection->vGetByCode(kClassTruss, &out);
  if (out.GetSize() == 0)
    if (CObArray* pAll = doc.pRefillAllTrusses()) out.Append(*pAll);
}

class CRPieceListText final : public CRTextTablePieceServices {
 public:
  CString sPieceList(CVogDoc& doc) override { return sGetPieceList(doc); }
};

}  // namespace

void vInstallPrintingServices() {
  ProvideService<CRTextTableListServices, CRTrussListTexts>();
  ProvideService<CRTextTablePieceServices, CRPieceListText>();
  // The table menu offers the lists that have lines.
  CRInsertMenuQueries& queries = GetInsertMenuQueries();
  queries.bHasPieces = [](CVogDoc* pDoc) { return pDoc && pDoc->pGetPieceAr() && pDoc->pGetPieceAr()->GetSize() > 0; };
  queries.bHasSpecialPlates = [](CVogDoc* pDoc, const CStringArray& marks) {
    return pDoc && sGetPlateList(*pDoc, marks, false).GetLength() > 2;
  };
  queries.bHasType5Truss = [](CVogDoc* pDoc) {
    CObArray trusses;
    if (pDoc) vTableMenuTrusses(*pDoc, trusses);
    return bAnyOfMainType5(trusses);
  };
  queries.bHasNonType5Trusses = [](CVogDoc* pDoc) {
    CObArray trusses;
    if (pDoc) vTableMenuTrusses(*pDoc, trusses);
    if (trusses.GetSize() == 0) return false;
    // Under the UK codes members of main type 5 are no trusses of the schedule.
    return !bIsUkCode(pDoc->m_nDesignCode) || !bAllOfMainType5(trusses);
  };
  queries.bHasTypeData = [](CVogDoc* pDoc, int nMode) {
    CObArray trusses;
    if (!pDoc) return false;
    vTableMenuTrusses(*pDoc, trusses);
    return bHasJoistListEntries(*pDoc, trusses, nMode == 1);
  };
  queries.bHasOffsetMember = [](CVogDoc* pDoc) {
    const CObArray* pAll = pDoc ? pDoc->pRefillAllTrusses() : nullptr;
    for (int i = 0; pAll && i < pAll->GetSize(); ++i)
      if (const auto* t = dynamic_cast<const CRTruss*>(pAll->GetAt(i)); t && bTrussHasScab(*pDoc, *t)) return true;
    return false;
  };
  queries.bHasMetalWork = [](CVogDoc* pDoc) {
    const CObArray* pAll = pDoc ? pDoc->pRefillAllTrusses() : nullptr;
    if (!pAll) return false;
    CRMetalWorkCounts counts;
    vCountAllMetalWork(*pDoc, *pAll, counts, nullptr);
    return std::any_of(counts.begin(), counts.end(), [](const auto& c) { return c.second > 0; });
  };
  // Printouts print on Qt's printers, the print dialog over the main window.
  ProvideService<CGPrinterServices, CGQtPrinterServices>();
  ProvideService<CRPrintPreviewServices, CRPlanPrintPreview>();
  ProvideService<CR3DViewPrintServices, CRFramePrintFor3D>();
  ProvideService<CRNoteFieldServices, CRFrameNoteFields>();
  ProvideService<CRSnapshotPrintServices, CRPlanSnapshotPrint>();
  vInstallPrintEntries();
}
