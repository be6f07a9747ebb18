// What the exchange file's pricing, strongback and bracing keys take from the
// pricing records and the bracing settings, which come after the exchange.
#pragma once

#include "exchange/kbi_special.h"

class CRExchangeRecordsForExchange final : public CRExchangeRecordServices {
 public:
  bool bGetPricing(const CRTruss& truss, std::array<CRKbiPriceEntry, 9>& entries) override;
  void vSetPricing(CRTruss& truss, const std::array<CRKbiPriceEntry, 9>& entries) override;
  bool bGetStrongback(CVogDoc& doc, double& d1, double& d2, CString& sGrade) override;
  void vGetBracingSections(CVogDoc& doc, std::vector<std::pair<double, double>>& sizes) override;
};
