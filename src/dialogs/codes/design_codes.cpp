/*
 * Maps design-code numbers to names and back and holds the constants and tests that differ from
 * code to code. Two separate tables serve the two directions, because the names shown and the
 * names stored in files are not the same. The functions that take a number cut it to 16 bits
 * first, and those that take a document read its code. Many then branch on bIsUkShort, which
 * treats codes 3 and 102 alike.
 */
#include "dialogs/codes/design_codes.h"

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "marks/kbp_import.h"
#include "model/common_settings.h"
#include "truss/truss_kind.h"
#include "util/fileexists.h"

namespace {

struct CRCodeName {
  short nCode;
  const char* pszName;
};

constexpr CRCodeName kCodeNames[] = {
    {2, "NS"},     {3, "UK"},     {4, "DN"},     {5, "DS"},     {6, "FB"},     {7, "BK"},
    {8, "EF"},     {9, "FR"},     {10, "CZ"},    {11, "PL"},    {12, "EP"},    {13, "D4"},
    {14, "D6"},    {15, "SA"},    {17, "RU"},    {101, "ECSE"}, {102, "ECGB"}, {103, "ECFI"},
    {104, "ECNO"}, {105, "ECDK"}, {106, "ECPL"}, {107, "ECRO"}, {108, "ECIT"},
};

// Names as design-program files store them; the Eurocodes by their country
// letters only, so "PL" is the Polish Eurocode and never code 11.
constexpr CRCodeName kStoredNames[] = {
    {2, "NS"},   {3, "UK"},   {4, "DN"},   {5, "DS"},   {14, "D6"},  {6, "FB"},   {7, "BK"},   {7, "NR"},
    {9, "FR"},   {10, "CZ"},  {8, "EF"},   {12, "EP"},  {17, "RU"},  {15, "SA"},  {13, "D4"},  {101, "SE"},
    {102, "GB"}, {103, "FI"}, {104, "NO"}, {105, "DK"}, {106, "PL"}, {107, "RO"}, {108, "IT"},
};

// Test flag 55 set to 1 lets any plate tolerance through.
constexpr int kTestFlagAnyPlateTolerance = 55;

// Only the low 16 bits count, so 65539 is treated as code 3.
short nCut(int nCode) { return static_cast<short>(nCode); }

bool bIsUkShort(short n) { return n == kCodeUK || n == kCodeECGB; }

// Without a project the code is 0, which no table or test here lists, so callers fall through to
// their general case.
short nDocCode(const CVogDoc* pDoc) { return pDoc ? pDoc->m_nDesignCode : 0; }

}  // namespace

CString sGetCodeName(int nCode) {
  const short n = nCut(nCode);
  for (const CRCodeName& c : kCodeNames)
    if (c.nCode == n) return CString(c.pszName);
  return CString();
}

// This is not the reverse of sGetCodeName: code 102 is shown as "ECGB" but found only by "GB".
// Code 7 answers to two names, "BK" and "NR".
int nCodeFromName(const CString& sName) {
  for (const CRCodeName& c : kStoredNames)
    if (sName == c.pszName) return c.nCode;
  return -1;
}

bool bReadCodeFromFile(const CString& sPath, int& nCode) {
  // Set before the file test, so that a missing file also leaves -1.
  nCode = -1;
  if (!bFileExists(sPath)) return false;
  // The design-program file import reads the same header.
  return bReadKbpDesignCode(sPath, nCode);
}

bool bIsUkCodeOrProjects(const CVogDoc* pDoc, int nCode) {
  const short n = nCut(nCode);
  // Only -2 consults the project; any other number is tested by itself, even if a project is
  // given.
  if (n == kCodeOfCurrentDoc) return bIsUkShort(nDocCode(pDoc));
  return bIsUkShort(n);
}

bool bIsUkNationalCode(int nCode) { return nCut(nCode) == kCodeUK; }

bool bIsNotDnCode(int nCode) { return nCut(nCode) != kCodeDN; }

bool bCodeAllowsCmd33392(int nCode) {
  const short n = nCut(nCode);
  // Only code 3 is shut out here, not its companion 102, so bIsUkShort cannot replace this test.
  return n != 3 && n != 8 && n != 10;
}

bool bIsUkOrSaDoc(const CVogDoc* pDoc) { return pDoc && bIsUkOrSaCode(pDoc->m_nDesignCode); }

// UK codes allow every kind except 9 and 10. The others allow only 5 and 11, to which SA adds 2
// and 4.
bool bCodeAllowsBraceOption(const CVogDoc* pDoc, int nBracingKind) {
  const short nCode = nDocCode(pDoc);
  if (bIsUkShort(nCode)) return nBracingKind != 9 && nBracingKind != 10;
  if (nBracingKind == 5 || nBracingKind == 11) return true;
  return nCode == kCodeSA && (nBracingKind == 2 || nBracingKind == 4);
}

int nGetUkMode(int nCode) { return bIsUkShort(nCut(nCode)) ? 2 : 0; }

double dGetMatchTolerance(int nCode) { return bIsUkShort(nCut(nCode)) ? 250 : 50; }

double dGetDefaultCommonReal66(int nCode) { return bIsUkShort(nCut(nCode)) ? 600 : 300; }

double dGetMinPlateTolerance(const CVogDoc* pDoc) {
  auto* pShell = pDocService<CRDocShellServices>();
  if (pShell && pShell->nGetTestFlag(kTestFlagAnyPlateTolerance) == 1) return 0;
  // A short cannot convert to a document pointer, so this reaches the overload for a code number
  // and does not call itself.
  return dGetMinPlateTolerance(nDocCode(pDoc));
}

// UK codes have the fixed value 35, other projects use their own infill width, and no project
// gives 0.
double dGetDefaultFormatValue(const CVogDoc* pDoc) {
  if (pDoc && bIsUkShort(pDoc->m_nDesignCode)) return 35;
  return pDoc ? pDoc->dGetCommonDouble(kCommonRealInfillWidth) : 0;
}

// The whole && chain is the condition: 2 comes out only for a UK project and entry 0 or 2.
int nGetDefaultFormatMode(const CVogDoc* pDoc, int nEntry) {
  return pDoc && bIsUkShort(pDoc->m_nDesignCode) && (nEntry == 0 || nEntry == 2) ? 2 : 0;
}

// Codes 2 and 104 give the same result as each other, as do 3 and 102, in this and the four
// dimension functions below; keep the pairs together.
int nGetDefaultReal95(int nCode) {
  switch (nCut(nCode)) {
    case 2:
    case 104:
      return 98;
    case 3:
    case 102:
      return 97;
    default:
      return 95;
  }
}

// A result of 0 means the code has no default of its own here.
int nGetDefaultDim30(int nCode) {
  switch (nCut(nCode)) {
    case 4:
    case 13:
      return 80;
    case 9:
      return 97;
    default:
      return 0;
  }
}

// Codes 5, 10 and 15 have a name but no case here or in dimension 32, so they get 0.
int nGetDefaultDim31(int nCode) {
  switch (nCut(nCode)) {
    case 1:
    case 7:
    case 14:
    case 101:
    case 105:
    case 107:
    case 108:
      return 170;
    case 3:
    case 102:
      return 97;
    case 2:
    case 6:
    case 8:
    case 103:
    case 104:
      return 98;
    case 4:
    case 13:
      return 200;
    case 9:
      return 225;
    case 11:
    case 12:
    case 17:
    case 106:
      return 180;
    default:
      return 0;
  }
}

// The groups differ from those of dimension 31: 4 and 13 join the 120 group, while 2 and 104 part
// from 6, 8 and 103.
int nGetDefaultDim32(int nCode) {
  switch (nCut(nCode)) {
    case 1:
    case 4:
    case 7:
    case 13:
    case 14:
    case 101:
    case 105:
    case 107:
    case 108:
      return 120;
    case 3:
    case 102:
      return 97;
    case 6:
    case 8:
    case 103:
      return 98;
    case 2:
    case 104:
      return 148;
    case 9:
      return 147;
    case 11:
    case 12:
    case 17:
    case 106:
      return 100;
    default:
      return 0;
  }
}

// Unlike the three dimensions above, this one never answers 0; an unlisted code gets 45.
int nGetDefaultDim35(int nCode) {
  switch (nCut(nCode)) {
    case 2:
    case 104:
      return 48;
    case 3:
    case 102:
      return 47;
    default:
      return 45;
  }
}
