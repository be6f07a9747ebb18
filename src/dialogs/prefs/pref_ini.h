// Whole numbers the preference pages read from the program INI. A value that
// is no whole number reads as the default; one outside the range reads as the
// default or, where the page shows it so, as the nearest end of the range.
// Either is told once (the platform's reports), naming the key and the value.
#pragma once

#include "platform/tstring.h"

enum class EIniOutOfRange { kDefault, kClamp };

int nReadIniWhole(const char* pszSection, const char* pszKey, int nDefault, int nMin, int nMax,
                  EIniOutOfRange eOutOfRange = EIniOutOfRange::kDefault);
