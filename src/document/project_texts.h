// Project names and titles: the design-code tag of window titles and the file
// dialogs' filter text.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

// " [" + code name + "]" while option flag 14 (append the design code) is on, else empty.
CString sGetCodeTag(int nCode);
// description + "|" + pattern + "|" for every description, then one more "|"
// (empty for no description).
CString sBuildFileFilter(const CStringArray& descriptions, const CString& pattern);
