/*
 * Returns the version as a string literal, which callers must not free.
 */
#include "app/app_version.h"

const char* pszProgramVersion() { return "2011.2.1"; }
