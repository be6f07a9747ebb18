/*
 * Copies pricing, strongback, batten and bracing values between the truss and document records and
 * plain arrays, lists and numbers. Pricing goes both ways through one table lookup; the rest is
 * only read. Getters that return false leave their outputs untouched.
 */
#include "wiring/exchange_records.h"

#include <algorithm>
#include <iterator>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "document/vogdoc.h"
#include "printing/records/pricing.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

namespace {

// Null when the truss has no loads or its pricing slot holds no CRPricingTable. The table stays
// writable through a const truss.
CRPricingTable* pTable(const CRTruss& truss) {
  const CRTrussLoads* pLoads = truss.pGetLoads();
  return pLoads ? dynamic_cast<CRPricingTable*>(pLoads->m_Pricing.pGet()) : nullptr;
}

}  // namespace

bool CRExchangeRecordsForExchange::bGetPricing(const CRTruss& truss, std::array<CRKbiPriceEntry, 9>& entries) {
  const CRPricingTable* p = pTable(truss);
  if (!p) return false;
  for (int i = 0; i < CRPricingTable::kEntries; ++i) {
    const CRPricing& e = p->m_aEntries[i];
    entries[i] = CRKbiPriceEntry{e.nType, e.bOn, e.dValue, e.sGetKey()};
  }
  return true;
}

// Only the switch and the value are written back, matched by index, so entries must keep the order
// bGetPricing gave them.
void CRExchangeRecordsForExchange::vSetPricing(CRTruss& truss, const std::array<CRKbiPriceEntry, 9>& entries) {
  CRPricingTable* p = pTable(truss);
  if (!p) return;
  for (int i = 0; i < CRPricingTable::kEntries; ++i) {
    p->m_aEntries[i].bOn = entries[i].bOn;
    p->m_aEntries[i].dValue = entries[i].dValue;
  }
}

bool CRTrussPricingFromTable::bGetPriceEntries(const CRTruss& truss, std::vector<CRTrussPriceItem>& out) {
  const CRPricingTable* p = pTable(truss);
  if (!p) return false;
  // Appends; what the list already holds stays.
  for (const CRPricing& e : p->m_aEntries) out.push_back(CRTrussPriceItem{e.bOn, e.dValue, e.nType});
  return true;
}

bool CRExchangeRecordsForExchange::bGetStrongback(CVogDoc& doc, double& d1, double& d2, CString& sGrade) {
  const CRBraceSettings* p = doc.pGetBraceSettings();
  if (!p) return false;
  p->vGetStrongbackSize(d1, d2, sGrade);
  return true;
}

bool CRExchangeRecordsForExchange::bGetBatten(CVogDoc& doc, int n, std::array<double, 7>& values) {
  const CRBattenData* p = doc.pGetBattenData(n);
  if (!p) return false;
  // m_adValue must not hold more than seven values, the size of the target.
  std::copy(std::begin(p->m_adValue), std::end(p->m_adValue), values.begin());
  return true;
}

// Sizes are appended, repeats included. Without settings the braces come first, so position does
// not tell the kind: two non-wind braces give five pairs with settings, two without.
void CRExchangeRecordsForExchange::vGetBracingSections(CVogDoc& doc, std::vector<std::pair<double, double>>& sizes) {
  if (const CRBraceSettings* p = doc.pGetBraceSettings()) {
    double d1 = 0;
    double d2 = 0;
    CString sGrade;
    p->vGetBoardSize(d1, d2);
    sizes.emplace_back(d1, d2);
    p->vGetStrongbackSize(d1, d2, sGrade);
    sizes.emplace_back(d1, d2);
    p->vGetRsnSize(d1, d2);
    sizes.emplace_back(d1, d2);
  }
  if (CRBraceTypedAr* pBraces = doc.pGetBraceAr())
    for (int i = 0; i < pBraces->GetSize(); ++i)
      if (const CRBrace* b = pBraces->GetAt(i); b && !b->bIsWindBrace())
        sizes.emplace_back(b->m_dThickness, b->m_dWidth);
}
