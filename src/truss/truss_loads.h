// CRTrussLoads: the load container every truss owns. This library keeps the
// parts the truss's own record stores: the end supports found in the plan,
// the bracing flag, the design-code load settings, pricing, cut pieces, the
// manual load transfers, the stored flag, the print colour, the dormer and
// rim-joist records and the steel beam plate. The load transfer, hoist loads
// and load-area rows come with the loads library.
#pragma once

#include <utility>
#include <vector>

#include "document/record_slot.h"
#include "geometry/point.h"
#include "model/print_color.h"
#include "truss/code_data.h"
#include "truss/steel_beam_plate.h"
#include "truss/strongback_data.h"
#include "truss/transfer_data.h"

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

// Dormer data of one side of a dormer truss.
struct CRDormerSide {
  bool bCheek = false;
  double dOverhang = 0;
  double dSetback = 0;
  double dSpacing = -1;
  int nSize[2] = {-1, -1};
  void Serialize(CArchive& ar);
};

// Rim-joist data of a truss, and the project's defaults for new rim joists:
// height, spacing and the two end types.
class CRRimJoistData : public CObject {
  DECLARE_SERIAL(CRRimJoistData)

 public:
  CRRimJoistData() = default;
  // With a truss of a project: the project's height and spacing.
  explicit CRRimJoistData(CRTruss* pTruss);
  // Copies the four values (not the truss).
  CRRimJoistData(const CRRimJoistData& o)
      : CObject(), dHeight(o.dHeight), dSpacing(o.dSpacing), nEndType{o.nEndType[0], o.nEndType[1]} {}
  CRRimJoistData& operator=(const CRRimJoistData& o) {
    dHeight = o.dHeight;
    dSpacing = o.dSpacing;
    nEndType[0] = o.nEndType[0];
    nEndType[1] = o.nEndType[1];
    return *this;
  }

  // Sets an end's type; with bPropagate, a rim joist linked end to end at
  // that end takes the counterpart type at its matching end.
  void vSetEndType(int nEnd, int nType, bool bPropagate);
  // Height, spacing, end type 0, end type 1.
  void Serialize(CArchive& ar) override;

  double dHeight = 219;
  double dSpacing = 600;
  int nEndType[2] = {1, 1};
  CRTruss* pTruss = nullptr;  // the owner; not stored, not copied
};

// Floor-truss data of a truss, and the project's defaults for new floor
// trusses. Not stored with the project.
class CRFloorTrussData : public CObject {
  DECLARE_DYNCREATE(CRFloorTrussData)

 public:
  CRFloorTrussData() = default;
  CRFloorTrussData(const CRFloorTrussData&) = default;
  CRFloorTrussData& operator=(const CRFloorTrussData&) = default;

  double dHeight = 400;
  double dVerticalsLimit = 320;
  bool bBayLengthType = true;
  double dMaxBayLength = 600;
  double dFixedBayLength = 500;
  bool bDirection = false;
  bool bInsideHeelVertical = false;
};

// Whether a field is the same in all records given (reals within 0.1): floor
// trusses 0 height, 1 verticals limit, 2 direction, 3 fixed bay length, 4
// maximum bay length, 5 bay-length type, 6 inside-heel vertical; rim joists 0
// height, 1 spacing, 2 end type 0, 3 end type 1.
bool bFloorTrussSame(const std::vector<const CRFloorTrussData*>& records, int nField);
bool bRimJoistSame(const std::vector<const CRRimJoistData*>& records, int nField);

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
  CRRimJoistData m_RimJoist;
  CRFloorTrussData m_FloorTruss;
  CRSteelBeamPlate m_SteelBeamPlate;
  int m_nRegen = 0;
  // Design values that only the exchange with the design program carries
  // (the truss's stored form has none): the general check switch (on by
  // default), the uplift switch and its two values.
  int m_bGeneralCheck = 1;
  int m_bUplift = 0;
  double m_adUplift[2] = {0.0, 0.0};

  // ---- the load transfer between trusses. The automatic lists are rebuilt
  // by every recalculation of the trusses and neither stored nor copied.

  // Automatic outgoing transfers: (receiving truss, own support index); a
  // null receiver marks a support whose return transfer was broken.
  std::vector<std::pair<CRTruss*, int>> m_aTargets;
  // Automatic incoming transfers: source truss, its support index, point.
  std::vector<CRTransferData> m_aIncoming;
  // Copies of the other trusses' manual transfers that name this truss.
  std::vector<CRTransferData> m_aManualIn;
  // Plan distances of the incoming loads from the truss's start point, as of
  // the previous recalculation.
  std::vector<double> m_aIncomingDist;
  // Support indices still to be assigned while the transfer runs.
  std::vector<unsigned> m_aOpenSupports;
  // Where the truss crosses its walls, as pairs of points in its own frame
  // (x along the truss, z raised by its end-0 height) with each crossed
  // wall's end height, and the pieces at ends standing in fire walls with
  // each wall's height: made again by every recalculation of the trusses.
  std::vector<CGPoint> m_aWallPnts;
  std::vector<double> m_aWallValues;
  std::vector<CGPoint> m_aEndWallPnts;
  std::vector<double> m_aEndWallValues;
  // Positions of the project's time cases that touch the truss.
  std::vector<unsigned> m_aTimeCases;
  // Where strongbacks cross a metal-web joist; rebuilt by every recalculation.
  std::vector<CRStrongbackData> m_aStrongbacks;

  // With bForce the list replaces the old and the answer is false; otherwise
  // true when the list differs from the old (which it then replaces).
  bool bSetTimeCases(bool bForce, const std::vector<unsigned>& cases);
  void vMoveTransfers(double dx, double dy);
  void vRotateTransfers(const CGPoint& centre, double dAngle);
  // After a copy of objects: end supports and manual receivers become their
  // copies; a manual transfer whose receiver was not copied is removed.
  void vReplaceRefs(const CObArray& originals, const CObArray& copies);
  // The automatic lists and the open supports emptied.
  void vClearAutomatic();
  // Every reference to a removed truss dropped: its manual transfers and
  // every automatic entry that names it.
  void vForgetTruss(const CRTruss* pTruss);
  void vRemoveManualTo(const CRTruss* pTruss);
  void vRemoveManual(int nSupport);
  int nFindManual(int nSupport) const;
  void vRemoveIncoming(int nSupport, const CRTruss* pSource);
  void vRemoveOpen(unsigned nSupport);
  bool bIsOpen(unsigned nSupport) const;
  void vAppendTransfers(std::vector<CRTransferData>& out) const;
  bool bHasManualTo(const CRTruss* pTruss) const;
  bool bHasIncomingFrom(const CRTruss* pTruss) const;
  bool bHasIncoming() const;
  bool bHasManual() const;
  // Appends the plan distances from the start point of the automatic and then
  // the manual incoming transfers; returns how many it appended.
  int nFillDistances(const CGPoint& start, std::vector<double>& out) const;
  // Every automatic incoming transfer from the source becomes a manual
  // transfer of the source to this receiver (it leaves the incoming list).
  void vMakeManual(CRTruss& source, CRTruss* pReceiver);
};

// The source's manual transfers to the receiver plus the receiver's automatic
// incoming transfers from the source; a null side counts nothing.
int nCountTransfersBetween(const CRTruss* pSource, const CRTruss* pReceiver);
