// The design exchange's load-transfer section and time cases as the loads
// serve them: the transfer records of a truss's load container and the
// project's time cases.
#pragma once

#include "exchange/exchange_support_search.h"
#include "exchange/kbi_transfer.h"
#include "truss/truss_design_supports.h"
#include "truss/truss_services.h"

class CRExchangeTransferFromLoads final : public CRExchangeTransferServices {
 public:
  void vGetTransferRecords(CVogDoc& doc, const CRTruss& truss, std::vector<CRTransferPartner>& out) override;
  int nGetTimeCaseCount(CVogDoc& doc) override;
  bool bTimeCaseAppliesTo(CVogDoc& doc, int nCase, const std::vector<const CRTruss*>& trusses) override;
  // Of the trusses, those of the written truss's design name; its receivers
  // (automatic, then by hand) number the transfer pairs.
  void vWriteTasks(CVogDoc& doc, int nCase, const CRTruss& written, const std::vector<const CRTruss*>& trusses,
                   const CString& sSection, CRKbiSession& write) override;
  void vWarnLoadTransferCycles(CVogDoc& doc, CRTruss& truss) override;
  void vGetLoadTransferPositions(CVogDoc& doc, const CRTruss& truss, std::vector<double>& positions,
                                 std::vector<double>& others) override;
  int nGetSideDistanceIndex(CVogDoc& doc, const CRTruss& truss, const CGPoint& pnt) override;
  // A floor beam also gets the point loads S1 and S2 of the floor openings
  // it carries.
  void vGetHoistLoadTexts(CVogDoc& doc, const CRTruss& truss, CStringArray& points, CStringArray& lines,
                          CStringArray& areas) override;
};

// The truss-marks library's supports search, held open by an exchange batch.
class CRExchangeSupportSearchFromMarks final : public CRExchangeSupportSearchServices {
 public:
  std::unique_ptr<CRHeldSupportSearch> pOpen(CVogDoc& doc) override;
};

// Idempotent.
void vInstallExchangeTransferServices();

// The circles of load transfer through the truss, a line each
// ("A -> B -> A"), after an empty line; empty without one.
CString sLoadTransferCycleText(CRTruss& truss);

// Where trusses bear, as the design exchange finds it: wall crossings and the
// bearings at fire-wall ends, the load lines of the roof over a truss, and the
// supports other trusses give it.
class CRTrussSupportsFromExchange final : public CRTrussSupportServices {
 public:
  // Bit 1 of the options leaves out the made-up bearings of the final pass.
  void vGetWallCrossingsEx(CVogDoc& doc, const CRTruss& truss, CGPointArray& out, int nOptions) override;
  void vGetEndSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& walls, CGPointArray& out) override;
  void vGetLoadLine(CVogDoc& doc, const CRTruss& truss, CGPointArray& out, int nSide) override;
  void vGetLineSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& line, const CGPointArray& bearings,
                        CGPointArray& out) override;
};

// The end heights from the roof and the supports other trusses give, as the
// truss-marks library and the loads find them.
class CRTrussDesignSupportsFromMarks final : public CRTrussDesignSupportServices {
 public:
  // The supports search open over the project is told the truss's new shape.
  void vUpdateHeights(CVogDoc& doc, CRTruss& truss) override;
  void vGetSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& bearings, CRSupportDataAr& out) override;
  void vGetSupportRecords(CVogDoc& doc, const CRTruss& truss, CStringArray& out) override;
};
