// Pictures of the program by number, in place of the resource library's bitmaps:
// PNG files named "<id>.png" in the "pictures" folder beside the string
// catalogue (the folder of $TEGVALD_CATALOGUE when set, else the program's).
#pragma once

#include "platform/tstring.h"

class QImage;

CString sResourcePictureFile(UINT nId);
// False, and the image unchanged, when the picture is missing or unreadable.
bool bLoadResourcePicture(UINT nId, QImage& image);
