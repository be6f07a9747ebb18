// Print preview of the plan view. The preview itself (its pages, zoom and
// printing) belongs to the printing; the shell's share is the preview's tool
// bar and menu and the preview mode of the main frame. The printing installs
// its runner here; until it does, the preview command stays disabled.
#pragma once

#include <functional>

#include "platform/types.h"

class CMainFrame;
class CVogView;

// The command that starts print preview of the active plan view.
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

// Runs the preview of the view; it switches the frame into preview mode
// (CMainFrame::OnSetPreviewMode) and back when the preview closes.
using FnRunPrintPreview = std::function<void(CVogView& view, CMainFrame& frame)>;
// Installs the runner (empty removes it) and answers the one it replaces.
FnRunPrintPreview SetPrintPreviewRunner(FnRunPrintPreview fnRun);
const FnRunPrintPreview& GetPrintPreviewRunner();
bool bHasPrintPreviewRunner();
