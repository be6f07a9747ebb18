/*
 * Answers the name and the flag word of a paper code from one fixed table, searched from the top.
 */
#include "platform/paper.h"

namespace {

struct CPaper {
  int nCode;
  const char* pszName;
  long nFlags;  // -1: not a size the flags know
};

constexpr CPaper kPapers[] = {
    {DMPAPER_A2, "A2", 0x4000},
    {DMPAPER_A3, "A3", 0x2000},
    {DMPAPER_A4, "A4", 0},
    {DMPAPER_A5, "A5", -1},
    {kPaperA2Variant1, "A2 (1)", 0x4000 + 0x8000},
    {kPaperA3Variant1, "A3 (1)", 0x2000 + 0x8000},
    {kPaperA4Variant1, "A4 (1)", 0x8000},
    {kPaperA2Variant2, "A2 (2)", 0x4000 + 0x10000},
    {kPaperA3Variant2, "A3 (2)", 0x2000 + 0x10000},
    {kPaperA4Variant2, "A4 (2)", 0x10000},
};

const CPaper* pFind(int nCode) {
  for (const CPaper& paper : kPapers)
    if (paper.nCode == nCode) return &paper;
  return nullptr;
}

}  // namespace

CString sGetPaperName(int nPaperCode) {
  const CPaper* p = pFind(nPaperCode);
  return p ? CString(p->pszName) : CString();
}

long nGetPaperFlags(int nPaperCode) {
  const CPaper* p = pFind(nPaperCode);
  // The -1 covers two cases: a code missing from the table, and A5, which has a name but no flag
  // word. Use the name to tell them apart.
  return p ? p->nFlags : -1;
}
