#include "widgets/install.h"

#include "platform/image_object.h"
#include "platform/qt/clipboard.h"

void vInstallWidgets() { pfnSetClipboardPictureReader(&bReadClipboardPicture); }
