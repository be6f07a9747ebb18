// The design codes' side of the design exchange's code section: the wind
// calculator's check and inputs, the code's building types and the truss's
// design-code record (CRCodeData::bExchange). The composition root installs
// one (src/wiring).
#pragma once

#include "exchange/kbi_code.h"

class CRCodeExchangeServices final : public CRExchangeCodeServices {
 public:
  bool bWindCalcMatches(CVogDoc& doc, const CRTruss& truss) override;
  bool bProjectWindCalcMatches(CVogDoc& doc) override;
  void vGetWindInput(CVogDoc& doc, CRKbiWindInput& input) override;
  bool bShowBuildingType(CVogDoc& doc) override;
  void vWriteLoadSettings(CVogDoc& doc, const CRTruss& truss, CRKbiSession& write, const CString& sSection) override;
  bool bReadLoadSettings(CVogDoc& doc, CRTruss& truss, const CString& sPath, const CString& sSection) override;
};
