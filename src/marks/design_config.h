// Configuration of the design program and of the design code as the truss
// library reads it: the design program's client configuration file and its
// numbered configurations, the splice-pin types a design code allows, and a
// warning the user can switch off for good (one of the project's settings).
#pragma once

#include "platform/tstring.h"

class CVogDoc;

// The client configuration file: the design program's INI, or the file it
// names in the section of the project's design code when it uses one.
CString sGetClientIniPath(const CVogDoc& doc);
// The number (from 1) of the client configuration of that name (any case); -1 when none.
int nFindClientConfig(const CVogDoc& doc, const CString& sName);
// Clears the splice-pin types the design code does not allow: the project's
// (setting 212 becomes the code's default with bUseDefault, else 0) and,
// without bUseDefault, those of the trusses.
void vCheckSplicePinTypes(CVogDoc& doc, bool bUseDefault);
