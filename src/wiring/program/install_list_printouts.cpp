#include "wiring/program/install_list_printouts.h"

#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "printing/grid_sheet.h"
#include "views/cassette_print_job.h"
#include "views/vogview.h"

namespace {

class CRListPrintouts final : public CRListPrintServices {
 public:
  // Command 32994: the grid printout's sheet, then its printing.
  void vPrintGrid(CMainFrame& frame, CVogDoc& doc, const CString& sCaption) override {
    bRunGridPrintout(doc, sCaption, &frame, [&frame](short nFloor) { frame.vSetCurrentGroup(nFloor); });
  }
  // Command 33382: the selected cassettes on the printer, one copy, drawn with
  // the active plan view's display settings when it shows this project.
  void vPrintCassettes(CMainFrame&, CVogDoc& doc, const CObArray& cassettes) override {
    CVogView* pView = pGetActiveVogView();
    if (pView && pView->GetDocument() != &doc) pView = nullptr;
    CRCassettePrintRequest request;
    request.nCopies = 1;
    bPrintCassettes(doc, pView, &cassettes, request);
  }
};

}  // namespace

void vInstallListPrintouts() { ProvideService<CRListPrintServices, CRListPrintouts>(); }
