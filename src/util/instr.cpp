/*
 * Holds one table on the heap, created by the first read or write and dropped by the reset; no
 * lock guards it.
 */
#include "util/instr.h"

#include <cstddef>
#include <memory>

namespace {

std::unique_ptr<std::vector<int>> g_pInstrTable;

}  // namespace

std::vector<int>* CRInstr::pGet() {
  if (!g_pInstrTable) g_pInstrTable = std::make_unique<std::vector<int>>();
  return g_pInstrTable.get();
}

void CRInstr::vSetInstr(int n, int nValue) {
  if (n < 0) return;
  std::vector<int>& a = *pGet();
  if (static_cast<size_t>(n) >= a.size()) a.resize(static_cast<size_t>(n) + 1, 0);
  a[static_cast<size_t>(n)] = nValue;
}

bool CRInstr::bGetInstr(int n, int& nValue) {
  const std::vector<int>& a = *pGet();
  if (n < 0 || static_cast<size_t>(n) >= a.size()) return false;
  nValue = a[static_cast<size_t>(n)];
  return true;
}

// Pointers obtained from pGet dangle after this; the next pGet builds a new, empty table.
void CRInstr::vReset() { g_pInstrTable.reset(); }
