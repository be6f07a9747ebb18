// Print preview of the plan view. The preview itself (its pages, zoom and
// printing) belongs to the printing; the shell's share is the preview's tool
// bar and menu and the preview mode of the main frame. The printing provides
// the runner (CRPrintPreviewServices, installed by the composition root);
// until then the preview command stays disabled.
#pragma once

#include "platform/service.h"
#include "platform/types.h"

class CMainFrame;
class CVogView;

// The command that starts print preview of the active plan view.
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

class CRPrintPreviewServices {
 public:
  static constexpr const char* kServiceName = "shell <- print preview";
  virtual ~CRPrintPreviewServices() = default;
  // Runs the preview of the view; it switches the frame into preview mode
  // (CMainFrame::OnSetPreviewMode) and back when the preview closes.
  virtual void vRunPrintPreview(CVogView& view, CMainFrame& frame) = 0;
};
