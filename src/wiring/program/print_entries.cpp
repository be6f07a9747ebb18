// The printouts the main frame's print commands open: the print wizard with
// its run and the truss printout sheet. Cut bills are not there yet: their
// item stays greyed (bHasPrintout).
#include "wiring/program/print_entries.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>

#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "dialogs/prefs/prog_pref.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/draw_view.h"
#include "platform/hollow.h"
#include "platform/paths.h"
#include "platform/qt/desktop.h"
#include "platform/service.h"
#include "printing/detail_dialogs.h"
#include "printing/print_wizard_dlg.h"
#include "printing/print_wizard_run.h"
#include "printing/records/detail.h"
#include "printing/records/print_records.h"
#include "shell/current_doc.h"
#include "views/view3d.h"
#include "views/vogview.h"
#include "widgets/menus.h"

namespace {

// The project's views, found among the program's windows.
template <class TView>
TView* pFindProjectView(CVogDoc& doc) {
  for (QWidget* p : QApplication::allWidgets())
    if (auto* pView = dynamic_cast<TView*>(p); pView && pView->GetDocument() == &doc) return pView;
  return nullptr;
}

class CRProgramPrintouts final : public CRPrintEntryServices {
 public:
  void vPrintCutBill(CMainFrame&, CVogDoc&) override {}

  bool bHasPrintout(UINT nCommand) override { return nCommand == ID_PRINT_WIZARD || nCommand == ID_PRINT_TRUSSES; }

  void vPrintTrusses(CMainFrame& frame, CVogDoc& doc) override {
    const CRCurrentDocScope scope(&doc);
    // A truss printout that did not print is told, never taken for done.
    if (eRunTrussPrintout(doc, &frame, nullptr, false) == ERTrussPrintout::kFailed)
      sReportNotPrinted({kPrintingTypeTrusses});
  }

  void vPrintWizard(CMainFrame& frame, CVogDoc& doc) override {
    const CRCurrentDocScope scope(&doc);
    CRPrintingTypeAr* pTypes = doc.pGetPrintingTypeAr();
    if (!pTypes) return;
    CRPrintWizardDlg dlg(doc, sGetMenuText(ID_PRINT_WIZARD, 0), &frame);
    dlg.vSetPreferencesCall([&doc, &frame]() {
      CRPrefSheet sheet(sGetMenuText(ID_3D_PREFERENCES, 0), CRPrefSheet::kModePrintWizard, doc, &frame);
      return sheet.nDoModal(CRPrefSheet::kKeyPrintWizard) == IDOK;
    });
    if (dlg.DoModal() != IDOK || !dlg.bRunWanted()) return;
    QPointer<CMainFrame> pFrame(&frame);
    CRWizardPrintouts printouts(doc, &frame);
    printouts.m_planView = [&doc]() { return pFindProjectView<CVogView>(doc); };
    printouts.m_view3d = [&doc, pFrame]() {
      CR3DView* pView = pFindProjectView<CR3DView>(doc);
      if (!pView && pFrame) {
        // The 3-D picture needs its window: it opens beside the plan.
        pFrame->vOnCommand(ID_SHOW_3D_VIEW);
        QApplication::processEvents();
        pView = pFindProjectView<CR3DView>(doc);
      }
      return pView;
    };
    // The folder as the stored path names it, in the system's form.
    printouts.m_openFolder = [](const CString& sFolder) { return bOpenWithDesktop(sNativePath(sFolder)); };
    printouts.m_runProgram = [](const CString& sProgram, const CString& sParameters) {
      CString sPath = sProgram;
      sPath.Remove('"');
      return QProcess::startDetached(QString::fromUtf8(sPath.c_str()),
                                     QProcess::splitCommand(QString::fromUtf8(sParameters.c_str())));
    };
    m_run.vStartRun(*pTypes, dlg.nGetRunFlags(), printouts);
  }

 private:
  // The main window's run list.
  CRPrintingTypeAr m_run;
};

// A page detail's part of the plan is drawn by the plan view it prints on.
class CRPlanDetailDrawing final : public CRDetailPlanServices {
 public:
  void vDrawDetail(CRDetail& detail, CDC& dc, const CRDrawView& view) override {
    if (view.m_pView) view.m_pView->vPrintDetail(dc, detail);
  }
  // The extents of what the plan view draws, through its print transform.
  bool bGetPlanPageRect(CVogDoc& doc, CRect& rect) override {
    CVogView* pView = pGetActiveVogView();
    if (!pView || pView->GetDocument() != &doc) pView = pFindProjectView<CVogView>(doc);
    if (!pView) return false;
    CGRect extents;
    pView->vGetDetailExtents(extents);
    rect = pView->m_PrintTransform.vToDeviceRect(extents);
    return true;
  }
};

}  // namespace

TEGVALD_HOLLOW("shell <- printouts", "vPrintCutBill", "the cut bills", "CRCutDlg")

void vInstallPrintEntries() {
  ProvideService<CRPrintEntryServices, CRProgramPrintouts>();
  ProvideService<CRDetailPlanServices, CRPlanDetailDrawing>();
  ProvideService<CRDetailDialogServices, CRDetailDialogs>();
}
