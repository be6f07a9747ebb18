// Warnings the user can silence for the project: a common 16-bit setting
// remembers the "do not show again".
#pragma once

#include "platform/tstring.h"

class CVogDoc;

// The chamfer warning with the text, unless the document's common 16-bit
// setting of that number is already non-zero; when the user asks not to be
// warned again the setting becomes 1 (stored with the project).
void vShowChamferWarningOnce(CVogDoc& doc, int nSetting, const CString& sText);
