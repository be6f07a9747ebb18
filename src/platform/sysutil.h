// Small system utilities.
#pragma once

#include "platform/tstring.h"

// The in-use marker file of a project: the path without its extension, plus
// ".__#" ("c:\p\house.vgp" -> "c:\p\house.__#"). A point in a folder name is no
// extension: "c:\a.b\house" gives "c:\a.b\house.__#".
CString sGetMarkerName(const CString& projectPath);

// Checks a project path; every path passes (0).
int nCheckProjectPath(const CString& path, int nSwitch1, int nSwitch2);
