// CRInstr: the program-wide table of numeric print-layout instructions. The
// page-frame templates set them ("INSTR"); the quotation's layout and the
// plan's insertion commands read them.
#pragma once

#include <vector>

class CRInstr {
 public:
  // The one instruction array, created empty on first use.
  static std::vector<int>* pGet();
  // A negative number is ignored; the array grows to n + 1 entries (new ones 0).
  static void vSetInstr(int n, int nValue);
  // False for a negative number or one at or beyond the end.
  static bool bGetInstr(int n, int& nValue);
  static void vReset();
};

// The table by the names the printing uses.
inline std::vector<int>* pGetInstr() { return CRInstr::pGet(); }
inline void vFreeInstr() { CRInstr::vReset(); }
