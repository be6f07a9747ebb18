// What the exchange file's pricing, strongback and bracing keys take from the
// pricing records and the bracing settings, which come after the exchange.
#pragma once

#include "exchange/kbi_special.h"
#include "truss/truss_services.h"

class CRExchangeRecordsForExchange final : public CRExchangeRecordServices {
 public:
  bool bGetPricing(const CRTruss& truss, std::array<CRKbiPriceEntry, 9>& entries) override;
  void vSetPricing(CRTruss& truss, const std::array<CRKbiPriceEntry, 9>& entries) override;
  bool bGetStrongback(CVogDoc& doc, double& d1, double& d2, CString& sGrade) override;
  void vGetBracingSections(CVogDoc& doc, std::vector<std::pair<double, double>>& sizes) override;
  bool bGetBatten(CVogDoc& doc, int n, std::array<double, 7>& values) override;
};

// The price entries of a truss's own pricing table, for its price items.
class CRTrussPricingFromTable final : public CRTrussPricingServices {
 public:
  bool bGetPriceEntries(const CRTruss& truss, std::vector<CRTrussPriceItem>& out) override;
};
