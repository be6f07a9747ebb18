#include "widgets/install.h"

#include "platform/image_object.h"
#include "platform/progress.h"
#include "platform/qt/clipboard.h"
#include "widgets/status_bar.h"

void vInstallWidgets() {
  pfnSetClipboardPictureReader(&bReadClipboardPicture);
  static CRStatusBarProgress s_progress;
  pSetProgressService(&s_progress);
}
