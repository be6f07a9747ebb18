// Print preview of the plan view. The preview itself (its pages, zoom and
// printing) belongs to the printing; the shell's share is the preview's tool
// bar and menu and the preview mode of the main frame. The printing provides
// the runner (CRPrintPreviewServices, installed by the composition root);
// until then the preview command stays disabled.
#pragma once

#include "model/command_ids.h"
#include "platform/service.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CMainFrame;
class CObArray;
class CVogView;

class CRPrintPreviewServices {
 public:
  static constexpr const char* kServiceName = "shell <- print preview";
  virtual ~CRPrintPreviewServices() = default;
  // Runs the preview of the view; it switches the frame into preview mode
  // (CMainFrame::OnSetPreviewMode) and back when the preview closes.
  virtual void vRunPrintPreview(CVogView& view, CMainFrame& frame) = 0;
};

class CVogDoc;

// The printouts' dialogs and sheets, which the printing brings: the main
// frame's print and quotation commands open them through this and stay
// greyed until it is installed.
class CRPrintEntryServices {
 public:
  static constexpr const char* kServiceName = "shell <- printouts";
  virtual ~CRPrintEntryServices() = default;
  // The cut-bill dialog and its printing (command 32879, no wizard values).
  virtual void vPrintCutBill(CMainFrame& frame, CVogDoc& doc) = 0;
  // The production lists through the design program, of the valley trusses
  // with bValleys (commands 32934 and 902, no wizard values).
  virtual void vPrintProduction(CMainFrame& frame, CVogDoc& doc, bool bValleys) = 0;
  // The truss printout sheet (command 33060).
  virtual void vPrintTrusses(CMainFrame& frame, CVogDoc& doc) = 0;
  // The truss printout sheet with the mail's "print first" values (command
  // 1000); answers whether it was closed to print.
  virtual bool bPrintTrussesPreset(CMainFrame& frame, CVogDoc& doc) = 0;
  // The print wizard on the project's printing types (command 3050).
  virtual void vPrintWizard(CMainFrame& frame, CVogDoc& doc) = 0;
  // The drawing files of the selected trusses to the printer, each mark once
  // (command 3107).
  virtual void vPrintTrussDrawings(CMainFrame& frame, CVogDoc& doc) = 0;
  // Whether the printout of the command is there; its item stays greyed otherwise.
  virtual bool bHasPrintout(UINT /*nCommand*/) { return true; }
};

// The grid and cassette printouts, which the printing brings: the main
// frame's commands print through this and stay greyed until it is installed.
class CRListPrintServices {
 public:
  static constexpr const char* kServiceName = "shell <- grid and cassette printouts";
  virtual ~CRListPrintServices() = default;
  // The grid printout sheet and its printing (command 32994), captioned
  // with the command's menu text.
  virtual void vPrintGrid(CMainFrame& frame, CVogDoc& doc, const CString& sCaption) = 0;
  // The selected cassettes, one per page, on the printer (command 33382).
  virtual void vPrintCassettes(CMainFrame& frame, CVogDoc& doc, const CObArray& cassettes) = 0;
};

// The quotation's calculation sheet, which the quotation's dialogs bring: the
// main frame's quotation command opens it through this and stays greyed
// until it is installed.
class CRQuotationEntryServices {
 public:
  static constexpr const char* kServiceName = "shell <- quotation";
  virtual ~CRQuotationEntryServices() = default;
  // The sheet, captioned with the command's menu text (command 32887).
  virtual void vQuotation(CMainFrame& frame, CVogDoc& doc, const CString& sCaption) = 0;
};
