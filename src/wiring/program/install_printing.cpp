#include "wiring/program/install_printing.h"

#include "commands/cmd_camera.h"
#include "platform/service.h"
#include "printing/frame/frame_note_fields.h"
#include "printing/frame_print.h"
#include "services/project/note_fields.h"
#include "views/view_services.h"
#include "views/vogview.h"

namespace {

// The snapshot command prints its area through the plan view.
class CRPlanSnapshotPrint final : public CRSnapshotPrintServices {
 public:
  void vPrintArea(CVogView& view, const CGRect& area, int nScale, bool bLandscape) override {
    view.vPrintArea(area, nScale, !bLandscape);
  }
};

}  // namespace

void vInstallPrintingServices() {
  ProvideService<CR3DViewPrintServices, CRFramePrintFor3D>();
  ProvideService<CRNoteFieldServices, CRFrameNoteFields>();
  ProvideService<CRSnapshotPrintServices, CRPlanSnapshotPrint>();
}
