// Paper sizes the print settings offer: the usual paper numbers of printer
// drivers for A2 to A5, and codes of our own for the sizes with a variant.
#pragma once

#include "platform/tstring.h"

enum : int {
  DMPAPER_A3 = 8,
  DMPAPER_A4 = 9,
  DMPAPER_A5 = 11,
  DMPAPER_A2 = 66,
  kPaperA2Variant1 = -1,
  kPaperA3Variant1 = -2,
  kPaperA4Variant1 = -3,
  kPaperA2Variant2 = -4,
  kPaperA3Variant2 = -5,
  kPaperA4Variant2 = -6,
};

// "A2" ... "A5", "A2 (1)" ... "A4 (2)"; empty for any other code.
CString sGetPaperName(int nPaperCode);
// The flag word of a size (A4 0, A3 0x2000, A2 0x4000; variant (1) adds 0x8000,
// variant (2) 0x10000); -1 for any other code, A5 included.
long nGetPaperFlags(int nPaperCode);
