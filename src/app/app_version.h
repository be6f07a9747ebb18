#pragma once

// The program's version text, written into every project header.
const char* pszProgramVersion();
