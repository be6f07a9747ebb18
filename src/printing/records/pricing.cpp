/*
 * Holds the nine price adjustments of a table, fills them from the program INI and reads or writes
 * them in the project archive. An entry's index is its category when the table is built or reset,
 * while loading takes the category from the file. Older versions are handled only in the table's
 * Serialize, which hands surplus legacy entries to the linked owners and fills entry 8 from entry
 * 3. vSetLinks therefore has to run before a table with legacy entries is read.
 */
#include "printing/records/pricing.h"

#include <cstdlib>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "util/stringlist.h"

IMPLEMENT_SERIAL(CRPricingTable, CObject, 1)

IMPLEMENT_DOC_RECORD(CRPricingTable, pGetPricing, m_pData->m_Pricing)

namespace {

constexpr UINT kCaptionFirst = 64729;
// Legacy entries of a version-380 table: the counts that mark it, and the
// index ranges of the two owners.
constexpr int kLegacyCounts[] = {14, 15, 16, 22};
constexpr int kLegacyFirstOwnerEnd = 14;
constexpr int kLegacySecondOwnerEnd = 21;
// Entry 8 of an older table copies this entry.
constexpr int kEntry8Source = 3;

bool bLegacyCount(int n) {
  for (int c : kLegacyCounts)
    if (c == n) return true;
  return false;
}

}  // namespace

CString CRPricing::sGetCaption() const {
  // Category 8 reads text 64737; a text missing from the catalogue gives an empty caption.
  const char* psz = pszGetCatalogueText(kCaptionFirst + static_cast<UINT>(nType));
  return psz ? CString(psz) : CString();
}

CString CRPricing::sGetKey() const {
  // Categories 0, 2, 3 and 8 share one key, so the key does not identify the category.
  switch (nType) {
    case 1:
      return "Ladder";
    case 4:
      return "Treat";
    case 5:
      return "Mtlw";
    case 6:
      return "Trans";
    case 7:
      return "Discount";
    case 0:
    case 2:
    case 3:
    case 8:
      return "General";
    default:
      return CString();
  }
}

void CRPricing::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The order and widths are the file format: one byte, an eight-byte real, one byte. The
    // table's count check relies on these 10 bytes.
    ar << static_cast<BYTE>(bOn ? 1 : 0) << dValue << static_cast<BYTE>(nType & 0xFF);
  } else {
    BYTE b = 0;
    BYTE t = 0;
    ar >> b >> dValue >> t;
    bOn = b != 0;
    nType = t;
  }
}

CRPricingTable::CRPricingTable() {
  for (int i = 0; i < kEntries; ++i) m_aEntries[i] = CRPricing(false, 0, i);
}

CRPricingTable::CRPricingTable(const CRPricingTable& other) : CObject() { *this = other; }

CRPricingTable& CRPricingTable::operator=(const CRPricingTable& other) {
  // Copies the entries only: the owner links of the target stay as they are, and are null in a
  // newly copied table.
  for (int i = 0; i < kEntries; ++i) m_aEntries[i] = other.m_aEntries[i];
  return *this;
}

void CRPricingTable::vReadDefaults() { vReadDefaults(sGetProgramIni()); }

void CRPricingTable::vReadDefaults(const CString& sIni) {
  for (int i = 0; i < kEntries; ++i) {
    // Reset first, so that the continue below leaves a clean entry. "1,2.5" gives on with 2.5; "1"
    // or "1,2,3" leaves it off with 0.
    m_aEntries[i] = CRPricing(false, 0, i);
    CString sValue = sGetIniString("PricingDefaults", CString::Formatted("%d", i), "0,0", sIni);
    if (sValue.GetLength() > 80) sValue = sValue.Left(80);
    CStringArray parts;
    vSplitString(sValue, ",", parts);
    if (parts.GetSize() != 2) continue;
    m_aEntries[i].bOn = std::atoi(parts[0].c_str()) != 0;
    m_aEntries[i].dValue = std::atof(parts[1].c_str());
  }
}

CRPricing* CRPricingTable::pGetEntry(int nCategory) {
  return nCategory >= 0 && nCategory < kEntries ? &m_aEntries[nCategory] : nullptr;
}

const CRPricing* CRPricingTable::pGetEntry(int nCategory) const {
  return nCategory >= 0 && nCategory < kEntries ? &m_aEntries[nCategory] : nullptr;
}

void CRPricingTable::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << kEntries;
    for (int i = 0; i < kEntries; ++i) {
      // A copy, so that writing for an older version leaves the table's own entry 8 untouched.
      CRPricing e = m_aEntries[i];
      if (i == 8 && v < kVerPricingEntry8) {
        // What such a version reads entry 8 as.
        e.bOn = m_aEntries[kEntry8Source].bOn;
        e.dValue = m_aEntries[kEntry8Source].dValue;
      }
      e.Serialize(ar);
    }
    return;
  }
  int nCount = 0;
  ar >> nCount;
  // Has to come before the cast below, which would turn a negative count into a huge one.
  if (nCount < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRPricingTable: %d entries", nCount));
  ar.CheckCount(static_cast<ULONGLONG>(nCount), 10);
  // All three conditions are needed: without a first owner the table is read as an ordinary one.
  const bool bLegacy = v == kVerPricingLegacy && m_pFirstOwner && bLegacyCount(nCount);
  // With 22 legacy entries, 0 to 7 stay here, 8 to 14 go to the first owner and 15 to 21 to the
  // second.
  const int nKept = bLegacy ? 8 : kEntries;
  for (int i = 0; i < nCount; ++i) {
    CRPricing e;
    // Read even when the entry is then dropped, since the archive has to move past it.
    e.Serialize(ar);
    if (i < nKept) {
      m_aEntries[i] = e;
    } else if (bLegacy && i <= kLegacyFirstOwnerEnd) {
      m_pFirstOwner->vTakeLegacyEntry(i, e);
    } else if (bLegacy && i <= kLegacySecondOwnerEnd && m_pSecondOwner) {
      m_pSecondOwner->vTakeLegacyEntry(i, e);
    }
  }
  // Runs after the loop because it needs entry 3 as loaded; it also fills entry 8 of a legacy
  // table, which the loop passed to the first owner.
  if (v < kVerPricingEntry8) {
    m_aEntries[8].bOn = m_aEntries[kEntry8Source].bOn;
    m_aEntries[8].dValue = m_aEntries[kEntry8Source].dValue;
  }
}
