// CRTrussLoads: the load container every truss owns. This library keeps the
// parts the truss's own record stores: the end supports found in the plan,
// the bracing flag, the design-code load settings, pricing, cut pieces, the
// manual load transfers, the stored flag, the print colour, the dormer and
// rim-joist records and the steel beam plate. The load transfer, hoist loads
// and load-area rows come with the loads library.
#pragma once

#include <vector>

#include "document/record_slot.h"
#include "geometry/point.h"
#include "model/print_color.h"
#include "truss/code_data.h"
#include "truss/steel_beam_plate.h"

class CArchive;
class CRCommon;
class CRTruss;
class CVogDoc;

// One cut piece of the truss for the cut bill.
struct CRCutData {
  double dDistance = 0;
  double dAngle = 0;
  short nEnd = 0;
};

// One load transferred between two trusses.
struct CRTransferData {
  int nSupport = 0;
  CRTruss* pTruss = nullptr;
  CGPoint pntTransfer;
};

// Dormer data of one side of a dormer truss.
struct CRDormerSide {
  bool bCheek = false;
  double dOverhang = 0;
  double dSetback = 0;
  double dSpacing = -1;
  int nSize[2] = {-1, -1};
  void Serialize(CArchive& ar);
};

// Rim-joist data: height, spacing and the two end types.
struct CRRimJoist {
  double dHeight = 219;
  double dSpacing = 600;
  int nEndType[2] = {1, 1};
  void Serialize(CArchive& ar);
};

class CRTrussLoads {
 public:
  CRTrussLoads() = default;
  CRTrussLoads(const CRTrussLoads&) = delete;
  // Copies what a copied truss takes over: end supports, design data, cut
  // pieces, manual transfers and the stored flag.
  CRTrussLoads& operator=(const CRTrussLoads& other);

  // End supports off, supporting trusses none, stored indices -1.
  void vResetEnds();
  // The end block's part of one end (file version 219 on).
  void vSerializeEnd(CArchive& ar, int n, const CObArray* pTrusses);
  void vSerializePricing(CArchive& ar);
  void vSerializeCuts(CArchive& ar);
  void vSerializeManual(CArchive& ar);
  void vSerializeFlagList(CArchive& ar);

  bool m_bEndSupported[2] = {false, false};
  CGPoint m_pntEndSupport[2];
  CRTruss* m_pEndSupport[2] = {nullptr, nullptr};
  short m_nEndSupportIdx[2] = {-1, -1};
  int m_nBraceFlag = 0;
  CRCodeData m_CodeData;
  CRRecordSlot m_Pricing{"CRPricingTable"};
  std::vector<CRCutData> m_aCuts;
  std::vector<CRTransferData> m_aManual;
  bool m_bStoredFlag = true;
  CRPrintColor m_PrintColor;
  CRDormerSide m_Dormer;
  CRRimJoist m_RimJoist;
  CRSteelBeamPlate m_SteelBeamPlate;
  int m_nRegen = 0;
};
