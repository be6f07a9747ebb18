// Opening files and folders with the programs the desktop associates with them.
#pragma once

#include "platform/tstring.h"

// Opens the file or folder (a folder in the file manager). False when the path
// does not exist or the desktop found nothing to open it with.
bool bOpenWithDesktop(const CString& sPath);
