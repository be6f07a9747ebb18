// The design exchange's load-transfer section and time cases as the loads
// serve them: the transfer records of a truss's load container and the
// project's time cases.
#pragma once

#include "exchange/kbi_transfer.h"

class CRExchangeTransferFromLoads final : public CRExchangeTransferServices {
 public:
  void vGetTransferRecords(CVogDoc& doc, const CRTruss& truss, std::vector<CRTransferPartner>& out) override;
  int nGetTimeCaseCount(CVogDoc& doc) override;
  bool bTimeCaseAppliesTo(CVogDoc& doc, int nCase, const std::vector<const CRTruss*>& trusses) override;
  // The time case's load lines ("Task") wait for the loads' writer of them.
  void vWriteTasks(CVogDoc&, int, const std::vector<const CRTruss*>&, const CString&, CRKbiSession&) override {}
};

// Idempotent.
void vInstallExchangeTransferServices();
