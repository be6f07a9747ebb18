/*
 * Links the quotation to the rest of the program through four services and one menu query. The
 * sheet runs modally over the main frame, while the export's texts travel through that frame to
 * the design program's window. Both frame and window are looked up at each use rather than kept,
 * so installing needs neither, and a design program started or closed later is noticed at the next
 * call.
 */
#include "wiring/program/install_quote.h"

#include "app/kbw_link.h"
#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "app/vogapp.h"
#include "commands/insert_menus.h"
#include "dialogs/dialog_services.h"
#include "dialogs/quote/calc_exe.h"
#include "dialogs/quote/calc_sheet.h"
#include "document/vogdoc.h"
#include "marks/change_set.h"
#include "model/layers.h"
#include "platform/messages.h"
#include "platform/qt/desktop.h"
#include "platform/service.h"
#include "printing/quote/quote_export.h"
#include "printing/quote/quote_text.h"
#include "printing/records/quotation.h"
#include "truss/truss.h"
#include "util/stringlist.h"
#include "widgets/quantity_memory.h"

namespace {

CMainFrame* pMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

class CRQuotationSheetEntry final : public CRQuotationEntryServices {
 public:
  void vQuotation(CMainFrame& frame, CVogDoc& doc, const CString& sCaption) override {
    CRCalcSheet sheet(sCaption, doc, &frame);
    sheet.DoModal();
  }
};

// The design program through the main frame's link, documents through the desktop.
class CRProgramQuoteShell final : public CRQuoteExportShell, public CRQuoteShellServices {
 public:
  // One object plays both parts: the service hands itself out as the export's shell.
  CRQuoteExportShell& Shell() override { return *this; }
  bool bHasDesignProgram() override {
    CMainFrame* pFrame = pMainFrame();
    return pFrame && pFrame->pFindKbwWindow(1, 0) != nullptr;
  }
  bool bSendToKbw(int nCode, const CString& sText, bool bForeground) override {
    CMainFrame* pFrame = pMainFrame();
    if (!pFrame) return false;
    // The window object is owned here and released on return. False means nothing was sent; true
    // means only that the text was passed on, as the send's outcome is not checked.
    const std::unique_ptr<CRKbwWindow> pWindow = pFrame->pFindKbwWindow(1, 0);
    if (!pWindow) return false;
    pFrame->vSendToKbw(pWindow.get(), nCode, sText, bForeground);
    return true;
  }
  void vOpenDocument(const CString& sPath) override { bOpenWithDesktop(sPath); }
  bool bLayerVisible(CVogDoc& doc, int nLayer) override {
    const CRLayers* pLayers = doc.pGetLayers();
    // A project without layers counts every layer as visible.
    return !pLayers || pLayers->bIsShown(nLayer);
  }
};

// The questions before the automatic export: message 64724, and the marks
// handed to the design program again on Yes.
class CRProgramQuoteNameMap final : public CRQuoteNameMapShell {
 public:
  bool bAskUpdateNames(CVogDoc&, const CStringArray&) override {
    // Any answer but Yes counts as a refusal.
    return nMessageBox(kIdsSendChangedQuantities, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  // As Design > Send changed marks does: the marks' trusses join the
  // project's change set, and the marks go to the design program when it runs.
  void vUpdateNames(CVogDoc& doc, const CStringArray& marks) override {
    // The change set is filled before the window is sought, so the changes are noted even when the
    // design program is not running. Trusses sharing a mark all join: with two trusses marked T1,
    // the mark T1 adds both.
    if (CRTrussChangeSet* pSet = doc.pGetKbwQueue())
      if (CRTrussAr* pTrusses = doc.pGetAllTrusses())
        for (int i = 0; i < pTrusses->GetSize(); ++i)
          for (const CString& sMark : marks)
            if (pTrusses->pGetTruss(i)->m_sMark == sMark) pSet->vAddChanged(&doc, pTrusses->pGetTruss(i));
    CMainFrame* pFrame = pMainFrame();
    if (!pFrame) return;
    // The marks travel as one text, T1 and T2 as "T1|T2", and the design program is asked to the
    // foreground.
    if (const std::unique_ptr<CRKbwWindow> pWindow = pFrame->pFindKbwWindow(1, 0))
      pFrame->vSendToKbw(pWindow.get(), kKbwCmdDesignMarks, sJoinStrings(marks, "|"), true);
  }
};

class CRQuoRoofListText final : public CRTextTableQuotationServices {
 public:
  CString sQuoRoofList(CVogDoc& doc, bool bFixedFont) override { return sQuoRoofListText(doc, bFixedFont); }
};

}  // namespace

void vInstallQuotation() {
  ProvideService<CRQuotationEntryServices, CRQuotationSheetEntry>();
  ProvideService<CRQuoteShellServices, CRProgramQuoteShell>();
  ProvideService<CRQuoteNameMapShell, CRProgramQuoteNameMap>();
  ProvideService<CRTextTableQuotationServices, CRQuoRoofListText>();
  // The table menu offers the roof lines when the project has any.
  GetInsertMenuQueries().bHasQuoRoofs = [](CVogDoc* pDoc) {
    // The null checks come first, as the menu may ask without a project.
    return pDoc && pDoc->pGetQuoRoofAr() && pDoc->pGetQuoRoofAr()->GetSize() > 0;
  };
}
