// The printouts the main frame's print commands open: the print wizard with
// its run, the truss printout sheet and the cut bill (this program's cut list
// and the design program's run, which reaches it through the main frame).
#include "wiring/program/print_entries.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <algorithm>
#include <memory>

#include "app/kbw_link.h"
#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "app/vogapp.h"
#include "dialogs/prefs/prog_pref.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/draw_view.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "platform/qt/desktop.h"
#include "platform/service.h"
#include "printing/cut_bill_print.h"
#include "printing/cut_bill_run.h"
#include "printing/detail_dialogs.h"
#include "printing/frame/prod_run.h"
#include "printing/print_wizard_dlg.h"
#include "printing/print_wizard_run.h"
#include "printing/prod_dlg.h"
#include "printing/records/detail.h"
#include "printing/records/print_records.h"
#include "printing/truss_printout.h"
#include "shell/current_doc.h"
#include "util/format.h"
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

// The cut-bill run's way to the design program and to the projects of a
// multi-project run: the main frame's.
class CRFrameCutbillLink final : public CRCutbillFrame {
 public:
  QPointer<CMainFrame> m_pFrame;

  bool bFindKbw(bool /*bStart*/, short nFloor) override {
    m_pWindow = m_pFrame ? m_pFrame->pFindKbwWindow(1, nFloor) : nullptr;
    return m_pWindow != nullptr;
  }
  void vSendToKbw(int nCode, const CString& sText) override {
    if (m_pFrame && m_pWindow) m_pFrame->vSendToKbw(m_pWindow.get(), nCode, sText, true);
  }
  int nAsk(UINT nMessage) override { return nMessageBox(nMessage, MB_YESNOCANCEL); }
  CVogDoc* pOpenProject(const CString& sPath, bool& bWasOpen) override {
    CVogApp* pApp = pGetVogApp();
    if (!pApp) return nullptr;
    const CString sFile = sNativePath(sPath);
    bWasOpen = pApp->pFindOpenDocument(sFile) != nullptr;
    return pApp->OpenDocumentFile(sFile);
  }
  void vCloseProject(CVogDoc& doc) override {
    if (CVogApp* pApp = pGetVogApp()) pApp->vCloseDocument(&doc);
  }
  void vSetCurrentFloor(short nFloor) override {
    if (m_pFrame) m_pFrame->vSetCurrentGroup(nFloor);
  }
  // While the files are written the status bar shows how far, and Escape
  // raises the cancel flag; it stays raised until the next writing starts.
  void vSetWriting(bool bWriting, int nMarks) override {
    if (bWriting) {
      m_bCancelled = false;
      m_pWriting = std::make_unique<CRProgress>(sLoadString(kIdsCutWritingFiles), std::max(1, nMarks), true);
      return;
    }
    if (m_pWriting && m_pWriting->bIsCancelled()) m_bCancelled = true;
    m_pWriting.reset();
  }
  void vStepWriting() override {
    if (!m_pWriting) return;
    m_pWriting->vStepIt();
    if (m_pWriting->bIsCancelled()) m_bCancelled = true;
  }
  bool bCancelled() const override { return m_bCancelled; }

 private:
  std::unique_ptr<CRKbwWindow> m_pWindow;
  std::unique_ptr<CRProgress> m_pWriting;
  bool m_bCancelled = false;
};

// The production lists' way to the design program: the main frame's.
class CRFrameProdLink final : public CRProdFrame {
 public:
  QPointer<CMainFrame> m_pFrame;

  bool bFindKbw(short nGroup) override {
    m_pWindow = m_pFrame ? m_pFrame->pFindKbwWindow(1, nGroup) : nullptr;
    return m_pWindow != nullptr;
  }
  void vSendToKbw(int nCode, const CString& sText) override {
    if (m_pFrame && m_pWindow) m_pFrame->vSendToKbw(m_pWindow.get(), nCode, sText, true);
  }
  int nAsk(UINT nMessage) override { return nMessageBox(nMessage, MB_YESNOCANCEL); }

 private:
  std::unique_ptr<CRKbwWindow> m_pWindow;
};

class CRProgramPrintouts final : public CRPrintEntryServices {
 public:
  void vPrintProduction(CMainFrame& frame, CVogDoc& doc, bool bValleys) override {
    CRFrameProdLink link;
    link.m_pFrame = &frame;
    bRunProductionCommand(doc, &frame, bValleys, nullptr, false, link, [&doc, &frame]() {
      CRPrefSheet sheet(sGetMenuText(ID_3D_PREFERENCES, 0), CRPrefSheet::kModeProgram, doc, &frame);
      return sheet.nDoModal(CRPrefSheet::kKeyPostProc) == IDOK;
    });
  }

  void vPrintCutBill(CMainFrame& frame, CVogDoc& doc) override {
    m_cutLink.m_pFrame = &frame;
    // A cut list that did not print is told, never taken for done.
    if (eRunCutBill(doc, &frame, nullptr, false, &m_cutJob) == ERCutBill::kFailed)
      sReportNotPrinted({kPrintingTypeCutBill});
  }

  bool bHasPrintout(UINT nCommand) override {
    return nCommand == ID_PRINT_WIZARD || nCommand == ID_PRINT_TRUSSES || nCommand == ID_PRINT_TRUSSES_PRESET ||
           nCommand == ID_PRINT_CUT_BILL || nCommand == ID_PRINT_PROD || nCommand == ID_PRINT_PROD_VALLEYS ||
           nCommand == ID_PRINT_TRUSS_DRAWINGS;
  }

  void vPrintTrussDrawings(CMainFrame& /*frame*/, CVogDoc& doc) override {
    if (!doc.m_pSelection) return;
    CObArray selection;
    selection.Copy(*doc.m_pSelection);
    CStringArray files;
    bGetTrussDrawingFiles(doc, selection, files);
    // Each drawing goes to the system's print spooler, no window shown; one
    // it did not take is told.
    CString sRefused;
    for (const CString& sFile : files)
      if (!QProcess::startDetached("lp", {QString::fromUtf8(sNativePath(sFile).c_str())}))
        sRefused += (sRefused.IsEmpty() ? "" : ", ") + sFile;
    if (!sRefused.IsEmpty()) sReportNotPrintedFiles(sRefused);
  }

  void vPrintTrusses(CMainFrame& frame, CVogDoc& doc) override {
    // A truss printout that did not print is told, never taken for done.
    if (eRunTrussPrintout(doc, &frame, nullptr, false) == ERTrussPrintout::kFailed)
      sReportNotPrinted({kPrintingTypeTrusses});
  }

  bool bPrintTrussesPreset(CMainFrame& frame, CVogDoc& doc) override {
    bool bPrinted = false;
    if (eRunTrussPrintoutPreset(doc, &frame, bPrinted) == ERTrussPrintout::kFailed)
      sReportNotPrinted({kPrintingTypeTrusses});
    return bPrinted;
  }

  void vPrintWizard(CMainFrame& frame, CVogDoc& doc) override {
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
    printouts.m_cutBill = [this, &doc, &frame](const CRPrintingType& row, bool bShowPdf) {
      m_cutLink.m_pFrame = &frame;
      return eRunCutBill(doc, &frame, &row, bShowPdf, &m_cutJob) == ERCutBill::kDone;
    };
    printouts.m_production = [&doc, &frame](const CRPrintingType& row, bool bShowPdf, bool bValleys) {
      CRFrameProdLink link;
      link.m_pFrame = &frame;
      return bRunProductionCommand(doc, &frame, bValleys, &row, bShowPdf, link);
    };
    printouts.m_setCurrentFloor = [pFrame](short nFloor) {
      if (pFrame) pFrame->vSetCurrentGroup(nFloor);
    };
    m_run.vStartRun(*pTypes, dlg.nGetRunFlags(), printouts);
  }

 private:
  // The main window's run list.
  CRPrintingTypeAr m_run;
  // The main window's cut-bill run.
  CRFrameCutbillLink m_cutLink;
  CRCutbillJob m_cutJob{m_cutLink};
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

void vInstallPrintEntries() {
  ProvideService<CRPrintEntryServices, CRProgramPrintouts>();
  ProvideService<CRDetailPlanServices, CRPlanDetailDrawing>();
  ProvideService<CRDetailDialogServices, CRDetailDialogs>();
}
